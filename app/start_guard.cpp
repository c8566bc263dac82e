#include "app/start_guard.hpp"

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace plumora {

StartGuard::StartGuard(std::string folder, std::string phase, std::vector<std::string> files)
    : marker_(folder + "/." + phase + ".unfinished"),
      folder_(std::move(folder)),
      phase_(std::move(phase)),
      files_(std::move(files)) {}

int StartGuard::Unfinished() const {
  std::string text;
  if (!engine::ReadFile(marker_, &text, 16)) return 0;
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(text);
}

bool StartGuard::BreakLoop() {
  const int unfinished = Unfinished();
  if (unfinished < kLimit) return false;
  std::string kept;
  for (const std::string& name : files_) {
    std::string path = folder_ + "/" + name;
    if (access(path.c_str(), F_OK) != 0) continue;
    std::string aside = engine::KeepAside(path, "crash-loop");
    if (!aside.empty()) kept += (kept.empty() ? "" : ", ") + aside;
  }
  engine::Log::Warning("The " + phase_ + " of the last " + std::to_string(unfinished) +
                       " runs stopped before it finished; " +
                       (kept.empty() ? std::string("no data files were there to set aside")
                                     : "the data files are kept as " + kept + " and this run starts from defaults"));
  Passed();
  return true;
}

void StartGuard::Enter() {
  std::string error;
  if (!engine::WriteFileAtomic(marker_, std::to_string(std::min(Unfinished() + 1, 999)), &error))
    engine::Log::Warning("Marker " + marker_ + " could not be written: " + error);
}

void StartGuard::Passed() { unlink(marker_.c_str()); }

}  // namespace plumora
