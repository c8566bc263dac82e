// Rotation helpers in the engine's conventions. The standard right-hand
// rotation matrices already turn +z towards +x about +y, +y towards +z about
// +x and +x towards +y about +z, so glm's quaternions are used unchanged; the
// left-handed frame only shows in the sign of cross products and SignedAngle.
#include "platform/math/math_types.hpp"

#include <algorithm>
#include <cmath>

namespace engine::math {

Quat AngleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  // An axis of almost no length has no direction to divide out, so the result is the identity.
  if (len < 1e-9f) return Quat(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat FromEuler(Vec3 d) {
  return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

static float Wrap360(float a) {
  // fmod keeps the sign, so -90 stays -90 and becomes 270 below. Results within 1e-4 of 360 then
  // snap to 0, which keeps tiny negative angles from reading as a full turn.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f - 1e-4f) a = 0.0f;
  return a;
}

Vec3 ToEuler(Quat q) {
  // R = Ry * Rx * Rz; glm is column-major, so element (row r, col c) is m[c][r].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float r12 = m[2][1];  // -sin(x)
  // Rounding can push the element just past 1, where asin would return NaN.
  float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
  float y, z;
  // Near x = 90 or -90 degrees cos(x) vanishes and both atan2 calls lose their arguments; the
  // limit is reached at about 89.2 degrees.
  if (std::abs(r12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);  // sin(y)cos(x), cos(y)cos(x)
    z = std::atan2(m[0][1], m[1][1]);  // cos(x)sin(z), cos(x)cos(z)
  } else {
    // Gimbal lock: put everything into y.
    z = 0.0f;
    // With z fixed at 0 the first column is (cos(y), 0, -sin(y)), which gives y directly.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-9f) return Quat(1, 0, 0, 0);
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // If up is parallel to forward the cross product vanishes, so another axis stands in. With
  // forward and up both (0, 1, 0), r becomes (-1, 0, 0) and u becomes (0, 0, 1).
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

// Both vectors must be non-zero, because they are normalised without a check.
Quat FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = glm::normalize(from), b = glm::normalize(to);
  float d = glm::dot(a, b);
  if (d > 0.999999f) return Quat(1, 0, 0, 0);
  // Opposite vectors leave the axis open, so any perpendicular serves: the cross with x, or with y
  // when a lies along x.
  if (d < -0.999999f) {
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  return glm::normalize(glm::rotation(a, b));
}

float Angle(Vec3 a, Vec3 b) {
  float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (den < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * kRad2Deg;
}

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, hence abs; the dot is the cosine of half the angle, hence the
  // factor 2 below.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) {
  float angle = Angle(a, b);
  return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

Quat RotateTowards(Quat from, Quat to, float max_degrees) {
  float angle = Angle(from, to);
  // Angle returns exactly 0 for rotations closer than about 0.16 degrees, so this test also
  // prevents a division by zero. Otherwise 90 degrees apart with a limit of 30 gives t = 1/3.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float max_delta) {
  if (std::abs(target - current) <= max_delta) return target;
  return current + (target > current ? max_delta : -max_delta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float max_delta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= max_delta || len == 0.0f) return target;
  return current + d / len * max_delta;
}

// floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
// rounding at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
  return length - std::abs(t - length);
}

// velocity is the caller's state: keep it between calls and pass it back unchanged. e approximates
// exp(-x) with a polynomial. A dt of 0 leaves both position and velocity as they were.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  return target + (change + temp) * e;
}

}  // namespace engine::math
