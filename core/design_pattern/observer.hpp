// Observer: a topic-keyed publish/subscribe hub reached through
// Singleton<Observer>::Instance(). Each topic holds a set of callbacks (a
// callback bound twice to the same operation of the same object is held
// once); Notify calls them with an absent component. Notify walks a copy of
// the set, so callbacks added or removed during a notification take part
// from the next one on. The order among callbacks is that of adding, though
// callers must not rely on it.
#pragma once

#include "core/design_pattern/listener.hpp"
#include "core/design_pattern/singleton.hpp"
#include "platform/scene/component.hpp"

#include <map>
#include <string>
#include <vector>

namespace TesselBase::Base::DesignPattern {

class Observer : public Singleton<Observer> {
 public:
  /// Callback taking one component (absent when sent by Notify).
  using CallBackObsever = Listener<engine::Component*>;
  /// A set of distinct callbacks (kept in adding order).
  using CallBackSet = std::vector<CallBackObsever>;

  Observer() = default;

  /// Adds the callback to the topic's set; one already there changes nothing.
  void AddObserver(const std::string& topicName, const CallBackObsever& callBackObsever);
  /// Removes the callback from the topic's set (creating an empty set for an unknown topic).
  void RemoveObserver(const std::string& topicName, const CallBackObsever& callBackObsever);
  /// Calls every callback of the topic with nullptr (creating an empty set for an unknown topic).
  /// An error raised by a callback stops the notification and reaches the caller.
  void Notify(const std::string& topicName);

  /// Topic to callback set.
  const std::map<std::string, CallBackSet>& dictObserver() const { return dictObserver_; }

 protected:
  /// The set of `topicName`, created empty when missing.
  CallBackSet& CreateListObserverForTopic(const std::string& topicName);

 private:
  std::map<std::string, CallBackSet> dictObserver_;
};

}  // namespace TesselBase::Base::DesignPattern
