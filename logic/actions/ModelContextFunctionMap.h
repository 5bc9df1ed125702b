#pragma once
// ModelContextFunctionMap: the named-action table of a panel's model context: the general actions
// plus the context actions that read the panel's model context.
//
// Main thread only.

#include <memory>

#include "logic/actions/ContextGameFunctionMap.h"
#include "ui/binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class IRecommendedActionCollector;
class IPlayerTaskCollector;

class ModelContextFunctionMap : public ContextGameFunctionMap<UIModelContextBase> {
 public:
  void Inject(di::Container& pContainer);

  // "CollectRecommendedNextAction": collects the recommended action of the context's
  // "SimObjective"; nothing without a context, that key or the recommended-action service.
  void CollectRecommendedNextAction(UIModelContextBase* pContext);
  // "CollectRecommendedPlayerTask": collects the player's task (the context is not read).
  void CollectRecommendedPlayerTask();

 protected:
  void RegisterContextFunctions() override;

  std::shared_ptr<IRecommendedActionCollector> recommendedManager;
  std::shared_ptr<IPlayerTaskCollector> playerTaskManager;
};

}  // namespace vyk::quillon
