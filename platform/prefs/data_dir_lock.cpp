/*
 * Takes an exclusive lock on a file in the data folder and keeps the descriptor open for the
 * object's lifetime, because the lock lasts only as long as that open file.
 */
#include "platform/prefs/data_dir_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);  // releases the lock
}

bool DataDirLock::Acquire(const std::string& folder, std::string* error) {
  if (fd_ >= 0) return true;
  const std::string path = folder + "/plumora.lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved because close may change errno before the message is chosen.
    const int e = errno;
    close(fd);
    if (error)
      *error = e == EWOULDBLOCK ? "another Plumora is already running on the data folder " + folder
                                : "cannot lock " + path + ": " + std::strerror(e);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace engine
