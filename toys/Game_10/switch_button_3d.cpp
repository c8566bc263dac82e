// SwitchButton3D: the flip routine.
#include "toys/Game_10/switch_button_3d.hpp"

#include "core/settings/sound_base.hpp"
#include "platform/log/log.hpp"
#include "platform/time/time.hpp"

#include <nlohmann/json.hpp>

namespace Game_10 {
namespace {
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }

// Gives a ready-made json value the FieldsJson method, so VisitFields can pass it on as a field.
struct JsonField {
  nlohmann::json value;
  nlohmann::json FieldsJson() const { return value; }
};
}  // namespace

// A copied nowState would point into the other switch, so it is mapped to this object's pose.
// nowIe is left out: the copy starts with no flip in progress.
SwitchButton3D::SwitchButton3D(const SwitchButton3D& other)
    : engine::Component(other),
      audioChangeClip(other.audioChangeClip),
      stateOn(other.stateOn),
      stateOff(other.stateOff),
      nowState(other.nowState == &other.stateOn ? &stateOn : other.nowState == &other.stateOff ? &stateOff : nullptr),
      pointLight(other.pointLight),
      trans(other.trans),
      isOn(other.isOn) {}

void SwitchButton3D::Awake() { nowState = isOn ? &stateOn : &stateOff; }

void SwitchButton3D::Do_Action() {
  if (nowIe) return;  // a flip is running: the tap is dropped
  // isOn changes as the flip starts, whereas nowState keeps the old pose until it ends.
  isOn = !isOn;
  const ButtonState* target = isOn ? &stateOn : &stateOff;
  nowIe = StartRoutine(SwitchState(target, kFlipSeconds));
}

engine::Routine SwitchButton3D::SwitchState(const ButtonState* buttonState, float timeChange) {
  if (audioChangeClip)
    if (SoundBase* sound = SoundBase::Instance()) sound->Play_Audio_Effect(audioChangeClip);
  if (!trans || !nowState) {
    engine::Log::Error("SwitchButton3D " + game_object()->name() + ": no moving part set");
    co_return;
  }
  float t = 0;
  while (true) {
    trans->SetLocalPosition(Lerp(nowState->pos, buttonState->pos, t));
    trans->SetLocalEulerAngles(Lerp(nowState->rot, buttonState->rot, t));
    co_await engine::NextFrame();
    // t is the fraction of the flip done: frames of 0.03 s in a 0.1 s flip give 0, 0.3, 0.6 and
    // 0.9, and the next one leaves the loop before a pose past the end is set.
    t += engine::Time::DeltaTime() / timeChange;
    if (t >= 1.0f) break;
  }
  // Moved only after the loop, which reads nowState as the start pose on every pass.
  nowState = buttonState;
  // The end pose in full: a long last frame may have left the angle short of it.
  trans->SetLocalPosition(buttonState->pos);
  trans->SetLocalEulerAngles(buttonState->rot);
  // The light is inverted, not set from isOn, so one that is active at the start goes dark when
  // the switch turns on.
  if (engine::GameObject* light = pointLight.get()) light->SetActive(!light->active_in_hierarchy());
  // Lets Do_Action accept taps again.
  nowIe = {};
}

void SwitchButton3D::VisitFields(engine::FieldVisitor& v) const {
  v.Field("audioChangeClip", audioChangeClip);
  v.Field("stateOn", stateOn);
  v.Field("stateOff", stateOff);
  nlohmann::json now = nullptr;
  if (nowState) {
    now = nowState->FieldsJson();
    // Adds the pose's name to its values; an unset nowState stays a json null.
    now["is"] = nowState == &stateOn ? "stateOn" : nowState == &stateOff ? "stateOff" : "other";
  }
  v.Field("nowState", JsonField{now});
  v.Field("pointLight", pointLight);
  v.Field("trans", trans);
  v.Field("isOn", isOn);
  v.Field("nowIe", JsonField{nowIe ? nlohmann::json(nowIe.id) : nlohmann::json(nullptr)});
}

}  // namespace Game_10
