// ViewMgr: creates every view once from its "View/<name>" template under
// anchorView, keeps exactly one active, and switches with a fade-out of the
// old view followed by a fade-in of the new one (0.5 s each, real time).
// Survives scene loads with the boot tree, so the overlay outlives every toy.
//
//   ViewMgr::Instance()->SwitchView(ViewIndex::PlayView);
#pragma once

#include "shell/views/base_view.hpp"
#include "shell/views/view_index.hpp"

#include "core/design_pattern/singleton_component.hpp"
#include "platform/scene/ref.hpp"
#include "platform/scene/transform.hpp"

#include <map>
#include <memory>

class ViewMgr : public TesselBase::Base::DesignPattern::SingletonComponent<ViewMgr> {
  PL_COMPONENT(ViewMgr)

 public:
  /// Parent of every view (scene content; set before the object is activated).
  engine::Ref<engine::Transform> anchorView;
  /// The created views by index.
  std::map<ViewIndex, engine::Ref<BaseView>> dictionary_View;
  /// The active view, or absent.
  engine::Ref<BaseView> _nowView;

  /// Creates the views from their templates (in ViewConfig order), then switches to EmptyView.
  void Awake() override;

  /// Makes `viewIndex` the active view: fades the current one out first, then activates the new one,
  /// runs On_Setup(param) and fades it in; `callBack` (may be absent) gets the show data at the end.
  /// Throws std::out_of_range for an index that was not created.
  void SwitchView(ViewIndex viewIndex, std::shared_ptr<ParamView> param = nullptr, ObjectAction callBack = {});
  /// Fades the active view out, deactivates it and clears _nowView, then calls `callBack` with absent
  /// data; nothing at all (no callback) when no view is active.
  void HideCurrentView(ObjectAction callBack = {});

  /// The view created for `index`, or nullptr.
  BaseView* GetView(ViewIndex index) const;

  PL_FIELDS(anchorView, dictionary_View, _nowView)

 private:
  void ShowNow(ViewIndex viewIndex, const std::shared_ptr<ParamView>& param, ObjectAction callBack);
};
