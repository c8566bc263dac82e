/*
 * Keeps the current input state plus the previous pointer state, so presses and releases are found
 * by comparing two frames. BeginFrame must run once per frame before the queries; a second call
 * with the pointer still down would turn a fresh press into a held one.
 */
#include "platform/input/input.hpp"

namespace engine {
namespace {
struct Model {
  InputState now;
  bool was_down = false;
  Vec2 last_pos{0};
  Vec2 delta{0};
};
Model& M() {
  static Model m;
  return m;
}
}  // namespace

void Input::BeginFrame(const InputState& state) {
  Model& m = M();
  // The old values must be saved before now is overwritten. A pointer going from (10, 5) to (13,
  // 4) gives delta (3, -1).
  m.was_down = m.now.pointer_down;
  m.last_pos = m.now.pointer_position;
  m.now = state;
  m.delta = m.now.pointer_position - m.last_pos;
}

void Input::Reset() { M() = Model{}; }

bool Input::GetMouseButtonDown(int b) { return b == 0 && M().now.pointer_down && !M().was_down; }
bool Input::GetMouseButton(int b) { return b == 0 && M().now.pointer_down; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && !M().now.pointer_down && M().was_down; }
Vec3 Input::MousePosition() { return Vec3(M().now.pointer_position, 0); }
Vec2 Input::MouseDelta() { return M().delta; }
float Input::ScrollDelta() { return M().now.scroll_delta; }
int Input::TouchCount() { return static_cast<int>(M().now.touches.size()); }
TouchPoint Input::GetTouch(int i) {
  const auto& t = M().now.touches;
  // A bad index yields a default touch, which looks like finger 0 in phase Began, so check
  // TouchCount first.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : TouchPoint{};
}
const std::vector<TouchPoint>& Input::Touches() { return M().now.touches; }
Vec3 Input::Acceleration() { return M().now.acceleration; }
bool Input::BackPressed() { return M().now.back_pressed; }
double Input::EventTime() { return M().now.event_time; }
const InputState& Input::Raw() { return M().now; }

}  // namespace engine
