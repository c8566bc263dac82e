// DialogManager: dialog creation, replacing, stacking and hiding.
#include "shell/dialogs/dialog_manager.hpp"

#include "platform/log/log.hpp"
#include "platform/resources/resources.hpp"
#include "platform/scene/world.hpp"

#include <algorithm>
#include <stdexcept>

// Creates the configured dialogs once, inactive, and afterwards only switches them on and off.
// ShowDialog replaces the current dialog, waiting for its hide animation, while ShowDialogBack
// stacks the new one on top without hiding anything. dialogShows lists what is on screen and
// currentDialog is the one the next ShowDialog will replace. Animation callbacks hold Refs and
// check them, as objects may be gone by then.
void DialogManager::Awake() {
  for (DialogIndex index : DialogConfig::indices) {
    engine::GameObject* tpl = engine::Resources::Load("Dialog/" + DialogIndexName(index));
    if (!tpl) {
      engine::Log::Error("DialogManager: no template for Dialog/" + DialogIndexName(index));
      return;
    }
    engine::GameObject* go = engine::World::Current().Instantiate(tpl);
    go->transform()->SetParent(anchorView ? anchorView.get() : transform(), false);
    go->SetActive(false);
    dicDialog[index] = go->GetComponent<BaseDialog>();
  }
}

BaseDialog* DialogManager::GetDialog(DialogIndex index) const {
  auto it = dicDialog.find(index);
  return it == dicDialog.end() ? nullptr : it->second.get();
}

// For callers that need the dialog to exist: a missing or destroyed one throws instead of giving
// null.
BaseDialog& DialogManager::At(DialogIndex index) const {
  BaseDialog* dialog = GetDialog(index);
  if (!dialog) throw std::out_of_range("DialogManager: no dialog " + DialogIndexName(index));
  return *dialog;
}

void DialogManager::ShowNow(BaseDialog& dialog, const std::shared_ptr<DialogParam>& param, ObjectAction callBack) {
  currentDialog = &dialog;
  dialog.transform()->SetAsLastSibling();
  dialog.game_object()->SetActive(true);
  // Runs on an active object but before the animation, so the content is in place as the panel
  // grows.
  dialog.OnSetup(param);
  dialog.On_Show(std::move(callBack));
  dialogShows.emplace_back(&dialog);
}

void DialogManager::RemoveShown(BaseDialog* dialog) {
  auto it = std::find_if(dialogShows.begin(), dialogShows.end(),
                         [dialog](const engine::Ref<BaseDialog>& d) { return d.get() == dialog; });
  // Finding no entry is normal, for example when HideAllDialog cleared the list during a hide
  // animation.
  if (it != dialogShows.end()) dialogShows.erase(it);
}

void DialogManager::ShowDialog(DialogIndex index, std::shared_ptr<DialogParam> param, ObjectAction callBack) {
  BaseDialog& next = At(index);
  BaseDialog* current = currentDialog.get();
  if (!current) {
    ShowNow(next, param, std::move(callBack));
    return;
  }
  engine::Ref<DialogManager> self(this);
  engine::Ref<BaseDialog> oldRef(current), nextRef(&next);
  current->On_Hide([self, oldRef, nextRef, param, callBack] {
    if (!self || !nextRef) return;
    // The old dialog may have been destroyed meanwhile; the next one is shown all the same.
    if (oldRef) {
      self->RemoveShown(oldRef.get());
      oldRef->game_object()->SetActive(false);
    }
    self->ShowNow(*nextRef, param, callBack);
  });
}

void DialogManager::ShowDialogBack(DialogIndex index, std::shared_ptr<DialogParam> param, ObjectAction callBack) {
  ShowNow(At(index), param, std::move(callBack));
}

void DialogManager::HideDialog(DialogIndex index) {
  BaseDialog& dialog = At(index);
  // Cleared at once, not after the animation, so a ShowDialog during the shrink opens directly
  // instead of hiding this dialog again.
  if (currentDialog.get() == &dialog) currentDialog = nullptr;
  engine::Ref<DialogManager> self(this);
  engine::Ref<BaseDialog> ref(&dialog);
  dialog.On_Hide([self, ref] {
    if (!self || !ref) return;
    self->RemoveShown(ref.get());
    ref->game_object()->SetActive(false);
  });
}

void DialogManager::HideAllDialog() {
  currentDialog = nullptr;
  for (auto& d : dialogShows) {
    if (!d) continue;
    d->On_Hide({});
    // Deactivated immediately, without waiting for the shrink to finish.
    d->game_object()->SetActive(false);
  }
  dialogShows.clear();
}
