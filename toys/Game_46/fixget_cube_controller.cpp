// FixgetCubeController: press dispatch, cube drag and skins. The release
// step runs after the press and drag steps of the same frame, so a gadget
// pressed and released in one frame gets both messages in order.
#include "toys/Game_46/fixget_cube_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/event_system.hpp"

#include <vector>

namespace Game_46 {

using engine::Input;
using engine::Vec3;

// Start gathers the shared source and those under the cube for muting. Update then works in one of
// two exclusive states: isRotate, a cube drag that ControlFixget carries on until the release, or
// isCheck, a gadget held in nowAction. With neither set, UserInput waits for a press and picks the
// state by raycast, and the step after it sends a held gadget its DeAction on release.
void FixgetCubeController::Start() {
  std::vector<engine::Ref<engine::AudioSource>> sources;
  if (audioSource) sources.emplace_back(audioSource.get());
  if (fixgetTrans)
    for (engine::AudioSource* s : fixgetTrans->game_object()->GetComponentsInChildren<engine::AudioSource>(true))
      sources.emplace_back(s);
  mute_.Follow(std::move(sources));
}

void FixgetCubeController::OnDestroy() {
  mute_.Stop();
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
    // Cleared before the message goes out, so now_action() is already null while the gadget
    // handles it.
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
  // Reached after a miss and after a hit without the tag, such as the cube body.
  if (useRotate) isRotate = true;
}

void FixgetCubeController::ControlFixget() {
  if (Input::GetMouseButtonUp(0)) isRotate = false;
  if (!Input::GetMouseButton(0)) return;
  const Vec3 pointer = Input::MousePosition();
  Vec3 d = pointer - posStart;
  const float len = glm::length(d);
  // Only the direction is kept: a move of (3, 4) becomes (0.6, 0.8), which at speed 2 turns 1.6
  // degrees about x and -1.2 about y. A still pointer gives zero instead of a division by zero.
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
