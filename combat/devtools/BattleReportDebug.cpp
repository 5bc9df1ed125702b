#include "combat/devtools/BattleReportDebug.h"

#if defined(VYK_DEBUG)

#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "combat/reports/BattleLogUIData.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

void BattleReportDebug::Start() {
  di::Container* container = library::GameContainer::Container();
  auto windows = container ? container->TryResolve<IWindowUIManager>() : nullptr;
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack) stack->OpenWindow(std::make_shared<BattleLogUIData>("", ReportType::Battle));
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
