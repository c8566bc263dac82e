// Boot: the start-up chain, the quit handler, an unreadable stored document,
// the resolution cap and the splash countdown.
#include "shell/boot/boot_mgr.hpp"

#include "core/data/data_path.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "shell/boot/ui_splash.hpp"
#include "tests/shell/shell_test_fixture.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using shell_testing::ShellTest;

class BootTest : public ShellTest {};

TEST_F(BootTest, ChainStartsServicesOnlyAfterHomeLoadedAndBarFinished) {
  Boot();
  AnalyticsMgr* analytics = AnalyticsMgr::Instance();
  ASSERT_NE(analytics, nullptr);
  // Steps 1-3 ran in the first frame: the settings are initialised and the load started.
  EXPECT_NE(settings()->player_info(), nullptr);
  EXPECT_TRUE(loading()->uiObject->active_self());
  EXPECT_EQ(world().active_scene()->build_index, 0);

  // The home scene is in after a couple of frames, but the bar still runs for 1.5 s.
  Advance(0.1f);
  EXPECT_EQ(world().active_scene()->build_index, 1);
  EXPECT_EQ(analytics->dicAnalytics.Count(), 0u);
  Advance(1.3f);
  EXPECT_EQ(analytics->dicAnalytics.Count(), 0u);
  EXPECT_FALSE(log_->Contains("plumora_android.json") || log_->Contains("Remote configuration"));
  EXPECT_FALSE(log_->Contains("Loading Scene Complete!"));

  Advance(0.3f);
  EXPECT_EQ(analytics->dicAnalytics.Count(), 1u);
  EXPECT_FALSE(loading()->uiObject->active_self());
  // The remote configuration ran after analytics (with no host set it says so in one line).
  Advance(0.2f);
  EXPECT_TRUE(log_->Contains("plumora_android.json") || log_->Contains("Remote configuration: no configuration host"));
  // The boot tree survived the load; the start view is up.
  EXPECT_EQ(world().Find("BootMgr")->scene(), world().persistent_scene());
  EXPECT_EQ(ActiveViewName(), "StartView");
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(BootTest, QuitClearsFirstPlayAndCountsUses) {
  BootToHome();
  ASSERT_TRUE(info()->isfirstplay);
  ASSERT_EQ(info()->seasonumber, 0);
  engine_->Quit();
  auto stored = nlohmann::json::parse(engine::Preferences::GetString(DataPath::DataKey));
  EXPECT_EQ(stored["info"]["isfirstplay"], false);
  EXPECT_EQ(stored["info"]["seasonumber"], 1);
  // Compact text, keys in field order.
  std::string text = engine::Preferences::GetString(DataPath::DataKey);
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
  EXPECT_EQ(text.rfind("{\"info\":{\"isfirstplay\":false,\"vibrate\":true,\"sound\":true,\"israte\":false,", 0), 0u)
      << text;
  EXPECT_TRUE(std::filesystem::exists(data_dir_->path() + "/notifications.json"));

  // A second process: the stored document is read back and counted once more.
  engine_.reset();
  engine::Preferences::Reload();
  DataTrigger::Clear();
  engine_ = std::make_unique<engine::Engine>();
  engine_->AddSystem<engine::EventSystem>();
  engine::Resources::ForgetBuilt();
  Boot();
  Advance(0.2f);
  EXPECT_FALSE(info()->isfirstplay);
  EXPECT_EQ(info()->seasonumber, 1);
  engine_->Quit();
  EXPECT_EQ(nlohmann::json::parse(engine::Preferences::GetString(DataPath::DataKey))["info"]["seasonumber"], 2);
}

TEST_F(BootTest, UseCountStopsAtItsLargestValue) {
  engine::Preferences::SetString(
      DataPath::DataKey, R"({"info":{"isfirstplay":false,"vibrate":true,"sound":true,"israte":false,"musicnumber":1.0,)"
                         R"("seasonumber":2147483647},"appinfor":{"version_code":"1"}})");
  BootToHome();
  engine_->Quit();
  EXPECT_EQ(nlohmann::json::parse(engine::Preferences::GetString(DataPath::DataKey))["info"]["seasonumber"], 2147483647);
}

TEST_F(BootTest, GarbageStoredDocumentBootsOnDefaultsAndIsKept) {
  engine::Preferences::SetString(DataPath::DataKey, "{not json at all");
  BootToHome();
  EXPECT_EQ(world().active_scene()->build_index, 1);
  EXPECT_TRUE(settings()->IsSoundOn());
  EXPECT_TRUE(info()->isfirstplay);
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(data_dir_->path())) {
    if (entry.path().filename().string().rfind("DataPlayer.corrupt-", 0) != 0) continue;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kept = text == "{not json at all";
  }
  EXPECT_TRUE(kept);
}

TEST_F(BootTest, ResolutionCap) {
  struct Case {
    int w, h, want_w, want_h;
  };
  for (Case c : {Case{720, 1280, 720, 1280}, Case{640, 1136, 640, 1136}, Case{721, 1280, 720, 1278},
                 Case{1080, 2340, 720, 1560}}) {
    int w = 0, h = 0;
    BootMgr::CappedResolution(c.w, c.h, &w, &h);
    EXPECT_EQ(w, c.want_w) << c.w;
    EXPECT_EQ(h, c.want_h) << c.w;
  }
  engine::Screen::State().width = 1080;
  engine::Screen::State().height = 2340;
  Boot();
  EXPECT_EQ(engine::Screen::width(), 720);
  EXPECT_EQ(engine::Screen::height(), 1560);
}

TEST_F(BootTest, RenderWidthCapHoldsAfterEveryResizeWhateverTheStartingSize) {
  for (int start_width : {540, 720, 1080}) {
    SCOPED_TRACE(start_width);
    engine::Screen::State() = engine::ScreenState{};
    engine::Screen::SetDisplaySize(start_width, start_width * 16 / 9);
    world().LoadSceneImmediate(0);
    Frame();
    // Resizes and F11 afterwards: the render width never goes over 720, the shape follows the window.
    struct Size {
      int w, h, want_w, want_h;
    };
    for (Size s : {Size{1280, 1440, 720, 810}, Size{600, 1000, 600, 1000}, Size{2560, 1440, 720, 405}}) {
      engine::Screen::SetDisplaySize(s.w, s.h);
      EXPECT_EQ(engine::Screen::width(), s.want_w) << s.w << "x" << s.h;
      EXPECT_EQ(engine::Screen::height(), s.want_h) << s.w << "x" << s.h;
    }
  }
}

TEST_F(BootTest, SplashHidesAfterFourSecondsOfFrames) {
  Boot();
  engine::GameObject* splash = world().Find("Splash");
  ASSERT_NE(splash, nullptr);
  // A paused game does not count down.
  engine::Time::SetTimeScale(0);
  Advance(5.0f);
  EXPECT_TRUE(splash->active_self());
  engine::Time::SetTimeScale(1);
  Advance(3.9f);
  EXPECT_TRUE(splash->active_self());
  EXPECT_EQ(world().active_scene()->build_index, 1);  // it stays up even though home is in
  Advance(0.2f);
  EXPECT_FALSE(splash->active_self());
}

}  // namespace
