// FlowerGame: the drag target is ReturnPos() - rangeClick with rangeClick
// taken at the press, so the petal keeps the offset at which it was grabbed
// and follows the finger across the plane facing the camera.
#include "toys/Game_28/flower_game.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <string>

namespace Game_28 {

// Only direct children carrying a PetalScript count, so the petals must be parented here before
// this runs. Twelve petals start the countdown numberPetal at 12, and clearing first keeps a
// repeated call from listing them twice.
void FlowerGame::Start() {
  lstTrans.clear();
  for (engine::Transform* child : transform()->children())
    if (auto* petal = child->game_object()->GetComponent<PetalScript>()) lstTrans.push_back(petal);
  numberPetal = static_cast<int>(lstTrans.size());
}

void FlowerGame::SetNumberAll(int value) {
  numberAll = value;
  if (textAll) textAll->SetText(std::to_string(numberAll));
}

engine::Vec3 FlowerGame::ReturnPos() const {
  if (!mainCamera) return engine::Vec3(0);
  return mainCamera->ScreenToWorldPoint(engine::Vec3(engine::Vec2(engine::Input::MousePosition()), pressDepth));
}

void FlowerGame::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    if (mainCamera) {
      ray = mainCamera->ScreenPointToRay(engine::Input::MousePosition());
      if (engine::Physics::Raycast(ray, rangeCheck, layerCheck, &raycasthit) && raycasthit.transform) {
        tranActivities = raycasthit.transform;
        rigid_ = raycasthit.transform->game_object()->GetComponent<engine::Rigidbody>();
        const engine::Transform* cam = mainCamera->transform();
        // Depth is measured along the camera's forward axis, not in a straight line: seen from the
        // origin along +z, a petal at (3, 1, 15) has depth 15. It must be set before ReturnPos
        // runs below, which unprojects at this depth.
        pressDepth = glm::dot(tranActivities->position() - cam->position(), cam->forward());
        rangeClick = ReturnPos() - tranActivities->position();
      }
    }
  } else if (engine::Input::GetMouseButtonUp(0)) {
    if (engine::Transform* t = tranActivities.get()) {
      PetalScript* petal = t->game_object()->GetComponent<PetalScript>();
      // The flag is cleared at the first release, so a fallen petal can be picked up and dropped
      // again without counting twice.
      if (petal && petal->IsDefault()) {
        --numberPetal;
        SetNumberAll(numberAll + 1);
        toy_kit::PlayIfSoundOn(audioSource.get(), audioClip);
        petal->SetIsDefault(false);
      }
    }
    tranActivities = nullptr;
    rigid_ = nullptr;
  }
  if (engine::Input::GetMouseButton(0) && tranActivities && rigid_) {
    // Switched on while the petal is held, so that it falls by itself after the release.
    rigid_->SetUseGravity(true);
    rigid_->SetKinematic(false);
    rigid_->SetVelocity(engine::Vec3(0));  // held in the hand: no fall builds up until release
    rigid_->MovePosition(ReturnPos() - rangeClick);
  }
}

// Does nothing while petals are left on the flower. At zero the countdown is refilled, but
// numberAll is kept, so the shown count runs on from 12 towards 24 with the next round.
void FlowerGame::OnEnd() {
  if (numberPetal > 0) return;
  numberPetal = static_cast<int>(lstTrans.size());
  for (const auto& petal : lstTrans)
    if (PetalScript* p = petal.get()) p->OnReset();
}

void GroungMgr::OnCollisionEnter(const engine::Collision&) {
  if (FlowerGame* f = flowerGame.get()) f->OnEnd();
}

}  // namespace Game_28
