/*
 * Tracks which static missions are still open, builds their enemies from the game data and records
 * how fights against them end. InitializeManager loads the record from a blob, the outcome methods
 * change it, and Save writes it back after a short delay. DoBattle takes its defenders from
 * GetEnemies, sends the combat to the server, runs it locally and hands the survivors to
 * UpdateEnemyTroops, which stores the remaining troops or calls CompleteMission. Evaluate switches
 * the registered scene markers by that record. Callbacks that run later hold a weak handle on
 * alive, so they leave a disposed manager alone.
 */
#include "combat/missions/StaticMissionManager.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "app/runtime/FrameRoutines.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "combat/report/CombatReport.h"
#include "core/AshveldSharedRandom.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/StringFormat.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"
#include "log/Debug.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "logic/simulation/SimParty.h"
#include "net/IQuillonServerConnection.h"
#include "net/MessageUtil.h"
#include "net/messages/MarchesMessages.h"
#include "net/messages/TasksMessages.h"
#include "platform/engine/Random.h"
#include "records/StringUtil.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {

constexpr std::string_view kFilter = "StaticMissions";
// DoBattle passes MAX_SEED + 1 as the upper bound. That is 2147483647, the largest int32_t, so
// raising this constant by one would overflow there.
constexpr int32_t MAX_SEED = 2147483646;

// The id of a mission name; 0 (refused with an error) for a name that hashes to 0.
int32_t IdOf(const std::string& pName) {
  const int32_t id = StringUtil::GetStringHash(pName);
  if (id == 0) Debug::LogError(kFilter, fmt::format("The static mission name \"{}\" hashes to 0 and names no mission.", pName));
  return id;
}

// Gives -1 when there is no package table, no such text, or a text that is no number. DoBattle
// uses the result as the player id of the enemy army.
int64_t PretendPlayerId(const IGameData& pGameData, const std::string& pReference) {
  const auto packages = pGameData.DisplayPackages();
  const std::optional<std::string> text = packages ? packages->GetFromName(pReference)["PretendPlayerId"] : std::nullopt;
  return text ? library::TryParseInt64(*text).value_or(-1) : -1;
}

}  // namespace

// --- the published record ---------------------------------------------------------------------------

IStaticMissionInfo* StaticMissionSharedData::GetSceneInfo(const std::string& pMissionRef) const {
  const auto found = StaticMissionInfoByRef.find(pMissionRef);
  return found == StaticMissionInfoByRef.end() ? nullptr : found->second;
}

void StaticMissionSharedData::SetSceneInfo(const std::string& pMissionRef, IStaticMissionInfo* pInfo) {
  StaticMissionInfoByRef.try_emplace(pMissionRef, pInfo);
}

void StaticMissionSharedData::UnregisterSceneInfo(const std::string& pMissionRef) { StaticMissionInfoByRef.erase(pMissionRef); }

bool StaticMissionSharedData::IsCompleted(const std::string& pMissionName) const {
  return IsCompleted(StringUtil::GetStringHash(pMissionName));
}

bool StaticMissionSharedData::IsCompleted(int32_t pMissionId) const {
  // Until a record is loaded, nothing counts as completed, so false can also mean that the answer
  // is not known yet. RegisterInfo therefore waits for initialization before it evaluates a
  // marker.
  if (!loaded) return false;
  return std::find(saveData.completed.begin(), saveData.completed.end(), pMissionId) != saveData.completed.end();
}

// --- the service --------------------------------------------------------------------------------------

