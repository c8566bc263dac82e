// Safe area from the environment: PLUMORA_SAFE_AREA="x,y,w,h" (pixels of
// the display, as the window's drawable, origin bottom left) simulates a phone's notch and
// system bars on the desktop; without it the safe area is the whole screen.
#pragma once

#include "platform/math/math_types.hpp"

#include <optional>
#include <string_view>

namespace engine {

/// Parses "x,y,w,h" (numbers, optional spaces); nullopt when malformed or the size is not positive.
std::optional<Rect> ParseSafeArea(std::string_view text);
/// Sets Screen::State().safe_area from PLUMORA_SAFE_AREA (and safe_area_overridden), else to the whole
/// display (0, 0, Screen::display_width, Screen::display_height); logs the setting (a warning for a malformed value)
/// when it differs from the previous call's. Call whenever the screen size may have changed.
void ApplySafeAreaFromEnvironment();

}  // namespace engine
