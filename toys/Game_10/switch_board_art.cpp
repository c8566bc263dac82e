// Switch board pictures: a tiny signed-distance painter (rounded rectangles,
// circles, capsules, soft shadows) compositing straight-alpha colour "over"
// a float canvas, and the pictures made with it.
#include "toys/Game_10/switch_board_art.hpp"

#include "platform/content/texture_library.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game_10::art {
namespace {

using engine::Color;
using engine::Vec2;

// Smoothstep from 0 at e0 to 1 at e1, flat at both ends. The edges may come in reverse order,
// which PaintCard uses for a ramp that falls with distance: Smooth(9, -9, 9) is 0 and Smooth(9,
// -9, 0) is 0.5. They must differ, since their difference is the divisor.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Signed distance in pixels, negative inside. The box is shrunk by r and the distance then reduced
// by r, which rounds the corners. With half (10, 5) and r 2, the centre gives q = (-8, -3), so -3
// - 2 = -5, the distance to the nearest side.
float SdRoundRect(Vec2 p, Vec2 c, Vec2 half, float r) {
  Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float SdCircle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
// Distance to the segment a-b less r. Clamping h to the segment is what makes the ends round; a
// and b must differ, because their squared distance is the divisor.
float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float r) {
  Vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Float RGBA canvas, straight alpha, row 0 at the bottom. Pixel centres at +0.5.
class Canvas {
 public:
  // The clear colour matters even at alpha 0: its RGB stays in the pixels that no shape reaches.
  Canvas(int w, int h, Color clear) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, clear) {}

  template <class Sd, class Paint>
  void Fill(Sd sd, Paint paint) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        Vec2 p(x + 0.5f, y + 0.5f);
        // Coverage runs from 1 half a pixel inside the edge to 0 half a pixel outside: a distance
        // of 0 gives 0.5, and 0.25 gives 0.25. This holds only while `sd` measures in pixels.
        float cover = std::clamp(0.5f - sd(p), 0.0f, 1.0f);
        if (cover > 0) Over(x, y, paint(p), cover);
      }
  }
  template <class Sd>
  void Fill(Sd sd, Color c) {
    Fill(sd, [c](Vec2) { return c; });
  }
  /// Blurred fill: coverage ramps over `blur` pixels either side of the edge.
  template <class Sd>
  void Soft(Sd sd, Color c, float blur) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Coverage is 1 at `blur` pixels inside, 0.5 on the edge and 0 at `blur` pixels outside,
        // so a shape needs that much room to the canvas border or its blur is cut off.
        float cover = 1.0f - Smooth(-blur, blur, sd(Vec2(x + 0.5f, y + 0.5f)));
        if (cover > 0) Over(x, y, c, cover);
      }
  }

  void Over(int x, int y, Color c, float cover) {
    Color& d = px_[static_cast<size_t>(y) * w_ + x];
    float a = c.a * cover;
    float out_a = a + d.a * (1 - a);
    // Also keeps the division in `mix` away from zero.
    if (out_a <= 1e-6f) {
      // Keep the colour of what is next to it so filtered edges do not darken.
      d = Color(c.r, c.g, c.b, 0);
      return;
    }
    // Dividing by the resulting alpha returns to straight colour. White at half coverage over
    // opaque black gives 0.5 grey at alpha 1; over a clear pixel it stays pure white at alpha 0.5.
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / out_a; };
    d = Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out_a);
  }

  void WriteTo(std::vector<unsigned char>& rgba) const {
    rgba.resize(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
      const Color& c = px_[i];
      // Adding 0.5 before the cast rounds to the nearest byte instead of cutting down: 0.5 becomes
      // 128. The clamp keeps the value inside the byte's range.
      rgba[i * 4 + 0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      rgba[i * 4 + 1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      rgba[i * 4 + 2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      rgba[i * 4 + 3] = static_cast<unsigned char>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
    }
  }

  engine::TexturePtr ToTexture(std::string name) const {
    auto tex = std::make_shared<engine::TextureData>();
    tex->name = std::move(name);
    tex->width = w_;
    tex->height = h_;
    WriteTo(tex->rgba);
    tex->Touch();
    return tex;
  }

 private:
  int w_, h_;
  std::vector<Color> px_;
};

// Shade and Tint leave alpha alone: Shade scales towards black, and Tint moves the fraction k of
// the way to white.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }
Color Tint(Color c, float k) { return Color::Lerp(c, Color(1, 1, 1, c.a), k); }

// Pill toggle drawn into `cv` with its track centred at `c`, `half` the track's half size.
void PaintPill(Canvas& cv, Vec2 c, Vec2 half, bool on, Color accent) {
  // A corner radius of the full half height turns the track's ends into semicircles.
  const float r = half.y;
  const Color track = on ? accent : Color::Hex(0xd9d4ea);
  // Shapes are painted back to front, so the order of the calls matters. With y pointing up, the
  // negative offset drops the shadow below the track.
  cv.Soft([&](Vec2 p) { return SdRoundRect(p, c + Vec2(0, -half.y * 0.1f), half, r); }, Color(0.25f, 0.2f, 0.35f, 0.22f),
          half.y * 0.16f);
  cv.Fill([&](Vec2 p) { return SdRoundRect(p, c, half, r); },
          [&](Vec2 p) { return Color::Lerp(Shade(track, 0.93f), Tint(track, 0.18f), (p.y - c.y + half.y) / (2 * half.y)); });
  // Inner shade along the lower edge gives the track a little depth.
  cv.Fill([&](Vec2 p) { return std::max(SdRoundRect(p, c, half, r), -SdRoundRect(p, c + Vec2(0, half.y * 0.08f), half, r)); },
          Color(0, 0, 0, 0.06f));
  const float kr = half.y * 0.8f;
  // Puts the knob's centre on the centre of the end semicircle, so its rim is even all round. For
  // a half size of (112, 48) the travel is 64 and the knob radius 38.4, leaving 9.6 pixels of
  // track.
  const float travel = half.x - half.y;
  Vec2 knob = c + Vec2(on ? travel : -travel, 0);
  if (on) {  // "I" on the free side
    Vec2 m = c + Vec2(-travel * 0.55f, 0);
    cv.Fill([&](Vec2 p) { return SdCapsule(p, m + Vec2(0, -half.y * 0.32f), m + Vec2(0, half.y * 0.32f), half.y * 0.085f); },
            Color(1, 1, 1, 0.9f));
  } else {  // "O" on the free side
    Vec2 m = c + Vec2(travel * 0.55f, 0);
    // The absolute distance to a circle, less half the line width, makes a ring: here it spans
    // 0.225 to 0.375 of half.y from its centre.
    cv.Fill([&](Vec2 p) { return std::abs(SdCircle(p, m, half.y * 0.3f)) - half.y * 0.075f; }, Color::Hex(0xa9a2c4));
  }
  cv.Soft([&](Vec2 p) { return SdCircle(p, knob + Vec2(0, -kr * 0.12f), kr); }, Color(0.2f, 0.15f, 0.3f, 0.3f), kr * 0.16f);
  cv.Fill([&](Vec2 p) { return SdCircle(p, knob, kr); },
          [&](Vec2 p) { return Color::Lerp(Color::Hex(0xece9f4), Color(1, 1, 1, 1), Smooth(-kr, kr, p.y - knob.y)); });
  cv.Fill([&](Vec2 p) { return SdCircle(p, knob + Vec2(-kr * 0.25f, kr * 0.3f), kr * 0.32f); }, Color(1, 1, 1, 0.6f));
}

}  // namespace

engine::TexturePtr FlatSwitchPicture(bool on, Color accent, const char* name) {
  const Color track = on ? accent : Color::Hex(0xd9d4ea);
  // Clearing to the track's own colour at alpha 0 keeps a foreign hue out of filtered edges.
  Canvas cv(256, 128, Color(track.r, track.g, track.b, 0));
  // The centre sits 2 pixels above the middle to leave room for the shadow, which ends near 66 -
  // 4.8 - 48 - 7.7 = 5.5 and so is not cut off at row 0.
  PaintPill(cv, {128, 66}, {112, 48}, on, accent);
  return cv.ToTexture(name);
}

engine::TexturePtr GlowSprite() {
  engine::content::RadialGradientDesc d;
  d.width = d.height = 128;
  // Only alpha falls across the stops; the colour stays white to the rim, so a tint keeps its hue
  // all the way out.
  d.stops = {{0.0f, Color(1, 1, 1, 1)}, {0.25f, Color(1, 1, 1, 0.55f)}, {0.6f, Color(1, 1, 1, 0.15f)},
             {1.0f, Color(1, 1, 1, 0)}};
  engine::TexturePtr tex = engine::content::RadialGradient(d);
  tex->name = "switch_glow";
  return tex;
}

engine::TexturePtr ShadowSprite(float aspect) {
  const int h = 128, w = std::max(8, static_cast<int>(std::lround(h * aspect)));
  Canvas cv(w, h, Color(0.2f, 0.15f, 0.3f, 0));
  const float blur = h * 0.12f;
  // The rectangle is inset by two blurs and its ramp reaches one blur outwards, which leaves one
  // blur, about 15 pixels, fully clear at the border. Backdrop relies on that clear rim when it
  // samples outside the shadow.
  cv.Soft([&](Vec2 p) { return SdRoundRect(p, Vec2(w * 0.5f, h * 0.5f), Vec2(w * 0.5f, h * 0.5f) - Vec2(2 * blur), blur); },
          Color(0.2f, 0.15f, 0.3f, 1), blur);
  return cv.ToTexture("switch_board_shadow");
}

engine::TexturePtr Backdrop(Color bottom, Color top, Vec2 size, Vec2 shadow_center, Vec2 shadow_size, float opacity) {
  engine::content::LinearGradientDesc g;
  g.width = 8;
  g.height = 256;
  g.stops = {{0, bottom}, {1, top}};
  const engine::TexturePtr gradient = engine::content::LinearGradient(g);
  // Painting the shadow at its final proportions keeps corners and blur from being stretched
  // unevenly.
  const engine::TexturePtr shadow = ShadowSprite(shadow_size.x / shadow_size.y);
  // Bilinear sample of channel `c` at uv (texel centres at (i + 0.5) / size, clamped at the edges), as the
  // renderer samples a magnified texture.
  auto sample = [](const engine::TextureData& t, Vec2 uv, int c) {
    // Shifts from texel edges to texel centres: at width 8, u = 0.5 gives 3.5, an equal mix of
    // texels 3 and 4. After the clamp the value is not negative, so the integer cast below acts as
    // a floor.
    const float x = std::clamp(uv.x * t.width - 0.5f, 0.0f, t.width - 1.0f);
    const float y = std::clamp(uv.y * t.height - 0.5f, 0.0f, t.height - 1.0f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
    auto at = [&](int xx, int yy) { return t.rgba[(static_cast<size_t>(yy) * t.width + xx) * 4 + c] / 255.0f; };
    const float fx = x - x0, fy = y - y0;
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
  };
  const int w = static_cast<int>(std::lround(size.x * 16)), h = static_cast<int>(std::lround(size.y * 16));
  // One texel is enough for the colour: ShadowSprite clears and paints with the same RGB, so only
  // alpha varies across it.
  const Color shade(shadow->rgba[0] / 255.0f, shadow->rgba[1] / 255.0f, shadow->rgba[2] / 255.0f, 1);
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "switch_board_backdrop";
  tex->width = w;
  tex->height = h;
  tex->rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Vec2 uv((x + 0.5f) / w, (y + 0.5f) / h);
      // Position in units from the picture's middle: with a width of 10, u = 0.75 is 2.5 units to
      // the right. The shadow lookup turns this into the shadow's own 0 to 1 range; beyond it the
      // sampler clamps to the clear rim, so nothing is darkened there.
      const Vec2 at = (uv - Vec2(0.5f)) * size;
      // The shadow blends over the gradient in sRGB, as the sprite did.
      const float a = opacity * sample(*shadow, (at - shadow_center) / shadow_size + Vec2(0.5f), 3);
      uint8_t* out = &tex->rgba[(static_cast<size_t>(y) * w + x) * 4];
      const float ground[3] = {sample(*gradient, uv, 0), sample(*gradient, uv, 1), sample(*gradient, uv, 2)};
      const float dark[3] = {shade.r, shade.g, shade.b};
      // `opacity` has to lie in 0 to 1, because the blended value is cast to a byte without a
      // clamp.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::lround((ground[c] * (1 - a) + dark[c] * a) * 255));
      out[3] = 255;
    }
  tex->Touch();
  return tex;
}

void PaintCard(int w, int h, std::vector<unsigned char>& rgba) {
  // The picture is laid out on a 256-unit square that P scales from the bottom-left corner; a 512
  // x 512 card gives s = 2. Radii and blurs must be multiplied by s as well, or they would not
  // grow with the card.
  const float s = std::min(w, h) / 256.0f;
  auto P = [s](float x, float y) { return Vec2(x * s, y * s); };
  Canvas cv(w, h, Color(1, 1, 1, 1));
  // A constant distance of -1 counts as inside everywhere, so the gradient covers the whole
  // canvas.
  cv.Fill([](Vec2) { return -1.0f; },
          [h](Vec2 p) { return Color::Lerp(Color::Hex(0xffe4d6), Color::Hex(0xe6defc), p.y / h); });

  // The board.
  const Color board = Color::Hex(0x8fd3c7);
  cv.Soft([&](Vec2 p) { return SdRoundRect(p, P(130, 122), P(96, 104), 26 * s); }, Color(0.25f, 0.2f, 0.4f, 0.28f), 9 * s);
  cv.Fill([&](Vec2 p) { return SdRoundRect(p, P(128, 128), P(96, 104), 26 * s); },
          [&](Vec2 p) { return Color::Lerp(Shade(board, 0.92f), Tint(board, 0.15f), p.y / h); });
  cv.Fill([&](Vec2 p) { return SdRoundRect(p, P(128, 166), P(76, 52), 16 * s); }, Color::Hex(0xfff8ee));
  cv.Fill([&](Vec2 p) { return SdRoundRect(p, P(128, 66), P(76, 30), 14 * s); }, Color::Hex(0xfff8ee));

  // Two lamps, one lit, and their toggles (up = on).
  const Color lamp_on = Color::Hex(0xffd35c), lamp_off = Color::Hex(0xf3a9bf);
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? 92.0f : 164.0f;
    const bool on = i == 0;
    Vec2 lamp = P(x, 199);
    if (on) cv.Soft([&](Vec2 p) { return SdCircle(p, lamp, 12 * s); }, Color(1.0f, 0.93f, 0.6f, 0.75f), 12 * s);
    cv.Fill([&](Vec2 p) { return SdCircle(p, lamp, 13.5f * s); }, Color::Hex(0xcfd5df));
    Color bulb = on ? lamp_on : Shade(lamp_off, 0.85f);
    // The edges of Smooth are reversed so that the tint fades with distance from a point up and to
    // the left of the centre. Distance is never negative, so the mix peaks at 0.5 there and
    // reaches 0 at 11 units.
    cv.Fill([&](Vec2 p) { return SdCircle(p, lamp, 10.5f * s); },
            [&](Vec2 p) { return Color::Lerp(bulb, Tint(bulb, 0.75f), Smooth(11 * s, -11 * s, glm::length(p - lamp - P(-3, 3)))); });

    Vec2 nut = P(x, 141);
    cv.Fill([&](Vec2 p) { return SdRoundRect(p, nut, P(17, 22), 6 * s); }, Color::Hex(0xe9edf3));
    cv.Fill([&](Vec2 p) { return SdCircle(p, nut, 10 * s); }, Color::Hex(0xb9c1cf));
    // The lever ends 21 units above the nut when on and 21 below when off.
    Vec2 tip = nut + P(0, on ? 21 : -21);
    cv.Soft([&](Vec2 p) { return SdCapsule(p, nut + P(1.5f, -2), tip + P(1.5f, -2), 4.5f * s); }, Color(0.2f, 0.2f, 0.35f, 0.3f), 2 * s);
    cv.Fill([&](Vec2 p) { return SdCapsule(p, nut, tip, 4.5f * s); }, Color::Hex(0xdfe4ec));
    Color ball = on ? Color::Hex(0xff8fb1) : Color::Hex(0x7fc3ff);
    cv.Fill([&](Vec2 p) { return SdCircle(p, tip, 9.5f * s); },
            [&](Vec2 p) { return Color::Lerp(Shade(ball, 0.9f), Tint(ball, 0.6f), Smooth(9 * s, -9 * s, glm::length(p - tip - P(-3, 3)))); });
  }

  // A flat pill toggle, on.
  PaintPill(cv, P(128, 66), P(48, 19), true, Color::Hex(0xff9fbf));

  // Screws.
  for (Vec2 c : {P(42, 34), P(214, 34), P(42, 222), P(214, 222)}) {
    cv.Fill([&](Vec2 p) { return SdCircle(p, c, 5 * s); }, Color::Hex(0xdfe4ec));
    cv.Fill([&](Vec2 p) { return SdCapsule(p, c + P(-2.5f, 0), c + P(2.5f, 0), 0.9f * s); }, Color::Hex(0x9aa3b5));
  }
  // WriteTo resizes the buffer to w * h * 4 bytes, so the caller may pass it in at any size.
  cv.WriteTo(rgba);
  // The card is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace Game_10::art
