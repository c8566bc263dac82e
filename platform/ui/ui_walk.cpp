/*
 * Walks a canvas tree and computes for each object where it lies, how opaque it is and what clips
 * it. Visit sets up the root node, then Walk recurses: a child's node starts from its parent's
 * alpha, raycast and interactable state, Classify folds in the child's own components, and the
 * callback runs before the children are visited. Matrices build up from parent to child, so each
 * rectangle must be synced before anything below it is measured.
 */
#include "platform/ui/ui_walk.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/mask.hpp"
#include "platform/ui/rect_mask_2d.hpp"
#include "platform/ui/rect_transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {
namespace {

// One pass over an object's components: its RectTransform, groups, masks and
// enabled graphics. The final classes are recognised by typeid, which is much
// cheaper than a failed dynamic_cast; only graphics need the cast.
struct Parts {
  RectTransform* rect = nullptr;
  bool mask = false, hide_graphic = false;
  RectMask2D* rect_mask = nullptr;
};

// Expects `n` to hold the parent's group state already and changes it in place. Under a parent
// alpha of 0.5, a group of 0.5 gives 0.25, while one that ignores parent groups gives 0.5.
Parts Classify(GameObject* go, UiNode& n) {
  Parts p;
  for (const auto& owned : go->components()) {
    Component* c = owned.get();
    if (c->destroy_pending()) continue;
    const std::type_info& type = typeid(*c);
    if (type == typeid(RectTransform)) {
      if (!p.rect) p.rect = static_cast<RectTransform*>(c);
    } else if (type == typeid(CanvasGroup)) {
      auto* g = static_cast<CanvasGroup*>(c);
      if (!g->enabled()) continue;
      if (g->ignore_parent_groups()) {
        n.alpha = g->alpha();
        n.blocks_raycasts = g->blocks_raycasts();
        n.interactable = g->interactable();
      } else {
        n.alpha *= g->alpha();
        n.blocks_raycasts = n.blocks_raycasts && g->blocks_raycasts();
        n.interactable = n.interactable && g->interactable();
      }
    } else if (type == typeid(Mask)) {
      auto* m = static_cast<Mask*>(c);
      // The first enabled Mask decides whether the graphic is hidden; later ones on the same
      // object change nothing.
      if (m->enabled() && !p.mask) {
        p.mask = true;
        p.hide_graphic = !m->show_mask_graphic();
      }
    } else if (type == typeid(RectMask2D)) {
      if (c->enabled() && !p.rect_mask) p.rect_mask = static_cast<RectMask2D*>(c);
    } else if (auto* g = dynamic_cast<Graphic*>(c)) {
      // Graphics beyond kMaxGraphics are left out, which keeps the fixed array from overflowing.
      if (g->enabled() && n.graphic_count < UiNode::kMaxGraphics) n.graphics[n.graphic_count++] = g;
    }
  }
  n.rect = p.rect;
  n.hide_own_graphic = p.hide_graphic;
  return p;
}

// The result applies to the children only: the object's own graphics keep the clip it inherited,
// so a mask does not cut itself.
Rect ChildClip(const Parts& p, const UiNode& n) {
  Rect clip = n.clip;
  if (p.mask) clip = UiWalk::IntersectClip(clip, UiWalk::Bounds(n.matrix, n.local_rect));
  if (p.rect_mask) {
    Vec4 pad = p.rect_mask->padding();
    Rect r = n.local_rect;
    // Padding runs left, bottom, right, top. A 100 by 50 rectangle with padding (10, 5, 20, 5)
    // moves in by (10, 5) and shrinks to 70 by 40.
    r = {r.x + pad.x, r.y + pad.y, std::max(0.0f, r.width - pad.x - pad.z), std::max(0.0f, r.height - pad.y - pad.w)};
    clip = UiWalk::IntersectClip(clip, UiWalk::Bounds(n.matrix, r));
  }
  return clip;
}

void Walk(GameObject* go, const UiNode& parent, const Rect& clip, const std::function<void(const UiNode&)>& fn) {
  // Returning here skips the whole subtree, not just this object.
  if (!go->active_in_hierarchy() || go->destroy_pending()) return;
  UiNode n;
  n.object = go;
  n.depth = parent.depth + 1;
  n.alpha = parent.alpha;
  n.blocks_raycasts = parent.blocks_raycasts;
  n.interactable = parent.interactable;
  n.clip = clip;
  Parts parts = Classify(go, n);
  if (n.rect) {
    n.rect->SyncWithParent(parent.local_rect);
    Vec2 s = n.rect->SizeIn(parent.local_rect);
    Vec2 pv = n.rect->pivot();
    // The pivot is the origin: size 200 by 100 with pivot (0.5, 0.5) gives a rectangle starting at
    // (-100, -50).
    n.local_rect = {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
  }
  n.matrix = parent.matrix * RectTransform::LocalMatrix(go->transform(), n.rect);
  fn(n);
  Rect child_clip = ChildClip(parts, n);
  const auto& kids = go->transform()->children();
  if (kids.empty()) return;
  auto children = kids;  // visitors may re-parent
  for (Transform* c : children) Walk(c->game_object(), n, child_clip, fn);
}

}  // namespace

Rect UiWalk::Bounds(const Mat4& m, const Rect& r) {
  Vec2 lo(1e30f), hi(-1e30f);
  // All four corners are needed, because under rotation any of them can be the extreme one.
  for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height),
                 Vec2(r.x + r.width, r.y + r.height)}) {
    Vec2 p = Vec2(m * Vec4(c, 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiWalk::ToLocal(const Mat4& m, Vec2 canvas_point, Vec2& local) {
  // glm indexes by column first, so b is what local y adds to canvas x. The code below solves this
  // 2x2 system by its determinant after taking off the translation.
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return false;
  Vec2 p = canvas_point - Vec2(m[3][0], m[3][1]);
  local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
  return true;
}

Rect UiWalk::IntersectClip(const Rect& a, const Rect& b) {
  // Width 0 means no clip, so the other one wins unchanged.
  if (a.width <= 0) return b;
  if (b.width <= 0) return a;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // The tiny width keeps this from reading as no clip, and the zero height keeps later
  // intersections empty too.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 1e-4f, 0};  // shows nothing, but is still a clip
  return {x0, y0, x1 - x0, y1 - y0};
}

void UiWalk::Visit(Canvas* canvas, const std::function<void(const UiNode&)>& fn) {
  if (!canvas || !canvas->game_object()->active_in_hierarchy()) return;
  GameObject* go = canvas->game_object();
  UiNode n;
  n.object = go;
  Parts parts = Classify(go, n);
  if (n.rect) {
    n.rect->Sync();  // the canvas drives its own rectangle
    n.local_rect = n.rect->rect();
  } else {
    Vec2 s = canvas->size();
    n.local_rect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  }
  // Moves the canvas's bottom left corner to (0, 0): an 800 by 600 canvas with a centred pivot is
  // shifted by (400, 300).
  n.matrix = glm::translate(Mat4(1), Vec3(-n.local_rect.x, -n.local_rect.y, 0));
  fn(n);
  Rect child_clip = ChildClip(parts, n);
  auto children = go->transform()->children();
  for (Transform* c : children) Walk(c->game_object(), n, child_clip, fn);
}

}  // namespace engine
