// Delayed and repeating calls of a component's named operations.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class InvokeScheduler {
 public:
  InvokeScheduler();
  ~InvokeScheduler();
  static InvokeScheduler* Current();

  void Add(Component* owner, std::string op, double at, float rate);
  void Cancel(const Component* owner, std::string_view op);
  bool Has(const Component* owner, std::string_view op) const;
  /// Runs every invoke that is due at scaled time `now` (frame step 4).
  void RunDue(double now);
  /// Scaled time of the earliest pending invoke (+infinity when none).
  double NextDue() const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Component* owner;
    std::weak_ptr<const void> life;
    std::string op;
    double at;
    float rate;  // <= 0: once
    bool dead = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
