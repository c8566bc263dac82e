// BubbleController. The turn starts from the model's current yaw and adds
// 180 degrees, so the model alternates between its faces whatever its pose.
// A mouse user has no touches: then the held primary pointer counts as the
// one finger, so the toy also plays with a mouse.
#include "toys/Game_57/bubble_controller.hpp"

#include "platform/graphics/mesh_renderer.hpp"
#include "platform/input/input.hpp"
#include "platform/log/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"
#include "toys/Game_57/bubble.hpp"
#include "toys/pop_effect/vertex_pop.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <algorithm>

namespace Game_57 {

namespace {

// Last bubble index (exclusive) of each rainbow row; the rest take the sixth colour.
constexpr int kRowEnds[] = {3, 8, 14, 20, 25};

// A missing model, renderer or material gives nullptr, so a non-null result proves the model has a
// renderer that callers can dereference.
engine::MaterialData* BodyMaterial(engine::GameObject* model) {
  auto* r = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
  return r ? r->material() : nullptr;
}

}  // namespace

// TakeBubbles has to run before the colouring, which walks _bubbles. The model, template and
// colours must therefore be assigned before this component wakes.
void BubbleController::Awake() {
  if (mainCamera) tranCamera = mainCamera->transform();
  if (_currentFidgetBubble && BodyMaterial(_currentFidgetBubble.get()))
    _currentLevelMaterials = _currentFidgetBubble->GetComponent<engine::MeshRenderer>()->shared_material();
  TakeBubbles();
  SetUpColorMainFidget();
}

void BubbleController::Start() { mute_.Follow({_audioSource}); }

void BubbleController::OnDestroy() {
  mute_.Stop();
  SingletonComponent<BubbleController>::OnDestroy();
}

// Reads only the direct children of the model's first child and skips those without a Bubble.
// Child order becomes bubble index, and SetUpColorMainFidget derives the rainbow row from that
// index.
void BubbleController::TakeBubbles() {
  _bubbles.clear();
  if (!_currentFidgetBubble || _currentFidgetBubble->transform()->child_count() == 0) return;
  for (engine::Transform* child : _currentFidgetBubble->transform()->GetChild(0)->children())
    if (Bubble* b = child->game_object()->GetComponent<Bubble>()) _bubbles.emplace_back(b);
}

engine::MaterialPtr BubbleController::NewBubbleMaterial(engine::Color color) const {
  // Copies the template, so setting the colour and clearing the texture below leave standardShader
  // itself unchanged for later calls.
  auto ma = standardShader ? std::make_shared<engine::MaterialData>(*standardShader)
                           : std::make_shared<engine::MaterialData>();
  ma->main_texture = nullptr;
  ma->color = color;
  return ma;
}

void BubbleController::Update() {
  if (!canInteractive) return;
  const auto& touches = engine::Input::Touches();
  if (touches.empty()) {
    // GetMouseButton reports a held button, so dragging the pointer offers a pop to each bubble it
    // passes over, as a sliding finger does.
    if (engine::Input::GetMouseButton(0)) RaycastInput(engine::Input::MousePosition());
    return;
  }
  for (const engine::TouchPoint& t : touches) {
    RaycastInput(engine::Vec3(t.position, 0));
    // Tested again after each touch, so that the remaining fingers are ignored once a turn has
    // closed the input.
    if (!canInteractive) return;
  }
}

void BubbleController::RaycastInput(engine::Vec3 pos) {
  if (!mainCamera) return;
  engine::Ray ray = mainCamera->ScreenPointToRay(pos);
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(ray, _rangeCheck, _layerCheck, &hit)) return;
  engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
  Bubble* bubble = go ? go->GetComponent<Bubble>() : nullptr;
  if (!bubble) return;
  // The callback runs when the pop tween ends, possibly after this controller is gone, so it holds
  // a Ref and its own copy of the name.
  engine::Ref<BubbleController> self(this);
  std::string name = go->name();
  bubble->OnEnter([self, name] {
    if (BubbleController* c = self.get()) c->OnReset(name);
  });
}

void BubbleController::PlayAudio() {
  if (_audioSource && _audioClip) _audioSource->PlayOneShot(_audioClip);
}

