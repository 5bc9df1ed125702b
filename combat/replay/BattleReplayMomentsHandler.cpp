#include "combat/replay/BattleReplayMomentsHandler.h"

#include "app/services/IGameData.h"
#include "app/services/IScriptingManager.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/report/CombatLog.h"
#include "core/StringFormat.h"
#include "core/Utf16.h"
#include "core/Value.h"
#include "data/text/GameText.h"
#include "ui/game/animation/SequenceDriverCollection.h"

namespace vyk::quillon {

namespace {

constexpr const char* ROUND_START_SUBTYPE = "Start";

}  // namespace

void BattleReplayMomentsHandler::BattleReplayKeyMomentsHandler::Init(BattleReplayController* pController,
                                                                     std::shared_ptr<IGameData> pGameData,
                                                                     std::shared_ptr<IScriptingManager> pScriptingManager) {
  controller = pController;
  gameData = std::move(pGameData);
  scriptingManager = std::move(pScriptingManager);
}

bool BattleReplayMomentsHandler::NewRoundKeyMoment::TryHandle(const EventHandlerWrapper* pEvent) {
  const CombatLog* log = pEvent ? pEvent->log : nullptr;
  if (log == nullptr || log->LogType() != CombatLogType::Round || log->SubType() != ROUND_START_SUBTYPE) return false;
  if (controller != nullptr) {
    if (UIModelContextBase* hud = controller->GetUIContext()) {
      const std::string round = library::StringFormat::ToString(log->Value());
      hud->SetValue("HudMessage",
                    library::Value(library::ToUpperInvariant(GameText::GetSubstitution(ROUND_TEXT_ID, {"{index}"}, {round}))));
      hud->SetValue("RoundNumber", library::Value(log->Value()));
    }
    if (SequenceDriverCollection* sequences = controller->Sequences()) sequences->PlaySequence(NEW_ROUND_SEQUENCE, false);
  }
  if (scriptingManager) scriptingManager->SendGlobalEvent(NEW_ROUND_SCRIPT_EVENT, {});
  // The lower key moments see the round too.
  return false;
}

BattleReplayMomentsHandler::BattleReplayMomentsHandler() {
  // In priority order. The death, turret, projectile and taunt beats belong here once the replay
  // has them; until then a round start is the only beat.
  prioritizedKeyMomentHandlers.push_back(std::make_unique<NewRoundKeyMoment>());
}

BattleReplayMomentsHandler::~BattleReplayMomentsHandler() { Dispose(); }

engine::Routine BattleReplayMomentsHandler::Setup(BattleReplayController* pController, std::shared_ptr<IGameData> pGameData,
                                                  std::shared_ptr<IScriptingManager> pScriptingManager) {
  Dispose();
  gameData = pGameData;
  battleReplayController = pController;
  for (const auto& moment : prioritizedKeyMomentHandlers) moment->Init(pController, pGameData, pScriptingManager);
  if (BattleReplayController* director = battleReplayController.Get()) {
    director->OnExecuteLog =
        director->OnExecuteLog + BattleReplayController::ExecutedAction::From(this, &BattleReplayMomentsHandler::HandleLogExecution);
  }
  co_return;
}

void BattleReplayMomentsHandler::Dispose() {
  if (BattleReplayController* director = battleReplayController.Get()) {
    director->OnExecuteLog =
        director->OnExecuteLog - BattleReplayController::ExecutedAction::From(this, &BattleReplayMomentsHandler::HandleLogExecution);
  }
  battleReplayController = nullptr;
}

void BattleReplayMomentsHandler::HandleLogExecution(const EventHandlerWrapper* pEvent) {
  for (const auto& moment : prioritizedKeyMomentHandlers) {
    if (moment->TryHandle(pEvent)) break;
  }
}

}  // namespace vyk::quillon
