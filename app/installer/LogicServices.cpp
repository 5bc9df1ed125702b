#include "app/installer/LogicServices.h"

#include "app/services/IGameData.h"
#include "scripting/shared/SharedConditionScripting.h"

namespace vyk::quillon {

std::shared_ptr<ConditionEvaluator> LogicServices::BindConditionEvaluator(di::Container& pContainer) {
  // The game data is taken when a check first needs it: an installer may make it later.
  auto evaluator = std::make_shared<ConditionEvaluator>(
      std::function<std::shared_ptr<IGameData>()>([&pContainer] { return pContainer.TryResolve<IGameData>(); }));
  pContainer.BindInstance<IConditionEvaluator>(evaluator);
  pContainer.BindInstance<ConditionEvaluator>(evaluator);
  // The simulated mercenaries' skill unlock conditions (data/core asks through this interface).
  pContainer.BindInstance<ILevelConditionEvaluator>(evaluator);
  if (auto shared = pContainer.TryResolve<ISharedScriptingManager>()) {
    evaluator->Initialize(std::make_shared<SharedConditionScripting>(std::move(shared)));
  }
  return evaluator;
}

void LogicServices::InitializeConditionEvaluator(di::Container& pContainer, std::shared_ptr<ISharedScriptingManager> pManager) {
  if (!pManager) return;
  if (auto evaluator = pContainer.TryResolve<ConditionEvaluator>()) {
    evaluator->Initialize(std::make_shared<SharedConditionScripting>(std::move(pManager)));
  }
}

}  // namespace vyk::quillon
