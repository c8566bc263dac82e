// Balloon pop (scene 56): a fairground board of balloons in rows under a
// striped awning, seen by an orthographic camera, the burst effect, the pop
// sound and the card picture.
//
// Sections: layout, art (board, burst), the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/light.hpp"
#include "platform/graphics/particle_system.hpp"
#include "platform/graphics/sprite_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_56/balloon_controller.hpp"
#include "toys/balloon_art/balloon_pictures.hpp"
#include "toys/toy_kit/painted_texture.hpp"
#include "toys/toy_kit/stage.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Game_56 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::content::PixelPainter;
using balloon_art::BalloonPictures;
using balloon_art::kBalloonPixelsH;
using balloon_art::kBalloonPixelsW;

// ---- Layout --------------------------------------------------------------------

constexpr float kOrthoSize = 8.0f;
constexpr int kColumns = 4;
constexpr int kRows = 6;
constexpr float kDx = 2.0f, kDy = 2.15f;
constexpr float kBoardTop = 4.7f;  // centre height of the top row
constexpr int kBalloonLayer = 8;
// The height follows the picture's pixel ratio, so changing the width does not distort the
// balloon.
constexpr Vec2 kBalloonSize{1.75f, 1.75f * kBalloonPixelsH / kBalloonPixelsW};

Vec3 BalloonPosition(int row, int col) {
  // Columns are centred on x = 0 and rows are staggered by half a unit: an even row has balloons
  // at -3.25, -1.25, 0.75 and 2.75, an odd one at -2.75 to 3.25. The bottom row's centre is at y =
  // -6.05.
  return {(col - (kColumns - 1) * 0.5f) * kDx + (row % 2 ? 0.25f : -0.25f), kBoardTop - row * kDy, 0};
}

// ---- Art -----------------------------------------------------------------------

/// Wooden board with a painted frame, pins at the balloon spots and a striped awning at the top.
void PaintBoard(PixelPainter& p, bool pins) {
  const int w = p.width(), h = p.height();
  const float s = w / 540.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Position within a plank, from 0 to 1. The lowest 5%, about 2 pixels at 540 wide, becomes
      // the dark seam.
      float plank = std::fmod(y / (46 * s), 1.0f);
      float grain = 0.5f + 0.5f * std::sin(x * 0.05f + std::sin(y * 0.11f) * 2.0f + y * 0.02f);
      Color c = Color::Lerp(Color::Hex(0x3f6fa8), Color::Hex(0x4d80bb), 0.3f * grain);
      if (plank < 0.05f) c = Color::Lerp(c, Color::Hex(0x26456d), 0.6f);
      p.Store(x, y, c);
    }
  // Frame with little bulbs.
  const float fw = 20 * s;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The top side is left out of the minimum, because the awning is painted over that end.
      float e = std::min({static_cast<float>(x), static_cast<float>(w - 1 - x), static_cast<float>(y)});
      if (e < fw) p.Blend(x, y, Color::Hex(0xffcf5a), 1);
      else if (e < fw + 6 * s) p.Blend(x, y, Color::Hex(0x1b2f4d), 0.35f * (1 - (e - fw) / (6 * s)));
    }
  // Bulbs sit 40 scaled pixels apart, in pairs left and right. On the 540 by 960 board the last
  // pair is at y = 848, where the awning painted afterwards hides it.
  for (int i = 0; i * 40 * s < h * 0.86f; ++i) {
    p.Glow({fw * 0.5f, h * 0.05f + i * 40 * s}, 12 * s, Color::Hex(0xfff4c0), 0.5f);
    p.Circle({fw * 0.5f, h * 0.05f + i * 40 * s}, 4 * s, Color::Hex(0xfffbe8));
    p.Glow({w - fw * 0.5f, h * 0.05f + i * 40 * s}, 12 * s, Color::Hex(0xfff4c0), 0.5f);
    p.Circle({w - fw * 0.5f, h * 0.05f + i * 40 * s}, 4 * s, Color::Hex(0xfffbe8));
  }
  // Awning: red and white stripes with scalloped edge.
  const float top = h * 0.885f;
  // Nine stripes across the width, so both outer ones are red.
  const float scallop = w / 9.0f;
  for (int y = static_cast<int>(top - scallop); y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int stripe = static_cast<int>(x / scallop);
      float cx = (stripe + 0.5f) * scallop;
      // A half circle hangs below each stripe. At 540 wide its radius is 30: the edge dips to top
      // - 30 in the middle of the stripe and returns to top at the seams. The max keeps rounding
      // from putting a negative number under the root.
      float edge = top - std::sqrt(std::max(0.0f, scallop * scallop * 0.25f - (x - cx) * (x - cx)));
      if (y < edge) continue;
      Color c = stripe % 2 ? Color::Hex(0xfdf6ee) : Color::Hex(0xf0475a);
      // Zero on the scallops, rising to 1 at the upper border, where the stripe colour is 15%
      // darker.
      float shade = std::clamp((y - top) / (h - top), 0.0f, 1.0f);
      p.Blend(x, y, Color::Lerp(c, Color(c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, 1), shade), 1);
    }
  if (!pins) return;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      Vec3 b = BalloonPosition(r, c);
      // World to picture position, for a view 9 units wide and 16 high; the pin lies 1.05 below
      // the balloon's centre. The top left balloon at (-3.25, 4.7) gives about (75, 699) on the
      // 540 by 960 board. The layout and kOrthoSize feed in here, so pins move along with the
      // balloons.
      Vec2 px((b.x / (kOrthoSize * 0.5625f) * 0.5f + 0.5f) * w, ((b.y - 1.05f) / kOrthoSize * 0.5f + 0.5f) * h);
      p.Circle(px + Vec2(1.5f * s, -1.5f * s), 4 * s, Color(0, 0, 0, 0.3f));
      p.Circle(px, 3.5f * s, Color::Hex(0xd9dde4));
    }
}

