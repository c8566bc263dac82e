// Render server factory and the screenshot helper.
#include "platform/render/render_server.hpp"

#include "platform/render/png_writer.hpp"
#include "platform/render/render_server_headless.hpp"
#include "platform/render/render_thread.hpp"

namespace engine {

std::unique_ptr<RenderServer> MakeGlRenderServer();  // render_server_gl.cpp

std::unique_ptr<RenderServer> CreateRenderServer(RenderBackend backend) {
  switch (backend) {
    case RenderBackend::Gl:
      return DrawOnRenderThread(MakeGlRenderServer());
    case RenderBackend::Headless:
      break;
  }
  // Reached by break, and also by a value outside the enumerators, so the function returns a
  // server in either case.
  return std::make_unique<HeadlessRenderServer>();
}

// Matches case-sensitive substrings, so a longer string works too: the GL server also passes its
// device name, which has the version in front.
bool IsSoftwareRenderer(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

bool SaveScreenshot(RenderServer& server, const std::string& path, std::string* error) {
  TextureData image;
  // A failed read leaves its own message in error, and no file is written.
  if (!server.ReadLastFrame(image, error)) return false;
  return WritePng(image, path, error);
}

}  // namespace engine
