// Pencil sharpener (scene 48): a hexagonal pencil standing with its point up
// in a chunky sharpener held above it, shavings curling out of the blade
// slot, a counter of used-up pencils above, and the card picture of the home
// grid.
//
// The pencil's parent (the holder) turns about y and rises as the shaft,
// scaled from its bottom end, gets shorter, so the point stays in the blade;
// it rests at y = -3.6437. A full-screen, see-through interface element
// carries the controller and takes the finger's events.
//
// Sections: palette and pieces, the pencil, the sharpener and shavings, the
// interface, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_canvas.hpp"
#include "toys/toy_kit/toy_materials.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_48/got_but_controller.hpp"
#include "toys/Game_48/pencil_look.hpp"
#include "toys/Game_48/shaving_sound.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game_48 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshPtr;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;
namespace materials = engine::materials;

using toy_kit::Node;
using toy_kit::Piece;

// Builds the sharpener toy out of generated meshes and paints its card picture pixel by pixel.
// BuildScene sets the stage, then calls BuildPencil, BuildSharpener and BuildInterface, which hand
// back the transforms, particle system, label and controller that it wires together at the end.
// The controller's references are set only in that last step, after the objects they point to
// exist. PaintPicture is independent of the scene objects and shares only the palette and this
// constant with them.
constexpr float kPi = 3.14159265358979f;
constexpr float kShaftLength = 6.0f;
constexpr float kHexRadius = 0.42f;
constexpr float kPointLength = 1.1f;

// ---- Palette and pieces -----------------------------------------------------------------

const Color kBackground = Color::Hex(0xfdf1e4);
const Color kWood = Color::Hex(0xf1c891);
const Color kGraphite = Color::Hex(0x4a4a55);
const Color kEraser = Color::Hex(0xff9fb0);
const Color kSharpener = Color::Hex(0x7fd1c2);
// The first paint is both the new pencil's colour and the one in the card picture.
const Color kPaints[] = {Color::Hex(0xffcf4a), Color::Hex(0x7cc4ff), Color::Hex(0xff8a80), Color::Hex(0xb49cff),
                         Color::Hex(0x6fdcb4)};

// A hexagonal prism along +y from 0 to `length`, hard edged.
MeshPtr HexPrism(float radius, float length) {
  content::ExtrudeDesc ex;
  ex.outline = content::PolygonOutline(6, radius);
  ex.depth = length;
  ex.edge = content::EdgeStyle::kBevel;
  ex.edge_size = 0.02f;
  MeshPtr m = content::Extrude(ex);
  // Tips the extrusion from z up to y and lifts it by half its length, so the bottom end sits at y
  // = 0 and a y scale shortens the shaft from the top. The roll of 30 degrees brings a flat side
  // to face -z, where the printed band is placed.
  return content::Transformed(*m, content::MakeTransform(Vec3(0, length * 0.5f, 0), Vec3(-90, 0, 30)));
}

// ---- The pencil ---------------------------------------------------------------------------

struct Pencil {
  Transform* holder;
  Transform* pencil;
  Transform* scale;
};

