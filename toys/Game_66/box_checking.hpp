// BoxChecking: on the exit box. When a soap (a collider tagged "Item" that
// has a parent) leaves the box, a new soap is set up 3 seconds later.
#pragma once

#include "platform/scene/component.hpp"

namespace Game_66 {

class BoxChecking : public engine::Component {
  PL_COMPONENT(BoxChecking)

 public:
  void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace Game_66
