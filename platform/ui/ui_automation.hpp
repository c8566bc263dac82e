// Helpers for scripted runs and tests that drive the user interface the way a
// finger would: where a widget is on screen, and bringing a widget inside a
// scroll view into sight before tapping it.
#pragma once

#include "platform/math/math_types.hpp"

#include <string_view>

namespace engine {

class RectTransform;

/// Bounding box of the widget in screen pixels, origin bottom left (canvas units when not under a canvas).
Rect ScreenRectOf(const RectTransform* rect);
/// Scrolls every ScrollRect around the widget, innermost first, so that it is visible. Returns whether
/// anything moved.
bool ScrollIntoView(RectTransform* rect);
/// The RectTransform of the first active object with that name, or nullptr.
RectTransform* FindUiRect(std::string_view name);

}  // namespace engine
