// CardController: the memory game. A tap turns a face-down card up in 0.25 s;
// the second card of a pair is compared once its turn ends: equal pictures
// stay up and count, different ones both turn back. Every sixth match
// reshuffles the board: every card face down on a random free place. Taps are
// ignored while a card turns.
#pragma once

#include "platform/graphics/camera.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"
#include "platform/ui/text.hpp"
#include "toys/Game_38/card.hpp"

#include <cstdint>
#include <vector>

namespace Game_38 {

class CardController final : public engine::Component {
  PL_COMPONENT(CardController)

 public:
  /// Every card.
  std::vector<engine::Ref<Card>> cards;
  /// Camera of the tap ray.
  engine::Ref<engine::Camera> mainCamera;
  /// Shows the pairs matched.
  engine::Ref<engine::Text> numberText;
  /// Places a card can lie on (at least as many as cards).
  std::vector<engine::Ref<engine::Transform>> points;

  /// Shuffles the board.
  void Awake() override;
  /// The tap.
  void Update() override;

  /// Every card face down on a place drawn at random from those left.
  void OnReset();
  /// Turns the card under a pointer that went down this frame.
  void UserInput();

  bool is_change() const { return isChange; }
  Card* now_card_check() const { return nowCardCheck.get(); }
  int matched() const { return number; }

  static constexpr float kTurnSeconds = 0.25f;

 private:
  void Compare(Card* second);

  float _rangeCheck = 100;  // declared by the game, unused: the tap ray is unlimited
  uint32_t _layerCheck = 0;
  bool isChange = false;
  engine::Ref<Card> nowCardCheck;
  int number = 0;

  PL_FIELDS(cards, mainCamera, numberText, points, isChange, nowCardCheck, number, _rangeCheck, _layerCheck)
  PL_OPERATIONS(OnReset)
};

}  // namespace Game_38
