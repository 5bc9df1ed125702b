#pragma once
// ProgressTrackerHUD: the HUD panel that carries the progress tracker (every group shown) on a
// game stack. It sits on the stack's "ContextCover" layer, whose windows stay shown under the
// HUD, so it never takes the HUD's place. While set up it logs the tracker's idle counts
// whenever one of them changes, and shows the tracker's four slot lists as rows, one per entry,
// each with the controls of the entry actions its slot has (mapped again whenever a list
// changes: a running construction or research finishes for free or speeds up, a running
// production or a march on its way out (not gathering, staying or returning) speeds up, a
// production entry goes to its building, a rally entry opens
// the rally's details; the other controls are hidden). Beside the
// tracker it carries the tabbed slot panel
// (ProgressTrackerUI with its construction, research, manufacturing, repair and deployment slots,
// see ProgressTrackerScene).
//
// The tracker is a panel of the HUD: while another window stands over the HUD on the stack's
// "HUD" layer (a full window opened from it), the panel and the entry lists are hidden with the
// HUD, so that a tap meant for that window never reaches the tracker beneath it; they show again
// when the HUD is the layer's only window.
//
// Main thread only.

#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/AshveldUI.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

class ProgressTracker;
class ProgressTrackerUI;

struct ProgressTrackerHUDData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "ProgressTrackerHUD";
  static constexpr const char* LAYER_NAME = "ContextCover";
  ProgressTrackerHUDData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

class ProgressTrackerHUD final : public engine::Cloneable<ProgressTrackerHUD, AshveldUI<ProgressTrackerHUDData>> {
 public:
  static constexpr const char* LOG_FILTER = "ProgressTracker";
  // The entry lists under "EntryLists/<list key>": each "Entry" with its slot state and the entry
  // actions' controls.
  static constexpr const char* ENTRY_LISTS = "EntryLists";
  static constexpr const char* ENTRY = "Entry";
  static constexpr const char* FREE_FINISH_BUTTON = "FreeFinishButton";
  static constexpr const char* SPEED_UP_BUTTON = "SpeedUpButton";
  static constexpr const char* GO_TO_MANUFACTURING_BUTTON = "GoToManufacturingButton";
  static constexpr const char* RALLY_DETAILS_BUTTON = "RallyDetailsButton";
  // The layer whose windows cover the HUD the tracker belongs to.
  static constexpr const char* HUD_LAYER = "HUD";

  ProgressTrackerHUD() = default;
  ProgressTrackerHUD(const ProgressTrackerHUD& pOther) : engine::Cloneable<ProgressTrackerHUD, AshveldUI<ProgressTrackerHUDData>>(pOther) {}
  ~ProgressTrackerHUD() override;

  // The window's template: the panel's model context, the tracker and this window on one root.
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  ProgressTracker* Tracker() const;
  // The tabbed slot panel.
  ProgressTrackerUI* Panel() const;
  // False while another window covers the HUD (the panel and the entry lists are hidden).
  bool ShownWithTheHud() const { return shownWithTheHud; }

 protected:
  void Setup(ProgressTrackerHUDData& pData) override;
  void TearDown() override;

 private:
  void OnCountChanged(const BlackboardValueEventData& pEvent);
  void OnListChanged(const BlackboardValueEventData&) { MapEntryLists(); }
  void MapEntryLists();
  void Unsubscribe();
  void OnWindowStackChanged(std::string pLayer, CommandType pCommandType, std::string pWindowName);
  void FollowTheHud();

  ContextKeyChangedCallback countListener;
  ContextKeyChangedCallback listListener;
  bool subscribed = false;
  engine::Ref<WindowUIStack> subscribedStack;
  WindowUIStack::StackChangedEvent::SimpleDelegate stackChanged;
  std::vector<IWindowUI*> hudWindows;
  bool shownWithTheHud = true;
};

}  // namespace vyk::quillon
