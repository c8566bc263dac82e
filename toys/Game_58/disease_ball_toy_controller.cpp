// DiseaseBallToyController: squeeze, turn and textures.
//
// currentPos goes back to zero on release, so every new press that lands on
// the ball starts the squish, even on the spot the last one left.
#include "toys/Game_58/disease_ball_toy_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/time.hpp"
#include "platform/tween/tween.hpp"

#include <algorithm>

namespace Game_58 {

using engine::Vec3;

// Without settings this returns early: the source keeps its own mute state and subscribed_ stays
// false, so OnDestroy has nothing to undo.
void DiseaseBallToyController::Start() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  if (audioSource) audioSource->SetMute(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &DiseaseBallToyController::OnSoundChange);
  subscribed_ = true;
}

// Passes the flag without the negation Start uses: when sound is being switched off, IsSoundOn
// still says true here, so the source gets muted.
void DiseaseBallToyController::OnSoundChange() {
  // Runs while IsSoundOn still reads the value from before the change.
  if (GameSettingMgr* settings = GameSettingMgr::Instance(); settings && audioSource)
    audioSource->SetMute(settings->IsSoundOn());
}

// The settings object is looked up again because it may already be gone at this point; the removal
// must name the same object and method that Start added.
void DiseaseBallToyController::OnDestroy() {
  if (subscribed_)
    if (GameSettingMgr* settings = GameSettingMgr::Instance())
      settings->OnSoundChange.Remove(this, &DiseaseBallToyController::OnSoundChange);
  subscribed_ = false;
}

void DiseaseBallToyController::Update() {
  // Leaves before the release branch as well, so during a turn neither the sound, the nubs nor
  // currentPos change here.
  if (isRotate) return;
  if (engine::Input::GetMouseButton(0) && mainCamera) {
    const Vec3 pointer = engine::Input::MousePosition();
    engine::RaycastHitInfo hit;
    if (engine::Physics::Raycast(mainCamera->ScreenPointToRay(pointer), _rangeCheck, _layerCheck, &hit)) {
      // The 10 pixels are counted from the last frame that hit the ball, not from the press. A
      // move from (300, 400) to (306, 408) is exactly 10 and starts nothing; a zero currentPos
      // starts the sound without any movement.
      if ((currentPos == Vec3(0) || glm::length(pointer - currentPos) > 10.0f) && audioSource && !audioSource->is_playing())
        audioSource->Play();
      currentPos = pointer;
      ScalePosition(hit.point);
    }
  }
  // Runs on every release outside a turn, even if the press never touched the ball. Resetting
  // currentPos marks the next hit as a new press.
  if (engine::Input::GetMouseButtonUp(0)) {
    if (audioSource && audioSource->is_playing()) audioSource->Pause();
    RefreshScale();
    currentPos = Vec3(0);
  }
}

void DiseaseBallToyController::ChangeMa(engine::TexturePtr texture2D) {
  if (materialBalls) materialBalls->main_texture = texture2D;
  // The move has to come last, since the first material still needs the texture. Both get the same
  // one because each nub samples it at the ball's coordinate beneath it.
  if (materialSquezzyBalls) materialSquezzyBalls->main_texture = std::move(texture2D);
}

void DiseaseBallToyController::ScalePosition(Vec3 point) {
  for (const engine::Ref<engine::Transform>& ref : _tranBalls) {
    engine::Transform* nub = ref.get();
    if (!nub) continue;
    const float d = glm::length(point - nub->position());
    // At the point itself the quotient is infinite and clamps to the maximum.
    const float s = d > 0 ? 0.35f / (d * 0.9f) : 0.35f;
    // The size depends on the current distance alone, so repeated calls don't accumulate. Up to
    // about 1.11 units the nub gets the full 0.35; at 2 units it gets 0.35 / 1.8 = 0.194.
    nub->SetLocalScale(Vec3(std::clamp(s, 0.01f, 0.35f)));
  }
}

void DiseaseBallToyController::RefreshScale() {
  const float dt = engine::Time::DeltaTime();
  for (const engine::Ref<engine::Transform>& ref : _tranBalls) {
    engine::Transform* nub = ref.get();
    if (!nub) continue;
    const Vec3 now = nub->local_scale();
    // The tween time grows with the squared length of the scale: 0.35 on each axis gives 0.3675 *
    // 0.125, about 0.046, so swollen nubs take longer than small ones.
    engine::tween::Scale(nub, _defaultScale, glm::dot(now, now) * 0.125f);
    nub->SetLocalScale(glm::mix(now, _defaultScale, dt));
  }
}

void DiseaseBallToyController::ControlFixget() {
  // Cleared ahead of the held check, which returns on release and would otherwise leave the ball
  // ignoring touches.
  if (engine::Input::GetMouseButtonUp(0)) isRotate = false;
  if (!engine::Input::GetMouseButton(0)) return;
  const Vec3 pointer = engine::Input::MousePosition();
  const Vec3 delta = pointer - posStart;
  // Only the direction counts, so each step turns by speedRotate however far the pointer moved.
  // With speedRotate 3, a delta of (30, 40) gives 2.4 degrees about X and -1.8 about Y. An unmoved
  // pointer gives zero instead of a division by zero.
  const Vec3 dir = glm::length(delta) > 0 ? delta / glm::length(delta) : Vec3(0);
  posStart = pointer;
  if (engine::Transform* t = fixgetTrans.get()) {
    t->Rotate(Vec3(1, 0, 0), dir.y * speedRotate, engine::Space::World);
    t->Rotate(Vec3(0, 1, 0), -dir.x * speedRotate, engine::Space::World);
  }
  isRotate = true;
}

}  // namespace Game_58
