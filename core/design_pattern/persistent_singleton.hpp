// PersistentSingleton<T>: a scene component that survives scene changes.
// The first component of type T to wake is stored and its object kept across
// scene loads; a later one destroys its own whole game object when it wakes.
// There is no clean-up on destruction: the stored reference simply reads
// absent once its component is gone.
#pragma once

#include "platform/log/log.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/world.hpp"

#include <string>

namespace TesselBase::Base::DesignPattern {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  /// The stored component, searched when absent; logs "<T>== null." and returns nullptr when none is active.
  static T* Instance() {
    if (!instance) instance = engine::World::Current().FindObjectOfType<T>();
    if (!instance) engine::Log::Error(std::string(T::kTypeName) + "== null.");
    return instance.get();
  }

  /// Keeps the first instance (across scene loads) and destroys the object of any later one.
  /// Overrides call PersistentSingleton<T>::Awake() first.
  void Awake() override {
    if (instance) {
      engine::World::Current().Destroy(game_object());
      return;
    }
    instance = static_cast<T*>(this);
    engine::World::Current().DontDestroyOnLoad(game_object());
  }

 protected:
  PersistentSingleton() = default;
  PersistentSingleton(const PersistentSingleton& other) = default;

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace TesselBase::Base::DesignPattern
