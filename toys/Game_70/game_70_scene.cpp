// Sensory pin spinner (scene 70): a disc studded with rainbow pins turning
// in a round frame on a stand, with a big push button on top of the frame,
// and the card picture of the home grid.
//
// The button's mount points its local z straight up, so the button's rest
// (1.97) and pressed (1.7) heights on its local z are heights above the
// mount. The piece turns about its local z, which faces the camera; the tap
// target of the piece is a still disc in front of it (tag "Item"), so the
// physics shape never moves while the piece spins.
//
// Sections: palette and pieces, the piece, the frame and button, the scene,
// the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/toy_kit/scene_pieces.hpp"
#include "toys/toy_kit/stage.hpp"
#include "toys/toy_kit/toy_materials.hpp"
#include "toys/Game_70/sensory_pin_controller.hpp"
#include "toys/Game_70/spin_blur.hpp"
#include "toys/Game_70/spin_hum.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game_70 {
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

constexpr float kPi = 3.14159265358979f;
constexpr int kPieceLayer = 8;
constexpr float kPieceRadius = 2.2f;
constexpr int kPins = 96;
constexpr float kPinRadius = 0.14f;

// ---- Palette and pieces ----------------------------------------------------------------

const Color kBackground = Color::Hex(0xe9f3ff);
const Color kFrame = Color::Hex(0xfff6e8);
const Color kStand = Color::Hex(0xb9a6ff);
const Color kButton = Color::Hex(0xff6f7d);
const Color kRainbow[] = {Color::Hex(0xff6b81), Color::Hex(0xffa94d), Color::Hex(0xffe066),
                          Color::Hex(0x69db7c), Color::Hex(0x4dabf7), Color::Hex(0x9775fa)};

// A cylinder whose axis points at the camera (-z).
MeshPtr FacingDisc(float radius, float height, float bevel, int segments = 64) {
  MeshPtr m = content::Cylinder({.radius = radius, .height = height, .segments = segments, .bevel = bevel});
  return content::Transformed(*m, content::MakeTransform(Vec3(0), Vec3(-90, 0, 0)));
}

// A FacingDisc whose front face keeps only its ring from `inner` out: the middle, always behind the piece, would
// be rasterised only to fail the depth test.
MeshPtr FacingRing(float radius, float inner, float height, float bevel, int segments) {
  MeshPtr disc = content::Cylinder({.radius = radius, .height = height, .segments = segments, .bevel = bevel});
  const float top = height * 0.5f;
  auto on_cap = [&](uint32_t i) { return std::abs(disc->positions[i].y - top) < 1e-5f && disc->normals[i].y > 0.999f; };
  std::vector<uint32_t> kept;
  for (size_t t = 0; t + 2 < disc->indices.size(); t += 3) {
    const uint32_t* tri = &disc->indices[t];
    if (!(on_cap(tri[0]) && on_cap(tri[1]) && on_cap(tri[2]))) kept.insert(kept.end(), tri, tri + 3);
  }
  disc->indices = std::move(kept);
  MeshPtr ring = content::Lathe({.profile = {{radius - bevel, top}, {inner, top}}, .segments = segments});
  MeshPtr both = content::Merge({{disc}, {ring}}, "facing_ring");
  return content::Transformed(*both, content::MakeTransform(Vec3(0), Vec3(-90, 0, 0)));
}

// A cylinder along +z (the button's push axis).
MeshPtr AlongZ(float radius, float height, float bevel, float at) {
  MeshPtr m = content::Cylinder({.radius = radius, .height = height, .segments = 48, .bevel = bevel});
  return content::Transformed(*m, content::MakeTransform(Vec3(0, 0, at), Vec3(90, 0, 0)));
}

// ---- The piece -------------------------------------------------------------------------

struct Pin {
  Vec2 at;
  Color colour;
};

// The pins in a sunflower spiral, coloured in six arms so the turn reads at any speed.
std::vector<Pin> PinLayout() {
  std::vector<Pin> pins;
  const float golden = kPi * (3.0f - std::sqrt(5.0f));
  for (int i = 1; i <= kPins; ++i) {
    const float r = (kPieceRadius - 0.32f) * std::sqrt(static_cast<float>(i) / kPins);
    const float a = golden * static_cast<float>(i);
    const float sector = std::fmod(a / (2 * kPi) * 6.0f + r * 0.55f, 6.0f);
    pins.push_back({Vec2(r * std::cos(a), r * std::sin(a)), kRainbow[static_cast<int>(sector) % 6]});
  }
  return pins;
}

