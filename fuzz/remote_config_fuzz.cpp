// A body received from the configuration host, and its version codes.
#include "core/data/app_infor.hpp"
#include "fuzz/fuzz_support.hpp"
#include "services/remote_config/remote_controller.hpp"

#include <stdexcept>

// Parses the input both as a bare version code and as a full record, then escapes the resulting
// text for the log.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Folder();
  const std::string body = fuzz_support::Text(data, size);
  (void)RemoteController::ParseVersionCode(body);
  // The first parse stays outside the try, so an exception from it would end the run.
  try {
    auto record = RemoteController::ParseAppInfor(body);
    (void)RemoteController::ParseVersionCode(record->version_code);
    (void)engine::Log::Escaped(record->version_code);
  } catch (const std::exception& e) {
    (void)engine::Log::Escaped(e.what());
  }
  return 0;
}
