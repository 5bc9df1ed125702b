#pragma once
// BattleContext: the game context a replay runs in. Its start switches the window system to the
// battle stack and opens the replay window ("BattleReplayUI") on the current game stack with its
// combat report and preset set-up; its finish closes the battle stack's "Menu" windows.
//
// Guarantees:
//   - Without a report nothing is replayed. Without a window manager the replay runs headless
//     through a replay session (which stands for the window) and the finish closes it when it is
//     still open. Start and finish always complete.
//   - A replay that cannot be set up ends the session (the failure is logged); the context stays
//     until its holder pops it.
//
// Main thread only.

#include <memory>
#include <optional>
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

  void Setup(std::shared_ptr<const CombatReport> pReport,
             std::optional<BattleReplayController::SetupData> pPresetData = std::nullopt);
  const std::shared_ptr<BattleReplaySession>& Session() const { return session; }

 protected:
  void OnStart() override;
  void OnFinish() override;

 private:
  WindowUIManager* windowUIManager = nullptr;
  std::shared_ptr<library::INotificationCenter> notifications;
  std::shared_ptr<const CombatReport> combatReport;
  std::optional<BattleReplayController::SetupData> presetData;
  std::shared_ptr<BattleReplaySession> session;
};

}  // namespace vyk::quillon
