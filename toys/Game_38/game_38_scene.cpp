// Card Flip (scene 38): twelve face-down memory cards in a grid of fixed
// places; six pairs of pictures (heart, star, sun, flower, moon, leaf) on their
// fronts, a patterned back, and a counter of matched pairs. Also the card
// picture of the home grid.
//
// Sections: pictures, the scene, the card picture, registration.
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_38/card.hpp"
#include "toys/Game_38/card_controller.hpp"
#include "toys/toy_kit/scene_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game_38 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;

const Color kBackground = Color::Hex(0xe8f4ee);
const Color kInk = Color::Hex(0x3f6b5c);
constexpr int kColumns = 3, kRows = 4, kPairs = 6;
// World units. With the gap, neighbouring places lie 1.72 apart across and 2.24 apart down.
const Vec2 kCardSize(1.5f, 2.02f);
constexpr float kGap = 0.22f;
// Width to height is 0.739 against 0.743 for the card, so the pictures are hardly stretched.
constexpr int kTexW = 136, kTexH = 184;

// ---- Pictures -------------------------------------------------------------------

// Signed distance (pixels, negative inside) from `p` to a five-pointed star round `c`, point up.
float StarDistance(Vec2 p, Vec2 c, float r_out, float r_in) {
  // Ten corners, 36 degrees apart from straight up, alternate between the outer radius (even k)
  // and the inner one (odd k).
  Vec2 v[10];
  for (int k = 0; k < 10; ++k) {
    const float a = 3.14159265f * 0.5f + k * 3.14159265f / 5;
    v[k] = c + Vec2(std::cos(a), std::sin(a)) * (k % 2 == 0 ? r_out : r_in);
  }
  // Holds the squared distance to the nearest edge so far; the root is taken once, at the return.
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    // The clamp keeps the nearest point on the edge itself, not on the line beyond its ends; b
    // runs from that point to p.
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Even-odd test: each edge crossed to the right of p flips the flag. An edge passes the first
    // half only if its ends lie on different sides of p's height, so the division by their height
    // difference is never by zero.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -std::sqrt(d) : std::sqrt(d);
}

