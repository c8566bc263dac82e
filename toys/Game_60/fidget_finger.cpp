// FidgetFinger: the spring, stepped in small fixed substeps so it stays
// stable at any frame time.
#include "toys/Game_60/fidget_finger.hpp"

#include "platform/time/time.hpp"

#include <algorithm>
#include <cmath>

namespace Game_60 {

void FidgetFinger::Start() {
  restZ.clear();
  for (auto& j : joints) restZ.push_back(j ? j->local_euler_angles().z : 0.0f);
}

void FidgetFinger::Grab() {
  isHeld = true;
  target = angle;
}

void FidgetFinger::Hold(float degrees) { target = std::clamp(degrees, -maxBend, maxBend); }

void FidgetFinger::Release() { isHeld = false; }

void FidgetFinger::Flick(float degrees_per_second) { velocity += degrees_per_second; }

void FidgetFinger::Update() {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0) return;
  if (isHeld) {
    // Follows the finger quickly but not rigidly, remembering how fast it moved.
    const float next = angle + (target - angle) * std::min(1.0f, dt * 18.0f);
    velocity = (next - angle) / dt;
    angle = next;
  } else {
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / 0.004f)));
    const float h = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      velocity += (-stiffness * angle - damping * velocity) * h;
      angle += velocity * h;
    }
    angle = std::clamp(angle, -maxBend * 1.3f, maxBend * 1.3f);
    if (std::abs(angle) < 0.05f && std::abs(velocity) < 2.0f) angle = velocity = 0;
  }
  Apply();
}

void FidgetFinger::Apply() {
  const size_t n = std::min(joints.size(), restZ.size());
  if (n == 0) return;
  // Weights 1, 2, 3... normalised: the tip bends most.
  const float total = static_cast<float>(n * (n + 1)) * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    engine::Transform* j = joints[i].get();
    if (!j) continue;
    const engine::Vec3 e = j->local_euler_angles();
    j->SetLocalEulerAngles(engine::Vec3(e.x, e.y, restZ[i] + angle * static_cast<float>(i + 1) / total));
  }
}

}  // namespace Game_60
