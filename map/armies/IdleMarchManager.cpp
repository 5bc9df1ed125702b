/*
 * Runs the player's idle march against the server: fetches its state at startup, starts and ends
 * it, and works out the reward tiers of the chosen display package. Results go into one shared
 * record, which the data container publishes; a start timestamp of 0 there means no march is out.
 * Choosing a reward saves the choice first, then sends the start request, and sets the timestamp
 * once the server accepts. Ending reports the rewards from the reply and clears the timestamp.
 * Replies arrive in main-thread continuations, which look at a shared alive flag before they touch
 * the service.
 */
#include "map/armies/IdleMarchManager.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "data/core/DisplayPackageGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "log/Debug.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "net/MessageUtil.h"
#include "net/messages/MarchesMessages.h"
#include "player/StandaloneLeaderboardManager.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon::army {

using namespace network::servermessages;

namespace {

constexpr const char* IDLE_TIME_CONDITION = "IdleTime";
constexpr const char* AT_LEAST = "GreaterThanOrEqual";

// Keeps empty parts, so the number of parts is the number of commas plus one, except that an empty
// text gives no part at all.
std::vector<std::string> SplitAtCommas(const std::string& pText) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(pText);
  while (std::getline(stream, part, ',')) parts.push_back(part);
  // getline reports no empty part after a final comma, so it is added here: "a,b," is read as "a"
  // and "b", and this makes it three parts.
  if (!pText.empty() && pText.back() == ',') parts.emplace_back();
  return parts;
}

}  // namespace

// Whole seconds since the march started, from two times in milliseconds: a start at 1000000 and a
// clock at 1090500 give 90. Without a clock or a running march the answer is 0.
int64_t IdleMarchSharedDataInternal::GetIdleMarchElapsedTime() const {
  if (!serverTime || IdleMarchServerTimestamp <= 0) return 0;
  return (serverTime->GetCurrentServerEpochTime() - IdleMarchServerTimestamp) / 1000;
}

// Only the connection and the task runner are required. The other services may be null and are
// tested before they are called, at the price of the feature that needs them.
IdleMarchManager::IdleMarchManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                   std::shared_ptr<IBlobManager> pBlobs,
                                   std::shared_ptr<library::INotificationCenter> pNotifications,
                                   std::shared_ptr<library::IDataCenter> pDataCenter,
                                   std::shared_ptr<IConditionEvaluator> pConditions,
                                   std::shared_ptr<IGameData> pGameData,
                                   std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                   std::shared_ptr<servertime::IServerTimeManager> pServerTime,
                                   std::shared_ptr<ITelemetryManager> pTelemetry)
    : connection(std::move(pConnection)),
      blobs(std::move(pBlobs)),
      notificationCenter(std::move(pNotifications)),
      dataCenter(std::move(pDataCenter)),
      conditions(std::move(pConditions)),
      gameData(std::move(pGameData)),
      taskRunner(std::move(pTaskRunner)),
      serverTime(std::move(pServerTime)),
      telemetry(std::move(pTelemetry)) {
  if (!connection || !taskRunner) throw std::invalid_argument("The idle march service needs the connection and task runner.");
  // Takes the clock from the member, because the constructor's parameter has already been moved
  // from. The record exists even without a data center; then it is just not published, and
  // container stays null.
  sharedData = std::make_shared<IdleMarchSharedDataInternal>(serverTime);
  if (dataCenter) {
    container = dataCenter->CreateDataContainer<IdleMarchSharedData>(IdleMarchSharedData::KEY, sharedData);
  }
}

// Continuations hold their own copy of the pointer to this flag, so they can still read it after
// the service is gone and leave its members alone.
IdleMarchManager::~IdleMarchManager() { *alive = false; }

