// Pen click (scene 36): a retractable ballpoint pen standing upright on a
// sheet of lined notebook paper, its click counter above it, and
// the card picture of the home grid.
//
// The pen stands at x = -0.1158, z = 12.5, where its button moves between
// the two fixed heights of PenControl; the camera looks at it straight on.
//
// Sections: palette and pieces, the pen, the paper, the scene,
// the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_materials.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_36/pen_control.hpp"
#include "toys/Game_36/refill_tip.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game_36 {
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

// ---- Palette and pieces ---------------------------------------------------------------

const Color kBarrel = Color::Hex(0x6fb8ff);
// Shared by the cap and the plunger, so the button reads as part of the cap.
const Color kCap = Color::Hex(0xff8aa6);
const Color kGrip = Color::Hex(0x4b4f6b);
const Color kChrome = Color::Hex(0xdfe3ea);
const Color kPaper = Color::Hex(0xfffaf0);
const Color kLine = Color::Hex(0xb9d3f2);
const Color kMargin = Color::Hex(0xf4a0a8);
// Also the stage background and the colour inside the punched holes, so the desk has no visible
// border and the holes seem to show it through the page.
const Color kDesk = Color::Hex(0xf3e7d8);

// Spins a profile of (radius, height) points around the vertical axis. The profiles here start and
// end at radius 0, which closes both ends of the solid.
MeshPtr Turned(std::vector<Vec2> profile, int segments = 48) {
  return content::Lathe({.profile = std::move(profile), .segments = segments, .crease_degrees = 35});
}

// ---- The pen ------------------------------------------------------------------------

