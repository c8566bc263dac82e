// CollectUi: the user interface of one frame as draw lists for the
// renderer. One UiDrawList per active root canvas, in canvas sort order;
// inside a list, quads in draw order (parents before children, siblings in
// order), canvas-group alpha multiplied in, clip rectangles from masks.
// Fully transparent quads are left out.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/render_frame.hpp"

#include <vector>

namespace engine {

/// Appends the draw lists of every active root canvas of the loaded scenes, laid out for the render
/// resolution (Screen::width/height).
void CollectUi(std::vector<UiDrawList>& out);
/// The same, laid out for `screen_pixels` (zero: the render resolution). Pointer events use the render
/// resolution, so pass that size (RenderSystem::ui_collector does).
void CollectUi(std::vector<UiDrawList>& out, Vec2 screen_pixels);

}  // namespace engine
