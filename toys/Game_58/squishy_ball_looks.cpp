// Squishy ball looks: 128 x 256 textures (u around the ball, v pole to pole).
#include "toys/Game_58/squishy_ball_looks.hpp"

#include "platform/content/texture_library.hpp"
#include "platform/math/math_types.hpp"

#include <algorithm>
#include <cmath>

namespace Game_58 {
namespace {

using engine::Color;
using engine::Vec2;
using engine::content::ColorStop;

constexpr int kW = 128, kH = 256;
constexpr float kPi = 3.14159265f;

// Hands the painter coordinates from 0 to 1 instead of pixels: (64, 64) becomes (0.5, 0.25).
engine::TexturePtr Look(const std::string& name, const std::function<Color(Vec2)>& at) {
  return engine::content::PaintTexture(name, kW, kH, [&](Vec2 p) { return at(Vec2(p.x / kW, p.y / kH)); }, true);
}

// Twice as many cells along v as along u keeps them square on a texture twice as high as wide: 4
// across 128 pixels and 8 down 256 are both 32 pixels. Keep cells whole, because the int cast
// drops any fraction and would no longer match the scale applied to uv.x.
float Noise(Vec2 uv, uint32_t seed, float cells = 4) {
  return engine::content::Fbm(Vec2(uv.x * cells, uv.y * cells * 2), seed, 4, 0.5f, 2.0f,
                              glm::ivec2(static_cast<int>(cells), 0));
}

// The order matters: the scene starts with the first look's texture on both materials.
std::vector<pop_effect::TrayFace> MakeLooks() {
  std::vector<pop_effect::TrayFace> looks;
  looks.push_back({"Rainbow", Look("ball_rainbow", [](Vec2 uv) {
                     const std::vector<ColorStop> bands = {{0.0f, Color::Hex(0xb59cff)}, {0.2f, Color::Hex(0x7fb8ff)},
                                                           {0.4f, Color::Hex(0x7fe0b0)}, {0.6f, Color::Hex(0xffe07a)},
                                                           {0.8f, Color::Hex(0xffa77a)}, {1.0f, Color::Hex(0xff8fb8)}};
                     return engine::content::SampleGradient(bands, uv.y);
                   })});
  looks.push_back({"Strawberry", Look("ball_strawberry", [](Vec2 uv) {
                     const float n = Noise(uv, 5);
                     return Color::Lerp(Color::Hex(0xff6f91), Color::Hex(0xffa3b8), n);
                   })});
  looks.push_back({"Galaxy", Look("ball_galaxy", [](Vec2 uv) {
                     const float n = Noise(uv, 9), m = Noise(uv, 13, 8);
                     Color c = Color::Lerp(Color::Hex(0x3a2a8c), Color::Hex(0x7a4fd6), n);
                     // Pink sets in where the finer noise passes 0.6 and is full from about 0.93;
                     // at 0.75 it is mixed in by 0.45.
                     c = Color::Lerp(c, Color::Hex(0xe07ad8), std::clamp((m - 0.6f) * 3.0f, 0.0f, 1.0f));
                     // Hashes the whole pixel coordinates, so the stars fall on the same pixels at
                     // every painting. The unsigned products may wrap, which is well defined;
                     // roughly one pixel in 53 becomes a star.
                     const unsigned h = static_cast<unsigned>(uv.x * kW) * 73856093u ^ static_cast<unsigned>(uv.y * kH) * 19349663u;
                     if (h % 53 == 0) c = Color::Lerp(c, Color(1, 1, 1, 1), 0.85f);
                     return c;
                   })});
  looks.push_back({"Mint", Look("ball_mint", [](Vec2 uv) {
                     // 14 half turns make seven stripes from pole to pole, and the noise shifts
                     // their phase so the edges waver. Squaring s narrows the pale part: 0.5
                     // becomes 0.25.
                     const float s = 0.5f + 0.5f * std::sin(uv.y * kPi * 14 + Noise(uv, 17) * 3);
                     return Color::Lerp(Color::Hex(0x7fe3c9), Color::Hex(0xd6fff0), s * s);
                   })});
  return looks;
}

}  // namespace

std::vector<pop_effect::TrayFace> BallLooks() {
  // Built on the first call and kept, so later calls go through the same shared set.
  static pop_effect::SharedFaces looks(&MakeLooks);
  return looks.Get();
}

engine::TexturePtr TurnIcon(int size) {
  const float S = static_cast<float>(size);
  return engine::content::PaintTexture("turn_icon", size, size, [S](Vec2 p) {
    const Vec2 c(S * 0.5f);
    const Vec2 q = p - c;
    const float r = glm::length(q), ring = S * 0.3f, width = S * 0.075f;
    float a = std::atan2(q.y, q.x);  // -pi..pi
    float cover = 0;
    // Two arcs, each 130 degrees, ending in an arrowhead pointing anticlockwise.
    for (int k = 0; k < 2; ++k) {
      // The arcs cover 0.35 to 2.65 and 3.49 to 5.79 radians. Each gap of about 0.84 has room for
      // an arrowhead, which takes up about 0.49.
      const float start = k * kPi + 0.35f, end = start + 2.3f;
      float t = a - start;
      while (t < 0) t += 2 * kPi;
      // The half point softens the edge over one pixel. At size 64 the band reaches 4.8 pixels
      // either side of the ring, and a pixel 5.1 away gets 0.2 cover.
      if (t <= end - start) cover = std::max(cover, std::clamp(width - std::abs(r - ring) + 0.5f, 0.0f, 1.0f));
      // Arrowhead: a triangle at the arc's end, tangent anticlockwise.
      const Vec2 tip_base = c + ring * Vec2(std::cos(end), std::sin(end));
      const Vec2 tangent(-std::sin(end), std::cos(end)), normal(std::cos(end), std::sin(end));
      const Vec2 d = p - tip_base;
      const float along = glm::dot(d, tangent), across = std::abs(glm::dot(d, normal));
      const float head = S * 0.16f;
      // The half-width shrinks from 0.75 * head at the arc's end to zero at the tip.
      if (along >= 0 && along <= head && across <= (head - along) * 0.75f) cover = 1;
    }
    return Color(1, 1, 1, cover);
  });
}

}  // namespace Game_58
