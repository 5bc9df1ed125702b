/*
 * Turns a combat report into the set-up of one replay and follows that replay to its end. The
 * static readers pull team colour, roster and power out of the report's display dictionary, and
 * BuildTeam gathers them into one record per side. Start registers three callbacks with the
 * director; OnInstance then hands the set-up over, and OnLoaded subscribes to play events and
 * starts or holds combat. While play runs, the handlers fill the shared summary, which CloseWindow
 * passes to the completion callback. The closed flag is shared by the failure path and the closing
 * path, so whichever comes first settles the outcome.
 */
#include "combat/replay/BattleReplaySession.h"

#include <algorithm>
#include <string_view>

#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/report/CombatReport.h"
#include "core/VykRandom.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// The side's list when it is a list whose first element is a dictionary: that dictionary.
library::ValueDictionaryPtr FirstOfSide(const library::ValueDictionary& pData, const std::string& pTeamId) {
  // The whole list is checked although just its first element is returned: a dictionary followed
  // by a number gives null, the same as a missing side. Callers can thus treat a result as proof
  // that the side is well formed.
  auto found = pData.find(pTeamId);
  if (found == pData.end()) return nullptr;
  const library::ValueListPtr& list = found->second.AsList();
  if (!list || list->empty()) return nullptr;
  for (const library::Value& entry : *list) {
    if (!entry.AsDictionary()) return nullptr;  // not a list of dictionaries
  }
  return list->front().AsDictionary();
}

}  // namespace

BattleReplaySession::BattleReplaySession(std::shared_ptr<const CombatReport> pReport,
                                         std::shared_ptr<library::INotificationCenter> pNotifications,
                                         BattleReplayController::SetupData pSetupData)
    : report(std::move(pReport)), notifications(std::move(pNotifications)), setupData(std::move(pSetupData)) {}

// The delegates added in OnLoaded are bound to this object, so they have to leave the director's
// events before the object goes.
BattleReplaySession::~BattleReplaySession() { Unsubscribe(); }

void BattleReplaySession::Unsubscribe() {
  // The director may have gone with its scene: only the current one is touched.
  if (!director || BattleReplayController::Instance() != director) return;
  // Removal works by building a delegate from the same object and method as the one added in
  // OnLoaded. The two places must name the same handlers, or the subscription stays behind.
  director->OnExecuteLog =
      director->OnExecuteLog - BattleReplayController::ExecutedAction::From(this, &BattleReplaySession::OnExecuted);
  director->OnCombatComplete =
      director->OnCombatComplete - library::ActionSet<>::Action::From(this, &BattleReplaySession::OnCombatComplete);
}

// An empty optional means that no colour was found, which differs from a colour stored as empty
// text; BuildTeam folds both into an empty string.
std::optional<std::string> BattleReplaySession::ExtractTeamColor(const library::ValueDictionary& pData,
                                                                 const std::string& pTeamId) {
  const library::ValueDictionaryPtr first = FirstOfSide(pData, pTeamId);
  if (!first) return std::nullopt;
  std::string colour;
  if (!TryGetValue("teamColor", colour, *first)) return std::nullopt;
  return colour;
}

// Null and an empty list mean different things here: null says that "mercenaries" exists but is
// malformed, an empty list that there is nothing to read. BuildTeam keeps the difference by
// storing an empty Value for null, while IsRally counts both as 0.
library::ValueListPtr BattleReplaySession::ExtractTeamRoster(const library::ValueDictionary& pData, const std::string& pTeamId) {
  const library::ValueDictionaryPtr first = FirstOfSide(pData, pTeamId);
  if (first) {
    auto mercenaries = first->find("mercenaries");
    if (mercenaries != first->end()) {
      const library::ValueListPtr& list = mercenaries->second.AsList();
      if (!list) return nullptr;
      for (const library::Value& entry : *list) {
        if (!entry.AsDictionary()) return nullptr;
      }
      return list;
    }
  }
  return std::make_shared<library::ValueList>();
}

int64_t BattleReplaySession::ExtractTeamPower(const library::ValueDictionary& pData, const std::string& pKey) {
  auto found = pData.find(pKey);
  if (found == pData.end()) return 0;
  // A value that cannot be converted to an integer gives 0 as well, so a caller cannot tell it
  // from a missing key or a real zero.
  return found->second.TryToInt64().value_or(0);
}

