// Canvas: the root of a screen-space overlay user interface. Its rectangle
// covers the whole screen in canvas units (from its CanvasScaler, else one
// unit per pixel); its Transform is placed at the screen centre in pixels and
// scaled by the pixels per unit, so world positions of its widgets are screen
// pixels. Canvases draw in ascending sort order (later on top; equal orders
// keep creation order). A Canvas below another Canvas is part of that one.
#pragma once

#include "platform/math/math_types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/ui/canvas_scaler.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

class Canvas final : public Component {
  PL_COMPONENT(Canvas)

 public:
  int sort_order() const { return sort_order_; }
  void SetSortOrder(int order) { sort_order_ = order; }
  /// The scaler set here, else the one on the same object; nullptr for one unit per pixel.
  CanvasScaler* scaler() const;
  void SetScaler(CanvasScaler* scaler) { scaler_ = scaler; }
  /// No Canvas above this one.
  bool is_root() const;

  /// Canvas units spanning the screen.
  Vec2 size() const;
  /// Pixels per canvas unit.
  float scale_factor() const;
  /// Screen pixel (origin bottom left) to canvas units, and back.
  Vec2 ScreenToCanvas(Vec2 pixel) const { return pixel / scale_factor(); }
  Vec2 CanvasToScreen(Vec2 point) const { return point * scale_factor(); }

  /// Pixel size the user interface lays out for: the render resolution (Screen::width/height, the
  /// space pointer positions are given in), or the size of the CollectUi call in progress.
  static Vec2 ScreenPixels();
  /// Active root canvases in draw order (sort order, then creation order).
  static std::vector<Canvas*> RootCanvases();

  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Makes the pixel size the layout uses until the scope ends (CollectUi for a given target).
  class PixelScope {
   public:
    explicit PixelScope(Vec2 pixels);
    ~PixelScope();
    PixelScope(const PixelScope&) = delete;
    PixelScope& operator=(const PixelScope&) = delete;

   private:
    Vec2 saved_;
  };

 private:
  friend class RectTransform;
  /// Sets the own rectangle and Transform for the current screen.
  void DriveRect(RectTransform* rt) const;

  int sort_order_ = 0;
  Ref<CanvasScaler> scaler_;
  uint64_t serial_ = 0;  // creation order, for equal sort orders

  PL_FIELDS(sort_order_, scaler_)
};

}  // namespace engine