const std::vector<MethodDeclaration<IdleMarchManager>>& IdleMarchManager::StartupMethods() {
  static const std::vector<MethodDeclaration<IdleMarchManager>> table = {
      {"InitializeInventory", &IdleMarchManager::InitializeInventory,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"SERVER_TIME_MANAGER_READY", "BLOB_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"ResetManager", &IdleMarchManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Builds the executor on first use, for rewards asked for before InitializeInventory has run.
// Throws without game data instead of returning an unusable reference.
ProbabilityTreeExecutor& IdleMarchManager::Executor() {
  if (!probabilityTreeExecutor && gameData) {
    probabilityTreeExecutor = std::make_unique<ProbabilityTreeExecutor>(*gameData, conditions);
  }
  if (!probabilityTreeExecutor) throw std::logic_error("The idle march rewards need the game data.");
  return *probabilityTreeExecutor;
}

engine::Routine IdleMarchManager::InitializeInventory() {
  if (!PrepareForInitialization(false, false)) co_return;
  if (gameData) probabilityTreeExecutor = std::make_unique<ProbabilityTreeExecutor>(*gameData, conditions);
  // Clears the start time before asking, so a failed request, or a reply without a status, leaves
  // "no march" and not the value from before a reset.
  SetTimestamp(0);
  auto status = connection->SendMessageTask(std::make_shared<GetIdleMarchStatusNetRequest>(), false);
  // The request can be finished before its continuation has run. The loop below therefore also
  // waits for this flag, unless the request failed, so that the start time is in place when it is
  // logged.
  auto handled = std::make_shared<bool>(false);
  status->ThenRunInMainThread([this, alive = alive, handled](const std::shared_ptr<BaseResponseMessage>& pReply) {
    *handled = true;
    if (!*alive) return;
    auto reply = std::dynamic_pointer_cast<GetIdleMarchStatusNetResponse>(pReply);
    if (reply && reply->status) SetTimestamp(reply->status->startedAt);
  })->RecoverInMainThreadWith([](std::exception_ptr) {
    Debug::LogWarning(DebugFilterConsts::UTILITY, "The idle march status could not be fetched.");
  });
  while (!status->IsFinished() || (status->Exception() == nullptr && !*handled)) co_await engine::WaitForNextFrame{};
  Debug::Log(DebugFilterConsts::UTILITY,
             sharedData->IsPerformingIdleMarch()
                 ? "Idle march: out for " + std::to_string(sharedData->GetIdleMarchElapsedTime()) + " s."
                 : std::string("Idle march: none out."));
  // The saved choice is not waited for: initialization may finish first, and SetRewardsId then
  // notifies the container when the choice arrives.
  if (blobs) {
    auto saved = blobs->GetData<std::map<std::string, std::string>>(BLOB_KEY);
    saved->ThenRunInMainThread([this, alive = alive](const std::map<std::string, std::string>& pRecord) {
      if (!*alive) return;
      const auto choice = pRecord.find(CHOICE_KEY);
      if (choice != pRecord.end()) SetRewardsId(choice->second);
    })->RecoverInMainThreadWith([](std::exception_ptr) {
      Debug::LogWarning(DebugFilterConsts::UTILITY, "The saved idle march choice could not be read.");
    });
  }
  FinishInitialization();
}

// Only the initialization state is reset here. The timestamp is cleared and the executor rebuilt
// when InitializeInventory runs again.
void IdleMarchManager::ResetManager() { ResetInitialization(); }

const data::DisplayPackageData* IdleMarchManager::FindPackage(const std::string& pReference) const {
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (!packages) return nullptr;
  const data::DisplayPackageData& package = packages->GetFromName(pReference);
  // The table answers an unknown name with its shared empty package, recognised by its address and
  // turned into null. A found pointer refers into the table, which is why SetRewardsId stores a
  // copy.
  return &package == &packages->EmptyPackage() ? nullptr : &package;
}

// One tier for each name in the package's "Times", in that order, all drawn from the same
// "Rewards" tree at the same player level. An unknown package, or one lacking either entry, gives
// no tiers.
std::vector<IdleMarchRewards> IdleMarchManager::GetRewards(const std::string& pReference) {
  std::vector<IdleMarchRewards> tiers;
  const data::DisplayPackageData* package = FindPackage(pReference);
  if (package == nullptr) return tiers;
  const std::string tree = package->Get("Rewards");
  const std::string times = package->Get("Times");
  if (tree.empty() || times.empty()) return tiers;
  const int32_t level = dataCenter ? static_cast<int32_t>(PlayerVariableUtil::GetValue(PlayerVariableUtil::IDLEMARCH_LEVEL,
                                                                                        *gameData, *dataCenter))
                                   : 0;
  for (const std::string& name : SplitAtCommas(times)) {
    // The context step is opened anew for each tier and lives until the end of the loop body, so
    // it covers both the Value set below and the draw that follows.
    std::optional<SimFluidContext::Step> step;
    if (conditions) step.emplace(conditions->Context().StepUp());
    // Stays 0 when the condition is missing or has no "at least" entry on idle time; the tier is
    // still added. The first matching entry decides.
    int64_t seconds = 0;
    if (const auto condition = gameData->GetConditionData(name); condition && condition->conditions) {
      for (const data::Condition& entry : *condition->conditions) {
        if (entry.Type && *entry.Type == IDLE_TIME_CONDITION && entry.ValueOperation && *entry.ValueOperation == AT_LEAST) {
          seconds = static_cast<int64_t>(entry.Value);
          break;
        }
      }
    }
    // Draws as if the march had lasted one second longer than the tier's threshold: for 3600 the
    // context holds 3601, while the tier itself is recorded with 3600.
    if (conditions) conditions->Context().Set(SimFluidContext::Key::Value, library::Value(seconds + 1));
    auto drawn = Executor().Generate(tree);
    tiers.push_back(IdleMarchRewards{seconds, gameData->ConvertToObtainables(drawn, level)});
  }
  return tiers;
}

// An empty reference keeps the present choice. An unknown one is still stored as the choice, with
// a null package and no tiers. Package and tiers are replaced by new objects, never altered in
// place, and the container is notified only after all of it is set.
void IdleMarchManager::SetRewardsId(const std::string& pReference) {
  if (pReference.empty()) return;
  const data::DisplayPackageData* package = FindPackage(pReference);
  sharedData->CurrentDisplayPackage = package ? std::make_shared<const data::DisplayPackageData>(*package) : nullptr;
  sharedData->currentRewards = std::make_shared<const std::vector<IdleMarchRewards>>(GetRewards(pReference));
  *currentRewardId = pReference;
  if (container) container->NotifyChange();
}

void IdleMarchManager::SetTimestamp(int64_t pTimestamp) {
  sharedData->IdleMarchServerTimestamp = pTimestamp;
  if (container) container->NotifyChange();
}

// Saves the choice and then starts the march. When the current package already carries this
// reward, saving is skipped and the start request goes out at once. If saving fails, the task
// fails with that error and no start is sent.
std::shared_ptr<library::ITask<void>> IdleMarchManager::SetIdleMarchRewardId(const std::string& pRewardId) {
  auto result = taskRunner->CreateDummyTask();
  const auto& current = sharedData->CurrentDisplayPackage;
  if (current && current->Get("ObtainableReference") == pRewardId) {
    Start(result, pRewardId);
    return result;
  }
  if (!blobs) {
    result->Done(std::make_exception_ptr(std::runtime_error("The idle march reward cannot be saved: no blob store.")));
    return result;
  }
  std::map<std::string, std::string> record;
  record.insert_or_assign(CHOICE_KEY, pRewardId);
  auto saved = blobs->SaveData(BLOB_KEY, std::move(record));
  saved->ThenRunInMainThread([this, alive = alive, result, pRewardId] {
    // The caller's task must end even if the service is gone, so it fails here instead of staying
    // open.
    if (!*alive) {
      result->Done(std::make_exception_ptr(std::runtime_error("The idle march service has ended.")));
      return;
    }
    Start(result, pRewardId);
  })->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
  return result;
}

// The choice and its tiers are published before the server answers, so they remain in place even
// when the start is refused; only the timestamp waits for the reply.
void IdleMarchManager::Start(const std::shared_ptr<library::IDummyTask<void>>& pTask, const std::string& pReference) {
  SetRewardsId(pReference);
  auto started = connection->SendMessageTask(std::make_shared<StartIdleMarchNetRequest>(), false);
  started->ThenRunInMainThread([this, alive = alive, pTask](const std::shared_ptr<BaseResponseMessage>& pReply) {
    // A refused start is no running march: the task fails and the start time stays.
    try {
      network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
    } catch (...) {
      pTask->Done(std::current_exception());
      return;
    }
    // The start time is the clock's reading when the reply is handled, not a value from the reply.
    // It is set before the task ends, so whoever waits on the task finds the march running.
    if (*alive) SetTimestamp(serverTime ? serverTime->GetCurrentServerEpochTime() : 0);
    pTask->Done();
  })->RecoverInMainThreadWith([pTask](std::exception_ptr pError) { pTask->Done(pError); });
}

// An error reply or a failed connection fails the task and leaves the timestamp as it was, so the
// march still counts as out.
std::shared_ptr<library::ITask<void>> IdleMarchManager::EndIdleMarch() {
  auto result = taskRunner->CreateDummyTask();
  auto ended = connection->SendMessageTask(std::make_shared<EndIdleMarchNetRequest>(), false);
  ended->ThenRunInMainThread([this, alive = alive, result](const std::shared_ptr<BaseResponseMessage>& pReply) {
    try {
      network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
    } catch (...) {
      result->Done(std::current_exception());
      return;
    }
    if (*alive) OnEnded(pReply);
    result->Done();
  })->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
  return result;
}

void IdleMarchManager::OnEnded(const std::shared_ptr<BaseResponseMessage>& pReply) {
  auto reply = std::dynamic_pointer_cast<EndIdleMarchNetResponse>(pReply);
  if (!reply) return;
  // An end without rewards shows and reports nothing, but still clears the timestamp below.
  if (reply->Rewards && !reply->Rewards->empty()) {
    if (notificationCenter) {
      notificationCenter->Notify(GameNotifications::SHOW_IMPORTANT_REWARDS, std::string(REWARDS_CONTEXT), *reply->Rewards);
    }
    if (telemetry) {
      // The event names the package chosen at this moment, or "Not Defined" when there is none or
      // it has no "Reference" entry.
      const auto& package = sharedData->CurrentDisplayPackage;
      ITelemetryManager::EventData event;
      event.insert_or_assign("IdleType", library::Value(package && package->HasKey("Reference")
                                                            ? package->Get("Reference")
                                                            : std::string("Not Defined")));
      event.insert_or_assign("Reward", ObtainableExtensions::ToValueList(*reply->Rewards));
      telemetry->SendData(TELEMETRY_EVENT, event);
    }
  }
  SetTimestamp(0);
}

}  // namespace vyk::quillon::army
