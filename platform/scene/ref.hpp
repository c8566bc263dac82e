// Non-owning reference to an engine object that reads as absent once the
// object is destroyed. Refs copied while an object tree is being cloned are
// retargeted to the copies (see CloneContext), so templates keep their
// internal wiring. A Ref of an incomplete type may be declared, copied and
// destroyed; only pointing it at an object needs the complete type.
#pragma once

#include "platform/scene/object.hpp"

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class RefBase;

/// Active while World::Instantiate copies a tree: collects copied refs and
/// maps original objects to their copies.
struct CloneContext {
  std::unordered_map<const Object*, Object*> map;
  std::vector<RefBase*> refs;
  static CloneContext*& Current() {
    static thread_local CloneContext* current = nullptr;
    return current;
  }
};

class RefBase {
 public:
  RefBase() = default;
  RefBase(const RefBase& other) : obj_(other.obj_), ptr_(other.ptr_), cast_(other.cast_), token_(other.token_) {
    NoteCopy();
  }
  RefBase& operator=(const RefBase& other) {
    obj_ = other.obj_;
    ptr_ = other.ptr_;
    cast_ = other.cast_;
    token_ = other.token_;
    NoteCopy();
    return *this;
  }
  /// The referenced object, or nullptr once it is destroyed.
  Object* object() const { return obj_ && !token_.expired() ? obj_ : nullptr; }
  /// Points the ref at the clone of its target, if the target was cloned.
  void Remap(const CloneContext& ctx) {
    auto it = ctx.map.find(obj_);
    if (it == ctx.map.end()) return;
    void* mapped = cast_ ? cast_(it->second) : nullptr;
    Set(mapped ? it->second : nullptr, mapped, cast_);
  }

 protected:
  ~RefBase() = default;
  void Set(Object* obj, void* ptr, void* (*cast)(Object*)) {
    obj_ = obj;
    ptr_ = ptr;
    cast_ = cast;
    token_ = obj ? obj->life_token() : std::weak_ptr<const void>();
  }
  void* ptr() const { return object() ? ptr_ : nullptr; }

 private:
  void NoteCopy() {
    if (auto* ctx = CloneContext::Current(); ctx && obj_) ctx->refs.push_back(this);
  }
  Object* obj_ = nullptr;
  void* ptr_ = nullptr;
  void* (*cast_)(Object*) = nullptr;
  std::weak_ptr<const void> token_;
};

template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr) { Assign(ptr); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Assign(other.get());
  }
  Ref(const Ref& other) = default;
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(T* ptr) {
    Assign(ptr);
    return *this;
  }

  /// The target, or nullptr when absent or destroyed.
  T* get() const { return static_cast<T*>(ptr()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  static void* Cast(Object* o) { return dynamic_cast<T*>(o); }
  void Assign(T* p) {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets engine objects");
    Set(p, p, &Cast);
  }
};

}  // namespace engine
