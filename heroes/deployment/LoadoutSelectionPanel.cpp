/*
 * Opens and closes the selection pane by writing its state to the model context and playing a
 * tween group, whose end raises OnDidOpen or OnDidClose. Setup comes first, since it decides
 * whether Show and Hide may toggle the pane at all.
 */
#include "heroes/deployment/LoadoutSelectionPanel.h"

#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

using library::Value;

// The context, state and flags are not carried over, so a copy finds its own context and needs its
// own Setup.
LoadoutSelectionPanel::LoadoutSelectionPanel(const LoadoutSelectionPanel& pOther)
    : engine::Cloneable<LoadoutSelectionPanel, SquadUIPanel>(pOther),
      OpenPanelTween(pOther.OpenPanelTween),
      OnDidOpen(pOther.OnDidOpen),
      OnDidClose(pOther.OnDidClose) {
  RemapRefsOnClone(*this, OpenPanelTween);
}

UIModelContextBase* LoadoutSelectionPanel::Context() {
  if (context.Get() == nullptr) context = gameObject()->GetComponent<UIModelContextBase>();
  return context.Get();
}

void LoadoutSelectionPanel::SetCurrentPanelState(const std::string& pState) {
  panelState = pState;
  if (UIModelContextBase* panel = Context()) panel->SetValue("LoadoutSelectionState", Value(pState));
}

void LoadoutSelectionPanel::Setup(bool pCanViewEnemies) {
  canToggle = pCanViewEnemies;
  if (UIModelContextBase* panel = Context()) {
    panel->SetValue("ContentState", Value(std::string("HasContent")));
    panel->SetValue("CanToggle", Value(pCanViewEnemies));
  }
  if (canToggle) {
    if (TweenGroup* tween = OpenPanelTween.Get()) tween->SetToBeginning();
  } else {
    SetCurrentPanelState("Mercs");
    if (TweenGroup* tween = OpenPanelTween.Get()) tween->SetToEnd();
    // Raised within Setup, with no animation, so listeners must be attached before the call.
    OnDidOpen.Invoke();
  }
}

void LoadoutSelectionPanel::AnimatePanel(bool willShowPanel) {
  if (UIModelContextBase* panel = Context()) {
    panel->SetValue("ContentState", Value(std::string(willShowPanel ? "HasContent" : "HasNoContent")));
    panel->SetValue("IsOpen", Value(willShowPanel));
  }
  TweenGroup* tween = OpenPanelTween.Get();
  // Without a tween group the context values are still written, but neither event is raised.
  if (tween == nullptr) return;
  // The tween may end after the panel is gone, so the callbacks hold a reference they can check.
  engine::Ref<LoadoutSelectionPanel> self(this);
  if (willShowPanel) {
    tween->PlayTweens([self] {
      if (self.Get() != nullptr) self->OnDidOpen.Invoke();
    });
  } else {
    tween->PlayTweensReversed([self] {
      if (self.Get() != nullptr) self->OnDidClose.Invoke();
    });
  }
}

void LoadoutSelectionPanel::Show() {
  if (!canToggle || isShowing) return;
  isShowing = true;
  AnimatePanel(true);
}

void LoadoutSelectionPanel::ShowPanel(UIModelContextBase* /*pClickedSpot*/, const std::string& pPanelState) {
  // Unlike Show, this switches the state and plays the opening even if the pane is already
  // showing.
  SetCurrentPanelState(pPanelState);
  isShowing = true;
  AnimatePanel(true);
}

void LoadoutSelectionPanel::Hide() {
  if (!canToggle) {
    SetCurrentPanelState(panelState);
    return;
  }
  if (!isShowing) return;
  // Cleared before the tween ends, so WantsCloseCallback must be read before Hide is called.
  isShowing = false;
  AnimatePanel(false);
}

void LoadoutSelectionPanel::OnDeploy() {
  if (isShowing) Hide();
}

}  // namespace vyk::quillon
