// Card flip on its real scene: taps where the cards are drawn, 60 fps frames,
// then faces, the pair counter and the shuffle asserted.
#include "support/toys/toy_fixture.hpp"

#include "platform/scene/world.hpp"
#include "toys/Game_38/card.hpp"
#include "toys/Game_38/card_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Game_38::Card;
using Game_38::CardController;

// Plays the card toy through its loaded scene by tapping cards where they are drawn and stepping
// time, then reads the outcome from the cards, the controller and the counter text. Each test
// loads its own board and finds cards by id through Pair, so none relies on where a given id lies.
// A first tap leaves its card in now_card_check, and a second one settles the pair. The Advance
// calls between taps matter, because a tap made while is_change is set is ignored.
class CardFlipTest : public testing_support::ToyTest {
 protected:
  void SetUp() override {
    ToyTest::SetUp();
    LoadToy(38);
    controller_ = world().FindObjectsOfType<CardController>().front();
    ASSERT_NE(controller_, nullptr);
    Frame();
  }
  std::vector<Card*> Cards() {
    std::vector<Card*> out;
    for (const auto& c : controller_->cards) out.push_back(c.get());
    return out;
  }
  // Two face-down cards with the same id (or different ids when `same` is false).
  std::pair<Card*, Card*> Pair(bool same) {
    // Only closed cards are gathered, so repeated calls walk through the pairs still to be
    // matched. The first fit in controller order wins, and two nulls come back when none is left.
    std::vector<Card*> closed;
    for (Card* c : Cards())
      if (!c->isOpen) closed.push_back(c);
    for (Card* a : closed)
      for (Card* b : closed)
        if (a != b && (a->id == b->id) == same) return {a, b};
    return {nullptr, nullptr};
  }
  void TapCard(Card* c) { TapObject(c->game_object()->name()); }
  static bool FaceUp(Card* c) { return std::abs(c->transform()->euler_angles().y - 180) < 1; }
  static bool FaceDown(Card* c) {
    // A card lying at zero may read as 0.2 or as 359.8 degrees, so both ends of the circle count
    // as face down.
    const float y = c->transform()->euler_angles().y;
    return y < 1 || y > 359;
  }
  std::string Counter() { return controller_->numberText->text(); }

  CardController* controller_ = nullptr;
};

TEST_F(CardFlipTest, BoardHasSixDistinctPairsFaceDownOnDistinctPlaces) {
  std::map<int, int> ids;
  std::set<std::pair<int, int>> places;
  for (Card* c : Cards()) {
    ++ids[c->id];
    EXPECT_TRUE(FaceDown(c));
    // Rounding to tenths hides float noise: x = 1.234 becomes 12. Two cards on one spot would
    // share an entry and leave fewer than twelve.
    places.insert({int(std::lround(c->transform()->position().x * 10)), int(std::lround(c->transform()->position().y * 10))});
  }
  EXPECT_EQ(ids.size(), 6u);
  for (auto [id, n] : ids) EXPECT_EQ(n, 2) << "id " << id;
  EXPECT_EQ(places.size(), 12u);
  EXPECT_EQ(Counter(), "0");
}

TEST_F(CardFlipTest, AMatchingPairStaysFaceUpAndCounts) {
  auto [a, b] = Pair(true);
  TapCard(a);
  Advance(0.3f);
  TapCard(b);
  Advance(0.4f);
  EXPECT_TRUE(FaceUp(a));
  EXPECT_TRUE(FaceUp(b));
  EXPECT_TRUE(a->isOpen && b->isOpen);
  EXPECT_EQ(controller_->matched(), 1);
  EXPECT_EQ(Counter(), "1");
  EXPECT_FALSE(controller_->is_change());
  EXPECT_EQ(controller_->now_card_check(), nullptr);
  // Tapping a face-up card again does nothing.
  TapCard(a);
  Advance(0.3f);
  EXPECT_TRUE(FaceUp(a));
  EXPECT_EQ(controller_->now_card_check(), nullptr);
}

TEST_F(CardFlipTest, AMismatchShowsTheSecondCardThenTurnsBothDown) {
  auto [a, b] = Pair(false);
  TapCard(a);
  Advance(0.3f);
  TapCard(a);  // the first card again: nothing
  EXPECT_EQ(controller_->now_card_check(), a);
  EXPECT_FALSE(controller_->is_change());
  TapCard(b);
  Advance(0.2f);
  EXPECT_TRUE(controller_->is_change());
  // A tap during the turn is ignored.
  auto [c, d] = Pair(false);
  Card* other = c != a && c != b ? c : d;
  TapCard(other);
  Advance(0.08f);
  // About 0.28 s after the second tap the card is either fully turned or past 90 degrees, where it
  // stands edge-on and its face begins to show.
  EXPECT_TRUE(FaceUp(b) || b->transform()->euler_angles().y > 90) << "the second card is seen";
  Advance(0.4f);
  EXPECT_TRUE(FaceDown(a));
  EXPECT_TRUE(FaceDown(b));
  EXPECT_TRUE(FaceDown(other));
  EXPECT_FALSE(a->isOpen || b->isOpen || other->isOpen);
  EXPECT_EQ(controller_->matched(), 0);
  EXPECT_FALSE(controller_->is_change());
}

TEST_F(CardFlipTest, EverySixthPairReshufflesTheBoardFaceDown) {
  std::map<Card*, engine::Vec3> before;
  for (int pair = 0; pair < 6; ++pair) {
    // Positions are taken just before the sixth pair, the one that sets off the shuffle.
    if (pair == 5)
      for (Card* c : Cards()) before[c] = c->transform()->position();
    auto [a, b] = Pair(true);
    ASSERT_NE(a, nullptr);
    TapCard(a);
    Advance(0.3f);
    TapCard(b);
    Advance(0.3f);
  }
  EXPECT_EQ(controller_->matched(), 6);
  EXPECT_EQ(Counter(), "6");
  int moved = 0;
  for (Card* c : Cards()) {
    EXPECT_TRUE(FaceDown(c));
    EXPECT_FALSE(c->isOpen);
    moved += glm::length(c->transform()->position() - before[c]) > 0.01f;
  }
  // A shuffle can put a card back on its old place, so at least seven of twelve must have moved,
  // not all.
  EXPECT_GT(moved, 6);
  // The counter goes on from six after the shuffle.
  auto [a, b] = Pair(true);
  TapCard(a);
  Advance(0.3f);
  TapCard(b);
  Advance(0.3f);
  EXPECT_EQ(Counter(), "7");
}

}  // namespace