StaticMissionManager::StaticMissionManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
                                           std::shared_ptr<ITelemetryManager> pTelemetryManager,
                                           std::shared_ptr<IObjectiveManager> pObjectiveManager,
                                           std::shared_ptr<library::IDataCenter> pDataCenter,
                                           std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                           std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                           std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                                           std::shared_ptr<ISharedScriptingManager> pSharedScriptingManager,
                                           std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                           std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility)
    : gameData(std::move(pGameData)),
      blobManager(std::move(pBlobManager)),
      telemetryManager(std::move(pTelemetryManager)),
      objectiveManager(std::move(pObjectiveManager)),
      serverConnection(std::move(pServerConnection)),
      sharedScriptingManager(std::move(pSharedScriptingManager)),
      taskRunner(std::move(pTaskRunner)),
      notificationCenter(std::move(pNotificationCenter)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      dataStorage(std::make_shared<CompressedStorageData<data::StaticMissionSaveData>>(BlobKey)) {
  // The container is built around internalData itself. Without a data center, or when it gives no
  // container, a local one with the same data and key takes its place, so sharedData is set either
  // way.
  if (pDataCenter) sharedData = pDataCenter->CreateDataContainer<StaticMissionSharedData>(StaticMissionSharedData::KEY, internalData);
  if (!sharedData) {
    sharedData = std::make_shared<library::DataContainer<StaticMissionSharedData>>(internalData, StaticMissionSharedData::KEY);
  }
}

const std::vector<MethodDeclaration<StaticMissionManager>>& StaticMissionManager::StartupMethods() {
  static const std::vector<MethodDeclaration<StaticMissionManager>> table = {
      {"InitializeManager", &StaticMissionManager::InitializeManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 2,
                                   {"BLOB_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "CHEAT_MANAGER_READY", "GAME_DATA_LOADED"}),
       std::nullopt},
      {"Reset", &StaticMissionManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine StaticMissionManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  using Record = CompressedStorageData<data::StaticMissionSaveData>;
  std::shared_ptr<library::ITask<std::shared_ptr<Record>>> read;
  // Without a blob manager there is no task: the wait below is skipped and the manager starts from
  // an empty record.
  if (blobManager) read = blobManager->GetDataStorage<Record>(BlobKey);
  while (read && !read->IsFinished()) co_await engine::WaitForNextFrame{};
  std::shared_ptr<Record> stored;
  if (read) {
    try {
      stored = read->Result();
    } catch (const std::exception& error) {
      // A stored text that is no record: logged; the state starts empty.
      Debug::LogError(kFilter, fmt::format("The blob \"{}\" cannot be read ({}); no static mission counts as fought.", BlobKey,
                                           error.what()));
    }
  }
  // Covers an absent blob as well as a read that failed above. Both branches set an empty record,
  // so the data dereferenced below exists.
  if (!stored) {
    stored = std::make_shared<Record>(BlobKey);
    stored->SetData(data::StaticMissionSaveData{});
  } else if (!stored->Data()) {
    Debug::LogError(kFilter, fmt::format("The blob \"{}\" does not decode; no static mission counts as fought.", BlobKey));
    stored->SetData(data::StaticMissionSaveData{});
  }
  // The order matters. WriteBlob saves through dataStorage, so it must be the one just read; the
  // record must be loaded before EvaluateAll, or completed missions would count as open. Markers
  // that registered during the wait were stored without an evaluation and get their state here.
  dataStorage = stored;
  internalData->Load(*stored->Data());
  EvaluateAll();
  Debug::Log(kFilter, fmt::format("static missions: {} completed", internalData->SaveData().completed.size()));
  FinishInitialization();
}

void StaticMissionManager::Dispose() {
  // A save still waiting for its delay is written now, because resetting alive makes the delayed
  // callback do nothing.
  if (saveQueued) WriteBlob();
  alive.reset();
}

// --- enemies -----------------------------------------------------------------------------------------

std::vector<SimMercenary> StaticMissionManager::GetEnemies(const std::string& pMissionName) { return GetEnemies(IdOf(pMissionName)); }

// Builds the party from the game data on each call and then lowers its troops, either by the
// fractions saved after an earlier fight or by the mission's troop percentage, not by both. An
// unknown mission, party or probability table gives an empty list and an error in the log.
std::vector<SimMercenary> StaticMissionManager::GetEnemies(int32_t pMissionId) {
  const auto table = gameData ? gameData->Marchless() : nullptr;
  const data::MarchlessStaticMission* row = table && pMissionId != 0 ? table->GetStaticMission(pMissionId) : nullptr;
  const auto mercenaryTable = gameData ? gameData->Mercenaries() : nullptr;
  const data::MercenaryPartyData* party =
      row && mercenaryTable ? mercenaryTable->GetParty(row->EnemyParty.value_or(std::string())) : nullptr;
  const auto trees = gameData ? gameData->Probability() : nullptr;
  if (row == nullptr || party == nullptr || !trees) {
    Debug::LogError(kFilter, fmt::format("The static mission {} names no mission or no party of the game data; it has no enemies.",
                                         pMissionId));
    return {};
  }
  // Seeding with the hash of the mission's reference makes the random rolls repeat from call to
  // call. The saved fractions rely on this, since they are matched to the mercenaries by position.
  const int32_t seed = StringUtil::GetStringHash(row->Reference.value_or(std::string()));
  ProbabilityTreeExecutor executor(trees, conditionEvaluator,
                                   std::make_shared<library::AshveldSharedRandom>(static_cast<uint64_t>(static_cast<int64_t>(seed))));
  std::vector<SimMercenary> mercenaries = SimParty(*party, row->EnemyLevel, *gameData, executor).Mercenaries();

  const data::StaticMissionSaveData& saved = internalData->SaveData();
  // Before the record is loaded the search counts as not found, so the troop percentage applies.
  const auto found = internalData->IsLoaded() ? saved.healthByMission.find(pMissionId) : saved.healthByMission.end();
  bool applied = false;
  // A saved list of another length, for example after the party changed in the game data, cannot
  // be matched by position and is passed over.
  if (found != saved.healthByMission.end() && found->second && found->second->size() == mercenaries.size()) {
    const std::vector<float>& fractions = *found->second;
    // Both comparisons are false for a NaN, so that is refused along with values outside the
    // range.
    const bool valid = std::all_of(fractions.begin(), fractions.end(), [](float f) { return f >= 0.0F && f <= 1.0F; });
    if (valid) {
      for (size_t i = 0; i < mercenaries.size(); ++i) {
        const float amount = static_cast<float>(mercenaries[i].unit.amount) * fractions[i];
        // Rounds up, so a mercenary with any share left keeps at least one troop: 3 troops at 0.5
        // give 1.5 and so 2. Rounding down could empty a mercenary that survived.
        mercenaries[i].unit.amount = static_cast<int64_t>(std::ceil(amount));
      }
      applied = true;
    } else {
      Debug::LogError(kFilter, fmt::format("The saved troops of the static mission {} lie outside 0 ... 1; its troop percentage "
                                           "applies.",
                                           pMissionId));
    }
  }
  // Applies while no usable fractions are saved. The cast cuts the fraction off, so 3 troops at
  // 0.5 give 1 and a single troop gives 0; DoBattle allows for mercenaries that start empty.
  if (!applied && row->TroopPercent != 1.0F) {
    for (SimMercenary& mercenary : mercenaries) {
      mercenary.unit.amount = static_cast<int64_t>(static_cast<float>(mercenary.unit.amount) * row->TroopPercent);
    }
  }
  return mercenaries;
}

// --- outcomes --------------------------------------------------------------------------------------------

bool StaticMissionManager::UpdateEnemyTroops(const std::string& pMissionName, const std::vector<SimMercenary>& pMercs) {
  const bool completed = UpdateEnemyTroops(IdOf(pMissionName), pMercs);
  // The marker is refreshed while the mission stays open. After a completion EvaluateAll has
  // already told it to go, so it must not be used again here.
  if (!completed && gameData) {
    if (auto found = registeredInfos.find(pMissionName); found != registeredInfos.end() && found->second) {
      found->second->UpdateTroopsInfo(*gameData);
    }
  }
  return completed;
}

// Turns the troops left into one fraction per mercenary, in the order given, which must be the
// order of GetEnemies. With a capacity of 200, 50 troops left and 0 left give 0.25 and 0, and the
// mission stays open. If nobody has troops left, which includes an empty list, the mission is
// completed. Returns whether it was completed.
bool StaticMissionManager::UpdateEnemyTroops(int32_t pMissionId, const std::vector<SimMercenary>& pMercs) {
  const auto table = gameData ? gameData->Marchless() : nullptr;
  const data::MarchlessStaticMission* row = table && pMissionId != 0 ? table->GetStaticMission(pMissionId) : nullptr;
  if (row == nullptr) {
    Debug::LogError(kFilter, fmt::format("The outcome of the unknown static mission {} is not recorded.", pMissionId));
    return false;
  }
  // Sent before the outcome is worked out, so a lost and a won fight both report the mission name.
  if (telemetryManager) {
    ITelemetryManager::EventData telemetry;
    telemetry.insert_or_assign("MissionName", library::Value(row->Reference.value_or(std::string())));
    telemetryManager->SendData(TELEMETRY_EVENT, telemetry);
  }
  const auto mercenaries = gameData->Mercenaries();
  std::vector<float> fractions;
  bool survived = false;
  for (const SimMercenary& mercenary : pMercs) {
    if (mercenary.unit.amount <= 0) {
      fractions.push_back(0.0F);
      continue;
    }
    const int64_t capacity = mercenaries ? mercenaries->GetMaxUnitCapacityForMercenary(mercenary.mercenaryId, mercenary.level) : 0;
    // Without a known capacity no share can be worked out, and the survivor is stored at full
    // strength. This also avoids a division by zero.
    fractions.push_back(capacity > 0 ? static_cast<float>(mercenary.unit.amount) / static_cast<float>(capacity) : 1.0F);
    survived = true;
  }
  if (survived) {
    internalData->SaveData().healthByMission.insert_or_assign(pMissionId, std::optional<std::vector<float>>(std::move(fractions)));
    Save();
    return false;
  }
  CompleteMission(pMissionId);
  return true;
}

// Drops the saved troops, marks the mission completed and then tells the others in turn:
// objectives, markers, server and listeners. The record changes first, so that whoever reads it in
// response already finds the mission completed.
void StaticMissionManager::CompleteMission(int32_t pMissionId) {
  const auto table = gameData ? gameData->Marchless() : nullptr;
  const data::MarchlessStaticMission* row = table ? table->GetStaticMission(pMissionId) : nullptr;
  const std::string reference = row ? row->Reference.value_or(std::string()) : std::string();
  data::StaticMissionSaveData& saved = internalData->SaveData();
  decltype(saved.healthByMission) kept;
  for (const auto& [id, fractions] : saved.healthByMission) {
    if (id != pMissionId) kept.try_emplace(id, fractions);
  }
  saved.healthByMission = std::move(kept);
  // Completing a mission again adds no second entry, but the steps below still run.
  if (std::find(saved.completed.begin(), saved.completed.end(), pMissionId) == saved.completed.end()) {
    saved.completed.push_back(pMissionId);
  }
  if (objectiveManager) {
    // Held until the end of the block, so it is still alive while the event is evaluated with the
    // name set here.
    auto step = objectiveManager->FluidContext().StepUp();
    objectiveManager->FluidContext().Set(SimFluidContext::Key::Name, library::Value(reference));
    objectiveManager->EvaluateEvent(OBJECTIVE_EVENT, 1);
  }
  // IsCompleted is now true for this mission, so its marker is set inactive.
  EvaluateAll();
  if (serverConnection) {
    auto claim = std::make_shared<ClaimOneTimeRewardsNetRequest>();
    claim->reward = reference;
    serverConnection->SendMessage(claim);
  }
  Save();
  if (notificationCenter) {
    notificationCenter->Notify(library::NotificationKey<std::string>(StaticMissionCompleteEventNotificationKey), reference);
  }
}

// --- markers ---------------------------------------------------------------------------------------------

void StaticMissionManager::RegisterInfo(IStaticMissionInfo* pInfo) {
  if (pInfo == nullptr) return;
  internalData->SetSceneInfo(pInfo->MissionRef(), pInfo);
  registeredInfos.insert_or_assign(pInfo->MissionRef(), pInfo);
  // A marker that comes before initialization is stored alone; InitializeManager evaluates it once
  // the record is loaded.
  if (IsInitialized()) Evaluate(pInfo);
}

void StaticMissionManager::UnRegisterInfo(IStaticMissionInfo* pInfo) {
  if (pInfo == nullptr) return;
  const auto found = registeredInfos.find(pInfo->MissionRef());
  // Two markers can share a mission reference, and the later one takes the entry. The comparison
  // keeps the earlier one from removing that entry when it goes.
  if (found == registeredInfos.end() || found->second != pInfo) return;
  registeredInfos.erase(found);
  internalData->UnregisterSceneInfo(pInfo->MissionRef());
}

void StaticMissionManager::Evaluate(IStaticMissionInfo* pInfo) {
  if (pInfo == nullptr || !gameData) return;
  pInfo->SetActive(!internalData->IsCompleted(pInfo->MissionRef()), *gameData);
}

void StaticMissionManager::EvaluateAll() {
  // A marker destroyed by its evaluation unregisters itself: walk a copy.
  std::vector<IStaticMissionInfo*> infos;
  for (const auto& [reference, info] : registeredInfos) infos.push_back(info);
  for (IStaticMissionInfo* info : infos) {
    // A marker from the copy may have been destroyed by an earlier evaluation. The pointers are
    // compared without being followed, and one that is no longer registered is skipped.
    bool stillRegistered = false;
    for (const auto& [reference, registered] : registeredInfos) stillRegistered = stillRegistered || registered == info;
    if (stillRegistered) Evaluate(info);
  }
}

// --- saving ------------------------------------------------------------------------------------------------

void StaticMissionManager::Save() {
  // Calls made during the delay share one write, which takes the record as it stands when the
  // delay ends. A completion that changes several things thus costs one save.
  if (saveQueued) return;
  saveQueued = true;
  if (!mainLoopUtility) {
    WriteBlob();
    return;
  }
  // The routine can outlive the manager. Once Dispose has reset alive, the handle is expired and
  // the captured this is left untouched.
  std::weak_ptr<int> weak = alive;
  mainLoopUtility->StartRoutine(library::FrameRoutines::DelayAfterFrames(SAVE_DELAY_FRAMES, [this, weak] {
    if (!weak.expired()) WriteBlob();
  }));
}

// Each way out has to clear saveQueued, at once or when the task ends, because Save does nothing
// while it is set. A write that throws leaves no task and clears it below.
void StaticMissionManager::WriteBlob() {
  if (!blobManager) {
    saveQueued = false;
    return;
  }
  dataStorage->SetData(internalData->SaveData());
  std::shared_ptr<library::ITask<void>> saved;
  try {
    saved = blobManager->SaveDataStorage(dataStorage);
  } catch (const std::exception& error) {
    Debug::LogWarning(kFilter, fmt::format("The blob \"{}\" was not saved: {}", BlobKey, error.what()));
  }
  if (!saved) {
    saveQueued = false;
    return;
  }
  std::weak_ptr<int> weak = alive;
  saved->ThenRunInMainThread([this, weak] {
         if (!weak.expired()) saveQueued = false;
       })
      ->RecoverInMainThreadWith([this, weak](std::exception_ptr) {
        if (!weak.expired()) saveQueued = false;
      });
}

// --- fighting ------------------------------------------------------------------------------------------------

std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> StaticMissionManager::DoBattle(
    const SimPlayerArmy& pPlayerArmy, const std::string& pStaticMissionRef) {
  auto battle = taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
  // Gives back the same task, already failed, so callers see an early refusal the way they see a
  // failed battle.
  const auto fail = [&battle](const std::string& pWhy) {
    battle->SetException(std::make_exception_ptr(std::runtime_error(pWhy)));
    return battle;
  };
  if (!gameData || !sharedScriptingManager || !serverConnection) return fail("The static mission battle has no game data, scripts or server.");
  const auto table = gameData->Marchless();
  const int32_t id = IdOf(pStaticMissionRef);
  if (!table || id == 0 || table->GetStaticMission(id) == nullptr) return fail("The static mission \"" + pStaticMissionRef + "\" is unknown.");

  SimPlayerArmy enemies;
  enemies.playerId = PretendPlayerId(*gameData, pStaticMissionRef);
  enemies.mercenaries = GetEnemies(id);
  if (enemies.mercenaries.empty()) return fail("The static mission \"" + pStaticMissionRef + "\" has no enemies to fight.");
  // Kept from before the combat, because the outcome below is matched against who began and with
  // how many troops.
  const std::vector<SimMercenary> starting = enemies.mercenaries;
  const int32_t seed = engine::Random::Range(0, MAX_SEED + 1);
  auto options = std::make_shared<library::ValueDictionary>();
  options->insert_or_assign("marchless", library::Value(int32_t{1}));
  std::optional<std::string> json;
  try {
    // The seed becomes part of this text, and the same text goes to the server and to the local
    // run, so both work from the same input.
    json = sharedScriptingManager->CreateCombatJSON({pPlayerArmy}, {enemies}, seed, options);
  } catch (const std::exception& error) {
    return fail(std::string("The static mission battle's combat cannot be made: ") + error.what());
  }
  if (!json) return fail("The static mission battle's combat cannot be made: the scripts gave no combat.");

  auto request = std::make_shared<PerformMarchlessCombatNetRequest>();
  request->battleParams = *json;
  auto sent = serverConnection->SendMessageTask(request, false);
  std::shared_ptr<SimCombatReport> report;
  // A local failure is held back rather than thrown, because the request is already on its way;
  // the reply handler raises it again.
  std::exception_ptr localFailure;
  try {
    report = sharedScriptingManager->RunCombat(*json);
  } catch (...) {
    localFailure = std::current_exception();
  }
  std::weak_ptr<int> weak = alive;
  // The mission reference is copied into the handler, since the caller's string may be gone when
  // the reply comes. Whatever is thrown inside ends in the recovery below and fails the battle
  // task.
  sent->ThenRunInMainThread([this, weak, battle, report, localFailure, starting, reference = pStaticMissionRef](
                                const std::shared_ptr<BaseResponseMessage>& pReply) {
        // The server's error comes before the local one, and both before any use of the report, so
        // a refused or failed battle changes no troops.
        network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        if (localFailure) std::rethrow_exception(localFailure);
        const auto* combat = dynamic_cast<const CombatReport*>(report.get());
        if (combat == nullptr) throw std::runtime_error("The static mission battle's local combat gave no report.");
        if (combat->finalDefender.empty()) throw std::runtime_error("The static mission battle's report has no defending army.");
        const std::vector<SimMercenary>& survivors = combat->finalDefender.front().mercenaries;
        std::vector<SimMercenary> outcome;
        size_t emptyAtStart = 0;
        // Lines the report up with the starting list, taking it that mercenaries who began empty
        // are not in the report. With 10, 0 and 20 troops at the start, the third takes survivor 2
        // - 1 = 1. The empty one is put back in its place, so the outcome keeps the length that
        // GetEnemies compares with.
        for (size_t i = 0; i < starting.size(); ++i) {
          if (starting[i].unit.amount <= 0) {
            outcome.push_back(starting[i]);
            ++emptyAtStart;
            continue;
          }
          const size_t at = i - emptyAtStart;
          if (at >= survivors.size()) throw std::runtime_error("The static mission battle's report lists fewer defenders than began.");
          outcome.push_back(survivors[at]);
        }
        // Recorded before the task is set, so whoever waits on the battle finds the new state.
        // After Dispose the outcome is not recorded, but the report is still delivered.
        if (!weak.expired()) UpdateEnemyTroops(reference, outcome);
        battle->Set(report);
      })
      ->RecoverInMainThreadWith([battle](std::exception_ptr pError) {
        // The check keeps an error raised after the report was set from finishing the task a
        // second time.
        if (!battle->IsFinished()) battle->SetException(pError);
      });
  return battle;
}

}  // namespace vyk::quillon
