// Butter (scene 11): six rows of butter pats on a wooden board, seen straight
// on by an orthographic camera; a counter of squashed pats above the board;
// and the card picture of the home grid.
//
// Sections: layout, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_11/butter.hpp"
#include "toys/Game_11/butter_controller.hpp"
#include "toys/Game_11/butter_line.hpp"
#include "toys/Game_11/butter_pictures.hpp"
#include "toys/toy_kit/scene_pieces.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_11 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- Layout -----------------------------------------------------------------------

const Color kBackground = Color::Hex(0xfff3dc);
// The camera sits at y = 0, so the view runs from y = -8 to 8. The board spans -0.6 ± 5.2, that is
// -5.8 to 4.6, which leaves 3.4 units above it for the counter.
constexpr float kOrthoSize = 8.0f;  // half the view height, world units
constexpr int kRows = 6, kColumns = 4;
// Both steps are smaller than kPatSpan, so neighbouring pictures overlap at their borders.
constexpr float kColumnStep = 1.85f, kRowStep = 1.5f;
constexpr float kPatSpan = 1.9f;    // world size of a pat picture
const Vec2 kBoardCenter(0, -0.6f);
const Vec2 kBoardSize(8.2f, 10.4f);
// The pats and the controller's layer mask both use this value and must agree.
constexpr int kPatLayer = 9;

// World centre of a pat, with the grid centred on the board. Row 0 is the top one: pat (0, 0) lies
// at x = -1.5 * 1.85 = -2.775 and y = -0.6 + 2.5 * 1.5 = 3.15, and row 5 at y = -4.35.
Vec2 PatCenter(int row, int column) {
  return kBoardCenter + Vec2((column - (kColumns - 1) * 0.5f) * kColumnStep, ((kRows - 1) * 0.5f - row) * kRowStep);
}

// ---- The scene ------------------------------------------------------------------

