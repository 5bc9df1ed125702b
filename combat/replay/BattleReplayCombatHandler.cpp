/*
 * Turns a combat log into timed records and plays them back frame by frame. Setup gathers
 * services, builds the schedule and then sizes the preloads, in that order, because the projectile
 * preload reads the fighters the schedule collected. A start request launches a coroutine that
 * fills a queue from the records and steps a clock through it, handing each due record to its
 * handler and then to the director's listeners. The records own nothing they show: they point at
 * the caller's logs and at the handlers in the slots, so both must outlive them.
 */
#include "combat/replay/BattleReplayCombatHandler.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "assets/audio/VYKAudio.h"
#include "assets/bundles/IndirectVFX.h"
#include "assets/loaders/BattleAssetManager.h"
#include "app/device/IDeviceScalerManager.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "platform/engine/Resources.h"
#include "data/core/BattleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/di/Container.h"

#include <exception>

#include "combat/replay/BattleReplayController.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon {

BattleReplayCombatHandler::BattleReplayCombatHandler() {
  // Reserving saves regrowth only; the records live on the heap, so pointers to them stay valid
  // when the vector grows.
  combatEvents.reserve(32);
  // Registration order is the tie-break order of the handler choice.
  registeredHandlers = {std::make_unique<ApplyEffectCombatEventHandler>(), std::make_unique<RemoveEffectCombatEventHandler>(),
                        std::make_unique<AttackCombatEventHandler>(),      std::make_unique<ActionCombatEventHandler>(),
                        std::make_unique<SpawnedCombatEventHandler>(),     std::make_unique<DeathCombatEventHandler>()};
}

BattleReplayCombatHandler::~BattleReplayCombatHandler() = default;

// Services set beforehand win, since the container is asked only for those still unset. The held
// shared pointers keep a resolved service alive behind the raw pointer that the rest of the class
// uses.
void BattleReplayCombatHandler::Setup(BattleReplayController* pDirector, const std::vector<CombatLog>& pLogs,
                                      const BattleReplaySettings& pSettings) {
  battleReplayController = pDirector;
  for (auto& handler : registeredHandlers) handler->Init(pDirector);
  if (di::Container* container = library::GameContainer::Container()) {
    if (!gameData) gameData = container->TryResolve<IGameData>();
    if (!fxManager) {
      heldFXManager = container->TryResolve<IFXManager>();
      fxManager = heldFXManager.get();
    }
    if (!assetManager) {
      heldAssetManager = container->TryResolve<BattleAssetManager>();
      assetManager = heldAssetManager.get();
    }
    // The flag is left unset here, so a later Setup asks the container again; a row given through
    // SetDeviceScaling is kept.
    if (!deviceScalingSet) {
      if (auto scaler = container->TryResolve<IDeviceScalerManager>()) deviceScaling = scaler->CurrentSettings();
    }
  }
  // The handlers fire their projectiles from the same pools the preloads fill.
  for (auto& handler : registeredHandlers) handler->SetAssets(assetManager);
  // The count first: a malformed modifier fails the set-up before anything is scheduled.
  int32_t vehicleCount = 1;
  if (BattlefieldManager* field = pDirector ? pDirector->Battlefield() : nullptr) {
    if (BattlefieldEntity* entity = field->GetEntityTemplate()) vehicleCount = entity->VehicleCount;
  }
  const int32_t count = BattlefieldEntity::ScaledCount(vehicleCount, deviceScaling);
  Schedule(pLogs, pSettings, pDirector->GetRandom(0));
  // With a count of 3 and no required effects tag, this gives 3 projectiles per spawned fighter,
  // 15 of each status effect, 3 of each source and target action effect and 9 of the local target
  // projectile.
  PreloadCount = count;
  const EffectCounts effects = EffectPreloadCounts(count, deviceScaling);
  PreloadProjectiles(count);
  PreloadVFX(pLogs, "FXLoadoutReference", effects.status);
  PreloadVFX(pLogs, "SourceActionFXLoadReference", effects.sourceAction);
  PreloadVFX(pLogs, "TargetActionFXLoadReference", effects.targetAction);
  PreloadProjectile(LOCAL_TARGET_PROJECTILE, count * 3);
}

BattleReplayCombatHandler::EffectCounts BattleReplayCombatHandler::EffectPreloadCounts(
    int32_t pCount, const std::optional<data::DeviceScalerDataEntry>& pScaling) {
  // A device whose scaling names a required effects tag keeps a single instance of each.
  if (pScaling && pScaling->BattleVFXRequiredTag && !pScaling->BattleVFXRequiredTag->empty()) return {1, 1, 1};
  return {pCount * 5, pCount, pCount};
}

