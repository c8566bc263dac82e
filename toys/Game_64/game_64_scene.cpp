// Spin Pop (scene 64): a round silicone pop fidget with rings of bubbles,
// seen a little from above, that turns under a dragging finger or, in its
// flip mode, turns itself over once every bubble has changed; a tray with the
// two mode buttons and the colour buttons, and the card picture.
//
// Sections: palette and layout, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/image.hpp"
#include "toys/Game_64/fidget_pop_controller.hpp"
#include "toys/Game_64/pop_con.hpp"
#include "toys/pop_effect/button_tray.hpp"
#include "toys/pop_effect/pop_sheet.hpp"
#include "toys/toy_kit/stage.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_64 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace content = engine::content;

// ---- Palette and layout ---------------------------------------------------------

// Bubble colour of each ring, centre first.
const Color kRings[] = {Color::Hex(0xff5d6c), Color::Hex(0xffb13d), Color::Hex(0x5fcf80), Color::Hex(0x4d9dff)};
// Sums to 37 bubbles. PaintPicture repeats the running totals 1, 7 and 19 to find a bubble's ring,
// so a change here must be made there too.
const int kRingCounts[] = {1, 6, 12, 18};
constexpr float kRingStep = 0.9f;
const Color kBody = Color::Hex(0xc8b8ff);
const Color kButtons[] = {Color::Hex(0xff5d6c), Color::Hex(0xff9a3d), Color::Hex(0xffd23f), Color::Hex(0x5fcf80),
                          Color::Hex(0x3fd0d4), Color::Hex(0x4d9dff), Color::Hex(0xa66cff), Color::Hex(0xff8fb8)};
const Color kModeOn = Color::Hex(0x7a5cff), kModeOff = Color::Hex(0xd9d0f5);
const Color kBackground = Color::Hex(0xf3effa);
constexpr int kBubbleLayer = 8;
constexpr float kBubbleRadius = 0.36f;
// The outer ring's centres lie at 3 * 0.9 = 2.7 and its bubbles reach 3.06, which leaves a rim of
// 0.39.
constexpr float kOutline = 3.45f;

// Lists the centres ring by ring from the middle outwards; BuildScene and PaintPicture both rely
// on that order to match a centre with its ring. Ring r has radius 0.9 * r, and even rings are
// shifted by 0.26 rad, about half of ring 2's 30 degree step, so that bubbles do not line up along
// the spokes.
std::vector<Vec2> BubbleCentres() {
  std::vector<Vec2> out;
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < kRingCounts[r]; ++k) {
      const float a = 6.2831853f * k / kRingCounts[r] + (r % 2 ? 0.0f : 0.26f);
      out.emplace_back(std::cos(a) * r * kRingStep, std::sin(a) * r * kRingStep);
    }
  return out;
}