void BubbleController::OnReset(const std::string&) {
  if (_bubbles.empty()) return;
  // One unfinished or destroyed bubble is enough to hold the turn back. With 28 bubbles popped one
  // after another, the first 27 calls return here and the last one goes on.
  for (const auto& b : _bubbles)
    if (!b || !b->is_done()) return;
  for (const auto& b : _bubbles) b->OnReset();
  // Input closes for the length of the turn and reopens in the tween's end callback, so no bubble
  // is popped while the model is moving.
  canInteractive = false;
  engine::Ref<engine::GameObject> model = _currentFidgetBubble;
  if (!model) return;
  toy_kit::PlayIfSoundOn(_audioSource.get(), turnClip);
  // The yaw is read once, before the tween changes it. Starting from 180, v = 0.5 gives 270 and v
  // = 1 gives 360, and the next turn starts from the yaw reached.
  const float y0 = model->transform()->euler_angles().y;
  engine::Ref<BubbleController> self(this);
  pop_effect::TurnTween(
      this, model->transform(), [y0](float v) { return y0 + 180.0f * v; },
      [self] {
        if (BubbleController* c = self.get()) c->canInteractive = true;
      });
}

void BubbleController::SetUpColorMainFidget() {
  std::vector<engine::MaterialPtr> rows;
  // One material is made per row and shared by its bubbles. Rows beyond the end of colors fall
  // back to white.
  for (int k = 0; k < 6; ++k) rows.push_back(NewBubbleMaterial(k < static_cast<int>(colors.size()) ? colors[k] : engine::Color(1, 1, 1, 1)));
  engine::Log::Info("ahihi");
  for (size_t i = 0; i < _bubbles.size(); ++i) {
    // Finds the first row whose exclusive end lies above i: index 7 passes 3 but not 8 and lands
    // in row 1, index 8 lands in row 2, and 25 or more stops at row 5.
    int row = 0;
    while (row < 5 && static_cast<int>(i) >= kRowEnds[row]) ++row;
    if (_bubbles[i]) _bubbles[i]->OnSetupMa(rows[row]);
  }
}

void BubbleController::Button_ChangeColor(engine::Image* image) {
  if (!image) return;
  const engine::Color color = image->color();
  // The body material is edited in place, so the colour stays with this model and is found again
  // by Button_ChangeFidget. The bubbles get one new material that they all share.
  if (_currentLevelMaterials) {
    _currentLevelMaterials->main_texture = _textureDefault;
    _currentLevelMaterials->color = color;
  }
  engine::MaterialPtr ma = NewBubbleMaterial(color);
  for (const auto& b : _bubbles)
    if (b) b->OnSetupMa(ma);
}

void BubbleController::Button_ChangeTexture() {
  if (_currentLevelMaterials) {
    _currentLevelMaterials->main_texture = _texture7Color;
    _currentLevelMaterials->color = engine::Color(1, 1, 1, 1);
  }
  SetUpColorMainFidget();
}

void BubbleController::Button_ChangeFidget(engine::GameObject* fidgetChange) {
  if (!fidgetChange) return;
  // Models are compared by object name, so two models need different names to be switchable.
  if (_currentFidgetBubble && fidgetChange->name() == _currentFidgetBubble->name()) return;
  _currentLevelMaterials = BodyMaterial(fidgetChange) ? fidgetChange->GetComponent<engine::MeshRenderer>()->shared_material()
                                                      : nullptr;
  // The old model has to be hidden before _currentFidgetBubble is overwritten, otherwise both
  // would stay visible.
  if (_currentFidgetBubble) _currentFidgetBubble->SetActive(false);
  fidgetChange->SetActive(true);
  _currentFidgetBubble = fidgetChange;
  TakeBubbles();
  const engine::Color body = _currentLevelMaterials ? _currentLevelMaterials->color : engine::Color(1, 1, 1, 1);
  engine::MaterialPtr ma = NewBubbleMaterial(body);
  if (fidgetChange->name() != nameDefaultStart) {
    if (btn_TypeDefault) btn_TypeDefault->SetActive(false);
    for (const auto& b : _bubbles)
      if (b) b->OnSetupMa(ma);
    return;
  }
  if (btn_TypeDefault) btn_TypeDefault->SetActive(true);
  engine::Log::Info("RGBA(" + std::to_string(body.r) + ", " + std::to_string(body.g) + ", " + std::to_string(body.b) +
                    ", " + std::to_string(body.a) + ")");
  // A white body stands for the rainbow look, which Button_ChangeTexture leaves behind by setting
  // white. With another body colour the bubbles take that colour instead of the rows.
  if (body == engine::Color(1, 1, 1, 1)) {
    SetUpColorMainFidget();
  } else {
    for (const auto& b : _bubbles)
      if (b) b->OnSetupMa(ma);
  }
}

}  // namespace Game_57