// Follows the reference to the projectile data and on to its movement template; a gap anywhere on
// that path ends the preload quietly. The pool is filled under the data's own Reference, with
// pReference as the fallback.
void BattleReplayCombatHandler::PreloadProjectile(const std::string& pReference, int32_t pCount) {
  if (pReference.empty() || !assetManager || !gameData || !gameData->Battle()) return;
  const data::ProjectileData* projectile = gameData->Battle()->GetProjectileFromReference(pReference);
  if (!projectile || !projectile->MovementTemplate || projectile->MovementTemplate->empty()) return;
  engine::GameObject* movement = engine::Resources::LoadTemplate(*projectile->MovementTemplate);
  if (!movement) return;
  assetManager->Load(projectile->Reference ? *projectile->Reference : pReference, movement, pCount);
}

void BattleReplayCombatHandler::PreloadProjectiles(int32_t pCount) {
  if (!gameData || !gameData->DisplayPackages()) return;
  for (const SimMercenary& mercenary : spawnedMercenaries) {
    const data::DisplayPackageData& package = gameData->DisplayPackages()->GetFromUnitId(mercenary.unit.unitId);
    PreloadProjectile(package.Get("ProjectileReference"), pCount);
  }
}

// Repeated effects are not merged: a reference that occurs in four logs is passed on four times.
void BattleReplayCombatHandler::PreloadVFX(const std::vector<CombatLog>& pLogs, const std::string& pKey, int32_t pCount) {
  std::vector<std::string> references;
  for (const CombatLog& log : pLogs) {
    const auto& status = log.Context();
    if (!status || !status->effectData || !status->effectData->Reference || status->effectData->Reference->empty()) continue;
    references.push_back(*status->effectData->Reference);
  }
  PreloadVFXForReferences(references, pKey, pCount);
}

void BattleReplayCombatHandler::PreloadVFXForReferences(const std::vector<std::string>& pReferences,
                                                        const std::string& pKey, int32_t pCount) {
  if (!gameData || !gameData->DisplayPackages() || !gameData->Battle()) return;
  for (const std::string& reference : pReferences) {
    const data::DisplayPackageData& package = gameData->DisplayPackages()->GetFromName(reference);
    if (package.contents.empty()) continue;
    const data::FXLoadoutData* loadout = gameData->Battle()->GetFXLoadout(package.Get(pKey));
    if (loadout && loadout->FXList) {
      for (const data::FXData& effect : *loadout->FXList) {
        if (fxManager && effect.vfx && !effect.vfx->empty()) fxManager->Load(*effect.vfx, pCount, pCount);
        if (effect.sfx && !effect.sfx->empty()) PreloadAudioEvent(*effect.sfx);
      }
    }
    // Stands outside the loadout check, so a package without a loadout under pKey still gets its
    // projectile preloaded.
    PreloadProjectile(package.Get("ProjectileReference"), pCount);
  }
}

bool BattleReplayCombatHandler::PreloadAudioEvent(const std::string& pId) {
  if (!VYKAudio::PreloadAudioEvent(pId)) return false;
  // Only ids whose preload succeeded are noted, so UnloadAllAudio releases just what was loaded
  // here.
  audioEventsPreloaded.push_back(pId);
  return true;
}

void BattleReplayCombatHandler::UnloadAllAudio() {
  // The test reads i before lowering it, so a size of 3 visits 2, 1, 0 and an empty list never
  // enters the loop, although size_t cannot go negative.
  for (size_t i = audioEventsPreloaded.size(); i-- > 0;) VYKAudio::UnloadAudioEvent(audioEventsPreloaded[i]);
  audioEventsPreloaded.clear();
  VYKAudio::UnloadClips();
}

namespace {

// Tells whether the next event follows after the short chained step instead of this event's full
// duration. Both must share the subtype and the source's unique id; an event without a source, or
// the last in the log, chains with nothing.
bool ChainsWithNext(const CombatLog& pLog, const CombatLog* pNext) {
  switch (pLog.LogType()) {
    case CombatLogType::EffectAdded:
    case CombatLogType::EffectExpired:
    case CombatLogType::Action:
    case CombatLogType::Death:
      break;
    default:
      return false;
  }
  if (!pNext || pNext->SubType() != pLog.SubType()) return false;
  if (!pNext->Source() || !pLog.Source()) return false;
  return pNext->Source()->uniqueId == pLog.Source()->uniqueId;
}

}  // namespace

