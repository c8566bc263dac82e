// BaseView: show and hide through the view's animation.
#include "shell/views/base_view.hpp"

#include "platform/scene/world.hpp"

#include <stdexcept>

// callBack runs before the On_Show hook. The Ref is tested only after it, so a view that is gone
// by then skips just the hook.
void BaseView::OnShow(ObjectAction callBack) {
  if (!baseViewAnimation) throw std::runtime_error("BaseView: baseViewAnimation is not set");
  leaving_ = false;
  engine::Ref<BaseView> self(this);
  baseViewAnimation->On_ShowView([self, callBack](const std::any& data) {
    callBack(data);
    if (self) self->On_Show(data);
  });
}

void BaseView::OnHide(std::function<void()> callBack) {
  if (!baseViewAnimation) throw std::runtime_error("BaseView: baseViewAnimation is not set");
  // Set before the fade starts, so is_leaving() is already true during the whole fade-out.
  leaving_ = true;
  engine::Ref<BaseView> self(this);
  baseViewAnimation->On_HideView([self, callBack] {
    callBack();
    if (self) self->On_Hide();
  });
}
