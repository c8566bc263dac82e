// Headless render server; see the header.
#include "platform/render/render_server_headless.hpp"

namespace engine {

bool HeadlessRenderServer::Init(const RenderDesc&) {
  error_.clear();
  return true;
}

// stats_ and next_handle_ are left alone, so frame numbers and handles carry on after a new Init.
void HeadlessRenderServer::Shutdown() {
  meshes_.clear();
  textures_.clear();
  orders_.clear();
  last_frame_ = RenderFrame{};
}

// Finds or makes the entry for p and counts the upload it would cost. With a null updates, as for
// textures, a version change counts as an upload.
template <class T>
void HeadlessRenderServer::Touch(std::unordered_map<const void*, Entry>& cache, const std::shared_ptr<T>& p,
                                 int& uploads, int* updates) {
  if (!p) return;
  auto it = cache.find(p.get());
  // An expired owner locks to null, which cannot equal the live p. Without this test a new object
  // at an old address would inherit the dead one's handle and, with equal versions, count no
  // upload.
  if (it != cache.end() && it->second.owner.lock().get() != static_cast<const void*>(p.get())) {
    cache.erase(it);  // the address was reused by a new object
    it = cache.end();
  }
  if (it == cache.end()) {
    cache[p.get()] = Entry{std::weak_ptr<const void>(p), next_handle_++, p->version};
    ++uploads;
  } else if (it->second.version != p->version) {
    it->second.version = p->version;
    if (updates)
      ++*updates;
    else
      ++uploads;
  }
}

void HeadlessRenderServer::Submit(const RenderFrame& frame) {
  RenderStats s;
  s.frame = stats_.frame + 1;

  orders_.clear();
  s.cameras = int(frame.cameras.size());
  for (const CameraData& cam : frame.cameras) {
    orders_.push_back(BuildDrawOrder(frame, cam));
    // A mesh drawn by two cameras adds two mesh draws but at most one upload, since the second
    // Touch finds its entry current.
    for (const DrawItem& item : orders_.back()) {
      ++s.draw_calls;
      switch (item.kind) {
        case DrawKind::Mesh: {
          const MeshDraw& d = frame.meshes[item.index];
          ++s.mesh_draws;
          s.triangles += int(d.mesh->indices.size() / 3);
          Touch(meshes_, d.mesh, s.mesh_uploads, &s.mesh_updates);
          if (d.material) Touch(textures_, d.material->main_texture, s.texture_uploads, nullptr);
          break;
        }
        case DrawKind::Sprite:
          ++s.sprite_draws;
          s.triangles += 2;
          Touch(textures_, frame.sprites[item.index].texture, s.texture_uploads, nullptr);
          break;
        case DrawKind::Particles: {
          const ParticleBatch& b = frame.particles[item.index];
          ++s.particle_batches;
          s.particles += int(b.particles.size());
          s.triangles += int(b.particles.size()) * 2;
          Touch(textures_, b.texture, s.texture_uploads, nullptr);
          break;
        }
      }
    }
  }
  for (const UiDrawList& list : frame.ui) {
    const TextureData* run = nullptr;
    bool first = true;
    for (const UiQuad& q : list.quads) {
      ++s.ui_quads;
      s.triangles += 2;
      // Neighbouring quads with one texture share a draw call: textures A A B A make 3. The flag
      // is needed because an untextured first quad is null, just like the initial run.
      if (first || q.texture.get() != run) ++s.draw_calls;
      first = false;
      run = q.texture.get();
      Touch(textures_, q.texture, s.texture_uploads, nullptr);
    }
  }
  // Replace the kept frame first: it holds the previous frame's data alive.
  last_frame_ = frame;
  // Drops entries whose data died, before the live counts are taken; erase returns the next
  // iterator, so the walk stays valid.
  for (auto* cache : {&meshes_, &textures_})
    for (auto it = cache->begin(); it != cache->end();)
      it = it->second.owner.expired() ? cache->erase(it) : std::next(it);
  s.live_meshes = int(meshes_.size());
  s.live_textures = int(textures_.size());
  stats_ = s;
}

bool HeadlessRenderServer::ReadLastFrame(TextureData&, std::string* error) {
  if (error) *error = "the headless renderer draws no pixels; screenshots need the GL backend";
  return false;
}

uint32_t HeadlessRenderServer::MeshHandle(const MeshData* mesh) const {
  auto it = meshes_.find(mesh);
  // Data can die between two Submits while its entry stays until the next sweep, hence the expiry
  // test. Handles start at 1, which leaves 0 free.
  return it != meshes_.end() && !it->second.owner.expired() ? it->second.handle : 0;
}

uint32_t HeadlessRenderServer::TextureHandle(const TextureData* texture) const {
  auto it = textures_.find(texture);
  return it != textures_.end() && !it->second.owner.expired() ? it->second.handle : 0;
}

}  // namespace engine
