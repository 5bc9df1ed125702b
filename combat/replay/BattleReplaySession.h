#pragma once
// BattleReplaySession: the start and the close of one replay as the replay window runs them: it
// builds the two teams and the set-up data, asks for the director (which loads the replay scene),
// seeds the set-up from the low 32 bits of the report's seed, starts combat once the set-up has
// completed (or, for an environment that does not start combat by itself, holds it for a later
// play request), and when play ends closes the replay (the director's object is destroyed) and raises
// the notification "BattleReplayComplete".
//
// Guarantees:
//   - A failed scene load or set-up ends the session: the failure callback gets the text, the
//     director (when one came to life) is destroyed, and no completion is raised.
//   - CloseWindow raises "BattleReplayComplete" once, also when play did not finish.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/replay/BattleReplayController.h"
#include "core/INotificationCenter.h"

namespace vyk::quillon {

class CombatReport;

class BattleReplaySession : public std::enable_shared_from_this<BattleReplaySession> {
 public:
  static inline const library::NotificationKey<> BATTLE_REPLAY_COMPLETE{"BattleReplayComplete"};

  struct Summary {
    std::string environment;
    std::vector<std::string> tiles;  // the road's tiles when play starts, first to last
    size_t scheduledEvents = 0;
    size_t executedEvents = 0;
    float expectedDuration = 0;
    float playedTime = 0;
    std::vector<std::string> executed;  // the executed events' text forms, in play order
    // The troops left on each side (attacker, defender) after each executed event, in play order.
    std::vector<std::pair<int64_t, int64_t>> health;
  };
  using CompleteCallback = std::function<void(const Summary&)>;
  using FailureCallback = std::function<void(const std::string&)>;

  BattleReplaySession(std::shared_ptr<const CombatReport> pReport, std::shared_ptr<library::INotificationCenter> pNotifications,
                      BattleReplayController::SetupData pSetupData = {});
  // Leaves the director's events when the director still exists.
  ~BattleReplaySession();

  // The attacker (team 1, "CombatAttacker") and the defender (team 2, "CombatDefender").
  static std::vector<BattleReplayController::BattleTeamData> BuildTeams(const CombatReport& pReport);

  void Start(CompleteCallback pOnComplete, FailureCallback pOnFailed);
  void CloseWindow();
  bool IsClosed() const { return closed; }

 private:
  void OnInstance();
  void OnLoaded();
  void OnExecuted(const BattleReplayCombatHandler::EventHandlerWrapper* pRecord);
  void OnCombatComplete();
  void Unsubscribe();

  std::shared_ptr<const CombatReport> report;
  std::shared_ptr<library::INotificationCenter> notifications;
  BattleReplayController::SetupData setupData;
  CompleteCallback onComplete;
  FailureCallback onFailed;
  BattleReplayController* director = nullptr;
  Summary summary;
  bool closed = false;
};

}  // namespace vyk::quillon
