// Draw ordering shared by the render backends; see the header.
#include "platform/render/draw_order.hpp"

#include "platform/render/camera_math.hpp"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

bool Sees(const CameraData& cam, int layer) {
  // Shifting a 32-bit mask by a negative amount or by 32 and more is undefined, so such layers are
  // rejected first and are seen by no camera.
  return layer >= 0 && layer < 32 && ((cam.culling_mask >> layer) & 1u) != 0;
}

float Distance(const CameraData& cam, Vec3 forward, Vec3 p) {
  // The perspective distance is radial, so turning the camera on the spot does not reorder blended
  // items.
  return cam.orthographic ? glm::dot(p - cam.position, forward) : glm::length(p - cam.position);
}

// Materials whose vertex stage moves the mesh beyond its bounds (curl, peel) are never culled.
bool Bends(const MaterialData* m) { return m && (m->GetFloat("_Curl") != 0.0f || m->HasFloat("_PointY")); }

}  // namespace

void SortDrawItems(std::vector<DrawItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // Both queues are equal here, so testing one is enough. Sorting order has no effect in opaque
    // queues.
    if (a.queue <= render_queue::kOpaqueLast) return a.distance < b.distance;
    if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
    return a.distance > b.distance;
  });
}

std::vector<DrawItem> BuildDrawOrder(const RenderFrame& frame, const CameraData& cam) {
  std::vector<DrawItem> items;
  items.reserve(frame.meshes.size() + frame.sprites.size() + frame.particles.size());
  Vec3 forward = CameraForward(cam);
  const Frustum frustum = CameraFrustum(cam, CameraAspect(cam, frame.RenderSize()));

  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshDraw& d = frame.meshes[i];
    // A hidden layer or a mesh without geometry is dropped before its bounds are worked out.
    if (!d.mesh || d.mesh->indices.empty() || d.mesh->positions.empty() || !Sees(cam, d.layer)) continue;
    const Bounds local = d.bounds_known ? d.bounds : d.mesh->ComputeBounds();
    const Vec3 centre(d.model * Vec4(local.center, 1.0f));
    if (!Bends(d.material.get()) && !frustum.MayContain(centre, TransformedExtents(d.model, local.extents))) continue;
    DrawItem it;
    it.kind = DrawKind::Mesh;
    it.index = int(i);
    it.blended = d.material && d.material->IsBlended();
    it.queue = d.material ? d.material->Queue() : render_queue::kGeometry;
    // The blended flag picks how distance is measured, but the queue picks the sort direction: a
    // blended material placed in an opaque queue is still sorted front to back.
    it.distance = it.blended ? Distance(cam, forward, centre) : glm::dot(centre - cam.position, forward);
    items.push_back(it);
  }
  for (size_t i = 0; i < frame.sprites.size(); ++i) {
    const SpriteDraw& s = frame.sprites[i];
    if (!Sees(cam, s.layer) || s.color.a <= 0) continue;
    // The pivot is a fraction of the size, and the model's origin sits on it: size (2, 4) with
    // pivot (0, 0) puts the centre at (1, 2), and pivot (0.5, 0.5) at the origin.
    Vec2 c = (Vec2(0.5f) - s.pivot) * s.size;
    const Vec3 centre(s.model * Vec4(c.x, c.y, 0, 1));
    // A sprite flipped by a negative size would have negative extents and could be culled while in
    // view, hence the abs.
    if (!frustum.MayContain(centre, TransformedExtents(s.model, Vec3(glm::abs(s.size) * 0.5f, 0)))) continue;
    DrawItem it;
    it.kind = DrawKind::Sprite;
    it.index = int(i);
    it.blended = true;
    it.queue = s.render_queue;
    it.sorting_order = s.sorting_order;
    it.distance = Distance(cam, forward, centre);
    items.push_back(it);
  }
  for (size_t i = 0; i < frame.particles.size(); ++i) {
    const ParticleBatch& b = frame.particles[i];
    if (b.particles.empty() || !Sees(cam, b.layer)) continue;
    // The box starts inside out, so the first particle sets both corners.
    Vec3 centre(0), lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : b.particles) {
      centre += p.position;
      const Vec3 reach(std::abs(p.size) * 0.7072f);  // half the diagonal of a turned billboard
      lo = glm::min(lo, p.position - reach);
      hi = glm::max(hi, p.position + reach);
    }
    centre /= float(b.particles.size());
    // Culling uses the middle of the box, sorting the mean position. Point particles at x 0, 0 and
    // 9 have a box centre of 4.5 but a mean of 3, and a box laid around the mean would miss the
    // last one.
    if (!frustum.MayContain((lo + hi) * 0.5f, (hi - lo) * 0.5f)) continue;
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
