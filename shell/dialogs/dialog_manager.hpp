// DialogManager: creates every dialog once from its "Dialog/<name>" template
// under anchorView and shows them above the views: ShowDialog replaces the
// open dialog (it shrinks first), ShowDialogBack stacks on top of it.
// Survives scene loads with the boot tree.
//
//   DialogManager::Instance()->ShowDialog(DialogIndex::DialogMessage,
//       std::make_shared<DialogMessageParam>("Title", "Body"));
#pragma once

#include "shell/dialogs/base_dialog.hpp"
#include "shell/dialogs/dialog_index.hpp"

#include "core/design_pattern/singleton_component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <map>
#include <memory>
#include <vector>

class DialogManager : public TesselBase::Base::DesignPattern::SingletonComponent<DialogManager> {
  PL_COMPONENT(DialogManager)

 public:
  /// Parent of every dialog (scene content; set before the object is activated).
  engine::Ref<engine::Transform> anchorView;
  /// The created dialogs by index.
  std::map<DialogIndex, engine::Ref<BaseDialog>> dicDialog;
  /// The dialogs shown, in the order they were shown.
  std::vector<engine::Ref<BaseDialog>> dialogShows;
  /// The dialog most recently shown and not yet hidden, or absent.
  engine::Ref<BaseDialog> currentDialog;

  /// Creates the dialogs from their templates in DialogConfig order; none is shown.
  void Awake() override;

  /// Replaces the current dialog by `index` (the current one shrinks first); `callBack` (may be absent)
  /// runs with absent data once the new one has grown. Throws std::out_of_range for an unknown index.
  void ShowDialog(DialogIndex index, std::shared_ptr<DialogParam> param = nullptr, ObjectAction callBack = {});
  /// Shows `index` on top of whatever is open, which stays shown.
  void ShowDialogBack(DialogIndex index, std::shared_ptr<DialogParam> param = nullptr, ObjectAction callBack = {});
  /// Shrinks `index` and deactivates it; it stops being current if it was.
  void HideDialog(DialogIndex index);
  /// Closes every shown dialog at once.
  void HideAllDialog();

  /// The dialog created for `index`, or nullptr.
  BaseDialog* GetDialog(DialogIndex index) const;

  PL_FIELDS(anchorView, dicDialog, dialogShows, currentDialog)

 private:
  BaseDialog& At(DialogIndex index) const;
  void ShowNow(BaseDialog& dialog, const std::shared_ptr<DialogParam>& param, ObjectAction callBack);
  void RemoveShown(BaseDialog* dialog);
};
