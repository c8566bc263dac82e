// AsmrSlicingController: the soap-cutting toy's controller, on the knife.
// The soap slides along its right axis while the knife is up. Holding a
// finger anywhere sinks the knife 4 units; where its trigger meets the soap
// the soap is sliced by the plane x = 0 (off the frame thread), the cutting
// sound plays, and the sliced piece curls off the blade as the knife goes
// deeper. At the bottom the end sound plays and the slice drops. Releasing
// lifts the knife in 0.15 s. It is the knife the shatter driver's slice
// pieces follow.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/material_data.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "toys/shatter/slice_follow_host.hpp"

#include <any>
#include <vector>

namespace Game_66 {

class AsmrSlicingController : public TesselBase::Base::DesignPattern::SingletonComponent<AsmrSlicingController>,
                              public shatter::SliceFollowHost {
  PL_COMPONENT(AsmrSlicingController)

 public:
  /// The cutting sound (played and paused); muted while sound is off.
  engine::Ref<engine::AudioSource> audioSource;
  /// Plays the end clip once.
  engine::Ref<engine::AudioSource> audioSourceEffect;
  /// The knife reaching the bottom.
  engine::AudioClipPtr clipEnd;
  /// The knife; it carries the trigger that touches the soap.
  engine::Ref<engine::Transform> _knife;
  /// The knife's tip: its first child, taken at start.
  engine::Ref<engine::Transform> _pointSlicing;
  engine::Vec3 _knifePosStart{0};
  engine::Vec3 _knifePosEnd{0};
  /// Knife progress per second of holding.
  float speedChange = 1.0f;
  /// Soap slide speed while the knife is up (units per second).
  float speedMove = 1.0f;
  /// The soaps; one is drawn at random for each setup.
  std::vector<engine::Ref<engine::GameObject>> _slicingObject;
  engine::Ref<engine::GameObject> _currentObjSlice;
  bool isMove = false;
  bool isSlice = false;
  bool finishSlice = false;
  /// Knife progress from top (0) to bottom (1 and beyond).
  float timeChange = 0;
  bool _inProgress = false;
  engine::Ref<engine::GameObject> _slice;
  std::vector<engine::MaterialPtr> _materials;
  float _pointY = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  /// Clears the current soap and sets up a new one after the knife has risen.
  void OnSetup();
  /// Sets up a new soap 3 seconds from now.
  void OnSetUpAfterTime() override;
  /// Waits 3 seconds, then OnSetup().
  engine::Routine CallSetUp();
  /// Asks the slicing kit to slice `target` by the plane x = 0.
  void Cut(engine::GameObject* target, int id);
  /// Data-trigger listener on the player settings: mutes the cutting sound to the new switch.
  void OnTriggerSoundChange(const std::any& value);

  engine::Transform* SlicePoint() const override { return _pointSlicing.get(); }
  bool IsSliceFinished() const override { return finishSlice; }

 private:
  bool registered_ = false;

  PL_FIELDS(audioSource, audioSourceEffect, clipEnd, _knife, _pointSlicing, _knifePosStart, _knifePosEnd, speedChange,
            speedMove, _slicingObject, _currentObjSlice, isMove, isSlice, finishSlice, timeChange, _inProgress, _slice,
            _materials, _pointY)
  PL_OPERATIONS(OnSetup, OnSetUpAfterTime)
};

}  // namespace Game_66
