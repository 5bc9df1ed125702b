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
// Main thread only.

#include <string>

#include "platform/engine/Object.h"
#include "binding/views/UIModelView.h"

namespace vyk::quillon {

class UIModelProbabilityTreeChanceView : public UIModelView<UIModelContextBase> {
 public:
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