Pencil BuildPencil() {
  GameObject* holder = GameObject::Create("PencilHolder");
  // Resting height of the whole pencil. The pencil node sits 1.6 above the holder and its parts
  // use -1.6 to get back down, so the joint between shaft and ferrule lies exactly at the holder's
  // height.
  holder->transform()->SetPosition(Vec3(0, GotButController::kRestY, 0));
  // The pencil's origin, on its lower part, is the centre the finger circles.
  GameObject* pencil = Node("Pencil", holder->transform(), Vec3(0, 1.6f, 0));
  Transform* p = pencil->transform();

  // This node's origin is the shaft's bottom end, which stays put when the node is scaled in y.
  GameObject* shaft = Node("PencilScale", p, Vec3(0, -1.6f, 0));
  MaterialPtr paint = toy_kit::GlossyPlastic(kPaints[0], 0.6f);
  shaft->AddComponent<engine::MeshRenderer>(HexPrism(kHexRadius, kShaftLength), paint);
  // A printed band on one face, so the turn shows.
  const float apothem = kHexRadius * std::cos(kPi / 6);
  // The apothem is the distance from the axis to the middle of a flat side, 0.42 * cos 30 degrees,
  // or about 0.364. The extra 0.004 leaves the 0.01 thick band 0.009 proud of the paint and its
  // back 0.001 inside it, so the surfaces don't flicker against each other. As a child of the
  // shaft, the print shrinks along with it.
  Piece("Print", shaft->transform(), content::Box({.size = {0.2f, kShaftLength * 0.55f, 0.01f}}),
        materials::Plastic(Color::Hex(0x3b3550)), Vec3(0, kShaftLength * 0.45f, -apothem - 0.004f));
  // With a length of 6 the band covers y = 1.05 to 4.35, and this dot, centred at 0.72, sits just
  // below it.
  Piece("PrintDot", shaft->transform(), content::Box({.size = {0.2f, 0.2f, 0.01f}}), materials::Plastic(Color(1, 1, 1, 1)),
        Vec3(0, kShaftLength * 0.12f, -apothem - 0.004f));

  // The sharpened point: bare wood coming to the graphite.
  GameObject* point = Node("PencilPoint", p, Vec3(0, -1.6f + kShaftLength, 0));
  // The point hangs on the pencil and not on the shaft, because the shaft's scale would squash it.
  // It therefore has to be moved separately when the shaft gets shorter, which is why PencilLook
  // receives both transforms.
  Piece("Wood", point->transform(), content::Cone({.radius = kHexRadius * 0.97f, .top_radius = 0.08f, .height = kPointLength,
                                                   .segments = 36}),
        materials::Plastic(kWood), Vec3(0, kPointLength * 0.5f, 0));
  // Centred at 1.2 with a height of 0.22, the graphite starts at 1.09, just inside the wood that
  // ends at 1.1. Its radius of 0.085 covers the wood's blunt 0.08 top.
  Piece("Graphite", point->transform(), content::Cone({.radius = 0.085f, .top_radius = 0.0f, .height = 0.22f, .segments = 20}),
        materials::Plastic(kGraphite), Vec3(0, kPointLength + 0.1f, 0));

  // The fixed bottom: ferrule and eraser.
  Piece("Ferrule", p, content::Cylinder({.radius = kHexRadius * 1.02f, .height = 0.55f, .segments = 36, .bevel = 0.03f}),
        materials::Metal(Color::Hex(0xd9d5cc)), Vec3(0, -1.6f - 0.27f, 0));
  // The rings lie 0.1, 0.27 and 0.44 below the shaft's end, within the ferrule, which reaches down
  // to 0.545.
  for (int i = 0; i < 3; ++i)
    Piece("FerruleRing_" + std::to_string(i), p,
          content::Torus({.radius = kHexRadius * 1.02f, .tube_radius = 0.025f, .segments = 36, .sides = 8}),
          materials::Metal(Color::Hex(0xbfb9ad)), Vec3(0, -1.6f - 0.1f - 0.17f * static_cast<float>(i), 0));
  // The eraser's top is 0.5 below the shaft's end, so it reaches 0.045 into the ferrule and leaves
  // no gap.
  Piece("Eraser", p, content::Cylinder({.radius = kHexRadius * 0.98f, .height = 0.6f, .segments = 36, .bevel = 0.16f}),
        materials::Silicone(kEraser), Vec3(0, -1.6f - 0.8f, 0));

  auto* look = pencil->AddComponent<PencilLook>();
  look->shaft = shaft->transform();
  look->point = point->transform();
  // The unscaled length. It must match the mesh and the point's starting place, which use the same
  // constant.
  look->length = kShaftLength;
  look->painted.emplace_back(shaft->GetComponent<engine::MeshRenderer>());
  look->colours.assign(std::begin(kPaints), std::end(kPaints));
  // The values follow the field order of Pencil. All three have the same type, so a swap would
  // still compile.
  return {holder->transform(), p, shaft->transform()};
}

// ---- The sharpener and shavings ---------------------------------------------------------

// A curled shaving: a crescent of pale wood with a rim of paint, soft edged.
engine::TexturePtr ShavingTexture() {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "pencil_shaving";
  tex->width = tex->height = 64;
  tex->rgba.assign(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Samples pixel centres in a square from -1 to 1: x = 0 gives about -0.984 and x = 63 gives
      // about 0.984.
      const Vec2 q((x + 0.5f) / 32.0f - 1.0f, (y + 0.5f) / 32.0f - 1.0f);
      const float r = glm::length(q);
      // Negative inside the band between radius 0.32 and 0.92.
      const float ring = std::abs(r - 0.62f) - 0.3f;  // a thick ring ...
      const float cut = glm::length(q - Vec2(0.62f, 0.22f)) - 0.72f;  // ... bitten into a curl
      // Taking the larger of the ring and the negated disc removes the disc from the ring. The
      // factor 32 turns the distance into pixels, so the alpha below fades over one pixel: solid
      // at -0.5, half at 0, clear at 0.5.
      const float d = std::max(ring, -cut) * 32.0f;
      const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
      // Full paint within 1.5 pixels of the outer edge at 0.92, fading to none at 3.5 pixels.
      const float rim = std::clamp(1.0f - (std::abs(r - 0.92f) * 32.0f - 1.5f) / 2.0f, 0.0f, 1.0f);
      Color c = Color::Lerp(kWood, Color::Hex(0xffe2b8), 0.5f + 0.5f * q.y);
      const float paint = rim * (r > 0.8f ? 1.0f : 0.0f);
      c = Color::Lerp(c, Color::Hex(0xe0a93a), paint);
      uint8_t* px = tex->Pixel(x, y);
      px[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255);
      px[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255);
      px[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255);
      px[3] = static_cast<uint8_t>(a * 255);
    }
  }
  return tex;
}