GameObject* MakeBurstTemplate() {
  engine::World::TemplateScope scope(engine::World::Current());
  GameObject* root = GameObject::Create("BalloonBurst");
  // The root needs a particle system of its own, because BuildScene fetches one from it as the
  // effect template. The children are started along with it when the controller plays the whole
  // group.
  balloon_art::AddConfetti(root, Color::Hex(0xff5d6c), Color::Hex(0xffd23f), 22, 0.5f, 6.5f, 6);
  GameObject* more = GameObject::Create("Confetti", root->transform());
  balloon_art::AddConfetti(more, Color::Hex(0x3fd0d4), Color::Hex(0xa66cff), 16, 0.5f, 6.5f, 6);
  GameObject* flash = GameObject::Create("Flash", root->transform());
  auto* ps = flash->AddComponent<engine::ParticleSystem>();
  // The flash waits for the controller's Play call instead of starting by itself.
  ps->play_on_awake = false;
  ps->duration = 0.3f;
  ps->bursts = {{0, 1}};
  ps->shape = engine::ParticleShape::Point;
  // Equal minimum and maximum values leave no random spread, so one flash looks like another.
  ps->start_speed_min = ps->start_speed_max = 0;
  ps->lifetime_min = ps->lifetime_max = 0.16f;
  ps->start_size_min = ps->start_size_max = 1.6f;
  ps->end_size_factor = 2.2f;
  ps->start_color_a = ps->start_color_b = Color(1, 1, 1, 0.8f);
  ps->blend = engine::ParticleBlend::Additive;
  ps->sorting_order = 7;
  return root;
}

