/*
 * Tracks the enabled canvases and works out the pixel size and scale that user interface layout
 * uses. ScreenPixels supplies the size, from a PixelScope override or else from Screen;
 * scale_factor turns it into pixels per unit through the root's scaler, and DriveRect writes both
 * into the canvas's rectangle and Transform.
 */
#include "platform/ui/canvas.hpp"

#include "platform/engine/screen.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

namespace engine {
namespace {
Vec2 g_pixel_override{0, 0};
uint64_t g_serial = 0;
// Enabled canvases (OnEnable ran, OnDisable has not): the draw and hit-test
// passes read this instead of scanning every component of the world.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
void Forget(Canvas* c) { std::erase(Enabled(), c); }
}  // namespace

Canvas::Canvas() : serial_(++g_serial) {}
// A copy takes a fresh serial, so it sorts after its original when their sort orders are equal.
Canvas::Canvas(const Canvas& other) : Component(other), sort_order_(other.sort_order_), scaler_(other.scaler_), serial_(++g_serial) {}
// Repeats the removal done in OnDisable, so the list holds no dangling pointer if that did not
// run.
Canvas::~Canvas() { Forget(this); }

void Canvas::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Canvas::OnDisable() { Forget(this); }

Canvas::PixelScope::PixelScope(Vec2 pixels) : saved_(g_pixel_override) {
  // A size that is not positive leaves the current override in place. Saving the old value lets
  // scopes nest.
  if (pixels.x > 0 && pixels.y > 0) g_pixel_override = pixels;
}
Canvas::PixelScope::~PixelScope() { g_pixel_override = saved_; }

Vec2 Canvas::ScreenPixels() {
  if (g_pixel_override.x > 0 && g_pixel_override.y > 0) return g_pixel_override;
  // At least one pixel each way, so a screen reported as zero-sized does not give an empty layout.
  return {static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))};
}

CanvasScaler* Canvas::scaler() const {
  if (CanvasScaler* s = scaler_.get()) return s;
  return GetComponent<CanvasScaler>();
}

bool Canvas::is_root() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (t->game_object()->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scale_factor() const {
  if (!is_root()) {
    // A nested canvas uses its root's factor; its own scaler is not consulted.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
      if (auto* c = t->game_object()->GetComponent<Canvas>(); c && c->is_root()) return c->scale_factor();
  }
  const CanvasScaler* s = scaler();
  return s ? s->ScaleFactorFor(ScreenPixels()) : 1.0f;
}

Vec2 Canvas::size() const {
  if (!is_root()) {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->size() : Vec2(0);
  }
  return ScreenPixels() / scale_factor();
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) game_object()->AddComponent<RectTransform>();
}

// For 1920x1080 pixels at scale 2, the rectangle is 960x540 units and its position is (960, 540),
// which is in pixels.
void Canvas::DriveRect(RectTransform* rt) const {
  Vec2 pixels = ScreenPixels();
  float s = scale_factor();
  rt->anchor_min_ = rt->anchor_max_ = Vec2(0);
  rt->pivot_ = Vec2(0.5f);
  rt->size_delta_ = pixels / s;
  rt->anchored_position_ = pixels * 0.5f;
  Transform* t = transform();
  rt->written_ = Vec2(t->local_position());  // the drive wins over outside moves
  rt->synced_ = true;
  Vec3 want_scale(s, s, 1);
  // Scale and rotation are written only when they differ, so an unchanged screen causes no
  // Transform writes.
  if (t->local_scale() != want_scale) t->SetLocalScale(want_scale);
  if (t->local_rotation() != Quat(1, 0, 0, 0)) t->SetLocalRotation(Quat(1, 0, 0, 0));
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled())
    if (!c->destroy_pending() && !c->game_object()->destroy_pending() && c->game_object()->active_in_hierarchy() &&
        c->is_root())
      out.push_back(c);
  std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    // std::sort is not stable, so the serial settles equal orders.
    return a->sort_order_ != b->sort_order_ ? a->sort_order_ < b->sort_order_ : a->serial_ < b->serial_;
  });
  return out;
}

}  // namespace engine
