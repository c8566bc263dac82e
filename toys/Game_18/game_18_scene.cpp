// Colour Sort (scene 18): a row of eight colour tiles on the flat screen,
// shades of one light hue shuffled out of order, a gradient bar above showing
// the target range and a counter of sorted rows below. Also the card picture
// of the home grid.
//
// Sections: palette, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/row_layout.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_18/color_controller.hpp"
#include "toys/Game_18/color_item.hpp"
#include "toys/color_sort/card_picture.hpp"
#include "toys/toy_kit/scene_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game_18 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Sets up the sorting scene from two kinds of object: a world-space gradient bar seen by an
// orthographic camera, and a canvas whose row holds the tiles. BuildScene hands the
// ColorController its references: the gradient material that the bar is drawn with, the canvas
// group, the sound, the tiles and the counter label. The row is inactive while this wiring goes on
// and is switched on after the last reference is set. PaintPicture shares no state with the scene;
// both are reached through the SceneInfo registered at the end.
const Color kBackground = Color::Hex(0xf6f1fa);
const Color kInk = Color::Hex(0x6a5a86);
constexpr int kTiles = 8;
const Vec2 kTile(74, 520);
constexpr float kSpacing = 9;

// ---- The scene ------------------------------------------------------------------

engine::Image* Panel(const std::string& name, engine::Transform* parent, Vec2 at, Vec2 size, Color color, float radius,
                     float softness = 0) {
  GameObject* go = engine::CreateUiObject(name, parent);
  go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, at, size);
  auto* img = go->AddComponent<engine::Image>();
  img->SetColor(color);
  img->SetCornerRadius(radius);
  img->SetSoftness(softness);
  // Panels are left out of pointer hit tests, so the Shine lying over a tile cannot be hit in
  // place of the tile's own image.
  img->SetRaycastTarget(false);
  return img;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float size, Vec2 at) {
  GameObject* go = engine::CreateUiObject(name, parent);
  // The box is 1.4 times the font size tall, which leaves room for one line: size 24 gives 33.6.
  go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, at, {640, size * 1.4f});
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(kInk);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

void BuildScene() {
  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographic_size = 6.4f;  // 100 pixels per unit on the 720 x 1280 reference screen
  cam->near_clip = 0.1f;
  cam->far_clip = 50;
  cam->background_color = kBackground;
  cam_go->transform()->SetPosition({0, 0, -10});

  // The gradient bar: the target range from the first shade to the last.
  auto gradient = engine::materials::Unlit(Color(1, 1, 1, 1));
  gradient->shading = engine::ShadingModel::Unlit;
  gradient->name = "ma_Gradient";
  // Both ends start white, so the bar is plain at first. The controller receives this same
  // material pointer as ma_Gradient, so colours set through it show on the bar.
  gradient->SetColor("_Color2", Color(1, 1, 1, 1));
  gradient->SetFloat("_GradientAxis", 0);
  engine::content::RoundedBoxDesc bar;
  bar.size = {5.9f, 0.62f, 0.1f};
  bar.radius = 0.05f;
  GameObject* bar_back = GameObject::Create("GradientFrame");
  engine::content::RoundedBoxDesc frame = bar;
  frame.size = {6.1f, 0.82f, 0.1f};
  frame.radius = 0.2f;
  bar_back->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox(frame),
                                               engine::materials::Unlit(Color(1, 1, 1, 1)));
  // The camera is at z = -10, so a larger z puts the frame behind the bar. Both boxes are 0.1
  // deep: the frame's front is at 0.15 and the bar's back at 0.05, so they do not touch. The frame
  // shows 0.1 on all four sides (6.1 against 5.9, 0.82 against 0.62).
  bar_back->transform()->SetPosition({0, 3.2f, 0.2f});
  GameObject* bar_go = GameObject::Create("GradientBar");
  bar_go->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox(bar), gradient);
  bar_go->transform()->SetPosition({0, 3.2f, 0});

  GameObject* canvas_go = engine::CreateUiObject("ColorCanvas");
  auto* scaler = canvas_go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0);
  canvas_go->AddComponent<engine::Canvas>()->SetScaler(scaler);
  engine::Transform* ui = canvas_go->transform();
  // Eight tiles and the seven gaps between them: 8 * 74 + 7 * 9 = 655. The tray makes that 691 of
  // the 720 reference width; a ninth tile would need 738 and not fit.
  const float row_w = kTiles * kTile.x + (kTiles - 1) * kSpacing;
  Panel("RowShadow", ui, {4, -58}, {row_w + 40, kTile.y + 40}, Color(0.4f, 0.3f, 0.55f, 0.14f), 30, 14);
  Panel("RowTray", ui, {0, -50}, {row_w + 36, kTile.y + 36}, Color(1, 1, 1, 0.9f), 28);

  GameObject* row = engine::CreateUiObject("ColorRow", ui);
  // Components on an inactive object do not wake yet. Activating the row before the loop below has
  // run would wake the controller with an empty colorItems list.
  row->SetActive(false);
  row->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -50}, {row_w, kTile.y});
  auto* layout = row->AddComponent<engine::RowLayout>();
  layout->cell = kTile;
  layout->spacing = kSpacing;
  auto* group = row->AddComponent<engine::CanvasGroup>();
  auto* source = row->AddComponent<engine::AudioSource>();
  auto* controller = row->AddComponent<ColorController>();
  controller->canvasGroup = group;
  controller->audioSource = source;
  controller->audio = engine::sounds::Request("color_sort_solved");
  controller->ma_Gradient = gradient;
  for (int i = 0; i < kTiles; ++i) {
    GameObject* tile = engine::CreateUiObject("Tile_" + std::to_string(i), row->transform());
    // Tiles all start on the row's centre; the layout spreads them out when Arrange runs at the
    // end.
    tile->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kTile);
    auto* img = tile->AddComponent<engine::Image>();
    img->SetCornerRadius(20);
    auto* shine = Panel("Shine", tile->transform(), {-14, kTile.y * 0.5f - 46}, {12, 52}, Color(1, 1, 1, 0.35f), 6, 2);
    (void)shine;
    auto* item = tile->AddComponent<ColorItem>();
    item->_imageColor = img;
    controller->colorItems.push_back(item);
  }
  // The text box spans 233.2 to 266.8, just clear of the tray, whose top edge is at -50 + 278 =
  // 228.
  Label("Hint", ui, "Drag the tiles from strong to pale", 24, {0, 250});
  toy_kit::CounterLook look;
  look.ink = kInk;
  look.caption = "Rows";
  controller->numberText = toy_kit::MakeCounterLabel("RowsNumber", look);
  row->SetActive(true);
  // Runs last because it needs all the tiles to be children of the row already.
  layout->Arrange();
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  color_sort::RowPictureDesc d;
  d.background_bottom = Color::Hex(0xeee6f8);
  d.background_top = Color::Hex(0xfaf6fd);
  // Fixed colours for the card, not read from the scene: red stays full while green and blue rise,
  // so the row fades from strong pink to pale.
  d.strongest = Color(1.0f, 0.42f, 0.55f, 1);
  d.palest = Color(1.0f, 0.87f, 0.93f, 1);
  color_sort::PaintRowPicture(w, h, rgba, d);
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_18, engine::SceneInfo{.index = 18, .name = "Game_18", .display_name = "Colour Sort",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_18
