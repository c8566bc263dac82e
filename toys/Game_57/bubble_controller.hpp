// BubbleController: the bubble pop fidget's controller. Every finger on the
// screen (the mouse pointer where there are no touches) casts a ray from the
// main camera each frame and offers a pop to the bubble under it; once every
// bubble of the shown model has changed since the last turn, the model turns
// half a revolution about its vertical axis in 0.25 s, so its back faces the
// camera. Buttons switch the model, recolour body and bubbles, or give the
// default model its rainbow look.
#pragma once

#include "core/design_pattern/singleton_component.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/graphics/camera.hpp"
#include "platform/math/math_types.hpp"
#include "platform/render/material_data.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "toys/toy_kit/source_mute.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Game_57 {

class Bubble;

class BubbleController : public TesselBase::Base::DesignPattern::SingletonComponent<BubbleController> {
  PL_COMPONENT(BubbleController)

 public:
  /// Maximum length of a touch ray (world units).
  float _rangeCheck = 100.0f;
  /// Layers on which bubbles can be hit.
  uint32_t _layerCheck = 0;
  /// Camera of the touch rays.
  engine::Ref<engine::Camera> mainCamera;
  /// The camera's transform, taken at creation; viewpoint of the bubbles' side test.
  engine::Ref<engine::Transform> tranCamera;
  /// Rainbow body texture of the default model (one horizontal band per bubble row).
  engine::TexturePtr _texture7Color;
  /// Plain body texture.
  engine::TexturePtr _textureDefault;
  /// The pop click.
  engine::AudioClipPtr _audioClip;
  /// Source of the click (muted while sound is off).
  engine::Ref<engine::AudioSource> _audioSource;
  /// Object name of the default model (the one with the rainbow look).
  std::string nameDefaultStart;
  /// The model shown.
  engine::Ref<engine::GameObject> _currentFidgetBubble;
  /// Button of the rainbow look, shown only with the default model.
  engine::Ref<engine::GameObject> btn_TypeDefault;
  /// Template of the bubble materials made at run time (its shading; the colour is replaced).
  engine::MaterialPtr standardShader;
  /// One colour per bubble row of the rainbow look (six or more).
  std::vector<engine::Color> colors;
  /// Sound of the half turn (may be empty).
  engine::AudioClipPtr turnClip;

  /// Takes the camera, the shown model's body material and bubbles, and colours them in rainbow rows.
  void Awake() override;
  /// Mutes the source to the sound setting and follows its changes.
  void Start() override;
  /// Touch handling: one pop attempt per touch while not turning.
  void Update() override;
  /// Unsubscribes from the settings.
  void OnDestroy() override;

  /// Plays _audioClip once on _audioSource.
  void PlayAudio();
  /// One touch at `pos` (screen pixels, z = 0): ray cast and pop attempt on the bubble hit.
  void RaycastInput(engine::Vec3 pos);
  /// A bubble's pop tween ended (`nameCheck` is its name, unused): turns the model once every
  /// bubble of it has changed since the last turn.
  void OnReset(const std::string& nameCheck);
  /// Shows the model `fidgetChange` (nothing when it is the one shown).
  void Button_ChangeFidget(engine::GameObject* fidgetChange);
  /// Plain body in the colour of `image`, bubbles in the same colour.
  void Button_ChangeColor(engine::Image* image);
  /// Rainbow body texture and rainbow bubble rows.
  void Button_ChangeTexture();
  /// Gives the bubbles the row colours of the rainbow look.
  void SetUpColorMainFidget();

  bool can_interactive() const { return canInteractive; }
  const std::vector<engine::Ref<Bubble>>& bubbles() const { return _bubbles; }
  engine::MaterialData* current_level_material() const { return _currentLevelMaterials.get(); }

 private:
  void TakeBubbles();
  engine::MaterialPtr NewBubbleMaterial(engine::Color color) const;

  std::vector<engine::Ref<Bubble>> _bubbles;
  engine::MaterialPtr _currentLevelMaterials;
  bool canInteractive = true;
  toy_kit::SourceMute mute_;

  PL_FIELDS(_rangeCheck, _layerCheck, mainCamera, tranCamera, _texture7Color, _textureDefault, _audioClip, _audioSource,
            _bubbles, nameDefaultStart, _currentFidgetBubble, _currentLevelMaterials, btn_TypeDefault, standardShader,
            colors, canInteractive)
  PL_OPERATIONS(PlayAudio, Button_ChangeTexture, SetUpColorMainFidget)
};

}  // namespace Game_57
