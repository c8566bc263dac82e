// Copies of render frames for a renderer that draws on a thread of its own.
// The frame's meshes, textures and materials are shared with the toys, which
// change them in place while the next frame runs; a snapshot replaces each
// by a stand-in that only Take writes, refreshed from its source when the
// source's version changed (materials, which have no version, every frame).
// A stand-in lives as long as its source, so a renderer's GPU copies, cached
// by stand-in, follow the source's life and versions as they would the
// source's own.
//
// Textures: a changed rectangle moves from the source to its stand-in (the
// source's is cleared, as a renderer clears it once sent) and only its rows
// are copied. Pixels of an image marked release_pixels_after_upload move to
// the stand-in, which the renderer frees after uploading. Stand-ins of images
// that never changed free their pixels after upload too, so unchanging
// textures are not held twice; one that changes keeps its pixels from then on.
#pragma once

#include "platform/render/render_frame.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class FrameSnapshot {
 public:
  /// Makes `out` a copy of `frame` that draws the same picture through stand-ins. Not callable while another
  /// thread reads a frame this snapshot made (the stand-ins change here).
  void Take(const RenderFrame& frame, RenderFrame& out);
  /// Drops every stand-in (GPU copies made from them go with them).
  void Clear();
  /// Stand-ins held, by kind.
  size_t mesh_count() const { return meshes_.size(); }
  size_t texture_count() const { return textures_.size(); }
  size_t material_count() const { return materials_.size(); }

 private:
  template <class Source, class Copy>
  struct Entry {
    std::weak_ptr<Source> source;
    std::shared_ptr<Copy> copy;
    uint64_t version = 0;
    uint64_t taken = 0;    // the Take that refreshed it last
    bool changed = false;  // its source changed after the first copy (textures keep pixels then)
  };
  template <class Source, class Copy>
  using Table = std::unordered_map<const void*, Entry<Source, Copy>>;

  MeshPtr MeshFor(const MeshPtr& mesh);
  TexturePtr TextureFor(const TexturePtr& texture);
  std::shared_ptr<const MaterialData> MaterialFor(const std::shared_ptr<const MaterialData>& material);
  void Sweep();

  Table<MeshData, MeshData> meshes_;
  Table<TextureData, TextureData> textures_;
  Table<const MaterialData, MaterialData> materials_;
  uint64_t takes_ = 0;
};

}  // namespace engine
