// Observer: topic sets of distinct callbacks.
#include "core/design_pattern/observer.hpp"

#include <algorithm>

namespace TesselBase::Base::DesignPattern {

// Holds distinct callbacks per topic. Adding, removing and notifying all fetch their set here, so
// even an unknown topic gains an empty entry in the map.
Observer::CallBackSet& Observer::CreateListObserverForTopic(const std::string& topicName) {
  return dictObserver_[topicName];
}

void Observer::AddObserver(const std::string& topicName, const CallBackObsever& callBackObsever) {
  CallBackSet& set = CreateListObserverForTopic(topicName);
  // The set is a vector, so this linear search is what keeps its callbacks distinct.
  if (std::find(set.begin(), set.end(), callBackObsever) == set.end()) set.push_back(callBackObsever);
}

void Observer::RemoveObserver(const std::string& topicName, const CallBackObsever& callBackObsever) {
  CallBackSet& set = CreateListObserverForTopic(topicName);
  set.erase(std::remove(set.begin(), set.end(), callBackObsever), set.end());
}

void Observer::Notify(const std::string& topicName) {
  // A copy, not a reference: a callback that adds another may reallocate the stored vector during
  // the loop.
  CallBackSet snapshot = CreateListObserverForTopic(topicName);
  for (const CallBackObsever& cb : snapshot) cb(nullptr);
}

}  // namespace TesselBase::Base::DesignPattern
