// Render server: draws one RenderFrame of plain data per Submit. The GL
// backend needs the GL context a WindowServer made current (SDL backend with
// create_gl_context); it renders the world into its own multisampled target
// at the frame's render size (4x on a hardware driver, none on a software
// rasteriser), resolves it, draws the UI over the resolved picture, and
// copies that to the window's back buffer, so WindowServer::Present shows it
// and ReadLastFrame reads it back. While the deferred finish is on it draws
// and shows frames on a render thread of its own (render_thread.hpp).
// The headless twin draws nothing: it gives meshes and textures fake handles,
// counts what each frame would draw and keeps the last frame for tests.
#pragma once

#include "platform/render/draw_order.hpp"
#include "platform/render/render_frame.hpp"
#include "platform/render/texture_data.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class RenderBackend { Gl, Headless };

struct RenderDesc {
  /// Samples of the world's target, clamped to what the driver allows; 0 or 1 turns it off.
  /// kMsaaAuto: 4 on a hardware driver, none on a software rasteriser (llvmpipe and the like).
  int msaa_samples = kMsaaAuto;
  static constexpr int kMsaaAuto = -1;
  /// Neighbouring opaque draws that shade alike and stay still are merged into one draw (GL): 1 on, 0 off,
  /// kBatchAuto on a hardware driver only (a software rasteriser's cost is in its pixels, not its draws).
  /// PLUMORA_MESH_BATCH=0 or 1 overrides it.
  int batch_meshes = kBatchAuto;
  static constexpr int kBatchAuto = -1;
};

/// True for a GL_RENDERER string of a software rasteriser.
bool IsSoftwareRenderer(const std::string& renderer);

/// What the last Submit drew (or, headless, would have drawn).
struct RenderStats {
  uint64_t frame = 0;          // Submit calls so far
  int cameras = 0;
  int draw_calls = 0;          // GL draw calls (headless: one per item and UI texture run)
  int mesh_draws = 0;          // summed over cameras
  int sprite_draws = 0;
  int particle_batches = 0;
  int particles = 0;
  int ui_quads = 0;
  int ui_quads_hidden = 0;     // GL: quads not drawn, wholly under later opaque ones
  int ui_quads_cut = 0;        // GL: quads drawn without the pixels later opaque ones shade over
  int triangles = 0;
  int mesh_uploads = 0;        // meshes first seen or re-created this frame
  int mesh_updates = 0;        // vertex data re-sent after a version change
  int texture_uploads = 0;
  int texture_sub_uploads = 0;  // of those, uploads of a changed rectangle only
  int live_meshes = 0;         // GPU meshes and textures still cached
  int live_textures = 0;
};

class RenderServer {
 public:
  virtual ~RenderServer() = default;

  /// Which backend this is.
  virtual RenderBackend backend() const = 0;
  /// Prepares shaders and buffers; GL needs a current context. False, with error(), on failure.
  virtual bool Init(const RenderDesc& desc) = 0;
  /// Frees every GPU object; safe to call twice. The GL context must still be current.
  virtual void Shutdown() = 0;
  virtual const std::string& error() const = 0;
  /// Human-readable device and API, e.g. "OpenGL 4.5 (Core Profile) Mesa, llvmpipe".
  virtual std::string DeviceName() const = 0;

  /// Draws `frame` into the window's back buffer (uploading changed meshes and
  /// textures first, dropping GPU copies of dead ones); the caller presents.
  virtual void Submit(const RenderFrame& frame) = 0;
  /// With `deferred`, Submit hands the frame to the driver and returns; the copy to the window's back buffer
  /// waits for FinishFrame, so the caller may keep reading input while the driver draws. Off by default.
  virtual void SetDeferredFinish(bool deferred) { (void)deferred; }
  /// True while a submitted frame waits for FinishFrame (deferred finish only).
  virtual bool FramePending() const { return false; }
  /// True once the driver has drawn the pending frame (also when none is pending); never waits.
  virtual bool FrameDrawn() { return true; }
  /// Copies the pending frame to the window's back buffer, waiting for the driver if it is still drawing.
  /// A Submit before it drops the pending frame.
  virtual void FinishFrame() {}
  /// True when the server shows its frames in the window itself (it draws and swaps on a thread of its own):
  /// FinishFrame then waits until the frame was shown and the caller does not present it.
  virtual bool ShowsFrames() const { return false; }
  /// Has `drawn` called, on any thread, each time the server may have finished drawing a pending frame, so a
  /// waiting caller need not poll FrameDrawn; false when the server cannot tell (then `drawn` is not kept).
  /// An empty `drawn` stops the calls.
  virtual bool NotifyFrameDrawn(std::function<void()> drawn) {
    (void)drawn;
    return false;
  }
  /// Read-back mode, for a software rasteriser drawing on a thread of its own: Submit leaves each frame in one
  /// of two targets by turns, unsealed: SealFrame (or the next Submit) hands it to the driver behind a fence,
  /// and TakeFrame reads it once drawn. The read waits for the drawing of every frame issued before it, an
  /// unsealed one too (the driver counts a drawn target as in use until it reuses the batch that drew it). A
  /// frame whose window size differs from its render size still goes to the back buffer (ReadsBack is then
  /// false). False when the server cannot do it (a hardware driver, which reading back would only slow down).
  virtual bool SetReadBack(bool on) {
    (void)on;
    return false;
  }
  /// True when the last Submit left its frame for TakeFrame.
  virtual bool ReadsBack() const { return false; }
  /// Sealed frames left for TakeFrame (0 to 2: a third Submit drops the oldest unread one).
  virtual int FramesToTake() const { return 0; }
  /// Reads the oldest frame left for it into `pixels(width, height)` (32-bit blue, green, red and an unused
  /// byte, row 0 at the top), waiting while the driver draws it unless `wait` is false (then false while it
  /// is drawing). ReadLastFrame then gives this frame.
  virtual bool TakeFrame(bool wait, const std::function<uint32_t*(int, int)>& pixels) {
    (void)wait, (void)pixels;
    return false;
  }
  /// Hands the frame the last Submit left unsealed to the driver (nothing when there is none).
  virtual void SealFrame() {}
  /// Counters of the last Submit.
  virtual const RenderStats& stats() const = 0;
  /// Reads the last submitted frame (render size, row 0 at the bottom, alpha 255)
  /// into `out`. False, with `error` set, when there are no pixels (headless, or no frame yet).
  virtual bool ReadLastFrame(TextureData& out, std::string* error = nullptr) = 0;
};

/// Makes an uninitialised render server of the given backend; call Init next.
std::unique_ptr<RenderServer> CreateRenderServer(RenderBackend backend);

/// Reads the last frame of `server` and writes it as a PNG to `path`; false, with `error`, on failure.
bool SaveScreenshot(RenderServer& server, const std::string& path, std::string* error = nullptr);

}  // namespace engine