// One front picture, id 1..kPairs, on a cream card face of w x h.
void PaintFront(PixelPainter& p, int id) {
  const float w = float(p.width()), h = float(p.height());
  const Vec2 c(w * 0.5f, h * 0.5f);
  // Unit for the motifs below, 40.8 pixels at a width of 136. Offsets are from the centre, with y
  // upwards.
  const float s = w * 0.3f;
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xfffaf0), Color::Hex(0xfff3df), y / h); });
  p.RoundRect(c, {w * 0.42f, h * 0.43f}, w * 0.08f, Color(0.9f, 0.84f, 0.72f, 0.35f));
  // Sizes are half extents. This panel covers all but the rim of the darker one before it, leaving
  // a frame of 0.02 w, about 2.7 pixels, at the sides.
  p.RoundRect(c, {w * 0.4f, h * 0.41f}, w * 0.07f, Color::Hex(0xfffdf7));
  switch (id) {
    case 1: {  // heart
      const Color red = Color::Hex(0xff5a6e);
      p.Circle(c + Vec2(-s * 0.42f, s * 0.25f), s * 0.52f, red);
      p.Circle(c + Vec2(s * 0.42f, s * 0.25f), s * 0.52f, red);
      // The square on its corner forms the lower point: its half diagonal is 0.85 s, so the tip
      // lies about 1.1 s below the centre, while the two circles make the lobes.
      p.RoundRect(c + Vec2(0, -s * 0.28f), Vec2(s * 0.6f), s * 0.08f, red, 45);
      p.Circle(c + Vec2(-s * 0.5f, s * 0.45f), s * 0.14f, Color(1, 1, 1, 0.6f));
      break;
    }
    case 2:  // star
      // The box reaches 1.3 s each way, enough to hold the star's 1.15 s points.
      p.Shape(c.x - s * 1.3f, c.y - s * 1.3f, c.x + s * 1.3f, c.y + s * 1.3f, Color::Hex(0xffc93c),
              [&](Vec2 q) { return StarDistance(q, c, s * 1.15f, s * 0.5f); });
      p.Circle(c + Vec2(-s * 0.2f, s * 0.25f), s * 0.12f, Color(1, 1, 1, 0.55f));
      break;
    case 3:  // sun
      // Ten rays, 36 degrees apart, start at 0.8 s, outside the disc of 0.65 s.
      for (int k = 0; k < 10; ++k) {
        const float a = k * 3.14159265f / 5;
        const Vec2 dir(std::cos(a), std::sin(a));
        p.Line(c + dir * s * 0.8f, c + dir * s * 1.2f, s * 0.16f, Color::Hex(0xff9f40));
      }
      p.Circle(c, s * 0.65f, Color::Hex(0xffb347));
      p.Circle(c + Vec2(-s * 0.2f, s * 0.22f), s * 0.15f, Color(1, 1, 1, 0.5f));
      break;
    case 4:  // flower
      // The stem comes first so that the petals cover its upper end.
      p.RoundRect(c + Vec2(0, -s * 0.9f), {s * 0.06f, s * 0.55f}, s * 0.05f, Color::Hex(0x5fb36b));
      for (int k = 0; k < 6; ++k) {
        const float a = k * 3.14159265f / 3;
        // Petal centres lie 0.5 s apart with a radius of 0.36 s, so neighbours overlap. They leave
        // a hole of 0.14 s in the middle, which the yellow disc then fills.
        p.Circle(c + Vec2(std::cos(a), std::sin(a)) * s * 0.5f + Vec2(0, s * 0.2f), s * 0.36f, Color::Hex(0xff8fc8));
      }
      p.Circle(c + Vec2(0, s * 0.2f), s * 0.3f, Color::Hex(0xffd24a));
      break;
    case 5:  // moon
      p.Circle(c, s * 0.85f, Color::Hex(0x6c8cff));
      // The crescent is cut by painting over the disc in the panel's colour, so this value must
      // change together with the panel's. The cut reaches 1.14 s, or 0.34 w, to the right and
      // stays within the panel's 0.4 w.
      p.Circle(c + Vec2(s * 0.42f, s * 0.3f), s * 0.72f, Color::Hex(0xfffdf7));
      p.Circle(c + Vec2(s * 0.7f, -s * 0.65f), s * 0.1f, Color::Hex(0xffd24a));
      p.Circle(c + Vec2(s * 0.95f, s * 0.9f), s * 0.07f, Color::Hex(0xffd24a));
      break;
    // Takes id 6 and also whatever lies outside 1 to 5.
    default: {  // leaf
      const Color green = Color::Hex(0x4fbf7a);
      // A corner radius equal to the half width makes both ends round. The vein runs 1.05 s across
      // and 1.5 s up, which is the same 35 degree lean.
      p.RoundRect(c, {s * 0.48f, s * 0.95f}, s * 0.48f, green, -35);
      p.Line(c + Vec2(-s * 0.6f, -s * 0.85f), c + Vec2(s * 0.45f, s * 0.65f), s * 0.07f, Color::Hex(0x2f8f58));
      break;
    }
  }
}

void PaintBack(PixelPainter& p) {
  const float w = float(p.width()), h = float(p.height());
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0x5aa88f), Color::Hex(0x76c2a6), y / h); });
  p.RoundRect({w * 0.5f, h * 0.5f}, {w * 0.4f, h * 0.41f}, w * 0.07f, Color(1, 1, 1, 0.85f));
  // Painted over the white panel, this leaves a white ring 0.03 w wide, about 4 pixels.
  p.RoundRect({w * 0.5f, h * 0.5f}, {w * 0.37f, h * 0.385f}, w * 0.06f, Color::Hex(0x69b79b));
  // Checkerboard of dots: 18 of the 35 cells have an even sum. The steps run from 0.26 to 0.74 of
  // the width and 0.2 to 0.8 of the height, so the pattern is centred.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 5; ++x)
      if ((x + y) % 2 == 0) p.Circle({w * (0.26f + 0.12f * x), h * (0.2f + 0.1f * y)}, w * 0.035f, Color(1, 1, 1, 0.4f));
}