// The pins merged into one mesh with their colours. A pin is about 30 pixels across and its ring 3 pixels thick:
// the dome in twelve steps round and three up, the ring in four round its tube, look as round as more.
MeshPtr PinsMesh(const std::vector<Pin>& pins) {
  MeshPtr pin = content::Dome({.radius = kPinRadius, .height = 0.12f, .segments = 12, .rings = 3, .axis = content::Axis::kNegZ});
  MeshPtr ring = content::Torus({.radius = 0.15f, .tube_radius = 0.03f, .segments = 16, .sides = 4});
  std::vector<content::MeshPart> parts;
  for (const Pin& p : pins) {
    const Vec3 at(p.at, -0.14f);
    parts.push_back({pin, content::MakeTransform(at), p.colour});
    parts.push_back({ring, content::MakeTransform(at + Vec3(0, 0, 0.01f), Vec3(-90, 0, 0)),
                     Color::Lerp(p.colour, Color(1, 1, 1, 1), 0.55f)});
  }
  return content::Merge(parts, "sensory_pins");
}

// Motion trails of the pins for a fast spin: behind each pin (clockwise of it, the piece turning
// counter-clockwise) an arc of its colour fading over 50 degrees.
engine::TexturePtr TrailTexture(const std::vector<Pin>& pins) {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "pin_trails";
  tex->width = tex->height = 256;
  tex->rgba.assign(256 * 256 * 4, 0);
  constexpr float kTrail = 50.0f * kPi / 180.0f;
  std::vector<Vec2> polar;  // radius and angle of each pin
  for (const Pin& p : pins) polar.push_back({glm::length(p.at), std::atan2(p.at.y, p.at.x)});
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const Vec2 q = (Vec2(x + 0.5f, y + 0.5f) / 128.0f - Vec2(1)) * kPieceRadius;
      const float r = glm::length(q);
      if (r < 0.3f || r > kPieceRadius) continue;
      const float theta = std::atan2(q.y, q.x);
      float best = 0;
      Color colour(1, 1, 1, 1);
      for (size_t i = 0; i < pins.size(); ++i) {
        const float width = kPinRadius * 0.8f - std::abs(r - polar[i].x);
        if (width <= 0) continue;
        const float behind = std::remainder(polar[i].y - theta, 2 * kPi);
        if (behind < 0 || behind > kTrail) continue;
        const float a = (1 - behind / kTrail) * std::clamp(width / 0.03f, 0.0f, 1.0f);
        if (a > best) {
          best = a;
          colour = pins[i].colour;
        }
      }
      uint8_t* px = tex->Pixel(x, y);
      px[0] = static_cast<uint8_t>(colour.r * 255);
      px[1] = static_cast<uint8_t>(colour.g * 255);
      px[2] = static_cast<uint8_t>(colour.b * 255);
      px[3] = static_cast<uint8_t>(best * best * 255);
    }
  }
  return tex;
}

