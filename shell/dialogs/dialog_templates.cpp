// Dialog templates: the rate prompt and the message box.
#include "shell/dialogs/dialog_templates.hpp"

#include "platform/resources/resources.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/dialogs/dialog_message.hpp"
#include "shell/dialogs/dialog_rate.hpp"
#include "shell/dialogs/dialog_shade.hpp"
#include "shell/views/ui_kit.hpp"

namespace shell_ui {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::content::Icon;

// Finds the RectTransform on the component's own object so that layout calls can be chained;
// callers dereference the result directly, so the object must have one.
RectTransform* Rt(engine::Component* c) { return c->game_object()->GetComponent<RectTransform>(); }

// Non-owning pointers into the built tree. Content goes under card, itself a child of panel, so it
// scales with the animation.
struct Frame {
  engine::Transform* panel;  // scaled by the animation
  engine::Image* card;       // the white card the content sits on
};

/// Root, dim, panel with its animation, shadow and card.
template <class Dialog>
Frame MakeDialogFrame(const char* name, DialogIndex index, Vec2 size, Dialog** out) {
  GameObject* root = MakeFullRect(name, nullptr);
  Dialog* dialog = root->AddComponent<Dialog>();
  dialog->index = index;
  // The dim is a child of the root and not of the panel, so it keeps covering the whole root while
  // the panel scales.
  engine::Image* dim = MakeImage("Shade", root->transform(), Color::Hex(0x3b2b55, 0), 0, true);
  Rt(dim)->Stretch();
  auto* shade = dim->game_object()->AddComponent<DialogShade>();

  GameObject* panel = engine::CreateUiObject("BaseDialogAnimation", root->transform());
  Rt(panel->AddComponent<BaseDialogAnimation>())->Place({0.5f, 0.5f}, {0, 0}, size);
  // At scale 0 the panel is invisible and DialogShade computes an alpha of 0 from it, so a new
  // dialog shows nothing until the panel grows.
  panel->transform()->SetLocalScale(engine::Vec3(0));
  dialog->baseDialogAnimation = panel->GetComponent<BaseDialogAnimation>();
  // The shade was added before the panel existed, so the link is made here; until it is set,
  // DialogShade::Apply returns without touching the image.
  shade->panel = panel->transform();

  engine::Image* shadow = MakeImage("Shadow", panel->transform(), palette::kShadow, 48);
  // Reaches 6 units past the card on the left and right and 16 below it, so the shadow shows
  // mainly under the card.
  Rt(shadow)->Stretch({-6, -16}, {6, 0});
  shadow->SetSoftness(26);
  engine::Image* card = MakeImage("Card", panel->transform(), palette::kPaper, 48, true);
  Rt(card)->Stretch();
  *out = dialog;
  return {panel->transform(), card};
}

// Anchors the button to the parent's top right corner, 48 units in and 48 down. No handler is
// attached here; the caller binds one to the returned button.
engine::Button* CloseButton(engine::Transform* parent) {
  engine::Button* close =
      MakeRoundIconButton("btn_X", parent, IconSprite(Icon::kClose), Color::Hex(0xd8cdee), 64);
  Rt(close)->Place({1, 1}, {-48, -48}, {64, 64});
  return close;
}

// Builds the prompt on the shared frame and binds its buttons to the dialog's operations by name.
// Those strings must match the names in Dialog_Rate's PL_OPERATIONS, so renaming a method means
// changing them here too.
GameObject* BuildDialogRate() {
  Dialog_Rate* dialog = nullptr;
  Frame f = MakeDialogFrame<Dialog_Rate>("DialogRate", DialogIndex::DialogRate, {580, 620}, &dialog);
  engine::Transform* card = f.card->transform();

  // A round badge with a big star peeking over the top edge.
  engine::Image* badge = MakeImage("Badge", card, Color::Hex(0xffe08a), 70);
  Rt(badge)->Place({0.5f, 1}, {0, 0}, {140, 140});
  engine::Image* star = MakeImage("Star", badge->transform(), Color(1, 1, 1, 1));
  star->SetSprite(IconSprite(Icon::kStar));
  star->SetPreserveAspect(true);
  Rt(star)->SetSizeDelta({88, 88});

  engine::Text* title = MakeLabel("Title", card, "Enjoying Plumora?", 42);
  Rt(title)->Place({0.5f, 1}, {0, -134}, {520, 60});
  engine::Text* body = MakeLabel("Body", card, "If the toys help you unwind, a few stars would make our day.", 27,
                                 palette::kInkSoft);
  body->SetWrap(true);
  Rt(body)->Place({0.5f, 1}, {0, -218}, {470, 90});

  GameObject* stars = engine::CreateUiObject("Stars", card);
  Rt(stars->AddComponent<RatePopup>())->Place({0.5f, 1}, {0, -318}, {360, 64});
  for (int i = 0; i < 5; ++i) {
    engine::Image* s = MakeImage("Star" + std::to_string(i + 1), stars->transform(), Color::Hex(0xffc95c));
    s->SetSprite(IconSprite(Icon::kStar));
    s->SetPreserveAspect(true);
    // The offsets are -144, -72, 0, 72 and 144, which leaves 12 units between stars 60 wide; the
    // row spans 348 of its parent's 360.
    Rt(s)->Place({0.5f, 0.5f}, {(i - 2) * 72.0f, 0}, {60, 60});
  }

  engine::Button* rate = MakePillButton("btn_Rate", card, "Rate now", palette::kCoral, {380, 92});
  Rt(rate)->Place({0.5f, 0}, {0, 168}, {380, 92});
  rate->on_click().AddPersistentListener(dialog, "RateOnclick");
  engine::Button* later = MakePillButton("btn_Later", card, "Maybe later", palette::kLavender, {380, 76});
  Rt(later)->Place({0.5f, 0}, {0, 70}, {380, 76});
  // Relies on MakePillButton naming its text child "Label"; the lookup is dereferenced directly,
  // so a change of that name must be made here as well.
  later->game_object()->transform()->Find("Label")->game_object()->GetComponent<engine::Text>()->SetColor(palette::kInk);
  later->on_click().AddPersistentListener(dialog, "HideRate");
  CloseButton(card)->on_click().AddPersistentListener(dialog, "HideRate");
  return dialog->game_object();
}

// Title and body start empty because OnSetup fills them from the parameter. The button gets no
// listener here: Dialog_Message::Start attaches it through btn_Close.
GameObject* BuildDialogMessage() {
  Dialog_Message* dialog = nullptr;
  Frame f = MakeDialogFrame<Dialog_Message>("DialogMessage", DialogIndex::DialogMessage, {560, 440}, &dialog);
  engine::Transform* card = f.card->transform();

  engine::Image* stripe = MakeImage("Ribbon", card, palette::kPink, 22);
  Rt(stripe)->Place({0.5f, 1}, {0, -36}, {120, 14});
  engine::Text* title = MakeLabel("Title", card, "", 40);
  Rt(title)->Place({0.5f, 1}, {0, -96}, {480, 60});
  engine::Text* body = MakeLabel("Body", card, "", 28, palette::kInkSoft);
  body->SetWrap(true);
  Rt(body)->Place({0.5f, 0.5f}, {0, 10}, {470, 150});
  engine::Button* close = MakePillButton("btn_Close", card, "Okay", palette::kViolet, {300, 84});
  Rt(close)->Place({0.5f, 0}, {0, 74}, {300, 84});
  // Start and OnSetup skip absent references, so leaving out one of these links raises no error:
  // the button would do nothing or the text would stay empty.
  dialog->btn_Close = close;
  dialog->_txt_Title = title;
  dialog->_txt_Body = body;
  return dialog->game_object();
}

}  // namespace

// Registers the builder functions, not finished dialogs. The keys follow the "Dialog/<name>"
// pattern by which DialogManager finds its templates, so they must stay in step with its dialog
// names.
void RegisterDialogTemplates() {
  engine::Resources::Register("Dialog/DialogRate", BuildDialogRate);
  engine::Resources::Register("Dialog/DialogMessage", BuildDialogMessage);
}

}  // namespace shell_ui
