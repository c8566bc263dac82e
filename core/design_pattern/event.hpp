// Event: an ordered list of listeners called with the same arguments. The
// same listener may stand in the list more than once. Invoke walks a copy of
// the list, so listeners added or removed while it runs take part from the
// next invocation on; an error raised by a listener stops the remaining ones
// and reaches the caller of Invoke.
#pragma once

#include "core/design_pattern/listener.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace TesselBase::Base::DesignPattern {

template <class... Args>
class Event {
 public:
  using ListenerType = Listener<Args...>;

  /// Appends a listener (a listener already present is appended again).
  void Add(ListenerType listener) { listeners_.push_back(std::move(listener)); }
  /// Appends `method` bound to `target`.
  template <class C, class M>
  void Add(C* target, M method) {
    Add(ListenerType::Bind(target, method));
  }
  /// Appends a free callable; returns the listener to pass to Remove later.
  ListenerType Add(typename ListenerType::Function fn) {
    ListenerType l = ListenerType::From(std::move(fn));
    Add(l);
    return l;
  }

  /// Removes the last occurrence of an equal listener; nothing when there is none.
  void Remove(const ListenerType& listener) {
    auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
  }
  template <class C, class M>
  void Remove(C* target, M method) {
    Remove(ListenerType::Bind(target, method));
  }
  /// Removes every occurrence of an equal listener.
  void RemoveAll(const ListenerType& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  }
  /// Removes every listener.
  void Clear() { listeners_.clear(); }

  /// Calls every listener in the order added, on a copy of the list.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<ListenerType> snapshot = listeners_;
    for (const ListenerType& l : snapshot) l(args...);
  }

  /// Whether any listener is registered.
  bool HasListeners() const { return !listeners_.empty(); }
  /// Number of entries (a listener added twice counts twice).
  size_t Count() const { return listeners_.size(); }

  /// Dump form (scene dumps): the number of listeners.
  nlohmann::json FieldsJson() const { return {{"listeners", listeners_.size()}}; }

 private:
  std::vector<ListenerType> listeners_;
};

}  // namespace TesselBase::Base::DesignPattern
