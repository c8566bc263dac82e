// ButterLine: one row of butter pats on the board.
#pragma once

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "toys/Game_11/butter.hpp"

#include <vector>

namespace Game_11 {

class ButterLine : public engine::Component {
  PL_COMPONENT(ButterLine)

 public:
  /// The row's pats, left to right.
  std::vector<engine::Ref<Butter>> butters;

  /// Number of pats in the row.
  int Number_Butters() const { return static_cast<int>(butters.size()); }
  /// Resets every pat of the row.
  void OnReset();

  PL_FIELDS(butters)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_11
