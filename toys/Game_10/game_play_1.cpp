// GamePlay_1: tap dispatch.
#include "toys/Game_10/game_play_1.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"

namespace Tessel::GameAdd::Game_10 {

void GamePlay_1::Update() {
  // The button-down test is true only in the frame of the press, so a finger held down does not
  // repeat the action.
  if (engine::Input::GetMouseButtonDown(0))
    Raycast_Check([this](const engine::RaycastHitInfo& hit) { Action_GamePlay(hit); });
}

void GamePlay_1::Action_GamePlay(const engine::RaycastHitInfo& hit) {
  // Without a body the struck object itself receives the message; when that is null too, the tap
  // does nothing.
  engine::GameObject* target = hit.rigidbody ? hit.rigidbody->game_object() : hit.game_object;
  if (target) target->SendMessage("Do_Action");
}

void GamePlay_1::HomeBtn() { engine::World::Current().LoadSceneAsync(0); }

}  // namespace Tessel::GameAdd::Game_10
