// Piece geometry. A shell piece is a patch of a surface of revolution,
// r(y), between two heights and two angles, given a wall thickness: outer
// and inner skins with smooth normals and four flat side walls. Triangles
// are wound from their vertex normals, as the mesh library expects.
#include "toys/Game_21/breakable_art.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_21/destruction.hpp"
#include "toys/toy_kit/painted_texture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace Game_21 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshData;
using engine::MeshPtr;
using engine::Vec2;
using engine::Vec3;

// Builds the templates of three smashable objects from lists of coloured pieces. BarrelPieces,
// CratePieces and JarPieces place their pieces in the object's own frame, standing on y = 0, and
// give each a direction to fly in; ShellPiece, BoxAt and the mesh library supply the geometry.
// MakeTemplate uses each list twice: merged into one mesh for the whole object, and piece by piece
// as inactive chunks handed to the destruction component. The random shades and splits come from
// fixed seeds, so each build gives the same objects.
constexpr float kTau = 6.2831853f;

/// `c` with its colour scaled by `k`, alpha kept.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

// Appends to a mesh it merely refers to, so the mesh must outlive it. Vertices go in first and
// their returned indices are passed on; Tri needs their normals in place, because it takes the
// facing from them.
struct Builder {
  MeshData& m;
  uint32_t Add(Vec3 p, Vec3 n, Color c, Vec2 uv) {
    m.positions.push_back(p);
    // Any length will do except zero, which cannot be normalized; the sloped normals from
    // ShellPiece are longer than 1.
    m.normals.push_back(glm::normalize(n));
    m.colors.push_back(c);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 &pa = m.positions[a], &pb = m.positions[b], &pc = m.positions[c];
    Vec3 face = glm::cross(pb - pa, pc - pa);
    // The squared length of the cross product is twice the area, squared, so this drops triangles
    // with an area below 5e-8, which have no dependable facing.
    if (glm::dot(face, face) < 1e-14f) return;
    // A face pointing against its corner normals is turned round by swapping two corners. Callers
    // can therefore list corners in either direction, and the inner skin can reuse the outer
    // skin's order.
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  // The corners must follow the outline, since the quad is split along the diagonal from a to c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

using Profile = std::function<float(float)>;

/// A patch of the solid wall r(y) .. r(y) - thickness, for y in [y0, y1] and angles [a0, a1].
MeshPtr ShellPiece(const Profile& r, float y0, float y1, float a0, float a1, float thickness, Color color,
                   int na = 4, int ny = 8) {
  // na and ny count cells, so a skin has (ny + 1) * (na + 1) vertices, 45 with the defaults. The
  // side walls add vertices of their own: sharing the skins' smooth normals would round off the
  // broken edges.
  auto mesh = std::make_shared<MeshData>();
  mesh->name = "shell_piece";
  Builder b{*mesh};
  auto point = [&](float y, float a, float inset) {
    // The wall thickness is taken off the radius, not measured along the normal, so it must stay
    // below the smallest radius of the profile.
    float rad = r(y) - inset;
    return Vec3(rad * std::cos(a), y, rad * std::sin(a));
  };
  auto normal = [&](float y, float a) {
    const float h = 0.01f;
    // Central difference of the profile. At the foot of the barrel the wall widens by about 0.277
    // per unit of height, so the normal gets y = -0.277 and tilts down. The samples reach 0.01
    // past the piece, so a profile must give sensible values slightly beyond its ends.
    float slope = (r(y + h) - r(y - h)) / (2 * h);
    return Vec3(std::cos(a), -slope, std::sin(a));
  };
  // Taken from the object's frame, not the piece's, so a texture carries on across neighbouring
  // pieces. Four repeats per turn is a whole number, which lets a tiling texture close on itself.
  auto uv = [](float y, float a) { return Vec2(a / kTau * 4.0f, y); };
  std::vector<uint32_t> skin[2];
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i <= ny; ++i)
      for (int j = 0; j <= na; ++j) {
        float y = y0 + (y1 - y0) * i / ny, a = a0 + (a1 - a0) * j / na;
        Vec3 n = normal(y, a);
        // Skin 0 is the outside; skin 1 is moved in by the thickness, with its normal reversed and
        // its colour darkened.
        skin[s].push_back(b.Add(point(y, a, s ? thickness : 0), s ? -n : n, s ? Shade(color, 0.82f) : color, uv(y, a)));
      }
  auto at = [&](int s, int i, int j) { return skin[s][static_cast<size_t>(i * (na + 1) + j)]; };
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < ny; ++i)
      for (int j = 0; j < na; ++j) b.Quad(at(s, i, j), at(s, i, j + 1), at(s, i + 1, j + 1), at(s, i + 1, j));
  // Side walls with flat normals: along the two angle edges, then the two height edges.
  const Color side = Shade(color, 0.9f);
  for (int e = 0; e < 2; ++e) {
    float a = e ? a1 : a0;
    // The tangent at angle a, reversed at a0 so that it points out of the piece. With a0 = 0 the
    // piece extends towards +z and this wall faces -z.
    Vec3 n = Vec3(-std::sin(a), 0, std::cos(a)) * (e ? 1.0f : -1.0f);
    for (int i = 0; i < ny; ++i) {
      float ya = y0 + (y1 - y0) * i / ny, yb = y0 + (y1 - y0) * (i + 1) / ny;
      b.Quad(b.Add(point(ya, a, 0), n, side, uv(ya, a)), b.Add(point(yb, a, 0), n, side, uv(yb, a)),
             b.Add(point(yb, a, thickness), n, side, uv(yb, a)), b.Add(point(ya, a, thickness), n, side, uv(ya, a)));
    }
  }
  for (int e = 0; e < 2; ++e) {
    float y = e ? y1 : y0;
    Vec3 n(0, e ? 1.0f : -1.0f, 0);
    for (int j = 0; j < na; ++j) {
      float aa = a0 + (a1 - a0) * j / na, ab = a0 + (a1 - a0) * (j + 1) / na;
      b.Quad(b.Add(point(y, aa, 0), n, side, uv(y, aa)), b.Add(point(y, ab, 0), n, side, uv(y, ab)),
             b.Add(point(y, ab, thickness), n, side, uv(y, ab)), b.Add(point(y, aa, thickness), n, side, uv(y, aa)));
    }
  }
  return mesh;
}