engine::ParticleSystem* BuildSharpener() {
  // The body is 1.9 high, so its underside is at y = 2.4. At rest the pencil's point begins at
  // -3.6437 + 6 = 2.3563, which puts nearly the whole point inside the sharpener.
  const Vec3 at(0, 3.35f, 0);
  GameObject* body = GameObject::Create("Sharpener");
  body->transform()->SetPosition(at);
  Transform* b = body->transform();
  MaterialPtr shell = toy_kit::GlossyPlastic(kSharpener, 0.8f);
  Piece("Body", b, content::RoundedBox({.size = {3.0f, 1.9f, 2.0f}, .radius = 0.38f}), shell, Vec3(0));
  Piece("Grip_L", b, content::RoundedBox({.size = {0.18f, 1.5f, 1.7f}, .radius = 0.08f}), toy_kit::GlossyPlastic(Color::Lerp(kSharpener, Color(0, 0, 0, 1), 0.12f)),
        Vec3(-1.52f, 0, 0));
  // The blade on the front, its screw, and the slot the shavings leave by.
  Piece("Blade", b, content::RoundedBox({.size = {1.5f, 0.62f, 0.06f}, .radius = 0.03f}), materials::Metal(Color::Hex(0xe2e6ec)),
        Vec3(0.3f, -0.05f, -1.02f), Vec3(0, 0, -8));
  // The cylinder stands along y, so it is tipped to show its flat end to the camera. Its front at
  // z = -1.09 lies ahead of the blade's at -1.05, and the body's own front is at -1.
  Piece("Screw", b, content::Transformed(*content::Cylinder({.radius = 0.13f, .height = 0.06f, .segments = 24, .bevel = 0.02f}),
                                        content::MakeTransform(Vec3(0), Vec3(-90, 0, 0))),
        materials::Metal(Color::Hex(0xb7bec8)), Vec3(-0.25f, -0.02f, -1.06f));
  Piece("Slot", b, content::RoundedBox({.size = {1.1f, 0.09f, 0.04f}, .radius = 0.02f}), materials::Plastic(Color::Hex(0x37505a)),
        Vec3(0.45f, -0.38f, -1.0f), Vec3(0, 0, -8));
  // The hole underneath, where the pencil goes in.
  Piece("Hole", b, content::Torus({.radius = kHexRadius + 0.08f, .tube_radius = 0.08f, .segments = 36, .sides = 10}),
        toy_kit::GlossyPlastic(Color::Lerp(kSharpener, Color(1, 1, 1, 1), 0.4f)), Vec3(0, -0.96f, 0));

  GameObject* emitter = Node("Shavings", b, Vec3(0.9f, -0.45f, -1.1f));
  // Aims the shavings to the right, slightly down and towards the camera, away from the body.
  emitter->transform()->SetRotation(engine::math::LookRotation(glm::normalize(Vec3(0.85f, -0.1f, -0.5f))));
  auto* ps = emitter->AddComponent<engine::ParticleSystem>();
  ps->duration = 0.25f;
  ps->bursts = {{0.0f, 1}};
  ps->lifetime_min = 1.1f;
  ps->lifetime_max = 1.7f;
  ps->start_speed_min = 1.6f;
  ps->start_speed_max = 3.2f;
  ps->start_size_min = 0.26f;
  ps->start_size_max = 0.42f;
  ps->start_rotation_max = 360;
  ps->angular_velocity = 260;
  ps->gravity_modifier = 0.9f;
  ps->drag = 0.6f;
  ps->shape = engine::ParticleShape::Cone;
  ps->shape_angle = 30;
  ps->shape_radius = 0.15f;
  // White leaves the texture's colours as they are, so a shaving only grows fainter with age.
  ps->end_color = Color(1, 1, 1, 0.2f);
  ps->end_size_factor = 0.85f;
  ps->texture = ShavingTexture();
  ps->blend = engine::ParticleBlend::Alpha;
  ps->max_particles = 160;
  ps->sorting_order = 3;
  return ps;
}

