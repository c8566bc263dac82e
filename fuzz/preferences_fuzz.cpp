// prefs.json as found on disk: load, read, change and save.
#include "fuzz/fuzz_support.hpp"
#include "platform/prefs/preferences.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Folder();
  fuzz_support::WriteInput(engine::Preferences::FilePath(), data, size);
  engine::Preferences::Reload();
  (void)engine::Preferences::GetString("DataPlayer");
  (void)engine::Preferences::GetInt("count", 3);
  engine::Preferences::SetString("DataPlayer", "{}");
  engine::Preferences::Reload();
  return 0;
}
