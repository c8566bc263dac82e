// Singleton<T>: a plain object made on first access with T's argument-less
// constructor and kept until the process ends. Each T has its own slot.
#pragma once

#include <memory>

namespace TesselBase::Base::DesignPattern {

template <class T>
class Singleton {
 public:
  /// The single T, constructed on the first call; never cleared.
  static T* Instance() {
    if (!instance) instance = std::make_unique<T>();
    return instance.get();
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline std::unique_ptr<T> instance;
};

}  // namespace TesselBase::Base::DesignPattern
