/*
 * Checks that preferences survive a reload, that a damaged file is set aside instead of lost, and
 * that environment variables choose the data folder.
 */
#include "platform/prefs/preferences.hpp"

#include "platform/prefs/data_dir.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::Preferences;
using testing_support::EngineTest;

using PreferencesTest = EngineTest;

TEST_F(PreferencesTest, ValuesPersistAsAJsonObjectOfStrings) {
  Preferences::SetString("DataPlayer", "{\"a\":1}");
  Preferences::SetInt("count", 3);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("DataPlayer"), "{\"a\":1}");
  EXPECT_EQ(Preferences::GetInt("count"), 3);
  std::string text;
  ASSERT_TRUE(engine::ReadFile(Preferences::FilePath(), &text));
  auto j = nlohmann::json::parse(text);
  // Integers are stored as JSON strings too, so 3 is written as "3".
  EXPECT_EQ(j["count"], "3");
  EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath() + ".tmp"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsBackupAndStoreStartsEmpty) {
  {
    // The inner block closes the stream, so the text is flushed before Reload reads it.
    std::ofstream out(Preferences::FilePath());
    out << "{not json";
  }
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("x"));
  EXPECT_TRUE(log_->Contains("unreadable"));
  int backups = 0;
  for (auto& e : std::filesystem::directory_iterator(data_dir_->path())) {
    // Counts names that start with the prefix; the backup must hold the damaged text unchanged.
    if (e.path().filename().string().find("prefs.corrupt-") != 0) continue;
    std::string text;
    engine::ReadFile(e.path().string(), &text);
    EXPECT_EQ(text, "{not json");
    ++backups;
  }
  EXPECT_EQ(backups, 1);
}

TEST(DataDirTest, EnvironmentChoosesTheFolder) {
  engine::DataDir::SetOverride("");
  setenv("PLUMORA_DATA_DIR", "/tmp/plumora-env-test", 1);
  engine::DataDir::SetOverride("");
  EXPECT_EQ(engine::DataDir::Path(), "/tmp/plumora-env-test");
  unsetenv("PLUMORA_DATA_DIR");
  setenv("XDG_DATA_HOME", "/tmp/plumora-xdg", 1);
  engine::DataDir::SetOverride("");
  // This variable names a shared base folder, so a subfolder is added, while the one above is used
  // as it stands.
  EXPECT_EQ(engine::DataDir::Path(), "/tmp/plumora-xdg/plumora");
  // Environment variables are process-wide and would otherwise carry over into later tests.
  unsetenv("XDG_DATA_HOME");
  engine::DataDir::SetOverride("");
}

}  // namespace
