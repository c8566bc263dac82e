// Draws a GL render server's frames on a thread of its own while the deferred
// finish is on (a FramePresenter is showing frames), so the main thread never
// waits inside the driver: a software rasteriser bins triangles on the thread
// that calls it, for a good part of a frame.
//
// - The GL context is current on the render thread while it runs, and on the
//   caller's thread otherwise (before the presenter starts, after it ends, and
//   for Shutdown): both threads use the window's SDL context in turn, never
//   at once. Xlib is thread-safe here (SDL and libX11 1.8 call XInitThreads).
// - Submit copies the frame through a FrameSnapshot on the caller's thread
//   (toys change meshes and textures in place during the next frame) and
//   hands the copy over; the render thread draws it, copies it to the window
//   and swaps. One frame is in flight at most: Submit waits while the last
//   one is drawn (the presenter does not let that happen: it waits, watching
//   input, until FrameDrawn).
// - A software rasteriser in an X11 window reads its frames back instead
//   (RenderServer::SetReadBack, X11FrameSink): its swap would wait for all it
//   was given, so a frame's job hands the frame to the driver and then shows
//   the one before once drawn, and the driver draws while the thread shows.
//   A frame that no frame follows shows as soon as it is drawn; the first
//   frame, and the frame before a read of the last one, show before the job
//   ends. So a frame shows one frame later than with the swap.
// - ReadLastFrame runs on the render thread after the frame in flight.
// - Drawing runs at a lower priority than the main thread (this thread and a
//   software rasteriser's workers), so on busy cores input and sound go first.
// - When the context cannot move (MakeCurrent refused), frames are drawn on the
//   caller's thread with the inner server's own deferred finish, as before.
// Without the deferred finish every call runs on the caller's thread (through
// the same snapshot, so GPU copies stay valid when the mode changes).
#pragma once

#include "platform/render/render_server.hpp"

#include <memory>

namespace engine {

/// Wraps `gl` (a GL render server, not initialised yet); see the banner.
std::unique_ptr<RenderServer> DrawOnRenderThread(std::unique_ptr<RenderServer> gl);

}  // namespace engine