// Team 1 is the attacker and every other id is read as the defender. A report without a model
// context is read through an empty dictionary, which yields leader -1, an empty colour, an empty
// roster and zero powers instead of a failure.
BattleReplayController::BattleTeamData BattleReplaySession::BuildTeam(const CombatReport& pReport, int32_t pTeamId) {
  const bool attacker = pTeamId == 1;
  const library::ValueDictionary empty;
  const library::ValueDictionary& data = pReport.modelContext ? *pReport.modelContext : empty;
  const std::string side = attacker ? "attacker" : "defender";
  BattleReplayController::BattleTeamData team;
  team.TeamId = pTeamId;
  team.TeamName = GameText::Get(attacker ? "CombatAttacker" : "CombatDefender");
  int64_t leader = 0;
  // TryGetValue accepts only a value held exactly as int64_t; a leader id stored as another type
  // counts as missing and becomes -1.
  team.LeaderId = TryGetValue(attacker ? "attackerLeaderId" : "defenseLeaderId", leader, data) ? leader : -1;
  // Both -1 (no leader found) and a stored 0 mark the team as invalid; the record is still built
  // and returned.
  team.Valid = team.LeaderId != -1 && team.LeaderId != 0;
  team.TeamColor = ExtractTeamColor(data, side).value_or("");
  // The dictionary repeats the record's own fields, so it is filled after they have their final
  // values. Its nested "ModelContextData" is a new empty dictionary, not a link back to this one,
  // which would make a shared-pointer cycle.
  auto context = std::make_shared<library::ValueDictionary>();
  (*context)["TeamId"] = library::Value(team.TeamId);
  (*context)["TeamName"] = library::Value(team.TeamName);
  (*context)["LeaderId"] = library::Value(team.LeaderId);
  (*context)["TeamColor"] = library::Value(team.TeamColor);
  (*context)["Valid"] = library::Value(team.Valid);
  (*context)["ModelContextData"] = library::Value(std::make_shared<library::ValueDictionary>());
  library::ValueListPtr roster = ExtractTeamRoster(data, side);
  (*context)["Roster"] = roster ? library::Value(roster) : library::Value();
  (*context)["InitialPower"] = library::Value(ExtractTeamPower(data, attacker ? "initialAttackerPower" : "initialDefenderPower"));
  (*context)["FinalPower"] = library::Value(ExtractTeamPower(data, attacker ? "finalAttackerPower" : "finalDefenderPower"));
  team.ModelContextData = std::move(context);
  return team;
}

std::vector<BattleReplayController::BattleTeamData> BattleReplaySession::BuildTeams(const CombatReport& pReport) {
  return {BuildTeam(pReport, 1), BuildTeam(pReport, 2)};
}

// Works on its own copy of the vector, so the caller's attacker-first order stays as it was.
std::vector<BattleReplayController::BattleTeamData> BattleReplaySession::TeamsForDirector(
    std::vector<BattleReplayController::BattleTeamData> pAttackerThenDefender) {
  std::reverse(pAttackerThenDefender.begin(), pAttackerThenDefender.end());
  return pAttackerThenDefender;
}

// Without a model context both rosters count as empty, so with the default threshold of 5 the
// ordinary environment list is used.
BattleReplayController::SetupData BattleReplaySession::BuildSetupData(const CombatReport& pReport,
                                                                      const BattleReplaySettings& pSettings) {
  const library::ValueDictionary empty;
  const bool rally = IsRally(pReport.modelContext ? *pReport.modelContext : empty, pSettings.ParticipantCountForRallys);
  return {pSettings.GenerateEnvironmentName(pReport, rally), std::string()};
}

// The comparison is strict: with a threshold of 5, five entries on a side are no rally and six
// are. The sides are not added together, so four against four stays an ordinary replay.
bool BattleReplaySession::IsRally(const library::ValueDictionary& pData, int32_t pParticipantCount) {
  const auto count = [&](const char* pSide) {
    library::ValueListPtr roster = ExtractTeamRoster(pData, pSide);
    return roster ? static_cast<int64_t>(roster->size()) : 0;
  };
  return count("attacker") > pParticipantCount || count("defender") > pParticipantCount;
}

std::string BattleReplaySession::IntroSequenceFor(int64_t pLocalUserId,
                                                  const std::vector<BattleReplayController::BattleTeamData>& pTeams) {
  // The outer loop runs over the sides and not the teams, so the answer does not depend on the
  // order of pTeams: a user who leads both teams gets "Attacker" even from the defender-first
  // list.
  for (const char* side : {"Attacker", "Defender"}) {
    const int32_t teamId = std::string_view(side) == "Attacker" ? 1 : 2;
    for (const auto& team : pTeams) {
      if (team.TeamId == teamId && team.LeaderId == pLocalUserId) return side;
    }
  }
  return std::string();
}

