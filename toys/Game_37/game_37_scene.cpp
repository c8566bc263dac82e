// Breathing guide scene: a dusk gradient with slow drifting glows, a glowing
// orb that breathes (the picture BreathController scales), its caption and a
// quiet hint; the card picture painter; the registration.
//
// Sections: textures, the scene, the card picture.
#include "toys/Game_37/breath_controller.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/content/texture_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_37 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Dusk palette: periwinkle sky, lavender, a peach horizon.
const Color kSkyTop = Color::Hex(0x9dacea);
const Color kSkyMid = Color::Hex(0xc9b8ec);
const Color kSkyLow = Color::Hex(0xffd8cc);
const Color kInk = Color::Hex(0x565b8f);

// ---- Textures -------------------------------------------------------------------

float Smooth(float e0, float e1, float x) {
  // Needs e0 below e1, since their difference is the divisor. The result eases from 0 to 1: a
  // quarter of the way gives 0.156, halfway 0.5.
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A square texture painted per pixel from the distance to its centre (0 centre, 1 edge circle).
template <class Fn>
engine::TexturePtr RadialTexture(const char* name, int size, Fn colour_at) {
  // The painter function gets the distance from the centre, the offsets dx and dy, and the width
  // of one pixel in the same units. Distances exceed 1 in the corners, up to about 1.41, so it
  // must handle them.
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = name;
  tex->width = tex->height = size;
  tex->rgba.resize(static_cast<size_t>(size) * size * 4);
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The added 0.5 samples pixel centres, which keeps the picture symmetric about its middle.
      float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      Color c = colour_at(std::sqrt(dx * dx + dy * dy), dx, dy, 1.0f / half);
      uint8_t* p = tex->Pixel(x, y);
      // Clamping comes first because a value outside 0..1 would not fit the byte; the 0.5 rounds
      // to the nearest step.
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
    }
  tex->Touch();
  return tex;
}

// The breathing orb: pearl white at the heart through blush to lilac, a lit
// upper left, and an anti-aliased rim.
engine::TexturePtr OrbTexture() {
  return RadialTexture("breath_orb", 512, [](float r, float dx, float dy, float px) {
    Color c = engine::content::SampleGradient(
        {{0.0f, Color::Hex(0xfffaf6)}, {0.45f, Color::Hex(0xffe3ee)}, {0.8f, Color::Hex(0xf6c4e0)},
         {1.0f, Color::Hex(0xdcb4ef)}},
        r);
    // Soft light from the upper left.
    float lit = std::max(0.0f, 1.0f - std::hypot(dx + 0.35f, dy - 0.4f) / 0.9f);
    // The light is centred at (-0.35, 0.4) and reaches 0.9 units. Squaring makes it fall off
    // softly, and it adds at most 35 percent white.
    c = Color::Lerp(c, Color(1, 1, 1, 1), 0.35f * lit * lit);
    // Opaque up to 1.5 pixels inside the edge circle, then fading to clear at 1, so the corners of
    // the square do not show.
    c.a = 1.0f - Smooth(1.0f - 1.5f * px, 1.0f, r);
    return c;
  });
}

// White glow falling off to nothing.
engine::TexturePtr HaloTexture() {
  return RadialTexture("breath_halo", 256, [](float r, float, float, float) {
    // The test keeps the base from going negative in the corners, where a fractional power has no
    // real result. Halfway out the alpha is about 0.29.
    float a = r >= 1.0f ? 0.0f : std::pow(1.0f - r, 1.8f);
    return Color(1.0f, 0.97f, 0.99f, a);
  });
}

// A thin bright ring at radius 0.92 with a soft inner glow.
engine::TexturePtr RingTexture() {
  return RadialTexture("breath_ring", 512, [](float r, float, float, float px) {
    float w = 2.2f * px;
    // Solid to 1.1 pixels either side of the radius, then fading over another 1.5. Working in
    // pixel widths keeps the line equally thin at other texture sizes.
    float line = 1.0f - Smooth(w * 0.5f, w * 0.5f + 1.5f * px, std::abs(r - 0.92f));
    float glow = 0.25f * std::exp(-std::pow((r - 0.9f) / 0.06f, 2.0f));
    // The clamp matters on the line itself, where 0.85 plus a glow of about 0.22 exceeds 1.
    return Color(1, 1, 1, std::clamp(line * 0.85f + glow, 0.0f, 1.0f));
  });
}