// ---- The interface -----------------------------------------------------------------------

engine::Text* BuildInterface(GotButController** out) {
  // The label is the return value and the controller comes back through `out`, which is written
  // without a check and so must not be null.
  GameObject* canvas_go = toy_kit::MakeToyCanvas("SharpenerCanvas");

  // The whole screen takes the finger.
  GameObject* wheel = engine::CreateUiObject("SteeringArea", canvas_go->transform());
  wheel->GetComponent<engine::RectTransform>()->Stretch();
  wheel->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0));
  *out = wheel->AddComponent<GotButController>();

  return toy_kit::MakeCounterLabel("PencilCount", {.ink = Color::Hex(0x5a4a3a), .caption = "pencils"});
}

// ---- The scene ---------------------------------------------------------------------------

void BuildScene() {
  toy_kit::MakeStage({
      .background = kBackground,
      .ambient_sky = Color::Hex(0xf2e6dc),
      .ambient_ground = Color::Hex(0xa8998c),
      .ambient_intensity = 0.95f,
      .camera_position = Vec3(0, 2.3f, -24),
      .look_at = Vec3(0, 0.62f, 0),
      .field_of_view = 32,
      .near_clip = 1,
      .far_clip = 80,
      .sun_direction = glm::normalize(Vec3(0.4f, -0.55f, 0.73f)),
      .sun_color = Color::Hex(0xfff3e4),
      .sun_intensity = 1.05f});

  // Stands 8 units behind the toy and faces -z, the side the camera is on.
  GameObject* backdrop = GameObject::Create("Backdrop");
  backdrop->transform()->SetPosition(Vec3(0, 0.5f, 8));
  content::RadialGradientDesc glow;
  glow.stops = {{0, Color::Hex(0xfffaf3)}, {1, Color::Hex(0xf6dfc8)}};
  glow.radius = 0.75f;
  backdrop->AddComponent<engine::MeshRenderer>(
      content::Plane({.size = {26, 36}, .resolution_x = 1, .resolution_y = 1, .facing = content::Axis::kNegZ}),
      toy_kit::SolidUnlit(content::RadialGradient(glow)));

  const Pencil pencil = BuildPencil();
  engine::ParticleSystem* shavings = BuildSharpener();
  GameObject* grind = GameObject::Create("ShavingSound");
  auto* sound = grind->AddComponent<ShavingSound>();
  sound->shavings = shavings;
  sound->audioSource = grind->AddComponent<engine::AudioSource>();
  sound->audioSource->SetClip(engine::sounds::Request("pencil_sharpen_loop"));

  GotButController* controller = nullptr;
  engine::Text* counter = BuildInterface(&controller);
  controller->pencilTr = pencil.pencil;
  controller->pencilScale = pencil.scale;
  // The same particle system that ShavingSound holds, so the sound and the controller refer to the
  // same shavings.
  controller->par = shavings;
  controller->numberText = counter;
  controller->audioClip = engine::sounds::Request("pencil_done");
  // A second source on the same object, so the end sound and the sharpening loop each keep their
  // own clip.
  controller->audioSource = grind->AddComponent<engine::AudioSource>();
}

