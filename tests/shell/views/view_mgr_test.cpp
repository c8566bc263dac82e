// Views: creation, the fade-out / fade-in switch on real time, PlayView's
// buttons and the rate offer of StartView.
#include "shell/views/view_mgr.hpp"

#include "core/data/data_path.hpp"
#include "platform/time/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "shell/views/play_view.hpp"
#include "shell/views/start_view.hpp"
#include "shell/views/ui_kit.hpp"
#include "tests/shell/shell_test_fixture.hpp"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using shell_testing::ShellTest;

class ViewMgrTest : public ShellTest {
 protected:
  // Needs the view manager to exist and the view to be created, since nothing here checks for
  // null; call it after BootToHome().
  float AlphaOf(ViewIndex index) { return views()->GetView(index)->baseViewAnimation->canvas_group()->alpha(); }
  PlayView* play() { return static_cast<PlayView*>(views()->GetView(ViewIndex::PlayView)); }
};

TEST_F(ViewMgrTest, CreatesEveryViewAndFadesEmptyViewInOnRealTime) {
  engine::SceneRegistry::Register(engine::SceneInfo{900, "Blank", "Blank", [] {}, {}});
  world().LoadSceneImmediate(900);
  engine::GameObject* go = shell_ui::MakeCanvas("Views", 10);
  // Kept inactive while the component is added, so that `anchorView` is set before the manager
  // wakes. Activating it below creates the views at once, and they take this object as their
  // parent.
  go->SetActive(false);
  auto* mgr = go->AddComponent<ViewMgr>();
  mgr->anchorView = go->transform();
  // Stops scaled time, so a fade that still advances must be running on unscaled time.
  engine::Time::SetTimeScale(0);
  go->SetActive(true);
  ASSERT_EQ(mgr->dictionary_View.size(), 3u);
  for (ViewIndex i : ViewConfig::viewIndices) {
    ASSERT_NE(mgr->GetView(i), nullptr);
    EXPECT_EQ(mgr->GetView(i)->game_object()->name(), ViewIndexName(i));
    EXPECT_EQ(mgr->GetView(i)->transform()->parent(), go->transform());
  }
  EXPECT_EQ(mgr->_nowView.get(), mgr->GetView(ViewIndex::EmptyView));
  EXPECT_FALSE(mgr->GetView(ViewIndex::StartView)->game_object()->active_self());
  // About half way through a fade of half a second. The bounds below are wide, so the test does
  // not fix the easing curve; the next 0.3 s carries it past the end.
  Advance(0.25f);
  float half = mgr->GetView(ViewIndex::EmptyView)->baseViewAnimation->canvas_group()->alpha();
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 1.0f);
  Advance(0.3f);
  EXPECT_FLOAT_EQ(mgr->GetView(ViewIndex::EmptyView)->baseViewAnimation->canvas_group()->alpha(), 1.0f);
  // 5 is not the index of any of the three views, and the lookup must throw rather than switch to
  // nothing.
  EXPECT_THROW(mgr->SwitchView(static_cast<ViewIndex>(5)), std::out_of_range);
}

