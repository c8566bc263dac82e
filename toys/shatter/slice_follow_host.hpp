// SliceFollowHost: what a piece in slice-follow mode reads from the knife
// that cuts it. The knife's controller (a scene singleton) implements it; the
// shatter driver finds it among the active components of the loaded scenes.
#pragma once

namespace engine {
class Component;
class Transform;
}

namespace shatter {

class SliceFollowHost {
 public:
  virtual ~SliceFollowHost() = default;
  /// The knife tip the piece bends above.
  virtual engine::Transform* SlicePoint() const = 0;
  /// The knife reached the bottom in the current press.
  virtual bool IsSliceFinished() const = 0;
  /// A cut left at most one piece: set up a new object after a pause.
  virtual void OnSetUpAfterTime() = 0;
};

/// The first active component implementing SliceFollowHost, or nullptr.
SliceFollowHost* FindSliceFollowHost();

}  // namespace shatter
