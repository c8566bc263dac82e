// Pop It (scene 63): a rainbow silicone pop-it board standing upright before
// a perspective camera, a row of colour buttons below it, and the card
// picture of the home grid.
//
// Sections: palette and layout, the scene, the card picture, registration.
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
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "toys/Game_63/board_mesh.hpp"
#include "toys/Game_63/poppop.hpp"
#include "toys/Game_63/poppop_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_63 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- Palette and layout ---------------------------------------------------------

// Rows of the board, top to bottom.
const Color kRows[] = {Color::Hex(0xff5d6c), Color::Hex(0xff9a3d), Color::Hex(0xffd23f),
                       Color::Hex(0x5fcf80), Color::Hex(0x4d9dff), Color::Hex(0xa66cff)};
// Colour buttons, left to right.
const Color kButtons[] = {Color::Hex(0xff5d6c), Color::Hex(0xff9a3d), Color::Hex(0xffd23f), Color::Hex(0x5fcf80),
                          Color::Hex(0x3fd0d4), Color::Hex(0x4d9dff), Color::Hex(0xa66cff), Color::Hex(0xff7fc8)};
const Color kBackground = Color::Hex(0xf4eefc);

// The bubbles are put on this layer and the controller's ray mask is built from it, so both must
// keep using the same constant.
constexpr int kBubbleLayer = 8;
// Half the sheet's default thickness is 0.1, so a raised dome stands 0.18 proud of the front face.
constexpr float kBubbleHeight = 0.28f;  // dome height over the sheet's mid-plane

BoardMeshDesc BoardDesc() {
  BoardMeshDesc d;
  // Keep this a multiple of 8: MakeBoardMesh rounds other values down, while the domes take the
  // number as it is. With 24, the cell corners fall on samples 3, 9, 15 and 21.
  d.segments = 24;
  d.row_colors.assign(std::begin(kRows), std::end(kRows));
  return d;
}

// ---- The scene ------------------------------------------------------------------

