// UiEvent: the listener list of a widget event (a button's click, a slider's
// value change). Two kinds of listener:
//  - run-time functions, added with AddListener;
//  - persistent calls, "run operation `op` on component C" (PL_OPERATIONS),
//    which scene builders bind and which follow copies: when a template is
//    instantiated, the copy's calls point at the copied components.
// Copying an event keeps only its persistent calls, so a copied widget never
// calls into the original's run-time listeners. Invoke runs the persistent
// calls first, then the functions, each in the order added; listeners may add
// or remove listeners while the event runs (changes apply from the next Invoke).
#pragma once

#include "platform/log/log.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent_ = other.persistent_;
    listeners_.clear();
    return *this;
  }

  /// Adds a run-time listener; returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({next_id_, std::move(fn)});
    return next_id_++;
  }
  /// Removes the run-time listener with that id (no effect when absent).
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  /// Removes every run-time listener; persistent calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  /// Binds operation `op` of `target` (declared with PL_OPERATIONS); follows copies of the target's tree.
  void AddPersistentListener(Component* target, std::string op) { persistent_.push_back({target, std::move(op)}); }
  void RemoveAllPersistentListeners() { persistent_.clear(); }
  /// Run-time listeners plus persistent calls.
  int listener_count() const { return static_cast<int>(listeners_.size() + persistent_.size()); }

  /// Calls every listener. A persistent call whose target is gone is skipped.
  void Invoke(Args... args) const {
    auto persistent = persistent_;
    auto listeners = listeners_;
    for (const Persistent& p : persistent) {
      Component* c = p.target.get();
      if (!c) continue;
      if (!c->InvokeOperation(p.op))
        Log::Warning(std::string(c->TypeName()) + " has no operation " + p.op + " for a UI event");
    }
    for (const Entry& e : listeners)
      if (e.fn) e.fn(args...);
  }

  /// Dump: the persistent calls as "Type.op" and the count of run-time listeners.
  nlohmann::json FieldsJson() const {
    nlohmann::json calls = nlohmann::json::array();
    for (const Persistent& p : persistent_) {
      Component* c = p.target.get();
      calls.push_back(c ? std::string(c->TypeName()) + "." + p.op : "<missing>." + p.op);
    }
    return {{"persistent", calls}, {"runtime_listeners", listeners_.size()}};
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  struct Persistent {
    Ref<Component> target;
    std::string op;
  };
  std::vector<Persistent> persistent_;
  std::vector<Entry> listeners_;
  int next_id_ = 1;
};

}  // namespace engine
