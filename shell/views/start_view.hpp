// StartView: the view over the home menu (title header). Its second showing
// in a process, the first return from a toy, offers the rate dialog to a user
// who has not rated yet, unless the view is already leaving for a toy.
#pragma once

#include "shell/views/base_view.hpp"

#include "core/data/player_info.hpp"

#include <memory>

class StartView : public BaseView {
  PL_COMPONENT(StartView)

 public:
  /// Reads the player record; on the second showing with israte false opens the rate dialog; counts showings.
  void On_Show(const std::any& data) override;

  /// Showings so far in this process.
  int shown_count() const { return number; }

  PL_FIELDS(viewIndex, baseViewAnimation, playerInfo, number)

 private:
  std::shared_ptr<PlayerInfo> playerInfo;
  int number = 0;
};
