// Shared set-up of the fuzz harnesses: a quiet log and a private data folder
// (made once per process) for harnesses whose parsers read files.
#pragma once

#include "platform/log/log.hpp"
#include "platform/prefs/data_dir.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace fuzz_support {

/// Silences the log and points the data folder at a fresh temporary folder; returns that folder.
inline const std::string& Folder() {
  static const std::string folder = [] {
    engine::Log::SetEcho(false);
    // tmpfs where there is one: the parsers fsync what they write.
    char tmpl[] = "/dev/shm/plumora-fuzz-XXXXXX";
    if (access("/dev/shm", W_OK) != 0) std::strcpy(tmpl, "/tmp/plumora-fuzz-XXXXXX");
    std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    engine::DataDir::SetOverride(dir);
    return dir;
  }();
  return folder;
}

/// Writes the input to `path` as it is.
inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz_support