Transform* BuildPieceAndFrame(Transform* root, Vec3 center) {
  GameObject* piece = GameObject::Create("PinPiece", root);
  piece->transform()->SetLocalPosition(center);
  Piece("Disc", piece->transform(), FacingDisc(kPieceRadius, 0.26f, 0.08f, 96), toy_kit::GlossyPlastic(Color::Hex(0xfdfbff), 0.6f), Vec3(0));
  const std::vector<Pin> pins = PinLayout();
  Piece("Pins", piece->transform(), PinsMesh(pins), toy_kit::GlossyPlastic(Color(1, 1, 1, 1), 0.85f), Vec3(0));
  Piece("Cap", piece->transform(), FacingDisc(0.42f, 0.3f, 0.1f), toy_kit::GlossyPlastic(kStand), Vec3(0, 0, -0.16f));
  Piece("CapDot", piece->transform(), FacingDisc(0.16f, 0.34f, 0.06f, 32), toy_kit::GlossyPlastic(kFrame), Vec3(0, 0, -0.17f));

  // Motion trails of a fast spin, turning with the pins; SpinBlur fades them in.
  MaterialPtr trails = materials::Unlit(Color(1, 1, 1, 0), TrailTexture(pins));
  trails->shading = engine::ShadingModel::TransparentUnlit;
  GameObject* blur = Piece("PinSmear", piece->transform(), content::Plane({.size = {kPieceRadius * 2, kPieceRadius * 2},
                                                                          .resolution_x = 1, .resolution_y = 1,
                                                                          .facing = content::Axis::kNegZ}),
                           trails, Vec3(0, 0, -0.2f));
  blur->GetComponent<engine::MeshRenderer>()->SetEnabled(false);

  // The still tap target of the piece.
  GameObject* grip = GameObject::Create("PinPieceGrip", root);
  grip->transform()->SetLocalPosition(center);
  grip->SetLayer(kPieceLayer);
  grip->SetTag("Item");
  auto* col = grip->AddComponent<engine::BoxCollider>();
  col->size = Vec3(kPieceRadius * 2, kPieceRadius * 2, 0.4f);
  col->center = Vec3(0, 0, -0.1f);

  // Round frame, stand and foot.
  MaterialPtr frame = toy_kit::GlossyPlastic(kFrame, 0.7f);
  Piece("Frame", root, content::Torus({.radius = kPieceRadius + 0.28f, .tube_radius = 0.22f, .segments = 96, .sides = 20}),
        frame, center + Vec3(0, 0, 0.02f), Vec3(-90, 0, 0));
  Piece("Back", root, FacingRing(kPieceRadius + 0.2f, kPieceRadius - 0.2f, 0.12f, 0.04f, 96),
        toy_kit::GlossyPlastic(Color::Hex(0xd9d0ff), 0.4f),
        center + Vec3(0, 0, 0.2f));
  Piece("Axle", root, FacingDisc(0.2f, 0.5f, 0.05f, 24), materials::Metal(Color::Hex(0xd8dde4)), center + Vec3(0, 0, 0.1f));
  Piece("Stand", root, content::Cone({.radius = 0.9f, .top_radius = 0.42f, .height = 1.3f, .segments = 48}),
        toy_kit::GlossyPlastic(kStand), center + Vec3(0, -(kPieceRadius + 0.45f) - 0.55f, 0.1f));
  Piece("Foot", root, content::RoundedBox({.size = {4.0f, 0.7f, 2.0f}, .radius = 0.33f}), toy_kit::GlossyPlastic(kStand),
        center + Vec3(0, -(kPieceRadius + 0.45f) - 1.45f, 0.1f));
  return piece->transform();
}

// ---- The frame and button -------------------------------------------------------------

Transform* BuildButton(Transform* root, Vec3 mount_at) {
  MaterialPtr frame = toy_kit::GlossyPlastic(kFrame, 0.7f);
  Piece("Collar", root, content::Cylinder({.radius = 0.5f, .height = 0.5f, .segments = 48, .bevel = 0.12f}), frame,
        mount_at + Vec3(0, 0.1f, 0));
  GameObject* mount = GameObject::Create("ButtonMount", root);
  mount->transform()->SetLocalPosition(mount_at);
  mount->transform()->SetLocalEulerAngles(Vec3(-90, 0, 0));  // local +z points up
  GameObject* button = GameObject::Create("PushButton", mount->transform());
  button->transform()->SetLocalPosition(Vec3(0, 0, SensoryPinController::kButtonUp));
  Piece("Stem", button->transform(), AlongZ(0.24f, 1.8f, 0.05f, -1.1f), materials::Metal(Color::Hex(0xd8dde4)), Vec3(0));
  Piece("Cap", button->transform(), AlongZ(0.78f, 0.42f, 0.16f, 0.05f), toy_kit::GlossyPlastic(kButton, 0.85f), Vec3(0));
  Piece("Top", button->transform(),
        content::Transformed(*content::Dome({.radius = 0.62f, .height = 0.14f, .segments = 48, .rings = 6}),
                             content::MakeTransform(Vec3(0, 0, 0.26f), Vec3(90, 0, 0))),
        toy_kit::GlossyPlastic(Color::Lerp(kButton, Color(1, 1, 1, 1), 0.2f), 0.9f), Vec3(0));
  return button->transform();
}

// ---- The scene ---------------------------------------------------------------------------

