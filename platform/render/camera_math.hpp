// Camera maths in the engine's conventions, no GL: view and projection
// matrices (left-handed, the camera looks along +z, clip depth -1..1 as GL
// draws it), and conversions between world points, screen pixels (origin at
// the bottom left of the whole screen, not of the viewport) and viewport
// coordinates (0..1 inside the camera's rect). A screen or viewport point's z
// is the depth: distance along the camera's forward axis. Rays start on the
// near plane. `screen` is the size in pixels of the surface the camera draws to.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/render/camera_data.hpp"

namespace engine {

/// World-to-camera matrix (inverse of the camera's position and rotation).
Mat4 CameraViewMatrix(const CameraData& cam);
/// Projection for `aspect` (width / height of the camera's pixel rect).
Mat4 CameraProjectionMatrix(const CameraData& cam, float aspect);
/// The camera's viewport in pixels of a `screen`-sized surface.
Rect CameraPixelRect(const CameraData& cam, Vec2 screen);
/// Width / height of the camera's pixel rect (1 when empty).
float CameraAspect(const CameraData& cam, Vec2 screen);
/// Unit forward axis of the camera in world space.
Vec3 CameraForward(const CameraData& cam);

/// What a camera sees: six planes, xyz pointing inwards, a point p inside all of them when dot(xyz, p) + w >= 0.
struct Frustum {
  Vec4 planes[6];
  /// False only when the box (world centre and half extents) lies wholly outside one of the planes.
  bool MayContain(Vec3 centre, Vec3 extents) const;
};
/// The frustum of `cam` at `aspect` (width / height of its pixel rect).
Frustum CameraFrustum(const CameraData& cam, float aspect);
/// Half extents of the world box around a box with half extents `extents` transformed by `model`.
Vec3 TransformedExtents(const Mat4& model, Vec3 extents);

/// Screen pixel of a world point; z = depth along the camera's forward axis (negative behind it).
Vec3 WorldToScreenPoint(const CameraData& cam, Vec2 screen, Vec3 world);
/// World point under screen pixel (x, y) at depth z along the camera's forward axis.
Vec3 ScreenToWorldPoint(const CameraData& cam, Vec2 screen, Vec3 screen_point);
/// Ray from the near plane through screen pixel `point`, unit direction.
Ray ScreenPointToRay(const CameraData& cam, Vec2 screen, Vec2 point);

/// Viewport coordinates (0..1 inside the camera's rect) of a world point; z = depth.
Vec3 WorldToViewportPoint(const CameraData& cam, Vec2 screen, Vec3 world);
/// World point at viewport coordinates (x, y) and depth z.
Vec3 ViewportToWorldPoint(const CameraData& cam, Vec2 screen, Vec3 viewport_point);
/// Ray from the near plane through viewport point `point`.
Ray ViewportPointToRay(const CameraData& cam, Vec2 screen, Vec2 point);

}  // namespace engine
