// Opaque mesh draws that share a material and every per-draw shader input are drawn as one: their vertices are
// baked into world space in one merged mesh, drawn with the identity transform.
// - Only opaque meshes of one queue that follow each other in the draw order group, so every item keeps its
//   place: opaque ones stay front to back (what is hidden is not shaded) and blended ones back to front.
// - A draw joins a group only while its mesh, version and transform are as they were the frame before; a merged
//   mesh is baked once its group has had the same members two frames running, and kept while they stay so.
#pragma once

#include "platform/render/draw_order.hpp"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// What must agree for two mesh draws to be drawn as one.
struct BatchKey {
  const void* material = nullptr;
  uint32_t shading = 0;  // the per-draw shader choices the renderer made for the draw alone
  uint32_t color = 0;    // the one colour of all its vertices, when `shading` says they have one
  bool batchable = false;
  bool operator==(const BatchKey&) const = default;
};

/// Runs of consecutive positions into `order`, in draw order; a run of several is drawn as one. `keys` parallels
/// `order`.
std::vector<std::vector<int>> GroupOpaqueDraws(const std::vector<DrawItem>& order, const std::vector<BatchKey>& keys);

/// True when `a` and `b` shade alike (every field but the name).
bool SameLook(const MaterialData& a, const MaterialData& b);

struct BatchMember {
  MeshPtr mesh;
  uint64_t version = 0;
  Mat4 model{1.0f};
  bool operator==(const BatchMember& o) const;
};

/// `members`' vertices in world space: normals by each transform's inverse transpose, triangles of mirrored
/// transforms wound the other way, so they face as they did.
MeshPtr BakeMerged(const std::vector<BatchMember>& members);

/// Tracks which draws stayed unchanged and keeps the merged meshes of stable groups.
class MeshBatcher {
 public:
  /// Starts a frame.
  void BeginFrame();
  /// Notes `m` as drawn this frame; true when it was drawn the frame before with the same mesh, version and
  /// transform.
  bool Steady(const BatchMember& m);
  /// The merged mesh of a group with `key`, once its members were the same the frame before; null: draw them
  /// one by one this frame.
  MeshPtr Merged(const BatchKey& key, std::vector<BatchMember> members);
  /// Drops the merged meshes of groups not seen this frame.
  void EndFrame();
  size_t cached() const { return groups_.size(); }

 private:
  struct Group {
    std::vector<BatchMember> members;
    MeshPtr merged;
    uint64_t seen = 0;
  };
  struct GroupId {
    BatchKey key;
    int occurrence = 0;  // the same key again later in the frame (another stretch or camera)
    bool operator==(const GroupId&) const = default;
  };
  struct GroupIdHash {
    size_t operator()(const GroupId& g) const;
  };
  uint64_t frame_ = 0;
  std::unordered_set<uint64_t> steady_before_, steady_now_;
  std::unordered_map<GroupId, Group, GroupIdHash> groups_;
  std::unordered_map<GroupId, int, GroupIdHash> asked_;
};

}  // namespace engine
