// Bubble Fidget (scene 57): interchangeable silicone pop fidgets (a round
// rainbow one, a heart and a star) standing upright before a perspective
// camera, a tray of model buttons with the rainbow-look button, a tray of
// colour buttons, and the card picture of the home grid.
//
// Sections: palette and layout, textures and icons, the scene, the card picture, registration.
#include "platform/audio/audio_source.hpp"
#include "platform/content/pixel_painter.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/graphics/mesh_renderer.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/material_presets.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/sounds/sound_library.hpp"
#include "toys/Game_57/bubble.hpp"
#include "toys/Game_57/bubble_controller.hpp"
#include "toys/Game_57/fidget_models.hpp"
#include "toys/pop_effect/button_tray.hpp"
#include "toys/pop_effect/pop_sheet.hpp"
#include "toys/toy_kit/stage.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Game_57 {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// ---- Palette and layout ---------------------------------------------------------

// Rainbow rows, top to bottom.
const std::vector<Color> kRainbow = {Color::Hex(0xff5d6c), Color::Hex(0xff9a3d), Color::Hex(0xffd23f),
                                     Color::Hex(0x5fcf80), Color::Hex(0x4d9dff), Color::Hex(0xa66cff)};
// Colour buttons, left to right.
const Color kButtons[] = {Color::Hex(0xff5d6c), Color::Hex(0xff9a3d), Color::Hex(0xffd23f), Color::Hex(0x5fcf80),
                          Color::Hex(0x3fd0d4), Color::Hex(0x4d9dff), Color::Hex(0xa66cff), Color::Hex(0xff8fb8)};
const Color kBackground = Color::Hex(0xeef6fb);
// Used both for the bubble objects and for the controller's ray mask. If the two differed, touches
// would hit no bubble.
constexpr int kBubbleLayer = 8;
constexpr float kModelY = 0.55f;

// ---- Textures and icons ----------------------------------------------------------

engine::TexturePtr Texture(const std::string& name, int w, int h) {
  auto t = std::make_shared<engine::TextureData>();
  t->name = name;
  t->width = w;
  t->height = h;
  // Opaque white, so a texture left unpainted shows the plain material colour. The cast comes
  // first to make the whole product size_t arithmetic.
  t->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  return t;
}

// Six horizontal bands, colours[0] at the top, matching the default model's bubble rows.
engine::TexturePtr RainbowTexture() {
  auto t = Texture("fidget_rainbow", 4, 96);
  // The painter works on this separate vector, so the bands reach the texture only through the
  // copy back after FillRows.
  std::vector<unsigned char> rgba(t->rgba.begin(), t->rgba.end());
  engine::content::PixelPainter p(t->width, t->height, rgba);
  // Row 0 is the bottom of the image, hence the reversed index: with 96 rows each band is 16 high,
  // y = 0 to 15 takes kRainbow[5] and y = 80 to 95 takes kRainbow[0].
  p.FillRows([&](int y) { return kRainbow[5 - std::min(5, y * 6 / t->height)]; });
  t->rgba.assign(rgba.begin(), rgba.end());
  return t;
}

// The model's silhouette in white on a transparent square, for its button.
engine::TexturePtr ModelIcon(const FidgetModel& model) {
  constexpr int kSize = 64;
  auto t = Texture("icon_" + model.name, kSize, kSize);
  std::fill(t->rgba.begin(), t->rgba.end(), 0);
  float extent = 0;
  for (Vec2 q : model.outline) extent = std::max({extent, std::abs(q.x), std::abs(q.y)});
  // Pixels per world unit, chosen so the farthest coordinate lands 29.44 pixels from the centre of
  // the 64 pixel icon. The round model with extent 3.05 gets about 9.65. An outline whose points
  // are all at the origin would divide by zero.
  const float scale = kSize * 0.46f / extent;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Maps the pixel's centre to model units around the origin, so outline and bubble centres
      // can be used as they are.
      Vec2 p((x + 0.5f - kSize * 0.5f) / scale, (y + 0.5f - kSize * 0.5f) / scale);
      // The distance is negative inside the outline. Scaled to pixels it gives a one pixel wide
      // soft edge, with alpha one half exactly on the outline.
      float cover = std::clamp(0.5f - pop_effect::OutlineDistance(model.outline, p) * scale, 0.0f, 1.0f);
      // Each bubble becomes a dimmer dot of 0.55 times its real radius. The lower bound 0.35 keeps
      // the dot partly visible instead of punching a hole.
      for (Vec2 b : model.bubbles)
        cover *= std::clamp(glm::length(p - b) * scale - kBubbleRadius * 0.55f * scale + 0.5f, 0.35f, 1.0f);
      uint8_t* px = t->Pixel(x, y);
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(std::lround(cover * 255));
    }
  return t;
}

