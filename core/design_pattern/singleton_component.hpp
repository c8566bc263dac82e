// SingletonComponent<T>: base of scene components reached through a static
// Instance(). The first read (and every read after the stored reference went
// absent) searches the loaded scenes for the first active component of type
// T; a failed search logs "<T> == null." as an error each time.
//
// Whenever any component of type T is destroyed the stored reference is
// cleared, whether or not it was that component, so the next read searches
// again (this is how each scene's controller is found after a scene change).
// The clearing happens in this base's OnDestroy and again in its destructor,
// so a derived class whose OnDestroy override forgets to call
// SingletonComponent<T>::OnDestroy() still clears the slot (at the latest when
// the component is freed at the end of the same frame).
//
// Usage:
//   class DialogManager : public SingletonComponent<DialogManager> {
//     PL_COMPONENT(DialogManager)
//     ...
//   };
#pragma once

#include "platform/log/log.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/world.hpp"

#include <string>

namespace TesselBase::Base::DesignPattern {

template <class T>
class SingletonComponent : public engine::Component {
 public:
  /// The stored component, searched when absent; logs "<T> == null." and returns nullptr when none is active.
  static T* Instance() {
    if (!instance) instance = engine::World::Current().FindObjectOfType<T>();
    if (!instance) engine::Log::Error(std::string(T::kTypeName) + " == null.");
    return instance.get();
  }

  /// Clears the stored reference; overrides should call it too (the destructor clears it anyway).
  void OnDestroy() override { instance = nullptr; }

 protected:
  SingletonComponent() = default;
  SingletonComponent(const SingletonComponent& other) = default;
  ~SingletonComponent() override { instance = nullptr; }

 private:
  static inline engine::Ref<T> instance;
};

}  // namespace TesselBase::Base::DesignPattern
