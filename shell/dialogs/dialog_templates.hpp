// The dialog templates "Dialog/DialogRate" and "Dialog/DialogMessage": a
// full-screen root with the dialog component, a dim layer, and the panel
// ("BaseDialogAnimation", starting at scale 0) with the card and its buttons.
#pragma once

namespace shell_ui {

/// Registers the two dialog templates with Resources (idempotent).
void RegisterDialogTemplates();

}  // namespace shell_ui
