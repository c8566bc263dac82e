// The drawing step of the frame loop: gathers cameras, lights, mesh and
// sprite renderers, particle systems and the UI into one RenderFrame and
// hands it to the render server. It runs headless too (the headless server
// only counts), so tests see the same frame data the window would show.
#pragma once

#include "platform/engine/engine_system.hpp"
#include "platform/render/render_frame.hpp"
#include "platform/render/render_server.hpp"

#include <functional>
#include <vector>

namespace engine {

class RenderSystem final : public EngineSystem {
 public:
  /// `server` is not owned and must outlive the system; it may be null (nothing is drawn).
  explicit RenderSystem(RenderServer* server);
  ~RenderSystem() override;
  static RenderSystem* Current();

  void Render() override;
  const char* name() const override { return "render"; }
  /// True while a particle system plays or has particles left.
  bool WantsFrame() const override { return particles_alive_; }

  /// Builds the frame without submitting it.
  void BuildFrame(RenderFrame& frame) const;
  /// The last frame built.
  const RenderFrame& last_frame() const { return frame_; }
  RenderServer* server() const { return server_; }
  /// When set, a frame that would draw exactly what the last submitted one drew is not submitted (the
  /// window keeps showing it); the app turns this on, tests see every frame submitted.
  bool skip_unchanged_frames = false;
  /// When set, Render builds the frame but submits nothing and the next Render submits (a press is answered
  /// while the driver still draws the last frame; the press's picture comes with the next frame drawn).
  bool hold_submit = false;
  /// Whether the last Render submitted its frame.
  bool submitted_last_frame() const { return submitted_; }
  /// Submits the next frame even if it is unchanged (the window lost its pixels, a new target).
  void Invalidate() { invalidated_ = true; }
  /// A digest of everything `frame` draws: equal digests draw the same picture.
  static uint64_t Signature(const RenderFrame& frame);
  /// Adds the UI lists of the frame (the UI layer installs it).
  std::function<void(std::vector<UiDrawList>&, Vec2 screen)> ui_collector;
  /// Called after the frame is built and before it is submitted (debug overlays, view nudge).
  std::function<void(RenderFrame&)> frame_hook;

 private:
  RenderServer* server_;
  RenderFrame frame_;
  uint64_t last_signature_ = 0;
  bool submitted_ = false;
  bool invalidated_ = true;
  mutable bool particles_alive_ = false;
};

}  // namespace engine
