// Vertex pop helpers: mirror planes, blending, the side rule, feedback
// through the settings, the progress tween and the welded shape writer.
#include "toys/pop_effect/shape_writer.hpp"
#include "toys/pop_effect/vertex_pop.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/device/device_services.hpp"
#include "platform/scene/game_object.hpp"
#include "support/toys/toy_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vec3;

TEST(VertexPopMirror, MovesOnlyVerticesAboveTheCheck) {
  struct Case {
    const char* what;
    float above, plane, z, expected;
  };
  const Case cases[] = {
      {"pop-it default: above the check, mirrored about -0.9", -0.6f, -0.9f, -0.5f, -1.3f},
      {"pop-it default: at the check stays", -0.6f, -0.9f, -0.6f, -0.6f},
      {"pop-it default: below the check stays", -0.6f, -0.9f, -0.75f, -0.75f},
      {"bubble fidget: 0.08 about 0.05", 0.05f, 0.05f, 0.08f, 0.02f},
      {"bubble fidget: on the plane stays", 0.05f, 0.05f, 0.05f, 0.05f},
      {"dome on its base plane: apex goes through to the far side", -0.01f, 0.0f, 0.28f, -0.28f},
  };
  for (const Case& c : cases) {
    auto out = pop_effect::MirrorAbove({Vec3(0.3f, -0.2f, c.z)}, c.above, c.plane);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FLOAT_EQ(out[0].z, c.expected) << c.what;
    EXPECT_FLOAT_EQ(out[0].x, 0.3f) << c.what;
    EXPECT_FLOAT_EQ(out[0].y, -0.2f) << c.what;
  }
  // The rotating fidget mirrors every vertex: z = 0 goes to -1.8, z = -2 to 0.2.
  auto all = pop_effect::MirrorAll({Vec3(1, 2, 0), Vec3(0, 0, -2)}, -0.9f);
  EXPECT_FLOAT_EQ(all[0].z, -1.8f);
  EXPECT_FLOAT_EQ(all[1].z, 0.2f);
  EXPECT_FLOAT_EQ(all[0].x, 1);
}

TEST(VertexPopBlend, ClampsTheParameterAndStopsAtTheShortestArray) {
  const std::vector<Vec3> from{Vec3(0), Vec3(1, 1, 1)};
  const std::vector<Vec3> to{Vec3(2, 0, -2), Vec3(3, 1, -1)};
  std::vector<Vec3> out(3, Vec3(9));
  pop_effect::Blend(from, to, 0.25f, out);
  EXPECT_FLOAT_EQ(out[0].x, 0.5f);
  EXPECT_FLOAT_EQ(out[0].z, -0.5f);
  EXPECT_FLOAT_EQ(out[1].z, 0.5f);
  EXPECT_EQ(out[2], Vec3(9)) << "no source for index 2: left alone";
  pop_effect::Blend(from, to, 1.7f, out);
  EXPECT_EQ(out[0], to[0]);
  pop_effect::Blend(from, to, -3.0f, out);
  EXPECT_EQ(out[1], from[1]);
}

