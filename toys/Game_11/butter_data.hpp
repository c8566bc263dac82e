// ButterData: what one butter pat shows: whether it is squashed, the picture
// sets drawn from at each reset and each squash, and its renderer.
#pragma once

#include "platform/graphics/sprite_renderer.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/scene/fields.hpp"
#include "platform/scene/ref.hpp"

#include <vector>

namespace Game_11 {

struct ButterData {
  /// The pat is squashed.
  bool isHit() const { return isHit_; }
  void set_isHit(bool hit) { isHit_ = hit; }

  /// Whole-pat pictures, one drawn at random at each reset.
  std::vector<engine::TexturePtr> m_SpriteStart;
  /// Squashed pictures, one drawn at random at each squash.
  std::vector<engine::TexturePtr> m_SpriteEnd;
  /// The pat's renderer; taken from the pat itself at reset when empty.
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;

  bool isHit_ = false;

  PL_RECORD_FIELDS(isHit_, m_SpriteStart, m_SpriteEnd, _spriteRenderer)
};

}  // namespace Game_11
