// HammerController: taps, blow sequences, the board change and the head pool.
// A blow sequence holds only references that read as absent once the scene
// is gone, so a tween finishing after the toy closed does nothing.
#include "toys/Game_42/hammer_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/world.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/event_system.hpp"
#include "toys/Game_42/rusty.hpp"
#include "toys/toy_kit/object_pool.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <memory>
#include <string>

namespace Game_42 {
namespace {

constexpr float kBoardIn = 1.659044f;    // world x of the board in view
// Both boards travel 38.533 units, from 1.659 to here and from 40.192 to 1.659, so their spacing
// holds throughout the slide.
constexpr float kBoardOut = -36.874f;    // where the old board slides to
constexpr float kBoardWait = 40.192f;    // where the next board waits
constexpr float kBlowSeconds = 0.05f;    // each way of one blow
constexpr float kChangeSeconds = 0.35f;

void SetWorldX(engine::Transform* t, float x) {
  if (!t) return;
  engine::Vec3 p = t->position();
  t->SetPosition({x, p.y, p.z});
}

}  // namespace

// Must run before Awake, whose board change works on the boards and nails stored here.
void HammerController::Setup(engine::Camera* camera, engine::Transform* hammer, engine::ParticleSystem* effect,
                             engine::Transform* currentBG, engine::Transform* nextBG, std::vector<Rusty*> rusties) {
  mainCamera = camera;
  _hammer = hammer;
  _parEffect = effect;
  _currentBG = currentBG;
  _nextBG = nextBG;
  _rusties.assign(rusties.begin(), rusties.end());
}

std::vector<Rusty*> HammerController::rusties() const {
  std::vector<Rusty*> out;
  // A nail that no longer exists leaves a null entry, so indexes still match the order given to
  // Setup.
  for (const auto& r : _rusties) out.push_back(r.get());
  return out;
}

void HammerController::Awake() { OnReset(); }

void HammerController::SetNumber(int value) {
  number = value;
  if (engine::Text* t = numberText.get()) t->SetText(std::to_string(number));
}

void HammerController::Update() {
  // isTab drops taps while a blow sequence runs, and presses on UI never reach the board.
  if (isTab || !engine::Input::GetMouseButtonDown(0) || engine::EventSystem::IsPointerOverGameObject()) return;
  engine::Camera* cam = mainCamera.get();
  if (!cam) return;
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::MousePosition()), rangeCheck, layerCheck, &hit))
    return;
  // Locked only after a hit, because a miss starts no sequence that would release it.
  isTab = true;
  engine::GameObject* obj = hit.collider ? hit.collider->game_object() : hit.game_object;
  if (obj && obj->CompareTag("Item")) {
    const engine::Vec3 p = obj->transform()->position();
    // The hammer's pivot is offset from the aimed point: a nail at y = 3 gives y = 0.83. Each
    // stroke runs from z = 15.82 to 17.82.
    const engine::Vec3 posEnd(p.x, p.y + yAxis, 17.82f);
    const engine::Vec3 posMove(posEnd.x, posEnd.y, posEnd.z - 2);
    if (engine::Transform* h = _hammer.get()) h->SetPosition(posMove);
    Effect_Hammer(3, posMove, posEnd, true, obj->transform());
  } else {
    const engine::Vec3 posEnd(hit.point.x, hit.point.y + yAxis, 17.82f);
    const engine::Vec3 posMove(posEnd.x, posEnd.y, posEnd.z - 2);
    Effect_Hammer(3, posMove, posEnd, false, nullptr);
  }
}

// One blow is a chain: this moves the hammer in, Impact handles the hit and moves it back, then
// calls here again with the reduced count. Starting at 3, the hits see n = 2, 1, 0, and the call
// with 0 ends the sequence after about 0.3 s.
void HammerController::Effect_Hammer(int n, engine::Vec3 posMove, engine::Vec3 posEnd, bool isRusty,
                                     engine::Transform* _rusty) {
  if (n >= 1) {
    --n;
    engine::Ref<HammerController> self(this);
    engine::Ref<engine::Transform> rusty(_rusty);
    engine::tween::Move(_hammer.get(), posEnd, kBlowSeconds).OnComplete([self, n, posMove, posEnd, isRusty, rusty] {
      if (HammerController* c = self.get()) c->Impact(n, posMove, posEnd, isRusty, rusty);
    });
    return;
  }
  // After the last nail, the board change is already running when this head is placed. It still
  // joins the outgoing board, and is pooled with it, because the 0.05 s return stroke is shorter
  // than the 0.35 s slide.
  if (isRusty) GetPool(posEnd);
  toy_kit::VibrateIfOn();
  isTab = false;
}