// The session must be owned by a shared_ptr when this is called: the callbacks hold
// weak_from_this, and with no owner they would find nothing and do nothing. The weak pointers also
// keep pending registrations from prolonging the session's life. The two result callbacks are
// stored before registering, so they are in place if a registered callback runs at once.
void BattleReplaySession::Start(CompleteCallback pOnComplete, FailureCallback pOnFailed) {
  onComplete = std::move(pOnComplete);
  onFailed = std::move(pOnFailed);
  std::weak_ptr<BattleReplaySession> weak = weak_from_this();
  BattleReplayController::RegisterOnSetupFailed([weak](const std::string& pWhy) {
    auto self = weak.lock();
    if (!self || self->closed) return;
    // Marked closed before the director is destroyed and before onFailed runs, so a CloseWindow
    // call made from either returns at once and raises no completion.
    self->closed = true;
    if (self->director && BattleReplayController::Instance() == self->director) {
      engine::Destroy(self->director->gameObject());
    }
    self->director = nullptr;
    if (self->onFailed) self->onFailed(pWhy);
  });
  BattleReplayController::RegisterOnInstanceCreation([weak] {
    if (auto self = weak.lock()) self->OnInstance();
  });
  BattleReplayController::RegisterOnLoadComplete([weak] {
    if (auto self = weak.lock()) self->OnLoaded();
  });
}

// The pointer kept here is the one that later steps compare with Instance() before they
// unsubscribe or destroy. The teams are built attacker first and reversed for Setup.
void BattleReplaySession::OnInstance() {
  director = BattleReplayController::Instance();
  if (!director || !report) return;
  director->Setup(report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())),
                  TeamsForDirector(BuildTeams(*report)), setupData);
}

// Does nothing when the session was closed while the scene was still loading. Subscribing comes
// before the play request, so events executed right after the start already reach the summary.
void BattleReplaySession::OnLoaded() {
  if (!director || closed) return;
  director->OnExecuteLog =
      director->OnExecuteLog + BattleReplayController::ExecutedAction::From(this, &BattleReplaySession::OnExecuted);
  director->OnCombatComplete =
      director->OnCombatComplete + library::ActionSet<>::Action::From(this, &BattleReplaySession::OnCombatComplete);
  summary.environment = director->EnvironmentName();
  summary.scheduledEvents = director->CombatEventHandler()->CombatEvents().size();
  summary.expectedDuration = director->CombatEventHandler()->ExpectedDuration();
  // Stays true when there is no battlefield, so combat then starts without asking an environment.
  bool autoStart = true;
  if (BattlefieldManager* field = director->Battlefield()) {
    BattlefieldEnvironmentController* environment = field->GetEnvironmentController();
    for (const BattlefieldEnvironmentTile* tile : environment->GetTileInstances()) summary.tiles.push_back(tile->gameObject()->name());
    autoStart = environment->GetSettings().autoStartCombat;
  }
  // An environment that does not start combat by itself leaves it to a later play request.
  if (autoStart) {
    director->RequestCombatPlayExecutionStart();
  } else {
    director->YieldCombatPlayExecutionStart();
  }
}

// Counts each executed record, but records text and troop counts just for those with a log.
// executedEvents can therefore exceed executed.size(), while executed and health grow together and
// entry i of one belongs to entry i of the other.
void BattleReplaySession::OnExecuted(const BattleReplayCombatHandler::EventHandlerWrapper* pRecord) {
  ++summary.executedEvents;
  if (pRecord && pRecord->log) {
    summary.executed.push_back(pRecord->log->ToString());
    summary.health.emplace_back(director ? director->CalculateUnitsRemaining(0) : 0,
                                director ? director->CalculateUnitsRemaining(1) : 0);
  }
}

void BattleReplaySession::OnCombatComplete() {
  // The time has to be read before CloseWindow, which drops the director and hands the summary
  // out.
  if (director) summary.playedTime = director->CombatEventHandler()->CurrentTime();
  CloseWindow();
}

// Serves both the normal end and an early close; after an early close playedTime is still 0 and
// the summary holds what was played so far. The flag is set first, so a listener that calls back
// in during the notification or onComplete does not close a second time.
void BattleReplaySession::CloseWindow() {
  if (closed) return;
  closed = true;
  if (director) {
    // Unsubscribes while the director pointer is still set, since Unsubscribe returns early
    // without it.
    Unsubscribe();
    if (BattleReplayController::Instance() == director) engine::Destroy(director->gameObject());
    director = nullptr;
  }
  if (notifications) notifications->Notify(BATTLE_REPLAY_COMPLETE);
  if (onComplete) onComplete(summary);
}

}  // namespace vyk::quillon
