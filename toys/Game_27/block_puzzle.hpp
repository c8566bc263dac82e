// BlockPuzzle: on every block; a collision faster than 5 units per second
// (relative speed) asks the tray's NumberPuzzle for a click.
// BlockPuzzle2D: a marker of the 2D layout, without behaviour.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/Game_27/number_puzzle.hpp"

namespace Game_27 {

class BlockPuzzle final : public engine::Component {
  PL_COMPONENT(BlockPuzzle)

 public:
  /// Clicks on knocks harder than kKnockSpeed.
  void OnCollisionEnter(const engine::Collision& collision) override;

  static constexpr float kKnockSpeed = 5;

 private:
  engine::Ref<NumberPuzzle> numberPuzzle;  // on the block's root object, found on first use

  PL_FIELDS(numberPuzzle)
};

class BlockPuzzle2D final : public engine::Component {
  PL_COMPONENT(BlockPuzzle2D)
};

}  // namespace Game_27
