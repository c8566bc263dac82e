/*
 * Keeps each node's local position, rotation and scale as the source of truth and derives world
 * values from them through the parent chain. Setters taking world values convert to local ones and
 * end in Invalidate, which marks the subtree dirty; local_to_world then rebuilds a matrix when it
 * is next asked for. Reparenting and reordering edit the sibling list that holds the node, either
 * the parent's children or the scene's roots.
 */
#include "platform/scene/transform.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/world.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
uint64_t g_stamp = 0;
}

// Descendants cache matrices built on this one, so the whole subtree is marked. Each node takes a
// fresh, larger stamp, which lets a caller detect a change by comparing stamps.
void Transform::Invalidate() {
  world_dirty_ = true;
  stamp_ = ++g_stamp;
  for (Transform* c : children_) c->Invalidate();
}

uint64_t Transform::change_stamp() const { return stamp_; }

const Mat4& Transform::local_to_world() const {
  if (world_dirty_) {
    Mat4 local = glm::translate(Mat4(1), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1), local_scale_);
    // The recursive call refreshes dirty ancestors first, so the cached product never rests on a
    // stale parent matrix.
    world_ = parent_ ? parent_->local_to_world() * local : local;
    world_dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return parent_ ? Vec3(local_to_world()[3]) : local_position_; }

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? Vec3(parent_->world_to_local() * Vec4(world, 1)) : world);
}

void Transform::SetLocalPosition(Vec3 local) {
  local_position_ = local;
  Invalidate();
}

Quat Transform::rotation() const {
  Quat q = local_rotation_;
  // Each ancestor multiplies on the left, from the nearest parent up to the root, so the root's
  // rotation is applied last.
  for (const Transform* p = parent_; p; p = p->parent_) q = p->local_rotation_ * q;
  return q;
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetLocalRotation(Quat local) {
  // Normalising here stops rounding errors from building up over repeated small rotations.
  local_rotation_ = glm::normalize(local);
  Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
  local_scale_ = scale;
  Invalidate();
}

Vec3 Transform::lossy_scale() const {
  Vec3 s = local_scale_;
  // Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent the
  // result is only approximate.
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->local_scale_;
  return s;
}

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 euler_degrees, Space space) {
  Quat q = math::FromEuler(euler_degrees);
  // Multiplying on the right turns about the object's own axes; on the left, about the world's.
  if (space == Space::Self)
    SetLocalRotation(local_rotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(local_rotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = math::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 world_up) {
  Vec3 d = target - position();
  // A target at practically the same position gives no direction to face, so the rotation is left
  // alone.
  if (glm::length(d) > 1e-7f) SetRotation(math::LookRotation(d, world_up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// The list depends on parent_ and the owner's scene, so callers must fetch it before changing
// either. It is null for a root without a scene.
std::vector<Transform*>* Transform::SiblingList() {
  if (parent_) return &parent_->children_;
  Scene* s = owner_->scene();
  return s ? &s->roots_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose is read through the old parent chain, so it must be taken before parent_
  // changes.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossy_scale();
  Scene* template_owner = root()->owner_->template_owner_;  // a template child cut loose keeps its root's owner
  if (auto* list = SiblingList()) list->erase(std::remove(list->begin(), list->end(), this), list->end());
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    owner_->scene_ = parent_->owner_->scene_;
  } else {
    Scene* s = owner_->scene_ ? owner_->scene_ : owner_->world()->build_scene();
    owner_->scene_ = s;
    owner_->template_owner_ = template_owner;
    if (s) s->roots_.push_back(this);
  }
  // Descendants follow the scene of their new root.
  std::vector<Transform*> stack(children_.begin(), children_.end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->owner_->scene_ = owner_->scene_;
    stack.insert(stack.end(), t->children_.begin(), t->children_.end());
  }
  if (keep_world) {
    if (parent_) {
      Quat pr = parent_->rotation();
      Vec3 ps = parent_->lossy_scale();
      local_position_ = Vec3(parent_->world_to_local() * Vec4(wp, 1));
      local_rotation_ = glm::normalize(glm::inverse(pr) * wr);
      // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis the parent
      // flattens to 0 gets 0, avoiding a division by zero.
      local_scale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      local_position_ = wp;
      local_rotation_ = wr;
      local_scale_ = ws;
    }
  }
  // Needed even when the local values are kept, since the new parent changes the world matrix.
  Invalidate();
  owner_->world()->PropagateActive(owner_, parent_ ? parent_->owner_->active_in_hierarchy() : true);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // A failed deeper search goes on to the next sibling: for "a/b" with two children named "a",
    // the second is tried if the first has no "b".
    if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this node, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::sibling_index() const {
  auto* list = const_cast<Transform*>(this)->SiblingList();
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  auto* list = SiblingList();
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  // The clamp uses the size after removal: with four siblings three remain, so any index of 3 or
  // more puts this one last.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace engine
