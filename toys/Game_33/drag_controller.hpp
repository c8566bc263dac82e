// DragController: the trash toy's controller. A quick swipe throws a paper
// ball from the camera in the swipe's direction, harder for longer swipes; a
// ball that lands in the bin scores, and every fifth one empties the bin,
// which then jumps to another spot. Balls are pooled.
#pragma once

#include "core/design_pattern/event.hpp"
#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/text.hpp"

#include <vector>

namespace Game_33 {

class DragController : public TesselBase::Base::DesignPattern::SingletonComponent<DragController> {
  PL_COMPONENT(DragController)

 public:
  /// The paper ball (an inactive template with an ObjDrag).
  engine::Ref<engine::GameObject> objDrag;
  /// Invoked by a ball that lands in the bin.
  TesselBase::Base::DesignPattern::Event<> E_OnDragTrue;
  /// Balls lying in the bin.
  std::vector<engine::Ref<engine::Transform>> listObjDrag;
  /// Throw strength per pixel of swipe.
  float speed = 0;
  /// Longest press, in seconds, that still counts as a throw.
  float timeDrag = 0;
  /// Throw sound.
  engine::AudioClipPtr audioDrag;
  /// Landing sound.
  engine::AudioClipPtr audioTrue;
  /// Sound of the bin tipping out its balls before it jumps.
  engine::AudioClipPtr audioEmpty;

  /// Scene wiring (the scene-set fields).
  void Setup(engine::Transform* bin, std::vector<engine::Transform*> spots, engine::Text* counter,
             engine::Camera* camera, engine::AudioSource* source);

  /// Places the bin and listens for landings.
  void Start() override;
  /// Press and release: a quick swipe throws.
  void Update() override;

  /// A ball has landed: sound, score, and every fifth the bin empties and jumps.
  void OnDragTrue();
  /// Appends a ball to the pool.
  void AddPool(engine::GameObject* obj);
  /// A ball at the camera: the oldest pooled one (scale 0.7) or a new copy.
  engine::GameObject* GetPool();
  /// Moves the bin to a spot drawn at random (possibly the same).
  void ResetXotRac();

  /// Balls in the bin since it was last emptied.
  int NumberGarbage() const { return numberGarbage; }
  int number_landed() const { return number; }
  engine::Transform* bin() const { return tranXotRac.get(); }
  engine::Transform* bin_spot() const { return nowPosTrans.get(); }
  const std::vector<engine::Ref<engine::GameObject>>& pool() const { return objPool; }
  engine::Text* counter() const { return textNumber.get(); }

 private:
  int numberGarbage = 0;
  engine::Ref<engine::Transform> tranXotRac;
  std::vector<engine::Ref<engine::Transform>> listPosRandom;
  engine::Ref<engine::Transform> nowPosTrans;
  engine::Ref<engine::Text> textNumber;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::AudioSource> audioSource;
  float timeNow = 0;
  engine::Vec3 posStart{0};
  int number = 0;
  std::vector<engine::Ref<engine::GameObject>> objPool;

  PL_FIELDS(objDrag, E_OnDragTrue, numberGarbage, listObjDrag, tranXotRac, listPosRandom, nowPosTrans, speed, timeDrag,
            audioDrag, audioTrue, audioEmpty, textNumber, mainCamera, audioSource, timeNow, posStart, number, objPool)
  PL_OPERATIONS(ResetXotRac, OnDragTrue)
};

}  // namespace Game_33
