// Procedural textures. Shapes and icons are drawn from signed distances in
// pixels, sampled at pixel centres: coverage = clamp(0.5 - d, 0, 1), which
// gives a one-pixel anti-aliased edge at any size. Soft shadows use the
// half-plane Gaussian profile 0.5 * erfc(d / (sigma * sqrt 2)).
#include "platform/content/texture_library.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::content {
namespace {

// Creates textures pixel by pixel from colour functions. Most makers allocate with NewTexture and
// give Paint a lambda that maps a pixel centre to a colour, by gradient, noise, pattern or signed
// distance. Both sprite kinds share Sprite and differ just in the distance they pass. TextTexture
// instead copies glyph coverage out of the font atlas after LayoutText, and PaintTexture allocates
// its own buffer for a caller's function.
constexpr float kPi = 3.14159265358979f;

TexturePtr NewTexture(const char* name, int w, int h, bool repeat) {
  auto t = std::make_shared<TextureData>();
  t->name = name;
  // Sizes below 1 are raised to 1, so code that runs afterwards can divide by t->width and
  // t->height. The buffer starts fully transparent.
  t->width = std::max(w, 1);
  t->height = std::max(h, 1);
  t->rgba.assign(static_cast<size_t>(t->width) * t->height * 4, 0);
  t->repeat = repeat;
  t->linear_filter = true;
  return t;
}

// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void Put(TextureData& t, int x, int y, Color c) {
  uint8_t* p = t.Pixel(x, y);
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

// Fills every pixel from f(pixel centre in pixels).
TexturePtr Paint(TexturePtr t, const std::function<Color(Vec2)>& f) {
  // f is called just while Paint runs, so the makers' lambdas can capture their locals by
  // reference.
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) Put(*t, x, y, f({x + 0.5f, y + 0.5f}));
  t->Touch();
  return t;
}

