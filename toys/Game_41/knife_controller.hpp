// KnifeController: the fruit-knife toy's controller. While a finger is held
// the knife drops (0.1 s), the slice under it falls away, and the knife and
// the camera step on to the next slice (0.1 s). After the last slice the
// finished fruit slides off to the left, a new random fruit slides in from
// the right, the knife and camera go back to their start, and the counter of
// finished fruits goes up with a "done" sound and a buzz.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/math/math_types.hpp"
#include "platform/routine/routine.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/text.hpp"

#include <vector>

namespace Game_41 {

class Fruit;

class KnifeController : public TesselBase::Base::DesignPattern::SingletonComponent<KnifeController> {
  PL_COMPONENT(KnifeController)

 public:
  /// One cut.
  engine::AudioClipPtr audioSlice;
  /// A fruit finished.
  engine::AudioClipPtr audioDone;
  /// Where the fruit lies while being cut (world).
  engine::Vec3 posSpawn{0};
  /// Knife's start position, above the first slice (world).
  engine::Vec3 posKnifeStart{0};
  /// Camera's start position (world).
  engine::Vec3 posCameraStart{0};
  /// The fruit templates (inactive objects, each with a Fruit).
  std::vector<engine::Ref<engine::GameObject>> pref_FruitSlice;

  /// Scene wiring (the private scene-set fields).
  void Setup(engine::AudioSource* source, engine::Transform* camera, engine::Transform* knife, engine::Transform* right,
             engine::Transform* left, engine::Text* counter);

  /// OnStart: the first fruit, the knife and the camera in place.
  void Awake() override;
  /// UserInput: a held finger chops whenever no cut or change runs.
  void Update() override;

  /// Starts a fruit change at once, whatever the state of the fruit (for a reset button).
  void OnReset();
  /// The fruit change: counts, sends the fruit off, brings a new one in, puts knife and camera back.
  engine::Routine ResetFruit();

  /// Set by the fruit when its last slice is cut.
  void SetDone() { isDone = true; }
  int number_done() const { return number; }
  bool is_done() const { return isDone; }
  bool is_slice() const { return isSlice; }
  Fruit* now_fruit() const { return nowFruit.get(); }
  engine::Transform* knife() const { return _knifeTrans.get(); }
  engine::Transform* camera() const { return _cameraTrans.get(); }
  engine::Vec3 range_camera() const { return rangeCamera; }
  engine::Text* counter() const { return _numberText.get(); }

 private:
  void OnStart();
  void UserInput();
  Fruit* MakeFruit(engine::Vec3 position);

  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::Transform> _cameraTrans;
  engine::Ref<engine::Transform> _knifeTrans;
  engine::Ref<engine::Transform> posRight;
  engine::Ref<engine::Transform> posLeft;
  engine::Ref<engine::Text> _numberText;
  int number = 0;
  engine::Vec3 rangeCamera{0};
  bool isDone = false;
  bool isSlice = false;
  engine::Ref<Fruit> nowFruit;

  PL_FIELDS(audioSource, audioSlice, audioDone, _cameraTrans, _knifeTrans, posSpawn, posKnifeStart, posCameraStart,
            posRight, posLeft, _numberText, number, pref_FruitSlice, rangeCamera, isDone, isSlice, nowFruit)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_41
