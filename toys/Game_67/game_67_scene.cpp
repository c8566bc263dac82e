// Colour Sort 3D (scene 67): a tray of eight glossy colour blocks standing in
// a row, shades of one random hue (dark ones too) shuffled out of order, a
// gradient bar above showing the target range and a counter of sorted rows.
// Blocks are dragged through the camera's physics drag raycaster. Also the
// card picture of the home grid.
//
// Sections: palette, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/mesh_library.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/physics_drag_raycaster.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/row_layout.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_67/color_controller.hpp"
#include "toys/Game_67/color_item.hpp"
#include "toys/color_sort/card_picture.hpp"
#include "toys/toy_kit/scene_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_67 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

const Color kBackground = Color::Hex(0x2e3347);
const Color kInk = Color::Hex(0xe8e6f5);
constexpr int kTiles = 8;
// Also feeds the layout cell and each block's collider, so a change here keeps looks, spacing and
// touch area in step.
const Vec3 kBlock(0.64f, 4.4f, 0.5f);
// Eight blocks and seven gaps make 8 * 0.64 + 7 * 0.1 = 5.82 units, close to the 5.8 of the
// gradient bar and inside the 6.3 of the tray. Check those widths when changing this, kTiles or
// kBlock.
constexpr float kSpacing = 0.1f;

// ---- The scene ------------------------------------------------------------------

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float size, Vec2 at) {
  GameObject* go = engine::CreateUiObject(name, parent);
  // The box is 1.4 times the font size high, so size 24 gets 33.6 units, enough for one line.
  go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, at, {640, size * 1.4f});
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(kInk);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Text that took raycasts could catch the finger before the blocks behind it.
  label->SetRaycastTarget(false);
  return label;
}

// Makes a fixed prop. It adds no collider, so the physics raycaster finds nothing to drag here;
// only the blocks built in BuildScene get one.
GameObject* Box(const std::string& name, Vec3 at, Vec3 size, float radius, const engine::MaterialPtr& mat) {
  GameObject* go = GameObject::Create(name);
  engine::content::RoundedBoxDesc d;
  d.size = size;
  d.radius = radius;
  go->AddComponent<engine::MeshRenderer>(engine::content::RoundedBox(d), mat);
  go->transform()->SetPosition(at);
  return go;
}