void BuildScene() {
  engine::Camera* cam = toy_kit::MakeStage({
      .background = kBackground,
      .ambient_sky = Color::Hex(0xdde6f6),
      .ambient_ground = Color::Hex(0x9b98b0),
      .ambient_intensity = 0.95f,
      .camera_position = Vec3(0, 0.2f, -21),
      .field_of_view = 32,
      .near_clip = 1,
      .far_clip = 60,
      .sun_direction = glm::normalize(Vec3(0.3f, -0.65f, 0.7f)),
      .sun_color = Color::Hex(0xfff6ec),
      .sun_intensity = 1.05f});

  GameObject* root = GameObject::Create("SensoryPin");
  const Vec3 center(0, -0.35f, 0);
  Transform* piece = BuildPieceAndFrame(root->transform(), center);
  Transform* button = BuildButton(root->transform(), center + Vec3(0, kPieceRadius + 0.55f, 0));

  auto* controller = root->AddComponent<SensoryPinController>();
  controller->_btnTrans = button;
  controller->_pinTrans = piece;
  controller->_audioSource = root->AddComponent<engine::AudioSource>();
  controller->_clipClick = engine::sounds::Request("pin_button");
  controller->_mainCamera = cam;
  controller->rangeCheck = 60;
  controller->layerMask = engine::LayerMask({kPieceLayer});

  auto* smear = root->AddComponent<SpinBlur>();
  smear->spinner = controller;
  smear->disc = piece->Find("PinSmear")->game_object()->GetComponent<engine::MeshRenderer>();

  GameObject* hum_go = GameObject::Create("SpinHum", root->transform());
  auto* hum = hum_go->AddComponent<SpinHum>();
  hum->piece = piece;
  hum->fullSpeed = controller->_maxSpeed;
  hum->audioSource = hum_go->AddComponent<engine::AudioSource>();
  hum->audioSource->SetClip(engine::sounds::Request("spinner_whirr_loop"));
}

// ---- The card picture --------------------------------------------------------------------

float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.44f);
  const float R = s * 0.3f;
  const float golden = kPi * (3.0f - std::sqrt(5.0f));
  std::vector<Vec2> pins;
  std::vector<Color> colours;
  for (int i = 1; i <= 70; ++i) {
    const float r = (R - s * 0.035f) * std::sqrt(static_cast<float>(i) / 70.0f);
    const float a = golden * static_cast<float>(i);
    pins.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
    const float sector = std::fmod(a / (2 * kPi) * 6.0f + r / R * 1.2f, 6.0f);
    colours.push_back(kRainbow[static_cast<int>(sector) % 6]);
  }
  const float pin_r = s * 0.019f;
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      Color col = Color::Lerp(Color::Hex(0xf3eaff), Color::Hex(0xe1f0ff), p.y / static_cast<float>(h));
      const float d = glm::length(p - c);
      // Motion arcs, the button and its stem, the frame, the disc and its pins.
      const float ang = std::atan2(p.y - c.y, p.x - c.x);
      for (int k = 0; k < 2; ++k) {
        const float da = std::remainder(ang - (0.6f + kPi * k), 2 * kPi);
        if (da > 0 && da < 0.8f) blend(col, Color(1, 1, 1, 1), 0.8f * Cover(std::abs(d - R * 1.3f) - s * 0.008f) * (1 - da / 0.8f));
      }
      const float stem = std::max(std::abs(p.x - c.x) - s * 0.025f, std::abs(p.y - (c.y + R * 1.28f)) - R * 0.2f);
      blend(col, Color::Hex(0xc9ced8), Cover(stem));
      const Vec2 cap = (p - Vec2(c.x, c.y + R * 1.5f)) / Vec2(s * 0.13f, s * 0.05f);
      blend(col, kButton, Cover((glm::length(cap) - 1) * s * 0.05f));
      blend(col, Color(1, 1, 1, 1), 0.45f * Cover((glm::length(cap - Vec2(-0.35f, 0.3f)) - 0.3f) * s * 0.05f));
      blend(col, kFrame, Cover(d - R * 1.1f));
      blend(col, Color::Hex(0xd8cfff), 0.5f * Cover(std::abs(d - R * 1.1f) - s * 0.004f));
      blend(col, Color::Hex(0xfdfbff), Cover(d - R));
      for (size_t i = 0; i < pins.size(); ++i) {
        const float pd = glm::length(p - pins[i]);
        if (pd > pin_r + 2) continue;
        blend(col, colours[i], Cover(pd - pin_r));
        blend(col, Color(1, 1, 1, 1), 0.5f * Cover(glm::length(p - pins[i] - Vec2(-pin_r, pin_r) * 0.3f) - pin_r * 0.35f));
      }
      blend(col, kStand, Cover(d - s * 0.05f));
      painter.Store(x, y, col);
    }
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------------

PL_REGISTER_SCENE(game_70, engine::SceneInfo{.index = 70, .name = "Game_70", .display_name = "Pin Spinner",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_70
