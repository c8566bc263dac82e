// What both soap arrangements do with a finished slice: ask the slicing kit
// for the cut by the world plane x = 0, and start the curl of the piece that
// comes off (its own materials, "_PointX" set from its bounds).
#pragma once

#include "platform/geometry/async_sliceable.hpp"
#include "platform/render/material_data.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game_66 {

/// Asks the AsyncSliceable of `target` to slice it by the plane x = 0 with `id`; `on_done` gets
/// the result on a later frame. Nothing happens when `target` has no such component or is busy.
void SliceByKnifePlane(engine::GameObject* target, int id, std::function<void(const engine::geometry::SliceResult&)> on_done);

/// Gives `slice` its own materials, collects them into `materials` and sets "_PointX" on each
/// to the `axis` coordinate (0 x, 1 y) of the centre of its mesh bounds.
void BeginCurl(engine::GameObject* slice, int axis, std::vector<engine::MaterialPtr>& materials);

/// Sets `name` on every material.
void SetCurl(const std::vector<engine::MaterialPtr>& materials, const char* name, float value);

}  // namespace Game_66
