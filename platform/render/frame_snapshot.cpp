/*
 * Replaces the meshes, textures and materials a frame points to with private copies held in three
 * tables keyed by source address. Take() advances a counter, copies the frame, swaps each pointer
 * through MeshFor, MaterialFor or TextureFor, then sweeps out entries whose source has died.
 * Lookup() finds or resets the entry for them. Taking a texture also changes its source: the dirty
 * rectangle is cleared and the pixels may move out.
 */
#include "platform/render/frame_snapshot.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The entry of `source`, emptied when it held another object that lived at the same address.
template <class Table, class Ptr>
auto& Lookup(Table& table, const Ptr& source) {
  auto& e = table[source.get()];
  // owner_before compares ownership, not addresses, and works on an expired weak_ptr too, so a new
  // object at a reused address does not inherit the old copy and version.
  if (e.copy && (e.source.owner_before(source) || source.owner_before(e.source))) e = {};
  if (!e.copy) e.source = source;
  return e;
}

}  // namespace

MeshPtr FrameSnapshot::MeshFor(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  auto& e = Lookup(meshes_, mesh);
  // The version alone is not enough: a new entry starts at 0, which a source may also carry.
  if (e.copy && e.version == mesh->version) return e.copy;
  if (!e.copy) e.copy = std::make_shared<MeshData>();
  MeshData& c = *e.copy;
  c.name = mesh->name;
  c.positions = mesh->positions;
  c.normals = mesh->normals;
  c.colors = mesh->colors;
  c.uvs = mesh->uvs;
  c.indices = mesh->indices;
  c.version = e.version = mesh->version;
  return e.copy;
}

TexturePtr FrameSnapshot::TextureFor(const TexturePtr& texture) {
  if (!texture) return nullptr;
  auto& e = Lookup(textures_, texture);
  if (e.copy && e.version == texture->version) return e.copy;
  if (e.copy) e.changed = true;
  else e.copy = std::make_shared<TextureData>();
  TextureData& s = *texture;
  TextureData& c = *e.copy;
  const bool same_shape = c.width == s.width && c.height == s.height && c.format == s.format && c.has_pixels();

  // The changed rectangle: joined to one the renderer has not sent yet (kept from its older version on).
  const bool rect = s.has_dirty_rect();
  if (!rect) {
    c.ClearDirtyRect();
  } else if (c.has_dirty_rect()) {
    // Pending (0, 0)-(10, 10) joined with (20, 5)-(30, 8) becomes (0, 0)-(30, 10).
    c.dirty_x0 = std::min(c.dirty_x0, s.dirty_x0), c.dirty_y0 = std::min(c.dirty_y0, s.dirty_y0);
    c.dirty_x1 = std::max(c.dirty_x1, s.dirty_x1), c.dirty_y1 = std::max(c.dirty_y1, s.dirty_y1);
  } else {
    c.dirty_from = s.dirty_from;
    c.dirty_x0 = s.dirty_x0, c.dirty_y0 = s.dirty_y0, c.dirty_x1 = s.dirty_x1, c.dirty_y1 = s.dirty_y1;
  }

  if (s.has_pixels()) {
    if (s.release_pixels_after_upload) {
      c.rgba.swap(s.rgba);
      s.ReleasePixels();
    } else if (rect && same_shape) {
      // Clamping keeps memcpy inside the image: 90 to 120 on a width of 100 copies 90 to 100.
      // Using x0 as the lower limit for x1 rules out a negative width.
      const int x0 = std::clamp(s.dirty_x0, 0, s.width), x1 = std::clamp(s.dirty_x1, x0, s.width);
      const int y0 = std::clamp(s.dirty_y0, 0, s.height), y1 = std::clamp(s.dirty_y1, y0, s.height);
      const size_t row = size_t(x1 - x0) * s.bytes_per_pixel();
      for (int y = y0; y < y1 && row > 0; ++y) std::memcpy(c.Pixel(x0, y), s.Pixel(x0, y), row);
    } else {
      c.rgba.assign(s.rgba.begin(), s.rgba.begin() + std::ptrdiff_t(s.byte_size()));
    }
    c.pixels_released = false;
  } else {
    // Nothing to copy (released or malformed): the renderer keeps what it was sent last.
    if (!same_shape) c.rgba.clear();
    c.pixels_released = c.pixels_released || s.pixels_released;
  }
  s.ClearDirtyRect();  // it travels with the stand-in now

  c.name = s.name;
  c.width = s.width;
  c.height = s.height;
  c.format = s.format;
  c.linear_filter = s.linear_filter;
  c.mipmaps = s.mipmaps;
  c.repeat = s.repeat;
  c.release_pixels_after_upload = s.release_pixels_after_upload || !e.changed;
  c.version = e.version = s.version;
  return e.copy;
}

std::shared_ptr<const MaterialData> FrameSnapshot::MaterialFor(const std::shared_ptr<const MaterialData>& material) {
  if (!material) return nullptr;
  auto& e = Lookup(materials_, material);
  if (!e.copy) e.copy = std::make_shared<MaterialData>();
  // Take() raises the counter before any lookup, so a new entry's 0 never matches and its first
  // copy is made.
  if (e.taken != takes_) {
    // Materials change in place without a version: every frame copies the ones it draws, once.
    *e.copy = *material;
    // Must follow the assignment, which has just put the source's own texture into the copy.
    e.copy->main_texture = TextureFor(material->main_texture);
    e.taken = takes_;
  }
  return e.copy;
}

void FrameSnapshot::Take(const RenderFrame& frame, RenderFrame& out) {
  ++takes_;
  out = frame;
  for (MeshDraw& d : out.meshes) {
    d.mesh = MeshFor(d.mesh);
    d.material = MaterialFor(d.material);
  }
  for (SpriteDraw& s : out.sprites) s.texture = TextureFor(s.texture);
  for (ParticleBatch& b : out.particles) b.texture = TextureFor(b.texture);
  const TextureData* last = nullptr;  // UI quads come in runs of one texture (glyphs)
  TexturePtr last_copy;
  for (UiDrawList& list : out.ui)
    for (UiQuad& q : list.quads) {
      if (!q.texture) continue;
      // Comparing raw addresses is enough because the input frame still holds the sources while
      // this loop runs.
      if (q.texture.get() != last) {
        last = q.texture.get();
        last_copy = TextureFor(q.texture);
      }
      q.texture = last_copy;
    }
  Sweep();
}

void FrameSnapshot::Sweep() {
  auto sweep = [](auto& table) {
    // erase returns the next iterator; advancing the erased one would be invalid.
    for (auto it = table.begin(); it != table.end();)
      it = it->second.source.expired() ? table.erase(it) : std::next(it);
  };
  sweep(meshes_);
  sweep(textures_);
  sweep(materials_);
}

void FrameSnapshot::Clear() {
  meshes_.clear();
  textures_.clear();
  materials_.clear();
}

}  // namespace engine