PenControl* BuildPen() {
  GameObject* pen = GameObject::Create("Pen");
  // The root stays at height 0 without rotation or scale, so a local height of a piece is also its
  // world height and can be compared directly with the button heights of PenControl.
  pen->transform()->SetPosition(Vec3(PenControl::kClosedButton.x, 0, PenControl::kClosedButton.z));
  Transform* t = pen->transform();
  MaterialPtr chrome = materials::Metal(kChrome);

  // Writing end: a chrome cone with the refill's point inside it.
  Piece("TipCone", t, Turned({{0, -6.3f}, {0.12f, -6.3f}, {0.16f, -6.2f}, {0.43f, -5.25f}, {0.43f, -5.15f}, {0, -5.15f}}),
        toy_kit::GlossyPlastic(Color::Hex(0xd6dae4), 0.9f), Vec3(0));
  // The point spans 0.2 either side of its centre, so at -6.1 its end is at -6.3, level with the
  // mouth of the cone. Its radius of 0.09 clears the mouth's 0.12.
  GameObject* point = Piece("RefillPoint", t, Turned({{0, -0.2f}, {0.03f, -0.19f}, {0.09f, 0.05f}, {0.09f, 0.2f}, {0, 0.2f}}, 24),
                            materials::Metal(Color::Hex(0x9aa1ad)), Vec3(0, -6.1f, 0));
  // Grip: soft rubber with rings.
  MaterialPtr rubber = materials::Silicone(kGrip);
  // Centred at -3.65 and 3 high, the grip runs from -5.15, where the cone ends, up to -2.15,
  // slightly overlapping the barrel, which starts at -2.3.
  Piece("Grip", t, content::Cylinder({.radius = 0.47f, .height = 3.0f, .segments = 48, .bevel = 0.08f}), rubber,
        Vec3(0, -3.65f, 0));
  // One mesh serves all nine rings. They sit 0.3 apart from -4.85 to -2.45, inside the ends of the
  // grip, and half of each tube stands out of its surface.
  MeshPtr ring = content::Torus({.radius = 0.47f, .tube_radius = 0.045f, .segments = 48, .sides = 10});
  for (int i = 0; i < 9; ++i)
    Piece("GripRing_" + std::to_string(i), t, ring, rubber, Vec3(0, -4.85f + 0.3f * static_cast<float>(i), 0));
  // Barrel, band and cap.
  Piece("Barrel", t, content::Cylinder({.radius = 0.42f, .height = 6.6f, .segments = 48}), toy_kit::GlossyPlastic(kBarrel),
        Vec3(0, 1.0f, 0));
  // The band covers 4.24 to 4.46 and so hides the joint between the barrel's end at 4.3 and the
  // cap's start at 4.45.
  Piece("Band", t, content::Cylinder({.radius = 0.45f, .height = 0.22f, .segments = 48, .bevel = 0.05f}), chrome,
        Vec3(0, 4.35f, 0));
  Piece("Cap", t, Turned({{0, 4.45f}, {0.44f, 4.45f}, {0.44f, 5.75f}, {0.38f, 5.92f}, {0.3f, 5.95f}, {0, 5.95f}}),
        toy_kit::GlossyPlastic(kCap), Vec3(0));
  // Clip: a chrome strip down the side, held off the cap by a little bridge at the top.
  Piece("ClipBridge", t, content::RoundedBox({.size = {0.34f, 0.3f, 0.22f}, .radius = 0.08f}), chrome,
        Vec3(0.48f, 5.55f, -0.12f), Vec3(0, -20, 0));
  // The strip is 3.1 long around 4.05, so it reaches from about 2.5 to 5.6: the bridge holds its
  // upper end and the foot sits at its lower one. Moving one of the three means moving the others.
  Piece("Clip", t, content::RoundedBox({.size = {0.16f, 3.1f, 0.24f}, .radius = 0.07f}), chrome, Vec3(0.62f, 4.05f, -0.17f),
        Vec3(0, -20, 2));
  Piece("ClipFoot", t, content::Sphere({.radius = 0.12f, .segments = 20, .rings = 10}), chrome, Vec3(0.6f, 2.52f, -0.18f));

  // The button: its own object, moved by PenControl in world space.
  GameObject* button = GameObject::Create("PenButton");
  // Not parented to the pen, because the two button positions are world positions.
  button->transform()->SetPosition(PenControl::kClosedButton);
  // The plunger reaches 0.9 below its origin. Closed, its lower end is at 6.75 - 0.9 = 5.85, still
  // under the cap's top at 5.95, so no gap opens; pressed, it sinks to 5.15 inside the cap.
  Piece("Plunger", button->transform(), Turned({{0, -0.9f}, {0.26f, -0.9f}, {0.26f, 0.28f}, {0.2f, 0.4f}, {0, 0.43f}}),
        toy_kit::GlossyPlastic(kCap, 0.85f), Vec3(0));
  // Even with the button pressed the collar's underside is at 6.05 + 0.05 - 0.04 = 6.06, just
  // above the cap.
  Piece("Collar", button->transform(), content::Torus({.radius = 0.26f, .tube_radius = 0.04f, .segments = 40, .sides = 10}),
        chrome, Vec3(0, 0.05f, 0));

  auto* tip = point->AddComponent<RefillTip>();
  tip->button = button->transform();
  // Both heights come from PenControl, so the point stays in step if the button's stroke is
  // changed there.
  tip->buttonUp = PenControl::kClosedButton.y;
  tip->buttonDown = PenControl::kOpenButton.y;
  // Must equal the height at which RefillPoint was created, or the point would jump at its first
  // update. With the travel of 0.48 it comes out to -6.58.
  tip->restY = -6.1f;
  tip->travel = 0.48f;

  auto* control = pen->AddComponent<PenControl>();
  control->tran = button->transform();
  control->_audioSource = pen->AddComponent<engine::AudioSource>();
  control->audioClip = engine::sounds::Request("pen_click");
  // Returned so that BuildScene can attach the counter label, which is not part of the pen.
  return control;
}

// ---- The paper -------------------------------------------------------------------------

