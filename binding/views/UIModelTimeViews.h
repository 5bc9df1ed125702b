#pragma once
// The bound views of durations and information tables:
//   UIModelNumberAsTimeView  a number of seconds as the game's short duration text on a label
//                            (a 32-bit float, truncated toward zero and saturated to 32 bits)
//   UIModelInfoTableView     feeds an information table with the data object under Key and the
//                            level under LevelKey, once both are there, whichever arrives last;
//                            only a level that is a boxed 32-bit integer reaches the table
//
// Both have a copy of their own: a copy made with its window or row shows on the copied label or
// feeds the copied table, and listens to the copied context.
//
// Main thread only.

#include <memory>
#include <string>

#include "binding/views/InfoTableBase.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class UIModelNumberAsTimeView : public engine::Cloneable<UIModelNumberAsTimeView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Text> Label;

  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Label, pMap); }

  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void QuickSetup() override;
};

class UIModelInfoTableView final : public engine::Cloneable<UIModelInfoTableView, UIModelKeySearchView> {
 public:
  UIModelInfoTableView() = default;
  // A copy feeds its own copy of the table (a table outside the copied objects stays the same).
  UIModelInfoTableView(const UIModelInfoTableView& pOther);

  std::string LevelKey = "Level";
  engine::Ref<InfoTableBase> Table;
  library::Value dataObject;
  library::Value level;

  void StartView(bool pInvokedFromStart) override;
  void EndView(bool pInvokedFromDestroy) override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void HandleLevelKeyUpdated(const BlackboardValueEventData& pEventData);
  void QuickSetup() override;

 protected:
  void Awake() override;

 private:
  void UpdateTable(const library::Value& pLevel, const library::Value& pData);
  ContextKeyChangedCallback cachedHandleLevelKeyUpdated;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtil;
};

}  // namespace vyk::quillon
