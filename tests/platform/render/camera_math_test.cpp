// Camera maths: projection round trips, rays through projected pixels, the
// left-handed orientation and the bottom-left screen origin.
#include "platform/render/camera_math.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr Vec2 kScreen{720, 1280};

float DistanceToRay(const Ray& ray, Vec3 p) {
  Vec3 d = p - ray.origin;
  return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

struct CameraCase {
  std::string name;
  CameraData cam;
};

std::vector<CameraCase> Cameras() {
  std::vector<CameraCase> cases;
  CameraData a;
  a.position = {0, 0, 0};
  cases.push_back({"default perspective", a});

  CameraData b;
  b.position = {3, 2, -7};
  b.rotation = math::FromEuler({25, -40, 10});
  b.fov_degrees = 40;
  b.near_plane = 0.5f;
  b.viewport = {0.1f, 0.2f, 0.6f, 0.7f};
  cases.push_back({"rotated perspective in a viewport", b});

  CameraData c;
  c.orthographic = true;
  c.ortho_size = 4;
  c.position = {-2, 5, 1};
  c.rotation = math::FromEuler({60, 120, -15});
  c.near_plane = 0.1f;
  cases.push_back({"rotated orthographic", c});
  return cases;
}

TEST(CameraMath, RayThroughProjectedPixelHitsThePoint) {
  const std::vector<Vec3> offsets = {{0, 0, 6}, {1.5f, -0.7f, 4}, {-2, 1.2f, 9}, {0.3f, 2.0f, 15}};
  for (const auto& [name, cam] : Cameras()) {
    for (Vec3 o : offsets) {
      // Place the point relative to the camera so that it is in front of it.
      Vec3 p = cam.position + cam.rotation * o;
      Vec3 s = WorldToScreenPoint(cam, kScreen, p);
      EXPECT_NEAR(s.z, o.z, 1e-4f) << name;

      Ray ray = ScreenPointToRay(cam, kScreen, {s.x, s.y});
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << name;
      EXPECT_LT(DistanceToRay(ray, p), 1e-3f) << name << " point " << o.x << "," << o.y << "," << o.z;
      // Rays start on the near plane and go forward.
      EXPECT_NEAR(glm::dot(ray.origin - cam.position, CameraForward(cam)), cam.near_plane, 1e-4f) << name;
      EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.0f) << name;

      Vec3 back = ScreenToWorldPoint(cam, kScreen, s);
      EXPECT_LT(glm::length(back - p), 1e-3f) << name;
    }
  }
}

TEST(CameraMath, OrientationIsLeftHandedWithBottomLeftOrigin) {
  CameraData cam;
  cam.position = {0, 0, 0};
  Vec3 centre = WorldToScreenPoint(cam, kScreen, {0, 0, 5});
  EXPECT_NEAR(centre.x, 360, 1e-3f);
  EXPECT_NEAR(centre.y, 640, 1e-3f);
  EXPECT_GT(WorldToScreenPoint(cam, kScreen, {1, 0, 5}).x, 360);   // +x is right
  EXPECT_GT(WorldToScreenPoint(cam, kScreen, {0, 1, 5}).y, 640);   // +y is up (origin bottom left)
  EXPECT_LT(WorldToScreenPoint(cam, kScreen, {0, 0, -5}).z, 0);    // behind the camera

  // Turning 90 degrees about +y turns the forward axis +z towards +x.
  cam.rotation = math::AngleAxis(90, math::kUp);
  Vec3 s = WorldToScreenPoint(cam, kScreen, {5, 0, 0});
  EXPECT_NEAR(s.x, 360, 1e-2f);
  EXPECT_NEAR(s.z, 5, 1e-4f);

  // Pixel (0, 0) looks down and to the left.
  cam.rotation = Quat(1, 0, 0, 0);
  Ray corner = ScreenPointToRay(cam, kScreen, {0, 0});
  EXPECT_LT(corner.direction.x, 0);
  EXPECT_LT(corner.direction.y, 0);
}

TEST(CameraMath, FrustumEdgesMatchFovAndOrthoSize) {
  CameraData cam;
  cam.position = {0, 0, 0};
  cam.fov_degrees = 60;
  float depth = 10;
  float top = depth * std::tan(30 * kDeg2Rad);
  EXPECT_NEAR(WorldToScreenPoint(cam, kScreen, {0, top, depth}).y, kScreen.y, 1e-2f);
  float right = top * kScreen.x / kScreen.y;
  EXPECT_NEAR(WorldToScreenPoint(cam, kScreen, {right, 0, depth}).x, kScreen.x, 1e-2f);

  cam.orthographic = true;
  cam.ortho_size = 3;
  EXPECT_NEAR(WorldToScreenPoint(cam, kScreen, {0, 3, 50}).y, kScreen.y, 1e-2f);
  EXPECT_NEAR(WorldToScreenPoint(cam, kScreen, {0, -3, 1}).y, 0, 1e-2f);
  for (Vec2 px : {Vec2(0, 0), Vec2(700, 20), Vec2(360, 1280)}) {
    Ray r = ScreenPointToRay(cam, kScreen, px);
    EXPECT_NEAR(glm::dot(r.direction, Vec3(0, 0, 1)), 1.0f, 1e-6f);
  }
}

TEST(CameraMath, ViewportOffsetsScreenPoints) {
  CameraData cam;
  cam.position = {0, 0, 0};
  cam.viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
  Vec3 s = WorldToScreenPoint(cam, kScreen, {0, 0, 5});
  EXPECT_NEAR(s.x, 540, 1e-3f);
  EXPECT_NEAR(s.y, 320, 1e-3f);
  Vec3 v = WorldToViewportPoint(cam, kScreen, {0, 0, 5});
  EXPECT_NEAR(v.x, 0.5f, 1e-6f);
  EXPECT_NEAR(v.y, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(CameraAspect(cam, kScreen), 360.0f / 640.0f);
}

TEST(CameraMath, ProjectionMapsNearFarToGlDepthAndKeepsClockwiseFronts) {
  CameraData cam;
  cam.position = {0, 0, 0};
  cam.near_plane = 0.5f;
  cam.far_plane = 100;
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    Mat4 vp = CameraProjectionMatrix(cam, 0.5625f) * CameraViewMatrix(cam);
    Vec4 n = vp * Vec4(0, 0, 0.5f, 1), f = vp * Vec4(0, 0, 100, 1);
    EXPECT_NEAR(n.z / n.w, -1.0f, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1.0f, 1e-3f);

    // A triangle clockwise as the camera sees it (x right, y up) stays
    // clockwise in normalised device coordinates: GL's front face is GL_CW.
    Vec3 a{0, 0, 5}, b{0, 1, 5}, c{1, 0, 5};
    auto ndc = [&](Vec3 p) {
      Vec4 q = vp * Vec4(p, 1);
      return Vec2(q.x / q.w, q.y / q.w);
    };
    Vec2 A = ndc(a), B = ndc(b), C = ndc(c);
    float signed_area = (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y);
    EXPECT_LT(signed_area, 0.0f) << (ortho ? "ortho" : "perspective");
  }
}

}  // namespace
}  // namespace engine