TEST_F(ViewMgrTest, SwitchFadesOutThenInForOneSecondEvenWhenPaused) {
  BootToHome();
  Advance(0.5f);
  ASSERT_EQ(ActiveViewName(), "StartView");
  ASSERT_FLOAT_EQ(AlphaOf(ViewIndex::StartView), 1.0f);
  // Turned off before the switch, so that the sound icon and the vibration icon are expected in
  // opposite states when PlayView sets them up.
  settings()->SetIsSoundOn(false);

  engine::Time::SetTimeScale(0);
  bool done = false;
  float done_at = 0;
  float start = engine::Time::UnscaledTime();
  // No data is passed, so the callback must receive an empty `std::any`. It notes its own time,
  // which gives the length of the switch independently of how far the test advances.
  views()->SwitchView(ViewIndex::PlayView, nullptr, [&](const std::any& data) {
    done = true;
    done_at = engine::Time::UnscaledTime() - start;
    EXPECT_FALSE(data.has_value());
  });
  // The steps straddle the two ends of the switch. At 0.45 s the old view is still fading out, at
  // 0.55 s the new one has taken over, and at 1.05 s the fade-in has ended and the callback has
  // run.
  Advance(0.45f);
  EXPECT_EQ(ActiveViewName(), "StartView");  // still fading out
  EXPECT_FALSE(views()->GetView(ViewIndex::PlayView)->game_object()->active_self());
  Advance(0.1f);
  EXPECT_EQ(ActiveViewName(), "PlayView");
  EXPECT_FALSE(views()->GetView(ViewIndex::StartView)->game_object()->active_self());
  // Icons were set in On_Setup from the switches.
  EXPECT_EQ(play()->_iconSound->sprite(), play()->_sprite_Sound_Off);
  EXPECT_EQ(play()->_iconVibration->sprite(), play()->_sprite_Vibration_On);
  EXPECT_FALSE(done);
  Advance(0.5f);
  EXPECT_TRUE(done);
  EXPECT_NEAR(done_at, 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(AlphaOf(ViewIndex::PlayView), 1.0f);
}

TEST_F(ViewMgrTest, SoundTwiceRestoresSwitchAndIconAndWritesTwice) {
  BootToHome();
  views()->SwitchView(ViewIndex::PlayView);
  // Slightly more than the one second that a switch takes, so PlayView is fully in before its
  // buttons are pressed.
  Advance(1.1f);
  int writes = 0;
  // Registered only now, so that the writes made while booting are not counted. Each press of a
  // switch should then add exactly one.
  DataTrigger::RegisterValueChange(DataPath::INFO, ValueChangeListener::From([&](const std::any&) { ++writes; }));
  ASSERT_TRUE(settings()->IsSoundOn());
  play()->btn_Sound->Press();
  EXPECT_FALSE(settings()->IsSoundOn());
  EXPECT_FALSE(info()->sound);
  EXPECT_EQ(play()->_iconSound->sprite(), play()->_sprite_Sound_Off);
  play()->btn_Sound->Press();
  EXPECT_TRUE(settings()->IsSoundOn());
  EXPECT_EQ(play()->_iconSound->sprite(), play()->_sprite_Sound_On);
  EXPECT_EQ(writes, 2);

  // Vibration is stored in the same record as sound, so this press raises the same counter from 2
  // to 3.
  play()->btn_Vibration->Press();
  EXPECT_FALSE(settings()->IsVibration());
  EXPECT_EQ(play()->_iconVibration->sprite(), play()->_sprite_Vibration_Off);
  EXPECT_EQ(writes, 3);
}

TEST_F(ViewMgrTest, RateOfferedOnSecondStartViewShowingOnlyWhileNotRated) {
  BootToHome();
  Advance(0.5f);
  auto* start = static_cast<StartView*>(views()->GetView(ViewIndex::StartView));
  ASSERT_EQ(start->shown_count(), 1);
  EXPECT_EQ(dialogs()->currentDialog.get(), nullptr);  // the first showing offers nothing

  // Leaves the start view and returns to it, waiting out each switch. One call therefore adds one
  // completed showing to `shown_count()`.
  auto round_trip = [&] {
    views()->SwitchView(ViewIndex::PlayView);
    Advance(1.1f);
    views()->SwitchView(ViewIndex::StartView);
    Advance(1.1f);
  };
  round_trip();
  EXPECT_EQ(start->shown_count(), 2);
  EXPECT_EQ(dialogs()->currentDialog.get(), dialogs()->GetDialog(DialogIndex::DialogRate));
  dialogs()->HideDialog(DialogIndex::DialogRate);
  Advance(0.3f);
  round_trip();
  EXPECT_EQ(start->shown_count(), 3);
  EXPECT_TRUE(dialogs()->dialogShows.empty());  // third showing: nothing
}

TEST_F(ViewMgrTest, AToyOpenedBeforeTheRateDialogAppearsCancelsIt) {
  BootToHome();
  Advance(0.5f);
  views()->SwitchView(ViewIndex::PlayView);
  Advance(1.1f);
  views()->SwitchView(ViewIndex::StartView);
  // Half a second of fading out plus 0.2 s of fading in. The offer hangs on the completed showing,
  // so switching away at this point must prevent it.
  Advance(0.7f);  // the start view is fading in: its second showing has not completed
  views()->SwitchView(ViewIndex::PlayView);  // a toy card pressed meanwhile
  // Long enough for the interrupted fade to have ended as well, so a late offer would be seen by
  // the checks below.
  Advance(1.5f);
  EXPECT_EQ(ActiveViewName(), "PlayView");
  EXPECT_TRUE(dialogs()->dialogShows.empty());
  EXPECT_EQ(dialogs()->currentDialog.get(), nullptr);
}

TEST_F(ViewMgrTest, RatedUserIsNeverOffered) {
  BootToHome();
  // Changes the shared player record directly, without going through the rate dialog.
  info()->israte = true;
  // Two round trips bring the second and third showings, which include the one where an unrated
  // user gets the offer.
  for (int i = 0; i < 2; ++i) {
    views()->SwitchView(ViewIndex::PlayView);
    Advance(1.1f);
    views()->SwitchView(ViewIndex::StartView);
    Advance(1.1f);
  }
  EXPECT_TRUE(dialogs()->dialogShows.empty());
}

TEST_F(ViewMgrTest, HomeReportsMinutesAndReturnsToTheHomeScene) {
  BootToHome();
  views()->SwitchView(ViewIndex::PlayView);
  settings()->SetNameLevelPlay("Game_42");
  settings()->SetTimeStartLevel(engine::Time::Now());
  // 90 seconds are reported as 90 / 60 = 1.5 minutes.
  Advance(90.0f);
  play()->btn_Home->Press();
  // Read straight after the press with no frame between, so the event must be written, and the
  // loading screen shown, within the button's own handler.
  auto ends = VendorEventsNamed("Level_End");
  ASSERT_EQ(ends.size(), 1u) << VendorEvents();
  const nlohmann::json& end = ends[0];
  EXPECT_EQ(end["params"]["Level_Name"], "Game_42");
  EXPECT_NEAR(end["params"]["TimePlay"].get<double>(), 1.5, 1e-4);
  EXPECT_TRUE(loading()->uiObject->active_self());
  Advance(1.1f);
  EXPECT_EQ(world().active_scene()->build_index, 1);
  EXPECT_EQ(ActiveViewName(), "StartView");
}

TEST_F(ViewMgrTest, BackKeyInAToyGoesHomeOnceAndDoesNothingOnTheHomeScreen) {
  BootToHome();
  // The input source swaps this for a blank state each time it is read. A press therefore lasts
  // one frame, and every further press has to be set again.
  engine::InputState back;
  back.back_pressed = true;
  // On the home screen the back key does nothing.
  engine_->SetInputSource([&] { return std::exchange(back, engine::InputState{}); });
  Frame();
  EXPECT_TRUE(VendorEventsNamed("Level_End").empty());
  views()->SwitchView(ViewIndex::PlayView);
  settings()->SetNameLevelPlay("Game_42");
  Advance(1.1f);
  back.back_pressed = true;
  Frame();
  back.back_pressed = true;  // pressed again while the view fades out
  Frame();
  // The second press came while the first was still being carried out, and must not report the end
  // of the level again.
  EXPECT_EQ(VendorEventsNamed("Level_End").size(), 1u);
  Advance(1.6f);
  EXPECT_EQ(world().active_scene()->build_index, 1);
  EXPECT_EQ(ActiveViewName(), "StartView");
}

}  // namespace
