// A crash report left in the crash folder, read at the next start.
#include "fuzz/fuzz_support.hpp"
#include "platform/device/crash_capture.hpp"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz_support::Folder() + "/crashes";
  std::filesystem::create_directories(folder);
  fuzz_support::WriteInput(folder + "/crash-20260101T000000Z-1.txt", data, size);
  engine::device::CrashCapture::LogPendingReports(folder);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
