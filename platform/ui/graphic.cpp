#include "platform/ui/graphic.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

UiQuadSink::UiQuadSink(std::vector<UiQuad>& out, const Mat4& matrix, const Rect& rect, float alpha, Rect clip,
                       float ppu)
    : out_(out), m_(matrix), rect_(rect), alpha_(alpha), clip_(clip), pixels_per_unit_(ppu) {}

void UiQuadSink::Add(UiQuad q) {
  q.color.a *= alpha_;
  if (q.color.a <= 0 || q.rect.width == 0 || q.rect.height == 0) return;
  Vec2 ax(m_[0][0], m_[0][1]);
  Vec2 ay(m_[1][0], m_[1][1]);
  float sx = glm::length(ax);
  if (sx < 1e-9f) return;
  float theta = std::atan2(ax.y, ax.x);
  // ay in the frame turned by -theta: its y part is the signed vertical scale.
  float c = std::cos(theta), s = std::sin(theta);
  float sy = -s * ay.x + c * ay.y;
  if (std::abs(sy) < 1e-9f) return;
  Vec2 centre_local = q.rect.Center();
  Vec2 centre = Vec2(m_ * Vec4(centre_local, 0, 1));
  float w = std::abs(q.rect.width) * sx, h = std::abs(q.rect.height) * std::abs(sy);
  if (sy < 0) {  // mirrored: flip the texture vertically in the turned frame
    q.uv.y += q.uv.height;
    q.uv.height = -q.uv.height;
  }
  q.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  q.pivot = {0.5f, 0.5f};
  q.rotation_degrees += theta * kRad2Deg;
  float k = std::min(sx, std::abs(sy));
  q.corner_radius *= k;
  q.softness *= k;
  if (clip_.width > 0) {
    // A quad wholly outside its clip would only be rasterised to be discarded pixel by pixel (the margin
    // covers the edge smoothing and soft edge the renderer adds around it).
    float rad = q.rotation_degrees / kRad2Deg;
    float cr = std::abs(std::cos(rad)), sr = std::abs(std::sin(rad));
    float margin = q.softness + 1.0f;
    float hx = 0.5f * (w * cr + h * sr) + margin, hy = 0.5f * (w * sr + h * cr) + margin;
    if (centre.x + hx <= clip_.x || centre.x - hx >= clip_.x + clip_.width || centre.y + hy <= clip_.y ||
        centre.y - hy >= clip_.y + clip_.height)
      return;
    q.clip = clip_;
  }
  out_.push_back(std::move(q));
}

Color Graphic::draw_color() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rect_transform() const { return GetComponent<RectTransform>(); }

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) game_object()->AddComponent<RectTransform>();
}

}  // namespace engine
