// AsmrSlicingController: knife, soap and sounds. The slice's curl follows the
// knife only downwards: "_PointY" changes only when the knife is deeper in
// the soap than ever since the slice was made.
#include "toys/Game_66/asmr_slicing_controller.hpp"

#include "core/data/data_path.hpp"
#include "core/data/player_info.hpp"
#include "core/design_pattern/data_trigger.hpp"
#include "core/settings/game_setting_mgr.hpp"
#include "platform/input/input.hpp"
#include "platform/math/math_types.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "platform/tween/tween.hpp"
#include "toys/Game_66/slice_curl.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <algorithm>
#include <limits>

namespace Game_66 {

using engine::Vec3;

void AsmrSlicingController::Start() {
  if (_knife) {
    _knifePosStart = _knife->position();
    _knifePosEnd = _knifePosStart - Vec3(0, 4, 0);
    if (!_knife->children().empty()) _pointSlicing = _knife->children().front();
  }
  OnSetup();
  GameSettingMgr* settings = GameSettingMgr::Instance();
  // The listener registered below reports changes, so the current setting has to be applied once
  // here.
  if (audioSource && settings) audioSource->SetMute(!settings->IsSoundOn());
  DataTrigger::RegisterValueChange(DataPath::INFO, this, &AsmrSlicingController::OnTriggerSoundChange);
  registered_ = true;
}

void AsmrSlicingController::OnTriggerSoundChange(const std::any& value) {
  const PlayerInfo* info = nullptr;
  // The pointer form of any_cast gives null for a value of another type, which leaves the mute
  // state untouched.
  if (auto* p = std::any_cast<PlayerInfo*>(&value)) info = *p;
  if (info && audioSource) audioSource->SetMute(!info->sound);
}

void AsmrSlicingController::OnDestroy() {
  // The registration holds this object's address, so it has to be removed before the object goes
  // away.
  if (registered_) DataTrigger::UnRegisterValueChange(DataPath::INFO, this, &AsmrSlicingController::OnTriggerSoundChange);
  registered_ = false;
  StopAllRoutines();
  SingletonComponent<AsmrSlicingController>::OnDestroy();
}

void AsmrSlicingController::OnSetup() {
  if (_currentObjSlice) engine::Destroy(_currentObjSlice.get());
  _currentObjSlice = nullptr;
  isSlice = false;
  if (!_knife) return;
  engine::Ref<AsmrSlicingController> self(this);
  // Axis 1 is y. The new soap is created when the rise completes, so it does not appear around a
  // lowered blade.
  engine::tween::MoveAxis(_knife.get(), 1, _knifePosStart.y, 0.15f).OnComplete([self] {
    AsmrSlicingController* c = self.get();
    if (!c) return;
    c->isMove = true;
    if (c->_slicingObject.empty()) return;
    const engine::GameObject* tpl = c->_slicingObject[engine::Random::Range(0, int(c->_slicingObject.size()))].get();
    if (tpl) c->_currentObjSlice = engine::Instantiate(tpl);
  });
}

void AsmrSlicingController::OnSetUpAfterTime() { StartRoutine(CallSetUp()); }

engine::Routine AsmrSlicingController::CallSetUp() {
  co_await engine::WaitForSeconds(3.0f);
  OnSetup();
}

void AsmrSlicingController::Update() {
  const float dt = engine::Time::DeltaTime();
  // isSlice stays set when the knife is lifted before reaching the bottom, so a half-cut soap
  // stays in place for the next press.
  if (!isSlice && isMove && _currentObjSlice) {
    engine::Transform* soap = _currentObjSlice->transform();
    soap->SetPosition(soap->position() + soap->right() * (speedMove * dt));
  }
  if (!_knife) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    timeChange = 0;
    isMove = false;
  } else if (engine::Input::GetMouseButton(0) && !finishSlice) {
    timeChange += dt * speedChange;
    // The end point is 4 units down, so a timeChange of 0.25 puts the knife 1 unit below its
    // start. The clamp holds it at the end.
    _knife->SetPosition(glm::mix(_knifePosStart, _knifePosEnd, std::clamp(timeChange, 0.0f, 1.0f)));
    // Within 0.1 of 4 units, so the bottom counts as reached at a progress of just over 0.975.
    // Setting finishSlice closes this branch, so the end sound plays once for a cut.
    if (glm::distance(_knife->position(), _knifePosEnd) < 0.1f) {
      finishSlice = true;
      if (audioSource) audioSource->Pause();
      toy_kit::PlayIfSoundOn(audioSourceEffect.get(), clipEnd);
      toy_kit::VibrateIfOn();
      // Set once a slice result has arrived; without one there is no piece to let fall.
      if (_inProgress) {
        if (_slice)
          if (auto* rb = _slice->GetComponent<engine::Rigidbody>()) rb->SetKinematic(false);
        _inProgress = false;
      }
    }
    if (_inProgress && _currentObjSlice) {
      // Depth is measured in the soap's own space and compared with the deepest value so far.
      const Vec3 local = _currentObjSlice->transform()->InverseTransformPoint(_knife->position());
      if (local.y < _pointY) {
        _pointY = local.y;
        const float span = _knifePosStart.y - _knifePosEnd.y;
        const float progress = std::clamp((_knifePosStart.y - _knife->position().y) / span, 0.0f, 1.0f);
        // Progress 0 to 1 maps to 0.1 down to -0.1: with the knife 1 of 4 units down, progress is
        // 0.25 and the value is 0.05.
        SetCurl(_materials, "_PointY", engine::math::Lerp(0.1f, -0.1f, progress));
      }
    }
  } else if (engine::Input::GetMouseButtonUp(0)) {
    isMove = true;
    engine::Ref<AsmrSlicingController> self(this);
    engine::tween::MoveAxis(_knife.get(), 1, _knifePosStart.y, 0.15f).OnComplete([self] {
      AsmrSlicingController* c = self.get();
      if (!c) return;
      c->isMove = true;
      // Only a finished cut frees the soap to slide again, and not before the knife is back up.
      if (c->finishSlice) {
        c->isSlice = false;
        c->finishSlice = false;
      }
    });
  }
}

void AsmrSlicingController::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->game_object()->CompareTag("Item")) return;
  Cut(other->game_object(), 0);
  // The first contact just marks the cut as begun; a further contact before the bottom starts the
  // sound if it is not already playing.
  if (!isSlice) {
    isSlice = true;
  } else if (audioSource && !audioSource->is_playing() && !finishSlice) {
    audioSource->Play();
  }
}

void AsmrSlicingController::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->game_object()->CompareTag("Item")) return;
  if (audioSource && audioSource->is_playing()) audioSource->Pause();
}

void AsmrSlicingController::Cut(engine::GameObject* target, int id) {
  engine::Ref<AsmrSlicingController> self(this);
  // The result can arrive after the controller is gone, so the callback holds a Ref and checks it.
  // A failed slice changes nothing.
  SliceByKnifePlane(target, id, [self](const engine::geometry::SliceResult& r) {
    AsmrSlicingController* c = self.get();
    if (!c || !r.sliced) return;
    // The largest float makes the first depth comparison in Update succeed, so the curl starts to
    // follow the knife at once.
    c->_pointY = std::numeric_limits<float>::max();
    c->_inProgress = true;
    c->_slice = r.positive;
    // The materials handed over here are the ones Update later drives through SetCurl.
    BeginCurl(r.positive, 1, c->_materials);
  });
}

}  // namespace Game_66