engine::TexturePtr Painted(const std::string& name, auto paint) {
  auto t = std::make_shared<engine::TextureData>();
  t->name = name;
  t->width = kTexW;
  t->height = kTexH;
  // Four bytes a pixel, 100096 in all. The buffer needs its full size before the painter is set on
  // it.
  t->rgba.assign(size_t(kTexW) * kTexH * 4, 255);
  PixelPainter p(kTexW, kTexH, t->rgba);
  paint(p);
  t->Touch();
  return t;
}

// ---- The scene ------------------------------------------------------------------

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xf2fff8);
  rs.ambient_ground = Color::Hex(0xa9c4b8);
  rs.ambient_intensity = 0.95f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34;
  cam->near_clip = 1;
  cam->far_clip = 60;
  cam->background_color = kBackground;
  // The camera stands on the negative z side of the cards, so the face towards -z is the one the
  // player sees.
  cam_go->transform()->SetPosition({0, 0.95f, -20});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 0.9f;
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.25f, -0.5f, 0.83f)));

  // A felt table under the cards.
  GameObject* table = GameObject::Create("Table");
  engine::content::RoundedBoxDesc td;
  // The card grid measures 4.94 by 8.74, which leaves a border of about a third of a unit all
  // round.
  td.size = {5.6f, 9.45f, 0.2f};
  td.radius = 0.3f;
  table->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox(td),
                                            engine::materials::Silicone(Color::Hex(0xcfe8dc)));
  // Shares the grid's centre height of -0.3. Its front surface is at z 0.15, behind the cards
  // lying at z 0.
  table->transform()->SetPosition({0, -0.3f, 0.25f});

  GameObject* root = GameObject::Create("CardController");
  // Stays inactive while it is filled: the controller's Awake deals the cards, so the lists of
  // cards and places must be complete before it runs.
  root->SetActive(false);
  auto* controller = root->AddComponent<CardController>();
  controller->mainCamera = cam;

  // The places, row by row from the top left.
  const float x0 = -(kColumns - 1) * (kCardSize.x + kGap) * 0.5f;
  // Half the grid's span above its centre: -0.3 + 3 * 2.24 / 2 = 3.06 for the top row, down to
  // -3.66 for the bottom one.
  const float y0 = -0.3f + (kRows - 1) * (kCardSize.y + kGap) * 0.5f;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      GameObject* point = GameObject::Create("Point_" + std::to_string(r * kColumns + c), root->transform());
      point->transform()->SetPosition({x0 + c * (kCardSize.x + kGap), y0 - r * (kCardSize.y + kGap), 0});
      controller->points.push_back(point->transform());
    }

  engine::content::RoundedBoxDesc bd;
  bd.size = {kCardSize.x, kCardSize.y, 0.06f};
  bd.radius = 0.03f;
  const engine::MeshPtr body = engine::content::RoundedBox(bd);
  engine::content::PlaneDesc face;
  // Slightly smaller than the body, so a narrow rim of the body shows round the picture.
  face.size = kCardSize * 0.97f;
  face.resolution_x = face.resolution_y = 1;
  face.facing = engine::content::Axis::kNegZ;
  const engine::MeshPtr back_mesh = engine::content::Plane(face);
  // The same description is used again with only the facing changed, so the back mesh must be
  // built before this line.
  face.facing = engine::content::Axis::kPosZ;
  const engine::MeshPtr front_mesh = engine::content::Plane(face);
  auto back_mat = engine::materials::Unlit(Color(1, 1, 1, 1), Painted("card_back", [](PixelPainter& p) { PaintBack(p); }));
  back_mat->shading = engine::ShadingModel::Unlit;
  auto body_mat = engine::materials::Plastic(Color::Hex(0xfdfaf2));

  for (int i = 0; i < kPairs * 2; ++i) {
    // Neighbouring indices form a pair: 0 and 1 get id 1, 10 and 11 get id 6.
    const int id = i / 2 + 1;
    GameObject* go = GameObject::Create("Card_" + std::to_string(i), root->transform());
    go->AddComponent<engine::MeshRenderer>(body, body_mat);
    // The tap ray needs this collider, and it sits on the same object as the Card because the
    // controller looks for the Card on the object that was hit.
    auto* col = go->AddComponent<engine::BoxCollider>();
    col->size = {kCardSize.x, kCardSize.y, 0.06f};
    auto* card = go->AddComponent<Card>();
    card->id = id;
    GameObject* back = GameObject::Create("Back", go->transform());
    // The body's surface is at 0.03; the extra 0.002 keeps picture and body from flickering
    // through each other. The front has the same gap on the other side.
    back->transform()->SetLocalPosition({0, 0, -0.032f});
    back->AddComponent<engine::MeshRenderer>(back_mesh, back_mat);
    GameObject* front = GameObject::Create("Front", go->transform());
    front->transform()->SetLocalPosition({0, 0, 0.032f});
    auto front_mat = engine::materials::Unlit(
        Color(1, 1, 1, 1), Painted("card_front_" + std::to_string(id), [id](PixelPainter& p) { PaintFront(p, id); }));
    front_mat->shading = engine::ShadingModel::Unlit;
    front->AddComponent<engine::MeshRenderer>(front_mesh, front_mat);
    controller->cards.push_back(card);
  }

  toy_kit::CounterLook look;
  look.ink = kInk;
  look.caption = "Pairs";
  controller->numberText = toy_kit::MakeCounterLabel("PairsNumber", look);
  // Last step, once the cards, places, camera and label are all set.
  root->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(size_t(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xd8efe4), Color::Hex(0xeef8f2), y / float(h)); });
  // Three cards fanned out: a back and two matching hearts face up.
  const float s = float(std::min(w, h));
  // Half extents with nearly the proportions of a real card: in a picture 200 pixels square the
  // card is 104 by 140.
  const Vec2 card(s * 0.26f, s * 0.35f);
  // The second buffer starts as a copy of the first, so both have the full size. The face is
  // painted once and used for two cards.
  std::vector<unsigned char> face(size_t(kTexW) * kTexH * 4, 255), back(face);
  PixelPainter fp(kTexW, kTexH, face), bp(kTexW, kTexH, back);
  PaintFront(fp, 1);
  PaintBack(bp);
  // Positive angles turn counterclockwise, so the left card leans left and the right one leans
  // right. Later cards cover earlier ones where they overlap.
  const float angles[] = {14, 0, -14};
  const Vec2 centres[] = {{w * 0.25f, h * 0.47f}, {w * 0.5f, h * 0.53f}, {w * 0.75f, h * 0.47f}};
  for (int k = 0; k < 3; ++k) {
    const std::vector<unsigned char>& src = k == 0 ? back : face;
    const float a = angles[k] * 3.14159265f / 180;
    // The shadow has the card's tilt, is shifted right and down, and must be painted before the
    // card's own pixels.
    p.RoundRect(centres[k] + Vec2(s * 0.01f, -s * 0.02f), card, s * 0.03f, Color(0.2f, 0.35f, 0.3f, 0.25f), angles[k]);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Vec2 d = Vec2(x + 0.5f, y + 0.5f) - centres[k];
        // Turns the offset back by the card's angle into the card's own axes. Going from picture
        // pixel to card pixel leaves no holes in the tilted card.
        const Vec2 q(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
        if (std::abs(q.x) > card.x || std::abs(q.y) > card.y) continue;
        // Maps -card.x to card.x onto 0 to 136. The right edge itself would give 136, one past the
        // last column, so it is clamped to 135.
        const int tx = std::clamp(int((q.x / card.x * 0.5f + 0.5f) * kTexW), 0, kTexW - 1);
        const int ty = std::clamp(int((q.y / card.y * 0.5f + 0.5f) * kTexH), 0, kTexH - 1);
        const unsigned char* c = &src[(size_t(ty) * kTexW + tx) * 4];
        p.Store(x, y, Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1));
      }
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_38, engine::SceneInfo{.index = 38, .name = "Game_38", .display_name = "Card Flip",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_38