void BattleReplayCombatHandler::Schedule(const std::vector<CombatLog>& pLogs, const BattleReplaySettings& pSettings,
                                         library::IRandom& pChannel0) {
  float t = pSettings.StartDelay;
  const float endDelay = pSettings.EndDelay;
  const float scale = pSettings.TimeScale;
  timelineKey = pSettings.TimelineKey;
  // Clearing the records frees them, so the queue and current, which point into them, must be
  // emptied as well.
  combatEvents.clear();
  spawnedMercenaries.clear();
  queue.clear();
  current = nullptr;
  bool roundStarted = false;
  EventHandlerWrapper* previous = nullptr;
  for (size_t i = 0; i < pLogs.size(); ++i) {
    const CombatLog& log = pLogs[i];
    const CombatLog* next = i + 1 < pLogs.size() ? &pLogs[i + 1] : nullptr;
    if (log.LogType() == CombatLogType::Round) {
      // The wait before a round moves the round itself, the wait after it moves what follows. With
      // t at 4, waits of 0.5 and 1 and a scale of 2, the round lands at 5 and the next event at 7,
      // or at 5 if that is a Death.
      t += pSettings.PreNewRoundWaitTime * scale;
      roundStarted = true;
    }
    auto record = std::make_unique<EventHandlerWrapper>();
    record->index = static_cast<int32_t>(i);
    record->time = t;
    record->log = &log;
    record->handler = GetEventHandlerFor(log);
    record->source = log.Source();
    // Added even when the log has no target, so the list has one entry and the handler still runs
    // once.
    record->targets.push_back(log.Target());
    record->prev = previous;
    if (previous) previous->next = record.get();
    previous = record.get();
    EventHandlerWrapper& added = *record;
    combatEvents.push_back(std::move(record));

    if (ChainsWithNext(log, next)) {
      // A chained event skips the durations below and keeps a deltaTime of 0. At scale 1, three
      // chained effects from the same source start at 2.00, 2.05 and 2.10. Attack, Spawned and
      // Round events never take this path, so no draw or spawned fighter is missed.
      t += scale * CHAINED_EVENT_STEP;
      continue;
    }
    float duration = 0;
    switch (log.LogType()) {
      case CombatLogType::Attack:
        // Drawn before the check below decides whether the duration counts. Moving the draw behind
        // that check would shift every later draw and change the schedule for a given seed.
        duration = pChannel0.Range(pSettings.AttackMinTime, pSettings.AttackMaxTime);
        break;
      case CombatLogType::Action:
        duration = pSettings.ActionTime;
        break;
      case CombatLogType::Death:
        duration = pSettings.DeathTime;
        break;
      case CombatLogType::EffectAdded:
      case CombatLogType::EffectExpired:
        duration = 0;
        break;
      case CombatLogType::Spawned:
        duration = 0;
        if (log.Source()) spawnedMercenaries.push_back(*log.Source());
        break;
      case CombatLogType::Round:
        duration = pSettings.PostNewRoundWaitTime;
        break;
      default:
        duration = pChannel0.Range(pSettings.BaseActionMinTime, pSettings.BaseActionMaxTime);
        break;
    }
    // An event directly before a Death takes no time, so the death shares its start: an attack at
    // 6 puts the Death at 6 too. Before the first round, these durations are dropped as well.
    if (roundStarted && (!next || next->LogType() != CombatLogType::Death)) {
      added.deltaTime = duration;
      t += duration * scale;
    }
  }
  // Start and end delay are added as they are; TimeScale does not stretch them.
  expectedExecutionDuration = endDelay + t;
}

// Scores a matching type 1, a matching subtype as well 2, and a matching event on top 3. The
// strict comparison keeps the earlier slot on a tie. Without a matching type the result is null,
// and Execute then shows nothing.
CombatEventHandler* BattleReplayCombatHandler::GetEventHandlerFor(const CombatLog& pLog) const {
  CombatEventHandler* best = nullptr;
  int bestScore = 0;
  for (const auto& handler : registeredHandlers) {
    int score = 0;
    if (handler->Type && *handler->Type == pLog.LogType()) {
      score = 1;
      if (!handler->SubType.empty() && pLog.SubType() && *pLog.SubType() == handler->SubType) {
        score = 2;
        if (!handler->Event.empty() && pLog.Event() && *pLog.Event() == handler->Event) score = 3;
      }
    }
    if (score > bestScore) {
      best = handler.get();
      bestScore = score;
    }
  }
  return best;
}

// Use it before Setup: records keep raw pointers to the handlers chosen while scheduling, and
// Setup is where a handler gets its director and assets. A null handler or a slot out of range
// changes nothing.
void BattleReplayCombatHandler::SetHandler(size_t pSlot, std::unique_ptr<CombatEventHandler> pHandler) {
  if (pSlot < registeredHandlers.size() && pHandler) registeredHandlers[pSlot] = std::move(pHandler);
}

