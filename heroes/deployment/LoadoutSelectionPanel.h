#pragma once
// LoadoutSelectionPanel: the side panel of the deployment window in which the player picks
// mercenaries, squads or troops (states "Mercs", "Squads", "Troops"). It slides open and closed
// with its tween group, or, when toggling is not allowed, stays open for the whole window.
//
// Guarantees:
//   - Without toggling Hide keeps the panel open (the state is written again) and
//     WantsCloseCallback is false.
//   - Setting the state always writes "LoadoutSelectionState".
//
// Main thread only.

#include <string>

#include "binding/views/TweenGroup.h"
#include "heroes/deployment/SquadUIPanel.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class LoadoutSelectionPanel final : public engine::Cloneable<LoadoutSelectionPanel, SquadUIPanel> {
 public:
  LoadoutSelectionPanel() = default;
  LoadoutSelectionPanel(const LoadoutSelectionPanel& pOther);

  engine::Ref<TweenGroup> OpenPanelTween;
  engine::UIEvent<> OnDidOpen;
  engine::UIEvent<> OnDidClose;

  const std::string& currentPanelState() const { return panelState; }
  void SetCurrentPanelState(const std::string& pState);
  bool IsShowing() const { return isShowing; }
  bool CanToggle() const { return canToggle; }
  bool WantsCloseCallback() const { return canToggle && isShowing; }
  // The panel's own model context, looked up on first use.
  UIModelContextBase* Context();

  void Setup(bool pCanViewEnemies);
  using SquadUIPanel::Setup;
  void Show();
  void ShowPanel(UIModelContextBase* pClickedSpot, const std::string& pPanelState);
  void SetState(const std::string& pState) { SetCurrentPanelState(pState); }
  using SquadUIPanel::SetSquad;
  void Hide();
  void OnDeploy();
  void AnimatePanel(bool willShowPanel);
  // Closes the pane, unless it cannot toggle: such a pane stays open for the whole window.
  void DeactivateTemplates() override {
    if (canToggle) AnimatePanel(false);
  }

 private:
  engine::Ref<UIModelContextBase> context;
  std::string panelState;
  bool isShowing = false;
  bool canToggle = false;
};

}  // namespace vyk::quillon
