#pragma once
// UIModelProbabilityTreeChanceView: shows the chances of the probability tree whose name its
// context holds under TreeKey. On each modification of that key to a non-empty text it computes
// the tree's chances with the developer service's executor (no script context) and writes into
// Target:
//   "maxProbabilityResults"  the largest number of results one draw can give;
//   "chances"                 one dictionary per chance, in order: the obtainable's display
//                             dictionary (the chance converted at the player's "PlayerLevel")
//                             with "chance" = the amount text of the chance x 100 and "%".
// The list is set on Target first and filled in place afterwards.
//
// Anything else under TreeKey (removal, no text, empty text) changes nothing; so does a missing
// Target, developer service, executor or game data (logged).
//
// A copy (Instantiate) writes into the copy of Target when Target was copied with it.
//
// Main thread only.

#include <string>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "binding/views/UIModelView.h"

namespace vyk::quillon {

class UIModelProbabilityTreeChanceView final
    : public engine::Cloneable<UIModelProbabilityTreeChanceView, UIModelView<UIModelContextBase>> {
 public:
  UIModelProbabilityTreeChanceView() = default;
  // The settings; the copy makes its own key callback when it wakes.
  UIModelProbabilityTreeChanceView(const UIModelProbabilityTreeChanceView& pOther)
      : engine::Cloneable<UIModelProbabilityTreeChanceView, UIModelView<UIModelContextBase>>(pOther),
        TreeKey(pOther.TreeKey),
        Target(pOther.Target) {}
  UIModelProbabilityTreeChanceView& operator=(const UIModelProbabilityTreeChanceView&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) { Target = engine::Ref<UIModelContextBase>(pMap.CopyOfAs(Target.Get())); }

  std::string TreeKey;
  engine::Ref<UIModelContextBase> Target;

  void StartView(bool pInvokedFromStart) override;
  void EndView(bool pInvokedFromDestroy) override;
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData);

 protected:
  void Awake() override;

 private:
  void ShowChances(const std::string& pTreeName);

  ContextKeyChangedCallback cachedHandleMainSearchKeyUpdated;
};

}  // namespace vyk::quillon
