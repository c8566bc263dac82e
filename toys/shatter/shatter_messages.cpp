/*
 * Delivers break and split messages by walking an object's components and calling those that
 * implement the wanted interface. Shatter and Split also report whether a receiver was found.
 */
#include "toys/shatter/shatter_messages.hpp"

#include "platform/scene/game_object.hpp"

namespace shatter {
namespace {

// Calls `fn` on every live component of `obj` implementing I; index loop, receivers may add components.
template <class I, class Fn>
bool ToEach(engine::GameObject* obj, Fn&& fn) {
  if (!obj || obj->destroy_pending()) return false;
  bool any = false;
  // The size is read again on each pass, so a receiver added during the loop gets the message too.
  for (size_t i = 0; i < obj->components().size(); ++i) {
    engine::Component* c = obj->components()[i].get();
    // An earlier receiver may have destroyed this component during the same message.
    if (c->destroy_pending()) continue;
    if (auto* r = dynamic_cast<I*>(c)) {
      fn(r);
      any = true;
    }
  }
  return any;
}

}  // namespace

bool SendShatter(engine::GameObject* obj, engine::Vec3 point) {
  return ToEach<Breakable>(obj, [&](Breakable* b) { b->Shatter(point); });
}

bool SendSplit(engine::GameObject* obj, const std::vector<Plane>& planes) {
  return ToEach<Breakable>(obj, [&](Breakable* b) { b->Split(planes); });
}

void SendPreSplit(engine::GameObject* obj, const std::vector<Plane>& planes) {
  ToEach<SplitListener>(obj, [&](SplitListener* l) { l->PreSplit(planes); });
}

void SendPostSplit(engine::GameObject* obj, const std::vector<engine::GameObject*>& pieces) {
  ToEach<SplitListener>(obj, [&](SplitListener* l) { l->PostSplit(pieces); });
}

}  // namespace shatter
