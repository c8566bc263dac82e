// Katana: the blade of the slider arrangement; every collider entering its
// trigger is handed to GameManager's Cut.
#pragma once

#include "platform/scene/component.hpp"

namespace Game_66 {

class Katana : public engine::Component {
  PL_COMPONENT(Katana)

 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Game_66
