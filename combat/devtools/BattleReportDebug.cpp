/*
 * Registers a scene holding one component which, on start, goes from the container to the window
 * manager to the current game stack and opens the battle log there.
 */
#include "combat/devtools/BattleReportDebug.h"

#if defined(VYK_DEBUG)

#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "combat/reports/BattleLogUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {

void BattleReportDebug::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    engine::GameObject::Create(SCENE_NAME)->AddComponent<BattleReportDebug>();
  });
}

void BattleReportDebug::Start() {
  di::Container* container = library::GameContainer::Container();
  auto windows = container ? container->TryResolve<IWindowUIManager>() : nullptr;
  // A null from either earlier lookup carries through to here, so the single test on the stack
  // covers them all.
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack) stack->OpenWindow(std::make_shared<BattleLogUIData>("", ReportType::Battle));
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
