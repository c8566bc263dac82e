// DataTrigger: static registry of value-change listeners keyed by a data path
// (compared exactly, case-sensitive). The data store fires one trigger per
// path prefix after every update; DataTrigger itself does no splitting or
// prefix matching. Entries live for the whole process; a scene component that
// registers a listener removes it when it is destroyed.
//
//   DataTrigger::RegisterValueChange(DataPath::INFO, this, &MyToy::OnInfo);
//   void MyToy::OnInfo(const std::any& v) { PlayerInfo* info = std::any_cast<PlayerInfo*>(v); ... }
//   DataTrigger::UnRegisterValueChange(DataPath::INFO, this, &MyToy::OnInfo);
//
// Main thread only.
#pragma once

#include "core/design_pattern/event_call_back.hpp"

#include <any>
#include <map>
#include <string>

class DataTrigger {
 public:
  /// Appends `delegateValueChange` to the entry of `path` (creating the entry on first use).
  static void RegisterValueChange(const std::string& path, ValueChangeListener delegateValueChange);
  template <class C, class M>
  static void RegisterValueChange(const std::string& path, C* target, M method) {
    RegisterValueChange(path, ValueChangeListener::Bind(target, method));
  }

  /// Removes every occurrence of a listener calling the same operation on the same object; the entry stays.
  static void UnRegisterValueChange(const std::string& path, const ValueChangeListener& delegateValueChange);
  template <class C, class M>
  static void UnRegisterValueChange(const std::string& path, C* target, M method) {
    UnRegisterValueChange(path, ValueChangeListener::Bind(target, method));
  }

  /// Calls the listeners of `path` with `data` in the order added; nothing when `path` has no entry.
  /// Changes to the entry made meanwhile take part from the next trigger on.
  static void TriggerEventData(const std::any& data, const std::string& path);

  /// The registry: path to listener list.
  static std::map<std::string, EventCallBack>& dicOnvalueChange();

  /// Forgets every entry (a fresh process; tests).
  static void Clear();
};