engine::TexturePtr PaperTexture() {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "notebook_page";
  tex->width = 512;
  tex->height = 768;
  tex->rgba.resize(static_cast<size_t>(tex->width) * tex->height * 4);
  engine::content::PixelPainter painter(tex->width, tex->height, tex->rgba);
  for (int y = 0; y < tex->height; ++y) {
    for (int x = 0; x < tex->width; ++x) {
      Color c = kPaper;
      const float fy = static_cast<float>(y) + 0.5f;
      // Distance in pixels from the nearest rule; rules are centred on rows 16, 48, 80 and so on.
      const float line = std::abs(std::fmod(fy, 32.0f) - 16.0f);
      // Full colour within 0.6 pixels of the rule, gone at 1.6: rows 15 and 16 get full colour,
      // rows 14 and 17 only a tenth. The last 70 rows stay blank, so the final rule is at 688.
      if (y < tex->height - 70) c = Color::Lerp(c, kLine, std::clamp(1.6f - line, 0.0f, 1.0f));
      const float margin = std::abs(static_cast<float>(x) + 0.5f - 78.0f);
      c = Color::Lerp(c, kMargin, std::clamp(1.8f - margin, 0.0f, 1.0f));
      // Punched holes down the left edge.
      const float hy = std::fmod(fy, 128.0f) - 64.0f, hx = static_cast<float>(x) + 0.5f - 30.0f;
      // Signed distance to a circle of radius 11, negative inside. Centres repeat every 128 rows
      // from 64, which gives six holes on 768 rows.
      const float hole = std::sqrt(hx * hx + hy * hy) - 11.0f;
      // Blended last, so that a hole also cuts through the rules.
      c = Color::Lerp(c, kDesk, std::clamp(0.5f - hole, 0.0f, 1.0f));
      painter.Store(x, y, c);
    }
  }
  return tex;
}

void BuildPaper() {
  GameObject* desk = GameObject::Create("Desk");
  // The desk lies behind the page, and both lie behind the pen, as seen from the camera on the
  // negative z side.
  desk->transform()->SetPosition(Vec3(0, 0, 16.0f));
  desk->AddComponent<engine::MeshRenderer>(
      content::Plane({.size = {40, 40}, .resolution_x = 1, .resolution_y = 1, .facing = content::Axis::kNegZ}),
      materials::Unlit(kDesk));
  GameObject* page = GameObject::Create("Page");
  page->transform()->SetPosition(Vec3(0.3f, 2.6f, 15.5f));
  page->transform()->SetEulerAngles(Vec3(0, 0, -4));
  // The page measures 13.5 by 20.25, the same 2:3 shape as the 512 by 768 texture, so the holes
  // stay round.
  page->AddComponent<engine::MeshRenderer>(
      content::Plane({.size = {13.5f, 20.25f}, .resolution_x = 1, .resolution_y = 1, .facing = content::Axis::kNegZ}),
      toy_kit::SolidUnlit(PaperTexture()));
}

// ---- The scene ----------------------------------------------------------------------

void BuildScene() {
  // The camera shares the pen's x and stands 40 units in front of it. The desk is then 43.5 units
  // away, well inside the far plane at 80.
  toy_kit::MakeStage({
      .background = kDesk,
      .ambient_sky = Color::Hex(0xe6e0f2),
      .ambient_ground = Color::Hex(0xa59a8c),
      .ambient_intensity = 0.95f,
      .camera_position = Vec3(PenControl::kClosedButton.x, 1.9f, PenControl::kClosedButton.z - 40.0f),
      .field_of_view = 28,
      .near_clip = 1,
      .far_clip = 80,
      .sun_direction = glm::normalize(Vec3(-0.45f, -0.5f, 0.74f)),
      .sun_color = Color::Hex(0xfff4e6),
      .sun_intensity = 1.05f});

  BuildPaper();
  PenControl* control = BuildPen();
  control->_txtNumber = toy_kit::MakeCounterLabel("ClickCount", {.caption = "clicks"});
}

// ---- The card picture ---------------------------------------------------------------

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Distance from p to the segment a-b; `along` receives the nearest point's place on it, 0 at a and
// 1 at b. The ends must differ, since their squared distance is the divisor. For a = (0,0) and b =
// (10,0), p = (5,3) gives 3 at 0.5, while p = (14,3) is clamped to b and gives 5.
float Segment(Vec2 p, Vec2 a, Vec2 b, float* along = nullptr) {
  Vec2 ab = b - a;
  float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  if (along) *along = t;
  return glm::length(p - (a + ab * t));
}

