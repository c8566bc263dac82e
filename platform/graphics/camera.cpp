/*
 * Finds the cameras of the current world and converts points between screen, viewport and world.
 * Each conversion takes a fresh Data() snapshot and the current screen size, so a changed field, a
 * moved transform or a resized screen counts from the next call.
 */
#include "platform/graphics/camera.hpp"

#include "platform/engine/screen.hpp"
#include "platform/render/camera_math.hpp"
#include "platform/scene/world.hpp"

#include <algorithm>

namespace engine {

Vec2 ScreenPixels() { return Vec2(Screen::width(), Screen::height()); }

Camera* Camera::main() {
  // With several tagged cameras the first one found wins; depth plays no part.
  for (Camera* c : World::Current().FindObjectsOfType<Camera>())
    if (c->game_object()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  auto cams = World::Current().FindObjectsOfType<Camera>();
  // A stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

CameraData Camera::Data() const {
  CameraData d;
  d.position = transform()->position();
  d.rotation = transform()->rotation();
  d.orthographic = orthographic;
  d.fov_degrees = field_of_view;
  d.ortho_size = orthographic_size;
  d.near_plane = near_clip;
  d.far_plane = far_clip;
  d.viewport = viewport;
  d.clear = clear_flags;
  d.clear_color = background_color;
  d.culling_mask = culling_mask;
  return d;
}

// The engine:: prefix is needed, since the member of the same name hides the free function.
// Vec2(p) drops z, which a ray does not use.
Ray Camera::ScreenPointToRay(Vec3 p) const { return engine::ScreenPointToRay(Data(), ScreenPixels(), Vec2(p)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 p) const { return engine::ScreenToWorldPoint(Data(), ScreenPixels(), p); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return engine::WorldToScreenPoint(Data(), ScreenPixels(), w); }
Vec3 Camera::WorldToViewportPoint(Vec3 w) const { return engine::WorldToViewportPoint(Data(), ScreenPixels(), w); }
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const { return engine::ViewportToWorldPoint(Data(), ScreenPixels(), v); }
float Camera::aspect() const { return CameraAspect(Data(), ScreenPixels()); }

}  // namespace engine
