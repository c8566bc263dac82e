// PaintableTexture: finger tracking per touch id and the plane mapping. The
// copy constructor shares nothing: a copied quad makes its own texture.
#include "platform/paint/paintable_texture.hpp"

#include "platform/input/input.hpp"
#include "platform/scene/transform.hpp"

#include <cmath>

namespace engine {

// texture_, canvas_, last_texel_ and strokes_ keep their defaults here; Awake builds the copy's
// own canvas from the copied settings.
PaintableTexture::PaintableTexture(const PaintableTexture& other)
    : Component(other),
      camera(other.camera),
      size(other.size),
      resolution(other.resolution),
      start_texture(other.start_texture),
      tint(other.tint),
      source_texture(other.source_texture),
      brush(other.brush),
      painting(other.painting) {}

void PaintableTexture::Awake() {
  texture_ = std::make_shared<TextureData>();
  texture_->name = game_object()->name() + "_paint";
  // The start image's size wins over `resolution` because the canvas ignores a start image of
  // another size.
  texture_->width = start_texture ? start_texture->width : std::max(1, resolution.x);
  texture_->height = start_texture ? start_texture->height : std::max(1, resolution.y);
  texture_->rgba.assign(size_t(texture_->width) * texture_->height * 4, 255);
  canvas_ = std::make_shared<paint::PaintCanvas>(texture_);
  canvas_->SetStart(start_texture, tint);
  canvas_->SetSource(source_texture);
  canvas_->Reset();
}

void PaintableTexture::ResetTexture() {
  if (!canvas_) return;
  // Passed again so that changes made to start_texture or tint since Awake take effect.
  canvas_->SetStart(start_texture, tint);
  canvas_->Reset();
}

bool PaintableTexture::ScreenToTexture(Vec2 screen, Vec2* texel) const {
  Camera* cam = camera.get();
  if (!cam || !texture_) return false;
  const Ray ray = cam->ScreenPointToRay(Vec3(screen, 0));
  const Transform* t = transform();
  const Vec3 origin = t->InverseTransformPoint(ray.origin);
  // Dividing by the scale puts the direction in the same scaled local space as the origin, which
  // the plane test needs.
  const Vec3 dir = t->InverseTransformDirection(ray.direction) / t->lossy_scale();
  if (std::abs(dir.z) < 1e-6f) return false;
  // Solves origin.z + s * dir.z = 0: origin.z = -10 and dir.z = 2 give s = 5. A negative s means
  // the plane lies behind the ray.
  const float s = -origin.z / dir.z;
  if (s < 0) return false;
  // Points outside the quad's rectangle are accepted too, and Stroke clips them. With size.x 6 and
  // width 512, local.x = 1.5 maps to texel 384.
  const Vec3 local = origin + dir * s;
  *texel = Vec2((local.x / size.x + 0.5f) * texture_->width, (local.y / size.y + 0.5f) * texture_->height);
  return true;
}

void PaintableTexture::PaintStroke(Vec2 from_screen, Vec2 to_screen) {
  Vec2 a, b;
  if (canvas_ && ScreenToTexture(from_screen, &a) && ScreenToTexture(to_screen, &b)) {
    canvas_->Stroke(a, b, brush);
    ++strokes_;
  }
}

void PaintableTexture::Update() {
  if (!canvas_) return;
  std::map<int, Vec2> now;
  auto paint_finger = [&](int id, Vec2 screen) {
    Vec2 texel;
    if (!ScreenToTexture(screen, &texel)) return;
    auto it = last_texel_.find(id);
    // A finger with no previous texel paints a single dab where it lands.
    canvas_->Stroke(it != last_texel_.end() ? it->second : texel, texel, brush);
    ++strokes_;
    now[id] = texel;
  };
  if (painting) {
    const auto& touches = Input::Touches();
    // The mouse is read only when there are no touches, so a frame never paints from both.
    if (!touches.empty()) {
      for (const TouchPoint& t : touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) paint_finger(t.finger_id, t.position);
    } else if (Input::GetMouseButton(0)) {
      paint_finger(-1, Vec2(Input::MousePosition()));
    }
  }
  // Fingers that lifted or missed the plane this frame are forgotten, as are all of them while
  // `painting` is false, so the next contact isn't joined to an old point.
  last_texel_ = std::move(now);
}

}  // namespace engine