// Recolours the given mesh in place and returns the same pointer, so do not pass a mesh whose old
// colour is still needed elsewhere.
MeshPtr Colored(MeshPtr mesh, Color color) {
  engine::content::SetColor(*mesh, color);
  return mesh;
}

MeshPtr BoxAt(Vec3 center, Vec3 size, Color color) {
  engine::content::BoxDesc d;
  d.size = size;
  MeshPtr box = engine::content::Transformed(*engine::content::Box(d), engine::content::MakeTransform(center));
  return Colored(box, color);
}

/// One piece of an object: its mesh in the object's frame and the way it flies.
struct Piece {
  MeshPtr mesh;
  // Any length but zero: MakeTemplate normalizes it.
  Vec3 outward;
};

/// Wood grain: long soft streaks and a few darker lines, tiling.
engine::TexturePtr GrainTexture() {
  return toy_kit::PaintedTexture("WoodGrain", 128, 256, [](engine::content::PixelPainter& p) {
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 128; ++x) {
        float u = x / 128.0f, v = y / 256.0f;
        // The tile closes without a seam because the noise period of 16 by 2 matches the factors
        // on u and v, and the sine below makes 22 whole cycles across. Changing one of these
        // numbers alone can break that.
        float n = engine::content::Fbm({u * 16 + 3 * std::sin(v * kTau), v * 2}, 7, 4, 0.5f, 2.0f, {16, 2});
        float streak = 0.5f + 0.5f * std::sin((u * 22 + n * 2.2f) * kTau);
        float tone = 0.82f + 0.12f * n + 0.06f * streak;
        // Catches the crest of the sine, about a sixth of each cycle, and turns it into a dark
        // line.
        if (streak > 0.93f) tone -= 0.12f;
        p.Store(x, y, Color(tone, tone, tone, 1));
      }
  }, true);
}

// ---- The three objects --------------------------------------------------------

constexpr float kBarrelHeight = 1.3f;
constexpr float kBarrelBelly = 0.52f;
constexpr float kBarrelEnd = 0.43f;