// ---- The scene ------------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kBackground;
  stage.ambient_sky = Color::Hex(0xe2dcf6);
  stage.ambient_ground = Color::Hex(0x9a92b0);
  stage.ambient_intensity = 0.9f;
  stage.camera_position = Vec3(0, 3.4f, -20.5f);
  stage.look_at = Vec3(0, 0.1f, 0);
  stage.sun_direction = Vec3(0.3f, -0.75f, 0.55f);
  stage.sun_color = Color::Hex(0xfff6ec);
  engine::Camera* cam = toy_kit::MakeStage(stage);

  // The root turns and holds the controller; its face (turned to the camera) holds sheet and bubbles.
  GameObject* root = GameObject::Create("RotatingFidget");
  root->SetActive(false);  // the controller wakes once its scene values are set
  root->transform()->SetPosition({0, 0.7f, 0});
  GameObject* face = GameObject::Create("Face", root->transform());
  // The half turn points the face's local +z at the camera, which stands at negative z, so domes
  // built along +z bulge towards the viewer. It sits on a child because the turn-over sets the
  // root's yaw absolutely and would overwrite it there.
  face->transform()->SetLocalEulerAngles({0, 180, 0});

  const std::vector<Vec2> centres = BubbleCentres();
  pop_effect::PopSheetDesc sheet;
  sheet.outline = content::CircleOutline(kOutline, 112);
  // The holes use the same centres as the bubbles below, which keeps every dome over its hole.
  sheet.holes = centres;
  sheet.hole_radius = kBubbleRadius;
  sheet.thickness = 0.16f;
  sheet.round = 0.12f;
  sheet.cell = 0.055f;
  GameObject* body = GameObject::Create("Body", face->transform());
  body->AddComponent<engine::MeshRenderer>(pop_effect::MakePopSheet(sheet), engine::materials::Silicone(kBody));

  content::DomeDesc dome;
  // Slightly wider than the hole, 0.3744 against 0.36, so the dome's rim overlaps the sheet and
  // leaves no gap.
  dome.radius = kBubbleRadius * 1.04f;
  dome.height = 0.28f;
  dome.segments = 24;
  dome.rings = 8;
  dome.axis = content::Axis::kPosZ;
  // A popped dome is turned inside out and the fidget is also seen from behind, so both sides of
  // the surface must be drawn.
  dome.double_sided = true;
  // One mesh serves all bubbles here; each PopCon takes its own copy in Awake, so popping one does
  // not deform the others.
  const engine::MeshPtr dome_mesh = content::Dome(dome);
  int index = 0;
  for (int r = 0; r < 4; ++r) {
    const auto mat = engine::materials::Silicone(kRings[r]);
    // index runs on across the rings while k restarts, following the order of BubbleCentres.
    for (int k = 0; k < kRingCounts[r]; ++k, ++index) {
      GameObject* b = GameObject::Create("Bubble_" + std::to_string(r) + "_" + std::to_string(k), face->transform());
      b->SetLayer(kBubbleLayer);
      b->transform()->SetLocalPosition(Vec3(centres[index], 0));
      b->AddComponent<engine::MeshRenderer>(dome_mesh, mat);
      b->AddComponent<engine::SphereCollider>()->radius = kBubbleRadius;
      b->AddComponent<PopCon>()->numberMin = 0.0f;  // the dome's base plane: every vertex moves
    }
  }

  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<FidgetPopController>();
  controller->_rangeCheck = 60;
  // Must name the layer given to the bubbles above, or the pointer ray finds none of them.
  controller->_layerCheck = engine::LayerMask({kBubbleLayer});
  controller->_mainCamera = cam;
  controller->audioSource = source;
  controller->clipClick = engine::sounds::Request("fidget_pop_deep");
  controller->clipTurn = engine::sounds::Request("fidget_turn");
  controller->speedRotate = 30;
  controller->_autoRotate = false;
  // Activation comes after the bubbles and the controller's fields are in place, because Awake
  // reads _mainCamera and collects the PopCon children, and each PopCon reads numberMin when it
  // builds its popped shape.
  root->SetActive(true);

  GameObject* canvas = pop_effect::MakeTrayCanvas("SpinPopCanvas");
  engine::Ref<FidgetPopController> target(controller);
  // Mode buttons: the lit one is the mode in use.
  auto modes = std::make_shared<std::vector<engine::Image*>>();
  auto pick = [target, modes](bool flip) {
    if (FidgetPopController* c = target.get()) c->_autoRotate = flip;
    if (modes->size() == 2) {
      (*modes)[0]->SetColor(flip ? kModeOff : kModeOn);
      (*modes)[1]->SetColor(flip ? kModeOn : kModeOff);
    }
  };
  // Spin must stay first and Flip second, since pick addresses the images by position. The
  // starting colours match _autoRotate being false.
  auto mode_slots = pop_effect::AddButtonTray(
      canvas, "ModeTray", 300,
      {{"Mode_Spin", kModeOn, nullptr, [pick](engine::Image*) { pick(false); }, nullptr, "Spin"},
       {"Mode_Flip", kModeOff, nullptr, [pick](engine::Image*) { pick(true); }, nullptr, "Flip"}},
      76, 24);
  for (const auto& s : mode_slots) modes->push_back(s.button->GetComponent<engine::Image>());

  std::vector<pop_effect::TrayButton> colours;
  for (size_t i = 0; i < std::size(kButtons); ++i)
    colours.push_back({"Color_" + std::to_string(i), kButtons[i], nullptr, [target](engine::Image* image) {
                         if (FidgetPopController* c = target.get()) c->SelectColor(image);
                       }});
  pop_effect::AddButtonTray(canvas, "ColorTray", 190, colours);
}

// ---- The card picture ------------------------------------------------------------