void BuildScene() {
  engine::RenderSettings& rs = engine::RenderSettings::Get();
  rs.background = kBackground;

  GameObject* cam_go = GameObject::Create("Main Camera");
  cam_go->SetTag("MainCamera");
  auto* cam = cam_go->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographic_size = kOrthoSize;
  cam->near_clip = 0.3f;
  cam->far_clip = 100;
  cam->background_color = kBackground;
  cam_go->transform()->SetPosition(Vec3(0, 0, -10));

  GameObject* board = GameObject::Create("ButterBoard");
  auto* board_sprite = board->AddComponent<engine::SpriteRenderer>();
  // 50 pixels per world unit on both axes (410 / 8.2 and 520 / 10.4), so the round hole and
  // corners are not stretched. Change it together with kBoardSize.
  board_sprite->sprite = BoardPicture(410, 520);
  board_sprite->size = kBoardSize;
  // Below the pats' orders, which run from 0 to 5.
  board_sprite->sorting_order = -10;
  board->transform()->SetPosition(Vec3(kBoardCenter, 1));

  GameObject* root = GameObject::Create("Butter");
  root->SetActive(false);  // the controller resets the pats when it wakes, once its rows are set
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<ButterController>();
  controller->_layerCheck = engine::LayerMask({kPatLayer});
  controller->_rangeCheck = 30;
  controller->_mainCamera = cam;
  controller->_audioSource = source;
  for (int v = 1; v <= 4; ++v) controller->audioClips.push_back(engine::sounds::Request("butter_squish_" + std::to_string(v)));

  for (int r = 0; r < kRows; ++r) {
    GameObject* row_go = GameObject::Create("ButterRow_" + std::to_string(r), root->transform());
    auto* line = row_go->AddComponent<ButterLine>();
    for (int c = 0; c < kColumns; ++c) {
      GameObject* pat = GameObject::Create("Butter_" + std::to_string(r) + "_" + std::to_string(c), row_go->transform());
      pat->SetLayer(kPatLayer);
      pat->transform()->SetPosition(Vec3(PatCenter(r, c), 0));
      auto* sprite = pat->AddComponent<engine::SpriteRenderer>();
      sprite->size = Vec2(kPatSpan);
      sprite->sorting_order = r;  // lower rows overlap the ones above
      auto* box = pat->AddComponent<engine::BoxCollider>();
      // About 1.33 x 1.06 units, less than the column and row steps, so neighbouring boxes never
      // overlap and a point on the board belongs to one pat at most.
      box->size = Vec3(kPatSpan * 0.7f, kPatSpan * 0.56f, 0.2f);  // the slab and a finger's width around it
      auto* butter = pat->AddComponent<Butter>();
      // The picture cache holds only weak references. The first pat's lists keep the pictures
      // alive, so the later pats share the same three instead of painting new ones.
      butter->_butterData.m_SpriteStart = WholePatPictures();
      butter->_butterData.m_SpriteEnd = SquashedPatPictures();
      line->butters.emplace_back(butter);
    }
    controller->butterLines.emplace_back(line);
  }
  controller->_txtShow = toy_kit::MakeCounterLabel("ButterCounter", {.ink = Color::Hex(0x8a5a2e), .caption = "pats"});
  // Comes last, when the rows, clips and counter label are all in place for the controller's wake.
  root->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  // The cast comes first so that the product is computed in size_t rather than int.
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  engine::content::PixelPainter p(w, h, rgba);
  p.FillRows([&](int y) { return Color::Lerp(Color::Hex(0xffe9c2), Color::Hex(0xfff6e6), y / static_cast<float>(h)); });
  // Sizes follow the shorter side, so the drawing keeps its proportions on a wide or tall card.
  const float s = static_cast<float>(std::min(w, h));
  // The board, then a 3 x 3 grid of pats: two squashed.
  const engine::TexturePtr board = BoardPicture(static_cast<int>(s * 0.8f), static_cast<int>(s * 0.8f));
  // Draws `t` with its pixel (0, 0) at `at`. The texture's alpha is passed as the blend amount and
  // the colour as opaque, so alpha is not applied twice.
  auto blit = [&](const engine::TextureData& t, Vec2 at) {
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const uint8_t* px = t.Pixel(x, y);
        p.Blend(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y,
                Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1), px[3] / 255.0f);
      }
  };
  blit(*board, Vec2(w * 0.5f - s * 0.4f, h * 0.5f - s * 0.4f));
  const int cell = static_cast<int>(s * 0.25f);
  // Kept in locals because `src` below refers into these lists.
  const std::vector<engine::TexturePtr> whole = WholePatPictures(), squashed_pats = SquashedPatPictures();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The squashed picture is picked by row, here 1 or 2. For whole pats (r + c) % 3 shifts by
      // one per row, so side by side or stacked whole pats differ.
      const bool squashed = (r == 1 && c == 1) || (r == 2 && c == 0);
      const engine::TexturePtr& src = squashed ? squashed_pats[static_cast<size_t>(r)] : whole[static_cast<size_t>((r + c) % 3)];
      // Nearest-neighbour scale of the picture to the cell.
      engine::TextureData scaled;
      scaled.width = scaled.height = cell;
      scaled.rgba.resize(static_cast<size_t>(cell) * cell * 4);
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          // Multiplying before dividing keeps the integer scale exact: with a 160 pixel source and
          // a cell of 64, x = 63 reads column 157. As x < cell, the index stays inside the source.
          const uint8_t* from = src->Pixel(x * src->width / cell, y * src->height / cell);
          std::copy(from, from + 4, scaled.Pixel(x, y));
        }
      // Steps of 0.92 and 0.8 cells make the pictures overlap, with later rows drawn over earlier
      // ones. For a cell of 64, the rows start at h / 2 + 19.2, - 32 and - 83.2, so row 0 has the
      // highest y.
      blit(scaled, Vec2(w * 0.5f + (c - 1.5f) * cell * 0.92f + cell * 0.04f, h * 0.5f + (0.5f - r) * cell * 0.8f - cell * 0.5f + cell * 0.4f));
    }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_11, engine::SceneInfo{.index = 11, .name = "Game_11", .display_name = "Butter",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_11
