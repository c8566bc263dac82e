// FixgetCubeController: press dispatch, cube drag and skins. The release
// step runs after the press and drag steps of the same frame, so a gadget
// pressed and released in one frame gets both messages in order.
#include "toys/Game_46/fixget_cube_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/event_system.hpp"

namespace Game_46 {

using engine::Input;
using engine::Vec3;

void FixgetCubeController::Start() {
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (!settings) return;
  MuteSources(!settings->IsSoundOn());
  settings->OnSoundChange.Add(this, &FixgetCubeController::OnSoundChange);
  subscribed_ = true;
}

void FixgetCubeController::OnSoundChange() {
  // Runs while IsSoundOn still reads the value from before the change.
  if (GameSettingMgr* settings = GameSettingMgr::Instance()) MuteSources(settings->IsSoundOn());
}

void FixgetCubeController::MuteSources(bool mute) {
  if (audioSource) audioSource->SetMute(mute);
  if (!fixgetTrans) return;
  for (engine::AudioSource* source : fixgetTrans->game_object()->GetComponentsInChildren<engine::AudioSource>(true))
    source->SetMute(mute);
}

void FixgetCubeController::OnDestroy() {
  if (subscribed_)
    if (GameSettingMgr* settings = GameSettingMgr::Instance())
      settings->OnSoundChange.Remove(this, &FixgetCubeController::OnSoundChange);
  subscribed_ = false;
  SingletonComponent<FixgetCubeController>::OnDestroy();
}

void FixgetCubeController::Update() {
  if (isRotate && !isCheck) {
    if (useRotate) {
      ControlFixget();
    } else if (Input::GetMouseButtonUp(0)) {
      isRotate = false;  // turning was switched off mid-drag: the release still ends the drag
    }
    return;
  }
  if (!isRotate && !isCheck) UserInput();
  if (Input::GetMouseButtonUp(0) && nowAction) {
    isCheck = false;
    engine::Transform* target = nowAction.get();
    nowAction = nullptr;
    target->game_object()->SendMessage("DeAction");
  }
}

void FixgetCubeController::UserInput() {
  if (!Input::GetMouseButtonDown(0) || engine::EventSystem::IsPointerOverGameObject()) return;
  if (mainCamera) {
    const engine::Ray ray = mainCamera->ScreenPointToRay(Input::MousePosition());
    engine::RaycastHitInfo hit;
    if (engine::Physics::Raycast(ray, rangeCheck, layerCheck, &hit)) {
      engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
      if (go && go->CompareTag("Item")) {
        isCheck = true;
        nowAction = go->transform();
        go->SendMessage("Action");
        return;
      }
    }
  }
  if (useRotate) isRotate = true;
}

void FixgetCubeController::ControlFixget() {
  if (Input::GetMouseButtonUp(0)) isRotate = false;
  if (!Input::GetMouseButton(0)) return;
  const Vec3 pointer = Input::MousePosition();
  Vec3 d = pointer - posStart;
  const float len = glm::length(d);
  d = len > 1e-5f ? d / len : Vec3(0);
  posStart = pointer;
  if (!fixgetTrans) return;
  fixgetTrans->Rotate(Vec3(1, 0, 0), d.y * speedRotate, engine::Space::World);
  fixgetTrans->Rotate(Vec3(0, 1, 0), -d.x * speedRotate, engine::Space::World);
}

void FixgetCubeController::ChangeTexture2D(engine::TexturePtr texture2D) {
  if (_mainMaterials) _mainMaterials->main_texture = std::move(texture2D);
}

}  // namespace Game_46
