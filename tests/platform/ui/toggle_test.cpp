/*
 * Checks a toggle's tap handling and what a scene dump reports about widgets. Taps go through the
 * event system to the toggle, which shows its state through the tint of a separate graphic and
 * notifies listeners. The dump test reads component fields back as JSON, then fires a click event
 * bound to a missing operation.
 */
#include "platform/ui/toggle.hpp"

#include "platform/scene/world.hpp"
#include "platform/ui/button.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using ui_testing::UiTest;

TEST_F(UiTest, ToggleFlipsOnTapAndShowsItsCheckMark) {
  Canvas* canvas = MakeCanvas();
  Image* box = MakeImage("Sound", canvas, {0, 0}, {80, 80});
  Image* check = MakeImage("Check", box, {0, 0}, {50, 50});
  // The check mark covers the tapped centre of the box; with its raycast off, the tap reaches the
  // box.
  check->SetRaycastTarget(false);
  auto* toggle = box->game_object()->AddComponent<Toggle>();
  toggle->SetGraphic(check);
  std::vector<bool> seen;
  toggle->on_value_changed().AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_FLOAT_EQ(check->tint().a, 1);

  Tap({360, 640});
  EXPECT_FALSE(toggle->is_on());
  EXPECT_FLOAT_EQ(check->tint().a, 0);
  Tap({360, 640});
  // The second tap turned it on again, so this is a real change to off, yet no third entry is
  // logged.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, SceneDumpShowsWidgetState) {
  Canvas* canvas = MakeCanvas();
  Image* image = MakeImage("Play", canvas, {0, 0}, {200, 80});
  image->SetCornerRadius(40);
  auto* button = image->game_object()->AddComponent<Button>();
  button->on_click().AddPersistentListener(button, "Missing");
  button->on_click().AddListener([] {});
  nlohmann::json j = World::Current().DumpObject(image->game_object(), false);
  const auto& comps = j["components"];
  // Components are listed in the order they were added: RectTransform, Image, Button.
  ASSERT_EQ(comps.size(), 3u);
  EXPECT_EQ(comps[0]["type"], "RectTransform");
  EXPECT_EQ(comps[0]["fields"]["size_delta_"], nlohmann::json({200.0, 80.0}));
  EXPECT_EQ(comps[1]["fields"]["corner_radius_"], 40.0);
  EXPECT_EQ(comps[2]["fields"]["on_click_"]["persistent"][0], "Button.Missing");
  EXPECT_EQ(comps[2]["fields"]["on_click_"]["runtime_listeners"], 1);
  EXPECT_EQ(comps[2]["fields"]["colors_"]["fade_duration"], 0.1f);

  button->Press();  // a persistent call to an operation that does not exist warns
  EXPECT_EQ(log_->Count("has no operation Missing", LogLevel::Warning), 1);
}

}  // namespace