std::vector<Piece> BarrelPieces() {
  const float half = kBarrelHeight * 0.5f;
  // A parabola in height: t runs from -1 at the floor to 1 at the top, giving radius 0.43 at both
  // ends and 0.52 halfway up.
  Profile r = [half](float y) {
    float t = (y - half) / half;
    return kBarrelBelly - (kBarrelBelly - kBarrelEnd) * t * t;
  };
  std::vector<Piece> pieces;
  // One sequence feeds the shades, the splits and the hoop directions, so an added draw changes
  // everything drawn after it.
  toy_kit::PaintRng rng{21u};
  const int staves = 12;
  // Radians taken off both edges of a stave; the resulting gap of 0.012 is about 0.006 units wide
  // at the belly.
  const float gap = 0.006f;
  for (int k = 0; k < staves; ++k) {
    float a0 = kTau * k / staves + gap, a1 = kTau * (k + 1) / staves - gap, mid = (a0 + a1) * 0.5f;
    const Color wood = Shade(Color::Hex(0xb9804a), rng.Range(0.86f, 1.08f));
    // Each stave breaks at its own height, between 0.455 and 0.845. Both halves use the same
    // value, so the unbroken stave shows no gap.
    float split = half + rng.Range(-0.3f, 0.3f) * half;
    Vec3 out(std::cos(mid), 0, std::sin(mid));
    pieces.push_back({ShellPiece(r, 0.0f, split, a0, a1, 0.06f, wood, 3, 6), out + Vec3(0, 0.15f, 0)});
    pieces.push_back({ShellPiece(r, split, kBarrelHeight, a0, a1, 0.06f, wood, 3, 6), out + Vec3(0, 0.6f, 0)});
  }
  // Lids, set in a little from the ends.
  engine::content::CylinderDesc lid;
  // At y = 0.07 the inside of the staves is at about 0.448 - 0.06 = 0.388, so a lid of radius 0.39
  // just reaches the wall.
  lid.radius = kBarrelEnd - 0.04f;
  lid.height = 0.05f;
  lid.segments = 28;
  for (int e = 0; e < 2; ++e) {
    float y = e ? kBarrelHeight - 0.07f : 0.07f;
    MeshPtr m = engine::content::Transformed(*engine::content::Cylinder(lid), engine::content::MakeTransform({0, y, 0}));
    pieces.push_back({Colored(m, Color::Hex(0xa46d3d)), Vec3(0.2f, e ? 1.0f : -0.3f, 0.1f)});
  }
  // Iron hoops.
  for (float t : {0.1f, 0.33f, 0.67f, 0.9f}) {
    float y = kBarrelHeight * t;
    engine::content::TorusDesc hoop;
    // Follows the bulge: the hoop at t = 0.1 sits at y = 0.13, where r is 0.462, and gets 0.466.
    // The tube is thicker than the 0.004 offset, so the hoop stays partly sunk in the wood.
    hoop.radius = r(y) + 0.004f;
    hoop.tube_radius = 0.024f;
    hoop.segments = 40;
    hoop.sides = 8;
    MeshPtr m = engine::content::Transformed(*engine::content::Torus(hoop), engine::content::MakeTransform({0, y, 0}));
    // A full ring has no side of its own to fly towards, so it gets a random one.
    float a = rng.Range(0, kTau);
    pieces.push_back({Colored(m, Color::Hex(0x4a4546)), Vec3(std::cos(a), 0.8f, std::sin(a))});
  }
  return pieces;
}

constexpr float kCrate = 0.95f;

