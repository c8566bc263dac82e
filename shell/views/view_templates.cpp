// View templates: the empty view, the start view's header and the play
// view's round Home / Sound / Vibration buttons.
#include "shell/views/view_templates.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/resources/resources.hpp"
#include "platform/sounds/sound_library.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/catalogue/button_ping_pong.hpp"
#include "shell/screen/my_safe_area.hpp"
#include "shell/views/base_view.hpp"
#include "shell/views/play_view.hpp"
#include "shell/views/start_view.hpp"
#include "shell/views/ui_kit.hpp"

namespace shell_ui {
namespace {

using engine::Color;
using engine::content::Icon;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

RectTransform* Rt(GameObject* go) { return go->GetComponent<RectTransform>(); }
RectTransform* Rt(engine::Component* c) { return c->game_object()->GetComponent<RectTransform>(); }

/// The root with its view component and the faded child; returns the safe-area panel for the content.
template <class View>
engine::Transform* MakeViewFrame(const char* name, ViewIndex index, View** out_view) {
  // The canvas group sits on a child, not on the root that carries the view. Content has to go
  // under the returned safe-area panel, which lies below that group, or it would not fade with the
  // view.
  GameObject* root = MakeFullRect(name, nullptr);
  View* view = root->AddComponent<View>();
  view->viewIndex = index;
  GameObject* anim = MakeFullRect("BaseViewAnimation", root->transform());
  auto* group = anim->AddComponent<engine::CanvasGroup>();
  // Starts clear, so the first fade-in does not begin with the view already visible.
  group->SetAlpha(0);
  auto* animation = anim->AddComponent<BaseViewAnimation>();
  animation->SetCanvasGroup(group);
  view->baseViewAnimation = animation;
  GameObject* safe = MakeFullRect("SafeArea", anim->transform());
  safe->AddComponent<MySafeArea>();
  *out_view = view;
  return safe->transform();
}

GameObject* BuildEmptyView() {
  EmptyView* view = nullptr;
  // The returned panel is not needed, as nothing is drawn. The frame still is: BaseView throws on
  // show and hide without an animation.
  MakeViewFrame<EmptyView>("EmptyView", ViewIndex::EmptyView, &view);
  return view->game_object();
}

GameObject* BuildStartView() {
  StartView* view = nullptr;
  engine::Transform* safe = MakeViewFrame<StartView>("StartView", ViewIndex::StartView, &view);
  view->baseViewAnimation->game_object()->AddComponent<HomeViewAnimation>();

  // A soft header card with the logo, the title and a line of welcome.
  engine::Image* header = MakeImage("Header", safe, Color(1, 1, 1, 0.88f), 46);
  // Anchor and pivot are both the top centre, so the card's upper edge lies 22 below the panel's.
  // On a panel 720 wide, the width of 672 leaves 24 at each side.
  Rt(header)->Place({0.5f, 1}, {0, -22}, {672, 172}, {0.5f, 1});
  // Comes after Place because the shadow copies the card's layout at this moment.
  MakeShadow(safe, header, 46, {0, -10}, 22);

  GameObject* logo = MakeLogoMark("Logo", header->transform(), 124);
  // Centred 92 from the card's left edge, so the mark spans 30 to 154 and leaves 24 before the
  // title at 178.
  Rt(logo)->Place({0, 0.5f}, {92, 0}, {124, 124});
  // The logo's root has no image of its own and its parts are made without the raycast flag, so
  // the plum is turned into the tap area and the button's graphic. Find relies on the child name
  // given in MakeLogoMark.
  auto* plum = logo->transform()->Find("Plum")->game_object()->GetComponent<engine::Image>();
  plum->SetRaycastTarget(true);
  auto* logo_button = logo->AddComponent<engine::Button>();
  logo_button->SetTargetGraphic(plum);
  auto* source = logo->AddComponent<engine::AudioSource>();
  auto* ping = logo->AddComponent<ButtonPingPong>();
  ping->audioClip = engine::sounds::Request("pop_2");  // rendered on a worker, off the first frame
  ping->Setup(source, logo->transform());
  // The handler is given by name, so renaming Action in ButtonPingPong has to be repeated here.
  logo_button->on_click().AddPersistentListener(ping, "Action");

  engine::Text* title = MakeLabel("Title", header->transform(), "Plumora", 62, palette::kInk, engine::TextAnchor::MiddleLeft);
  Rt(title)->Place({0, 0.5f}, {178, 24}, {420, 76}, {0, 0.5f});
  engine::Text* subtitle = MakeLabel("Subtitle", header->transform(), "Pick a toy and unwind", 27, palette::kInkSoft,
                                     engine::TextAnchor::MiddleLeft);
  // Measured from the card's middle, the title's box runs from -14 to 62 and this one from -56 to
  // -16, so the two lines stay 2 apart.
  Rt(subtitle)->Place({0, 0.5f}, {180, -36}, {420, 40}, {0, 0.5f});

  engine::Image* sparkle = MakeImage("Sparkle", header->transform(), Color::Hex(0xffc95c));
  sparkle->SetSprite(IconSprite(Icon::kStar));
  sparkle->SetPreserveAspect(true);
  Rt(sparkle)->Place({1, 0.5f}, {-62, 22}, {54, 54});
  engine::Image* sparkle2 = MakeImage("SparkleSmall", header->transform(), palette::kCoral);
  sparkle2->SetSprite(IconSprite(Icon::kStar));
  sparkle2->SetPreserveAspect(true);
  // Spans 89 to 119 from the card's right edge; the large star spans 35 to 89, so the two meet
  // without overlapping.
  Rt(sparkle2)->Place({1, 0.5f}, {-104, -30}, {30, 30});
  return view->game_object();
}

engine::Button* PlayButton(engine::Transform* safe, const char* name, Vec2 anchor, Vec2 pos, engine::Color color,
                           const engine::Sprite& sprite, engine::Image** icon) {
  const float d = 104;
  engine::Button* b = MakeRoundIconButton(name, safe, sprite, color, d, icon);
  Rt(b)->Place(anchor, pos, {d, d});
  // The shadow is a sibling under the same panel, because a child would be drawn over the disc. It
  // therefore does not move with the button, and must be made after Place.
  MakeShadow(safe, b->game_object()->GetComponent<engine::Image>(), d * 0.5f, {0, -7}, 14);
  return b;
}

GameObject* BuildPlayView() {
  PlayView* view = nullptr;
  engine::Transform* safe = MakeViewFrame<PlayView>("PlayView", ViewIndex::PlayView, &view);
  // Both states are kept on the view so that a tap only swaps sprites. The buttons below start
  // with the On icons, and On_Setup corrects them before each fade-in.
  view->_sprite_Sound_On = IconSprite(Icon::kSpeakerOn);
  view->_sprite_Sound_Off = IconSprite(Icon::kSpeakerOff);
  view->_sprite_Vibration_On = IconSprite(Icon::kVibrationOn);
  view->_sprite_Vibration_Off = IconSprite(Icon::kVibrationOff);

  // 30 + 52 = 82: a disc of radius 52 centred there leaves 30 free to the panel's edge. The 52 is
  // half of `d` in PlayButton, so change both together.
  const float m = 30 + 52;  // margin plus radius: centres of the corner buttons
  // The Home icon does not change, so its image is not asked for.
  view->btn_Home = PlayButton(safe, "btn_Home", {0, 1}, {m, -m}, palette::kCoral, IconSprite(Icon::kHome), nullptr);
  engine::Image* sound_icon = nullptr;
  engine::Image* vibration_icon = nullptr;
  view->btn_Sound =
      PlayButton(safe, "btn_Sound", {1, 1}, {-m, -m}, Color::Hex(0x7fbff0), view->_sprite_Sound_On, &sound_icon);
  // 126 is one diameter of 104 plus a gap of 22, which puts this button to the left of Sound.
  view->btn_Vibration = PlayButton(safe, "btn_Vibration", {1, 1}, {-m - 126, -m}, palette::kViolet,
                                   view->_sprite_Vibration_On, &vibration_icon);
  view->_iconSound = sound_icon;
  view->_iconVibration = vibration_icon;
  return view->game_object();
}

}  // namespace

// Registers the builder functions under the paths that ViewMgr::Awake forms from "View/" and
// ViewIndexName. Call it before that Awake runs, since a path that is not found ends the creation
// of views. A new view needs an entry here, in ViewIndexName and in ViewConfig.
void RegisterViewTemplates() {
  engine::Resources::Register("View/EmptyView", BuildEmptyView);
  engine::Resources::Register("View/StartView", BuildStartView);
  engine::Resources::Register("View/PlayView", BuildPlayView);
}

}  // namespace shell_ui
