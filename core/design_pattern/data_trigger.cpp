// DataTrigger: path-keyed listener lists.
#include "core/design_pattern/data_trigger.hpp"

// Keeps the listener lists in one process-wide map, built on the first call. Registering creates a
// path's entry through operator[], while unregistering and triggering use find, so an unknown path
// is ignored and does not grow the map.
std::map<std::string, EventCallBack>& DataTrigger::dicOnvalueChange() {
  static std::map<std::string, EventCallBack> dic;
  return dic;
}

void DataTrigger::RegisterValueChange(const std::string& path, ValueChangeListener delegateValueChange) {
  dicOnvalueChange()[path].Add(std::move(delegateValueChange));
}

void DataTrigger::UnRegisterValueChange(const std::string& path, const ValueChangeListener& delegateValueChange) {
  auto& dic = dicOnvalueChange();
  auto it = dic.find(path);
  if (it != dic.end()) it->second.RemoveAll(delegateValueChange);
}

void DataTrigger::TriggerEventData(const std::any& data, const std::string& path) {
  auto& dic = dicOnvalueChange();
  auto it = dic.find(path);
  if (it != dic.end()) it->second.Invoke(data);
}

void DataTrigger::Clear() { dicOnvalueChange().clear(); }
