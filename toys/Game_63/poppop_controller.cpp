// PoppopController: pointer handling, the board turn and the colour buttons.
// The turn's yaw is set absolutely on every update and reads `number` as it
// is at that moment, so two overlapping turns drive the same way and the one
// that ends last decides the pose.
#include "toys/Game_63/poppop_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"
#include "toys/Game_63/poppop.hpp"
#include "toys/pop_effect/vertex_pop.hpp"

#include <algorithm>

namespace Game_63 {

void PoppopController::Start() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  if (audioSource) audioSource->SetMute(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &PoppopController::OnSoundChange);
  subscribed_ = true;
}

void PoppopController::OnSoundChange() {
  // Runs while IsSoundOn still reads the value from before the change.
  if (GameSettingMgr* settings = GameSettingMgr::Instance(); settings && audioSource)
    audioSource->SetMute(settings->IsSoundOn());
}

void PoppopController::OnDestroy() {
  if (subscribed_)
    if (GameSettingMgr* settings = GameSettingMgr::Instance())
      settings->OnSoundChange.Remove(this, &PoppopController::OnSoundChange);
  subscribed_ = false;
  SingletonComponent<PoppopController>::OnDestroy();
}

void PoppopController::Update() {
  if (!engine::Input::GetMouseButton(0) || !_mainCamera) return;
  _ray = _mainCamera->ScreenPointToRay(engine::Input::MousePosition());
  if (!engine::Physics::Raycast(_ray, _rangeCheck, _layerCheck, &_raycastHit)) return;
  engine::GameObject* hit = _raycastHit.collider ? _raycastHit.collider->game_object() : _raycastHit.game_object;
  if (!hit) return;
  _currentActive = hit->transform();
  std::string nameCheck = hit->name();
  Poppop* bubble = hit->GetComponent<Poppop>();
  if (!bubble) return;
  engine::Ref<PoppopController> self(this);
  bubble->OnEnter([self, nameCheck] {
    if (PoppopController* c = self.get()) c->OnReset(nameCheck);
  });
}

void PoppopController::PlayAudio() {
  if (audioSource && clipClick) audioSource->PlayOneShot(clipClick);
}

void PoppopController::SelectColor(engine::Image* image) {
  if (!image || !_currentActive) return;
  if (Poppop* bubble = _currentActive->game_object()->GetComponent<Poppop>()) bubble->OnChange(image->color());
}

void PoppopController::OnReset(const std::string& nameCheck) {
  if (std::find(listInteractive.begin(), listInteractive.end(), nameCheck) == listInteractive.end())
    listInteractive.push_back(nameCheck);
  if (listInteractive.size() < 2) return;
  listInteractive.clear();
  canInteractive = false;
  ++number;
  engine::Ref<PoppopController> self(this);
  pop_effect::TurnTween(
      this, transform(),
      [self](float v) { return pop_effect::AlternateYaw(self ? self->number : 0, v); },
      [self] {
        if (PoppopController* c = self.get()) c->canInteractive = true;
      });
}

}  // namespace Game_63
