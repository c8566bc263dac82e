// Ambient sound mixer scene: a calm dusk backdrop (soft gradient, glowing
// moon, bokeh and layered waves) under one canvas with seven labelled
// sliders on a frosted panel, and seven looped ambience sources. Also the
// card picture and the registration.
//
// Sections: palette and layers, backdrop, widgets, scene builder,
// card picture, registration.
#include "toys/Game_16/ambient_relaxing_controller.hpp"
#include "toys/Game_16/layer_icons.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game_16 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;

// Palette and layers ----------------------------------------------------------

constexpr Color kInk = Color::Hex(0x55467a);
constexpr Color kInkSoft = Color::Hex(0x8a7fa8);
constexpr Color kTrack = Color::Hex(0xe9e4f6);
constexpr Color kSkyTop = Color::Hex(0xb7c3f0);
constexpr Color kSkyBottom = Color::Hex(0xfbd9e0);

/// One row of the mixer: what it is called, its clip, its colour and where the scene starts it.
struct LayerRow {
  // Chooses the glyph only; the wiring in BuildScene goes by the row's position in kRows, not by
  // this value.
  Layer layer;
  const char* key;    // object names: "Slider_Sea", "Audio_Sea"
  const char* label;  // shown above the slider
  const char* clip;
  Color color;
  // Also decides how the clip is obtained: above 0 it is requested while the scene is built, at 0
  // it is deferred until the slider moves.
  float start_volume;
};

// The row order is the shared index for the clips, sources, sliders and handler names in
// BuildScene, and PaintPicture picks rows by number. Moving a row means changing those places too.
// A row left out would still compile and leave an entry with null names.
const LayerRow kRows[kLayerCount] = {
    {Layer::Sea, "Sea", "Sea", "ambient_sea", Color::Hex(0x5aa7e8), 0.6f},
    {Layer::Rain, "Rain", "Rain", "ambient_rain", Color::Hex(0x8190dc), 0.0f},
    {Layer::Fire, "Fire", "Fire", "ambient_fire", Color::Hex(0xff8f61), 0.0f},
    {Layer::River, "River", "River", "ambient_river", Color::Hex(0x45c2b3), 0.0f},
    {Layer::Bird, "Bird", "Birds", "ambient_birds", Color::Hex(0x84c866), 0.35f},
    {Layer::Star, "Star", "Starry night", "ambient_star", Color::Hex(0xb18cf0), 0.3f},
    {Layer::Keyboard, "Keyboard", "Keyboard", "ambient_keyboard", Color::Hex(0xef88b4), 0.0f},
};

// Backdrop ------------------------------------------------------------------

/// Fills below a wavy line y = base + amp * sin(...) across the whole width.
void Waves(PixelPainter& p, float base, float amp, float freq, float phase, Color color) {
  const int w = p.width();
  p.FillBelow(
      [=](int x) {
        // Runs from 0 to 1 across the picture, so the number of crests does not depend on the
        // pixel width.
        float u = x / float(w);
        // The weights add up to 1, so the line stays within amp of base: base 128 and amp 10 keep
        // it between 118 and 138. The second, faster sine makes the crests uneven.
        return base + amp * (0.65f * std::sin(u * freq + phase) + 0.35f * std::sin(u * freq * 2.3f + phase * 1.9f));
      },
      color);
}

