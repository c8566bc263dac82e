// One running app per data folder: an exclusive, non-blocking flock on
// "plumora.lock" in the folder, held until the process ends or the lock is
// destroyed. Two apps on one folder would overwrite each other's document.
// The lock file stays empty; a start that is refused writes nothing.
#pragma once

#include <string>

namespace engine {

class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  /// Takes the lock of `folder`; false with `error` set when another process holds it or the
  /// lock file cannot be opened.
  bool Acquire(const std::string& folder, std::string* error);

 private:
  int fd_ = -1;
};

}  // namespace engine
