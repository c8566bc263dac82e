// Component: behaviour attached to a game object, called by the engine at
// its call points. Concrete components start with PL_COMPONENT(Type), list
// their state with PL_FIELDS(...) and the operations reachable by name with
// PL_OPERATIONS(...).
//
// Lifecycle: Awake when first active in hierarchy, OnEnable whenever it
// becomes active and enabled, Start once before its first Update (or fixed
// step), Update/FixedUpdate/LateUpdate while active and enabled, OnDisable
// when it stops being so, OnDestroy at the end of the frame it was destroyed.
#pragma once

#include "platform/scene/fields.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/preprocessor.hpp"
#include "platform/scene/ref.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Routine;
struct RoutineHandle;
struct Collision;
class Collider;
struct Collision2D;
class Collider2D;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  /// The object this component is attached to.
  GameObject* game_object() const { return owner_; }
  Transform* transform() const;
  /// Own enabled flag; disabling stops per-frame calls but not routines.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool is_active_and_enabled() const;
  /// Whether Awake has run.
  bool awoken() const { return awoken_; }

  /// Simple class name, e.g. "PoppopController".
  virtual std::string_view TypeName() const = 0;
  /// Copy of this component (used when objects are instantiated).
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// Writes the declared state fields (see PL_FIELDS).
  virtual void VisitFields(FieldVisitor& visitor) const {}
  /// Runs the operation `op` if this component has one of that name.
  virtual bool InvokeOperation(std::string_view op) { return false; }

  // Call points.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Physics events (delivered after the fixed step).
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionExit2D(const Collision2D& collision) {}
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}

  /// Starts a timed routine on this component; it runs at once up to its first wait.
  /// Logs an error and returns an empty handle when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine started on this component.
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine started on this component.
  void StopAllRoutines();
  /// Runs operation `op` of this component after `delay` seconds (scaled); dies with the component.
  void Invoke(std::string op, float delay);
  /// Runs `op` after `delay`, then every `rate` seconds.
  void InvokeRepeating(std::string op, float delay, float rate);
  /// Cancels pending invokes of `op`, or all when empty.
  void CancelInvoke(std::string_view op = {});
  bool IsInvoking(std::string_view op = {}) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not
  size_t world_index_ = 0;
};

namespace detail {
template <class C, class... Ops>
bool DispatchOperation(C* self, std::string_view op, const char* names, Ops... ops) {
  // `names` is the stringised list "A, B, C"; walk it alongside the pointers.
  std::string_view list(names);
  bool found = false;
  auto next = [&](auto member) {
    size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (!found && name == op) {
      (self->*member)();
      found = true;
    }
  };
  (next(ops), ...);
  return found;
}
}  // namespace detail

}  // namespace engine

/// Boilerplate of a concrete component: type name and copy.
#define PL_COMPONENT(T)                                                              \
 public:                                                                             \
  static constexpr std::string_view kTypeName = #T;                                  \
  std::string_view TypeName() const override { return #T; }                          \
  std::unique_ptr<::engine::Component> Clone() const override {                      \
    return std::make_unique<T>(*this);                                               \
  }                                                                                  \
                                                                                     \
 private:

#define PL_OP_PTR_(op) , &Self_::op
#define PL_OPERATIONS_IMPL_(fallback, ...)                                            \
 public:                                                                             \
  bool InvokeOperation(std::string_view op_) override {                              \
    using Self_ = std::remove_reference_t<decltype(*this)>;                          \
    if (::engine::detail::DispatchOperation(this, op_, #__VA_ARGS__                  \
                                                PL_FOR_EACH(PL_OP_PTR_, __VA_ARGS__))) \
      return true;                                                                   \
    return fallback;                                                                 \
  }                                                                                  \
                                                                                     \
 private:
/// Operations of this component reachable by name (messages, delayed invokes).
#define PL_OPERATIONS(...) PL_OPERATIONS_IMPL_(false, __VA_ARGS__)
/// The same, falling back to the operations of `Base`.
#define PL_OPERATIONS_BASE(Base, ...) PL_OPERATIONS_IMPL_(Base::InvokeOperation(op_), __VA_ARGS__)

#include "platform/scene/game_object.hpp"
