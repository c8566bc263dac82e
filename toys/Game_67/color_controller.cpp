/*
 * Runs the rounds of the sorting puzzle as a loop: OnReset deals and shuffles, a tile's drop calls
 * CheckComplete, and a sorted row starts ResetColor, which waits and calls OnReset again. The
 * canvas group stops blocking raycasts during that wait and blocks them again with the new deal.
 */
#include "toys/Game_67/color_controller.hpp"

#include "core/settings/game_setting_mgr.hpp"
#include "platform/device/device_services.hpp"
#include "toys/color_sort/color_deal.hpp"

#include <string>

namespace Game_67 {

void ColorController::Awake() { OnReset(); }

void ColorController::OnReset() {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
  // Empty entries count too, so tiles[i] belongs to colorItems[i] even when some are missing.
  const color_sort::HueDeal deal = color_sort::DealHue(static_cast<int>(colorItems.size()), kChannelLow);
  if (deal.dealt) {
    if (ma_Gradient) {
      ma_Gradient->SetColor("_Color", deal.start);
      ma_Gradient->SetColor("_Color2", deal.end);
    }
    for (size_t i = 0; i < colorItems.size(); ++i)
      if (ColorItem* item = colorItems[i].get()) item->OnReset(deal.tiles[i]);
  }
  std::vector<engine::Transform*> tiles;
  for (const auto& item : colorItems)
    if (item) tiles.push_back(item->transform());
  // Only the order under the parent is shuffled; colorItems keeps the dealt order, which
  // CheckComplete later compares against.
  color_sort::ShuffleSiblings(tiles);
}

void ColorController::CheckComplete() {
  std::vector<engine::Transform*> tiles;
  for (const auto& item : colorItems) tiles.push_back(item ? item->transform() : nullptr);
  if (!color_sort::InSiblingOrder(tiles)) return;
  GameSettingMgr* settings = GameSettingMgr::Instance();
  if (settings && settings->IsSoundOn() && audioSource && audio) audioSource->PlayOneShot(audio);
  if (settings && settings->IsVibration()) engine::device::Vibrate();
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
  ++number;
  if (numberText) numberText->SetText(std::to_string(number));
  StartRoutine(ResetColor());
}

engine::Routine ColorController::ResetColor() {
  co_await engine::WaitForSeconds(kNextDealSeconds);
  OnReset();
}

}  // namespace Game_67
