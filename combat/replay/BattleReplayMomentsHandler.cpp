#include "combat/replay/BattleReplayMomentsHandler.h"

#include "app/services/IGameData.h"
#include "app/services/IScriptingManager.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/report/CombatLog.h"
#include "core/StringFormat.h"
#include "core/Utf16.h"
#include "core/Value.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "ui/game/animation/SequenceDriver.h"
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

bool BattleReplayMomentsHandler::TryInjectDialogue(const std::string& pDisplayPackageName, const std::string& pDialogueType) {
  BattleReplayController* director = battleReplayController.Get();
  if (!enableTaunts || director == nullptr) return false;
  const std::shared_ptr<IGameData> data = gameData ? gameData : director->GameData();
  const auto packages = data ? data->DisplayPackages() : nullptr;
  if (!packages) return false;
  const data::DisplayPackageData& package = packages->GetFromName(pDisplayPackageName);
  if (package.contents.empty()) return false;
  SequenceDriverCollection* sequences = director->Sequences();
  if (sequences == nullptr) return false;
  for (const char* side : {LEFT_DIALOGUE_SEQUENCE, RIGHT_DIALOGUE_SEQUENCE}) {
    if (SequenceDriver* running = sequences->GetSequence(side); running != nullptr && running->IsRunning()) return false;
  }
  if (sequences->GetSequence(pDialogueType) == nullptr) return false;
  if (UIModelContextBase* ui = director->GetUIContext()) {
    auto values = std::make_shared<library::ValueDictionary>();
    for (const auto& [key, value] : package.contents) {
      if (value) (*values)[std::string(key)] = library::Value(*value);
    }
    ui->SetValues(values);
  }
  BattleReplayCombatHandler* timeline = director->CombatEventHandler();
  if (timeline != nullptr) timeline->PauseExecution(true);
  engine::Ref<BattleReplayController> weakDirector(director);
  // The release is in place before the sequence plays: one that ends inside its play (no
  // waiting steps) still releases the pause.
  sequences->GetSequence(pDialogueType)->AddCompletionCallback([weakDirector] {
    if (BattleReplayController* live = weakDirector.Get()) {
      if (BattleReplayCombatHandler* pausedTimeline = live->CombatEventHandler()) pausedTimeline->PauseExecution(false);
    }
  });
  sequences->PlaySequence(pDialogueType, false);
  return true;
}

}  // namespace vyk::quillon
