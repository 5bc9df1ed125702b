/*
 * Carries one replay from start to finish, in a window when there is a window manager and
 * otherwise in a session owned here. Setup must come before the start, because OnStart reads the
 * stored report and preset only once.
 */
#include "combat/replay/BattleContext.h"

#include "combat/replay/BattleReplayUIData.h"
#include "log/Debug.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

BattleContext::BattleContext(WindowUIManager* pWindowManager, std::shared_ptr<library::INotificationCenter> pNotifications)
    : BasicContext(NAME), windowUIManager(pWindowManager), notifications(std::move(pNotifications)) {}

void BattleContext::Setup(std::shared_ptr<const CombatReport> pReport,
                          std::optional<BattleReplayController::SetupData> pPresetData) {
  combatReport = std::move(pReport);
  presetData = std::move(pPresetData);
}

void BattleContext::OnStart() {
  // The switch comes first because CurrentGameStack is asked afterwards and must already give the
  // battle stack.
  if (windowUIManager) windowUIManager->ViewBattle();
  if (combatReport && windowUIManager) {
    if (IWindowUIStack* stack = windowUIManager->CurrentGameStack()) {
      stack->OpenWindow(std::make_shared<BattleReplayUIData>(combatReport, presetData));
    } else {
      Debug::LogError("BattleReplay", "no game stack to open the battle replay window on");
    }
  } else if (combatReport) {
    // A missing preset becomes a default SetupData here, while the window data receives the
    // optional as it is.
    session = std::make_shared<BattleReplaySession>(combatReport, notifications, presetData.value_or(BattleReplayController::SetupData{}));
    session->Start(nullptr, [](const std::string& pWhy) { Debug::LogError("BattleReplay", pWhy); });
  }
  OnStartDone();
}

void BattleContext::OnFinish() {
  if (windowUIManager && windowUIManager->BattleStack()) windowUIManager->BattleStack()->CloseAll(MENU_LAYER);
  // A session that has already closed is not closed again; the reset then leaves Session() null.
  if (session && !session->IsClosed()) session->CloseWindow();
  session.reset();
  OnFinishDone();
}

}  // namespace vyk::quillon