engine::TexturePtr RainbowIcon() {
  constexpr int kSize = 64;
  auto t = Texture("icon_rainbow", kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(kSize * 0.5f));
      // Flips y so the first colour is on top: y = 63 gives index 0, and y = 0 gives 63 * 6 / 64 =
      // 5.
      const Color c = kRainbow[std::min(5, (kSize - 1 - y) * 6 / kSize)];
      uint8_t* px = t->Pixel(x, y);
      px[0] = static_cast<uint8_t>(c.r * 255), px[1] = static_cast<uint8_t>(c.g * 255), px[2] = static_cast<uint8_t>(c.b * 255);
      // Cuts a disc out of the bands: alpha is full up to 29.5 pixels from the centre and reaches
      // zero at 30.5.
      px[3] = static_cast<uint8_t>(std::lround(std::clamp(kSize * 0.5f - 1.5f - d, 0.0f, 1.0f) * 255));
    }
  return t;
}

// ---- The scene ------------------------------------------------------------------

GameObject* BuildModel(const FidgetModel& model, const engine::MeshPtr& dome, const engine::TexturePtr& body_texture) {
  GameObject* root = GameObject::Create(model.name);
  root->transform()->SetPosition({0, kModelY, 0});
  root->transform()->SetEulerAngles({0, 180, 0});  // local +z, the side the domes rise on, faces the camera
  auto body_mat = engine::materials::Silicone(model.body);
  body_mat->main_texture = body_texture;
  root->AddComponent<engine::MeshRenderer>(MakeBody(model), body_mat);
  // The holder has to be the model's first child, and the bubbles must be added in row order,
  // because the controller's TakeBubbles reads GetChild(0) and uses the child order as index.
  GameObject* holder = GameObject::Create("Bubbles", root->transform());
  const auto bubble_mat = engine::materials::Silicone(model.body);
  for (size_t i = 0; i < model.bubbles.size(); ++i) {
    GameObject* b = GameObject::Create("Bubble_" + std::to_string(i), holder->transform());
    b->SetLayer(kBubbleLayer);
    // z stays 0 because the dome mesh already contains its lift to the mirror plane.
    b->transform()->SetLocalPosition(Vec3(model.bubbles[i], 0));
    // The renderer is added before Bubble, whose Awake looks it up and takes its mesh.
    b->AddComponent<engine::MeshRenderer>(dome, bubble_mat);
    b->AddComponent<engine::SphereCollider>()->radius = kBubbleRadius;
    b->AddComponent<Bubble>();
  }
  return root;
}

void BuildScene() {
  toy_kit::StageDesc stage;
  stage.background = kBackground;
  stage.ambient_sky = Color::Hex(0xdcecf6);
  stage.ambient_ground = Color::Hex(0x9aa4b8);
  stage.ambient_intensity = 0.9f;
  stage.camera_position = Vec3(0, -0.5f, -20.0f);
  stage.sun_direction = Vec3(0.25f, -0.75f, 0.6f);
  stage.sun_color = Color::Hex(0xfff6ec);
  engine::Camera* cam = toy_kit::MakeStage(stage);

  const auto rainbow = RainbowTexture();
  const auto plain = Texture("fidget_plain", 4, 4);
  const engine::MeshPtr dome = MakeBubbleDome();
  const std::vector<FidgetModel> models = FidgetModels();
  std::vector<GameObject*> model_objects;
  for (size_t i = 0; i < models.size(); ++i) {
    // Only the first model starts with the rainbow texture. The others use the white one, so their
    // body colour shows unmixed.
    GameObject* m = BuildModel(models[i], dome, i == 0 ? rainbow : plain);
    m->SetActive(i == 0);
    model_objects.push_back(m);
  }

  // The controller wakes once its scene values are set.
  GameObject* root = GameObject::Create("BubbleFidget");
  root->SetActive(false);
  auto* source = root->AddComponent<engine::AudioSource>();
  auto* controller = root->AddComponent<BubbleController>();
  // The camera stands 20 units in front of the models, so a ray of 60 units reaches them from any
  // screen point over a bubble.
  controller->_rangeCheck = 60;
  controller->_layerCheck = engine::LayerMask({kBubbleLayer});
  controller->mainCamera = cam;
  controller->_texture7Color = rainbow;
  controller->_textureDefault = plain;
  controller->_audioClip = engine::sounds::Request("fidget_pop");
  controller->turnClip = engine::sounds::Request("fidget_turn");
  controller->_audioSource = source;
  // Must equal the default model object's name, since Button_ChangeFidget compares the two to
  // decide whether the rainbow button is shown.
  controller->nameDefaultStart = models.front().name;
  controller->_currentFidgetBubble = model_objects.front();
  controller->standardShader = engine::materials::Silicone(Color(1, 1, 1, 1));
  controller->colors = kRainbow;

  GameObject* canvas = pop_effect::MakeTrayCanvas("FidgetCanvas");
  // Button callbacks outlive this function, so they hold Refs and test the controller before each
  // use instead of keeping raw pointers.
  engine::Ref<BubbleController> target(controller);
  std::vector<pop_effect::TrayButton> model_buttons;
  for (size_t i = 0; i < models.size(); ++i) {
    engine::Ref<GameObject> model(model_objects[i]);
    // The default model's body is white, so its button gets its own orange, while the others show
    // their body colour.
    model_buttons.push_back({"Model_" + models[i].name, i == 0 ? Color::Hex(0xffb35c) : models[i].body,
                             ModelIcon(models[i]), [target, model](engine::Image*) {
                               if (BubbleController* c = target.get()) c->Button_ChangeFidget(model.get());
                             }});
  }
  model_buttons.push_back({"btn_TypeDefault", Color(1, 1, 1, 1), RainbowIcon(), [target](engine::Image*) {
                             if (BubbleController* c = target.get()) c->Button_ChangeTexture();
                           }});
  auto made = pop_effect::AddButtonTray(canvas, "ModelTray", 300, model_buttons, 72, 22);
  // The rainbow button was pushed last, so back() is its entry. A model button added after it
  // would be hidden in its place.
  controller->btn_TypeDefault = made.back().slot;

  std::vector<pop_effect::TrayButton> colour_buttons;
  for (size_t i = 0; i < std::size(kButtons); ++i)
    colour_buttons.push_back({"Color_" + std::to_string(i), kButtons[i], nullptr, [target](engine::Image* image) {
                                // The colour is read from the clicked button's own image, so one
                                // callback serves all the colour buttons.
                                if (BubbleController* c = target.get()) c->Button_ChangeColor(image);
                              }});
  pop_effect::AddButtonTray(canvas, "ColorTray", 190, colour_buttons);
  // Activation comes last because the controller's Awake reads the camera, the shown model, the
  // template material and the row colours assigned above.
  root->SetActive(true);
}

// ---- The card picture ------------------------------------------------------------

