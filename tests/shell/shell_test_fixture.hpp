// Fixture for shell tests: a fresh engine (EngineTest) with the event system
// and physics, clean data triggers and device records, a default phone
// screen, and the shell's scenes and templates registered. Boot() loads the
// boot scene the way the app does; BootToHome() also runs the frames until
// the home scene is in and the loading bar has finished.
#pragma once

#include "core/data/data_api_controller.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "platform/engine/screen.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/event_system.hpp"
#include "services/analytics/analytics_mgr.hpp"
#include "shell/boot/boot_scene.hpp"
#include "shell/catalogue/loading_scene_mgr.hpp"
#include "shell/dialogs/dialog_manager.hpp"
#include "shell/views/view_mgr.hpp"
#include "support/engine_fixture.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace shell_testing {

class ShellTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataTrigger::Clear();
    engine::device::ClearRecorded();
    engine::ScreenState& s = engine::Screen::State();
    s = engine::ScreenState{};
    engine::Resources::ForgetBuilt();
    shell_ui::RegisterShellScenes();
    engine_->AddSystem<engine::PhysicsSystem>();
    engine_->AddSystem<engine::EventSystem>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    DataTrigger::Clear();
    engine::Screen::State() = engine::ScreenState{};
  }

  /// Loads scene 0 and runs its first frame (the managers start).
  void Boot() {
    world().LoadSceneImmediate(0);
    Frame();
  }
  /// Boot, then frames until the first load (load frames + 1.5 s bar) has finished.
  void BootToHome() {
    Boot();
    Advance(1.8f);
  }

  ViewMgr* views() { return ViewMgr::Instance(); }
  DialogManager* dialogs() { return DialogManager::Instance(); }
  GameSettingMgr* settings() { return GameSettingMgr::Instance(); }
  LoadingSceneMgr* loading() { return LoadingSceneMgr::Instance(); }
  std::shared_ptr<PlayerInfo> info() { return DataAPIController::Instance()->GetPlayerInfo(); }

  /// The active view's object name, or "" when none is active.
  std::string ActiveViewName() {
    BaseView* v = views()->_nowView.get();
    return v && v->game_object()->active_self() ? v->game_object()->name() : "";
  }
  /// The vendor analytics file of the data folder ("" when absent).
  std::string VendorEvents() {
    std::ifstream in(data_dir_->path() + "/analytics/vendor.jsonl");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  /// The vendor analytics events with that name, oldest first.
  std::vector<nlohmann::json> VendorEventsNamed(const std::string& name) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(VendorEvents());
    for (std::string line; std::getline(lines, line);)
      if (auto j = nlohmann::json::parse(line, nullptr, false); !j.is_discarded() && j["event"] == name) out.push_back(j);
    return out;
  }
};

}  // namespace shell_testing
