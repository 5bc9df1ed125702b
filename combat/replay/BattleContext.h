#pragma once
// BattleContext: the game context a replay runs in. Its start switches the window system to the
// battle stack and starts the replay of its combat report (the replay session stands for the
// replay window); its finish closes the battle stack's "Menu" windows and a replay still open.
//
// Guarantees:
//   - Without a report nothing is replayed; without a window manager the window steps are left
//     out. Start and finish always complete.
//   - A replay that cannot be set up ends the session (the failure is logged); the context stays
//     until its holder pops it.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/flow/BasicContext.h"
#include "combat/replay/BattleReplaySession.h"

namespace vyk::quillon {

class WindowUIManager;

class BattleContext final : public library::BasicContext {
 public:
  static constexpr const char* NAME = "BattleContext";
  static constexpr const char* MENU_LAYER = "Menu";

  BattleContext(WindowUIManager* pWindowManager, std::shared_ptr<library::INotificationCenter> pNotifications);

  void Setup(std::shared_ptr<const CombatReport> pReport, BattleReplayController::SetupData pPresetData = {});
  const std::shared_ptr<BattleReplaySession>& Session() const { return session; }

 protected:
  void OnStart() override;
  void OnFinish() override;

 private:
  WindowUIManager* windowUIManager = nullptr;
  std::shared_ptr<library::INotificationCenter> notifications;
  std::shared_ptr<const CombatReport> combatReport;
  BattleReplayController::SetupData presetData;
  std::shared_ptr<BattleReplaySession> session;
};

}  // namespace vyk::quillon
