// Glass Cleaning (scene 29): a dirty window pane in a wooden frame before a
// sunny garden; the finger wipes the grime away and the pane turns dirty
// again the moment it is clean. Also the card picture of the home grid.
//
// Sections: palette and textures, the scene, the card picture, registration.
#include "platform/content/mesh_library.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/paint/paintable_texture.hpp"
#include "platform/paint/texture_change_counter.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "toys/Game_29/clean_script.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Game_29 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;

// ---- Palette and textures -------------------------------------------------------

const Color kWall = Color::Hex(0xf3e6d8);
const Color kFrame = Color::Hex(0xf7f2ea);
const Vec2 kPaneSize(5.2f, 6.6f);
// Must keep the proportions of kPaneSize: 400 / 5.2 and 508 / 6.6 both give about 77 pixels per
// unit, so a round brush in pixels also looks round on the pane.
constexpr int kTexW = 400, kTexH = 508;  // pane texture, about 80 pixels per unit

engine::TexturePtr NewTexture(const char* name, int w, int h) {
  auto t = std::make_shared<engine::TextureData>();
  t->name = name;
  t->width = w;
  t->height = h;
  // Four bytes per pixel, all zero, so a new texture starts fully transparent black until a
  // painter or pixel loop fills it.
  t->rgba.assign(size_t(w) * h * 4, 0);
  return t;
}

// The garden behind the glass: sky, sun, hills and a tree.
void PaintGarden(PixelPainter& p) {
  // All positions scale with the painter's size, because the same garden is drawn into the 360 x
  // 460 view texture and into the card picture. Layers go from back to front, with y counted
  // upwards.
  const float w = float(p.width()), h = float(p.height());
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xcfeaff), Color::Hex(0x7cc0f2), y / h); });
  p.SoftCircle({w * 0.72f, h * 0.78f}, w * 0.08f, w * 0.05f, Color::Hex(0xfff4c4));
  for (int i = 0; i < 3; ++i) {  // clouds
    // Cloud centres are at 0.2, 0.48 and 0.76 of the width, the middle one slightly lower. Each is
    // four puffs spread from -0.06 to +0.06 of the width around its centre.
    const Vec2 c(w * (0.2f + 0.28f * i), h * (0.86f - 0.07f * (i % 2)));
    for (int k = 0; k < 4; ++k)
      p.SoftCircle(c + Vec2((k - 1.5f) * w * 0.04f, (k % 2) * w * 0.02f), w * 0.045f, 2, Color(1, 1, 1, 0.9f));
  }
  // The far hill has to be filled before the near one, which covers its lower part. It dips no
  // lower than 0.38 of the height and the near hill stays below 0.35, so a strip of the lighter
  // green shows across the full width.
  p.FillBelow([&](int x) { return h * 0.42f + std::sin(x / w * 5.0f) * h * 0.04f; }, Color::Hex(0x8fd17e));
  p.FillBelow([&](int x) { return h * 0.3f + std::sin(x / w * 3.0f + 2) * h * 0.05f; }, Color::Hex(0x62b768));
  const Vec2 tree(w * 0.28f, h * 0.36f);
  p.RoundRect(tree + Vec2(0, -h * 0.02f), {w * 0.025f, h * 0.08f}, 4, Color::Hex(0x8a5a3c));
  p.Circle(tree + Vec2(0, h * 0.1f), w * 0.13f, Color::Hex(0x3f9a55));
  p.Circle(tree + Vec2(-w * 0.06f, h * 0.13f), w * 0.08f, Color::Hex(0x4fae62));
  // (i * 5) % 3 runs 0, 2, 1 and repeats, which scatters the flowers over three heights, 0.1, 0.22
  // and 0.16 of the picture, instead of lining them up.
  for (int i = 0; i < 14; ++i)  // flowers in the grass
    p.Circle({w * (0.05f + 0.068f * i), h * (0.1f + 0.06f * ((i * 5) % 3))}, w * 0.012f,
             i % 3 == 0 ? Color::Hex(0xff8fb1) : (i % 3 == 1 ? Color::Hex(0xffe066) : Color(1, 1, 1, 1)));
}

