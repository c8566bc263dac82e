/*
 * Draws numbers from two process-wide engines, each created and seeded on first use. The float
 * shapes (sphere, circle, rotation) are built from Range and Value, so they advance the main
 * engine, and the number and order of such calls decide what a given seed produces. CosmeticRange
 * advances only the other engine.
 */
#include "platform/random/random.hpp"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen(Random::SystemSeed());
  return gen;
}
std::minstd_rand& Cosmetic() {
  static std::minstd_rand gen(Random::SystemSeed());
  return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  Gen().seed(seed);
  Cosmetic().seed(seed ^ 0x9e3779b9u);
}

int Random::CosmeticRange(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Cosmetic());
}

uint32_t Random::SystemSeed() { return std::random_device{}(); }

int Random::Range(int min, int max) {
  // An empty range returns early without advancing the engine. Otherwise Range(2, 5) draws from 2,
  // 3 and 4.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Gen());
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // Inclusive of both ends: draw on a 24-bit lattice including 1.
  uint32_t r = Gen()() >> 8;
  float t = static_cast<float>(r) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

Vec3 Random::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 6.2831853f);
  // Height and angle drawn evenly cover the sphere evenly by area; the max keeps rounding from
  // giving sqrt a negative.
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root evens out the density by volume; a plain radius would crowd the centre.
Vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Vec2 Random::InsideUnitCircle() {
  float a = Range(0.0f, 6.2831853f);
  // Area grows with the square of the radius, so a draw of 0.25 maps to radius 0.5.
  float r = std::sqrt(Value());
  return {r * std::cos(a), r * std::sin(a)};
}

Quat Random::Rotation() {
  // Shoemake's uniform quaternion.
  float u1 = Value(), u2 = Range(0.0f, 6.2831853f), u3 = Range(0.0f, 6.2831853f);
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(Quat(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine
