// Boot scene: the surviving manager tree, the loading overlay and the splash.
//
// Sections: splash, loading overlay, manager tree, registration.
#include "shell/boot/boot_scene.hpp"

#include "core/data/data_api_controller.hpp"
#include "core/data/data_base_model.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "core/settings/sound_base.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/scene.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/analytics/analytics_mgr.hpp"
#include "services/analytics/crashlytics_init.hpp"
#include "services/remote_config/remote_controller.hpp"
#include "shell/boot/boot_mgr.hpp"
#include "shell/boot/ui_splash.hpp"
#include "shell/catalogue/home_scene.hpp"
#include "shell/catalogue/loading_scene_mgr.hpp"
#include "shell/dialogs/dialog_manager.hpp"
#include "shell/dialogs/dialog_templates.hpp"
#include "shell/views/ui_kit.hpp"
#include "shell/views/view_mgr.hpp"
#include "shell/views/view_templates.hpp"

namespace shell_ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;

// Builds the boot scene in code and registers it with the home scene. BuildBootScene makes one
// inactive root, hangs each manager under it as a child, lets BuildLoading and BuildSplash add
// their canvases, then activates the root so that the managers wake with their references filled
// in. The static initialiser at the end calls RegisterShellScenes, which hands the registry
// pointers to the build functions; no scene object is made at that point. The Rt helpers fetch the
// RectTransform that the layout code places.
RectTransform* Rt(GameObject* go) { return go->GetComponent<RectTransform>(); }
RectTransform* Rt(engine::Component* c) { return c->game_object()->GetComponent<RectTransform>(); }

/// Full-screen gradient with a few soft glows; takes the pointer so nothing below can be tapped.
engine::Image* MakeBackdrop(Transform* parent, Color top, Color bottom) {
  // The last argument makes the image take the pointer, which is what shields the views
  // underneath.
  engine::Image* backdrop = MakeImage("Backdrop", parent, Color(1, 1, 1, 1), 0, true);
  backdrop->SetSprite(BackdropSprite(top, bottom));
  Rt(backdrop)->Stretch();
  struct Glow {
    Vec2 anchor, pos;
    float size;
    Color color;
  };
  // Each glow hangs from a corner by its anchor, with y up: {0, 1} with {80, -200} sits 80 right
  // of and 200 below the top left corner.
  const Glow glows[] = {{{0, 1}, {80, -200}, 460, Color(1, 1, 1, 0.4f)},
                        {{1, 0}, {-60, 260}, 420, Color(1, 1, 1, 0.3f)},
                        {{1, 1}, {-90, -520}, 220, Color(1, 1, 1, 0.25f)}};
  int i = 0;
  for (const Glow& g : glows) {
    // A corner radius of half the size turns the square into a disc: 460 gives 230. Being children
    // of the backdrop, the glows move and hide with it.
    engine::Image* img = MakeImage("Glow" + std::to_string(++i), backdrop->transform(), g.color, g.size * 0.5f);
    Rt(img)->Place(g.anchor, g.pos, {g.size, g.size});
    // The blur grows with the disc, so a 460 glow gets 138 and a 220 glow gets 66.
    img->SetSoftness(g.size * 0.3f);
  }
  return backdrop;
}

// ---- Splash -------------------------------------------------------------------

void BuildSplash(Transform* parent) {
  GameObject* splash = MakeCanvas("Splash", kSplashSortOrder, parent);
  // UISplash deactivates its own object, so it must sit on the canvas root to take the backdrop,
  // logo and dots away together.
  splash->AddComponent<UISplash>();
  MakeBackdrop(splash->transform(), Color::Hex(0xffd3e6), Color::Hex(0xd9ccff));

  GameObject* logo = MakeLogoMark("Logo", splash->transform(), 230);
  Rt(logo)->Place({0.5f, 0.5f}, {0, 150}, {230, 230});
  // The logo pops in; the dots below breathe while the splash is up (finite loops: nothing runs on after it hides).
  logo->transform()->SetLocalScale(engine::Vec3(0.55f));
  // Grows from the 0.55 set above to full size; OutBack overshoots a little before settling. With
  // the delay it ends 0.85 seconds in.
  engine::tween::Scale(logo->transform(), 1.0f, 0.7f).SetEase(engine::Ease::OutBack).SetDelay(0.15f).SetUnscaled();
  engine::Text* name = MakeLabel("AppName", splash->transform(), "Plumora", 116, palette::kInk);
  Rt(name)->Place({0.5f, 0.5f}, {0, -40}, {680, 150});
  engine::Text* tagline =
      MakeLabel("Tagline", splash->transform(), "little toys for a calm mind", 32, palette::kInkSoft);
  Rt(tagline)->Place({0.5f, 0.5f}, {0, -130}, {680, 50});
  // Three soft dots under the tagline.
  const Color dots[] = {palette::kCoral, palette::kViolet, Color::Hex(0x8fd9a8)};
  for (int i = 0; i < 3; ++i) {
    engine::Image* dot = MakeImage("Dot" + std::to_string(i + 1), splash->transform(), dots[i], 9);
    // Offsets are -34, 0 and 34, so the row is centred. The size of 18 is twice the corner radius
    // of 9, which makes each dot round.
    Rt(dot)->Place({0.5f, 0.5f}, {(i - 1) * 34.0f, -200}, {18, 18});
    // Each dot starts 0.14 seconds after the one before, so the pulse travels along the row. The
    // yoyo count is even, so a dot ends at its original scale.
    engine::tween::Scale(dot->transform(), 1.45f, 0.42f)
        .SetEase(engine::Ease::InOutSine)
        .SetDelay(0.5f + 0.14f * i)
        .SetLoops(8, engine::LoopType::Yoyo)
        .SetUnscaled();
  }
}

// ---- Loading overlay ----------------------------------------------------------

void BuildLoading(GameObject* owner, LoadingSceneMgr* mgr) {
  // The canvas hangs under the manager's own object, so it survives scene loads along with the
  // manager.
  GameObject* canvas = MakeCanvas("LoadingCanvas", kLoadingSortOrder, owner->transform());
  GameObject* overlay = MakeFullRect("LoadingOverlay", canvas->transform());
  MakeBackdrop(overlay->transform(), Color::Hex(0xdcd0ff), Color::Hex(0xc9f0e4));

  GameObject* logo = MakeLogoMark("Logo", overlay->transform(), 170);
  Rt(logo)->Place({0.5f, 0.5f}, {0, 150}, {170, 170});
  engine::Text* title = MakeLabel("Title", overlay->transform(), "Getting comfy...", 40, palette::kInk);
  Rt(title)->Place({0.5f, 0.5f}, {0, 20}, {600, 60});

  engine::Image* track = MakeImage("ProgressTrack", overlay->transform(), Color(1, 1, 1, 0.85f), 20);
  Rt(track)->Place({0.5f, 0.5f}, {0, -60}, {460, 40});
  MakeShadow(overlay->transform(), track, 20, {0, -4}, 10);
  engine::Image* bar = MakeImage("ProgressBar", track->transform(), palette::kCoral, 14);
  // An inset of 6 on each side leaves 448 x 28 of the 460 x 40 track, so the radius of 14 gives
  // fully round ends.
  Rt(bar)->Stretch({6, 6}, {-6, -6});
  bar->SetType(engine::ImageType::Filled);
  bar->SetFillMethod(engine::FillMethod::Horizontal);
  // Must agree with the "10%" label below, as both show the starting state.
  bar->SetFillAmount(0.1f);
  engine::Text* percent = MakeLabel("Percent", overlay->transform(), "10%", 32, palette::kInk);
  Rt(percent)->Place({0.5f, 0.5f}, {0, -118}, {300, 50});
  engine::Text* tip = MakeLabel("Tip", overlay->transform(), "Tip: breathe in slowly, breathe out slower.", 26,
                                palette::kInkSoft);
  tip->SetWrap(true);
  Rt(tip)->Place({0.5f, 0}, {0, 150}, {600, 80});

  // Only the overlay is switched off. The manager sits on the parent object and stays active, so
  // it can still run and show the overlay through uiObject.
  overlay->SetActive(false);
  mgr->uiObject = overlay;
  mgr->loadingProgressImage = bar;
  mgr->progressLB = percent;
  mgr->tipLB = tip;
}

// ---- Manager tree -------------------------------------------------------------

GameObject* Child(GameObject* root, const char* name) { return GameObject::Create(name, root->transform()); }

}  // namespace

// Registered as the build function of scene 0. Everything is parented under one root, because
// BootMgr keeps only its own object alive across loads; a manager created outside this tree would
// not be covered by that call.
void BuildBootScene() {
  // Built inactive so that every field is set before the managers wake.
  GameObject* root = GameObject::Create("BootMgr");
  root->SetActive(false);

  // The data facade starts before BootMgr, so BootMgr's InitData reads the document it made.
  GameObject* data = Child(root, "DataAPIController");
  auto* model = data->AddComponent<DataBaseModel>();
  // The facade gets its model here, while the root is inactive, so the pointer is set before the
  // component wakes.
  data->AddComponent<DataAPIController>()->model = model;
  Child(root, "GameSettingMgr")->AddComponent<GameSettingMgr>();
  GameObject* sound = Child(root, "SoundBase");
  sound->AddComponent<SoundBase>()->SetAudioSource(sound->AddComponent<engine::AudioSource>());

  GameObject* views = Child(root, "ViewMgr");
  GameObject* view_canvas = MakeCanvas("ViewCanvas", kViewsSortOrder, views->transform());
  GameObject* view_anchor = MakeFullRect("AnchorView", view_canvas->transform());
  // The anchor is a full-size rectangle inside the view canvas, so what is parented to it draws at
  // that canvas's sort order, below dialogs.
  views->AddComponent<ViewMgr>()->anchorView = view_anchor->transform();

  GameObject* dialogs = Child(root, "DialogManager");
  GameObject* dialog_canvas = MakeCanvas("DialogCanvas", kDialogsSortOrder, dialogs->transform());
  GameObject* dialog_anchor = MakeFullRect("AnchorDialog", dialog_canvas->transform());
  dialogs->AddComponent<DialogManager>()->anchorView = dialog_anchor->transform();

  GameObject* loading = Child(root, "LoadingSceneMgr");
  BuildLoading(loading, loading->AddComponent<LoadingSceneMgr>());

  Child(root, "AnalyticsMgr")->AddComponent<AnalyticsMgr>();
  Child(root, "RemoteController")->AddComponent<RemoteController>();
  Child(root, "CrashlyticsInit")->AddComponent<CrashlyticsInit>();
  // With sort order 40 against 30, the splash covers the loading overlay while both are up.
  BuildSplash(root->transform());

  // BootMgr goes on the root itself, so its DontDestroyOnLoad(game_object()) call takes in the
  // managers, canvases and splash below.
  root->AddComponent<BootMgr>();
  root->SetActive(true);
}

// ---- Registration -------------------------------------------------------------

void RegisterShellScenes() {
  // Templates are registered along with the scenes, so they are in place before BootMgr asks for
  // the start view.
  RegisterViewTemplates();
  RegisterDialogTemplates();
  engine::SceneRegistry::Register(engine::SceneInfo{0, "Boot", "Boot", &BuildBootScene, {}});
  // Index 1 is the one BootMgr passes to LoadSceneByIndex, so the two must change together.
  engine::SceneRegistry::Register(engine::SceneInfo{1, "Home", "Home", &BuildHomeScene, {}});
}

namespace {
// The constant exists only to run the lambda during static initialisation. The order between
// source files is unspecified there, so registration must not rely on another file's globals being
// constructed already.
const bool shell_scenes_registered_ = [] {
  RegisterShellScenes();
  return true;
}();
}  // namespace

}  // namespace shell_ui