// The round fidget seen a little from above (an ellipse), its rings of bubbles
// in four colours, a few popped, with a curved arrow for the turn.
void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 center(w * 0.5f, h * 0.52f);
  // Pixels per layout unit: the disc's radius of 3.45 takes 38% of the shorter side, about 195
  // pixels in a 512 pixel picture.
  const float scale = s * 0.38f / kOutline;
  const float squash = 0.82f;
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto mix = &engine::content::PixelPainter::Mix;
  const std::vector<Vec2> centres = BubbleCentres();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 px(x + 0.5f, y + 0.5f);
      Color c = Color::Lerp(Color::Hex(0xf0e6ff), Color::Hex(0xe0f0ff), px.y / static_cast<float>(h));
      Vec2 p = (px - center) / scale;
      // Stretching y back turns the ellipse on screen into a true circle, so disc and bubbles can
      // be tested with plain distances and still appear 82% as tall as wide.
      p.y /= squash;
      // Edge of the disc, seen from above: a darker band under the face.
      const float below = glm::length(Vec2(p.x, p.y + 0.35f)) - kOutline;
      // A soft shadow around the lower disc: full strength up to 0.2 units outside its edge, half
      // at 0.45 and gone at 0.7.
      mix(c, Color::Hex(0x6d5aa8), 0.18f * std::clamp(1.0f - (below - 0.2f) / 0.5f, 0.0f, 1.0f));
      // Multiplying by scale turns the distance into pixels, so the edge blends over one pixel,
      // with half coverage exactly on the outline.
      mix(c, Color::Lerp(kBody, Color::Hex(0x5a4890), 0.35f), std::clamp(0.5f - below * scale, 0.0f, 1.0f));
      const float d = (glm::length(p) - kOutline) * scale;
      // The face's coverage is already zero from d = 0.5 on, so skipping the bubbles beyond one
      // pixel loses nothing.
      if (d < 1) {
        Color face = Color::Lerp(kBody, Color(1, 1, 1, 1), 0.12f);
        for (size_t i = 0; i < centres.size(); ++i) {
          const Vec2 rel = (p - centres[i]) * scale;
          const float r = kBubbleRadius * scale;
          const float dist = glm::length(rel);
          // The dark outline drawn below ends at r + 2, so nothing of this bubble reaches further
          // out.
          if (dist > r + 3) continue;
          const int ring = i == 0 ? 0 : i < 7 ? 1 : i < 19 ? 2 : 3;
          // Picks every seventh bubble, scattered over the rings: 6, 13, 20, 27 and 34. For 6, 30
          // % 7 is 2.
          const bool popped = (i * 5) % 7 == 2;
          mix(face, Color::Hex(0x30204a), 0.18f * std::clamp(r + 2 - dist, 0.0f, 1.0f));
          const float dome = std::clamp(r - dist, 0.0f, 1.0f);
          // Light comes from the upper left: halfway out on that side, at (-0.5r, 0.5r), lit is
          // about 0.45. Popped bubbles reverse the sign, so they are bright on the opposite side
          // and read as hollows.
          float lit = std::clamp(-(rel.x - rel.y) / (r * 2.2f), -1.0f, 1.0f) * (popped ? -1.0f : 1.0f);
          Color shade = popped ? Color::Lerp(kRings[ring], Color::Hex(0x30204a), 0.25f) : kRings[ring];
          // In the second branch lit is zero or negative, so -0.2 * lit is a valid positive blend
          // amount.
          shade = lit > 0 ? Color::Lerp(shade, Color(1, 1, 1, 1), 0.28f * lit) : Color::Lerp(shade, Color::Hex(0x30204a), -0.2f * lit);
          mix(face, shade, dome);
          if (!popped) {
            // A round highlight of radius 0.22r at the upper left with a soft edge; the factor
            // dome keeps it inside the bubble.
            const float hl = glm::length(rel - Vec2(-r * 0.35f, r * 0.38f)) - r * 0.22f;
            mix(face, Color(1, 1, 1, 1), 0.5f * std::clamp(0.5f - hl / (r * 0.18f), 0.0f, 1.0f) * dome);
          }
        }
        mix(c, face, std::clamp(0.5f - d, 0.0f, 1.0f));
      }
      painter.Store(x, y, c);
    }
  }
  // A curved arrow over the top: the fidget turns.
  const Color arrow = Color::Hex(0x7a5cff);
  const float ar = s * 0.43f;
  // Drawn after the pixel loop, which stores every pixel and would erase it. The arc is 24 short
  // chords from 0.55 to 2.55 rad, flattened to half height.
  for (int k = 0; k < 24; ++k) {
    const float a0 = 0.55f + 2.0f * k / 24.0f, a1 = 0.55f + 2.0f * (k + 1) / 24.0f;
    painter.Line(center + Vec2(std::cos(a0), std::sin(a0) * 0.5f) * ar, center + Vec2(std::cos(a1), std::sin(a1) * 0.5f) * ar,
                 s * 0.022f, arrow);
  }
  // 2.55 is the angle where the last chord ends; the two strokes of the arrowhead start there, so
  // it must follow any change to the arc.
  const Vec2 tip = center + Vec2(std::cos(2.55f), std::sin(2.55f) * 0.5f) * ar;
  painter.Line(tip, tip + Vec2(s * 0.05f, s * 0.02f), s * 0.022f, arrow);
  painter.Line(tip, tip + Vec2(s * 0.01f, -s * 0.05f), s * 0.022f, arrow);
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_64, engine::SceneInfo{.index = 64, .name = "Game_64", .display_name = "Spin Pop",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_64