TEST(VertexPopRule, RefusesWhileTweeningAndFromTheSideOfTheCurrentState) {
  struct Case {
    float angle;
    bool popped, tweening, accepted;
  };
  const Case cases[] = {
      {10, false, false, true},   // front, at rest: pops
      {10, true, false, false},   // front, popped: refused (a held finger never pops it back)
      {170, true, false, true},   // behind, popped: pushed back
      {170, false, false, false}, // behind, at rest: refused
      {90, false, false, true},   // exactly side on: both states accepted
      {90, true, false, true},
      {10, false, true, false},   // any state while tweening: refused
      {170, true, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pop_effect::AcceptsPop(c.angle, c.popped, c.tweening), c.accepted)
        << "angle " << c.angle << " popped " << c.popped << " tweening " << c.tweening;
}

TEST(VertexPopShapeWriter, WeldsSeamsAndPolesButKeepsTheTwoSkinsApart) {
  engine::content::DomeDesc d;
  d.radius = 0.4f;
  d.height = 0.3f;
  d.segments = 16;
  d.rings = 5;
  d.double_sided = true;
  engine::MeshPtr dome = engine::content::Dome(d);
  const size_t n = dome->positions.size();
  pop_effect::ShapeWriter writer(*dome);
  // One skin: 5 rings of 16 points plus the apex; the other skin the same again.
  EXPECT_EQ(writer.group_count(), 2u * (5 * 16 + 1));

  // Popped: every vertex mirrored through the base plane.
  std::vector<Vec3> popped = pop_effect::MirrorAll(dome->positions, 0.0f);
  writer.Write(*dome, popped);
  ASSERT_EQ(dome->normals.size(), n);
  const size_t half = n / 2;
  for (size_t i = 0; i < half; ++i) {
    // Seen from +z the outer skin is now the hollow: its normals face +z; the inner skin faces -z.
    EXPECT_GT(dome->normals[i].z, 0.0f) << i;
    EXPECT_LT(dome->normals[half + i].z, 0.0f) << i;
    EXPECT_NEAR(glm::length(dome->normals[i]), 1.0f, 1e-4f);
  }
  // Copies of one point (the uv seam, the apex) carry the same normal.
  for (size_t i = 0; i < half; ++i)
    for (size_t j = i + 1; j < half; ++j)
      if (glm::length(popped[i] - popped[j]) < 1e-6f) {
        EXPECT_LT(glm::length(dome->normals[i] - dome->normals[j]), 1e-5f) << i << " " << j;
      }
}

TEST(VertexPopShapeWriter, IgnoresAShapeOfTheWrongSize) {
  engine::MeshPtr dome = engine::content::Dome({});
  const auto before = dome->positions;
  const uint64_t version = dome->version;
  pop_effect::ShapeWriter writer(*dome);
  writer.Write(*dome, std::vector<Vec3>(before.size() - 1, Vec3(5)));
  EXPECT_EQ(dome->positions, before);
  EXPECT_EQ(dome->version, version);
}

class VertexPopEngineTest : public testing_support::ToyTest {};

TEST_F(VertexPopEngineTest, FeedbackFollowsTheSoundAndVibrationSwitches) {
  struct Case {
    bool sound, vibration;
    int plays, vibrations;
  };
  for (Case c : {Case{true, true, 1, 1}, Case{false, true, 0, 1}, Case{true, false, 1, 0}, Case{false, false, 0, 0}}) {
    settings().SetIsSoundOn(c.sound);
    settings().SetIsVibration(c.vibration);
    engine::device::ClearRecorded();
    int plays = 0;
    pop_effect::PopFeedback([&] { ++plays; });
    EXPECT_EQ(plays, c.plays) << "sound " << c.sound << " vibration " << c.vibration;
    EXPECT_EQ(static_cast<int>(engine::device::RecordedVibrations().size()), c.vibrations)
        << "sound " << c.sound << " vibration " << c.vibration;
  }
}

TEST_F(VertexPopEngineTest, ProgressTweenEasesToOneInAQuarterSecondAndCompletesOnce) {
  engine::GameObject* go = engine::GameObject::Create("Holder");
  std::vector<float> values;
  int done = 0;
  pop_effect::ProgressTween(go, pop_effect::kPopSeconds, [&](float v) { values.push_back(v); }, [&] { ++done; });
  Frame();  // made between frames: first advance in the next frame
  ASSERT_EQ(values.size(), 1u);
  const float t = 1.0f / 60.0f / 0.25f;
  EXPECT_NEAR(values[0], t * (2 - t), 1e-4f) << "default ease is out-quadratic";
  Advance(0.3f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(values.back(), 1.0f);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
}

TEST_F(VertexPopEngineTest, ViewAngleFollowsTheObjectsForwardAxis) {
  engine::GameObject* go = engine::GameObject::Create("Bubble");
  go->transform()->SetEulerAngles({0, 180, 0});  // forward now -z
  EXPECT_NEAR(pop_effect::ViewAngle(*go->transform(), Vec3(0, 0, -10)), 0.0f, 1e-3f);
  EXPECT_NEAR(pop_effect::ViewAngle(*go->transform(), Vec3(0, 0, 10)), 180.0f, 1e-3f);
  EXPECT_NEAR(pop_effect::ViewAngle(*go->transform(), Vec3(10, 0, 0)), 90.0f, 1e-3f);
}

}  // namespace