std::vector<Piece> CratePieces() {
  std::vector<Piece> pieces;
  toy_kit::PaintRng rng{5u};
  // The opening between the corner posts is inner = 0.95 - 2 * 0.12 = 0.71.
  const float s = kCrate, h = s * 0.5f, post = 0.12f, t = 0.05f, inner = s - 2 * post;
  // Draws a new shade on each call, so neighbouring slats differ.
  auto pine = [&rng] {
    return Shade(Color::Hex(0xdcae72), rng.Range(0.85f, 1.05f));
  };
  for (int x : {-1, 1})
    for (int z : {-1, 1})
      pieces.push_back({BoxAt({x * (h - post / 2), h, z * (h - post / 2)}, {post, s, post}, Color::Hex(0xb98a52)),
                        Vec3(x, 0.4f, z)});
  const float slat = inner / 3;
  for (int k = 0; k < 3; ++k) {
    // Centres of three equal strips across the opening: -0.237, 0 and 0.237. The slats are 0.02
    // narrower than a strip, which leaves the gaps.
    float off = -inner / 2 + slat * (k + 0.5f);
    for (int side : {-1, 1}) {
      // Front and back: horizontal slats.
      pieces.push_back({BoxAt({0, h + off, side * (h - t / 2)}, {inner, slat - 0.02f, t}, pine()), Vec3(0, 0.3f, side)});
      // Left and right: vertical slats.
      pieces.push_back({BoxAt({side * (h - t / 2), h, off}, {t, inner, slat - 0.02f}, pine()), Vec3(side, 0.3f, 0)});
      // Top and bottom.
      pieces.push_back({BoxAt({off, side > 0 ? s - t / 2 : t / 2, 0}, {slat - 0.02f, t, inner + 0.02f}, pine()),
                        Vec3(0.2f * off, side > 0 ? 1.0f : -0.2f, 0.1f)});
    }
  }
  // A diagonal brace across the front.
  const float diag = std::sqrt(2.0f) * inner;
  // Its centre lies half a thickness beyond the -z face, so the brace rests on the front slats
  // instead of cutting into them.
  MeshPtr brace = engine::content::Transformed(
      *engine::content::Box({{diag * 0.96f, 0.1f, t}}), engine::content::MakeTransform({0, h, -h - t / 2}, {0, 0, 45}));
  pieces.push_back({Colored(brace, Color::Hex(0xc9955c)), Vec3(0.3f, 0.5f, -1)});
  return pieces;
}

std::vector<Piece> JarPieces() {
  // Terracotta jar: (radius, height) points of the outer profile, bottom to lip.
  static const Vec2 kProfile[] = {{0.24f, 0.0f},  {0.36f, 0.1f},  {0.45f, 0.32f}, {0.45f, 0.52f},
                                  {0.36f, 0.74f}, {0.22f, 0.88f}, {0.2f, 0.96f},  {0.26f, 1.03f}};
  // Finds the segment holding y and eases between its two radii, so the slope is level at each
  // listed point and the outline has no kinks. Halfway from 0.1 to 0.32, at y = 0.21, the radius
  // is 0.405. Heights must ascend; below the first and above the last the end radius holds, which
  // covers the normal's extra samples.
  Profile r = [](float y) {
    const size_t n = std::size(kProfile);
    if (y <= kProfile[0].y) return kProfile[0].x;
    for (size_t i = 1; i < n; ++i)
      if (y <= kProfile[i].y) {
        float t = (y - kProfile[i - 1].y) / (kProfile[i].y - kProfile[i - 1].y);
        t = t * t * (3 - 2 * t);
        return kProfile[i - 1].x + (kProfile[i].x - kProfile[i - 1].x) * t;
      }
    return kProfile[n - 1].x;
  };
  std::vector<Piece> pieces;
  toy_kit::PaintRng rng{9u};
  // Five edges bound four rings. The lowest starts at 0.04, on top of the base disc, and the
  // highest ends at the lip.
  const float bands[] = {0.04f, 0.3f, 0.56f, 0.8f, 1.03f};
  for (int band = 0; band < 4; ++band) {
    const int sectors = band == 3 ? 4 : 6;
    // Turns each ring by up to one sector so that the vertical cracks need not line up from ring
    // to ring.
    const float offset = rng.Range(0, kTau / sectors);
    for (int k = 0; k < sectors; ++k) {
      float a0 = offset + kTau * k / sectors + 0.004f, a1 = offset + kTau * (k + 1) / sectors - 0.004f;
      // A cream glaze band round the belly, terracotta elsewhere.
      Color clay = band == 1 ? Color::Hex(0xf1dcb4) : Color::Hex(0xc8643c);
      clay = Shade(clay, rng.Range(0.92f, 1.04f));
      float mid = (a0 + a1) * 0.5f;
      // Higher rings fly more steeply: the upward part grows from 0.25 to 1.15.
      pieces.push_back({ShellPiece(r, bands[band] + 0.003f, bands[band + 1] - 0.003f, a0, a1, 0.045f, clay, 4, 5),
                        Vec3(std::cos(mid), 0.25f + 0.3f * band, std::sin(mid))});
    }
  }
  engine::content::CylinderDesc base;
  base.radius = 0.24f;
  base.height = 0.04f;
  base.segments = 24;
  MeshPtr m = engine::content::Transformed(*engine::content::Cylinder(base), engine::content::MakeTransform({0, 0.02f, 0}));
  pieces.push_back({Colored(m, Color::Hex(0xa9512f)), Vec3(0.1f, -0.2f, 0.1f)});
  return pieces;
}

