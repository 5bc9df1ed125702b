#include "combat/replay/BattleReplaySession.h"

#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/report/CombatReport.h"
#include "core/VykRandom.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

int64_t LeaderId(const CombatReport& pReport, const char* pKey) {
  if (!pReport.modelContext) return -1;
  const library::Value* value = pReport.modelContext->TryGet(pKey);
  if (!value) return -1;
  if (const int64_t* id = value->GetIf<int64_t>()) return *id;
  if (const int32_t* id = value->GetIf<int32_t>()) return *id;
  return -1;
}

}  // namespace

BattleReplaySession::BattleReplaySession(std::shared_ptr<const CombatReport> pReport,
                                         std::shared_ptr<library::INotificationCenter> pNotifications,
                                         BattleReplayController::SetupData pSetupData)
    : report(std::move(pReport)), notifications(std::move(pNotifications)), setupData(std::move(pSetupData)) {}

BattleReplaySession::~BattleReplaySession() { Unsubscribe(); }

void BattleReplaySession::Unsubscribe() {
  // The director may have gone with its scene: only the current one is touched.
  if (!director || BattleReplayController::Instance() != director) return;
  director->OnExecuteLog =
      director->OnExecuteLog - BattleReplayController::ExecutedAction::From(this, &BattleReplaySession::OnExecuted);
  director->OnCombatComplete =
      director->OnCombatComplete - library::ActionSet<>::Action::From(this, &BattleReplaySession::OnCombatComplete);
}

std::vector<BattleReplayController::BattleTeamData> BattleReplaySession::BuildTeams(const CombatReport& pReport) {
  std::vector<BattleReplayController::BattleTeamData> teams(2);
  const char* names[] = {"CombatAttacker", "CombatDefender"};
  const char* leaders[] = {"attackerLeaderId", "defenseLeaderId"};
  const char* colours[] = {"attackerTeamColor", "defenderTeamColor"};
  for (int i = 0; i < 2; ++i) {
    auto& team = teams[static_cast<size_t>(i)];
    team.TeamId = i + 1;
    team.TeamName = names[i];
    team.LeaderId = LeaderId(pReport, leaders[i]);
    team.Valid = team.LeaderId != 0 && team.LeaderId != -1;
    if (pReport.modelContext) {
      if (const library::Value* colour = pReport.modelContext->TryGet(colours[i])) {
        if (const std::string* text = colour->GetIf<std::string>()) team.TeamColor = *text;
      }
    }
    (*team.ModelContextData)["TeamName"] = library::Value(team.TeamName);
    (*team.ModelContextData)["LeaderId"] = library::Value(team.LeaderId);
    (*team.ModelContextData)["Valid"] = library::Value(team.Valid);
  }
  return teams;
}

void BattleReplaySession::Start(CompleteCallback pOnComplete, FailureCallback pOnFailed) {
  onComplete = std::move(pOnComplete);
  onFailed = std::move(pOnFailed);
  std::weak_ptr<BattleReplaySession> weak = weak_from_this();
  BattleReplayController::RegisterOnSetupFailed([weak](const std::string& pWhy) {
    auto self = weak.lock();
    if (!self || self->closed) return;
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

void BattleReplaySession::OnInstance() {
  director = BattleReplayController::Instance();
  if (!director || !report) return;
  director->Setup(report, std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed())),
                  BuildTeams(*report), setupData);
}

void BattleReplaySession::OnLoaded() {
  if (!director || closed) return;
  director->OnExecuteLog =
      director->OnExecuteLog + BattleReplayController::ExecutedAction::From(this, &BattleReplaySession::OnExecuted);
  director->OnCombatComplete =
      director->OnCombatComplete + library::ActionSet<>::Action::From(this, &BattleReplaySession::OnCombatComplete);
  summary.environment = director->EnvironmentName();
  summary.scheduledEvents = director->CombatEventHandler()->CombatEvents().size();
  summary.expectedDuration = director->CombatEventHandler()->ExpectedDuration();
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

void BattleReplaySession::OnExecuted(const BattleReplayCombatHandler::EventHandlerWrapper* pRecord) {
  ++summary.executedEvents;
  if (pRecord && pRecord->log) {
    summary.executed.push_back(pRecord->log->ToString());
    summary.health.emplace_back(director ? director->CalculateUnitsRemaining(0) : 0,
                                director ? director->CalculateUnitsRemaining(1) : 0);
  }
}

void BattleReplaySession::OnCombatComplete() {
  if (director) summary.playedTime = director->CombatEventHandler()->CurrentTime();
  CloseWindow();
}

void BattleReplaySession::CloseWindow() {
  if (closed) return;
  closed = true;
  if (director) {
    Unsubscribe();
    if (BattleReplayController::Instance() == director) engine::Destroy(director->gameObject());
    director = nullptr;
  }
  if (notifications) notifications->Notify(BATTLE_REPLAY_COMPLETE);
  if (onComplete) onComplete(summary);
}

}  // namespace vyk::quillon