engine::TexturePtr GardenTexture() {
  engine::TexturePtr t = NewTexture("garden_view", 360, 460);
  PixelPainter p(t->width, t->height, t->rgba);
  PaintGarden(p);
  t->Touch();
  return t;
}

// Clean glass: nearly clear, with a faint diagonal sheen.
engine::TexturePtr CleanGlassTexture() {
  engine::TexturePtr t = NewTexture("glass_clean", kTexW, kTexH);
  for (int y = 0; y < kTexH; ++y)
    for (int x = 0; x < kTexW; ++x) {
      // Distance from a slanted line, as a fraction of the texture width. At y = 0 the line is at
      // x = 220, and it moves 60 pixels to the left for every 100 rows.
      const float band = std::abs((x + y * 0.6f) / kTexW - 0.55f);
      // Strongest on the line and gone at a distance of 0.08, which is 32 pixels along a row.
      const float sheen = std::clamp(1.0f - band / 0.08f, 0.0f, 1.0f) * 0.16f;
      uint8_t* px = t->Pixel(x, y);
      px[0] = 235, px[1] = 246, px[2] = 255;
      // Alpha is 13 of 255 on plain glass and 54 in the middle of the sheen, so the garden stays
      // visible through a wiped pane.
      px[3] = static_cast<uint8_t>(std::lround((0.05f + sheen) * 255));
    }
  t->Touch();
  return t;
}

// Grime: mottled brown-grey dust, darker blotches and a few drips, nearly opaque.
engine::TexturePtr DirtTexture() {
  engine::TexturePtr t = NewTexture("glass_dirt", kTexW, kTexH);
  for (int y = 0; y < kTexH; ++y)
    for (int x = 0; x < kTexW; ++x) {
      const Vec2 q(x / 80.0f, y / 80.0f);
      // Coordinates are divided by 80 so that the noise has a fixed grain in pixels. Its seeds are
      // constants, so the dirt looks the same on each run.
      const float n = engine::content::Fbm(q * 1.6f, 29, 5);
      // Only noise above 0.55 makes a blotch, and it is at full strength from 0.8 on, giving
      // separate spots rather than an even haze.
      const float blot = std::clamp((engine::content::Fbm(q * 0.7f + Vec2(3.1f), 7, 3) - 0.55f) * 4.0f, 0.0f, 1.0f);
      // Product of three factors. The first makes streaks about 62 pixels apart (23 / 0.37) and
      // some 9 pixels wide; the second is zero up to 45 percent of the height and full from about
      // 78 percent; the third switches streaks off where a noise that depends on x alone is 0.62
      // or less, so they do not form a regular comb.
      const float drip = std::clamp(1.0f - std::abs(std::fmod(x * 0.37f, 23.0f) - 11.5f) / 1.6f, 0.0f, 1.0f) *
                         std::clamp((y / float(kTexH) - 0.45f) * 3.0f, 0.0f, 1.0f) *
                         (engine::content::ValueNoise({x / 23.0f, 0.5f}, 3) > 0.62f ? 1.0f : 0.0f);
      Color c = Color::Lerp(Color::Hex(0xb9ab93), Color::Hex(0x8d7d66), n);
      c = Color::Lerp(c, Color::Hex(0x6f5f4b), blot * 0.7f + drip * 0.5f);
      uint8_t* px = t->Pixel(x, y);
      px[0] = static_cast<uint8_t>(c.r * 255), px[1] = static_cast<uint8_t>(c.g * 255);
      px[2] = static_cast<uint8_t>(c.b * 255);
      // Without noise or blotch the alpha is 0.86, or 219 of 255; with both at 1 it reaches 255.
      // The clamp keeps the value in range for the cast to a byte.
      px[3] = static_cast<uint8_t>(std::lround(std::clamp(0.86f + 0.1f * n + 0.04f * blot, 0.0f, 1.0f) * 255));
    }
  t->Touch();
  return t;
}

// ---- The scene ------------------------------------------------------------------