// ---- Templates -------------------------------------------------------------------

/// A soft dark disc lying on the floor under the object.
GameObject* AddContactShadow(GameObject* root, float radius) {
  GameObject* go = GameObject::Create("Shadow", root->transform());
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  engine::content::RadialGradientDesc d;
  d.width = d.height = 64;
  d.stops = {{0, Color(0.15f, 0.08f, 0.05f, 0.5f)}, {0.6f, Color(0.15f, 0.08f, 0.05f, 0.28f)}, {1, Color(0.15f, 0.08f, 0.05f, 0)}};
  sprite->sprite = engine::content::RadialGradient(d);
  sprite->size = {radius * 2.6f, radius * 2.6f};
  // Raised slightly so that it does not flicker against a floor at the same height.
  go->transform()->SetLocalPosition({0, 0.01f, 0});
  go->transform()->SetLocalEulerAngles({90, 0, 0});
  return go;
}

/// Dust puff and flying splinters where the object stood.
GameObject* AddBurstFx(GameObject* root, float height, Color dust, Color bits) {
  GameObject* fx = GameObject::Create("FX", root->transform());
  fx->transform()->SetLocalPosition({0, height * 0.5f, 0});
  auto* puff = fx->AddComponent<engine::ParticleSystem>();
  puff->play_on_awake = true;
  puff->duration = 0.5f;
  puff->bursts = {{0, 18}};
  puff->shape = engine::ParticleShape::Sphere;
  puff->shape_radius = height * 0.35f;
  puff->start_speed_min = 0.3f;
  puff->start_speed_max = 1.4f;
  puff->lifetime_min = 0.7f;
  puff->lifetime_max = 1.3f;
  puff->start_size_min = 0.35f;
  puff->start_size_max = 0.7f;
  puff->end_size_factor = 2.4f;
  puff->start_color_a = dust;
  puff->start_color_b = Color(dust.r * 1.1f, dust.g * 1.1f, dust.b * 1.1f, dust.a * 0.7f);
  // Negative gravity lets the dust drift upwards, while the splinters below fall at the normal
  // rate.
  puff->gravity_modifier = -0.03f;
  puff->drag = 1.6f;
  puff->blend = engine::ParticleBlend::Alpha;
  GameObject* chips_go = GameObject::Create("Splinters", fx->transform());
  auto* chips = chips_go->AddComponent<engine::ParticleSystem>();
  chips->play_on_awake = true;
  chips->duration = 0.5f;
  chips->bursts = {{0, 30}};
  chips->shape = engine::ParticleShape::Sphere;
  chips->shape_radius = height * 0.3f;
  chips->start_speed_min = 2.0f;
  chips->start_speed_max = 5.0f;
  chips->lifetime_min = 0.6f;
  chips->lifetime_max = 1.2f;
  chips->start_size_min = 0.04f;
  chips->start_size_max = 0.09f;
  chips->start_color_a = bits;
  chips->start_color_b = Shade(bits, 0.75f);
  chips->end_color = Color(1, 1, 1, 0.3f);
  chips->gravity_modifier = 1.0f;
  chips->blend = engine::ParticleBlend::Alpha;
  // Both systems play on awake, so switching this object on is what sets off the burst; the
  // splinters are its child and start with it.
  fx->SetActive(false);
  return fx;
}

struct ObjectLook {
  const char* name;
  const char* crash;
  // Full size of the box. The width also sets the shadow's size, and the height the spread of the
  // burst.
  Vec3 collider_size;
  Color dust, bits;
};

