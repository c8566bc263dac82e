/*
 * SliceFollowHost is not a Component itself, so each lookup scans the world's components with a
 * dynamic_cast across to it.
 */
#include "toys/shatter/slice_follow_host.hpp"

#include "platform/scene/world.hpp"

namespace shatter {

SliceFollowHost* FindSliceFollowHost() {
  for (engine::Component* c : engine::World::Current().components())
    if (auto* h = dynamic_cast<SliceFollowHost*>(c); h && c->is_active_and_enabled() && !c->destroy_pending()) return h;
  return nullptr;
}

}  // namespace shatter