// A pink heart fidget, half of its bubbles popped, on a soft sky gradient.
void PaintPicture(int w, int h, std::vector<unsigned char>& rgba) {
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  const std::vector<FidgetModel> models = FidgetModels();
  // Relies on FidgetModels returning the heart second. Reordering that list changes the picture.
  const FidgetModel& heart = models[1];
  const float s = static_cast<float>(std::min(w, h));
  const Vec2 center(w * 0.5f, h * 0.5f);
  // Half the heart's size of 6.6 spans 40 percent of the shorter side: for 200 pixels this gives
  // 80 / 3.3, about 24 pixels per unit.
  const float scale = s * 0.4f / 3.3f;  // world units to pixels
  engine::content::PixelPainter painter(w, h, rgba);
  constexpr auto mix = &engine::content::PixelPainter::Mix;
  const Color body = heart.body;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Vec2 px(x + 0.5f, y + 0.5f);
      Color c = Color::Lerp(Color::Hex(0xe4f3ff), Color::Hex(0xfde8f3), px.y / static_cast<float>(h));
      const Vec2 p = (px - center) / scale;
      // Sampling at a shifted point moves the shadow right and down. Its strength is 0.2 up to 0.1
      // units inside the shifted outline and fades to zero 0.25 units outside it.
      const float shadow = pop_effect::OutlineDistance(heart.outline, p - Vec2(0.08f, -0.16f));
      mix(c, Color::Hex(0x6a4c7a), 0.2f * std::clamp(1.0f - (shadow + 0.1f) / 0.35f, 0.0f, 1.0f));
      const float d = pop_effect::OutlineDistance(heart.outline, p) * scale;
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover > 0) {
        Color sheet = Color::Lerp(body, Color(1, 1, 1, 1), 0.1f);
        for (size_t i = 0; i < heart.bubbles.size(); ++i) {
          const Vec2 rel = (p - heart.bubbles[i]) * scale;
          const float r = kBubbleRadius * scale;
          const float dist = glm::length(rel);
          // The dark ring below ends at r + 2, so farther pixels get nothing from this bubble and
          // can be skipped.
          if (dist > r + 3) continue;
          // A fixed pattern that looks scattered yet is the same on every paint: indices 0, 3, 5,
          // 8 and 10 are popped, while 1, 2 and 4 are not.
          const bool popped = (i * 7 + i / 5) % 3 == 0;
          mix(sheet, Color::Hex(0x5a2040), 0.2f * std::clamp(r + 2 - dist, 0.0f, 1.0f));
          const float dome = std::clamp(r - dist, 0.0f, 1.0f);
          // Light comes from the upper left, so lit is positive there. The sign flips for popped
          // bubbles, which makes the lower right bright and lets them read as hollows.
          float lit = std::clamp(-(rel.x - rel.y) / (r * 2.2f), -1.0f, 1.0f) * (popped ? -1.0f : 1.0f);
          Color shade = popped ? Color::Lerp(body, Color::Hex(0x5a2040), 0.25f) : body;
          // In the dark branch lit is not positive, so the factor -0.2 yields a blend weight
          // between 0 and 0.2.
          shade = lit > 0 ? Color::Lerp(shade, Color(1, 1, 1, 1), 0.28f * lit) : Color::Lerp(shade, Color::Hex(0x5a2040), -0.2f * lit);
          mix(sheet, shade, dome);
          if (!popped) {
            // Distance to a small highlight circle on the upper left of the dome. Multiplying by
            // dome in the blend keeps the glow from spilling onto the sheet.
            const float hl = glm::length(rel - Vec2(-r * 0.35f, r * 0.38f)) - r * 0.22f;
            mix(sheet, Color(1, 1, 1, 1), 0.5f * std::clamp(0.5f - hl / (r * 0.18f), 0.0f, 1.0f) * dome);
          }
        }
        // Rim light along the top of the outline.
        mix(sheet, Color(1, 1, 1, 1), 0.25f * std::clamp(1.0f + d / (s * 0.02f), 0.0f, 1.0f));
        // The sheet is finished in its own colour first and laid over the background once, so the
        // soft outline edge applies to bubbles and rim light alike.
        mix(c, sheet, cover);
      }
      painter.Store(x, y, c);
    }
  }
}

}  // namespace

// ---- Registration ------------------------------------------------------------------

PL_REGISTER_SCENE(game_57, engine::SceneInfo{.index = 57, .name = "Game_57", .display_name = "Bubble Fidget",
                                             .build = &BuildScene, .picture = &PaintPicture});

}  // namespace Game_57
