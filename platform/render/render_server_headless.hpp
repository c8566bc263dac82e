// Headless render server: no GPU. Gives every mesh and texture a fake handle
// (cached by pointer and version like the GL backend, held by weak_ptr and
// dropped when the data dies), counts per frame what would be drawn, keeps a
// copy of the last frame (which keeps that frame's meshes and textures alive
// until the next Submit) and each camera's draw order for tests. It has no
// pixels: ReadLastFrame always fails with an error saying so.
#pragma once

#include "platform/render/render_server.hpp"

#include <unordered_map>
#include <vector>

namespace engine {

class HeadlessRenderServer final : public RenderServer {
 public:
  RenderBackend backend() const override { return RenderBackend::Headless; }
  bool Init(const RenderDesc& desc) override;
  void Shutdown() override;
  const std::string& error() const override { return error_; }
  std::string DeviceName() const override { return "headless (no GPU)"; }

  void Submit(const RenderFrame& frame) override;
  const RenderStats& stats() const override { return stats_; }
  bool ReadLastFrame(TextureData& out, std::string* error = nullptr) override;

  /// Copy of the last submitted frame.
  const RenderFrame& last_frame() const { return last_frame_; }
  /// Draw order of each camera in the last frame.
  const std::vector<std::vector<DrawItem>>& last_draw_orders() const { return orders_; }
  /// Fake handle of a mesh or texture (0 when it was never submitted or has died).
  uint32_t MeshHandle(const MeshData* mesh) const;
  uint32_t TextureHandle(const TextureData* texture) const;

 private:
  struct Entry {
    std::weak_ptr<const void> owner;
    uint32_t handle = 0;
    uint64_t version = 0;
  };
  template <class T>
  void Touch(std::unordered_map<const void*, Entry>& cache, const std::shared_ptr<T>& p, int& uploads,
             int* updates);

  std::string error_;
  RenderStats stats_;
  RenderFrame last_frame_;
  std::vector<std::vector<DrawItem>> orders_;
  std::unordered_map<const void*, Entry> meshes_;
  std::unordered_map<const void*, Entry> textures_;
  uint32_t next_handle_ = 1;
};

}  // namespace engine
