#pragma once
// codex::CodexUI: the codex window (CodexUIData, scene "CodexUI", layer "TopMost"), the in-game
// encyclopedia as a tree of at most three levels (category, entry, sub-entry) over the codex
// service's model. It implements logic/actions/CodexUI.h, so the "Codex" action moves an open codex
// to another path.
//
//   - Set-up populates: every category gets "Depth" 0; an entry whose display package's
//     "BackgroundColor" holds the character "1" is a sub-entry ("Depth" 2, "ParentID" the last
//     top-level entry before it, moved into that entry's "entries"); any other entry is top-level
//     ("Depth" 1, "ParentID" the category). A sub-entry before any top-level entry of its category
//     has no parent to join and stays top-level. Nodes with a non-zero id are registered by id;
//     the list's items are registered by id as they are made (the first item of an id stays).
//   - Selecting a node (an item's click, the end of a path) clears the previous selection, collapses
//     every category that does not hold the node (at any level), marks its item "selected" and
//     "ExpandChildren" (when the node has entries) and shows the node's keys in the detail pane.
//   - A path (set-up's defaultPath, SetCurrentlyViewed) is shown by a frame-stepped routine: one
//     frame later, the last non-empty element names the node (by the game's string hash); its chain
//     of "ParentID"s is expanded from the category down, each waiting frame by frame for its item,
//     and the node is selected. A name hashing to 0, an unknown node or a chain broken by an id
//     nothing is registered under ends the routine without selection. A new path replaces a
//     running one; tear-down stops it.
//   - The guide button "ReplayTutorialButton" asks the scripts to run a completed tutorial again
//     (the script event "retrigger_completed_tutorial" with REPLAY_TUTORIAL_NAME).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "core/IMainLoopUtility.h"
#include "core/Value.h"
#include "logic/actions/CodexUI.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "social/quests/story/CodexManager.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon::codex {

class CodexUI final : public engine::Cloneable<CodexUI, AshveldUI<CodexUIData>>, public quillon::CodexUI {
 public:
  static constexpr const char* SCENE_NAME = CodexUIData::SCENE_NAME;
  static constexpr const char* DEPTH_KEY = "Depth";
  static constexpr const char* PARENT_KEY = "ParentID";
  static constexpr const char* SELECTED_KEY = "selected";
  static constexpr const char* EXPAND_KEY = "ExpandChildren";
  static constexpr const char* CHILD_MARK_KEY = "BackgroundColor";
  // The guide button (a TutorialRetriggerCompleted over its press) and the tutorial it runs again.
  static constexpr const char* REPLAY_TUTORIAL_BUTTON = "ReplayTutorialButton";
  static constexpr const char* REPLAY_TUTORIAL_NAME = "GarageShown";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(CodexUIData& pData) override;
  void TearDown() override;
  void CloseWindow() override { AshveldUI::CloseWindow(); }
  void SetCurrentlyViewed(const std::string& pCategory, const std::string& pEntry) override;
  void OnEntryCreated(UIModelContextBase* pItemContext);
  void OnEntrySelected(UIModelContextBase* pItemContext);

  // Scene parts.
  engine::Ref<UIModelContextBase> ListContext;
  engine::Ref<UIModelContextBase> MainDisplayContext;
  engine::Ref<UIArray> RootItems;

  UIModelContextBase* SelectedContext() const { return selectedContext.Get(); }
  // The item made for a node's id; null before it exists.
  UIModelContextBase* ItemOf(int32_t pId) const;

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void Populate();
  void Register(const library::ValueDictionaryPtr& pNode);
  void MapItems(UIArray* pList, const library::ValueListPtr& pNodes);
  void SelectContext(const library::ValueDictionaryPtr& pNode);
  bool CategoryHolds(int32_t pCategoryId, int32_t pId) const;
  void StartPath(std::vector<std::string> pPath);
  engine::Routine ShowPath(std::vector<std::string> pPath);

  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<ICodexManager> codexManager;
  engine::Ref<UIModelContextBase> selectedContext;
  std::map<int32_t, library::ValueDictionaryPtr> contextById;
  std::map<int32_t, engine::Ref<UIModelContextBase>> contextComponentsById;
  engine::Coroutine pathRoutine;
};

}  // namespace vyk::quillon::codex
