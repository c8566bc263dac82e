#include "platform/math/math_types.hpp"

#include "platform/random/random.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
namespace math = engine::math;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RotationConventions, PositiveAnglesTurnTheWayTheEngineDefines) {
  ExpectNear(math::AngleAxis(90, {0, 1, 0}) * Vec3(0, 0, 1), {1, 0, 0});  // about y: z to x
  ExpectNear(math::AngleAxis(90, {1, 0, 0}) * Vec3(0, 1, 0), {0, 0, 1});  // about x: y to z
  ExpectNear(math::AngleAxis(90, {0, 0, 1}) * Vec3(1, 0, 0), {0, 1, 0});  // about z: x to y
}

TEST(RotationConventions, EulerAppliesZThenXThenY) {
  // z 90 takes x to y; x 90 then takes y to z; y 90 then takes z to x.
  ExpectNear(math::FromEuler({90, 90, 90}) * Vec3(1, 0, 0), {1, 0, 0});
  ExpectNear(math::FromEuler({0, 0, 90}) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(RotationConventions, EulerRoundTripsAndWraps) {
  struct Case { Vec3 in, out; };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 370, 0}, {45, 10, 0}},
  };
  for (const auto& c : cases) ExpectNear(math::ToEuler(math::FromEuler(c.in)), c.out, 1e-3f);
}

TEST(AngleFunctions, SignedAngleUsesTheLeftHandedCross) {
  EXPECT_NEAR(math::Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90, 1e-4);
  // Turning +z towards +x is positive about +y.
  EXPECT_NEAR(math::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4);
  EXPECT_NEAR(math::SignedAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -90, 1e-4);
  EXPECT_EQ(math::RoundToInt(2.5f), 2);
  EXPECT_EQ(math::RoundToInt(3.5f), 4);
}

TEST(RandomRanges, IntegerExcludesUpperFloatIncludesBoth) {
  engine::Random::InitState(7);
  bool saw_low = false, saw_high = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(0, 6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    saw_low |= v == 0;
    saw_high |= v == 5;
    float f = engine::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(saw_low && saw_high);
  EXPECT_EQ(engine::Random::Range(3, 3), 3);
  engine::Random::InitState(7);
  int a = engine::Random::Range(0, 1000);
  engine::Random::InitState(7);
  EXPECT_EQ(engine::Random::Range(0, 1000), a);
}

}  // namespace
