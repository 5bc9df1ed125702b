/*
 * Grants items, gear, mercenaries, experience and skill levels by sending requests to the server,
 * and reports the outcome through a task that the caller gets back at once. Item grants run
 * through a tracker that waits for one reply after another; experience is given as an item and
 * then used on the mercenary; a skill rises by repeated passes that pay through the item grant.
 * Start-up prepares the probability tree executor and the simulated inventory. Replies are handled
 * on the main thread, and the experience and skill continuations test a lifetime token before they
 * touch the service.
 */
#include "logic/cheats/CheatManager.h"
#include <climits>
#include <stdexcept>
#include "platform/di/Container.h"
#include <algorithm>
#include <functional>
#include <random>

#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "data/core/SkillGameData.h"
#include "logic/actions/IMercenarySkillUpgrades.h"
#include "net/RequestTimeoutException.h"
#include "net/ServerDisconnectedException.h"
#include "records/CSVToJSONUtil.h"
#include "net/messages/DeveloperMessages.h"
#include "net/messages/MercenariesMessages.h"
#include "net/IQuillonServerConnection.h"
#include "app/runtime/ITaskRunner.h"

#include "log/Debug.h"
#include "logic/probability/ProbabilityTreeExecutor.h"

namespace vyk::quillon {

CheatManager::CheatManager(std::shared_ptr<IGameData> pGameData,
                           std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                           std::shared_ptr<library::ITaskRunner> pTaskRunner,
                           std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                           std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                           std::shared_ptr<IMercenarySkillUpgrades> pMercenaryManager,
                           std::shared_ptr<library::IDataCenter> pDataCenter)
    : gameData(std::move(pGameData)),
      serverConnection(std::move(pServerConnection)),
      taskRunner(std::move(pTaskRunner)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      mercenaryManager(std::move(pMercenaryManager)),
      dataCenter(std::move(pDataCenter)) {}

const std::vector<MethodDeclaration<CheatManager>>& CheatManager::StartupMethods() {
  // Built at the first call and shared by later ones, so the returned reference stays valid.
  static const std::vector<MethodDeclaration<CheatManager>> table = {
      {"InitializeManager", &CheatManager::InitializeManager,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 2,
                                   {"BLOB_MANAGER_READY", "OBJECTIVES_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"Reset", &CheatManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void CheatManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  if (gameData) {
    probabilityTreeExecutor = std::make_shared<::vyk::quillon::ProbabilityTreeExecutor>(*gameData, conditionEvaluator);
  } else {
    // The job still finishes without game data, so the executor can be null on an initialized
    // service.
    Debug::LogError("Cheats", "No game data is bound: the probability tree executor is not made.");
  }
  MakeSimventory();
  FinishInitialization();
}

void CheatManager::MakeSimventory() const {
  // Does nothing once the inventory exists or while no factory is set, so it may be called
  // repeatedly.
  if (simventory || !simventoryFactory) return;
  try {
    simventory = simventoryFactory();
  } catch (const std::exception& error) {
    // Without the global type table the inventory cannot count yet; a later request tries again.
    Debug::LogWarning("Cheats", std::string("The simulated inventory is not made yet: ") + error.what());
  }
}

std::shared_ptr<ISimventory> CheatManager::GetSimventory() const {
  // Before the start-up job has run this returns null without trying the factory.
  if (!simventory && IsInitialized()) MakeSimventory();
  return simventory;
}

void CheatManager::Reset() {
  probabilityTreeExecutor.reset();
  ResetInitialization();
}

namespace {

using network::servermessages::BaseResponseMessage;
using RequestTask = library::ITask<std::shared_ptr<BaseResponseMessage>>;

// Obtainable types with a special path in GrantObtainables; the intel type serves there as a key
// of the given items.
constexpr int32_t MERCENARY_TYPE = 2;
constexpr int32_t MERCENARY_INTEL_TYPE = 3;
constexpr int32_t GEAR_TYPE = 4;

// Adds in place and clamps on overflow: INT64_MAX - 1 plus 5 gives INT64_MAX instead of a wrapped
// negative amount.
void AddSaturating(int64_t& pTotal, int64_t pAmount) {
  if (__builtin_add_overflow(pTotal, pAmount, &pTotal)) pTotal = pAmount > 0 ? INT64_MAX : INT64_MIN;
}

// Waits for the sent requests in sending order, then hires the mercenaries one after the other;
// the first failure ends the grant with it (nobody is hired after a failed request).
struct GrantTracker : std::enable_shared_from_this<GrantTracker> {
  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IDummyTask<void>> result;
  std::vector<std::shared_ptr<RequestTask>> requests;
  std::vector<int32_t> hires;
  // One index over both lists, requests first. With 2 requests and 1 hire, 0 and 1 wait for the
  // requests, 2 sends hires[0], and 3 completes the result.
  size_t next = 0;

  void Step() {
    std::shared_ptr<RequestTask> waiting;
    if (next < requests.size()) {
      waiting = requests[next++];
    } else if (next < requests.size() + hires.size()) {
      const int32_t mercenary = hires[next++ - requests.size()];
      // Unlike the entries of requests, which are already on their way, a hire is sent here, after
      // the replies before it have arrived; the intel it needs is among those.
      waiting = connection->SendMessageTask(std::make_shared<network::servermessages::InstantHireMercNetRequest>(mercenary), true);
    } else {
      result->Done();
      return;
    }
    if (!waiting) {
      result->Done(std::make_exception_ptr(std::runtime_error("A developer grant request could not be sent.")));
      return;
    }
    // The continuations own the tracker: GrantObtainables lets go of its pointer on return, and
    // without this one the tracker would be gone before the reply.
    const auto self = shared_from_this();
    waiting->ThenRunInMainThread([self](const std::shared_ptr<BaseResponseMessage>&) { self->Step(); })
        ->RecoverInMainThreadWith([self](std::exception_ptr pError) { self->result->Done(pError); });
  }
};

}  // namespace

namespace {
// The developer requests exist only in developer builds: elsewhere every cheat fails its task.
bool RefusedOutsideDeveloperBuilds(const std::shared_ptr<library::IDummyTask<void>>& pTask) {
#if defined(VYK_DEBUG)
  (void)pTask;
  return false;
#else
  // The task is completed here, so a caller that gets true must return it as it is and not
  // complete it again.
  pTask->Done(std::make_exception_ptr(std::runtime_error("Cheats exist only in developer builds.")));
  return true;
#endif
}
}  // namespace

std::shared_ptr<library::ITask<void>> CheatManager::GrantObtainables(const std::vector<data::Obtainable>& pObtainables) {
  // Subscribers hear of the grant before the checks below, so also of one that then fails or is
  // empty.
  if (OnGrantObtainables.HasSubscribers()) OnGrantObtainables.Invoke(pObtainables);
  const auto& connection = serverConnection;
  const auto& runner = taskRunner;
  // Null comes back when there is no task runner to make a task; the failures below are reported
  // through the task instead.
  if (!runner) return nullptr;
  auto task = runner->CreateDummyTask<void>();
  if (RefusedOutsideDeveloperBuilds(task)) return task;
  if (pObtainables.empty()) {
    task->Done();
    return task;
  }
  if (!connection) {
    task->Done(std::make_exception_ptr(std::runtime_error("The developer grants have no server connection.")));
    return task;
  }
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  // Type, then subtype, then amount. Repeated obtainables add up: amounts 10 and 20 of the same
  // type and subtype become one entry of 30.
  library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>> items;
  std::vector<int32_t> gear;
  std::vector<int32_t> hires;
  for (const data::Obtainable& obtainable : pObtainables) {
    if (obtainable.Type == MERCENARY_TYPE) {
      // A mercenary comes as the intel its rescue needs, then an instant hire.
      const data::MercenaryData* mercenary = mercenaries ? mercenaries->GetMercenaryFromId(obtainable.SubType) : nullptr;
      if (mercenary == nullptr) {
        // Nothing has been sent yet, so one unknown mercenary anywhere in the list stops the whole
        // grant with no part of it given.
        task->Done(std::make_exception_ptr(std::runtime_error("Unknown mercenary " + std::to_string(obtainable.SubType))));
        return task;
      }
      hires.push_back(mercenary->Id);
      // Amount is not read for a mercenary or for gear: an entry stands for one. A mercenary
      // without acquisition data adds an intel entry of 0.
      AddSaturating(items[MERCENARY_INTEL_TYPE][mercenary->Id], mercenary->Acquisition ? mercenary->Acquisition->requiredIntel : 0);
    } else if (obtainable.Type == GEAR_TYPE) {
      gear.push_back(obtainable.SubType);
    } else {
      AddSaturating(items[obtainable.Type][obtainable.SubType], obtainable.Amount);
    }
  }
  auto tracker = std::make_shared<GrantTracker>();
  tracker->connection = connection;
  tracker->result = task;
  tracker->hires = std::move(hires);
  // The items travel in one request and gear in one request per piece. They are all sent before
  // the first reply is awaited; the tracker just collects the replies in this order.
  if (!items.empty()) {
    tracker->requests.push_back(
        connection->SendMessageTask(std::make_shared<network::servermessages::DebugGiveItemsNetRequest>(std::move(items)), true));
  }
  for (int32_t gearId : gear) {
    tracker->requests.push_back(
        connection->SendMessageTask(std::make_shared<network::servermessages::DebugAddGearNetRequest>(gearId), true));
  }
  // Starts the chain. If the first request could not be sent, the task has already failed when it
  // is returned.
  tracker->Step();
  return task;
}

int32_t CheatManager::ExperienceItemId() {
  // Hashed at the first call and then reused, since the name does not change.
  static const int32_t id = CSVToJSONUtil::GetStringHash("MercExpGoofyHackToGrantExperience");
  return id;
}

// Runs in three steps: give the experience item, use it on the mercenary, then add the experience
// to the simulated mercenary. A lost give request is tried again later; a failed use request ends
// the task with its error.
std::shared_ptr<library::ITask<void>> CheatManager::GrantMercenaryExperience(const std::shared_ptr<SimMercenary>& pSimMerc, int64_t pExp,
                                                                             std::shared_ptr<library::IDummyTask<void>> pDummyTask) {
  const auto& connection = serverConnection;
  const auto& runner = taskRunner;
  // Retries and queued entries pass their task in, so the task the first caller holds is the one
  // that gets completed.
  std::shared_ptr<library::IDummyTask<void>> result = pDummyTask;
  if (!result) {
    if (!runner) return nullptr;
    result = runner->CreateDummyTask<void>();
  }
  if (RefusedOutsideDeveloperBuilds(result)) return result;
  if (!pSimMerc) {
    result->Done(std::make_exception_ptr(std::runtime_error("No mercenary to give experience to.")));
    return result;
  }
  const int32_t item = ExperienceItemId();
  library::OrderedMap<int32_t, library::OrderedMap<int32_t, int64_t>> items;
  items[0][item] = pExp;
  const auto give = connection ? connection->SendMessageTask(std::make_shared<network::servermessages::DebugGiveItemsNetRequest>(std::move(items)), true)
                               : nullptr;
  // With no connection, or when the request was not sent, the grant waits in the queue with its
  // task open until another experience grant succeeds and takes it up.
  if (!give) {
    experienceQueue.push_back(QueuedExperience{pSimMerc, pExp, result});
    // The entry is added before the test, so 100 may wait and the one that makes it 101 throws to
    // the caller.
    if (experienceQueue.size() > MAX_QUEUED_EXPERIENCE) throw std::runtime_error("Something is seriously wrong with DebugGiveItemsNetRequest");
    return result;
  }
  // The callbacks hold a raw this. The token expires with the service, so they must test it before
  // using a member.
  const std::weak_ptr<int> life = alive;
  give->ThenRunInMainThread([this, life, connection, pSimMerc, pExp, item, result](const std::shared_ptr<BaseResponseMessage>&) {
        if (life.expired()) return;
        library::OrderedMap<int64_t, int64_t> used;
        used[item] = pExp;
        const auto use = connection->SendMessageTask(
            std::make_shared<network::servermessages::UseMercXpItemsNetRequest>(pSimMerc->mercenaryId, std::move(used)), true);
        // The item has already been given at this point, so the task fails rather than joining the
        // queue, which would give the item a second time.
        if (!use) {
          result->Done(std::make_exception_ptr(std::runtime_error("The experience could not be used.")));
          return;
        }
        use->ThenRunInMainThread([this, life, pSimMerc, pExp, result](const std::shared_ptr<BaseResponseMessage>&) {
               if (life.expired()) return;
               // The server has already accepted the experience, so a failure of the local
               // simulation is logged and the task still succeeds.
               try {
                 if (gameData) pSimMerc->AddExp(pExp, *gameData);
               } catch (const std::exception& pError) {
                 Debug::LogError("Cheats", std::string("The simulated mercenary could not take the experience: ") + pError.what());
               }
               result->Done();
               if (!experienceQueue.empty()) {
                 // Copied and popped before the call, because the call may push the same grant to
                 // the back again. One entry is started per success, and its own success starts
                 // the next.
                 QueuedExperience next = experienceQueue.front();
                 experienceQueue.pop_front();
                 GrantMercenaryExperience(next.merc, next.exp, next.dummyTask);
               }
             })
            ->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->Done(pError); });
      })
      ->RecoverInMainThreadWith([this, life, pSimMerc, pExp, result](std::exception_ptr pError) {
        if (life.expired()) return;
        // Only a lost or unanswered request is tried again; a refusal would be refused again.
        bool lost = false;
        try {
          std::rethrow_exception(pError);
        } catch (const network::RequestTimeoutException&) {
          lost = true;
        } catch (const ServerDisconnectedException&) {
          lost = true;
        } catch (...) {
        }
        if (!lost) {
          result->Done(pError);
          return;
        }
        Debug::LogError("Cheats", "DebugGiveItemsNetRequest failed, why? Trying again");
        const auto loop = mainLoopUtility;
        if (!loop) {
          // Without a main loop there is nothing to wait on, so the original error goes to the
          // caller.
          result->Done(pError);
          return;
        }
        // Seeded once and shared by later retries. The random wait of 1 to 3 seconds spreads out
        // grants that were lost together.
        static std::minstd_rand generator{std::random_device{}()};
        const float wait = std::uniform_real_distribution<float>(1.0f, 3.0f)(generator);
        // The wait and the callback are parameters, not captures: a coroutine copies its
        // parameters into its frame, while the captures would die with this temporary lambda
        // before the routine resumes.
        loop->StartRoutine([](float pSeconds, std::function<void()> pThen) -> engine::Routine {
          co_await engine::WaitForSecondsRealtime{pSeconds};
          pThen();
        }(wait, [this, life, pSimMerc, pExp, result] {
          // Hands over the same task; a try that is lost again schedules another in the same way.
          if (!life.expired()) GrantMercenaryExperience(pSimMerc, pExp, result);
        }));
      });
  return result;
}

std::shared_ptr<library::ITask<void>> CheatManager::UpgradeMercenarySkill(int32_t pMercenaryId, int32_t pSkillId, int32_t pTargetLevel) {
  const auto& runner = taskRunner;
  if (!runner) return nullptr;
  auto result = runner->CreateDummyTask<void>();
  if (RefusedOutsideDeveloperBuilds(result)) return result;
  // The -1 says that no upgrade has been paid yet, so the first pass skips the test for a level
  // that did not rise.
  UpgradeSkillPass(pMercenaryId, pSkillId, pTargetLevel, -1, result);
  return result;
}

namespace {
// Waits (real time, at most SKILL_LEVEL_WAIT_SECONDS) until pLevel reads above pAbove, then runs pThen.
constexpr float SKILL_LEVEL_WAIT_SECONDS = 10.0f;
constexpr float SKILL_LEVEL_POLL_SECONDS = 0.05f;
// Parameters are taken by value because they must outlive the call: the routine reads them after
// each suspension.
engine::Routine WaitForSkillLevel(std::function<int64_t()> pLevel, int64_t pAbove, std::function<void()> pThen) {
  // The level is read before the first wait, so one that already shows costs no delay. Time is
  // counted in steps of 0.05, about 200 polls, not measured.
  for (float waited = 0; pLevel() <= pAbove && waited < SKILL_LEVEL_WAIT_SECONDS; waited += SKILL_LEVEL_POLL_SECONDS) {
    co_await engine::WaitForSecondsRealtime{SKILL_LEVEL_POLL_SECONDS};
  }
  // Runs after a timeout too; the next pass tells the two cases apart by reading the level again.
  pThen();
}
}  // namespace

// Buys at most one level, then arranges the next pass. From level 2 with target 4 and a maximum of
// 5, the first pass pays for 3, the second for 4, and the third finds the target reached and
// completes the task.
void CheatManager::UpgradeSkillPass(int32_t pMercenaryId, int32_t pSkillId, int32_t pTargetLevel, int64_t pLevelBefore,
                                    const std::shared_ptr<library::IDummyTask<void>>& pResult) {
  // Holds pResult by reference, so it is for use within this call; the continuations below copy
  // the task instead.
  const auto fail = [&pResult](const std::string& pWhy) { pResult->Done(std::make_exception_ptr(std::runtime_error(pWhy))); };
  const auto& upgrades = mercenaryManager;
  // Looked up afresh in each pass, so a level pushed since the last one is seen.
  const auto roster = dataCenter ? dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto mercenary = roster ? roster->GetMercenaryInstance(pMercenaryId) : nullptr;
  if (!mercenary) return fail("The player holds no mercenary " + std::to_string(pMercenaryId));
  const auto skills = gameData ? gameData->Skills() : nullptr;
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  if (!skills || !mercenaries || !upgrades) return fail("The skill upgrade cheat lacks its services.");
  const int64_t level = mercenary->GetSkillLevel(pSkillId);
  // With 2 as the level before, reading 2 again fails here, while 3 lets the pass go on.
  if (pLevelBefore >= 0 && level <= pLevelBefore) {
    // A paid level that did not show (within the wait after the upgrade's reply) would make the
    // loop pay again and again.
    return fail("The skill did not rise after its upgrade.");
  }
  std::vector<data::Obtainable> cost;
  // The lookups may throw, here or in a later pass run from a routine; the catch turns that into a
  // failed task.
  try {
    // A target above the maximum ends in success at the maximum: target 9 with maximum 5 stops at
    // 5. A skill already there costs nothing.
    if (level >= pTargetLevel || level >= skills->GetSkillMaximumLevel(pSkillId)) {
      pResult->Done();
      return;
    }
    // The first level is an unlock priced in the mercenary's own row; higher ones are priced by
    // the skill data for the level being bought, so level 2 asks for the cost of 3.
    if (level <= 0) {
      const data::MercenaryData* row = mercenaries->GetMercenaryFromId(pMercenaryId);
      const auto entries = row != nullptr ? row->GetSkillData() : std::vector<data::MercenarySkillData>{};
      const auto entry = std::find_if(entries.begin(), entries.end(), [pSkillId](const data::MercenarySkillData& pEntry) { return pEntry.SkillId == pSkillId; });
      if (entry == entries.end()) return fail("The mercenary has no skill " + std::to_string(pSkillId));
      cost = entry->GetUnlockCost();
    } else {
      cost = skills->GetSkillUpgradeCosts(pSkillId, static_cast<int32_t>(level + 1));
    }
  } catch (const std::exception& pError) {
    return fail(pError.what());
  }
  // Subscribers to grants hear of this cost as well. An empty cost comes back as a finished task.
  const auto granted = GrantObtainables(cost);
  if (!granted) return fail("The skill cost could not be granted.");
  const std::weak_ptr<int> life = alive;
  const int32_t nextLevel = static_cast<int32_t>(level + 1);
  granted->ThenRunInMainThread([this, life, upgrades, pMercenaryId, pSkillId, pTargetLevel, level, nextLevel, pResult] {
        if (life.expired()) return;
        const auto upgrade = upgrades->UpgradeMercenarySkill(pMercenaryId, pSkillId, nextLevel);
        if (!upgrade) {
          pResult->Done(std::make_exception_ptr(std::runtime_error("The skill upgrade was not sent.")));
          return;
        }
        upgrade->ThenRunInMainThread([this, life, pMercenaryId, pSkillId, pTargetLevel, level, pResult](const std::shared_ptr<BaseResponseMessage>&) {
               if (life.expired()) return;
               // The reply may come before the push that shows the new level: the next pass
               // waits a while for it.
               const auto loop = mainLoopUtility;
               if (!loop) {
                 // With no main loop to wait on, the level is read at once, so this pass fails
                 // unless the push has already come.
                 UpgradeSkillPass(pMercenaryId, pSkillId, pTargetLevel, level, pResult);
                 return;
               }
               loop->StartRoutine(WaitForSkillLevel(
                   [this, life, pMercenaryId, pSkillId]() -> int64_t {
                     // Above any level waited for, so the wait ends at once. The same value stands
                     // for a mercenary no longer held, which the next pass then reports as an
                     // error.
                     if (life.expired()) return INT64_MAX;
                     const auto roster = dataCenter ? dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
                     const auto held = roster ? roster->GetMercenaryInstance(pMercenaryId) : nullptr;
                     return held ? held->GetSkillLevel(pSkillId) : INT64_MAX;
                   },
                   level, [this, life, pMercenaryId, pSkillId, pTargetLevel, level, pResult] {
                     // Passes on the level from before the upgrade, which the next pass must find
                     // exceeded.
                     if (!life.expired()) UpgradeSkillPass(pMercenaryId, pSkillId, pTargetLevel, level, pResult);
                   }));
             })
            ->RecoverInMainThreadWith([pResult](std::exception_ptr pError) { pResult->Done(pError); });
      })
      ->RecoverInMainThreadWith([pResult](std::exception_ptr pError) { pResult->Done(pError); });
}

}  // namespace vyk::quillon