// Each pixel is built back to front: paper, scribble, shadow, pen, rings, clip. Row 0 is the
// bottom row. Sizes derive from the shorter side s, so the drawing keeps its proportions at
// different resolutions.
void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  // The pen lies diagonally, writing end at the lower left.
  const Vec2 tip(w * 0.2f, h * 0.2f), top(w * 0.8f, h * 0.8f);
  // `side` is `dir` turned a quarter left, so it points to the upper left of the pen.
  const Vec2 dir = glm::normalize(top - tip), side(-dir.y, dir.x);
  const float r = s * 0.065f;
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color c = kPaper;
      const float line = std::abs(std::fmod(p.y, s * 0.1f) - s * 0.05f);
      c = Color::Lerp(c, kLine, Cover(line - s * 0.004f));
      c = Color::Lerp(c, kMargin, Cover(std::abs(p.x - s * 0.14f) - s * 0.004f));
      // A scribble the pen has just drawn.
      const float wave = p.y - (h * 0.16f + s * 0.03f * std::sin(p.x / s * 38.0f));
      // The scribble stops at 0.2 of the width, exactly where the pen's tip is.
      if (p.x > w * 0.04f && p.x < w * 0.2f) blend(c, Color::Hex(0x3d63c9), 0.9f * Cover(std::abs(wave) - s * 0.006f));
      // Shadow, then the pen from the tip up.
      blend(c, Color::Hex(0x7a6a58), 0.25f * std::clamp(1 - (Segment(p, tip + Vec2(s * 0.03f, -s * 0.03f), top + Vec2(s * 0.03f, -s * 0.03f)) - r) / (s * 0.04f), 0.0f, 1.0f));
      float along = 0;
      const float d = Segment(p, tip, top, &along);
      const float k = glm::dot(p - tip, side) / r;  // -1..1 across the pen
      auto shade = [&](Color base) {
        // Darkens the lower right half, which is the side the shadow falls on, then adds a narrow
        // highlight around k = 0.45 on the upper left. Both must agree with the shadow's offset.
        Color col = Color::Lerp(base, Color(0, 0, 0, 1), 0.25f * std::clamp(-k, 0.0f, 1.0f));
        return Color::Lerp(col, Color(1, 1, 1, 1), 0.45f * std::clamp(1 - std::abs(k - 0.45f) / 0.2f, 0.0f, 1.0f));
      };
      // The radius grows from a quarter of r at the very tip to r at a tenth of the length;
      // halfway, at 0.05, it is 0.625 r.
      const float rr = along < 0.1f ? r * (0.25f + 0.75f * along / 0.1f) : r;  // tapered cone
      // Zones from the tip up: cone, grip, barrel, a thin band, cap. The first bound must match
      // the end of the taper above.
      Color part = along < 0.1f ? kChrome : along < 0.33f ? kGrip : along < 0.78f ? kBarrel : along < 0.8f ? kChrome : kCap;
      if (along > 0.96f) part = Color::Lerp(kCap, Color(1, 1, 1, 1), 0.15f);
      // d - rr is negative inside the pen, so Cover gives a one-pixel soft edge.
      blend(c, shade(part), Cover(d - rr));
      // Grip rings and the clip.
      if (along > 0.1f && along < 0.33f && std::fmod(along * 60.0f, 1.0f) < 0.25f) blend(c, Color(0, 0, 0, 1), 0.15f * Cover(d - rr));
      float ca = 0;
      // The clip runs from 0.6 to 0.9 of the pen's length, shifted 0.7 r towards the lit side.
      const float clip = Segment(p, tip + dir * (0.6f * glm::length(top - tip)) + side * r * 0.7f,
                                 tip + dir * (0.9f * glm::length(top - tip)) + side * r * 0.7f, &ca);
      blend(c, shade(kChrome), Cover(clip - s * 0.018f));
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration ----------------------------------------------------------------------

PL_REGISTER_SCENE(game_36, engine::SceneInfo{.index = 36, .name = "Game_36", .display_name = "Pen Click",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_36
