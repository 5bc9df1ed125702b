/*
 * Keeps a list of bounty missions in step with the generators the player holds, and fights them.
 * What is stored per mission is just a level and a seed; BuildSharedData adds or drops such
 * entries until they fit the inventory, and BuildMissions derives the full missions from them.
 * Initialisation loads the entries from the blob, and later inventory changes run the same two
 * steps, then save and notify. DoBattle marks the fought mission by its seed, so that a following
 * drop in the inventory count removes that one. It sends the combat to the server and can also
 * simulate it locally, in which case the result feeds objectives and telemetry.
 */
#include "combat/missions/BountyManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "combat/report/CombatReport.h"
#include "core/IDataCenter.h"
#include "core/StringFormat.h"
#include "core/UserSharedData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/PlayerHoldings.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "log/Debug.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "net/IQuillonServerConnection.h"
#include "net/MessageUtil.h"
#include "net/messages/MarchesMessages.h"
#include "platform/engine/Random.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "scripting/shared/LuaDataExtensions.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {

constexpr std::string_view kFilter = "Bounty";
using Json = nlohmann::ordered_json;
using ReportTask = library::IDummyTask<std::shared_ptr<SimCombatReport>>;

// Widens through the signed 64-bit type, so the sign fills the upper half: 7 stays 7, while -1
// becomes 18446744073709551615.
uint64_t SignExtended(int32_t pSeed) { return static_cast<uint64_t>(static_cast<int64_t>(pSeed)); }

// A missing number counts as 0; without a data centre the plain value is used, with no boosts
// applied.
int32_t Boosted(const std::shared_ptr<data::BoostableInt>& pNumber, library::IDataCenter* pDataCenter) {
  if (!pNumber) return 0;
  return pDataCenter != nullptr ? BoostableUtil::GetValue(*pNumber, *pDataCenter) : pNumber->Value;
}

uint64_t NowMilliseconds() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// The "PretendPlayerId" of the mission's display package (the row's own, else the package of its
// reference); -1 when there is none or it is no number.
int64_t PretendPlayerId(const IGameData& pGameData, const MarchlessSim::Mission& pMission) {
  std::optional<std::string> text;
  const auto table = pGameData.Marchless();
  const data::MarchlessMission* row = table ? table->GetMission(pMission.Id()) : nullptr;
  if (row != nullptr && row->DisplayPackage) text = (*row->DisplayPackage)["PretendPlayerId"];
  // The second package is consulted just when the first gave no text. A text that is present but
  // not a number ends in -1 without this fallback.
  if (!text) {
    if (const auto packages = pGameData.DisplayPackages()) text = packages->GetFromName(pMission.Reference())["PretendPlayerId"];
  }
  return text ? library::TryParseInt64(*text).value_or(-1) : -1;
}

}  // namespace

