#include "logic/actions/ModelContextFunctionMap.h"

#include "logic/actions/IQuestActions.h"

namespace vyk::quillon {

void ModelContextFunctionMap::Inject(di::Container& pContainer) {
  recommendedManager = pContainer.TryResolve<IRecommendedActionCollector>();
  playerTaskManager = pContainer.TryResolve<IPlayerTaskCollector>();
  GameFunctionMap::Inject(pContainer);
}

void ModelContextFunctionMap::RegisterContextFunctions() {
  registeredContextFunctionMap = {};
  AddContextFunction("CollectRecommendedNextAction",
                     [this](UIModelContextBase* pContext) { CollectRecommendedNextAction(pContext); });
  AddContextFunction("CollectRecommendedPlayerTask", [this](UIModelContextBase*) { CollectRecommendedPlayerTask(); });
}

void ModelContextFunctionMap::CollectRecommendedNextAction(UIModelContextBase* pContext) {
  if (!recommendedManager || pContext == nullptr || pContext->IsDestroyed()) return;
  library::Value objective;
  if (!pContext->SearchWithKey("SimObjective", objective, true)) return;
  recommendedManager->CollectRecommendedObjective(objective);
}

void ModelContextFunctionMap::CollectRecommendedPlayerTask() {
  if (playerTaskManager) playerTaskManager->Collect();
}

}  // namespace vyk::quillon