// Builds the camera, light and props first, then the row with its controller, then the canvas that
// supplies the counter label. The row is switched on only after that, when the controller's
// references are filled in.
void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xbfc6e8);
  rs.ambient_ground = Color::Hex(0x4a4660);
  rs.ambient_intensity = 0.8f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  // At distance 100 an angle of 7 degrees covers 2 * 100 * tan(3.5) = about 12.2 units. So narrow
  // a view shows the blocks almost without perspective, and the clip planes at 50 and 150 leave
  // room on both sides of the row.
  cam->field_of_view = 7;  // far and narrow: the row plane lies 100 units away
  cam->near_clip = 50;
  cam->far_clip = 150;
  cam->background_color = kBackground;
  cam_go->transform()->SetPosition({0, 0.6f, -100});
  cam_go->AddComponent<engine::PhysicsDragRaycaster>();

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.1f;
  light->color = Color::Hex(0xfff4ea);
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(-0.35f, -0.55f, 0.76f)));

  // Its front face lies at z 1.15 - 0.25 = 0.9, just behind the backs of the blocks at 0.6 + 0.25
  // = 0.85.
  Box("Tray", {0, -0.3f, 1.15f}, {6.3f, 5.3f, 0.5f}, 0.25f, engine::materials::Plastic(Color::Hex(0x444a66)));
  Box("GradientFrame", {0, 3.55f, 0.2f}, {6.1f, 0.8f, 0.3f}, 0.2f, engine::materials::Plastic(Color::Hex(0x5a6182)));
  auto gradient = engine::materials::Unlit(Color(1, 1, 1, 1));
  gradient->shading = engine::ShadingModel::Unlit;
  gradient->name = "ma_Gradient";
  gradient->SetColor("_Color2", Color(1, 1, 1, 1));
  gradient->SetFloat("_GradientAxis", 0);
  // Half of the 0.1 depth puts the bar's back at z 0.05, exactly where the frame's front face lies
  // (0.2 - 0.15), so the bar sits on the frame.
  Box("GradientBar", {0, 3.55f, 0}, {5.8f, 0.55f, 0.1f}, 0.05f, gradient);

  GameObject* row = GameObject::Create("ColorRow");
  // Stays inactive while it is put together, because ColorController's Awake deals at once and
  // needs colorItems and the gradient by then.
  row->SetActive(false);
  // The camera at z -100 and kDragDepth of 100 put a dragged block's centre at z 0. It reaches
  // back to 0.25, while blocks in the row begin at 0.6 - 0.25 = 0.35, so a lifted block passes 0.1
  // in front of them.
  row->transform()->SetPosition({0, -0.3f, 0.6f});  // behind the drag plane, so a lifted block floats in front
  auto* layout = row->AddComponent<engine::RowLayout>();
  layout->cell = {kBlock.x, kBlock.y};
  layout->spacing = kSpacing;
  auto* group = row->AddComponent<engine::CanvasGroup>();
  auto* source = row->AddComponent<engine::AudioSource>();
  auto* controller = row->AddComponent<ColorController>();
  controller->canvasGroup = group;
  controller->audioSource = source;
  controller->audio = engine::sounds::Request("color_sort_solved");
  // This is the material given to the bar, so the colours set on each deal show there.
  controller->ma_Gradient = gradient;
  engine::content::RoundedBoxDesc bd;
  bd.size = kBlock;
  bd.radius = 0.12f;
  // One mesh serves all the blocks, but the loop makes a new material for each, since every block
  // is given its own shade.
  const engine::MeshPtr block = engine::content::RoundedBox(bd);
  for (int i = 0; i < kTiles; ++i) {
    GameObject* tile = GameObject::Create("Block_" + std::to_string(i), row->transform());
    auto* renderer = tile->AddComponent<engine::MeshRenderer>(block, engine::materials::Plastic(Color(1, 1, 1, 1)));
    tile->AddComponent<engine::BoxCollider>()->size = kBlock;
    auto* item = tile->AddComponent<ColorItem>();
    item->_imageColor = renderer->shared_material();
    // The order of this list is the solution: entry 0 gets the first shade of the deal, and the
    // row counts as sorted when the children stand in list order.
    controller->colorItems.push_back(item);
  }

  GameObject* canvas_go = engine::CreateUiObject("ColorCanvas");
  auto* scaler = canvas_go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  // At 0 the scale follows the width alone, so the 640 wide labels fit the 720 wide reference on
  // tall and short screens alike.
  scaler->SetMatchWidthOrHeight(0);
  canvas_go->AddComponent<engine::Canvas>()->SetScaler(scaler);
  Label("Hint", canvas_go->transform(), "Drag the blocks from strong to pale", 24, {0, 255});
  toy_kit::CounterLook look;
  look.pill = Color(1, 1, 1, 0.9f);
  look.ink = kBackground;
  look.caption = "Rows";
  controller->numberText = toy_kit::MakeCounterLabel("RowsNumber", look);
  row->SetActive(true);
  // Comes after the row wakes, since the first deal has then shuffled the children and the blocks
  // must be placed in their new order.
  layout->Arrange();
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // Only picks the colours and the arrangement; PaintRowPicture does the drawing. Red stays at
  // 0.18 from strongest to palest while green rises from 0.35 to 0.85, so the row runs from blue
  // to teal.
  color_sort::RowPictureDesc d;
  d.background_bottom = Color::Hex(0x262a3c);
  d.background_top = Color::Hex(0x3a4060);
  d.strongest = Color(0.18f, 0.35f, 0.85f, 1);
  d.palest = Color(0.18f, 0.85f, 0.7f, 1);
  // Two neighbouring pairs are swapped, 1 with 0 and 4 with 3, so the card shows a row that still
  // needs sorting.
  const int order[6] = {1, 0, 2, 4, 3, 5};
  std::copy(std::begin(order), std::end(order), d.order);
  d.lifted = 3;
  d.shadow = Color(0, 0, 0, 0.35f);
  d.gloss = true;
  color_sort::PaintRowPicture(w, h, rgba, d);
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_67, engine::SceneInfo{.index = 67, .name = "Game_67", .display_name = "Colour Sort 3D",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_67
