// PaintableTexture: a flat quad whose texture the finger paints. The quad is
// the object's local x-y plane, `size` local units wide and high, centred on
// the object, texture (0, 0) at its (-x, -y) corner. While the primary pointer
// (or any touch) is held, the point under it is found on that plane through
// `camera` and the brush paints the stroke from where that finger was in the
// previous frame, so fast wipes leave no gaps.
//
//   auto* paint = pane->AddComponent<engine::PaintableTexture>();
//   paint->camera = cam;  paint->size = {6, 4};  paint->resolution = {512, 340};
//   paint->start_texture = dirt;  paint->source_texture = clean;  // wiping reveals `clean`
//   renderer->material()->main_texture = paint->texture();        // valid once awake
#pragma once

#include "platform/graphics/camera.hpp"
#include "platform/paint/paint_canvas.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

#include <map>
#include <memory>

namespace engine {

class PaintableTexture final : public Component {
  PL_COMPONENT(PaintableTexture)

 public:
  PaintableTexture() = default;
  PaintableTexture(const PaintableTexture& other);

  /// Camera whose rays find the finger on the quad.
  Ref<Camera> camera;
  /// Quad size in local units (x, y).
  Vec2 size{1, 1};
  /// Texture size in pixels, used when the texture is made at Awake.
  glm::ivec2 resolution{256, 256};
  /// Image restored by ResetTexture (null: white), multiplied by `tint`.
  TexturePtr start_texture;
  Color tint{1, 1, 1, 1};
  /// Image the brush reveals (null: the brush paints brush.color).
  TexturePtr source_texture;
  paint::BrushDesc brush;
  /// Paint only while true.
  bool painting = true;

  /// Makes the texture (resolution, or the start image's size) and paints the start image.
  void Awake() override;
  /// Paints under every held finger.
  void Update() override;

  /// The painted texture (null before Awake).
  const TexturePtr& texture() const { return texture_; }
  /// The painter (null before Awake).
  paint::PaintCanvas* canvas() { return canvas_.get(); }
  /// Restores the start image times the tint; a tracking counter recounts.
  void ResetTexture();
  /// Texture pixel under a screen pixel on the quad's plane; false when the ray misses the plane.
  bool ScreenToTexture(Vec2 screen, Vec2* texel) const;
  /// Paints a stroke between two screen pixels (both must lie on the plane).
  void PaintStroke(Vec2 from_screen, Vec2 to_screen);

 private:
  TexturePtr texture_;
  std::shared_ptr<paint::PaintCanvas> canvas_;
  std::map<int, Vec2> last_texel_;  // per finger (-1: mouse), where it was in the previous frame
  int strokes_ = 0;

  PL_FIELDS(camera, size, resolution, start_texture, tint, source_texture, painting, strokes_)
  PL_OPERATIONS(ResetTexture)
};

}  // namespace engine