/// Dusk gradient, a soft moon, bokeh and three rows of gentle waves; `s` scales details to the size.
void PaintBackdrop(PixelPainter& p) {
  const int w = p.width(), h = p.height();
  // Equals 1 for the 360-pixel backdrop texture; a card 256 pixels wide gets about 0.71, which
  // shrinks the moon, the spots and the wave heights alike.
  const float s = w / 360.0f;
  // Dividing by h - 1 lets the last row reach the top colour exactly. The power below 1 brings the
  // upper colour in sooner: halfway up, the mix is about 0.57 instead of 0.5.
  p.FillRows([h](int y) { return Color::Lerp(kSkyBottom, kSkyTop, std::pow(y / float(h - 1), 0.8f)); });
  const Vec2 moon(w * 0.1f, h * 0.8f);
  // A wide faint halo goes down first, then the smaller and sharper disc on top of it.
  p.SoftCircle(moon, 34 * s, 50 * s, Color(1, 1, 1, 0.22f));
  p.SoftCircle(moon, 22 * s, 3 * s, Color::Hex(0xfff6e8, 0.95f));
  // A fixed start value, so repeated paints scatter the spots in the same way.
  uint32_t seed = 11u;
  auto next = [&] {
    // Relies on unsigned arithmetic wrapping at 32 bits, which is well defined; a signed type
    // would not be.
    seed = seed * 1664525u + 1013904223u;
    // Drops the low 8 bits and divides the remaining 24 by 2 to the power 24, which gives a value
    // from 0 up to but not including 1.
    return (seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 14; ++i) {
    // Keeps the spots' centres between 30 and 95 percent of the height, above the waves.
    Vec2 c(next() * w, h * (0.3f + 0.65f * next()));
    p.SoftCircle(c, (6 + 22 * next()) * s, 14 * s, Color(1, 1, 1, 0.10f + 0.12f * next()));
  }
  // Painted back to front: each row sits lower and is more opaque than the one before, so it
  // covers the lower part of that row.
  Waves(p, h * 0.20f, 10 * s, 7.0f, 0.4f, Color::Hex(0xd9c8f0, 0.85f));
  Waves(p, h * 0.14f, 9 * s, 9.0f, 2.1f, Color::Hex(0xc6b6ea, 0.9f));
  Waves(p, h * 0.075f, 8 * s, 6.0f, 4.0f, Color::Hex(0xb2a3e2, 0.95f));
}

engine::TexturePtr BackdropTexture() {
  auto tex = std::make_shared<engine::TextureData>();
  tex->name = "MixerBackdrop";
  // Half the canvas reference size of 720 by 1280 in each direction; the image is stretched over
  // the canvas, and the soft shapes tolerate the enlargement.
  tex->width = 360;
  tex->height = 640;
  // The buffer must have its full size, four bytes a pixel, before the painter is set up on it.
  tex->rgba.assign(static_cast<size_t>(tex->width) * tex->height * 4, 255);
  PixelPainter p(tex->width, tex->height, tex->rgba);
  PaintBackdrop(p);
  tex->release_pixels_after_upload = true;  // only drawn
  return tex;
}

// Widgets -------------------------------------------------------------------

RectTransform* Rt(GameObject* go) { return go->GetComponent<RectTransform>(); }

// The raycast flag decides whether the image takes presses. Decorations pass false so that they do
// not block the controls.
engine::Image* MakeImage(const std::string& name, engine::Transform* parent, Color color, float radius, bool raycast) {
  GameObject* go = engine::CreateUiObject(name, parent);
  auto* img = go->AddComponent<engine::Image>();
  img->SetColor(color);
  img->SetCornerRadius(radius);
  img->SetRaycastTarget(raycast);
  return img;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, const std::string& text, float size, Color color,
                       engine::TextAnchor align) {
  GameObject* go = engine::CreateUiObject(name, parent);
  auto* t = go->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(align);
  t->SetWrap(false);
  // Text ignores presses, so a label never gets in the way of a slider beneath it.
  t->SetRaycastTarget(false);
  return t;
}

/// A pill track with a coloured fill and a round white knob; the whole track takes presses.
engine::Slider* MakeSlider(const LayerRow& row, engine::Transform* parent, Vec2 position, Vec2 size) {
  // Half the height as corner radius gives fully round ends: 17 for a track 34 high.
  const float r = size.y * 0.5f;
  GameObject* go = engine::CreateUiObject(std::string("Slider_") + row.key, parent);
  Rt(go)->Place({0.5f, 0.5f}, position, size);
  engine::Image* track = MakeImage("Background", go->transform(), kTrack, r, true);
  Rt(track->game_object())->Stretch();

  GameObject* fill_area = engine::CreateUiObject("Fill Area", go->transform());
  // Insetting both ends by r keeps the knob's centre off the round caps: a 400 by 34 track leaves
  // 366 units of travel.
  Rt(fill_area)->Stretch({r, 0}, {-r, 0});
  engine::Image* fill = MakeImage("Fill", fill_area->transform(), row.color, r, false);
  // Reaches r back to the left, past the inset of its area, so the coloured part begins at the
  // very start of the track.
  Rt(fill->game_object())->Stretch({-r, 0}, {0, 0});

  GameObject* handle_area = engine::CreateUiObject("Handle Slide Area", go->transform());
  Rt(handle_area)->Stretch({r, 0}, {-r, 0});
  GameObject* handle = engine::CreateUiObject("Handle", handle_area->transform());
  // The width is given in full, 34 + 14 = 48, but the height only as the 14 beyond the track's 34.
  // Once the handle is stretched across the track both sides are 48, which matches knob_r at 24
  // and makes the knob a circle.
  Rt(handle)->SetSizeDelta({size.y + 14, 14});
  const float knob_r = (size.y + 14) * 0.5f;
  engine::Image* shadow = MakeImage("Shadow", handle->transform(), Color::Hex(0x4b3a78, 0.28f), knob_r, false);
  // Reaches 2 units out at the sides and 6 below. It is created before the knob so that the knob
  // is drawn over it.
  Rt(shadow->game_object())->Stretch({-2, -6}, {2, 0});
  shadow->SetSoftness(8);
  engine::Image* knob = MakeImage("Knob", handle->transform(), Color(1, 1, 1, 1), knob_r, true);
  Rt(knob->game_object())->Stretch();
  engine::Image* dot = MakeImage("Dot", knob->transform(), row.color, 9, false);
  Rt(dot->game_object())->Place({0.5f, 0.5f}, {0, 0}, {18, 18});

  auto* slider = go->AddComponent<engine::Slider>();
  // The pressed tint goes to the knob alone; the track and fill keep their colours.
  slider->SetTargetGraphic(knob);
  slider->SetFillRect(Rt(fill->game_object()));
  slider->SetHandleRect(Rt(handle));
  engine::ColorBlock tints;
  tints.pressed = Color(0.93f, 0.91f, 1.0f, 1);
  slider->SetColors(tints);
  // The range is set before the value, so the start volume is measured against 0 to 1.
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  // No event is needed here, because BuildScene gives the audio source the same start volume
  // directly.
  slider->SetValueWithoutNotify(row.start_volume);
  return slider;
}

/// Icon disc, label and slider of one layer, centred at `y` on the panel.
engine::Slider* MakeRow(const LayerRow& row, engine::Transform* panel, float y) {
  // A square of 68 with corner radius 34 comes out as a circle.
  engine::Image* disc = MakeImage(std::string("Icon_") + row.key, panel, row.color, 34, false);
  Rt(disc->game_object())->Place({0.5f, 0.5f}, {-232, y}, {68, 68});
  engine::Image* glyph = MakeImage("Glyph", disc->transform(), Color(1, 1, 1, 1), 0, false);
  glyph->SetTexture(LayerIconTexture(row.layer, 128));
  // Insets of 10 on each side leave 48 of the disc's 68 units for the glyph, within the round
  // edge.
  Rt(glyph->game_object())->Stretch({10, 10}, {-10, -10});
  engine::Text* label = MakeText(std::string("Label_") + row.key, panel, row.label, 27, kInk, engine::TextAnchor::MiddleLeft);
  // The label and slider share centre 48 and width 400, so both start at x = -152, clear of the
  // disc, which ends at -198. The label sits 26 above the row's centre and the slider 16 below it.
  Rt(label->game_object())->Place({0.5f, 0.5f}, {48, y + 26}, {400, 36});
  return MakeSlider(row, panel, {48, y - 16}, {400, 34});
}

// Scene builder -------------------------------------------------------------

void BuildScene() {
  engine::RenderSettings::Get().background = kSkyBottom;
  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->background_color = kSkyBottom;
  cam_go->transform()->SetPosition(Vec3(0, 0, -10));
  GameObject* light = GameObject::Create("Directional Light");
  light->AddComponent<engine::Light>();
  light->transform()->SetRotation(engine::math::LookRotation(glm::normalize(Vec3(0.3f, -0.85f, 0.4f))));

  GameObject* canvas_go = engine::CreateUiObject("MixerCanvas");
  auto* scaler = canvas_go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  // A match of 0 scales by width alone: a screen 1440 wide doubles all sizes, whatever its height.
  scaler->SetMatchWidthOrHeight(0);
  auto* canvas = canvas_go->AddComponent<engine::Canvas>();
  canvas->SetScaler(scaler);

  // Created first so that the title and the panel are drawn over it.
  engine::Image* backdrop = MakeImage("Backdrop", canvas_go->transform(), Color(1, 1, 1, 1), 0, false);
  backdrop->SetTexture(BackdropTexture());
  Rt(backdrop->game_object())->Stretch();

  engine::Text* title = MakeText("Title", canvas_go->transform(), "Ambient Mixer", 52, kInk, engine::TextAnchor::MiddleCenter);
  Rt(title->game_object())->Place({0.5f, 0.5f}, {0, 430}, {640, 70});
  engine::Text* subtitle =
      MakeText("Subtitle", canvas_go->transform(), "Blend your own calm", 28, kInkSoft, engine::TextAnchor::MiddleCenter);
  Rt(subtitle->game_object())->Place({0.5f, 0.5f}, {0, 380}, {640, 40});

  engine::Image* shadow = MakeImage("PanelShadow", canvas_go->transform(), Color::Hex(0x5b4a8a, 0.16f), 44, false);
  // Same size as the panel but 12 units lower, so the soft edge shows mainly underneath.
  Rt(shadow->game_object())->Place({0.5f, 0.5f}, {0, -92}, {640, 860});
  shadow->SetSoftness(26);
  engine::Image* panel = MakeImage("Panel", canvas_go->transform(), Color(1, 1, 1, 0.78f), 44, false);
  Rt(panel->game_object())->Place({0.5f, 0.5f}, {0, -80}, {640, 860});

  // The layers: looped, starting muted (the controller unmutes them at start while sound is on).
  // The long loops of the layers heard at the start render on workers; a layer at zero renders its loop
  // when its slider first leaves zero. Each layer plays from the moment its loop is ready, and the scene
  // opens without waiting for them.
  engine::AudioSource* sources[kLayerCount];
  engine::AudioClipPtr clips[kLayerCount];
  for (int i = 0; i < kLayerCount; ++i)
    clips[i] = kRows[i].start_volume > 0 ? engine::sounds::Request(kRows[i].clip) : engine::sounds::Defer(kRows[i].clip);
  GameObject* layers = GameObject::Create("Layers");
  for (int i = 0; i < kLayerCount; ++i) {
    GameObject* go = GameObject::Create(std::string("Audio_") + kRows[i].key, layers->transform());
    // Kept inactive while it is configured; otherwise play-on-awake could act before the clip,
    // volume and mute are set.
    go->SetActive(false);
    auto* src = go->AddComponent<engine::AudioSource>();
    src->SetClip(clips[i]);
    src->SetLoop(true);
    src->SetVolume(kRows[i].start_volume);
    src->SetMute(true);
    src->SetPlayOnAwake(true);
    sources[i] = src;
  }

  engine::Slider* sliders[kLayerCount];
  for (int i = 0; i < kLayerCount; ++i) {
    // Rows run from 345 down to 345 - 6 * 115 = -345, centred on the panel, whose half height is
    // 430.
    sliders[i] = MakeRow(kRows[i], panel->transform(), 345 - 115.0f * i);
    if (kRows[i].start_volume <= 0)
      sliders[i]->on_value_changed().AddListener([name = kRows[i].clip](float value) {
        if (value > 0) engine::sounds::Request(name);  // renders a deferred loop (nothing once it is)
      });
  }

  GameObject* ctl = GameObject::Create("AmbientRelaxingController");
  auto* c = ctl->AddComponent<AmbientRelaxingController>();
  // The indices below follow kRows: 0 Sea, 1 Rain, 2 Fire, 3 River, 4 Bird, 5 Star, 6 Keyboard.
  // Sliders and sources must use the same ones, or a slider would change another layer's volume.
  c->slider_Sea = sliders[0];
  c->slider_Rain = sliders[1];
  c->slider_Fire = sliders[2];
  c->slider_River = sliders[3];
  c->slider_Bird = sliders[4];
  c->slider_Star = sliders[5];
  c->slider_Keyboard = sliders[6];
  c->audio_Sea = sources[0];
  c->audio_Rain = sources[1];
  c->audio_Fire = sources[2];
  c->audio_River = sources[3];
  c->audio_Bird = sources[4];
  c->audio_Star = sources[5];
  c->audio_Keyboard = sources[6];
  // Same order as kRows. The names are plain strings, so the compiler will not notice one that
  // stops matching a controller method.
  const char* handlers[kLayerCount] = {"OnValueChange_Sea",   "OnValueChange_Rain", "OnValueChange_Fire",
                                       "OnValueChange_River", "OnValueChange_Bird", "OnValueChange_Star",
                                       "OnValueChange_Keyboard"};
  for (int i = 0; i < kLayerCount; ++i) sliders[i]->on_value_changed().AddPersistentListener(c, handlers[i]);
  // Comes last, when the sources are fully set up and the sliders already reach the controller.
  for (int i = 0; i < kLayerCount; ++i) sources[i]->game_object()->SetActive(true);
}

// Card picture ----------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  PaintBackdrop(p);
  // Based on the shorter side, so the card fits pictures of other shapes; a 256-pixel square gives
  // 1. The backdrop above uses its own scale, taken from the width.
  const float s = std::min(w, h) / 256.0f;
  // A frosted card with three sliders, each with its glyph.
  p.RoundRect({w * 0.5f, h * 0.5f - 3 * s}, {102 * s, 78 * s}, 22 * s, Color::Hex(0x5b4a8a, 0.12f));
  p.RoundRect({w * 0.5f, h * 0.5f}, {100 * s, 76 * s}, 22 * s, Color(1, 1, 1, 0.85f));
  // Indices into kRows: Sea, Star and Bird. The values below are chosen for the picture and are
  // separate from the start volumes.
  const int rows[3] = {0, 5, 4};
  const float values[3] = {0.7f, 0.45f, 0.25f};
  for (int k = 0; k < 3; ++k) {
    const LayerRow& row = kRows[rows[k]];
    // Puts the three rows at 46, 0 and -46 scaled units from the middle.
    float y = h * 0.5f + (46 - 46 * k) * s;
    Vec2 icon(w * 0.5f - 70 * s, y);
    p.Circle(icon, 19 * s, row.color);
    const float icon_r = 15 * s;
    // Visits each pixel of the square around the icon, because the glyph is computed point by
    // point rather than drawn as a shape.
    for (int py = int(icon.y - icon_r); py <= int(icon.y + icon_r); ++py)
      for (int px = int(icon.x - icon_r); px <= int(icon.x + icon_r); ++px) {
        // Maps the pixel's centre to 0..1 inside that square. The last argument to LayerGlyph
        // below is the size of one pixel on the same scale: at s = 1 the square is 30 wide, so
        // 1/30.
        Vec2 uv((px + 0.5f - (icon.x - icon_r)) / (2 * icon_r), (py + 0.5f - (icon.y - icon_r)) / (2 * icon_r));
        p.Blend(px, py, Color(1, 1, 1, 1), LayerGlyph(row.layer, uv, 1.0f / (2 * icon_r)));
      }
    float x0 = w * 0.5f - 38 * s, x1 = w * 0.5f + 84 * s;
    p.RoundRect({(x0 + x1) * 0.5f, y}, {(x1 - x0) * 0.5f, 6 * s}, 6 * s, kTrack);
    // The knob's centre along the track: at s = 1 the track is 122 long, so a value of 0.7 lies
    // 85.4 from its left end.
    float xv = x0 + (x1 - x0) * values[k];
    p.RoundRect({(x0 + xv) * 0.5f, y}, {(xv - x0) * 0.5f + 6 * s, 6 * s}, 6 * s, row.color);
    // The shadow goes first and slightly lower, then the white knob, then its coloured dot, each
    // over the last.
    p.Circle({xv, y - 1.5f * s}, 11 * s, Color::Hex(0x4b3a78, 0.18f));
    p.Circle({xv, y}, 10.5f * s, Color(1, 1, 1, 1));
    p.Circle({xv, y}, 3.5f * s, row.color);
  }
}

}  // namespace
}  // namespace Game_16

// Registration ----------------------------------------------------------------

PL_REGISTER_SCENE(game_16, engine::SceneInfo{.index = 16, .name = "Game_16", .display_name = "Ambient Mixer",
                                             .build = &Game_16::BuildScene, .picture = &Game_16::PaintPicture});
