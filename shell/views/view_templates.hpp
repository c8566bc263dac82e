// The view templates "View/EmptyView", "View/StartView" and "View/PlayView".
// Each view is a full-screen object holding its BaseView, with a child
// "BaseViewAnimation" (canvas group starting transparent) that holds the
// content inside a MySafeArea panel.
#pragma once

namespace shell_ui {

/// Registers the three view templates with Resources (idempotent).
void RegisterViewTemplates();

}  // namespace shell_ui
