/*
 * Checks the parser for safe area text, then how an environment variable overrides the screen's
 * safe area and how the area falls back to the whole display.
 */
#include "platform/ui/safe_area.hpp"

#include "platform/engine/screen.hpp"
#include "ui_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace engine;
using ui_testing::UiTest;

// Exactly four numbers are accepted, with spaces and fractions allowed; a zero width is refused.
TEST(SafeArea, ParsesFourNumbers) {
  struct Case {
    const char* text;
    bool ok;
    Rect rect;
  };
  const Case cases[] = {
      {"0,80,1080,2220", true, {0, 80, 1080, 2220}},
      {" 10, 20 ,30.5,40", true, {10, 20, 30.5f, 40}},
      {"1,2,3", false, {}},
      {"1,2,3,4,5", false, {}},
      {"a,b,c,d", false, {}},
      {"0,0,0,100", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    auto r = ParseSafeArea(c.text);
    EXPECT_EQ(r.has_value(), c.ok) << c.text;
    // Reads the value only when there is one; a wrong acceptance is already reported above.
    if (r && c.ok) {
      EXPECT_EQ(*r, c.rect) << c.text;
    }
  }
}

TEST_F(UiTest, SafeAreaComesFromTheEnvironmentOrIsTheWholeDisplay) {
  SetDisplay(1080, 2400);
  setenv("PLUMORA_SAFE_AREA", "0,80,1080,2220", 1);
  // Applied every frame, logged once per setting.
  for (int frame = 0; frame < 3; ++frame) ApplySafeAreaFromEnvironment();
  EXPECT_EQ(Screen::safe_area(), (Rect{0, 80, 1080, 2220}));
  EXPECT_TRUE(Screen::State().safe_area_overridden);
  EXPECT_EQ(log_->Count("Safe area from PLUMORA_SAFE_AREA: 0,80,1080,2220", LogLevel::Info), 1);

  setenv("PLUMORA_SAFE_AREA", "top", 1);
  for (int frame = 0; frame < 3; ++frame) ApplySafeAreaFromEnvironment();
  // Text that does not parse gives the whole display, with one warning for the three calls.
  EXPECT_EQ(Screen::safe_area(), (Rect{0, 0, 1080, 2400}));
  EXPECT_EQ(log_->Count("PLUMORA_SAFE_AREA", LogLevel::Warning), 1);

  // The environment belongs to the process, so this also keeps the setting from later tests.
  unsetenv("PLUMORA_SAFE_AREA");
  // A stale area, to show that it is reset and not merely left alone.
  Screen::State().safe_area = {1, 2, 3, 4};
  ApplySafeAreaFromEnvironment();
  EXPECT_EQ(Screen::safe_area(), (Rect{0, 0, 1080, 2400}));
  EXPECT_FALSE(Screen::State().safe_area_overridden);
}

}  // namespace
