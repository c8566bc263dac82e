// GamePlay_1: the switch board's controller. Each new press casts the shared
// tap ray (ignored over the user interface) and sends "Do_Action" to the
// object hit, or to the object owning its body. HomeBtn restarts the app's
// start-up scene at once, without the loading screen.
#pragma once

#include "platform/physics/physics.hpp"
#include "shell/screen/action_raycast.hpp"

namespace Tessel::GameAdd::Game_10 {

class GamePlay_1 : public TesselBase::Base::GamePlay::Action_Raycast {
  PL_COMPONENT(GamePlay_1)

 public:
  /// On a press this frame: Raycast_Check with Action_GamePlay.
  void Update() override;
  /// Sends "Do_Action" to the object of `hit` (its body's object when it has one).
  void Action_GamePlay(const engine::RaycastHitInfo& hit);
  /// Loads scene 0 (the start-up scene) without the loading screen.
  void HomeBtn();

  PL_OPERATIONS(HomeBtn)
};

}  // namespace Tessel::GameAdd::Game_10