// ---- The scene ---------------------------------------------------------------

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = Color::Hex(0x2d5288);
  stage.orthographic_size = kOrthoSize;
  engine::Camera* cam = toy_kit::MakeFlatStage(
      stage, "Board", toy_kit::PaintedTexture("BalloonBoard", 540, 960, [](PixelPainter& p) { PaintBoard(p, true); }));

  std::vector<engine::Ref<engine::SpriteRenderer>> balloons;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      GameObject* go = GameObject::Create("Balloon_" + std::to_string(r) + "_" + std::to_string(c));
      // The ray tests just the layers in _layerCheck, so this must be the layer that goes into the
      // mask below.
      go->SetLayer(kBalloonLayer);
      go->transform()->SetPosition(BalloonPosition(r, c));
      auto* sprite = go->AddComponent<engine::SpriteRenderer>();
      sprite->size = kBalloonSize;
      sprite->sorting_order = r;  // lower rows over the strings of the ones above
      auto* col = go->AddComponent<engine::SphereCollider>();
      // Slightly narrower than the picture, 0.78 against a half width of 0.875, and raised above
      // its centre. Neighbours are 2 units apart, so the spheres do not overlap and a ray straight
      // into the board meets one balloon at most.
      col->radius = 0.78f;
      col->center = {0, kBalloonSize.y * 0.12f, 0};
      balloons.emplace_back(sprite);
    }

  GameObject* ctl_go = GameObject::Create("BalloonController");
  auto* source = ctl_go->AddComponent<engine::AudioSource>();
  auto* ctl = ctl_go->AddComponent<BalloonController>();
  ctl->_rangeCheck = 40;
  ctl->_layerCheck = engine::LayerMask({kBalloonLayer});
  ctl->audioClip = engine::sounds::Request("balloon_pop");
  ctl->audioSource = source;
  ctl->mainCamera = cam;
  // The controller keeps the root's particle system and copies that system's whole object, so the
  // child effects come along.
  ctl->_parEffect = MakeBurstTemplate()->GetComponent<engine::ParticleSystem>();
  ctl->spritesBalloon = BalloonPictures();
  // The length of this list, 24, is also the number of pops that triggers a refill.
  ctl->spriteRenderers = balloons;
}

// ---- The card picture ----------------------------------------------------------

void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  PixelPainter p(w, h, rgba);
  // No pins here: the card shows five balloons at places of its own, which do not match the
  // board's grid.
  PaintBoard(p, false);
  const std::vector<engine::TexturePtr> pictures = BalloonPictures();
  const float bw = w * 0.3f, bh = bw * kBalloonPixelsH / kBalloonPixelsW;
  const Vec2 spots[] = {{0.2f, 0.58f}, {0.5f, 0.6f}, {0.8f, 0.57f}, {0.34f, 0.2f}, {0.66f, 0.22f}};
  // Indices into the balloon pictures, so the set must hold at least 8.
  const int pick[] = {0, 4, 2, 7, 5};
  for (int i = 0; i < 5; ++i) {
    const engine::TextureData& t = *pictures[static_cast<size_t>(pick[i])];
    // Lower left corner of the balloon; the spot marks the point 40% of the way up the picture.
    // For w = 300 the first balloon is 90 wide and starts at x = 15.
    const Vec2 lo(spots[i].x * w - bw * 0.5f, spots[i].y * h - bh * 0.4f);
    for (int y = std::max(0, int(lo.y)); y < std::min(h, int(lo.y + bh)); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(w, int(lo.x + bw)); ++x) {
        // Nearest-pixel scaling; the clamp keeps rounding at the borders inside the texture.
        int tx = std::clamp(static_cast<int>((x - lo.x) / bw * t.width), 0, t.width - 1);
        int ty = std::clamp(static_cast<int>((y - lo.y) / bh * t.height), 0, t.height - 1);
        const unsigned char* px = &t.rgba[(static_cast<size_t>(ty) * t.width + tx) * 4];
        p.Blend(x, y, Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1), px[3] / 255.0f);
      }
  }
  // A popping balloon: bursts of confetti where one was.
  const Vec2 pop(w * 0.5f, h * 0.36f);
  p.Glow(pop, w * 0.16f, Color(1, 1, 1), 0.6f);
  const Color confetti[] = {Color::Hex(0xff5d6c), Color::Hex(0xffd23f), Color::Hex(0x3fd0d4), Color::Hex(0xa66cff)};
  for (int i = 0; i < 18; ++i) {
    // Steps of 0.349 radians, about 20 degrees, take 18 pieces once round the circle. The sines
    // vary angle and distance without a random generator, so the card comes out the same each
    // time; distances lie between 0.08 and 0.14 of the width.
    float a = i * 0.349f + 0.2f * std::sin(i * 3.1f), d = w * (0.08f + 0.06f * std::fabs(std::sin(i * 1.7f)));
    Vec2 c = pop + Vec2(std::cos(a), std::sin(a)) * d;
    // The factor 57.3 turns radians into degrees, so each piece is rotated to match its direction
    // from the centre.
    p.RoundRect(c, Vec2(w * 0.012f, w * 0.006f), w * 0.003f, confetti[i % 4], a * 57.3f);
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_56, engine::SceneInfo{.index = 56, .name = "Game_56", .display_name = "Balloon Pop",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_56
