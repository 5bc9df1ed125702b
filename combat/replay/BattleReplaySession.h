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

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplaySettings.h"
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

  // The attacker (team 1, "CombatAttacker") and the defender (team 2, "CombatDefender"), in this
  // order; each record's ModelContextData holds its own fields, "Roster", "InitialPower" and
  // "FinalPower". The director takes them in the other order (TeamsForDirector).
  static std::vector<BattleReplayController::BattleTeamData> BuildTeams(const CombatReport& pReport);
  static BattleReplayController::BattleTeamData BuildTeam(const CombatReport& pReport, int32_t pTeamId);
  // The defender's record first, then the attacker's.
  static std::vector<BattleReplayController::BattleTeamData> TeamsForDirector(
      std::vector<BattleReplayController::BattleTeamData> pAttackerThenDefender);
  // The set-up of an ordinary replay: the settings' environment for the report, a rally when
  // either side's roster has more entries than ParticipantCountForRallys; no intro sequence.
  static BattleReplayController::SetupData BuildSetupData(const CombatReport& pReport, const BattleReplaySettings& pSettings);
  // The attacker's roster has more than pParticipantCount entries, or failing that the defender's.
  static bool IsRally(const library::ValueDictionary& pData, int32_t pParticipantCount);
  // "Attacker" when the local user leads the attacker, else "Defender" when the defender, else empty.
  static std::string IntroSequenceFor(int64_t pLocalUserId, const std::vector<BattleReplayController::BattleTeamData>& pTeams);

  // --- report readers over the report's display dictionary ---------------------------------------
  // The "teamColor" text of the first dictionary of the side's list; none when the side is
  // missing, not a list of dictionaries, or its first dictionary holds no text there.
  static std::optional<std::string> ExtractTeamColor(const library::ValueDictionary& pData, const std::string& pTeamId);
  // The first dictionary's "mercenaries" when it is a list of dictionaries (none when it is
  // something else); a new empty list without "mercenaries" or without a side.
  static library::ValueListPtr ExtractTeamRoster(const library::ValueDictionary& pData, const std::string& pTeamId);
  // The number under the key as a 64-bit integer (rounded half to even); 0 when missing.
  static int64_t ExtractTeamPower(const library::ValueDictionary& pData, const std::string& pKey);
  // pValue = T's default; true (with the value) only when the key holds exactly a T.
  template <class T>
  static bool TryGetValue(const std::string& pKey, T& pValue, const library::ValueDictionary& pData) {
    pValue = T{};
    auto found = pData.find(pKey);
    if (found == pData.end()) return false;
    if (const T* typed = found->second.template GetIf<T>()) {
      pValue = *typed;
      return true;
    }
    return false;
  }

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
