// Camera maths. World-to-screen goes through the same view and projection
// matrices the GL renderer draws with, so a pixel predicted here is the pixel
// drawn; screen-to-world inverts it analytically from the frustum.
#include "platform/render/camera_math.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Mat4 CameraViewMatrix(const CameraData& cam) {
  // The conjugate equals the inverse only for a unit quaternion, hence the normalisation first.
  Quat inv = glm::conjugate(glm::normalize(cam.rotation));
  return glm::mat4_cast(inv) * glm::translate(Mat4(1.0f), -cam.position);
}

Mat4 CameraProjectionMatrix(const CameraData& cam, float aspect) {
  // NaN passes the first comparison, so isfinite is needed to catch it.
  if (aspect <= 0 || !std::isfinite(aspect)) aspect = 1.0f;
  // A far plane not beyond the near one would make the depth range empty or reversed; near 0.3
  // with far 0.1 becomes 0.3 to 1.3.
  float n = cam.near_plane, f = cam.far_plane > cam.near_plane ? cam.far_plane : cam.near_plane + 1.0f;
  if (cam.orthographic) {
    float h = cam.ortho_size, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(cam.fov_degrees * kDeg2Rad, aspect, n, f);
}

Rect CameraPixelRect(const CameraData& cam, Vec2 screen) {
  const Rect& v = cam.viewport;
  float x0 = glm::clamp(v.x, 0.0f, 1.0f), y0 = glm::clamp(v.y, 0.0f, 1.0f);
  // Both edges are clamped, not the size, so a rect hanging off the screen loses only the hidden
  // part: x -0.25 and width 0.5 on 1000 pixels gives 0 to 250.
  float x1 = glm::clamp(v.x + v.width, 0.0f, 1.0f), y1 = glm::clamp(v.y + v.height, 0.0f, 1.0f);
  return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

float CameraAspect(const CameraData& cam, Vec2 screen) {
  Rect r = CameraPixelRect(cam, screen);
  return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Vec3 CameraForward(const CameraData& cam) { return glm::normalize(cam.rotation) * Vec3(0, 0, 1); }

Frustum CameraFrustum(const CameraData& cam, float aspect) {
  // Clip space keeps -w <= x, y, z <= w: each plane is the last row of view-projection plus or minus another.
  const Mat4 m = CameraProjectionMatrix(cam, aspect) * CameraViewMatrix(cam);
  // glm stores columns first, so a row takes element i of each column.
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  for (int axis = 0; axis < 3; ++axis) {
    // Row 3 gives w, so w + x >= 0 and w - x >= 0 are the left and right planes; then come bottom,
    // top, near and far. They are not normalised, which is enough for sign tests but not for
    // distances.
    f.planes[axis * 2] = row(3) + row(axis);
    f.planes[axis * 2 + 1] = row(3) - row(axis);
  }
  return f;
}

bool Frustum::MayContain(Vec3 centre, Vec3 extents) const {
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    // The last term is how far the box reaches along the plane's normal. For normal (1, 0, 0) and
    // w 0, a centre at x -2 is rejected with half extent 1 (sum -1) and kept with 3 (sum 1). A box
    // outside only near a corner of the frustum may still be kept.
    if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extents) < 0) return false;
  }
  return true;
}

Vec3 TransformedExtents(const Mat4& model, Vec3 extents) {
  const glm::mat3 m(model);
  // Absolute values keep the axes from cancelling: a quarter turn about z takes half extents (1,
  // 2, 3) to (2, 1, 3).
  return glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z;
}

Vec3 WorldToViewportPoint(const CameraData& cam, Vec2 screen, Vec3 world) {
  Vec3 local = glm::conjugate(glm::normalize(cam.rotation)) * (world - cam.position);
  Vec4 clip = CameraProjectionMatrix(cam, CameraAspect(cam, screen)) * Vec4(local, 1.0f);
  // In perspective clip.w is the depth, zero in the plane of the eye, so it is kept off zero.
  // Behind the camera w is negative and x and y come out mirrored; callers must check the returned
  // z.
  float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vec3 ViewportToWorldPoint(const CameraData& cam, Vec2 screen, Vec3 vp) {
  float aspect = CameraAspect(cam, screen);
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, depth = vp.z;
  Vec3 local;
  if (cam.orthographic) {
    local = {nx * cam.ortho_size * aspect, ny * cam.ortho_size, depth};
  } else {
    float t = std::tan(cam.fov_degrees * 0.5f * kDeg2Rad);
    // At 90 degrees t is 1, so with aspect 2, depth 10 and vp.x 0.75 (nx 0.5) local x is 10. At
    // depth 0 every viewport point falls on the eye.
    local = {nx * t * aspect * depth, ny * t * depth, depth};
  }
  return cam.position + glm::normalize(cam.rotation) * local;
}

Ray ViewportPointToRay(const CameraData& cam, Vec2 screen, Vec2 vp) {
  Ray ray;
  ray.origin = ViewportToWorldPoint(cam, screen, {vp.x, vp.y, cam.near_plane});
  if (cam.orthographic) {
    ray.direction = CameraForward(cam);
  } else {
    // Through the point at depth 1 from the eye: the direction does not depend on near.
    Vec3 far_point = ViewportToWorldPoint(cam, screen, {vp.x, vp.y, 1.0f});
    ray.direction = glm::normalize(far_point - cam.position);
  }
  return ray;
}

static Vec2 ScreenToViewport(const CameraData& cam, Vec2 screen, Vec2 p) {
  Rect r = CameraPixelRect(cam, screen);
  // An empty rect yields 0 instead of a division by zero.
  return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? (p.y - r.y) / r.height : 0.0f};
}

Vec3 WorldToScreenPoint(const CameraData& cam, Vec2 screen, Vec3 world) {
  Vec3 vp = WorldToViewportPoint(cam, screen, world);
  Rect r = CameraPixelRect(cam, screen);
  return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 ScreenToWorldPoint(const CameraData& cam, Vec2 screen, Vec3 p) {
  Vec2 vp = ScreenToViewport(cam, screen, {p.x, p.y});
  return ViewportToWorldPoint(cam, screen, {vp.x, vp.y, p.z});
}

Ray ScreenPointToRay(const CameraData& cam, Vec2 screen, Vec2 p) {
  return ViewportPointToRay(cam, screen, ScreenToViewport(cam, screen, p));
}

}  // namespace engine
