// Draw ordering shared by the render backends; see the header.
#include "platform/render/draw_order.hpp"

#include "platform/render/camera_math.hpp"

#include <algorithm>

namespace engine {

namespace {

bool Sees(const CameraData& cam, int layer) {
  return layer >= 0 && layer < 32 && ((cam.culling_mask >> layer) & 1u) != 0;
}

float Distance(const CameraData& cam, Vec3 forward, Vec3 p) {
  return cam.orthographic ? glm::dot(p - cam.position, forward) : glm::length(p - cam.position);
}

}  // namespace

void SortDrawItems(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue <= render_queue::kOpaqueLast) return a.distance < b.distance;
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    return a.distance > b.distance;
  });
}

std::vector<DrawItem> BuildDrawOrder(const RenderFrame& frame, const CameraData& cam) {
  std::vector<DrawItem> items;
  items.reserve(frame.meshes.size() + frame.sprites.size() + frame.particles.size());
  Vec3 forward = CameraForward(cam);

  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshDraw& d = frame.meshes[i];
    if (!d.mesh || d.mesh->indices.empty() || d.mesh->positions.empty() || !Sees(cam, d.layer)) continue;
    DrawItem it;
    it.kind = DrawKind::Mesh;
    it.index = int(i);
    it.blended = d.material && d.material->IsBlended();
    it.queue = d.material ? d.material->Queue() : render_queue::kGeometry;
    Vec3 centre = it.blended ? Vec3(d.model * Vec4(d.mesh->ComputeBounds().center, 1.0f)) : Vec3(d.model[3]);
    it.distance = Distance(cam, forward, centre);
    items.push_back(it);
  }
  for (size_t i = 0; i < frame.sprites.size(); ++i) {
    const SpriteDraw& s = frame.sprites[i];
    if (!Sees(cam, s.layer) || s.color.a <= 0) continue;
    DrawItem it;
    it.kind = DrawKind::Sprite;
    it.index = int(i);
    it.blended = true;
    it.queue = s.render_queue;
    it.sorting_order = s.sorting_order;
    Vec2 c = (Vec2(0.5f) - s.pivot) * s.size;
    it.distance = Distance(cam, forward, Vec3(s.model * Vec4(c.x, c.y, 0, 1)));
    items.push_back(it);
  }
  for (size_t i = 0; i < frame.particles.size(); ++i) {
    const ParticleBatch& b = frame.particles[i];
    if (b.particles.empty() || !Sees(cam, b.layer)) continue;
    Vec3 centre(0);
    for (const auto& p : b.particles) centre += p.position;
    centre /= float(b.particles.size());
    DrawItem it;
    it.kind = DrawKind::Particles;
    it.index = int(i);
    it.blended = true;
    it.queue = b.render_queue;
    it.sorting_order = b.sorting_order;
    it.distance = Distance(cam, forward, centre);
    items.push_back(it);
  }
  SortDrawItems(items);
  return items;
}

}  // namespace engine
