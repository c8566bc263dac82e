// BallController: wall fitting, tilt and the finger. The walls sit one unit
// beyond the screen's corner points in the flat world's x and y (the plane
// the balls move in), so a wall two units thick has its inner face on the
// screen edge.
#include "toys/Game_15/ball_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/engine/screen.hpp"
#include "platform/time/time.hpp"
#include "toys/Game_15/ball.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

namespace Game_15 {

// Has to run before Awake: FitWalls gives up when there is no camera, and the walls would then
// keep the positions the scene built them at.
void BallController::Setup(const Border& border, engine::Camera* camera, std::vector<Ball*> balls,
                           engine::AudioSource* source, engine::AudioClipPtr clip) {
  _border = border;
  _mainCamera = camera;
  _balls.assign(balls.begin(), balls.end());
  audioSource = source;
  audioClip = std::move(clip);
}

// Keeps one entry per stored reference, so a ball that no longer resolves appears as a null
// pointer and the indices stay aligned.
std::vector<Ball*> BallController::balls() const {
  std::vector<Ball*> out;
  for (const auto& b : _balls) out.push_back(b.get());
  return out;
}

void BallController::Awake() { FitWalls(); }

void BallController::FitWalls() {
  engine::Camera* cam = _mainCamera.get();
  if (!cam) return;
  engine::RaycastHitInfo a, b;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Both corner rays must hit before any wall moves, so a miss leaves all four where they were.
  // They go through the 3D physics world and therefore need a 3D collider behind the table.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay({0, 0, 0}), &a)) return;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay({w, h, 0}), &b)) return;
  auto move = [](const engine::Ref<engine::Transform>& wall, int axis, float value) {
    if (engine::Transform* t = wall.get()) {
      engine::Vec3 p = t->position();
      p[axis] = value;
      t->SetPosition(p);
    }
  };
  // A bottom corner at y = -10 puts this wall's centre at -11, so a thickness of 2 spans -12 to
  // -10. The other coordinates stay as built.
  move(_border.m_border_Bot, 1, a.point.y - 1);
  move(_border.m_border_Top, 1, b.point.y + 1);
  move(_border.m_border_Left, 0, a.point.x - 1);
  move(_border.m_border_Right, 0, b.point.x + 1);
}

void BallController::Update() {
  _accelerometer = engine::Input::Acceleration() * _speed;
  AddForce(_accelerometer);
  UserInput();
}

void BallController::AddForce(engine::Vec3 force) {
  for (const auto& b : _balls)
    if (Ball* ball = b.get()) ball->AddFore(force);
}

engine::Vec3 BallController::PointerWorld() const {
  engine::Vec3 screen = engine::Input::MousePosition();
  screen.z = 0;
  engine::Camera* cam = _mainCamera.get();
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void BallController::UserInput() {
  const engine::Vec3 pointer = engine::Input::MousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    const engine::Vec3 p = PointerWorld();
    // Only a collider with a body can be grabbed. The walls have none, so pressing one picks up
    // nothing.
    if (engine::Collider2D* hit = engine::Physics2D::OverlapPoint({p.x, p.y}))
      if (hit->attached_rigidbody()) {
        nowObjectMove = hit->attached_rigidbody()->transform();
        // Set at the grab so that a press and release within one frame gives zero travel instead
        // of a jump from an old position.
        previousPos = pointer;
      }
  }
  // Release is handled before the drag step; clearing the held object skips the MovePosition
  // below, which would otherwise compete with the fling velocity.
  if (engine::Input::GetMouseButtonUp(0) && nowObjectMove) {
    // Pointer travel since the last held frame, in pixels, becomes units per second unscaled: 12
    // pixels to the right gives a velocity of 12.
    const engine::Vec3 d = pointer - previousPos;
    if (auto* body = nowObjectMove->game_object()->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({d.x, d.y});
    nowObjectMove = nullptr;
  }
  if (engine::Transform* held = nowObjectMove.get()) {
    const engine::Vec3 p = PointerWorld();
    const engine::Vec3 target(p.x, p.y, 0);
    if (auto* body = held->game_object()->GetComponent<engine::Rigidbody2D>()) {
      const engine::Vec3 from = held->position();
      // Covers a share of the remaining gap, which makes the ball lag: with _speed 5 and a 0.02 s
      // frame it moves a tenth of the way.
      const engine::Vec3 to = from + (target - from) * (engine::Time::DeltaTime() * _speed);
      body->MovePosition({to.x, to.y});
    }
    previousPos = pointer;
  }
}

void BallController::OnCollisionEffect() { toy_kit::PlayIfSoundOn(audioSource.get(), audioClip); }

}  // namespace Game_15
