#pragma once
// TechUI: the research tree window (scene "TechUI", layer "HUD", pooled). It opens on the tree
// selection ("TechTreeSelection": one button per tree of the tree table) or, when its data names a
// tree, on that tree ("TechTreeView"): a sheet TechTreeLayout::SHEET_HEIGHT high, scrolled to its
// top, with one node per technology at its layout position (offset (0, -157.25)) and one line per
// requirement that has a line (TechTreeLayout).
//
//   - A node's context: "TechID", "Display", "TechLevel", "TechMaxLevel", "TechLevelOfMaxLevel"
//     ("DIVIDE_SYMBOL" with level and max), "TechState" ("Locked" unless the unlock conditions
//     and the level-1 conditions hold; else "Unlocked" at level 0, "Progress" below the maximum,
//     "Mastered"), "ResearchState" ("NotResearching", or for the research that ends first
//     "ResearchInProgress" / "ResearchFinishFree") and "ResearchTimeRemaining" (its countdown).
//   - A line's context: "LineState" ("TechActiveLineIcon" when its requirement is met, else
//     "TechInactiveLineIcon"), "LineActiveColor" / "LineInactiveColor" of the shown tree (or the
//     fallback references).
//   - Research or base changes refresh the nodes; the lines are laid out when a tree is shown.
//   - The handlers take the tapped item's context: a node opens the research window, its
//     speed-up the speed-ups window, its free finish the free finish; back from a tree returns to
//     the selection, back on the selection closes the window.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "data/core/TechSharedData.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "screens/economy/research/TechTreeLayout.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class RectTransform;
}

namespace vyk::quillon {

class IConditionEvaluator;
class ITechManager;
class StatefulObject;
class UIArray;
class UIModelContextBase;

class TechUI final : public engine::Cloneable<TechUI, AshveldUI<TechUIData>> {
 public:
  static constexpr const char* TECH_ID_KEY = "TechID";
  static constexpr const char* SELECTION_STATE = "TechTreeSelection";
  static constexpr const char* VIEW_STATE = "TechTreeView";
  static constexpr const char* TREE_ITEMS = "TechTreeItems";
  // The tree view's tabs: one per tree, each switching the view to its tree.
  static constexpr const char* TREE_TABS = "TechTreeTabs";
  static constexpr const char* TECH_ITEMS = "TechItems";
  static constexpr const char* TECH_LINKS = "TechLinks";
  static constexpr const char* LINES_ROOT = "LinesRoot";
  static constexpr const char* TREE_ROOT = "TechTreeRoot";
  static constexpr const char* SCREEN_STATE = "ScreenState";
  // The controls of a node (below the node's item): the node itself is the button that opens its
  // research window; these two run its speed-up and its free finish. A tree button is its item.
  static constexpr const char* NODE_SPEED_UP_BUTTON = "SpeedUpButton";
  static constexpr const char* NODE_FINISH_FREE_BUTTON = "FinishFreeButton";
  // What a tree button and a node tell (below the item): the name and icon of its display
  // package; a node also its level of the highest, how far the player got with it (a state each
  // of "Locked", "Unlocked", "Progress" and "Mastered") and its research (a state each of
  // "NotResearching", "ResearchInProgress" and "ResearchFinishFree"). A line shows the icon of
  // its state.
  static constexpr const char* ITEM_NAME = "Name";
  static constexpr const char* ITEM_ICON = "Icon";
  static constexpr const char* NODE_LEVEL = "Level";
  static constexpr const char* NODE_TECH_STATE = "TechState";
  static constexpr const char* NODE_RESEARCH_STATE = "ResearchState";
  static constexpr const char* LINE_ICON = "Line";

  struct TechLineColor {
    TechLineColor(int32_t pType, std::string pActiveColorRef, std::string pInactiveColorRef)
        : TechType(pType), ActiveColorRef(std::move(pActiveColorRef)), InactiveColorRef(std::move(pInactiveColorRef)) {}
    int32_t TechType;
    std::string ActiveColorRef;
    std::string InactiveColorRef;
  };

  TechUI() = default;
  TechUI(const TechUI& pOther);
  ~TechUI() override;

  // Set in the scene.
  std::vector<TechLineColor> LineColors;
  std::string FallbackLineActiveColorRef;
  std::string FallbackLineInactiveColorRef;

  // The window's template: the three lists (each with its item template), the sheet, the lines
  // rectangle (LinesWidth x LinesHeight), the screen state holder and the device back key (the
  // title bar's back). A tree button's item and a
  // node's item are buttons (the node with its speed-up and free-finish buttons): pressing one
  // runs its handler with the item's context. The sheet is as wide as the lines rectangle, so a
  // node stands where its lines meet it and nodes of one row keep apart; a node is NODE_WIDTH by
  // NODE_HEIGHT with its two buttons side by side in its lower half, inside its own rectangle
  // (a neighbour never stands over them, and they leave the node's centre free for its own tap).
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  static constexpr float LINES_WIDTH = 1600.0F;
  static constexpr float NODE_WIDTH = 220.0F;
  static constexpr float NODE_HEIGHT = 140.0F;
  static constexpr float NODE_BUTTON_WIDTH = 96.0F;
  static constexpr float NODE_BUTTON_HEIGHT = 44.0F;

  void SetTree(int32_t pType);
  void OnTechDataChanged(const std::shared_ptr<TechSharedData>& pData);
  void OnPlayerBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pData);
  void UpdateTechItem(int32_t pTechID, UIModelContextBase* pTechContext, const TechSharedData* pData);
  static std::string GetTechState(bool pIsUnlocked, int32_t pLevel, int32_t pMaxLevel);
  std::string GetResearchProgressState(const UserTechInfo* pNextCompleted) const;

  void TechTreeButtonClicked(UIModelContextBase* pContext);
  void OnTechTreeClicked(int32_t pType) { SetTree(pType); }
  void OnTechSelected(UIModelContextBase* pContext);
  void OnSpeedUPClicked(UIModelContextBase* pContext);
  void OnFinishFreeClicked(UIModelContextBase* pContext);
  void CloseOrBackTechUI();

  int32_t currentTreeType() const { return currentTree; }
  const TechTreeLayout& Layout() const { return layout; }
  UIArray* List(const char* pName) const;
  StatefulObject* ScreenState() const;
  engine::RectTransform* Rect(const char* pName) const;

 protected:
  void SelfInject() override;
  void Setup(TechUIData& pData) override;
  void TearDown() override;

 private:
  void Unsubscribe();

  int32_t currentTree = 0;
  TechTreeLayout layout;
  std::vector<data::TechTreeData> techTrees;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::shared_ptr<ITechManager> techManager;
  library::DataContainer<TechSharedData>::Callback techListener;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  bool subscribed = false;
  bool backKeyWired = false;
};

}  // namespace vyk::quillon
