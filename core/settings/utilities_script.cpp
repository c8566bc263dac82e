// UtilitiesScript: other applications through the device layer.
#include "core/settings/utilities_script.hpp"

#include "platform/device/device_services.hpp"

#include <vector>

// Asks the device layer for the package list on every call and compares names exactly, case
// included, so an empty list gives false; opening is handed on without checking the list first.
bool UtilitiesScript::Is_Installed_Application(const std::string& package) {
  std::vector<std::string> packages = engine::device::InstalledPackages();
  for (size_t i = 0; i < packages.size(); ++i)
    if (packages[i] == package) return true;
  return false;
}

void UtilitiesScript::Open_Other_Application(const std::string& package) { engine::device::OpenApplication(package); }

void UtilitiesScript::Review_Application(const std::string& idGame) {}
