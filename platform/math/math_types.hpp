// Value types shared by the whole engine: vectors, quaternions, colours, rays.
// Space is left-handed (+x right, +y up, +z forward); angles are degrees at the
// API, radians only inside glm calls. Euler angles (x, y, z) mean: z about z,
// then x about x, then y about y, about the fixed parent axes (Ry * Rx * Rz).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

/// RGBA colour, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  /// Colour from 0xRRGGBB and an alpha 0 to 1.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  Vec4 ToVec4() const { return {r, g, b, a}; }
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  bool operator==(const Color&) const = default;
};

/// A half-line: origin plus a unit direction.
struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Rectangle in pixels or canvas units: x, y of the lower-left corner, then size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool operator==(const Rect&) const = default;
};

namespace math {

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kForward{0, 0, 1};

/// Quaternion rotating `degrees` about `axis` (need not be unit length).
Quat AngleAxis(float degrees, Vec3 axis);
/// Quaternion of Euler angles in degrees (z, then x, then y).
Quat FromEuler(Vec3 degrees);
/// Euler angles in degrees: x in [0, 360) after wrapping [-90, 90], y and z in [0, 360).
Vec3 ToEuler(Quat q);
/// Rotation whose forward (+z) looks along `forward` with `up` as near to +y as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3{0, 1, 0});
/// Rotation that turns `from` onto `to`.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Unsigned angle between two vectors, 0 to 180 degrees.
float Angle(Vec3 a, Vec3 b);
/// Angle between rotations, 0 to 180 degrees.
float Angle(Quat a, Quat b);
/// Signed angle from a to b about `axis`: sign of dot(axis, cross(a, b)).
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis);
/// Rotates `from` towards `to` by at most `max_degrees`.
Quat RotateTowards(Quat from, Quat to, float max_degrees);
/// Spherical interpolation, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Rounds halves to the even neighbour, as display code expects.
int RoundToInt(float v);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float max_delta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float max_delta);
/// Repeats t into [0, length).
float Repeat(float t, float length);
/// Back-and-forth of t over [0, length].
float PingPong(float t, float length);
/// Smooth damping towards a target (critically damped spring), as used for camera follow.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt);

}  // namespace math
}  // namespace engine