std::vector<float> BattleReplayCombatHandler::GetTimelineMoments() const {
  std::vector<float> moments;
  for (const auto& record : combatEvents) {
    if (std::find(timelineKey.begin(), timelineKey.end(), record->log->LogType()) != timelineKey.end()) {
      // Moments are fractions of the expected duration: an event at 6 in a replay of 12 gives 0.5.
      moments.push_back(record->time / expectedExecutionDuration);
    }
  }
  return moments;
}

void BattleReplayCombatHandler::RequestCombatPlayExecutionStart() {
  --yieldCombatPlayRequests;
  // After two yields the first request leaves the count at 1 and returns; the second brings it to
  // 0 and goes on.
  if (yieldCombatPlayRequests > 0) return;
  BattleReplayController* director = BattleReplayController::Instance();
  if (!director) return;
  // A start while play runs would restart the clock under the running routine: refused.
  if (isPlaying || (routine && routine->IsRunning())) return;
  if (director->OnCombatStart) director->OnCombatStart->Invoke();
  ++startedRoutines;
  routine = StartCoroutine(ExecuteCombatRoutine());
}

void BattleReplayCombatHandler::PauseExecution(bool pPaused) {
  if (pPaused) {
    ++pauseExecutionRequests;
  } else if (pauseExecutionRequests > 0) {
    --pauseExecutionRequests;
  }
}

void BattleReplayCombatHandler::HandleStop() {
  isPlaying = false;
  if (stopped) return;
  // Set before the event is raised, so a listener that calls HandleStop again returns early and
  // completion is not announced twice.
  stopped = true;
  if (BattleReplayController* director = BattleReplayController::Instance(); director && director->OnCombatComplete) {
    director->OnCombatComplete->Invoke();
  }
  if (routine) StopCoroutine(*routine);
}

engine::Routine BattleReplayCombatHandler::ExecuteCombatRoutine() {
  isPlaying = true;
  stopped = false;
  currentExecutionTimer = 0;
  queue.clear();
  for (const auto& record : combatEvents) {
    // Spawned events stay in the records, where the timeline moments can find them, but are not
    // played.
    if (record->log->LogType() != CombatLogType::Spawned) queue.push_back(record.get());
  }
  while (true) {
    if (!isPlaying) {
      HandleStop();
      co_return;
    }
    StepPlay(engine::Engine::Require().time().deltaTime());
    co_await engine::WaitForNextFrame{};
  }
}

void BattleReplayCombatHandler::StepPlay(float pScaledDelta) {
  // The routine keeps looping during a pause; only the clock and the queue stand still, so play
  // resumes where it stopped.
  if (pauseExecutionRequests >= 1) return;
  currentExecutionTimer += pScaledDelta;
  // Only lowers the flag: the events due in this step still run below, and the routine sees the
  // flag on its next pass.
  if (currentExecutionTimer >= expectedExecutionDuration) isPlaying = false;
  while (!queue.empty() && currentExecutionTimer > queue.front()->time) {
    EventHandlerWrapper* record = queue.front();
    queue.pop_front();
    // Set before Execute, so handlers and listeners that read Current() see the event being shown.
    current = record;
    record->Execute();
    if (BattleReplayController* director = BattleReplayController::Instance(); director && director->OnExecuteLog) {
      director->OnExecuteLog->Invoke(record);
    }
  }
}

std::string BattleReplayCombatHandler::FailureText(const CombatLog& pLog, const std::string& pWhat) {
  return "Error\n" + pLog.ToString() + "\n" + pWhat;
}

// The entities get the event's mercenary records first, so the handler works on the state the log
// recorded. A record without a handler returns before that and refreshes nothing. A failure in the
// refresh is caught like one in the handler.
void BattleReplayCombatHandler::EventHandlerWrapper::Execute() {
  if (!handler) return;
  try {
    BattleReplayController* director = BattleReplayController::Instance();
    BattlefieldManager* field = director ? director->Battlefield() : nullptr;
    auto refresh = [field](const std::optional<SimMercenary>& pMercenary) {
      if (!field || !pMercenary) return;
      if (BattlefieldEntity* entity = field->GetEntityObject(pMercenary->uniqueId)) entity->UpdateSimMercenaryReference(*pMercenary);
    };
    refresh(source);
    for (const auto& target : targets) {
      refresh(target);
      handler->Execute(*log, source, target);
    }
  } catch (const std::exception& error) {
    Debug::LogError("BattleReplay", FailureText(*log, error.what()));
  } catch (...) {
    Debug::LogError("BattleReplay", FailureText(*log, "unknown failure"));
  }
}

}  // namespace vyk::quillon
