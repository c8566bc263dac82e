// A subsystem driven by the frame loop (physics, audio, rendering...).
#pragma once

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// After components' fixed-step calls: simulate one step of `dt` and deliver events.
  virtual void FixedStep(float dt) {}
  /// Before components' per-frame calls (after input is read).
  virtual void BeginFrame() {}
  /// After late per-frame calls: draw, mix.
  virtual void Render() {}
  /// After end-of-frame destruction.
  virtual void EndFrame() {}
  /// True while the system has something in motion that needs the next frame (awake bodies, live particles).
  virtual bool WantsFrame() const { return false; }
  virtual const char* name() const = 0;
};

}  // namespace engine
