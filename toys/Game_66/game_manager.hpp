// GameManager: the slider arrangement of the soap cut. Two sliders move the
// box (x) and the katana (y); the katana slices what it enters, and moving it
// down curls the slice until it reaches y = 0, where the slice drops.
// It lives outside the toy's namespace; the last one created is `instance`.
#pragma once

#include "platform/render/material_data.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <vector>

class GameManager : public engine::Component {
  PL_COMPONENT(GameManager)

 public:
  /// The last GameManager created.
  static GameManager* instance;

  bool _inProgress = false;
  engine::Ref<engine::GameObject> _slice;
  std::vector<engine::MaterialPtr> _materials;
  float _pointY = 0;
  engine::Ref<engine::Transform> _box;
  engine::Ref<engine::Transform> _katana;

  void Awake() override;
  void OnDestroy() override;
  /// Asks the slicing kit to slice `target` by the plane x = 0.
  void Cut(engine::GameObject* target, int id);
  /// Sets the box's x (slider).
  void MoveBox(float x);
  /// Sets the katana's y (slider) and follows it with the curl.
  void MoveKatana(float y);

 private:
  PL_FIELDS(_inProgress, _slice, _materials, _pointY, _box, _katana)
};
