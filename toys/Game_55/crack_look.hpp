// CrackLook: scene dressing on the crack template. Each time a crack shows
// it takes one of the prepared crack pictures, mirrored at random, so that
// cracks side by side do not repeat.
#pragma once

#include "platform/render/texture_data.hpp"
#include "platform/scene/component.hpp"

#include <vector>

namespace Game_55 {

class CrackLook : public engine::Component {
  PL_COMPONENT(CrackLook)

 public:
  std::vector<engine::TexturePtr> pictures;

  /// Picks a picture and a mirroring for the SpriteRenderer on this object.
  void OnEnable() override;

  PL_FIELDS(pictures)
};

}  // namespace Game_55