void BuildColorButtons(PoppopController* controller) {
  GameObject* canvas_go = engine::CreateUiObject("ColorCanvas");
  auto* scaler = canvas_go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720, 1280});
  scaler->SetMatchWidthOrHeight(0);
  auto* canvas = canvas_go->AddComponent<engine::Canvas>();
  canvas->SetScaler(scaler);

  constexpr float kSize = 64, kGap = 16;
  const int count = static_cast<int>(std::size(kButtons));
  // Eight buttons give 8 * 64 + 7 * 16 = 624, and the tray around them is 664 wide, within the 720
  // of the reference resolution.
  const float width = count * kSize + (count - 1) * kGap;
  const Vec2 tray_size(width + 40, kSize + 36);
  const Vec2 tray_at(0, 190);

  GameObject* shadow = engine::CreateUiObject("ColorTrayShadow", canvas_go->transform());
  shadow->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, tray_at + Vec2(0, -6), tray_size);
  auto* shadow_img = shadow->AddComponent<engine::Image>();
  shadow_img->SetColor(Color(0.35f, 0.25f, 0.55f, 0.16f));
  shadow_img->SetCornerRadius(tray_size.y * 0.5f);
  shadow_img->SetSoftness(10);
  // The shadow, tray, rings and shines all opt out of raycasts, leaving the coloured discs to
  // receive the presses.
  shadow_img->SetRaycastTarget(false);

  GameObject* tray = engine::CreateUiObject("ColorTray", canvas_go->transform());
  tray->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, tray_at, tray_size);
  auto* tray_img = tray->AddComponent<engine::Image>();
  tray_img->SetColor(Color(1, 1, 1, 0.92f));
  tray_img->SetCornerRadius(tray_size.y * 0.5f);
  tray_img->SetRaycastTarget(false);

  for (int i = 0; i < count; ++i) {
    // Centres are measured from the middle of the tray: the first is at -312 + 32 = -280, each
    // next one 80 further, and the last at 280.
    const float x = -width * 0.5f + kSize * 0.5f + static_cast<float>(i) * (kSize + kGap);
    GameObject* ring = engine::CreateUiObject("ColorRing_" + std::to_string(i), tray->transform());
    // Four units larger than the button and 2 lower, so the ring is level with the button's top
    // edge and shows 4 units below it.
    ring->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {x, -2}, {kSize + 4, kSize + 4});
    auto* ring_img = ring->AddComponent<engine::Image>();
    ring_img->SetColor(Color(0, 0, 0, 0.10f));
    ring_img->SetCornerRadius((kSize + 4) * 0.5f);
    ring_img->SetSoftness(3);
    ring_img->SetRaycastTarget(false);

    GameObject* go = engine::CreateUiObject("Color_" + std::to_string(i), tray->transform());
    go->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {x, 0}, {kSize, kSize});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(kButtons[i]);
    image->SetCornerRadius(kSize * 0.5f);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The listener holds a Ref and tests it on each click, so it does nothing once the reference
    // yields null. The image can be a plain pointer because it sits on the same object as the
    // button.
    engine::Ref<PoppopController> target(controller);
    button->on_click().AddListener([target, image] {
      if (PoppopController* c = target.get()) c->SelectColor(image);
    });

    GameObject* shine = engine::CreateUiObject("Shine", go->transform());
    shine->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {-9, 11}, {22, 14});
    auto* shine_img = shine->AddComponent<engine::Image>();
    shine_img->SetColor(Color(1, 1, 1, 0.45f));
    shine_img->SetCornerRadius(7);
    shine_img->SetSoftness(3);
    shine_img->SetRaycastTarget(false);
  }
}

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  // The same background colour goes to the render settings and to the camera; change both
  // together.
  rs.background = kBackground;
  rs.ambient_sky = Color::Hex(0xd9d4f0);
  rs.ambient_ground = Color::Hex(0x9c8fa8);
  rs.ambient_intensity = 0.9f;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->field_of_view = 34;
  cam->near_clip = 1;
  cam->far_clip = 60;
  cam->background_color = kBackground;
  // Straight on, a little below the board's centre, so the board sits above the colour tray.
  cam_go->transform()->SetPosition({0, -0.1f, -20.6f});

  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->color = Color::Hex(0xfff6ec);
  // The direction points down and towards +z, away from the camera, so the light falls on the side
  // of the board that the viewer sees.
  sun->transform()->SetRotation(engine::math::LookRotation(Vec3(0.22f, -0.78f, 0.58f)));

  // The board root turns; it holds the controller and its click source.
  GameObject* root = GameObject::Create("PopItBoard");
  // The sheet's front faces local +z while the camera stands at negative z, so a half turn brings
  // the front into view. It also mirrors x: column 0 lies at local x = 2.3 and ends up at -2.3, on
  // the viewer's left.
  root->transform()->SetEulerAngles({0, 180, 0});
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<PoppopController>();
  controller->_rangeCheck = 60;
  controller->_layerCheck = engine::LayerMask({kBubbleLayer});
  controller->_mainCamera = cam;
  controller->audioSource = source;
  controller->clipClick = engine::sounds::Request("pop_1");

  // The sheet, the dome size and the bubble positions are all derived from this one description,
  // which keeps each dome fitted to its hole.
  const BoardMeshDesc desc = BoardDesc();
  GameObject* sheet = GameObject::Create("BoardSheet", root->transform());
  // The row colours are stored in the mesh's vertices, so the material itself is plain white.
  sheet->AddComponent<engine::MeshRenderer>(MakeBoardMesh(desc), engine::materials::Silicone(Color(1, 1, 1, 1)));

  engine::content::DomeDesc dome;
  dome.radius = desc.hole_radius;
  dome.height = kBubbleHeight;
  dome.segments = desc.segments;
  dome.rings = 8;
  dome.axis = engine::content::Axis::kPosZ;
  // A dome pushed through to the other side shows its inner surface, so both sides have to be
  // drawn.
  dome.double_sided = true;
  // The dome is built once and handed to every bubble's renderer, while the material is made per
  // bubble in the loop.
  const engine::MeshPtr bubble_mesh = engine::content::Dome(dome);

  for (int r = 0; r < desc.rows; ++r) {
    for (int c = 0; c < desc.columns; ++c) {
      GameObject* b = GameObject::Create("Bubble_" + std::to_string(r) + "_" + std::to_string(c), root->transform());
      b->SetActive(false);  // its components wake once their scene values are set
      b->SetLayer(kBubbleLayer);
      b->transform()->SetLocalPosition(Vec3(CellCenter(desc, r, c), 0));
      // The row index wraps just as it does in MakeBoardMesh, so a bubble matches the sheet around
      // it even with more rows than colours.
      auto mat = engine::materials::Silicone(kRows[r % std::size(kRows)]);
      b->AddComponent<engine::MeshRenderer>(bubble_mesh, mat);
      auto* col = b->AddComponent<engine::SphereCollider>();
      // Slightly larger than the dome, to be easier to hit: 0.378 against 0.36. Neighbouring
      // centres are 0.92 apart, so the spheres still leave a gap of about 0.16.
      col->radius = desc.hole_radius * 1.05f;
      // The dome's base lies on z = 0: every dome vertex moves, mirrored about that plane.
      auto* pop = b->AddComponent<Poppop>();
      pop->numberCheck = -0.01f;
      pop->numberMin = 0.0f;
      b->SetActive(true);
    }
  }

  // The buttons come last because their listeners need the controller created above.
  BuildColorButtons(controller);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  using Painter = engine::content::PixelPainter;
  constexpr auto Smooth = &Painter::Coverage;
  constexpr auto RoundedRectDistance = &Painter::RoundedRectSdf;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Sizes scale with the shorter side, so the board stays square and centred in a picture of any
  // proportions.
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 center(w * 0.5f, h * 0.5f);
  const float board_half = s * 0.36f;
  const float corner = s * 0.09f;
  const int n = 6;
  // A cell is 0.12 of the shorter side and the radius a third of that, so a bubble spans about two
  // thirds of its cell.
  const float bubble = board_half * 2 / static_cast<float>(n) * 0.33f;
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto blend = &engine::content::PixelPainter::Mix;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      const float t = p.y / static_cast<float>(h);
      Color c = Color::Lerp(Color::Hex(0xffe3ef), Color::Hex(0xe6ddff), t);
      // Soft shadow of the board.
      float sd = RoundedRectDistance(p, center + Vec2(s * 0.015f, -s * 0.03f), Vec2(board_half), corner);
      // The shadow has its full strength of 0.22 from 0.02 s inside its outline inwards and fades
      // to nothing 0.04 s outside it.
      blend(c, Color::Hex(0x7a5c9a), 0.22f * std::clamp(1.0f - (sd + s * 0.02f) / (s * 0.06f), 0.0f, 1.0f));
      float bd = RoundedRectDistance(p, center, Vec2(board_half), corner);
      float cover = Smooth(bd);
      if (cover > 0) {
        const float local = (center.y + board_half - p.y) / (2 * board_half);  // 0 at the top
        // The clamp keeps the index within kRows: a pixel exactly on the lower edge has local = 1
        // and would give row 6. Here y grows upwards, hence the subtraction above.
        int row = std::clamp(static_cast<int>(local * n), 0, n - 1);
        Color base = kRows[row];
        Color sheet = Color::Lerp(base, Color(1, 1, 1, 1), 0.12f);
        // Bubble of this pixel's cell.
        int col = std::clamp(static_cast<int>((p.x - (center.x - board_half)) / (2 * board_half) * n), 0, n - 1);
        // The centre lies half a cell in from the cell's edge: column 0 is 0.06 s right of the
        // board's left side. Rows are subtracted because they count downwards.
        Vec2 bc(center.x - board_half + (col + 0.5f) * 2 * board_half / n,
                center.y + board_half - (row + 0.5f) * 2 * board_half / n);
        Vec2 rel = p - bc;
        float dist = glm::length(rel);
        // A fixed pattern rather than a random one, so each painting gives the same picture. Row 0
        // has column 2 popped (6 % 5 = 1), and row 3 has columns 0 and 5.
        bool popped = (row * 7 + col * 3) % 5 == 1;
        // Rim shadow, then the dome with its highlight (or the hollow of a popped one).
        blend(sheet, Color::Hex(0x3a2250), 0.18f * Smooth(dist - bubble - s * 0.008f));
        float dome = Smooth(dist - bubble);
        Color shade = popped ? Color::Lerp(base, Color::Hex(0x2a1840), 0.28f) : Color::Lerp(base, Color(1, 1, 1, 1), 0.06f);
        // Light comes from the upper left: on that edge of a raised bubble lit is about 1.41 / 2.2
        // = 0.64. A popped one flips the sign, so the same edge darkens and reads as a hollow.
        float lit = std::clamp(-(rel.x - rel.y) / (bubble * 2.2f), -1.0f, 1.0f) * (popped ? -1.0f : 1.0f);
        shade = lit > 0 ? Color::Lerp(shade, Color(1, 1, 1, 1), 0.22f * lit) : Color::Lerp(shade, Color::Hex(0x301848), -0.2f * lit);
        blend(sheet, shade, dome);
        if (!popped) {
          float hl = glm::length(rel - Vec2(-bubble * 0.35f, bubble * 0.38f)) - bubble * 0.22f;
          // The spot fades over a band 0.18 of the bubble radius wide, centred on its outline.
          // Multiplying by dome keeps it from spilling past the bubble's edge.
          blend(sheet, Color(1, 1, 1, 1), 0.55f * std::clamp(0.5f - hl / (bubble * 0.18f), 0.0f, 1.0f) * dome);
        }
        // The sheet is finished first and laid over the background in one step, so the board's
        // soft edge applies equally to everything drawn on it.
        blend(c, sheet, cover);
      }
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_63, engine::SceneInfo{.index = 63, .name = "Game_63", .display_name = "Pop It",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_63
