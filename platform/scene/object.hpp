// Base of everything in the object tree that others may refer to: game
// objects and components. An object carries a life token; Ref<T> holds a weak
// view of it and reads as absent once the object has been destroyed (at the
// end of the frame in which Destroy was called).
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) : life_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }

  /// Weak token that expires when the object is destroyed.
  std::weak_ptr<const void> life_token() const { return life_; }
  /// True once Destroy has been called (the object still exists until the end of the frame).
  bool destroy_pending() const { return destroy_pending_; }

 protected:
  friend class World;
  /// Ends the life token: every Ref to this object reads absent from now on.
  void ExpireLife() { life_.reset(); }
  bool destroy_pending_ = false;

 private:
  std::shared_ptr<char> life_;
};

}  // namespace engine
