#pragma once
// BattleReplayCombatHandler: the combat timeline. At set-up every log event gets a start time on
// a scaled clock by fixed timing rules and the handler that will show it; at play a frame-stepped
// routine advances the clock with the engine's scaled frame time and executes every event whose
// time has passed, telling the director after each one.
//
// Guarantees:
//   - The schedule depends only on the log, the settings and channel 0's draws: every Attack and
//     every untimed type draws once from channel 0 (also before the first Round, where the
//     duration is not used), so one seed gives one schedule.
//   - Start requests are counted against yield requests; the request that brings the count to 0
//     or below starts play, unless play is already running (then nothing more happens).
//   - Set-up preloads, sized by n = the battlefield's entity template's vehicle count (1 without
//     one) times the device's entity-count modifier (rounded to nearest, halves to even; a
//     modifier that is not a decimal number fails the set-up naming it): n projectiles per
//     spawned fighter whose unit's display package names one (repeats included), five times n of
//     each effect of the logs' status loadouts and n of their source and target action loadouts
//     (1 of each on a device whose scaling names a required effects tag), the projectiles those
//     status packages name, and 3 n of the "localTargetSkill" projectile. A look-up that finds
//     nothing skips that preload.
//   - Before an event is shown, the entities of its source and target take its mercenary
//     records.
//   - Pause requests are counted; a resume without a matching pause is ignored (the count never
//     goes below 0).
//   - An event is due when the clock is strictly past its time; the events due in one frame run
//     in log order. A failing handler is contained: the event counts as executed, play goes on,
//     and the failure is written to the error log.
//   - Play stops in the frame after the clock reaches the expected duration; the stop raises the
//     director's completion event once.
//
// Main thread only.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/replay/BattleReplaySettings.h"
#include "combat/replay/CombatEventHandler.h"
#include "core/IRandom.h"
#include "records/DeviceScalerDataStorage.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class IGameData;
class IFXManager;
class BattleAssetManager;

class BattleReplayController;

class BattleReplayCombatHandler : public engine::Component {
 public:
  struct EventHandlerWrapper {
    int32_t index = 0;
    float time = 0;
    float deltaTime = 0;
    const CombatLog* log = nullptr;
    CombatEventHandler* handler = nullptr;
    std::optional<SimMercenary> source;
    std::vector<std::optional<SimMercenary>> targets;
    EventHandlerWrapper* next = nullptr;
    EventHandlerWrapper* prev = nullptr;

    // Shows the event through its handler; a failure is contained and written to the error log.
    void Execute();
  };

  static constexpr float CHAINED_EVENT_STEP = 0.05f;

  BattleReplayCombatHandler();
  ~BattleReplayCombatHandler() override;

  // Keeps the director, initialises the handlers and schedules the logs (channel 0 of the
  // director). The logs must outlive the schedule.
  void Setup(BattleReplayController* pDirector, const std::vector<CombatLog>& pLogs,
             const BattleReplaySettings& pSettings);
  // The schedule alone, drawing from pChannel0.
  void Schedule(const std::vector<CombatLog>& pLogs, const BattleReplaySettings& pSettings,
                library::IRandom& pChannel0);

  void RequestCombatPlayExecutionStart();
  void YieldCombatPlayExecutionStart() { ++yieldCombatPlayRequests; }
  void PauseExecution(bool pPaused);
  void HandleStop();
  engine::Routine ExecuteCombatRoutine();

  CombatEventHandler* GetEventHandlerFor(const CombatLog& pLog) const;
  // Replaces the handler in one of the six slots (0 to 5; the slot order is the tie-break order).
  void SetHandler(size_t pSlot, std::unique_ptr<CombatEventHandler> pHandler);
  std::vector<float> GetTimelineMoments() const;

  const std::vector<std::unique_ptr<EventHandlerWrapper>>& CombatEvents() const { return combatEvents; }
  const EventHandlerWrapper* Current() const { return current; }
  bool IsPlaying() const { return isPlaying; }
  float ExpectedDuration() const { return expectedExecutionDuration; }
  float CurrentTime() const { return currentExecutionTimer; }
  bool IsPaused() const { return pauseExecutionRequests > 0; }
  int32_t YieldRequests() const { return yieldCombatPlayRequests; }
  float LogExecutionProgress() const {
    return expectedExecutionDuration > 0 ? currentExecutionTimer / expectedExecutionDuration : 0;
  }
  // How many play routines were started (a start while playing starts none).
  int32_t StartedRoutines() const { return startedRoutines; }