// ---- The card picture ---------------------------------------------------------------------

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distance to the outline: negative inside, zero on the edge, positive outside. With half =
// (10, 5) and radius 2, the point (13, 0) gives q = (5, -3) and so 5 + 0 - 2 = 3, while the centre
// gives 0 - 3 - 2 = -5. The radius must not exceed the smaller half.
float RoundedRectDistance(Vec2 p, Vec2 half, float radius) {
  Vec2 q = glm::abs(p) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // The cast comes first so that the whole product is computed in size_t and not in int.
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Sizes scale with the shorter side, so shapes keep their proportions in a picture that isn't
  // square, while positions follow the width and height.
  const float s = static_cast<float>(std::min(w, h));
  const float cx = w * 0.5f;
  const float body_y = h * 0.74f, tip_y = h * 0.62f, bottom_y = h * 0.14f;
  const float half = s * 0.1f;
  struct Curl {
    Vec2 at;
    float r, turn;
  };
  const Curl curls[] = {{{w * 0.76f, h * 0.6f}, s * 0.05f, 0.3f}, {{w * 0.84f, h * 0.45f}, s * 0.04f, 2.1f},
                        {{w * 0.72f, h * 0.36f}, s * 0.045f, 4.0f}, {{w * 0.88f, h * 0.27f}, s * 0.035f, 1.0f}};
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color c = Color::Lerp(Color::Hex(0xfff1e0), Color::Hex(0xffe3ec), p.y / static_cast<float>(h));
      // The pencil: eraser, ferrule, painted shaft with its facets, bare wood into the sharpener.
      const float ax = p.x - cx;
      // The shaft is cut off straight at tip_y. In a 100 by 100 picture that is y = 62, and the
      // sharpener, painted later, reaches down to 60 and hides the cut.
      if (p.y > bottom_y - s * 0.06f && p.y < tip_y) {
        // The tests run from the bottom up, with wood checked before paint. At 100 by 100 the
        // eraser takes 8 to 14, the ferrule 14 to 21, the paint 21 to 55 and the wood 55 to 62.
        Color part = p.y < bottom_y ? kEraser : p.y < bottom_y + s * 0.07f ? Color::Hex(0xd9d5cc)
                     : p.y > tip_y - s * 0.07f ? kWood : kPaints[0];
        const float facet = ax / half;
        // Splits the width into three facets, the left one darker and the right one lighter.
        if (facet < -0.33f) part = Color::Lerp(part, Color(0, 0, 0, 1), 0.12f);
        else if (facet > 0.33f) part = Color::Lerp(part, Color(1, 1, 1, 1), 0.2f);
        // Set after the facet shading, so the printed band keeps one flat colour.
        if (std::abs(ax) < half * 0.18f && p.y > bottom_y + s * 0.12f && p.y < tip_y - s * 0.1f) part = Color::Hex(0x3b3550);
        float d = std::abs(ax) - half;
        // Rounds off the eraser. At 100 by 100, below y = 11 the edge follows a circle of radius
        // 10 centred at that height, so at y = 8.5 the half width is about 9.7 instead of 10.
        if (p.y < bottom_y) d = std::max(d, glm::length(Vec2(ax, std::max(0.0f, bottom_y - s * 0.03f - p.y))) - half);
        blend(c, part, Cover(d));
      }
      // Sharpener with its blade.
      const Vec2 q = p - Vec2(cx, body_y);
      const float body = RoundedRectDistance(q, Vec2(s * 0.21f, s * 0.14f), s * 0.05f);
      blend(c, Color::Hex(0x3a7f75), 0.25f * Cover(body - s * 0.01f + s * 0.015f));
      // Adds white towards the top, 12 percent at the upper edge. The blade and screw are blended
      // afterwards, so they lie on top.
      blend(c, Color::Lerp(kSharpener, Color(1, 1, 1, 1), 0.12f * (q.y / (s * 0.14f))), Cover(body));
      blend(c, Color::Hex(0xe2e6ec), Cover(RoundedRectDistance(q - Vec2(s * 0.03f, 0), Vec2(s * 0.11f, s * 0.045f), s * 0.01f)));
      blend(c, Color::Hex(0xb7bec8), Cover(glm::length(q - Vec2(-s * 0.05f, 0)) - s * 0.018f));
      // Flying shavings.
      for (const Curl& k : curls) {
        const Vec2 d = p - k.at;
        const float r = glm::length(d);
        const float a = std::atan2(d.y, d.x) - k.turn;
        // Brings the angle into -pi to pi, so the gap test also works where atan2 wraps. A
        // direction of -3.0 with a turn of 4.0 gives -7.0, which becomes about -0.72 and falls in
        // the gap.
        const float open = std::remainder(a, 2 * kPi);
        if (open > -0.9f && open < 0.9f) continue;
        // The band is 0.35 of the radius to either side: a curl of radius 5 covers 3.25 to 6.75.
        const float ring = std::abs(r - k.r) - k.r * 0.35f;
        blend(c, kWood, Cover(ring));
        // A thin paint line at 1.3 times the radius. Multiplying by the ring's cover keeps it from
        // spilling past the curl's soft edge.
        blend(c, Color::Hex(0xe0a93a), Cover(std::abs(r - k.r * 1.3f) - s * 0.004f) * Cover(ring));
      }
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration ----------------------------------------------------------------------------

PL_REGISTER_SCENE(game_48, engine::SceneInfo{.index = 48, .name = "Game_48", .display_name = "Sharpener",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_48
