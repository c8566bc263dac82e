// Grouping and merging of opaque mesh draws; see the header.
#include "platform/render/mesh_batch.hpp"

#include <glm/gtc/matrix_inverse.hpp>

#include <cstring>
#include <functional>

namespace engine {

namespace {

// Order-dependent hash step, wrapping modulo 2^64. Multiplication carries changes only towards
// higher bits, so the shifted term brings high bits back down.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull + (h >> 29); }

// The transform is hashed by its bit patterns, so any changed bit in its 16 floats feeds into the
// result.
uint64_t MemberHash(const BatchMember& m) {
  uint64_t h = Mix(0xcbf29ce484222325ull, uint64_t(reinterpret_cast<uintptr_t>(m.mesh.get())));
  h = Mix(h, m.version);
  uint32_t words[16];
  std::memcpy(words, &m.model, sizeof words);
  for (uint32_t w : words) h = Mix(h, w);
  return h;
}

bool Groupable(const DrawItem& it) { return it.kind == DrawKind::Mesh && !it.blended && it.queue <= render_queue::kOpaqueLast; }

}  // namespace

// Each item is compared only with its direct predecessor, so equal keys that are apart stay apart:
// keys A A B A give {0,1}, {2}, {3}. Every position lands in exactly one run, and `keys` needs an
// entry for each item.
std::vector<std::vector<int>> GroupOpaqueDraws(const std::vector<DrawItem>& order, const std::vector<BatchKey>& keys) {
  std::vector<std::vector<int>> runs;
  runs.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const DrawItem& it = order[i];
    const bool joins = i > 0 && Groupable(it) && Groupable(order[i - 1]) && order[i - 1].queue == it.queue &&
                       keys[i].batchable && keys[i - 1].batchable && keys[i] == keys[i - 1];
    if (joins)
      runs.back().push_back(int(i));
    else
      runs.push_back({int(i)});
  }
  return runs;
}

// Named properties compare in stored order, so the same values added in a different order count as
// a different look.
bool SameLook(const MaterialData& a, const MaterialData& b) {
  return a.shading == b.shading && a.color == b.color && a.main_texture == b.main_texture &&
         a.texture_scale == b.texture_scale && a.texture_offset == b.texture_offset && a.cull == b.cull &&
         a.render_queue == b.render_queue && a.floats == b.floats && a.colors == b.colors;
}

bool BatchMember::operator==(const BatchMember& o) const {
  // Meshes compare by pointer; the version is what reveals a mesh edited in place.
  return mesh == o.mesh && version == o.version && model == o.model;
}

MeshPtr BakeMerged(const std::vector<BatchMember>& members) {
  auto out = std::make_shared<MeshData>();
  out->name = "merged";
  size_t vertices = 0, indices = 0;
  for (const BatchMember& m : members) vertices += m.mesh->positions.size(), indices += m.mesh->indices.size();
  out->positions.reserve(vertices);
  out->normals.reserve(vertices);
  out->colors.reserve(vertices);
  out->uvs.reserve(vertices);
  out->indices.reserve(indices);
  for (const BatchMember& m : members) {
    const MeshData& mesh = *m.mesh;
    const size_t n = mesh.positions.size(), base = out->positions.size();
    // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2,1,1),
    // normal (1,1,0) becomes (0.5,1,0). Lengths are not restored here.
    const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(m.model));
    // An array shorter than the positions is ignored as a whole. Filling in defaults keeps all
    // output arrays equally long, so `base` is valid for every attribute.
    const bool has_n = mesh.normals.size() >= n, has_c = mesh.colors.size() >= n, has_uv = mesh.uvs.size() >= n;
    for (size_t v = 0; v < n; ++v) {
      out->positions.push_back(Vec3(m.model * Vec4(mesh.positions[v], 1.0f)));
      out->normals.push_back(normal_matrix * (has_n ? mesh.normals[v] : Vec3(0, 0, -1)));
      out->colors.push_back(has_c ? mesh.colors[v] : Color());
      out->uvs.push_back(has_uv ? mesh.uvs[v] : Vec2(0));
    }
    // A negative determinant means the transform mirrors, which reverses winding. Swapping the
    // last two corners undoes that: with base 4, triangle 0,1,2 becomes 4,6,5.
    const bool mirrored = glm::determinant(glm::mat3(m.model)) < 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
      if (a >= n || b >= n || c >= n) continue;  // as the renderer skips them in a mesh alone
      out->indices.push_back(uint32_t(base) + a);
      out->indices.push_back(uint32_t(base) + (mirrored ? c : b));
      out->indices.push_back(uint32_t(base) + (mirrored ? b : c));
    }
  }
  return out;
}

// `batchable` takes part in equality but not in the hash; equal ids still hash alike, as the map
// requires.
size_t MeshBatcher::GroupIdHash::operator()(const GroupId& g) const {
  uint64_t h = Mix(0xcbf29ce484222325ull, uint64_t(reinterpret_cast<uintptr_t>(g.key.material)));
  h = Mix(h, g.key.shading);
  h = Mix(h, g.key.color);
  return size_t(Mix(h, uint64_t(g.occurrence)));
}

// Must run before the frame's Steady and Merged calls: last frame's hashes become the reference
// set, and occurrence numbers restart at 0.
void MeshBatcher::BeginFrame() {
  ++frame_;
  std::swap(steady_before_, steady_now_);
  steady_now_.clear();
  asked_.clear();
}

bool MeshBatcher::Steady(const BatchMember& m) {
  const uint64_t h = MemberHash(m);
  // Recorded even when the answer is false, so a draw that moved can be steady next frame.
  steady_now_.insert(h);
  return steady_before_.count(h) != 0;
}

MeshPtr MeshBatcher::Merged(const BatchKey& key, std::vector<BatchMember> members) {
  // The counter is stored under occurrence 0 and yields 0, 1, 2 for repeated requests, so runs
  // sharing a key get separate groups. Matching last frame's group relies on runs being requested
  // in the same order.
  const GroupId id{key, asked_[GroupId{key, 0}]++};
  Group& g = groups_[id];
  g.seen = frame_;
  // A new group starts with no members, so its first request lands here too. An unchanged group
  // returns null in frame 1, bakes in frame 2 and reuses that mesh from frame 3.
  if (!(g.members == members)) {
    g.members = std::move(members);
    g.merged.reset();
    return nullptr;
  }
  if (!g.merged) g.merged = BakeMerged(g.members);
  return g.merged;
}

void MeshBatcher::EndFrame() {
  // Run this after all Merged calls of the frame, since groups not yet requested would be dropped
  // and have to start over.
  std::erase_if(groups_, [&](const auto& entry) { return entry.second.seen != frame_; });
}

}  // namespace engine
