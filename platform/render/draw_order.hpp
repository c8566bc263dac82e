// Which world items a camera draws and in what order, as a pure function
// both render backends share (and tests check): by render queue; opaque
// queues (<= render_queue::kOpaqueLast) front to back; blended queues by
// sorting order, then back to front. Ties keep submission order. Distance is
// from the camera position (perspective) or along its forward axis
// (orthographic), to the mesh bounds centre for blended meshes and to the
// transform origin otherwise.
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

/// The items of `frame` that `cam` sees (layer in its culling mask, non-empty), in draw order.
std::vector<DrawItem> BuildDrawOrder(const RenderFrame& frame, const CameraData& cam);
/// Sorts items into draw order (stable).
void SortDrawItems(std::vector<DrawItem>& items);

}  // namespace engine