void HammerController::Impact(int n, engine::Vec3 posMove, engine::Vec3 posEnd, bool isRusty,
                              engine::Ref<engine::Transform> rusty) {
  if (isRusty) {
    // n counts the blows still to come, so the first hit plays entry 2 and the last plays entry 0.
    if (n < static_cast<int>(audioNails.size())) toy_kit::PlayIfSoundOn(audioSource.get(), audioNails[n]);
    if (engine::Transform* t = rusty.get())
      if (Rusty* r = t->game_object()->GetComponent<Rusty>()) r->HammerTap();
  } else {
    toy_kit::PlayIfSoundOn(audioSource.get(), audio_Default);
  }
  if (engine::ParticleSystem* ps = _parEffect.get()) ps->Play();
  engine::Ref<HammerController> self(this);
  engine::tween::Move(_hammer.get(), posMove, kBlowSeconds).OnComplete([self, n, posMove, posEnd, isRusty, rusty] {
    if (HammerController* c = self.get()) c->Effect_Hammer(n, posMove, posEnd, isRusty, rusty.get());
  });
}

void HammerController::CheckComplete() {
  // Nails that no longer exist do not hold up the change.
  for (const auto& r : _rusties)
    if (Rusty* rusty = r.get(); rusty && !rusty->isDone) return;
  OnReset();
}

void HammerController::OnReset() {
  engine::Ref<HammerController> self(this);
  // The tween's getter and setter outlive this call, so they share the progress value through a
  // shared pointer.
  auto v = std::make_shared<float>(0.0f);
  engine::tween::Float(
      this, [v] { return *v; },
      [self, v](float x) {
        *v = x;
        HammerController* c = self.get();
        if (!c) return;
        // Halfway, at x = 0.5, the boards stand at about -17.61 and 20.93.
        SetWorldX(c->_currentBG.get(), kBoardIn + (kBoardOut - kBoardIn) * x);
        SetWorldX(c->_nextBG.get(), kBoardWait + (kBoardIn - kBoardWait) * x);
      },
      1.0f, kChangeSeconds)
      .OnComplete([self] {
        if (HammerController* c = self.get()) c->FinishBoardChange();
      });
}

void HammerController::FinishBoardChange() {
  engine::Transform* old_board = _currentBG.get();
  SetWorldX(old_board, kBoardWait);
  if (old_board) {
    std::vector<engine::GameObject*> heads;
    const auto& children = old_board->children();
    // Child 0 is the plank, which must stay; the children after it are nail heads. They are
    // gathered into a list before any is pooled.
    for (size_t i = 1; i < children.size(); ++i) heads.push_back(children[i]->game_object());
    for (engine::GameObject* head : heads) AddPool(head);
  }
  // From here GetPool attaches heads to the board that has just arrived, while the old one waits
  // for the next change.
  std::swap(_currentBG, _nextBG);
  for (const auto& r : _rusties) {
    const float x = engine::Random::Range(-7.0f, 7.0f);
    const float y = engine::Random::Range(-6.0f, 8.0f);
    if (Rusty* rusty = r.get()) rusty->OnReset({x, y, 17});
  }
}

// Takes the hammer's end position, not the nail's: the template's parts are offset by -yAxis and
// 3.59 in z, which puts the head at the nail's x and y, at z = 21.41. Returns null if no copy
// could be made.
engine::GameObject* HammerController::GetPool(engine::Vec3 pos) {
  if (engine::GameObject* head = toy_kit::TakeOldest(nailsPools)) {
    head->transform()->SetPosition(pos);
    head->SetActive(true);
    head->transform()->SetParent(_currentBG.get(), true);
    return head;
  }
  engine::GameObject* head = toy_kit::ActiveCopy(_nailTops.get(), _currentBG.get());
  if (head) head->transform()->SetPosition(pos);
  return head;
}

void HammerController::AddPool(engine::GameObject* obj) {
  if (!obj) return;
  // The head stays a child of its old board until GetPool reuses it.
  obj->SetActive(false);
  nailsPools.emplace_back(obj);
}

}  // namespace Game_42
