// RectTransform keeps two representations in step: its own anchored
// position (the layout value) and the Transform's local position (what
// tweens and Transform code move). Sync compares the Transform's local x, y
// with the value it last wrote: a difference is an outside move and becomes
// the new anchored position; otherwise the anchored position is written out
// again against the current parent rectangle (a parent may have resized).
// Every getter that depends on the position syncs first, so the two never
// disagree when read. The first sync writes (the anchored position wins).
#include "platform/ui/rect_transform.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_walk.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 RectTransform::AnchorReference(const Rect& parent, Vec2 amin, Vec2 amax, Vec2 pivot) {
  Vec2 pmin(parent.x, parent.y);
  Vec2 psize(parent.width, parent.height);
  return pmin + psize * (amin + (amax - amin) * pivot);
}

Rect RectTransform::ParentRect() const {
  Transform* p = transform()->parent();
  if (!p) return {};
  if (auto* prt = p->game_object()->GetComponent<RectTransform>()) return prt->rect();
  return {};
}

void RectTransform::Sync() const {
  if (Canvas* c = GetComponent<Canvas>(); c && c->is_root()) {
    c->DriveRect(const_cast<RectTransform*>(this));
    SyncWithParent(Rect{});  // a root canvas is placed in pixels, whatever lies above it
    return;
  }
  if (Transform* p = transform()->parent())
    if (auto* prt = p->game_object()->GetComponent<RectTransform>()) prt->Sync();
  SyncWithParent(ParentRect());
}

void RectTransform::SyncWithParent(const Rect& parent_rect) const {
  Transform* t = transform();
  Vec3 lp = t->local_position();
  Vec2 ref = AnchorReference(parent_rect, anchor_min_, anchor_max_, pivot_);
  if (synced_ && (lp.x != written_.x || lp.y != written_.y)) anchored_position_ = Vec2(lp) - ref;
  Vec2 want = ref + anchored_position_;
  if (!synced_ || want.x != lp.x || want.y != lp.y) t->SetLocalPosition(Vec3(want, lp.z));
  written_ = want;
  synced_ = true;
}

Vec2 RectTransform::anchored_position() const {
  Sync();
  return anchored_position_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Sync();
  anchored_position_ = v;
  Sync();
}

void RectTransform::SetAnchorMin(Vec2 v) {
  Sync();
  anchor_min_ = v;
  Sync();
}

void RectTransform::SetAnchorMax(Vec2 v) {
  Sync();
  anchor_max_ = v;
  Sync();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Sync();
  anchor_min_ = min;
  anchor_max_ = max;
  Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  size_delta_ = v;
  Sync();
}

void RectTransform::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  Sync();
}

Vec2 RectTransform::offset_min() const { return anchored_position() - size_delta_ * pivot_; }

Vec2 RectTransform::offset_max() const { return anchored_position() + size_delta_ * (Vec2(1) - pivot_); }

void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - offset_min();
  size_delta_ -= d;
  anchored_position_ += d * (Vec2(1) - pivot_);
  Sync();
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offset_max();
  size_delta_ += d;
  anchored_position_ += d * pivot_;
  Sync();
}

void RectTransform::Stretch(Vec2 omin, Vec2 omax) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin(omin);
  SetOffsetMax(omax);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  Sync();
  anchor_min_ = anchor_max_ = anchor;
  pivot_ = pivot;
  size_delta_ = size;
  anchored_position_ = position;
  Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Rect pr = ParentRect();
  float parent = i == 0 ? pr.width : pr.height;
  Sync();
  size_delta_[i] = size - (anchor_max_[i] - anchor_min_[i]) * parent;
  Sync();
}

Vec2 RectTransform::size() const {
  if (Canvas* c = GetComponent<Canvas>(); c && c->is_root()) {
    c->DriveRect(const_cast<RectTransform*>(this));
    return size_delta_;
  }
  return SizeIn(ParentRect());
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Mat4 RectTransform::LocalMatrix(const Transform* t, const RectTransform* rt) {
  float vs = rt ? rt->visual_scale_ : 1.0f;
  return glm::translate(Mat4(1), t->local_position()) * glm::mat4_cast(t->local_rotation()) *
         glm::scale(Mat4(1), t->local_scale() * vs);
}

namespace {
Mat4 ChainMatrix(const Transform* t) {
  const GameObject* go = t->game_object();
  if (auto* c = go->GetComponent<Canvas>(); c && c->is_root()) {
    Rect r = go->GetComponent<RectTransform>() ? go->GetComponent<RectTransform>()->rect() : Rect{};
    return glm::translate(Mat4(1), Vec3(-r.x, -r.y, 0));
  }
  const RectTransform* rt = go->GetComponent<RectTransform>();
  if (!t->parent()) return RectTransform::LocalMatrix(t, rt);
  return ChainMatrix(t->parent()) * RectTransform::LocalMatrix(t, rt);
}
}  // namespace

Mat4 RectTransform::CanvasMatrix() const {
  Sync();  // the whole chain above
  return ChainMatrix(transform());
}

Rect RectTransform::CanvasRect() const { return UiWalk::Bounds(CanvasMatrix(), rect()); }

bool RectTransform::CanvasToLocal(Vec2 canvas_point, Vec2& local) const {
  return UiWalk::ToLocal(CanvasMatrix(), canvas_point, local);
}

bool RectTransform::ScreenToLocal(Vec2 pixel, Vec2& local) const {
  Canvas* c = canvas();
  if (!c) return false;
  return CanvasToLocal(c->ScreenToCanvas(pixel), local);
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->game_object()->GetComponent<Canvas>()) found = c;
  return found;
}

GameObject* CreateUiObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

}  // namespace engine
