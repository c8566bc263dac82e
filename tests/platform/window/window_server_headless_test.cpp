// Headless window server: fixed sizes, injected input, the sizing rule.
#include "platform/window/window_server_headless.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HeadlessWindowServer, FixedSizeAndDpi) {
  auto server = CreateWindowServer(WindowBackend::Headless);
  ASSERT_EQ(server->backend(), WindowBackend::Headless);
  ASSERT_TRUE(server->Init({}));
  EXPECT_FALSE(server->HasDisplay());
  EXPECT_EQ(server->DrawableSize(), IVec2(720, 1280));
  EXPECT_EQ(server->WindowSize(), IVec2(720, 1280));

  auto& headless = static_cast<HeadlessWindowServer&>(*server);
  headless.SetSize(360, 640);
  headless.SetDpiScale(2);
  EXPECT_EQ(server->DrawableSize(), IVec2(720, 1280));
  EXPECT_EQ(server->WindowSize(), IVec2(360, 640));
  EXPECT_FLOAT_EQ(server->DpiScale(), 2.0f);

  WindowDesc desc;
  desc.width = 1080;
  desc.height = 1920;
  HeadlessWindowServer sized;
  ASSERT_TRUE(sized.Init(desc));
  EXPECT_EQ(sized.DrawableSize(), IVec2(1080, 1920));
}

TEST(HeadlessWindowServer, ReturnsInjectedStateOnceThenFoldedEvents) {
  HeadlessWindowServer server;
  ASSERT_TRUE(server.Init({}));
  InputState injected;
  injected.pointer_down = true;
  injected.pointer_position = {100, 200};
  injected.touches.push_back({4, TouchPhase::Moved, {1, 2}, {3, 4}});
  server.InjectInput(injected);
  const InputState& a = server.PollInput();
  EXPECT_TRUE(a.pointer_down);
  ASSERT_EQ(a.touches.size(), 1u);
  EXPECT_EQ(a.touches[0].finger_id, 4);
  EXPECT_EQ(server.input().pointer_position, Vec2(100, 200));

  server.events().PointerDown({7, 8}, 0);
  server.events().Back(0);
  const InputState& b = server.PollInput();
  EXPECT_TRUE(b.pointer_down);
  EXPECT_EQ(b.pointer_position, Vec2(7, 8));
  EXPECT_TRUE(b.back_pressed);
  EXPECT_TRUE(b.touches.empty());
  EXPECT_FALSE(server.PollInput().back_pressed);

  server.SetDebugToggled(true);
  EXPECT_TRUE(server.DebugToggled());
  server.Present();
  EXPECT_EQ(server.presented_frames(), 1);
}

TEST(WindowSizing, FitsTheDisplayAtTheReferenceAspect) {
  struct Case {
    IVec2 usable;
    IVec2 expected;
  };
  for (const Case& c : {Case{{1280, 1440}, {729, 1296}},     // tall enough: 90% of the height
                        Case{{1920, 1040}, {527, 936}},      // landscape desktop
                        Case{{400, 1400}, {360, 640}},       // narrow: limited by 90% of the width
                        Case{{0, 0}, {720, 1280}}}) {        // unknown display: reference size
    EXPECT_EQ(FitWindowToDisplay(c.usable, {720, 1280}, 0.9f), c.expected)
        << c.usable.x << "x" << c.usable.y;
  }
}

}  // namespace
}  // namespace engine
