// ViewMgr: view creation and the fade-out / fade-in switch.
#include "shell/views/view_mgr.hpp"

#include "platform/log/log.hpp"
#include "platform/resources/resources.hpp"
#include "platform/scene/world.hpp"

#include <stdexcept>

void ViewMgr::Awake() {
  for (ViewIndex index : ViewConfig::viewIndices) {
    engine::GameObject* tpl = engine::Resources::Load("View/" + ViewIndexName(index));
    // Stops at the first missing template: later views are not created, and the switch to
    // EmptyView below is skipped too.
    if (!tpl) {
      engine::Log::Error("ViewMgr: no template for View/" + ViewIndexName(index));
      return;  // the views made so far remain
    }
    engine::GameObject* go = engine::World::Current().Instantiate(tpl);
    go->transform()->SetParent(anchorView ? anchorView.get() : transform(), false);
    // Views wait inactive until ShowNow activates them.
    go->SetActive(false);
    dictionary_View[index] = go->GetComponent<BaseView>();
  }
  // No view is current yet, so this goes straight to the fade-in.
  SwitchView(ViewIndex::EmptyView);
}

BaseView* ViewMgr::GetView(ViewIndex index) const {
  auto it = dictionary_View.find(index);
  return it == dictionary_View.end() ? nullptr : it->second.get();
}

void ViewMgr::SwitchView(ViewIndex viewIndex, std::shared_ptr<ParamView> param, ObjectAction callBack) {
  // Checked before any fade, so an unknown index throws while the current view stays up, and the
  // lookup in ShowNow finds its entry.
  if (!GetView(viewIndex))
    throw std::out_of_range("ViewMgr: no view " + ViewIndexName(viewIndex));
  if (BaseView* old = _nowView.get()) {
    engine::Ref<ViewMgr> self(this);
    engine::Ref<BaseView> oldRef(old);
    // _nowView stays the old view until this completion runs. BaseView calls it before the On_Hide
    // hook, so the new view is already set up when the old one's On_Hide runs.
    old->OnHide([self, oldRef, viewIndex, param, callBack] {
      if (!self) return;
      if (oldRef) oldRef->game_object()->SetActive(false);
      self->ShowNow(viewIndex, param, callBack);
    });
    return;
  }
  ShowNow(viewIndex, param, std::move(callBack));
}

void ViewMgr::ShowNow(ViewIndex viewIndex, const std::shared_ptr<ParamView>& param, ObjectAction callBack) {
  _nowView = dictionary_View.at(viewIndex);
  BaseView* view = _nowView.get();
  view->game_object()->SetActive(true);
  view->On_Setup(param);
  // BaseView::OnShow calls its argument without a test, and calling an empty std::function throws;
  // the wrapper makes callBack optional.
  view->OnShow([callBack](const std::any& data) {
    if (callBack) callBack(data);
  });
}

void ViewMgr::HideCurrentView(ObjectAction callBack) {
  BaseView* view = _nowView.get();
  if (!view) return;
  engine::Ref<ViewMgr> self(this);
  engine::Ref<BaseView> ref(view);
  view->OnHide([self, ref, callBack] {
    if (ref) ref->game_object()->SetActive(false);
    // With no current view, the next SwitchView skips the fade-out.
    if (self) self->_nowView = nullptr;
    if (callBack) callBack(std::any());
  });
}
