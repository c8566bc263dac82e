// Image: a sprite (or a plain colour) drawn over the object's rectangle.
// Rounded corners and edge softness pass through to the renderer, so panels,
// pills and soft shadows need no special textures. A Filled image shows only
// part of itself (horizontal, vertical or radial), for progress bars and dials.
#pragma once

#include "platform/ui/graphic.hpp"
#include "platform/ui/sprite.hpp"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image final : public Graphic {
  PL_COMPONENT(Image)

 public:
  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite s) { sprite_ = std::move(s); }
  /// Shorthand: the whole texture as the sprite.
  void SetTexture(TexturePtr texture) { sprite_ = Sprite::Of(std::move(texture)); }
  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fill_method() const { return fill_method_; }
  void SetFillMethod(FillMethod m) { fill_method_ = m; }
  /// Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fill_origin() const { return fill_origin_; }
  void SetFillOrigin(int o) { fill_origin_ = o; }
  float fill_amount() const { return fill_amount_; }
  /// Share shown, clamped to 0..1.
  void SetFillAmount(float a);
  bool fill_clockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool c) { fill_clockwise_ = c; }
  /// Fit the sprite's aspect inside the rectangle instead of stretching.
  bool preserve_aspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool p) { preserve_aspect_ = p; }
  /// Rounded corners in canvas units (0 = square).
  float corner_radius() const { return corner_radius_; }
  void SetCornerRadius(float r) { corner_radius_ = r; }
  /// Extra blur of the edge in canvas units (soft shadows).
  float softness() const { return softness_; }
  void SetSoftness(float s) { softness_ = s; }
  /// Sizes the rectangle to the sprite's pixel size (size delta; for fixed anchors).
  void SetNativeSize();

  /// The rectangle drawn, own units (the object's rect, or the aspect-fitted part of it).
  Rect DrawRect() const;
  /// The same inside a known rectangle of the object.
  Rect DrawRect(Rect rect) const;
  void Populate(UiQuadSink& sink) override;

 private:
  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fill_method_ = FillMethod::Horizontal;
  int fill_origin_ = 0;
  float fill_amount_ = 1;
  bool fill_clockwise_ = true;
  bool preserve_aspect_ = false;
  float corner_radius_ = 0;
  float softness_ = 0;

  PL_FIELDS(color_, raycast_target_, sprite_, type_, fill_method_, fill_origin_, fill_amount_, fill_clockwise_,
            preserve_aspect_, corner_radius_, softness_)
};

}  // namespace engine
