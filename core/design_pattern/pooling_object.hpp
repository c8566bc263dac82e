// PoolingObject: pools of deactivated scene components keyed by the simple
// runtime class name of the component. CreatePooling takes the first pooled
// entry (it is not reactivated: the caller does that); DestroyPooling
// deactivates a component's object and appends it to its class's pool, or
// destroys the object when that class has no pool yet. Pools never shrink
// except by CreatePooling and live for the whole process.
//
//   auto* p = PoolingObject::Instance()->CreatePooling(bulletTemplate);  // nullptr: make a new copy
//   PoolingObject::DestroyPooling(p);
#pragma once

#include "core/design_pattern/singleton.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/world.hpp"

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace TesselBase::Base::DesignPattern {

class PoolingObject : public Singleton<PoolingObject> {
 public:
  using Pool = std::deque<engine::Ref<engine::Component>>;

  /// Takes the first pooled component of `_Object`'s class; nullptr when that pool is new or empty
  /// (a pool seen for the first time is created empty). An entry destroyed meanwhile reads nullptr.
  /// Throws std::bad_cast when the entry is not a T.
  template <class T>
  T* CreatePooling(T* _Object) {
    Pool& pool = dic_PoolingObjet()[KeyOf(_Object)];
    if (pool.empty()) return nullptr;
    engine::Ref<engine::Component> first = pool.front();
    pool.pop_front();
    engine::Component* c = first.get();
    if (!c) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (!t) throw std::bad_cast();
    return t;
  }

  /// Deactivates `_Object`'s game object and appends it to its class's pool; destroys the object when there is no pool.
  template <class T>
  static void DestroyPooling(T* _Object) {
    auto& dic = dic_PoolingObjet();
    auto it = dic.find(KeyOf(_Object));
    if (it == dic.end()) {
      engine::World::Current().Destroy(_Object->game_object());
      return;
    }
    _Object->game_object()->SetActive(false);
    it->second.push_back(engine::Ref<engine::Component>(_Object));
  }

  /// The pools: class name to pooled components, in pooling order.
  static std::map<std::string, Pool>& dic_PoolingObjet() {
    static std::map<std::string, Pool> dic;
    return dic;
  }

  /// Forgets every pool (a fresh process; tests).
  static void Clear() { dic_PoolingObjet().clear(); }

 private:
  static std::string KeyOf(const engine::Component* c) {
    if (!c) throw std::invalid_argument("PoolingObject: the object is absent");
    return std::string(c->TypeName());
  }
};

}  // namespace TesselBase::Base::DesignPattern
