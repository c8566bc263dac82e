// The stored player document: parse, read every field, write it back.
#include "core/data/player_data.hpp"
#include "fuzz/fuzz_support.hpp"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Folder();
  try {
    auto doc = RecordFromJsonText<PlayerData>(fuzz_support::Text(data, size));
    (void)doc->ToJson().dump();
  } catch (const std::exception&) {
  }
  return 0;
}