engine::TexturePtr SkyTexture() {
  engine::content::LinearGradientDesc g;
  // The colour changes only with height, so a few columns are enough for a picture stretched over
  // the canvas.
  g.width = 8;
  g.height = 512;
  g.stops = {{0.0f, kSkyLow}, {0.45f, kSkyMid}, {1.0f, kSkyTop}};
  engine::TexturePtr tex = engine::content::LinearGradient(g);
  tex->name = "breath_sky";
  return tex;
}

// ---- The scene ------------------------------------------------------------------

RectTransform* Rt(engine::Component* c) { return c->game_object()->GetComponent<RectTransform>(); }

engine::Image* MakeImage(const std::string& name, engine::Transform* parent, Color color,
                         engine::TexturePtr texture = nullptr) {
  GameObject* go = engine::CreateUiObject(name, parent);
  auto* img = go->AddComponent<engine::Image>();
  img->SetColor(color);
  if (texture) img->SetTexture(std::move(texture));
  // Decoration only, so it does not catch the pointer.
  img->SetRaycastTarget(false);
  return img;
}

engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                        Color color) {
  GameObject* go = engine::CreateUiObject(name, parent);
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

// A large soft glow that drifts slowly back and forth.
void MakeDriftingGlow(engine::Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos, float size,
                      Color color, Vec2 drift, float period, engine::TexturePtr halo) {
  engine::Image* glow = MakeImage(name, parent, color, std::move(halo));
  // Must come before the move is set up, because the target is computed from the placed position.
  Rt(glow)->Place(anchor, pos, {size, size});
  engine::Transform* t = glow->transform();
  // `period` is the time one way; the glow then returns by the same path, so 9 s means 18 s there
  // and back, repeated without end.
  engine::tween::LocalMove(t, t->local_position() + Vec3(drift, 0), period)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void BuildScene() {
  auto& rs = engine::RenderSettings::Get();
  rs.background = kSkyMid;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->background_color = kSkyMid;
  cam->orthographic = true;

  GameObject* canvas_go = engine::CreateUiObject("BreathCanvas");
  auto* scaler = canvas_go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  // Zero scales by width alone: the canvas stays 720 units wide, so the 640-unit labels fit, and a
  // taller screen just gains height.
  scaler->SetMatchWidthOrHeight(0);
  auto* canvas = canvas_go->AddComponent<engine::Canvas>();
  canvas->SetScaler(scaler);
  engine::Transform* root = canvas_go->transform();

  // Created first so that it is drawn behind everything added to the root later.
  engine::Image* sky = MakeImage("Sky", root, Color(1, 1, 1, 1), SkyTexture());
  Rt(sky)->Stretch();

  // One nearly white texture serves the drifting glows and the orb's halo, aura and heart; each
  // image supplies its own tint and size.
  engine::TexturePtr halo = HaloTexture();
  // The one-way times of 9, 11 and 13 s have no common factor, so the three glows take about 43
  // minutes to repeat their joint pattern.
  MakeDriftingGlow(root, "GlowHigh", {0, 1}, {90, -330}, 560, Color::Hex(0xe9e4ff, 0.55f), {70, -30}, 9.0f, halo);
  MakeDriftingGlow(root, "GlowLow", {1, 0}, {-60, 240}, 620, Color::Hex(0xffe6dc, 0.65f), {-80, 40}, 11.0f, halo);
  MakeDriftingGlow(root, "GlowSide", {0, 0.5f}, {-40, -80}, 420, Color::Hex(0xf7dcff, 0.45f), {50, 60}, 13.0f, halo);

  // The picture that breathes: halo, ring and orb scaled together about their centre.
  GameObject* picture = engine::CreateUiObject("BreathPicture", root);
  auto* picture_rt = picture->GetComponent<RectTransform>();
  // The layers below are centred on this object and sized in its units, so scaling it alone makes
  // them breathe as one.
  picture_rt->Place({0.5f, 0.56f}, {0, 0}, {400, 400});
  engine::Image* glow = MakeImage("Halo", picture->transform(), Color::Hex(0xfff4fb, 0.9f), halo);
  Rt(glow)->Place({0.5f, 0.5f}, {0, 0}, {660, 660});
  engine::Image* ring = MakeImage("Ring", picture->transform(), Color(1, 1, 1, 0.75f), RingTexture());
  // The line lies at 0.92 of the radius, a circle about 423 wide around the 340 orb. At the full
  // scale of 1.3 it grows to about 550 and still fits the 720-unit width.
  Rt(ring)->Place({0.5f, 0.5f}, {0, 0}, {460, 460});
  engine::Image* aura = MakeImage("Aura", picture->transform(), Color::Hex(0xffcfe8, 0.85f), halo);
  Rt(aura)->Place({0.5f, 0.5f}, {0, 0}, {520, 520});
  engine::Image* orb = MakeImage("Orb", picture->transform(), Color(1, 1, 1, 1), OrbTexture());
  Rt(orb)->Place({0.5f, 0.5f}, {0, 0}, {340, 340});
  // Child of the orb, so it lies over it and brightens its middle.
  engine::Image* heart = MakeImage("Heart", orb->transform(), Color(1, 1, 1, 0.55f), halo);
  Rt(heart)->Place({0.5f, 0.5f}, {0, 0}, {200, 200});

  // A child of the root rather than of the picture, so the text keeps its size while the orb
  // breathes.
  engine::Text* caption = MakeLabel("Caption", root, "Breath In", 66, kInk);
  Rt(caption)->Place({0.5f, 0}, {0, 250}, {640, 110});
  engine::Text* hint = MakeLabel("Hint", root, "Follow the circle", 28, Color(kInk.r, kInk.g, kInk.b, 0.55f));
  Rt(hint)->Place({0.5f, 0}, {0, 168}, {640, 60});

  GameObject* ctrl_go = GameObject::Create("BreathController");
  auto* source = ctrl_go->AddComponent<engine::AudioSource>();
  source->SetVolume(0.8f);
  auto* ctrl = ctrl_go->AddComponent<BreathController>();
  // The whole picture is handed over, not just the orb, so that halo and ring grow with it.
  ctrl->rectImage = picture_rt;
  ctrl->textBreath = caption;
  ctrl->audioSource = source;
  ctrl->audio_breathIn = engine::sounds::Request("breath_in");
  ctrl->audio_breathOut = engine::sounds::Request("breath_out");
}

// ---- The card picture -----------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // Draws the orb directly in pixels, repeating the colours and the light of OrbTexture; a change
  // to the orb's look belongs in both places.
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  // The orb's radius is 27 percent of the shorter side, and its centre sits slightly above the
  // middle, as row 0 is the bottom.
  const float cx = w * 0.5f, cy = h * 0.52f, r = std::min(w, h) * 0.27f;
  const float aa = 1.2f;
  engine::content::PixelPainter painter(w, h, rgba);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float fy = (y + 0.5f) / h;
      // The same stops as SkyTexture, so the card matches the scene's background.
      Color c = engine::content::SampleGradient({{0.0f, kSkyLow}, {0.45f, kSkyMid}, {1.0f, kSkyTop}}, fy);
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Halo, ring, orb.
      float halo = d < 1.9f * r ? std::pow(1.0f - d / (1.9f * r), 1.8f) * 0.85f : 0.0f;
      c = Color::Lerp(c, Color(1.0f, 0.97f, 0.99f, 1), halo);
      // Full within 1.7 pixels of the circle at 1.28 r and gone at 2.9. These widths are in pixels
      // and do not grow with the card.
      float ring = 1.0f - Smooth(0.9f, 0.9f + aa, std::abs(d - 1.28f * r) - 0.8f);
      c = Color::Lerp(c, Color(1, 1, 1, 1), 0.8f * ring);
      float t = d / r;
      Color orb = engine::content::SampleGradient(
          {{0.0f, Color::Hex(0xfffaf6)}, {0.45f, Color::Hex(0xffe3ee)}, {0.8f, Color::Hex(0xf6c4e0)},
           {1.0f, Color::Hex(0xdcb4ef)}},
          t);
      // Dividing by r turns pixels into the orb's own units, so the light sits where OrbTexture
      // puts it.
      float lit = std::max(0.0f, 1.0f - std::hypot((x + 0.5f - cx) / r + 0.35f, (y + 0.5f - cy) / r - 0.4f) / 0.9f);
      orb = Color::Lerp(orb, Color(1, 1, 1, 1), 0.35f * lit * lit);
      // The edge fades over 1.2 pixels either side of r and is half covered at r itself. Outside
      // it the orb's colour has no weight, so gradient positions beyond 1 do not matter.
      float cover = 1.0f - Smooth(r - aa, r + aa, d);
      c = Color::Lerp(c, orb, cover);
      painter.Store(x, y, c);
    }
}

}  // namespace
}  // namespace Game_37

// Stands outside the namespace, hence the qualified names; the unnamed namespace inside Game_37 is
// still reachable through it in this file.
PL_REGISTER_SCENE(game_37, engine::SceneInfo{.index = 37, .name = "Game_37", .display_name = "Breathe",
                                             .build = &Game_37::BuildScene, .picture = &Game_37::PaintPicture});