// Straight-alpha "over"; a fully transparent result keeps the top colour.
Color Over(Color top, Color bottom) {
  float a = top.a + bottom.a * (1 - top.a);
  // With nothing visible there is no weight to divide by, and the mix below would be 0 / 0.
  if (a <= 1e-6f) return {top.r, top.g, top.b, 0};
  // Weights the colours by alpha, then divides by the total to get straight alpha back. Two layers
  // at alpha 0.5 give 0.75, with the top counting for 0.5 and the bottom for 0.25.
  auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

uint32_t Hash(int x, int y, uint32_t seed) {
  // The arithmetic is unsigned, so overflow wraps by definition and negative cells are fine. The
  // same cell and seed give the same value on each call.
  uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

int Wrap(int v, int period) {
  if (period <= 0) return v;
  // In C++ the remainder keeps the sign of v, so -1 with period 8 gives -1 and has to be lifted to
  // 7. A period of 0 or less turns wrapping off.
  v %= period;
  return v < 0 ? v + period : v;
}

// ---- Signed distances (pixels or any unit; negative inside) ---------------

float SdRoundRect(Vec2 p, Vec2 center, Vec2 half, float r) {
  // A radius above half the shorter side would make the inner rectangle negative; limited like
  // this, it gives a capsule or a circle.
  r = std::min({r, half.x, half.y});
  Vec2 q = glm::abs(p - center) - (half - Vec2(r));
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
  Vec2 pa = p - a, ba = b - a;
  // The floor covers a segment whose ends coincide, which then measures as a round dot.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - thickness * 0.5f;
}

// Exact distance to a simple polygon.
float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
  // Squared distance until the root at the end. The list must not be empty, and neighbouring
  // points must differ because each edge's squared length is a divisor below.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Flips the sign for each edge crossed by a horizontal ray from p, so an odd count means
    // inside, whichever way the points run. Pairing >= with < counts a vertex shared by two edges
    // once.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Arc of radius r about c between angles a0..a1 (radians, a0 < a1), round caps.
float SdArc(Vec2 p, Vec2 c, float r, float a0, float a1, float thickness) {
  Vec2 d = p - c;
  float ang = std::atan2(d.y, d.x);
  // atan2 returns -pi to pi, so a0 and a1 must lie in that range too. Outside the arc the nearer
  // end point decides, which makes the round caps.
  if (ang >= a0 && ang <= a1) return std::fabs(glm::length(d) - r) - thickness * 0.5f;
  Vec2 e0 = c + r * Vec2(std::cos(a0), std::sin(a0)), e1 = c + r * Vec2(std::cos(a1), std::sin(a1));
  return std::min(glm::length(p - e0), glm::length(p - e1)) - thickness * 0.5f;
}

float Union(float a, float b) { return std::min(a, b); }
// Keeps what lies inside a and outside cut, by negating the cut's distance and taking the larger.
float Subtract(float a, float cut) { return std::max(a, -cut); }

// Icon shapes in unit coordinates (0..1, y up); the result is in the same units.
float SpeakerBody(Vec2 p) {
  float box = SdRoundRect(p, {0.24f, 0.5f}, {0.085f, 0.115f}, 0.03f);
  // Subtracting a constant from the distance grows the polygon by that much and rounds its
  // corners.
  float cone = SdPolygon(p, {{0.25f, 0.39f}, {0.47f, 0.2f}, {0.47f, 0.8f}, {0.25f, 0.61f}}) - 0.025f;
  return Union(box, cone);
}

float Waves(Vec2 p) {
  // Half the opening angle in radians, so the waves span about 46 degrees either side of straight
  // right.
  const float a = 0.8f;
  return Union(SdArc(p, {0.47f, 0.5f}, 0.14f, -a, a, 0.07f), SdArc(p, {0.47f, 0.5f}, 0.29f, -a, a, 0.07f));
}

float Phone(Vec2 p) {
  float outer = SdRoundRect(p, {0.5f, 0.5f}, {0.16f, 0.3f}, 0.07f);
  // The cut is 0.065 smaller than the outer shape on each side, which leaves a frame of that
  // thickness.
  float screen = SdRoundRect(p, {0.5f, 0.5f}, {0.095f, 0.235f}, 0.03f);
  float dot = glm::length(p - Vec2(0.5f, 0.225f)) - 0.025f;
  return Union(Subtract(outer, screen), dot);
}

float Buzz(Vec2 p) {
  float d = SdSegment(p, {0.24f, 0.36f}, {0.24f, 0.64f}, 0.06f);
  d = Union(d, SdSegment(p, {0.76f, 0.36f}, {0.76f, 0.64f}, 0.06f));
  d = Union(d, SdSegment(p, {0.11f, 0.43f}, {0.11f, 0.57f}, 0.06f));
  return Union(d, SdSegment(p, {0.89f, 0.43f}, {0.89f, 0.57f}, 0.06f));
}

// Diagonal slash with a transparent gap cut around it.
float Crossed(Vec2 p, float shape) {
  Vec2 a{0.16f, 0.84f}, b{0.84f, 0.16f};
  float slash = SdSegment(p, a, b, 0.07f);
  // The gap is 0.16 wide against 0.07 for the slash, so 0.045 stays clear on either side. The
  // slash is joined on after the cut, otherwise the cut would remove it as well.
  float gap = SdSegment(p, a, b, 0.07f + 0.09f);
  return Union(Subtract(shape, gap), slash);
}

float IconDistance(Icon icon, Vec2 p) {
  switch (icon) {
    case Icon::kHome: {
      float roof = SdPolygon(p, {{0.13f, 0.5f}, {0.5f, 0.84f}, {0.87f, 0.5f}}) - 0.035f;
      float body = SdRoundRect(p, {0.5f, 0.33f}, {0.25f, 0.2f}, 0.05f);
      // The door reaches down to y = 0.12, just below the body's edge at 0.13, so the cut is open
      // at the bottom.
      float door = SdRoundRect(p, {0.5f, 0.23f}, {0.065f, 0.11f}, 0.04f);
      return Subtract(Union(roof, body), door);
    }
    case Icon::kSpeakerOn: return Union(SpeakerBody(p), Waves(p));
    case Icon::kSpeakerOff: return Crossed(p, Union(SpeakerBody(p), Waves(p)));
    case Icon::kVibrationOn: return Union(Phone(p), Buzz(p));
    case Icon::kVibrationOff: return Crossed(p, Union(Phone(p), Buzz(p)));
    case Icon::kStar: {
      std::vector<Vec2> star;
      for (int i = 0; i < 10; ++i) {
        float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.0f;
        // Even corners are tips and odd ones notches, 36 degrees apart, starting at the top.
        float r = (i % 2 == 0) ? 0.38f : 0.17f;
        star.push_back(Vec2(0.5f, 0.48f) + r * Vec2(std::cos(a), std::sin(a)));
      }
      return SdPolygon(p, star) - 0.035f;
    }
    case Icon::kClose:
      return Union(SdSegment(p, {0.27f, 0.27f}, {0.73f, 0.73f}, 0.12f),
                   SdSegment(p, {0.27f, 0.73f}, {0.73f, 0.27f}, 0.12f));
    case Icon::kPlay: return SdPolygon(p, {{0.34f, 0.24f}, {0.34f, 0.76f}, {0.78f, 0.5f}}) - 0.05f;
  }
  // A value outside the switch lands one whole unit away from any shape, which gives zero coverage
  // and a blank icon.
  return 1.0f;
}

// Shared body of the two sprite kinds: shape distance (pixels) in, sprite out.
TexturePtr Sprite(const char* name, const SpriteDesc& d, const std::function<float(Vec2)>& sd) {
  auto t = NewTexture(name, d.width, d.height, false);
  // The fill gradient runs between the padded edges, so the padding does not use up part of the
  // colour range.
  const float top = static_cast<float>(t->height) - d.padding_px, bottom = d.padding_px;
  const float sigma = std::max(d.shadow_blur_px, 0.0f) * 0.5f;
  return Paint(t, [&](Vec2 p) {
    float dist = sd(p);
    float k = std::clamp((p.y - bottom) / std::max(top - bottom, 1.0f), 0.0f, 1.0f);
    Color fill = d.fill_bottom ? Color::Lerp(*d.fill_bottom, d.fill, k) : d.fill;
    // Shifting the distance by the border width gives the inner area. With a border of 4, a pixel
    // 2 inside the edge takes the border colour and one 6 inside takes the fill.
    if (d.border_px > 0) fill = Color::Lerp(d.border, fill, Coverage(dist + d.border_px));
    fill.a *= Coverage(dist);
    // A blur of 0 means no shadow, whatever the offset, and it keeps sigma from being a zero
    // divisor below.
    if (sigma <= 0) return fill;
    // Sampling the shape at p minus the offset moves the shadow by plus the offset.
    float sdist = sd(p - d.shadow_offset_px);
    Color shadow = d.shadow_color;
    // On the shadow's edge erfc(0) is 1, so half its alpha remains. A blur of 16 gives sigma 8,
    // and 16 pixels further out about 2% is left.
    shadow.a *= 0.5f * std::erfc(sdist / (sigma * std::sqrt(2.0f)));
    Color out = Over(fill, shadow);
    if (out.a <= 1e-6f) out = {fill.r, fill.g, fill.b, 0};  // keep the shape's colour at the fringe
    return out;
  });
}

}  // namespace

Color SampleGradient(const std::vector<ColorStop>& stops, float t) {
  if (stops.empty()) return Color{};
  // Sorts a copy on each call, so callers may list stops in any order; the gradient makers pay for
  // this per pixel.
  std::vector<ColorStop> s = stops;
  // The stable sort keeps stops at the same t in their given order, which allows a hard colour
  // step: the first of the pair ends the lower blend and the last starts the upper one.
  std::stable_sort(s.begin(), s.end(), [](const ColorStop& a, const ColorStop& b) { return a.t < b.t; });
  if (t <= s.front().t) return s.front().color;
  for (size_t i = 1; i < s.size(); ++i)
    if (t <= s[i].t) {
      float span = s[i].t - s[i - 1].t;
      return Color::Lerp(s[i - 1].color, s[i].color, span > 0 ? (t - s[i - 1].t) / span : 1.0f);
    }
  return s.back().color;
}

float ValueNoise(Vec2 p, uint32_t seed, glm::ivec2 period) {
  // floor rather than a plain cast, which would round toward zero and misplace negative
  // coordinates.
  int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
  float fx = p.x - x0, fy = p.y - y0;
  // The curve is flat at 0 and 1, so cell borders show no crease.
  auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  auto value = [&](int x, int y) {
    // Keeps 24 bits, which a float holds exactly, and divides by 2^24 - 1 for a value from 0 to 1.
    // Wrapping the cell before hashing makes both sides of a tile read the same corner values.
    return static_cast<float>(Hash(Wrap(x, period.x), Wrap(y, period.y), seed) & 0xFFFFFF) / 16777215.0f;
  };
  float u = fade(fx), v = fade(fy);
  float a = value(x0, y0), b = value(x0 + 1, y0), c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

float Fbm(Vec2 p, uint32_t seed, int octaves, float persistence, float lacunarity, glm::ivec2 period) {
  float sum = 0, amp = 1, norm = 0, freq = 1;
  for (int i = 0; i < std::max(octaves, 1); ++i) {
    // The period has to grow with the frequency or the finer octaves would not tile: 4 cells with
    // lacunarity 2 give 4, 8 and 16.
    glm::ivec2 per(static_cast<int>(std::lround(period.x * freq)), static_cast<int>(std::lround(period.y * freq)));
    // Each octave gets its own seed, so the layers are not scaled copies of one pattern.
    sum += amp * ValueNoise(p * freq, seed + static_cast<uint32_t>(i) * 1013u, per);
    norm += amp;
    amp *= persistence;
    freq *= lacunarity;
  }
  // Dividing by the summed weights keeps the range independent of the octave count. Three octaves
  // at persistence 0.5 weigh 1.75.
  return norm > 0 ? sum / norm : 0;
}

TexturePtr LinearGradient(const LinearGradientDesc& d) {
  auto t = NewTexture("linear_gradient", d.width, d.height, false);
  Vec2 axis = d.to - d.from;
  // Avoids dividing by zero when from and to are the same point.
  float len2 = std::max(glm::dot(axis, axis), 1e-12f);
  return Paint(t, [&](Vec2 p) {
    Vec2 uv(p.x / t->width, p.y / t->height);
    // Projects the pixel onto the axis: 0 at from, 1 at to, and SampleGradient holds the end
    // colours beyond them.
    return SampleGradient(d.stops, glm::dot(uv - d.from, axis) / len2);
  });
}

TexturePtr RadialGradient(const RadialGradientDesc& d) {
  auto t = NewTexture("radial_gradient", d.width, d.height, false);
  // The radius is a fraction of the shorter side and distances are in pixels, so the rings stay
  // round on a texture that is not square.
  float scale = std::max(d.radius, 1e-6f) * static_cast<float>(std::min(t->width, t->height));
  Vec2 c(d.center.x * t->width, d.center.y * t->height);
  return Paint(t, [&](Vec2 p) { return SampleGradient(d.stops, glm::length(p - c) / scale); });
}

TexturePtr NoiseTexture(const NoiseDesc& d) {
  auto t = NewTexture("noise", d.width, d.height, true);
  float cells_x = std::max(d.cells, 1e-3f);
  // Scales the cell count with the height so cells stay square: 8 cells across 512 by 256 pixels
  // give 4 rows.
  float cells_y = cells_x * static_cast<float>(t->height) / static_cast<float>(t->width);
  glm::ivec2 period(0);
  // An axis can tile just when a whole number of cells fits it; otherwise its period stays 0 and
  // the noise does not wrap.
  if (std::fabs(cells_x - std::round(cells_x)) < 1e-4f) period.x = static_cast<int>(std::lround(cells_x));
  if (std::fabs(cells_y - std::round(cells_y)) < 1e-4f) period.y = static_cast<int>(std::lround(cells_y));
  // A fractional lacunarity would give the higher octaves fractional cell counts, so tiling is
  // turned off for both axes.
  if (std::fabs(d.lacunarity - std::round(d.lacunarity)) > 1e-4f) period = {0, 0};
  return Paint(t, [&](Vec2 p) {
    Vec2 q(p.x / t->width * cells_x, p.y / t->height * cells_y);
    return Color::Lerp(d.low, d.high, Fbm(q, d.seed, d.octaves, d.persistence, d.lacunarity, period));
  });
}

TexturePtr StripesTexture(const StripesDesc& d) {
  auto t = NewTexture("stripes", d.width, d.height, true);
  float a = d.angle_degrees * kDeg2Rad;
  Vec2 dir(std::cos(a), std::sin(a));
  // Period in pixels along `dir` so that `count` pairs span the texture along that direction.
  float extent = std::fabs(dir.x) * t->width + std::fabs(dir.y) * t->height;
  float period = extent / static_cast<float>(std::max(d.count, 1));
  float ratio = std::clamp(d.ratio, 0.0f, 1.0f);
  return Paint(t, [&](Vec2 p) {
    float s = glm::dot(p, dir);
    // floor keeps f from going negative where dir points left or down and s is below zero.
    float f = s - std::floor(s / period) * period;  // 0..period; `a` on [0, ratio*period)
    float w = ratio * period;
    // Distance to the nearest band edge, negative inside an `a` band.
    float dist = f < w ? -std::min(f, w - f) : std::min(f - w, period - f);
    return Color::Lerp(d.b, d.a, Coverage(dist));
  });
}

TexturePtr ChecksTexture(const ChecksDesc& d) {
  auto t = NewTexture("checks", d.width, d.height, true);
  int cx = std::max(d.cells_x, 1), cy = std::max(d.cells_y, 1);
  return Paint(t, [&](Vec2 p) {
    // Pixel centres stay below the full size, so the indices do not pass the last cell. The
    // texture repeats, and an odd cell count puts two equal colours next to each other at the
    // seam.
    int i = static_cast<int>(p.x * cx / t->width), j = static_cast<int>(p.y * cy / t->height);
    return ((i + j) % 2 == 0) ? d.a : d.b;
  });
}

TexturePtr RoundedRectSprite(const SpriteDesc& d) {
  Vec2 c(d.width * 0.5f, d.height * 0.5f);
  // Padding larger than the sprite would turn the half size negative, so at least half a pixel is
  // kept.
  Vec2 half = glm::max(c - Vec2(d.padding_px), Vec2(0.5f));
  return Sprite("rounded_rect_sprite", d, [=](Vec2 p) { return SdRoundRect(p, c, half, d.radius_px); });
}

TexturePtr CircleSprite(const SpriteDesc& d) {
  Vec2 c(d.width * 0.5f, d.height * 0.5f);
  float r = std::max(std::min(c.x, c.y) - d.padding_px, 0.5f);
  return Sprite("circle_sprite", d, [=](Vec2 p) { return glm::length(p - c) - r; });
}

TexturePtr IconTexture(Icon icon, const IconDesc& d) {
  auto t = NewTexture("icon", d.size, d.size, false);
  const float s = static_cast<float>(t->width);
  return Paint(t, [&](Vec2 p) {
    Color c = d.color;
    // The icon is evaluated in unit coordinates, then its distance is scaled back to pixels, so
    // the soft edge stays one pixel wide at any size.
    c.a *= Coverage(IconDistance(icon, p / s) * s);
    return c;
  });
}

TexturePtr TextTexture(Font& font, std::string_view utf8, const TextTextureDesc& d) {
  const int pad = std::max(d.padding_px, 0);
  TextLayoutDesc ld;
  // A fixed size includes the padding on both sides: 200 with padding 8 leaves 184 for the text. A
  // size of 0 lets the text decide.
  ld.width = d.width > 0 ? static_cast<float>(d.width - 2 * pad) : 0.0f;
  ld.height = d.height > 0 ? static_cast<float>(d.height - 2 * pad) : 0.0f;
  ld.h_align = d.h_align;
  ld.v_align = d.v_align;
  ld.wrap = d.wrap;
  ld.line_spacing = d.line_spacing;
  TextLayout layout = LayoutText(font, utf8, d.size_px, ld);
  int w = d.width > 0 ? d.width : static_cast<int>(std::ceil(layout.box.x)) + 2 * pad;
  int h = d.height > 0 ? d.height : static_cast<int>(std::ceil(layout.box.y)) + 2 * pad;
  auto t = NewTexture("text", w, h, false);
  // Fills in the text colour even where alpha stays 0, so linear filtering at glyph edges does not
  // mix in black.
  for (size_t i = 0; i < t->rgba.size(); i += 4) {
    t->rgba[i] = ToByte(d.color.r), t->rgba[i + 1] = ToByte(d.color.g), t->rgba[i + 2] = ToByte(d.color.b);
  }
  const TextureData& atlas = *layout.atlas;
  for (const auto& q : layout.quads) {
    // Turns the uv corner back into whole texels, so glyph pixels are copied one to one without
    // resampling.
    int ax = static_cast<int>(std::lround(q.uv.x * atlas.width));
    int ay = static_cast<int>(std::lround(q.uv.y * atlas.height));
    int qx = static_cast<int>(std::lround(q.rect.x)) + pad, qy = static_cast<int>(std::lround(q.rect.y)) + pad;
    for (int j = 0; j < static_cast<int>(q.rect.height); ++j)
      for (int i = 0; i < static_cast<int>(q.rect.width); ++i) {
        int x = qx + i, y = qy + j;
        // Glyphs can reach past the texture when the text is larger than a fixed size, so those
        // pixels are skipped.
        if (x < 0 || y < 0 || x >= t->width || y >= t->height) continue;
        float cov = atlas.Pixel(ax + i, ay + j)[0] / 255.0f;  // Alpha8 coverage
        uint8_t* px = t->Pixel(x, y);
        float prev = px[3] / 255.0f;
        // Adds to the coverage already there, so a quad overlapping its neighbour does not erase
        // it: 0.5 over 0.5 gives 0.75.
        px[3] = ToByte(prev + cov * (1 - prev));
      }
  }
  // The colour's alpha is applied once after the glyphs are merged, so overlaps in translucent
  // text do not come out darker.
  if (d.color.a < 1.0f)
    for (size_t i = 3; i < t->rgba.size(); i += 4) t->rgba[i] = ToByte(t->rgba[i] / 255.0f * d.color.a);
  t->Touch();
  return t;
}

TexturePtr PaintTexture(std::string name, int width, int height, const std::function<Color(Vec2)>& at, bool repeat) {
  auto t = std::make_shared<TextureData>();
  t->name = std::move(name);
  t->width = width;
  t->height = height;
  t->repeat = repeat;
  // The size is used as given, without a lower limit; a negative value would turn into a huge
  // count in the cast.
  t->rgba.resize(static_cast<size_t>(width) * height * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Color c = at(Vec2(x + 0.5f, y + 0.5f));
      uint8_t* px = t->Pixel(x, y);
      px[0] = byte(c.r);
      px[1] = byte(c.g);
      px[2] = byte(c.b);
      px[3] = byte(c.a);
    }
  return t;
}

}  // namespace engine::content
