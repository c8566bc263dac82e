/*
 * Checks how the settings manager, the stored player data and the sound event work together. A
 * setter that changes a switch runs the listeners registered under "info"; the manager's own
 * listener is one of them and raises OnSoundChange when the sound switch differs. The new data is
 * written to the preferences after those handlers return, so a handler still sees the old state
 * both in the manager and in storage. Setting a switch to the value it already has stops before
 * any of this. Subscriptions must be gone once the subscriber or the manager is destroyed.
 */
#include "core/settings/game_setting_mgr.hpp"

#include "core/data/data_path.hpp"
#include "core/core_test_fixture.hpp"
#include "platform/prefs/preferences.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core_testing::CoreTest;

// Reads the preferences afresh on each call, so a test can tell what is written at that very
// moment, even from within a handler.
std::string Stored() { return engine::Preferences::GetString(DataPath::DataKey); }

// A scene component following the sound rule for its own sources.
class Toy : public engine::Component {
  PL_COMPONENT(Toy)
 public:
  std::vector<std::string>* calls = nullptr;
  // What IsSoundOn() reported at each call, in call order.
  std::vector<bool> seen;
  void OnSoundChange() {
    seen.push_back(GameSettingMgr::Instance()->IsSoundOn());
    if (calls) calls->push_back("OnSoundChange");
  }
  void OnDestroy() override {
    // The manager may already be gone when the toy is destroyed, hence the null check. Remove
    // takes the same object and method pair that Add was given; without it the event would keep a
    // pointer to a destroyed component.
    if (auto* settings = GameSettingMgr::Instance()) settings->OnSoundChange.Remove(this, &Toy::OnSoundChange);
  }
};

struct InfoProbe {
  std::vector<std::string>* calls;
  // The cast names the exact pointer type the trigger carries; std::any_cast throws
  // std::bad_any_cast for a payload of another type.
  void OnInfo(const std::any& v) { calls->push_back(std::string("info:") + (std::any_cast<PlayerInfo*>(v)->sound ? "on" : "off")); }
};

class GameSettingMgrTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    MakeBoot();
  }
};

