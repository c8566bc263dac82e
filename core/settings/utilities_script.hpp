// UtilitiesScript: look up, open and review other installed applications
// through the device layer (the desktop has no package list, so nothing is
// installed there).
#pragma once

#include <string>

class UtilitiesScript {
 public:
  /// Walks the installed packages by index; true at the first one named `package`.
  static bool Is_Installed_Application(const std::string& package);
  /// Launches the installed application `package` (a warning is logged when it cannot be).
  static void Open_Other_Application(const std::string& package);
  /// Does nothing.
  static void Review_Application(const std::string& idGame);
};
