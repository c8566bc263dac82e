/*
 * Runs fade and fill tweens on a group and an image, checking values midway, at the end and after
 * the target is destroyed.
 */
#include "platform/ui/ui_tweens.hpp"

#include "platform/scene/world.hpp"
#include "platform/ui/canvas_group.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using ui_testing::UiTest;

TEST_F(UiTest, FadesRunToTheirEndAndDieWithTheTarget) {
  Canvas* canvas = MakeCanvas();
  auto* group = canvas->game_object()->AddComponent<CanvasGroup>();
  Image* image = MakeImage("Icon", canvas, {0, 0}, {10, 10});
  bool done = false;
  tween::Fade(group, 0, 0.5f).OnComplete([&] { done = true; });
  tween::Fade(image, 0.2f, 0.5f);
  tween::FillAmount(image, 0.5f, 0.5f);
  Advance(0.25f);
  EXPECT_NEAR(group->alpha(), 0.25f, 0.05f);  // out-quadratic: three quarters of the way at half time
  // The total of 0.55 s passes the 0.5 s duration, so values must land exactly on their targets.
  Advance(0.3f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(image->alpha(), 0.2f);
  EXPECT_FLOAT_EQ(image->fill_amount(), 0.5f);

  auto handle = tween::Fade(image, 1, 1);
  Frame();
  // Destroying the target must end the fade before its full second has run.
  Destroy(image->game_object());
  Frame();
  Frame();
  EXPECT_FALSE(handle.IsActive());
}

}  // namespace