GameObject* Bar(const char* name, Vec3 at, Vec3 size, const engine::MaterialPtr& mat) {
  // Both the position and the size refer to the whole bar: at is its centre and size its full
  // extent, which the frame sums below rely on.
  GameObject* go = GameObject::Create(name);
  engine::content::RoundedBoxDesc d;
  d.size = size;
  d.radius = 0.06f;
  go->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox(d), mat);
  go->transform()->SetPosition(at);
  return go;
}

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kWall;
  rs.ambient_sky = Color::Hex(0xfff3e6);
  rs.ambient_ground = Color::Hex(0xb8a58f);
  rs.ambient_intensity = 0.95f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34;
  cam->near_clip = 1;
  cam->far_clip = 60;
  cam->background_color = kWall;
  cam_go->transform()->SetPosition({0, 0.75f, -20});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.0f;
  light->color = Color::Hex(0xfff4e6);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.3f, -0.6f, 0.75f)));

  // The garden behind the glass.
  GameObject* view = GameObject::Create("GardenView");
  engine::content::PlaneDesc pd;
  pd.size = kPaneSize;
  pd.resolution_x = pd.resolution_y = 1;
  // Faces the camera, which stands at z = -20. The same description is used again for the pane, so
  // glass and garden have equal size.
  pd.facing = engine::content::Axis::kNegZ;
  view->AddComponent<engine::MeshRenderer>(engine::content::Plane(pd), engine::materials::Unlit(Color(1, 1, 1, 1), GardenTexture()));
  view->GetComponent<engine::MeshRenderer>()->material()->shading = engine::ShadingModel::Unlit;
  // Same centre height as the pane but 0.27 further from the camera, so the garden is seen through
  // the glass.
  view->transform()->SetPosition({0, 0.3f, 0.25f});

  // The window frame around it: four bars and a sill.
  auto frame = engine::materials::Plastic(kFrame);
  // The pane is centred at y = 0.3, so its edges are at x = -2.6 and 2.6, y = -3.0 and 3.6. Each
  // bar is moved out by half its own thickness to touch the edge without covering the glass; the
  // top bar, for example, is centred at 3.6 + 0.21 = 3.81.
  const float fw = 0.42f, hw = kPaneSize.x * 0.5f, hh = kPaneSize.y * 0.5f;
  // Top and bottom bars are longer by two bar widths, 6.04 in all, and fill the corners; the side
  // bars are only as tall as the pane.
  Bar("FrameTop", {0, 0.3f + hh + fw * 0.5f, 0}, {kPaneSize.x + 2 * fw, fw, 0.5f}, frame);
  Bar("FrameBottom", {0, 0.3f - hh - fw * 0.5f, 0}, {kPaneSize.x + 2 * fw, fw, 0.5f}, frame);
  Bar("FrameLeft", {-hw - fw * 0.5f, 0.3f, 0}, {fw, kPaneSize.y, 0.5f}, frame);
  Bar("FrameRight", {hw + fw * 0.5f, 0.3f, 0}, {fw, kPaneSize.y, 0.5f}, frame);
  // The sill's upper face is at -3.42, exactly the lower edge of the bottom bar. It is deeper than
  // the frame and reaches 0.5 further towards the camera.
  Bar("Sill", {0, 0.3f - hh - fw - 0.12f, -0.25f}, {kPaneSize.x + 2 * fw + 0.6f, 0.24f, 1.0f},
      engine::materials::Plastic(Color::Hex(0xe9dccb)));

  // The pane: painted texture, its counter and the script that keeps it dirty.
  engine::TexturePtr clean = CleanGlassTexture();
  GameObject* pane = GameObject::Create("GlassPane");
  // Kept inactive until the paint, the counter and the script have their fields and references to
  // one another.
  pane->SetActive(false);
  pane->transform()->SetPosition({0, 0.3f, -0.02f});
  auto* paint = pane->AddComponent<engine::PaintableTexture>();
  paint->camera = cam;
  paint->size = kPaneSize;
  paint->start_texture = DirtTexture();
  paint->tint = Color(1, 1, 1, 1);
  // The wiping source and the counter's target below are the same texture. If they differed,
  // wiping would not bring the pane closer to what is measured, and CleanScript might not see the
  // ratio fall low enough to reset it.
  paint->source_texture = clean;
  // In texture pixels: at about 77 pixels per unit the brush reaches 0.6 units from the finger.
  // Changing the texture size changes the size of the wipe as well.
  paint->brush.radius_px = 46;
  paint->brush.hardness = 0.55f;
  paint->brush.strength = 0.75f;
  auto* counter = pane->AddComponent<engine::TextureChangeCounter>();
  counter->paintable = paint;
  counter->target_texture = clean;
  counter->tolerance = 24;
  auto* script = pane->AddComponent<CleanScript>();
  script->changeCounter = counter;
  script->paintableTexture = paint;
  pane->SetActive(true);
  // The material shows the component's own texture rather than the dirt texture it started from,
  // so that wiping becomes visible on the pane.
  auto glass = engine::materials::Unlit(Color(1, 1, 1, 1), paint->texture());
  pane->AddComponent<engine::MeshRenderer>(engine::content::Plane(pd), glass);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(size_t(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xf6e7d7), Color::Hex(0xfbf1e6), y / float(h)); });
  const float s = float(std::min(w, h));
  const Vec2 c(w * 0.5f, h * 0.5f);
  const Vec2 half(s * 0.3f, s * 0.36f);
  // A soft brown shadow, slightly larger than the frame and shifted down and right, has to be
  // painted before the frame that covers most of it.
  p.RoundRect(c + Vec2(s * 0.01f, -s * 0.02f), half + Vec2(s * 0.06f), s * 0.04f, Color(0.4f, 0.3f, 0.2f, 0.25f));
  p.RoundRect(c, half + Vec2(s * 0.05f), s * 0.035f, kFrame);
  // The garden, then grime over all but a wiped swirl.
  std::vector<unsigned char> garden(size_t(w) * h * 4, 255);
  // PaintGarden fills the whole area of its painter, so it gets a buffer of its own; painting
  // straight into the picture would overwrite the wall and frame. Only the pane's rectangle is
  // copied over below.
  PixelPainter g(w, h, garden);
  PaintGarden(g);
  // Since s is the smaller side, half extents of 0.3 and 0.36 of s keep the loop inside the
  // picture and the buffer index in range.
  for (int y = int(c.y - half.y); y < int(c.y + half.y); ++y)
    for (int x = int(c.x - half.x); x < int(c.x + half.x); ++x) {
      const unsigned char* gp = &garden[(size_t(y) * w + x) * 4];
      Color col(gp[0] / 255.0f, gp[1] / 255.0f, gp[2] / 255.0f, 1);
      // Position within the pane, from -1 to 1 on both axes, so the stroke keeps its shape at any
      // picture size.
      const Vec2 q((x - c.x) / half.x, (y - c.y) / half.y);
      // Wiped stroke: a wavy band across the pane.
      const float band = std::abs(q.y - 0.35f * std::sin(q.x * 3.2f) + 0.05f) - 0.22f;
      // The band value is negative inside the stroke, which clamps to no dirt, and grows outside
      // it. The factor with s keeps the soft edge about 7 pixels high at any size: 1 / (0.05 s) of
      // a half height of 0.36 s.
      const float dirt = std::clamp(band * s * 0.05f, 0.0f, 1.0f);
      const float n = engine::content::Fbm(Vec2(x, y) / (s * 0.08f), 5, 4);
      Color grime = Color::Lerp(Color::Hex(0xb9ab93), Color::Hex(0x857560), n);
      // Even at full dirt a tenth of the garden shows through.
      col = Color::Lerp(col, grime, dirt * 0.9f);
      p.Store(x, y, col);
    }
  // A half transparent glint near the top of the pane, painted last so that it lies over garden
  // and grime alike.
  p.Line(c + Vec2(-half.x * 0.3f, half.y * 0.55f), c + Vec2(half.x * 0.15f, half.y * 0.85f), s * 0.02f,
         Color(1, 1, 1, 0.5f));
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_29, engine::SceneInfo{.index = 29, .name = "Game_29", .display_name = "Glass Cleaning",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_29