TEST_F(GameSettingMgrTest, InitilizeCopiesTheStoredSwitches) {
  // Each value is the opposite of what the manager reports without stored data (sound, vibration
  // and first play on, rate off), so a switch that was not copied would show up.
  engine::Preferences::SetString(DataPath::DataKey, R"({"info":{"isfirstplay":false,"vibrate":false,"sound":false,"israte":true}})");
  api_->InitData();
  bool called = false;
  settings_->Initilize([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_FALSE(settings_->IsSoundOn());
  EXPECT_FALSE(settings_->IsVibration());
  EXPECT_FALSE(settings_->IsFirstPlay());
  EXPECT_TRUE(settings_->IsRate());
  EXPECT_EQ(settings_->player_info(), api_->GetPlayerInfo());
  // Registered once even when initialised twice.
  EXPECT_EQ(DataTrigger::dicOnvalueChange().at("info").Count(), 1u);
}

TEST_F(GameSettingMgrTest, SoundFlipOrder) {
  std::vector<std::string> calls;
  auto* toy = engine::GameObject::Create("toy")->AddComponent<Toy>();
  toy->calls = &calls;
  settings_->OnSoundChange.Add(toy, &Toy::OnSoundChange);
  InfoProbe probe{&calls};
  DataTrigger::RegisterValueChange("info", &probe, &InfoProbe::OnInfo);  // after the manager's own
  std::string stored_in_handler;
  // Takes a snapshot of storage in the middle of the flip, which is compared with the state after
  // the setter has returned.
  settings_->OnSoundChange.Add([&] { stored_in_handler = Stored(); });

  settings_->SetIsSoundOn(false);

  // Manager's listener (raising OnSoundChange) first, then later "info" listeners.
  EXPECT_EQ(calls, (std::vector<std::string>{"OnSoundChange", "info:off"}));
  EXPECT_EQ(toy->seen, (std::vector<bool>{true}));  // still the old value inside the handler
  EXPECT_FALSE(settings_->IsSoundOn());
  EXPECT_NE(stored_in_handler.find("\"sound\":true"), std::string::npos);  // written after the handlers
  EXPECT_NE(Stored().find("\"sound\":false"), std::string::npos);

  settings_->SetIsSoundOn(true);
  // The second flip adds false, the value before this change, so handlers see the old state in
  // both directions.
  EXPECT_EQ(toy->seen, (std::vector<bool>{true, false}));
}

TEST_F(GameSettingMgrTest, SettingTheCurrentValueDoesNothing) {
  int events = 0, triggers = 0;
  settings_->OnSoundChange.Add([&] { ++events; });
  // Counts runs of the "info" listeners separately from the sound event, so that a needless
  // notification of either kind is noticed.
  DataTrigger::RegisterValueChange("info", ValueChangeListener::From([&](const std::any&) { ++triggers; }));
  engine::Preferences::SetString(DataPath::DataKey, "marker");  // any write would replace it
  settings_->SetIsSoundOn(true);
  settings_->SetIsVibration(true);
  settings_->SetIsRate(false);
  EXPECT_EQ(events + triggers, 0);
  EXPECT_EQ(Stored(), "marker");
}

TEST_F(GameSettingMgrTest, OtherSwitchesWriteAndRunListenersWithoutSoundChange) {
  int events = 0, triggers = 0;
  settings_->OnSoundChange.Add([&] { ++events; });
  DataTrigger::RegisterValueChange("info", ValueChangeListener::From([&](const std::any&) { ++triggers; }));
  settings_->SetIsVibration(false);
  settings_->SetIsRate(true);
  settings_->SetIsFirstPlay(false);
  EXPECT_EQ(events, 0);
  // One run for each of the three changed switches; none of them is merged or repeated.
  EXPECT_EQ(triggers, 3);
  // The untouched sound switch is still written as true, since each write stores the whole info
  // record and not just the changed field.
  EXPECT_NE(Stored().find(R"("isfirstplay":false,"vibrate":false,"sound":true,"israte":true)"), std::string::npos);
  EXPECT_FALSE(settings_->IsVibration());
}

TEST_F(GameSettingMgrTest, SceneDumpShowsTheFieldsUnderTheirNames) {
  std::string text = world().DumpObject(settings_->game_object(), false).dump();
  // Sound appears twice in the dump: as isSoundOn, the manager's own copy, and as sound inside the
  // player info it refers to.
  for (const char* key : {"\"playerInfo\"", "\"isSoundOn\":true", "\"OnSoundChange\"", "\"isVibration\"", "\"nameLevelPlay\"", "\"sound\":true"})
    EXPECT_NE(text.find(key), std::string::npos) << key << " in " << text;
}

TEST_F(GameSettingMgrTest, SoundFlipWithoutSubscribersAndPerProcessValues) {
  // Raising the event with no subscribers must do no harm, and the switch must still change.
  settings_->SetIsSoundOn(false);
  EXPECT_FALSE(settings_->IsSoundOn());
  settings_->SetTimeStartLevel(12.5f);
  settings_->SetNameLevelPlay("Game_63");
  std::string before = Stored();
  EXPECT_FLOAT_EQ(settings_->TimeStartLevel(), 12.5f);
  EXPECT_EQ(settings_->NameLevelPlay(), "Game_63");
  EXPECT_EQ(Stored(), before);
}

TEST_F(GameSettingMgrTest, DestroyedSubscriberIsNotCalled) {
  auto* toy = engine::GameObject::Create("toy")->AddComponent<Toy>();
  settings_->OnSoundChange.Add(toy, &Toy::OnSoundChange);
  engine::Destroy(toy->game_object());
  // Destruction takes effect within the frame, and with it the toy's OnDestroy, which drops the
  // subscription.
  Frame();
  EXPECT_FALSE(settings_->OnSoundChange.HasListeners());
  settings_->SetIsSoundOn(false);
  EXPECT_FALSE(settings_->IsSoundOn());
}

TEST_F(GameSettingMgrTest, ListenerIsRemovedWithTheManager) {
  engine::Destroy(settings_->game_object());
  Frame();
  // The "info" entry itself outlives the manager: at() would throw if the key were missing, so
  // only the list of listeners has become empty.
  EXPECT_FALSE(DataTrigger::dicOnvalueChange().at("info").HasListeners());
  api_->UpdateInfo(api_->GetPlayerInfo());  // no dangling call
}

}  // namespace
