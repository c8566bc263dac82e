/*
 * Moves a struck bar by time alone: OnAction sets time_ to 0, Update advances it, and Apply works
 * out height and glow from it, until a negative time_ idles Update.
 */
#include "toys/Game_51/bar_bounce.hpp"

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace Game_51 {

void BarBounce::Start() {
  // Recorded once only: a strike may come before Start, and a second recording would then take the
  // dipped pose for the rest pose.
  if (!has_rest_) rest_ = transform()->local_position();
  has_rest_ = true;
}

void BarBounce::OnAction() {
  if (!has_rest_) Start();
  time_ = 0;
  Apply(0);
}

void BarBounce::Update() {
  if (time_ < 0) return;
  time_ += engine::Time::DeltaTime();
  if (time_ >= duration) {
    time_ = -1;
    Apply(duration);
    return;
  }
  Apply(time_);
}

void BarBounce::Apply(float t) {
  // At 0.15 s of 0.45, k is 1/3: the cosine is -1 and the damping 4/9, so the bar stands about
  // 0.027 above rest.
  float k = std::clamp(t / duration, 0.0f, 1.0f);
  // A damped spring released from the dipped pose: ends at rest with no jump.
  float offset = -depth * std::cos(k * 3.0f * 3.14159265f) * (1 - k) * (1 - k);
  transform()->SetLocalPosition(rest_ + engine::Vec3(0, offset, 0));
  if (auto* renderer = GetComponent<engine::MeshRenderer>())
    renderer->material()->SetFloat("_Emission", glow * (1 - k) * (1 - k) * (1 - k));
}

}  // namespace Game_51
