// Listener: a callable with an identity, so that lists of them can remove
// "the same operation on the same object" again. A listener bound to a member
// function is identified by its target object and the member; a listener
// made from a free callable gets a fresh identity of its own (keep the
// returned value to remove it later).
//
// A listener bound to an engine object (a component, a game object) checks the
// object's life token before each call: once the object is destroyed the call
// is skipped instead of touching freed memory.
#pragma once

#include "platform/scene/object.hpp"

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace TesselBase::Base::DesignPattern {

template <class... Args>
class Listener {
 public:
  using Function = std::function<void(Args...)>;

  Listener() = default;

  /// Binds `method` on `target`; equal to any other binding of the same member on the same object.
  template <class C, class M>
  static Listener Bind(C* target, M method) {
    static_assert(std::is_member_function_pointer_v<M>, "Bind takes a member function pointer");
    static_assert(sizeof(M) <= kMethodBytes, "member function pointer larger than expected");
    Listener l;
    l.target_ = static_cast<const void*>(target);
    l.method_type_ = &typeid(M);
    std::memcpy(l.method_.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<engine::Object, C>) {
      std::weak_ptr<const void> life = target ? target->life_token() : std::weak_ptr<const void>();
      l.fn_ = [target, method, life](Args... args) {
        if (life.expired()) return;  // target destroyed: nothing to call
        (target->*method)(std::forward<Args>(args)...);
      };
    } else {
      l.fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    }
    return l;
  }

  /// Wraps a free callable under a new identity (only copies of the result compare equal to it).
  static Listener From(Function fn) {
    static std::atomic<unsigned long long> next_id{1};
    Listener l;
    l.fn_ = std::move(fn);
    l.method_type_ = &typeid(void);
    unsigned long long id = next_id++;
    std::memcpy(l.method_.data(), &id, sizeof id);
    return l;
  }

  /// Calls the listener (does nothing when empty or when its engine-object target is gone).
  void operator()(Args... args) const {
    if (fn_) fn_(std::forward<Args>(args)...);
  }

  /// True when it holds a callable.
  explicit operator bool() const { return static_cast<bool>(fn_); }

  /// Same target and same operation (or the same free callable identity).
  bool operator==(const Listener& o) const {
    return target_ == o.target_ && method_type_ && o.method_type_ && *method_type_ == *o.method_type_ &&
           method_ == o.method_;
  }

  /// The object the listener calls into (nullptr for free callables).
  const void* target() const { return target_; }

 private:
  static constexpr size_t kMethodBytes = 2 * sizeof(void*);
  const void* target_ = nullptr;
  const std::type_info* method_type_ = nullptr;
  std::array<unsigned char, kMethodBytes> method_{};
  Function fn_;
};

}  // namespace TesselBase::Base::DesignPattern
