// Which world items a camera draws and in what order, as a pure function
// both render backends share (and tests check): items whose bounds lie wholly
// outside the camera's frustum are left out (meshes whose material bends them
// in the vertex stage never are); then by render queue; opaque queues
// (<= render_queue::kOpaqueLast) front to back by the depth of their bounds
// centre along the camera's forward axis, so the depth test skips hidden
// pixels; blended queues by sorting order, then back to front. Ties keep
// submission order. A blended item's distance is from the camera position
// (perspective) or along its forward axis (orthographic), to the bounds
// centre of a mesh and to the quad centre of a sprite.
#pragma once

#include "platform/render/render_frame.hpp"

#include <cstdint>
#include <vector>

namespace engine {

enum class DrawKind : uint8_t { Mesh, Sprite, Particles };

struct DrawItem {
  DrawKind kind = DrawKind::Mesh;
  int index = 0;          // into frame.meshes, frame.sprites or frame.particles
  int queue = render_queue::kGeometry;
  int sorting_order = 0;
  float distance = 0;
  bool blended = false;
};

/// The items of `frame` that `cam` sees (layer in its culling mask, non-empty, inside its frustum), in draw order.
std::vector<DrawItem> BuildDrawOrder(const RenderFrame& frame, const CameraData& cam);
/// Sorts items into draw order (stable).
void SortDrawItems(std::vector<DrawItem>& items);

}  // namespace engine
