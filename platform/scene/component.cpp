/*
 * Implements the parts of a component that depend on its object's state or on the routine
 * scheduler. Enabling goes through the world, disabling calls OnDisable directly, and routines are
 * passed to the current scheduler with this component as owner.
 */
#include "platform/scene/component.hpp"

#include "platform/log/log.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"

#include <algorithm>

namespace engine {

// A copy is a fresh component: the engine's bookkeeping is not copied.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

bool Component::is_active_and_enabled() const {
  return enabled_ && owner_ && owner_->active_in_hierarchy() && !destroy_pending();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; no call point runs.
  if (!owner_ || !owner_->active_in_hierarchy()) return;
  if (enabled) {
    owner_->world()->ActivateComponent(this);
  } else if (enable_called_) {
    // OnDisable runs only to match an earlier OnEnable. The flag is cleared first, so code called
    // from OnDisable already sees the pair as closed.
    enable_called_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  auto* sched = RoutineScheduler::Current();
  if (!sched) {
    Log::Error("StartRoutine: no running engine");
    return {};
  }
  // A refused routine never runs any of its body: it is created suspended, and its frame is
  // destroyed with the parameter.
  if (!owner_ || !owner_->active_in_hierarchy()) {
    Log::Error(std::string("Routine couldn't be started because the game object '") +
               (owner_ ? owner_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return sched->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (auto* sched = RoutineScheduler::Current()) sched->Stop(handle);
}

void Component::StopAllRoutines() {
  if (auto* sched = RoutineScheduler::Current()) sched->StopAll(this);
}

}  // namespace engine
