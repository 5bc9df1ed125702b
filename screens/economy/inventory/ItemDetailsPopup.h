#pragma once
// ItemDetailsPopup: the condition badge of an item entry. When it starts (its services resolved
// from the game container) it reads the obtainable under "Context" (parent contexts searched
// too) and, for an item whose use is a probability tree (54) or a realm transfer (55) and carries
// a condition, shows whether the player meets it: state "True" with "ConditionReason" the
// condition's localised description (empty when the condition row is missing) when it fails,
// state "False" otherwise. A met condition leaves an earlier "ConditionReason" as it was; an
// item without a condition clears it.
//
// Main thread only.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class IGameData;
class IConditionEvaluator;
class StatefulObject;
class UIModelContextBase;

class ItemDetailsPopup : public engine::Cloneable<ItemDetailsPopup> {
 public:
  static constexpr const char* CONDITION_REASON_KEY = "ConditionReason";

  // Editor fields.
  engine::Ref<UIModelContextBase> modelContext;
  engine::Ref<StatefulObject> statefulObject;

  ItemDetailsPopup() = default;
  // A copy finds its own context and states (on its object or below) when it starts.
  ItemDetailsPopup(const ItemDetailsPopup& pOther) : Cloneable(pOther) {}

  void RefreshItemViewed();
  // Services a test hands over in place of the container's.
  void SetServices(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IConditionEvaluator> pEvaluator) {
    gameData = std::move(pGameData);
    conditionEvaluator = std::move(pEvaluator);
  }

 protected:
  void Start() override;

 private:
  void SetState(const char* pState);
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
};

}  // namespace vyk::quillon
