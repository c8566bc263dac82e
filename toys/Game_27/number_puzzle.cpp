/*
 * Deals the numbers 1 to 15 onto the blocks in random order and pushes the block under the finger.
 * Start fills lstNumber and draws from it; Update keeps the pressed block's transform and body
 * until release and turns pointer movement between frames into velocity. PlaySound is the click
 * that BlockPuzzle asks for.
 */
#include "toys/Game_27/number_puzzle.hpp"

#include "platform/graphics/mesh_text.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <cmath>

namespace Game_27 {

void NumberPuzzle::Start() {
  lstNumber.clear();
  for (int i = 1; i <= 15; ++i) lstNumber.push_back(std::to_string(i));
  if (!numberPuzzles) return;
  for (engine::Transform* child : numberPuzzles->children()) {
    if (lstNumber.empty()) break;
    const int i = engine::Random::Range(0, static_cast<int>(lstNumber.size()));
    if (auto* label = child->game_object()->GetComponentInChildren<engine::MeshText>(true)) label->SetText(lstNumber[i]);
    // A drawn number leaves the list, so no two blocks get the same one.
    lstNumber.erase(lstNumber.begin() + i);
  }
}

void NumberPuzzle::Update() {
  const engine::Vec3 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    if (mainCamera) {
      ray = mainCamera->ScreenPointToRay(pointer);
      if (engine::Physics::Raycast(ray, rangeCheck, layerCheck, &raycasthit)) {
        transActivities = raycasthit.transform;
        rigidActivities = raycasthit.transform ? raycasthit.transform->game_object()->GetComponent<engine::Rigidbody>()
                                               : nullptr;
        posMouse = pointer;
      }
    }
  } else if (engine::Input::GetMouseButtonUp(0)) {
    transActivities = nullptr;
    rigidActivities = nullptr;
  }
  if (engine::Input::GetMouseButton(0) && transActivities && rigidActivities) {
    const engine::Vec3 delta = pointer - posMouse;
    posMouse = pointer;
    const float len = glm::length(delta);
    // Only the direction counts, not the pointer's speed: a delta of (3, 4) gives (0.6, 0.8), and
    // at speed 6 a velocity of (3.6, 0, 4.8). A still pointer gives zero, which avoids a division
    // by zero and stops the held block.
    const engine::Vec3 n = len > 1e-5f ? delta / len : engine::Vec3(0);
    rigidActivities->SetVelocity(engine::Vec3(n.x, 0, n.y) * speed);
  }
}

void NumberPuzzle::PlaySound() {
  toy_kit::PlayIfSoundOn(audioSource.get(), audioClip);
}

}  // namespace Game_27