  // --- preloading -------------------------------------------------------------------------------
  // For every status effect the logs name (an Action, EffectAdded or EffectExpired event's effect
  // reference): the general display package of that reference names, under pKey, an effect
  // loadout of the battle data; each of its visual effects is loaded into the effect pools with
  // pCount as buffer and limit, each of its sounds preloaded. A package without entries, a
  // missing loadout or a missing service skips the reference.
  void PreloadVFX(const std::vector<CombatLog>& pLogs, const std::string& pKey, int32_t pCount);
  void PreloadVFXForReferences(const std::vector<std::string>& pReferences, const std::string& pKey, int32_t pCount);
  bool PreloadAudioEvent(const std::string& pId);
  // Unloads the preloaded audio events (last to first) and the audio clips.
  void UnloadAllAudio();
  void Dispose() { UnloadAllAudio(); }
  const std::vector<std::string>& AudioEventsPreloaded() const { return audioEventsPreloaded; }
  // The services preloading uses (the container's at Setup when unset).
  void SetPreloadServices(std::shared_ptr<const IGameData> pGameData, IFXManager* pFXManager,
                          BattleAssetManager* pAssets = nullptr) {
    gameData = std::move(pGameData);
    fxManager = pFXManager;
    if (pAssets) assetManager = pAssets;
  }
  // The device's scaling row (the container's device scaler's at Setup when unset).
  void SetDeviceScaling(std::optional<data::DeviceScalerDataEntry> pScaling) {
    deviceScaling = std::move(pScaling);
    deviceScalingSet = true;
  }
  // The preload count n of the last set-up (see above).
  int32_t PreloadCount = 1;
  // Projectile pools: n instances of the movement template of every spawned fighter's projectile,
  // 3 n of "localTargetSkill".
  void PreloadProjectiles(int32_t pCount);
  // The spawned fighters of the schedule, in log order (repeats included).
  const std::vector<SimMercenary>& SpawnedMercenaries() const { return spawnedMercenaries; }
  static constexpr const char* LOCAL_TARGET_PROJECTILE = ActionCombatEventHandler::LOCAL_TARGET_PROJECTILE;
  // The pool sizes of the status, source action and target action loadouts for n.
  struct EffectCounts {
    int32_t status = 0;
    int32_t sourceAction = 0;
    int32_t targetAction = 0;
  };
  static EffectCounts EffectPreloadCounts(int32_t pCount, const std::optional<data::DeviceScalerDataEntry>& pScaling);

  // The error-log text of a failed event.
  static std::string FailureText(const CombatLog& pLog, const std::string& pWhat);

 protected:
  // The timeline goes with the replay scene: its preloaded sounds are unloaded.
  void OnDestroy() override { Dispose(); }

 private:
  void StepPlay(float pScaledDelta);

  BattleReplayController* battleReplayController = nullptr;
  std::vector<std::unique_ptr<EventHandlerWrapper>> combatEvents;
  std::deque<EventHandlerWrapper*> queue;
  std::optional<engine::Coroutine> routine;
  int32_t pauseExecutionRequests = 0;
  int32_t yieldCombatPlayRequests = 0;
  float currentExecutionTimer = 0;
  float expectedExecutionDuration = 1;
  bool isPlaying = false;
  bool stopped = true;
  EventHandlerWrapper* current = nullptr;
  std::vector<CombatLogType> timelineKey;
  std::array<std::unique_ptr<CombatEventHandler>, 6> registeredHandlers;
  std::shared_ptr<const IGameData> gameData;
  IFXManager* fxManager = nullptr;
  std::shared_ptr<IFXManager> heldFXManager;
  BattleAssetManager* assetManager = nullptr;
  std::shared_ptr<BattleAssetManager> heldAssetManager;
  std::optional<data::DeviceScalerDataEntry> deviceScaling;
  bool deviceScalingSet = false;
  std::vector<SimMercenary> spawnedMercenaries;
  void PreloadProjectile(const std::string& pReference, int32_t pCount);
  std::vector<std::string> audioEventsPreloaded;
  int32_t startedRoutines = 0;
};

}  // namespace vyk::quillon
