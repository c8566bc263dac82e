/*
 * Builds the single quad an image draws, fitted to the sprite's aspect on request. Hit testing
 * stays with Graphic's default, so the whole rectangle takes the pointer even where nothing is
 * drawn.
 */
#include "platform/ui/image.hpp"

#include "platform/ui/rect_transform.hpp"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float a) { fill_amount_ = std::clamp(a, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  Vec2 px = sprite_.pixel_size();
  RectTransform* rt = rect_transform();
  if (!rt || px.x <= 0) return;
  // Anchors are collapsed to one point first, so the size delta alone sets the size.
  rt->SetAnchors(rt->anchor_min(), rt->anchor_min());
  rt->SetSizeDelta(px);
}

Rect Image::DrawRect() const {
  RectTransform* rt = rect_transform();
  return rt ? DrawRect(rt->rect()) : Rect{};
}

Rect Image::DrawRect(Rect r) const {
  Vec2 px = sprite_.pixel_size();
  // Also keeps zero sizes out of the divisions below.
  if (!preserve_aspect_ || px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = px.x / px.y;
  RectTransform* rt = rect_transform();
  Vec2 pivot = rt ? rt->pivot() : Vec2(0.5f);
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    // The pivot shares out the spare width: a square sprite in a 200 x 100 rectangle gets width
    // 100, shifted 50 at pivot 0.5.
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void Image::Populate(UiQuadSink& sink) {
  UiQuad q;
  q.rect = DrawRect(sink.rect());
  q.color = draw_color();
  q.texture = sprite_.texture;
  q.uv = sprite_.uv;
  q.corner_radius = corner_radius_;
  q.softness = softness_;
  if (type_ == ImageType::Filled) {
    if (fill_amount_ <= 0) return;
    q.fill = fill_method_ == FillMethod::Horizontal ? UiFill::Horizontal
             : fill_method_ == FillMethod::Vertical ? UiFill::Vertical
                                                    : UiFill::Radial360;
    q.fill_amount = fill_amount_;
    q.fill_origin = fill_origin_;
    q.fill_clockwise = fill_clockwise_;
  }
  sink.Add(std::move(q));
}

}  // namespace engine
