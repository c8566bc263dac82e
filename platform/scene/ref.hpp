// Non-owning reference to an engine object that reads as absent once the
// object is destroyed. Refs copied while an object tree is being cloned are
// retargeted to the copies (see CloneContext), so templates keep their
// internal wiring.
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
  explicit RefBase(Object* obj) : obj_(obj), token_(obj ? obj->life_token() : std::weak_ptr<const void>()) {}
  RefBase(const RefBase& other) : obj_(other.obj_), token_(other.token_) { NoteCopy(); }
  RefBase& operator=(const RefBase& other) {
    obj_ = other.obj_;
    token_ = other.token_;
    NoteCopy();
    return *this;
  }
  /// The referenced object, or nullptr once it is destroyed.
  Object* object() const { return obj_ && !token_.expired() ? obj_ : nullptr; }
  /// Points the ref at the clone of its target, if the target was cloned.
  virtual void Remap(const CloneContext& ctx) = 0;

 protected:
  ~RefBase() = default;
  void Set(Object* obj) {
    obj_ = obj;
    token_ = obj ? obj->life_token() : std::weak_ptr<const void>();
  }
  Object* raw() const { return obj_; }

 private:
  void NoteCopy() {
    if (auto* ctx = CloneContext::Current(); ctx && obj_) ctx->refs.push_back(this);
  }
  Object* obj_ = nullptr;
  std::weak_ptr<const void> token_;
};

template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr) : RefBase(AsObject(ptr)), ptr_(ptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& other) = default;
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(T* ptr) {
    Set(AsObject(ptr));
    ptr_ = ptr;
    return *this;
  }

  /// The target, or nullptr when absent or destroyed.
  T* get() const { return object() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  void Remap(const CloneContext& ctx) override {
    auto it = ctx.map.find(raw());
    if (it == ctx.map.end()) return;
    T* mapped = dynamic_cast<T*>(it->second);
    Set(it->second);
    ptr_ = mapped;
  }

 private:
  static Object* AsObject(T* ptr) {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets engine objects");
    return ptr;
  }
  T* ptr_ = nullptr;
};

}  // namespace engine
