// BaseView: one full-screen view of the overlay. ViewMgr activates it, calls
// On_Setup, fades it in (OnShow, then the On_Show hook) and fades it out
// (OnHide, then the On_Hide hook). Derived views override the three hooks.
#pragma once

#include "shell/views/base_view_animation.hpp"
#include "shell/views/view_index.hpp"

#include "platform/scene/component.hpp"
#include "platform/scene/ref.hpp"

#include <functional>
#include <memory>

class BaseView : public engine::Component {
  PL_COMPONENT(BaseView)

 public:
  /// Which view this is (template content; not read by the code).
  ViewIndex viewIndex = ViewIndex::EmptyView;
  /// The fade of this view (template content).
  engine::Ref<BaseViewAnimation> baseViewAnimation;

  /// Right after the view is activated, before its fade-in. Does nothing here.
  virtual void On_Setup(const std::shared_ptr<ParamView>& param) {}
  /// After the fade-in has finished. Does nothing here.
  virtual void On_Show(const std::any& data) {}
  /// After the fade-out has finished. Does nothing here.
  virtual void On_Hide() {}

  /// Fades in; then calls `callBack(data)` and On_Show(data). `callBack` must be present.
  void OnShow(ObjectAction callBack);
  /// Fades out; then calls `callBack()` and On_Hide(). `callBack` must be present.
  void OnHide(std::function<void()> callBack);
  /// True from OnHide until the next OnShow: the view is on its way out.
  bool is_leaving() const { return leaving_; }

 private:
  bool leaving_ = false;

 public:

  PL_FIELDS(viewIndex, baseViewAnimation)
};

/// The view shown before the first real one; no overrides.
class EmptyView : public BaseView {
  PL_COMPONENT(EmptyView)
};