GameObject* MakeTemplate(const ObjectLook& look, const std::vector<Piece>& pieces, const engine::MaterialPtr& material) {
  // Lives until the function returns, so the root, shadow, effects and chunks are all created
  // within it.
  engine::World::TemplateScope scope(engine::World::Current());
  GameObject* root = GameObject::Create(look.name);
  root->SetTag("Pickup");
  root->SetLayer(kBreakableLayer);
  std::vector<engine::content::MeshPart> parts;
  for (const Piece& p : pieces) parts.push_back({p.mesh});
  root->AddComponent<engine::MeshRenderer>(engine::content::Merge(parts, std::string(look.name) + "_whole"), material);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(8);
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->size = look.collider_size;
  // The object's origin is on the floor, so the box is lifted by half its height.
  box->center = {0, look.collider_size.y * 0.5f, 0};
  auto* audio = root->AddComponent<engine::AudioSource>();
  audio->SetClip(engine::sounds::Request(look.crash));
  auto* d = root->AddComponent<destruction>();
  d->AutoDestroy = false;  // these wait for a tap
  d->time = 1.8f;  // gone before the next set lands where the chunks lie
  d->HidingObjs.emplace_back(AddContactShadow(root, look.collider_size.x * 0.5f));
  d->FX = AddBurstFx(root, look.collider_size.y, look.dust, look.bits);
  int index = 0;
  for (const Piece& p : pieces) {
    // Centre the piece on itself and turn it so that its -z points along `outward`.
    const MeshData& src = *p.mesh;
    // The average of the vertices becomes the chunk's origin, so a piece needs at least one
    // vertex.
    Vec3 c(0);
    for (const Vec3& v : src.positions) c += v;
    c /= static_cast<float>(src.positions.size());
    Vec3 out = glm::normalize(p.outward);
    // The up vector must not run along the view direction. The barrel's top lid has out.y of about
    // 0.976 and takes z instead; its bottom lid, at about -0.80, keeps y.
    Vec3 up = std::abs(out.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    engine::Quat q = engine::math::LookRotation(-out, up);
    engine::Quat inv = glm::inverse(q);
    MeshPtr local = engine::content::CopyMesh(src);
    // Undoes the transform set on the chunk below: q * (inv * (v - c)) + c = v, so the chunk
    // appears exactly where its piece was in the whole mesh. Changing one side without the other
    // would make the pieces jump.
    for (Vec3& v : local->positions) v = inv * (v - c);
    for (Vec3& n : local->normals) n = inv * n;
    local->Touch();
    GameObject* chunk = GameObject::Create("Chunk_" + std::to_string(index++), root->transform());
    chunk->transform()->SetLocalPosition(c);
    chunk->transform()->SetLocalRotation(q);
    chunk->AddComponent<engine::MeshRenderer>(local, material);
    auto* cb = chunk->AddComponent<engine::Rigidbody>();
    cb->SetMass(0.8f);
    cb->SetAngularDrag(0.4f);
    auto* mc = chunk->AddComponent<engine::MeshCollider>();
    mc->mesh = local;
    // A convex shape fills hollows: the inner curve of a stave is closed over, and a hoop collides
    // as a solid disc.
    mc->convex = true;
    chunk->SetActive(false);
    d->Chunks.emplace_back(chunk);
  }
  return root;
}

}  // namespace

std::vector<GameObject*> MakeBreakableTemplates() {
  const engine::TexturePtr grain = GrainTexture();
  const engine::MaterialPtr wood = engine::materials::Wood(grain);
  // The same preset without a grain texture, leaving the jar's look to its vertex colours.
  const engine::MaterialPtr clay = engine::materials::Wood(nullptr);
  // The barrel and crate boxes come from the shape constants. The jar's is written out, 2 * 0.45
  // wide and 1.03 tall, and must be changed by hand along with kProfile.
  return {
      MakeTemplate({"Barrel", "barrel_smash", {2 * kBarrelBelly, kBarrelHeight, 2 * kBarrelBelly},
                    Color(0.62f, 0.5f, 0.38f, 0.55f), Color::Hex(0xb9804a)},
                   BarrelPieces(), wood),
      MakeTemplate({"Crate", "crate_smash", {kCrate, kCrate, kCrate}, Color(0.7f, 0.6f, 0.45f, 0.55f),
                    Color::Hex(0xdcae72)},
                   CratePieces(), wood),
      MakeTemplate({"Jar", "plate_smash", {0.9f, 1.03f, 0.9f}, Color(0.75f, 0.5f, 0.38f, 0.5f), Color::Hex(0xc8643c)},
                   JarPieces(), clay),
  };
}

}  // namespace Game_21