// internalData is shared between this manager and the published container: the methods below write
// to it directly, and readers learn of it through NotifyChange. The random generator is seeded
// from the clock, so newly drawn levels and seeds differ from run to run; saving them is what
// keeps a mission the same later.
BountyManager::BountyManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                             std::shared_ptr<IBlobManager> pBlobManager,
                             std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                             std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                             std::shared_ptr<ISharedScriptingManager> pSharedScriptingManager,
                             std::shared_ptr<library::ITaskRunner> pTaskRunner,
                             std::shared_ptr<IObjectiveManager> pObjectiveManager,
                             std::shared_ptr<ITelemetryManager> pTelemetryManager)
    : dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      blobManager(std::move(pBlobManager)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      serverConnection(std::move(pServerConnection)),
      sharedScriptingManager(std::move(pSharedScriptingManager)),
      taskRunner(std::move(pTaskRunner)),
      random(NowMilliseconds()),
      objectiveManager(std::move(pObjectiveManager)),
      telemetryManager(std::move(pTelemetryManager)) {
  if (dataCenter) {
    sharedData = dataCenter->CreateDataContainer<BountySharedData>(BountySharedData::KEY, internalData);
    inventorySharedData = dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  }
  // A private container stands in when the data centre gave none, because
  // OnMissionInventoryChanged uses sharedData without a test.
  if (!sharedData) sharedData = std::make_shared<library::DataContainer<BountySharedData>>(internalData, BountySharedData::KEY);
  // The listener is bound once and kept, so that registering and unregistering pass the same
  // delegate.
  inventoryListener = decltype(inventoryListener)::From(this, &BountyManager::OnMissionInventoryChanged);
}

BountyManager::~BountyManager() { RemoveListeners(); }

const std::vector<MethodDeclaration<BountyManager>>& BountyManager::StartupMethods() {
  static const std::vector<MethodDeclaration<BountyManager>> table = {
      {"InitializeManager", &BountyManager::InitializeManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 3,
                                   {"INVENTORY_MANAGER_READY", "BLOB_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"Reset", &BountyManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine BountyManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  std::shared_ptr<library::ITask<Json>> read;
  // The read is started before the type lookup and awaited after it, so the two overlap.
  if (blobManager) read = blobManager->GetData<Json>(BlobKey);
  try {
    const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
    if (!types) throw std::runtime_error("no global type table");
    generatorType = types->GetIdFromTypeName(GENERATOR_TYPE);
    bountyInventoryMajorKey = InventoryUtil::GetDataKey(generatorType);
  } catch (const std::exception& error) {
    Debug::LogError(kFilter, fmt::format("The global type \"{}\" is unknown ({}); no generator is held.", GENERATOR_TYPE,
                                         error.what()));
  }
  while (read && !read->IsFinished()) co_await engine::WaitForNextFrame{};
  // A failed read is thrown on rather than treated as an empty blob; otherwise the entries would
  // be drawn anew and saved over the stored ones.
  if (read && read->Exception()) std::rethrow_exception(read->Exception());
  // Null stands for no blob manager or nothing stored yet. It is passed over silently, while a
  // value of another wrong kind is logged.
  const Json stored = read ? read->Result() : Json();
  if (stored.is_object()) {
    internalData->missionSaveData = FromBlob(stored);
  } else if (!stored.is_null()) {
    Debug::LogError(kFilter, "The blob \"Bounty\" holds no object; it is built again from the held generators.");
  }
  // Without a blob yet the held generators are built at once too: their missions need not wait
  // for the next change of the inventory.
  const bool changed = BuildSharedData();
  // Runs even when nothing changed: the entries just loaded from the blob have no missions yet.
  // OnMissionInventoryChanged can skip this step because its missions already exist.
  BuildMissions();
  if (changed) SaveBlob();
  // Listening starts after the first build, so a change of the inventory cannot set off a rebuild
  // before the stored entries are in place.
  AddListeners();
  Debug::Log(kFilter, fmt::format("bounty: {} missions", internalData->GetAllMissions().size()));
  FinishInitialization();
}

// Clearing the listener together with the initialisation state lets InitializeManager run again
// and register once more. The saved entries are not cleared here.
void BountyManager::Reset() {
  RemoveListeners();
  ResetInitialization();
}

void BountyManager::AddListeners() {
  // The flag prevents a second registration, and a negative type means that GENERATOR_TYPE was not
  // resolved, so there is nothing to listen for.
  if (listening || !dataCenter || generatorType < 0) return;
  InventoryUtil::RegisterForDataChange(generatorType, *dataCenter, inventoryListener);
  listening = true;
}

void BountyManager::RemoveListeners() {
  if (!listening || !dataCenter) return;
  listening = false;
  try {
    InventoryUtil::UnregisterForDataChange(generatorType, *dataCenter, inventoryListener);
  } catch (const std::logic_error&) {
    // The data centre was disposed first: it holds no listener any more, so none is left to
    // remove (and the destructor, which comes here too, must not throw).
  }
}

// The inventory container may not exist yet when the constructor asks for it, so the lookup is
// repeated until it succeeds.
std::shared_ptr<InventorySharedData> BountyManager::Inventory() {
  if (!inventorySharedData && dataCenter) inventorySharedData = dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  return inventorySharedData;
}

// The inventory reports how many of a generator are held, not which mission was used up; the seed
// noted here tells BuildSharedData which entry to drop. A mark alone removes nothing: it is looked
// at once the held amount falls below the number of entries.
void BountyManager::MarkForRemoval(const MarchlessSim::Mission& pMission) {
  markedForRemoval[pMission.generatorId].push_back(pMission.seed);
}

// --- the saved entries ----------------------------------------------------------------------------

Json BountyManager::ToBlob(const SavedMissions& pSaved) {
  // Object keys have to be strings, so the generator id is written as text: generator 12 with one
  // entry of level 5 and seed 77 becomes {"12":[{"l":5,"s":77}]}. FromBlob reads this form back,
  // so the two must change together.
  Json blob = Json::object();
  for (const auto& [generator, entries] : pSaved) {
    Json list = Json::array();
    for (const data::BountySaveData& entry : entries) list.push_back({{"l", entry.l}, {"s", entry.s}});
    blob[std::to_string(generator)] = list;
  }
  return blob;
}

// Reads piece by piece: an unusable key or entry is logged and left out while the rest is kept, so
// one bad value does not cost the player the other missions.
BountyManager::SavedMissions BountyManager::FromBlob(const Json& pBlob) {
  SavedMissions saved;
  if (!pBlob.is_object()) return saved;
  // Accepts whole numbers alone, so 5.0 is refused. The range test comes before the cast:
  // 4294967297 would otherwise turn into 1.
  const auto asInt32 = [](const Json& pValue) -> std::optional<int32_t> {
    if (!pValue.is_number_integer()) return std::nullopt;
    const int64_t value = pValue.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
  };
  for (const auto& [key, list] : pBlob.items()) {
    int32_t generator = 0;
    try {
      size_t used = 0;
      const long long parsed = std::stoll(key, &used);
      // std::stoll stops at the first character that is no digit: "12abc" gives 12 with used = 2
      // of 5, and is refused here. The throw joins the path that stoll takes itself for text such
      // as "abc".
      if (used != key.size() || parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<int32_t>::max()) {
        throw std::out_of_range(key);
      }
      generator = static_cast<int32_t>(parsed);
    } catch (const std::exception&) {
      Debug::LogError(kFilter, fmt::format("The blob \"Bounty\" names the generator \"{}\", which is no id; left out.", key));
      continue;
    }
    // The generator gets its place before the list is checked, so a key without a usable list
    // still counts as known, with no entries, and BuildSharedData can fill it.
    auto& entries = saved[generator];
    if (!list.is_array()) {
      Debug::LogError(kFilter, fmt::format("The blob \"Bounty\" holds no list for the generator {}; it starts empty.", generator));
      continue;
    }
    for (const Json& entry : list) {
      const auto level = entry.is_object() && entry.contains("l") ? asInt32(entry["l"]) : std::nullopt;
      const auto seed = entry.is_object() && entry.contains("s") ? asInt32(entry["s"]) : std::nullopt;
      // The seed bounds match those used for drawing in BuildSharedData, so an entry written by
      // this class passes.
      if (!level || !seed || *seed < 0 || *seed > MAX_SEED) {
        Debug::LogError(kFilter, fmt::format("The blob \"Bounty\" holds an entry of the generator {} without a level and a "
                                             "seed of 0 ... {}; left out.",
                                             generator, MAX_SEED));
        continue;
      }
      entries.emplace_back(*level, *seed);
    }
  }
  return saved;
}

// Brings the number of saved entries of each generator in line with the amount held, and tells
// whether the entries were altered. The callers use the result to decide on saving, and after an
// inventory change also on rebuilding the missions.
bool BountyManager::BuildSharedData() {
  generatorsByType.clear();
  if (const auto inventory = Inventory(); inventory && generatorType >= 0) {
    std::vector<data::Obtainable> held;
    inventory->GetObtainablesForType(generatorType, held);
    // Several stacks of the same generator add up: amounts of 2 and 1 make 3 missions.
    for (const data::Obtainable& entry : held) generatorsByType[entry.SubType] += entry.Amount;
  }
  SavedMissions& saved = internalData->missionSaveData;
  // Adds the generators that have entries but are no longer in the inventory, with an amount of 0,
  // and leaves held amounts alone. Without this a generator whose last unit was spent would be
  // missing from the loop below and keep its missions.
  for (const auto& [generator, entries] : saved) generatorsByType.try_emplace(generator, 0);

  const auto table = gameData ? gameData->Marchless() : nullptr;
  bool changed = false;
  for (const auto& [generator, amount] : generatorsByType) {
    const data::MarchlessGenerator* row = table ? table->GetGenerator(generator) : nullptr;
    if (row == nullptr) {
      Debug::LogError(kFilter, fmt::format("The held generator {} is not in the marchless table; its missions stay as they are.",
                                           generator));
      continue;
    }
    // Has to come before the cast to size_t: a negative amount would turn into a huge count, and
    // the filling loop would draw entries almost without end.
    if (amount < 0 || amount > MAX_HELD_MISSIONS) {
      Debug::LogError(kFilter, fmt::format("The generator {} is held {} times, past the {} missions a generator keeps; its "
                                           "missions stay as they are.",
                                           generator, amount, MAX_HELD_MISSIONS));
      continue;
    }
    auto& entries = saved[generator];
    const auto count = static_cast<size_t>(amount);
    if (count > entries.size()) {
      changed = true;
      // Existing entries stay in front and new ones are appended: with 3 held and 1 saved, two are
      // drawn and the first mission stays as it was.
      while (entries.size() < count) {
        const int32_t minimum = Boosted(row->LevelMin, dataCenter.get());
        const int32_t maximum = Boosted(row->LevelMax, dataCenter.get());
        // Draws just for a real range; with equal or reversed bounds the maximum is taken, so 4
        // and 4 give 4, and 6 and 4 give 4 too.
        const int32_t level = minimum < maximum ? random.Range(minimum, maximum) : maximum;
        const int32_t seed = random.Range(0, MAX_SEED);
        entries.emplace_back(level, seed);
      }
    } else if (count < entries.size()) {
      if (auto marked = markedForRemoval.find(generator); marked != markedForRemoval.end()) {
        std::vector<int32_t>& seeds = marked->second;
        // Walks from the back so that erasing does not shift the indexes still to come. A match
        // uses up its mark, so one mark removes one entry even if two share the seed. With seeds
        // 11, 22, 33, two held and 22 marked, 11 and 33 remain.
        for (size_t i = entries.size(); i-- > 0;) {
          const auto match = std::find(seeds.begin(), seeds.end(), entries[i].s);
          if (match == seeds.end()) continue;
          seeds.erase(match);
          entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      changed = true;
      while (entries.size() > count) entries.pop_back();
    }
  }
  return changed;
}

// Derives the whole mission list from the saved entries. The draws come from the entry's seed, so
// a rebuild under unchanged tables and conditions leads to the same missions again. An entry that
// gives no mission is skipped but stays saved.
void BountyManager::BuildMissions() {
  std::vector<MarchlessSim::Mission> missions;
  const auto table = gameData ? gameData->Marchless() : nullptr;
  const auto trees = gameData ? gameData->Probability() : nullptr;
  // The table can be non-null just when gameData is, which is why gameData is dereferenced below
  // without another test.
  if (table && trees) {
    for (const auto& [generator, entries] : internalData->missionSaveData) {
      if (entries.empty()) continue;
      const data::MarchlessGenerator* row = table->GetGenerator(generator);
      if (row == nullptr) continue;
      for (const data::BountySaveData& entry : entries) {
        // Declared inside the loop so that the context step, and with it the level, belongs to one
        // entry; it must exist before the tree is executed, because the conditions may read the
        // level.
        std::optional<SimFluidContext::Step> step;
        if (conditionEvaluator) {
          step.emplace(conditionEvaluator->Context().StepUp());
          conditionEvaluator->Context().Set(SimFluidContext::Key::Level, library::Value(entry.l));
        }
        try {
          ProbabilityTreeExecutor executor(trees, conditionEvaluator,
                                           std::make_shared<library::AshveldSharedRandom>(SignExtended(entry.s)));
          const auto results = executor.Generate(row->MissionTree.value_or(std::string()));
          if (results.empty()) {
            Debug::LogWarning(kFilter, fmt::format("The mission tree of the generator {} drew nothing for the seed {}.",
                                                   generator, entry.s));
            continue;
          }
          // The first result alone decides the mission; an empty or unknown reference leads to the
          // error below.
          const std::string reference = results.front().Reference.value_or(std::string());
          const data::MarchlessMission* missionRow = reference.empty() ? nullptr : table->GetMission(reference);
          if (missionRow == nullptr) {
            Debug::LogError(kFilter, fmt::format("The mission tree of the generator {} drew \"{}\", which is no mission; "
                                                 "skipped.",
                                                 generator, reference));
            continue;
          }
          MarchlessSim::Mission mission(*missionRow, entry.l);
          // Setup goes on with the executor that picked the mission, so its draws follow those of
          // the pick. Changing the order of the two would change missions already saved as seeds.
          mission.Setup(*gameData, executor, conditionEvaluator.get(), objectiveManager.get());
          mission.seed = entry.s;
          mission.generatorId = generator;
          // The rewards get a fresh generator with the same seed, so they do not depend on how
          // many numbers the pick and Setup have used.
          ProbabilityTreeExecutor rewards(trees, conditionEvaluator,
                                          std::make_shared<library::AshveldSharedRandom>(SignExtended(entry.s)));
          mission.GenerateRewards(*gameData, rewards, conditionEvaluator.get());
          missions.push_back(std::move(mission));
        } catch (const std::exception& error) {
          Debug::LogError(kFilter, fmt::format("The mission of the generator {} with the seed {} cannot be made: {}", generator,
                                               entry.s, error.what()));
        }
      }
    }
  }
  // The list is replaced as a whole, so without the tables the missions become empty while the
  // saved entries remain.
  internalData->SetMissions(std::move(missions));
}

void BountyManager::SaveBlob() {
  if (!blobManager) return;
  try {
    auto saved = blobManager->SaveData(BlobKey, ToBlob(internalData->missionSaveData));
    // A failure that arrives later is swallowed, while one thrown by the call itself is logged.
    // Neither reaches the caller, and the entries in memory stay in use.
    if (saved) saved->RecoverWith([](std::exception_ptr) {});
  } catch (const std::exception& error) {
    Debug::LogWarning(kFilter, fmt::format("The blob \"Bounty\" was not saved: {}", error.what()));
  }
}

void BountyManager::OnMissionInventoryChanged(const std::shared_ptr<InventorySharedData>& pInventory) {
  if (pInventory) inventorySharedData = pInventory;
  // Most of the work is skipped when the number of missions already fits, so a change that leaves
  // the generator counts alone neither saves nor notifies.
  if (!BuildSharedData()) return;
  BuildMissions();
  Debug::Log(kFilter, fmt::format("bounty: {} missions", internalData->GetAllMissions().size()));
  SaveBlob();
  // Comes after the rebuild, so that those who are notified read the new missions.
  sharedData->NotifyChange();
}

// --- fighting -------------------------------------------------------------------------------------

std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> BountyManager::DoBattle(const SimPlayerArmy& pPlayerArmy,
                                                                                           const MarchlessSim::Mission& pMission,
                                                                                           bool pLocalSimulation) {
  // The task handed back is finished by hand. An early failure returns it already failed instead
  // of throwing, so callers have one place to look for errors.
  auto battle = taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
  const auto fail = [&battle](const std::string& pWhy) {
    battle->SetException(std::make_exception_ptr(std::runtime_error(pWhy)));
    return battle;
  };
  if (!gameData || !sharedScriptingManager || !serverConnection) return fail("The bounty battle has no game data, scripts or server.");

  SimPlayerArmy enemies;
  enemies.playerId = PretendPlayerId(*gameData, pMission);
  // A mission without an enemy party leaves the defending army without mercenaries.
  if (pMission.enemyParty) enemies.mercenaries = SimParty(*pMission.enemyParty, *gameData).Mercenaries();
  const std::vector<SimPlayerArmy> attackers{pPlayerArmy};
  const std::vector<SimPlayerArmy> defenders{enemies};
  const int32_t seed = engine::Random::Range(0, MAX_SEED + 1);

  auto options = std::make_shared<library::ValueDictionary>();
  options->insert_or_assign("marchless", library::Value(int32_t{1}));
  // Marked before the request goes out, because the inventory change caused by the fight may
  // arrive before the reply is handled.
  MarkForRemoval(pMission);
  if (auto script = sharedScriptingManager->GetActiveScript()) {
    options->insert_or_assign("bounty", library::Value::Record(std::make_shared<lua::LuaRef>(
                                             LuaDataExtensions::ToLua(pMission.ToScriptRecord(*gameData), *script))));
  }
  std::optional<std::string> json;
  try {
    json = sharedScriptingManager->CreateCombatJSON(attackers, defenders, seed, options);
  } catch (const std::exception& error) {
    return fail(std::string("The bounty battle's combat cannot be made: ") + error.what());
  }
  if (!json) return fail("The bounty battle's combat cannot be made: the scripts gave no combat.");

  auto request = std::make_shared<PerformMarchlessCombatNetRequest>();
  // The server and the local run get the same JSON, so both work from the same armies, seed and
  // options.
  request->battleParams = *json;
  auto sent = serverConnection->SendMessageTask(request, false);
  std::shared_ptr<SimCombatReport> report;
  // The request is already on its way when the local run fails, so the error is kept until the
  // reply comes. A server error then takes precedence over it.
  std::exception_ptr localFailure;
  try {
    if (pLocalSimulation) report = sharedScriptingManager->RunCombat(*json);
  } catch (...) {
    localFailure = std::current_exception();
  }
  // The reply may arrive after the manager is gone. The callback therefore owns copies of what it
  // needs, and tests this token right before the one call that uses the manager itself.
  std::weak_ptr<int> weak = alive;
  sent->ThenRunInMainThread([this, weak, battle, report, localFailure, pLocalSimulation, mission = pMission](
                                const std::shared_ptr<BaseResponseMessage>& pReply) {
        try {
          network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        } catch (...) {
          battle->SetException(std::current_exception());
          return;
        }
        // Without a local run the battle succeeds with a null report, and Reported is not called,
        // so neither the objective event nor the telemetry is sent from here.
        if (!pLocalSimulation) {
          battle->Set(nullptr);
          return;
        }
        if (localFailure) {
          battle->SetException(localFailure);
          return;
        }
        if (!report) {
          battle->SetException(std::make_exception_ptr(std::runtime_error("The bounty battle's local combat gave no report.")));
          return;
        }
        battle->Set(report);
        if (!weak.expired()) Reported(mission, report);
      })
      ->RecoverInMainThreadWith([battle](std::exception_ptr pError) {
        // An outcome that was already set is left as it is.
        if (!battle->IsFinished()) battle->SetException(pError);
      });
  return battle;
}

void BountyManager::Reported(const MarchlessSim::Mission& pMission, const std::shared_ptr<SimCombatReport>& pReport) {
  ITelemetryManager::EventData telemetry;
  telemetry.insert_or_assign("Mission", library::Value(pMission.Reference()));
  telemetry.insert_or_assign("Level", library::Value(pMission.level));
  std::optional<SimFluidContext::Step> step;
  SimFluidContext* context = objectiveManager ? &objectiveManager->FluidContext() : nullptr;
  if (context != nullptr) {
    // The step lasts until the end of the method, so Level, Value and Reward are still in the
    // context when EvaluateEvent runs below; they have to be set before that call.
    step.emplace(context->StepUp());
    context->Set(SimFluidContext::Key::Level, library::Value(pMission.level));
  }
  const auto* combat = dynamic_cast<const CombatReport*>(pReport.get());
  // A defeat and a report of another type both count as 0.
  const int32_t victory = combat != nullptr && combat->LocalPlayerIsVictor() ? combat->VictoryType() : 0;
  telemetry.insert_or_assign("VictoryType", library::Value(victory));
  if (context != nullptr) context->Set(SimFluidContext::Key::Value, library::Value(victory));
  std::shared_ptr<UserSharedData> user = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  if (combat != nullptr && info) {
    // Loot and experience are taken for the current user alone; without an entry for that user the
    // fields are left out rather than sent as zero.
    if (auto found = combat->rewardsByPlayerId.find(info->Id()); found != combat->rewardsByPlayerId.end()) {
      auto loot = library::Value::NewList();
      for (const data::Obtainable& entry : found->second.loot) loot.AsList()->push_back(library::Value::Record(std::make_shared<data::Obtainable>(entry)));
      telemetry.insert_or_assign("Reward", loot);
      int64_t experience = 0;
      // Adds up over the mercenaries in 64 bits: 120 and 80 give 200. The telemetry field "Reward"
      // carries the loot list, whereas the context key Reward gets this sum.
      for (const auto& [mercenary, amount] : found->second.xpByMerc) experience += amount;
      telemetry.insert_or_assign("TotalExperienceGranted", library::Value(experience));
      if (context != nullptr) context->Set(SimFluidContext::Key::Reward, library::Value(experience));
    }
  }
  if (objectiveManager) objectiveManager->EvaluateEvent(OBJECTIVE_EVENT, 1);
  if (telemetryManager) telemetryManager->SendData(TELEMETRY_EVENT, telemetry);
}

}  // namespace vyk::quillon
