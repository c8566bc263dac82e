/*
 * Saves values to named files and loads them back as a requested type, covering a record, a plain
 * vector and a null pointer. The loaded object is a separate copy.
 */
#include "core/data/data_system_script.hpp"

#include "core/data/player_info.hpp"
#include "support/engine_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using DataSystemScriptTest = testing_support::EngineTest;

TEST_F(DataSystemScriptTest, RoundTripsRecordsAndPlainValues) {
  PlayerInfo info;
  info.sound = true;
  info.seasonumber = 6;
  DataSystemScript::SaveData(info, "info.sav");
  auto back = DataSystemScript::LoadData<PlayerInfo>("info.sav");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->sound);
  EXPECT_EQ(back->seasonumber, 6);

  DataSystemScript::SaveData(std::vector<int>{1, 2, 3}, "list.sav");
  EXPECT_EQ(*DataSystemScript::LoadData<std::vector<int>>("list.sav"), (std::vector<int>{1, 2, 3}));

  // Null is a value that can be saved, so a null result does not by itself mean that the file is
  // missing.
  DataSystemScript::SaveData(std::shared_ptr<PlayerInfo>(), "none.sav");
  EXPECT_EQ(DataSystemScript::LoadData<PlayerInfo>("none.sav"), nullptr);
}

TEST_F(DataSystemScriptTest, MissingFileAndWrongType) {
  EXPECT_EQ(DataSystemScript::LoadData<PlayerInfo>("missing.sav"), nullptr);
  EXPECT_EQ(log_->Count("Save file not found", engine::LogLevel::Error), 1);
  // The file exists but holds an int, so loading it as a record must throw and not return null.
  DataSystemScript::SaveData(3, "int.sav");
  EXPECT_THROW(DataSystemScript::LoadData<PlayerInfo>("int.sav"), DataCastError);
}

}  // namespace
