/*
 * Polls for a press each frame, casts a ray to a card and turns it. The first card of a pair waits
 * in nowCardCheck; the second goes to Compare when its tween ends. isChange is the lock across
 * these steps: a turn sets it, and a tween callback or Compare clears it. OnReset deals the cards
 * again but leaves the lock and the count alone.
 */
#include "toys/Game_38/card_controller.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"

#include <string>

namespace Game_38 {

void CardController::Awake() { OnReset(); }

void CardController::Update() { UserInput(); }

void CardController::OnReset() {
  std::vector<engine::Transform*> free;
  for (const auto& p : points)
    if (p) free.push_back(p.get());
  for (const auto& ref : cards) {
    Card* card = ref.get();
    if (!card || free.empty()) continue;
    const int i = engine::Random::Range(0, static_cast<int>(free.size()));
    card->transform()->SetPosition(free[i]->position());
    card->OnReset();
    // Taking the drawn place out of the list keeps two cards from landing on it.
    free.erase(free.begin() + i);
  }
}

void CardController::UserInput() {
  if (!engine::Input::GetMouseButtonDown(0) || isChange || !mainCamera) return;
  engine::RaycastHitInfo hit;
  if (!engine::Physics::Raycast(mainCamera->ScreenPointToRay(engine::Input::MousePosition()), &hit)) return;
  engine::GameObject* go = hit.collider ? hit.collider->game_object() : hit.game_object;
  Card* card = go ? go->GetComponent<Card>() : nullptr;
  if (!card) return;
  isChange = true;
  // An open card is either the one waiting for its partner or already matched, so the tap only
  // releases the lock.
  if (card == nowCardCheck.get() || card->isOpen) {
    isChange = false;
    return;
  }
  card->isOpen = true;
  engine::Ref<CardController> self(this);
  engine::Ref<Card> turned(card);
  auto turn = engine::tween::Rotate(card->transform(), {0, 180, 0}, kTurnSeconds);
  if (!nowCardCheck) {
    nowCardCheck = card;
    turn.OnComplete([self] {
      if (CardController* c = self.get()) c->isChange = false;
    });
  } else {
    turn.OnComplete([self, turned] {
      if (CardController* c = self.get()) c->Compare(turned.get());
    });
  }
}

void CardController::Compare(Card* second) {
  Card* first = nowCardCheck.get();
  nowCardCheck = nullptr;
  if (!first || !second) {
    isChange = false;
    return;
  }
  if (first->id == second->id) {
    isChange = false;
    ++number;
    if (numberText) numberText->SetText(std::to_string(number));
    // The count is not cleared by a new deal, so the board is dealt at 6, 12, 18 and so on.
    if (number % 6 == 0) OnReset();
    return;
  }
  first->isOpen = false;
  second->isOpen = false;
  engine::tween::Rotate(second->transform(), {0, 0, 0}, kTurnSeconds);
  engine::Ref<CardController> self(this);
  // Both turns last equally long, so one callback is enough to release the lock.
  engine::tween::Rotate(first->transform(), {0, 0, 0}, kTurnSeconds).OnComplete([self] {
    if (CardController* c = self.get()) c->isChange = false;
  });
}

}  // namespace Game_38
