// The donation request screens: the options backpack (buckets, option order, request states,
// rebuilds) and the open-requests window over the donation service and the local server (order,
// allies only, the donate button's states, countdowns on hand-driven time).

#include <gtest/gtest.h>
#include "screens/alliance/AllianceSceneParts.h"
#include "platform/engine/Image.h"

#include <chrono>
#include <limits>
#include <map>
#include <set>

#include "app/runtime/Time.h"
#include "core/UserSharedData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/PlayerHoldings.h"
#include "player/UserInfo.h"
#include "screens/alliance/AllianceDonationRequestScreens.h"
#include "social/alliance/AllianceDonationRequestManager.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/support/OwnedMercenary.h"
#include "tests/screens/alliance/AllianceScreensTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/widgets/UITimer.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/IPlayerMercenary.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
// The three ids stay distinct so that a row can be traced to its sender: ME is both the local user
// record and the server's local player, ALLY is added to the alliance record, and LEFT appears
// just in the server's request list.
constexpr int64_t ME = 1001;
constexpr int64_t ALLY = 77;
constexpr int64_t LEFT = 88;  // no longer a member

// An in-memory inventory keyed by the pair of type and subtype. Tests write to held directly; a
// write notifies nobody, so a test that wants listeners to react must call NotifyChange on the
// container as well.
class Holdings final : public InventorySharedData {
 public:
  // Derived from the quantity, so the two answers cannot disagree: an entry stored with 0 counts
  // as not held, just like a pair that was never stored.
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    return GetObtainableQuantity(pType, pSubType) > 0;
  }
  // Looks the pair up with find, which leaves the map unchanged in this const method; an unknown
  // pair reads as 0.
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    const auto found = held.find({pType, pSubType});
    return found == held.end() ? 0 : found->second;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

// The player's mercenaries, keyed by id. The map starts empty, so unless a test fills it the intel
// options have no owned mercenary and are left out of the options list.
class Roster final : public MercenarySharedData {
 public:
  using Owned = testing::OwnedMercenary;

  bool HasMercenary(int32_t pId) const override { return owned.contains(pId); }
  // Returns null for an id that is not in the map, in step with HasMercenary, so callers may test
  // either one.
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    const auto found = owned.find(pId);
    return found == owned.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  std::map<int32_t, std::shared_ptr<Owned>> owned;
};

// Supplies energy amounts to both the backpack and the donation service. The two item calls do
// nothing and return a null task, so code that waits on a used item cannot run against this class.
class EnergyAmounts final : public IInventoryManager {
 public:
  std::shared_ptr<network::ResponseTask> UseItem(int32_t, int32_t) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>&) override { return nullptr; }
  // The lookup with [] creates a 0 entry for an unknown id, so an energy that no test has set
  // reads as 0, which is the "no energy" case.
  int64_t GetCurrentEnergyAmount(int32_t pEnergyId) override { return amounts[pEnergyId]; }
  std::map<int32_t, int64_t> amounts;
};

// A condition evaluator without any evaluation: a condition holds exactly when its text is in the
// holding set. Upgrade and research checks always fail, and the Failures argument is never filled,
// so callers learn just the yes or no.
class Conditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return false; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return false; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return false; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  SimFluidContext context;
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override {
    return holding.contains(pCondition);
  }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return holding.contains(pCondition); }
  // Stops at the first condition that is not in the set; an empty list therefore counts as met.
  bool EvaluateConditions(const std::vector<std::string>& pConditions, Failures*) override {
    for (const auto& condition : pConditions) {
      if (!holding.contains(condition)) return false;
    }
    return true;
  }
  std::set<std::string> holding;
};

// Bucket 20 (energy 1, limit 100): intel for mercenaries 5 and 6, then two resource options (the
// last needs "Farm3", which has a display package; option 2 needs "Hidden", which has none).
// Bucket 21 (energy 2, limit 0) is never listed. Contributions of bucket 20 option 0: 10 gems.
class DonationTables final : public testing::NullGameData {
 public:
  // Fills three separate tables: the requests with their obtainables, the energies, and the
  // display packages. Each storage must be complete before it is moved into its game data object,
  // because that object is then held as const (or, for the packages, is simply not touched again).
  DonationTables() {
    data::AllianceGameDataStorage storage;
    // Builds one option from what varies between them: the obtainables id, the condition (null
    // means none) and the energy cost. The request level is 1 for all of them, which has to match
    // the level that the obtainables are stored under below, and they share reward list 900.
    auto option = [](int32_t pObtainables, const char* pCondition, int64_t pCost) {
      data::AllianceRequest request;
      request.obtainablesId = pObtainables;
      request.contributionRewardObtainablesId = 900;
      if (pCondition != nullptr) request.Condition = std::string(pCondition);
      request.RequestLevel = std::make_shared<data::BoostableInt>(1, std::vector<int32_t>{}, "Player");
      request.EnergyCost = std::make_shared<data::BoostableLong>(pCost, std::vector<int32_t>{}, "Player");
      return request;
    };
    data::AllianceRequestBucket bucket;
    bucket.EnergyId = 1;
    // The position in this list is the option's index, which the tests compare as RequestIndex: 0
    // and 1 are the intel options, 2 needs "Hidden", 3 needs "Farm3" and costs nothing. Reordering
    // the list changes the expectations of nearly all the tests below.
    bucket.requests = {option(100, nullptr, 2), option(101, nullptr, 2), option(102, "Hidden", 2), option(102, "Farm3", 0)};
    storage.requestById.insert_or_assign(20, bucket);
    data::AllianceRequestBucket empty;
    empty.EnergyId = 2;
    // The bucket does hold an option with no condition, so when it is absent from the list the
    // reason can only be the limit of 0 on its energy, not that it has nothing to offer.
    empty.requests = {option(102, nullptr, 1)};
    storage.requestById.insert_or_assign(21, empty);
    // Stores a list under level 1 alone, replacing what the id had before. It writes into storage
    // by reference, so it must not be called once storage has been moved into the alliance data.
    auto level = [&](int32_t pId, std::vector<data::Obtainable> pList) {
      data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> byLevel;
      byLevel.insert_or_assign(1, std::move(pList));
      storage.requestObtainablesByIdThenLevel.insert_or_assign(pId, byLevel);
    };
    // Each entry is type, subtype and amount. Type 3 with subtype 5 is the intel for mercenary 5,
    // and {1, 1, 500} is 500 of the resource that the window tests hold under the key {1, 1}.
    level(100, {{3, 5, 10}});
    level(101, {{3, 6, 10}});
    level(102, {{1, 1, 500}});
    level(900, {{2, 1, 10}});
    alliance = std::make_shared<const AllianceGameData>(std::move(storage));
    data::EnergyGameDataStorage energies;
    data::EnergyData one;
    // This name has to equal the one given to the calendar in UseRefillCalendar; the link between
    // the energy and its refill ticks is the name alone.
    one.Calendar = std::string("Refill");
    one.Limit = std::make_shared<data::BoostableLong>(100, std::vector<int32_t>{}, "Player");
    one.RestoredPerTick = std::make_shared<data::BoostableLong>(5, std::vector<int32_t>{}, "Player");
    energies.energyById.insert_or_assign(1, one);
    data::EnergyData two;
    two.Limit = std::make_shared<data::BoostableLong>(0, std::vector<int32_t>{}, "Player");
    energies.energyById.insert_or_assign(2, two);
    energy = std::make_shared<const EnergyGameData>(std::move(energies));
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageData farm;
    farm.contents["LocNameReference"] = "FARM_3";
    // Packages are found by the hash of the condition text. Storing one for "Farm3" and none for
    // "Hidden" is what separates the two unmet-condition cases: the first can be shown as
    // NeedsCondition, the second falls back to the energy state.
    packages.conditionPackages[CSVToJSONUtil::GetStringHash("Farm3")] = farm;
    displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
  }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const EnergyGameData> Energy() const override { return energy; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  // Null until UseRefillCalendar has run, so tests that do not call it run without refill ticks.
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendar; }
  // The energy's refill calendar: a tick every 10 s from 1 000 s after the epoch.
  void UseRefillCalendar() {
    data::CalendarGameDataStorage storage;
    // The start is in milliseconds and the interval in seconds, so ticks fall at 1000 s, 1010 s
    // and so on up to 1090 s, 1100 s. The tests place the device clock between the last two of
    // these.
    storage.calendars.push_back(
        data::CalendarData::FromSeconds("Refill", 1'000'000, 10, std::numeric_limits<int32_t>::max(), 0));
    calendar = std::make_shared<const CalendarGameData>(std::move(storage));
  }
  std::shared_ptr<const CalendarGameData> calendar;
  std::shared_ptr<const AllianceGameData> alliance;
  std::shared_ptr<const EnergyGameData> energy;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
};

// Holds the replaceable data sources and a backpack wired by hand, without a window or server. A
// test first sets the sources, then calls MakeBackpack and StartPopulating, and reads the result
// from the context through Buckets and Options.
class AllianceDonationScreensTest : public AllianceScreensFixture {
 protected:
  void SetUp() override {
    // Assigned ahead of the base SetUp so that these tables are already in place while the base
    // prepares the test.
    boundGameData = tables;
    AllianceScreensFixture::SetUp();
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    // The container handle is kept because NotifyChange on it is how a test announces an inventory
    // change.
    inventoryContainer = h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  }
  // Creates the backpack on its own UI object and fills by hand the fields it works with. It is
  // not populating yet, so a test can still replace the device clock before the first build. The
  // object goes into made, which TearDown destroys.
  AllianceDonationRequestBackpack* MakeBackpack() {
    engine::GameObject* root = engine::GameObject::CreateUI("DonationOptions");
    made.push_back(root);
    // Kept in the fixture because Buckets reads through it; MakeBackpack must therefore come
    // before any call to Buckets.
    context = root->AddComponent<UIModelContextBase>();
    auto* backpack = root->AddComponent<AllianceDonationRequestBackpack>();
    backpack->Context = context;
    backpack->CurrentBackpackKey = "Backpack";
    backpack->ListKey = "Buckets";
    backpack->gameData = tables;
    backpack->dataCenter = h.dataCenter;
    backpack->inventory = energies;
    backpack->conditions = conditions;
    return backpack;
  }
  // Fetches the list from the context anew on each call, and gives null when the backpack has not
  // written it. After a rebuild call it again instead of keeping the earlier pointer.
  library::ValueListPtr Buckets() {
    library::ValueListPtr list;
    context->SearchWithKey("Buckets", list, false);
    return list;
  }
  // Unpacks the option dictionaries of one bucket in the order they are listed. It expects a
  // non-null list, a valid bucket position and a bucket that carries RequestOptionList; check the
  // list's size first, as nothing here is tested before it is dereferenced.
  static std::vector<library::ValueDictionaryPtr> Options(const library::ValueListPtr& pBuckets, size_t pBucket) {
    std::vector<library::ValueDictionaryPtr> options;
    const auto& bucket = *pBuckets->at(pBucket).GetIf<library::ValueDictionaryPtr>();
    for (const Value& option : **bucket->at("RequestOptionList").GetIf<library::ValueListPtr>()) {
      options.push_back(*option.GetIf<library::ValueDictionaryPtr>());
    }
    return options;
  }
  void TearDown() override {
    // The objects go first, while the data center and the other services of the base fixture still
    // exist.
    for (engine::GameObject* object : made) engine::Destroy(object);
    AllianceScreensFixture::TearDown();
  }

  // These are shared pointers so that a test can change a source after the backpack or service has
  // received it, for example drain the energy and then rebuild.
  std::shared_ptr<DonationTables> tables = std::make_shared<DonationTables>();
  std::shared_ptr<Holdings> holdings = std::make_shared<Holdings>();
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  std::shared_ptr<EnergyAmounts> energies = std::make_shared<EnergyAmounts>();
  std::shared_ptr<Conditions> conditions = std::make_shared<Conditions>();
  std::vector<engine::GameObject*> made;
  UIModelContextBase* context = nullptr;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
};

template <class T>
T At(const library::ValueDictionaryPtr& pContext, const char* pKey) {
  // A missing key and a value of another type both give T{}. A comparison with 0, false or an
  // empty string thus cannot tell "written as that" from "not written", and T must be the exact
  // stored type: int32_t for RequestIndex but int64_t for CreateTime.
  const auto found = pContext->find(pKey);
  if (found == pContext->end()) return T{};
  const T* value = found->second.GetIf<T>();
  return value ? *value : T{};
}

TEST_F(AllianceDonationScreensTest, IntelForHigherLevelMercenariesComesFirstThenTheOptionsInTheirOrder) {
  // Mercenary 6 has the higher level, 30 against 12, though its option comes second in the table.
  // That makes sorting by level visible in the result.
  roster->owned = {{5, std::make_shared<Roster::Owned>(5, 12)}, {6, std::make_shared<Roster::Owned>(6, 30)}};
  conditions->holding = {"Farm3"};
  // One energy lies between nothing and the cost of 2, the value at which the button state and the
  // affordability flag give different answers.
  energies->amounts[1] = 1;
  auto* backpack = MakeBackpack();
  backpack->StartPopulating();
  const auto buckets = Buckets();
  ASSERT_TRUE(buckets);
  ASSERT_EQ(buckets->size(), 1u) << "bucket 21 has no positive energy limit";
  const auto& bucket = *buckets->at(0).GetIf<library::ValueDictionaryPtr>();
  EXPECT_EQ(At<int32_t>(bucket, "RequestID"), 20);
  EXPECT_EQ(At<int64_t>(bucket, "EnergyAmount"), 1);
  EXPECT_EQ(At<int64_t>(bucket, "EnergyLimit"), 100);
  EXPECT_EQ(At<int64_t>(bucket, "EnergyRestoredPerTick"), 5);
  const auto options = Options(buckets, 0);
  std::vector<int32_t> order;
  for (const auto& option : options) order.push_back(At<int32_t>(option, "RequestIndex"));
  // Traced: option 1 is for mercenary 6 at level 30, option 0 for mercenary 5 at level 12, and
  // then the resource options 2 and 3 keep their table order. RequestIndex stays the table
  // position, whatever place the row is shown in.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 0, 2, 3}));
  EXPECT_EQ(At<std::string>(options[0], "RequestType"), "Intel");
  EXPECT_EQ(At<std::string>(options[2], "RequestType"), "Resource");
  // 1 energy, a cost of 2: enabled (the state looks at the amount) but not affordable.
  EXPECT_EQ(At<std::string>(options[0], "RequestState"), "RequestEnabled");
  EXPECT_FALSE(At<bool>(options[0], "HasAvailableEnergy"));
  // Option 3 costs 0, so an amount of 1 covers it while the same amount falls short of the others'
  // cost of 2.
  EXPECT_TRUE(At<bool>(options[3], "HasAvailableEnergy"));
  // An unmet condition without a display package shows the energy state.
  EXPECT_EQ(At<std::string>(options[2], "RequestState"), "RequestEnabled");
  EXPECT_EQ(At<std::string>(options[2], "Condition"), "Hidden");
  EXPECT_EQ(At<std::string>(options[3], "RequestState"), "RequestEnabled") << "Farm3 holds";

  // Three sources change at once and none of them notifies, so the next build has to be asked for
  // directly through SetCustomDataPopulation.
  conditions->holding.clear();
  energies->amounts[1] = 0;
  roster->owned.erase(5);
  backpack->SetCustomDataPopulation(nullptr);
  const auto rebuilt = Options(Buckets(), 0);
  order.clear();
  for (const auto& option : rebuilt) order.push_back(At<int32_t>(option, "RequestIndex"));
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3})) << "intel for a mercenary not owned is left out";
  // With 1 energy this option was enabled although it cost 2; with 0 it is disabled. The state
  // depends on having some energy at all, not on covering the cost.
  EXPECT_EQ(At<std::string>(rebuilt[0], "RequestState"), "RequestDisabled");
  EXPECT_FALSE(At<bool>(rebuilt[0], "HasAvailableEnergy"));
  // The energy is 0 here too, so an unmet condition that has a display package takes precedence
  // over RequestDisabled. Option 2, whose condition has no package, does not get this state.
  EXPECT_EQ(At<std::string>(rebuilt[2], "RequestState"), "NeedsCondition") << "Farm3 has something to show";
  EXPECT_TRUE(At<bool>(rebuilt[2], "HasAvailableEnergy")) << "a cost of 0";
}

TEST_F(AllianceDonationScreensTest, TheBackpackRebuildsOnInventoryChangesOnlyWhilePopulating) {
  auto* backpack = MakeBackpack();
  backpack->StartPopulating();
  // Counted after StartPopulating, so whatever builds the start itself caused are part of the
  // baseline.
  const int first = backpack->Builds();
  // The holdings have not changed; the notification alone is enough to trigger one build.
  inventoryContainer->NotifyChange();
  EXPECT_EQ(backpack->Builds(), first + 1);
  // After this call the backpack must ignore the container, otherwise a closed list would go on
  // rebuilding with each inventory change.
  backpack->EndPopulating();
  inventoryContainer->NotifyChange();
  EXPECT_EQ(backpack->Builds(), first + 1);
}

TEST_F(AllianceDonationScreensTest, APassedRefillTickRebuildsTheListOnce) {
  tables->UseRefillCalendar();
  auto* backpack = MakeBackpack();
  // The device clock stands 5 s before a tick.
  backpack->deviceClock = [] { return CalendarUtility::Clock::time_point(std::chrono::milliseconds(1'000'000 + 95'000)); };
  // The clock has to be set before this, because the countdown is worked out while the list is
  // built.
  backpack->StartPopulating();
  const auto& bucket = *Buckets()->at(0).GetIf<library::ValueDictionaryPtr>();
  const auto countdown = bucket->at("EnergyTickTime").AsRecord<const library::ElapsedTime>();
  ASSERT_TRUE(countdown);
  // The total is the calendar's interval of 10 s. The clock stands at 1095 s and the next tick is
  // at 1100 s, which leaves 5 s.
  EXPECT_NEAR(countdown->Total(), 10.0F, 0.01F);
  EXPECT_NEAR(countdown->Remaining(), 5.0F, 0.01F);
  const int first = backpack->Builds();
  // A frame is a tenth of a second, so this stops 1 s short of the tick; the 20 frames after it
  // reach 6 s.
  h.Frames(40);  // 4 s
  EXPECT_EQ(backpack->Builds(), first);
  h.Frames(20);  // past the tick
  // The device clock is frozen, so the rebuilt list starts again with 5 s left. About 1 s of that
  // has passed by now, so a second build would mean that the old countdown was still running.
  EXPECT_EQ(backpack->Builds(), first + 1) << "once: the rebuild replaces the countdowns";
}

// The open-requests window over the donation service and the local server.
class DonationWindowTest : public AllianceDonationScreensTest {
 protected:
  // Called from the test body, not from SetUp, because some tests must first install a clock, a
  // calendar or texts. Its steps depend on each other: server, alliance record, donation service,
  // bindings, then the window. Wrap the call in ASSERT_NO_FATAL_FAILURE, since a failed ASSERT in
  // here leaves just this function.
  void Start() {
    localserver::SocialOptions options;
    options.localPlayerId = ME;
    // Each entry gives the sender, bucket, option index, creation time, time left in milliseconds
    // and what is asked for. Creation order (100, 101, 102) differs from expiry order, so sorting
    // by the wrong field shows up in the tests.
    options.donationRequests = {{ALLY, 20, 0, 100, 60'000, {{1, {{1, 500}}}}},
                                {ME, 20, 2, 101, 120'000, {{1, {{1, 500}}}}},
                                {ALLY, 20, 3, 102, 30'000, {{1, {{1, 5000}}}}},
                                {LEFT, 20, 0, 103, 90'000, {{1, {{1, 1}}}}}};
    StartServer(std::move(options));
    // A fatal failure inside StartServer returns from StartServer only; without this check the
    // setup would go on without a working server.
    if (HasFatalFailure()) return;
    // The alliance record: the player and one ally (LEFT is gone).
    auto record = std::make_shared<AllianceSharedDataInternal>();
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = 42;
    record->ReceiveMyAllianceInfo(info);
    // LEFT is not added on purpose of the filter check: the server still reports that member's
    // request, and the member list is what decides that it is not shown.
    for (const int64_t member : {ME, ALLY}) {
      record->ReceiveMyAllianceMemberInfo(
          std::make_shared<AllianceMemberInfo>(member, "M", 0, library::Point2D(0, 0), 1, 0, 10, 0, 0, 1, false));
    }
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::shared_ptr<AllianceSharedData>(record));
    donations = std::make_shared<AllianceDonationRequestManager>(connection, h.dataCenter, tables, energies);
    container.BindInstance<IAllianceDonations>(donations);  // what the rows' server actions send through
    // Initialization is a coroutine that advances as frames are pumped, so the next line waits
    // until the service reports that it is ready before a window can ask it for requests.
    routine = h.mainLoop->StartRoutine(donations->InitializeManager());
    ASSERT_TRUE(Pump([&] { return donations->IsInitialized(); }));
    // This amount covers the 500 asked at creation time 100 but not the 5000 asked at 102, which
    // yields one enabled and one disabled donate button.
    holdings->held[{1, 1}] = 1000;
    // The options' bucket has energy and option 3's condition holds: its request can be sent.
    energies->amounts[1] = 1;
    conditions->holding = {"Farm3"};
    // The options panel inside the window is not wired by hand as in MakeBackpack, so these two
    // bindings have to exist before OpenWindow.
    container.BindInstance<IInventoryManager>(energies);
    container.BindInstance<IConditionEvaluator>(conditions);
    Stack()->OpenWindow(std::make_shared<AllianceDonationRequestUIData>());
    Settle();
    window = Top<AllianceDonationRequestUI>("HUD");
    ASSERT_NE(window, nullptr);
  }
  // Reads the list afresh on each call, so it can serve as the condition of a Pump loop. A list
  // that has not been written yet gives an empty result instead of a failure.
  std::vector<library::ValueDictionaryPtr> Incoming() {
    library::ValueListPtr list;
    std::vector<library::ValueDictionaryPtr> out;
    if (!window->Context->SearchWithKey("IncomingDonationRequests", list, false) || !list) return out;
    for (const Value& entry : *list) out.push_back(*entry.GetIf<library::ValueDictionaryPtr>());
    return out;
  }
  // The shown rows of the window's list pList (the copies of its row pRow).
  std::vector<engine::GameObject*> Rows(engine::Transform* pList, const char* pRow) const {
    std::vector<engine::GameObject*> rows;
    // A null list gives no rows, so a path that was not found shows up as a wrong row count. The
    // result follows the order of the children, which is the order the tests compare.
    for (int i = 0; pList != nullptr && i < pList->childCount(); ++i) {
      engine::GameObject* row = pList->GetChild(i)->gameObject();
      // Matches by the start of the name and skips children that are switched off, so just the
      // rows on display are counted.
      if (row->name().starts_with(pRow) && row->activeSelf()) rows.push_back(row);
    }
    return rows;
  }
  // Presses the control pButton of the first shown row of pList whose context holds pValue under
  // pKey; false when there is no such row or the control cannot be pressed.
  template <class T>
  bool PressRow(engine::Transform* pList, const char* pRow, const char* pKey, T pValue, const char* pButton) {
    for (engine::GameObject* row : Rows(pList, pRow)) {
      auto* context = row->GetComponent<UIModelContextBase>();
      T value{};
      // T is deduced from the argument and must match the stored type, which is why callers write
      // int64_t{100} for CreateTime and int32_t{3} for RequestIndex. The first matching row
      // decides the result; later ones are not tried.
      if (context != nullptr && context->SearchWithKey(pKey, value, false) && value == pValue) {
        return ::vyk::testing::UIProbe::Press(*row, pButton);
      }
    }
    return false;
  }
  engine::Transform* IncomingList() const { return window->transform()->Find(AllianceDonationRequestUI::INCOMING_LIST); }
  void TearDown() override {
    // The service was built on the connection and the data center, so the fixture lets go of it
    // before the base class takes those down.
    donations.reset();
    AllianceDonationScreensTest::TearDown();
  }

  std::shared_ptr<AllianceDonationRequestManager> donations;
  engine::Coroutine routine;
  AllianceDonationRequestUI* window = nullptr;
};

TEST_F(DonationWindowTest, TheWindowListsTheAlliesRequestsLatestExpiryFirstWithTheirButtonStates) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(Read<int64_t>(window->Context.Get(), "PlayerID"), ME);
  const auto incoming = Incoming();
  ASSERT_EQ(incoming.size(), 3u) << "the request of a member who left is not listed";
  std::vector<int64_t> created;
  for (const auto& request : incoming) created.push_back(At<int64_t>(request, "CreateTime"));
  // By time left this is 120 s, 60 s and 30 s. Sorting by creation time in either direction would
  // give a different sequence.
  EXPECT_EQ(created, (std::vector<int64_t>{101, 100, 102}));
  EXPECT_EQ(At<std::string>(incoming[0], "DonateButtonState"), "NoDonateButton") << "one's own request";
  EXPECT_EQ(At<std::string>(incoming[1], "DonateButtonState"), "DonateButtonEnabled");
  EXPECT_EQ(At<std::string>(incoming[2], "DonateButtonState"), "DonateButtonDisabled") << "5000 food asked, 1000 held";
  EXPECT_EQ(At<int64_t>(incoming[1], "PlayerID"), ALLY);
  EXPECT_EQ(At<int32_t>(incoming[1], "RequestIndex"), 0);
  const auto countdown = incoming[1]->at("ExpireTime").AsRecord<const library::ElapsedTime>();
  ASSERT_TRUE(countdown);
  // The tolerance of a second allows for the frames that ran while the window opened and settled.
  EXPECT_NEAR(countdown->Total(), 60.0F, 1.0F);
  const auto* rewards = incoming[1]->at("RewardObtainableList").GetIf<library::ValueListPtr>();
  ASSERT_TRUE(rewards && *rewards);
  EXPECT_EQ((*rewards)->size(), 1u);
  // The window's own options panel lists the one bucket with an energy limit.
  library::ValueListPtr options;
  ASSERT_TRUE(window->Context->SearchWithKey("DonationOptions", options, false));
  ASSERT_TRUE(options);
  EXPECT_EQ(options->size(), 1u);
}

TEST_F(DonationWindowTest, ADonationClosesTheRequestAndAnExpiredOneLeavesWithTheNextChange) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The list data is already there after Start; this frame lets the row objects be in place before
  // they are counted and pressed.
  PumpFrames(1);
  ASSERT_EQ(Rows(IncomingList(), AllianceDonationRequestUI::INCOMING_ROW).size(), 3U) << "one row per listed request";
  // The donate button of the ally's request made at 100.
  ASSERT_TRUE(PressRow(IncomingList(), AllianceDonationRequestUI::INCOMING_ROW, "CreateTime", int64_t{100},
                       AllianceDonationRequestUI::DONATE_BUTTON));
  // The row goes away once the donation has made its way through the local server, so the test
  // waits for the list instead of checking right after the press. Requests 101 and 102 remain.
  ASSERT_TRUE(Pump([&] { return Incoming().size() == 2u; }));
  const auto donated = Sent("DonateAllianceRequestNetRequest");
  ASSERT_EQ(donated.size(), 1U);
  // The member and the creation time together name the request, as one member may have several
  // open: ALLY has two here.
  EXPECT_EQ(donated[0]["targetMemberId"], ALLY);
  EXPECT_EQ(donated[0]["createdTime"], 100);
  // 31 s later the 30 s request has expired; it stays listed until the record changes.
  PumpFrames(310);
  EXPECT_EQ(Incoming().size(), 2u);
  // The request button of the options panel's option 3 of bucket 20 (its intel options are for
  // mercenaries the player does not own, so they are not listed).
  engine::Transform* options = window->transform()->Find(AllianceDonationRequestUI::OPTIONS_LIST_KEY);
  const auto buckets = Rows(options, AllianceDonationRequestUI::BUCKET_ROW);
  ASSERT_EQ(buckets.size(), 1U);
  ASSERT_TRUE(PressRow(buckets[0]->transform()->Find(AllianceDonationRequestUI::OPTION_LIST), AllianceDonationRequestUI::OPTION_ROW,
                       "RequestIndex", int32_t{3}, AllianceDonationRequestUI::REQUEST_BUTTON));
  // The count is 2 both before and after, since the new request arrives as the expired one leaves.
  // The index of the first row tells the states apart: it is 2 before and 3 after. The size check
  // comes first so that an empty list is never indexed.
  ASSERT_TRUE(Pump([&] { return Incoming().size() == 2u && At<int32_t>(Incoming()[0], "RequestIndex") == 3; }));
  std::vector<int32_t> indexes;
  for (const auto& request : Incoming()) indexes.push_back(At<int32_t>(request, "RequestIndex"));
  // The expired request also had index 3, so had it stayed the result would be 3, 2, 3. Index 2 is
  // the player's own request from the start, with under 90 s left.
  EXPECT_EQ(indexes, (std::vector<int32_t>{3, 2})) << "the new request (3600 s) first, the expired one gone";
  const auto submitted = Sent("SubmitAllianceRequestNetRequest");
  ASSERT_EQ(submitted.size(), 1U);
  EXPECT_EQ(submitted[0]["requestId"], 20);
  EXPECT_EQ(submitted[0]["requestIndex"], 3);
}

// Each open request shows the time left until it expires (latest first: 120 s, 60 s, 30 s), and
// the options' bucket the time until its energy next refills.
TEST_F(DonationWindowTest, EachRequestShowsItsTimeLeftAndTheBucketItsNextRefill) {
  using ::vyk::testing::UIProbe;
  // The timers' clock is shared by all of them. Restoring it in the destructor also covers the
  // case where an ASSERT leaves the test early.
  struct FixedClock {
    FixedClock() { UITimer::SetClock([] { return UITimer::TimePoint(std::chrono::seconds(5'000'000)); }); }
    ~FixedClock() { UITimer::SetClock(nullptr); }
  } fixedClock;
  // Installed before Start, so that the window's options panel finds the calendar from its first
  // build.
  tables->UseRefillCalendar();
  ASSERT_NO_FATAL_FAILURE(Start());
  // The device clock stands 7 s before a refill tick.
  auto* options = alliancescene::Part<AllianceDonationRequestBackpack>(window->transform(), "DonationOptions");
  ASSERT_NE(options, nullptr);
  options->deviceClock = [] { return CalendarUtility::Clock::time_point(std::chrono::milliseconds(1'000'000 + 93'000)); };
  // The panel was first built with its default device clock; this build replaces that countdown
  // with one worked out from 1093 s, 7 s before the tick at 1100 s.
  options->SetCustomDataPopulation(nullptr);
  PumpFrames(3);
  std::vector<std::string> left;
  for (engine::GameObject* row : Rows(IncomingList(), AllianceDonationRequestUI::INCOMING_ROW)) {
    left.push_back(UIProbe::LabelText(*row->transform(), "ExpireTime"));
  }
  // Whole seconds, a few frames after the requests arrived.
  EXPECT_EQ(left, (std::vector<std::string>{"00d:00h:01m:59s", "00d:00h:00m:59s", "00d:00h:00m:29s"}));
  const auto buckets = Rows(window->transform()->Find(AllianceDonationRequestUI::OPTIONS_LIST_KEY), AllianceDonationRequestUI::BUCKET_ROW);
  ASSERT_EQ(buckets.size(), 1U);
  // A few frames after the rebuild a little under 7 s remain, which is shown as 6.
  EXPECT_EQ(UIProbe::LabelText(*buckets[0]->transform(), "EnergyTickTime"), "00d:00h:00m:06s");
}

// What a player reads on the rows and what their controls do in each state: a request's
// obtainables with what the player holds; the donate control hidden on one's own request, dimmed
// and doing nothing on one the player cannot cover; an option without energy or with an unmet
// condition dimmed (the condition named) and its request control doing nothing.
TEST_F(DonationWindowTest, TheRowsShowTheirObtainablesAndADisabledStateSendsNothing) {
  using ::vyk::testing::UIProbe;
  testing::UseTexts({{"FARM_3", "Build a farm of level 3"}});
  ASSERT_NO_FATAL_FAILURE(Start());
  PumpFrames(2);
  const auto rows = Rows(IncomingList(), AllianceDonationRequestUI::INCOMING_ROW);
  ASSERT_EQ(rows.size(), 3U);
  const auto created = [](engine::GameObject* pRow) { return Read<int64_t>(pRow->GetComponent<UIModelContextBase>(), "CreateTime"); };
  // Keyed by creation time so that the checks below pick a request by its identity and do not
  // depend on the sort order.
  std::map<int64_t, engine::GameObject*> byCreated;
  for (engine::GameObject* row : rows) byCreated[created(row)] = row;
  ASSERT_EQ(byCreated.size(), 3U);
  engine::GameObject* affordable = byCreated.at(100);
  const auto asked = Rows(affordable->transform()->Find("RequestObtainableList"), "Obtainable");
  ASSERT_EQ(asked.size(), 1U) << "one obtainable asked for";
  EXPECT_EQ(UIProbe::LabelText(*asked[0]->transform(), "Amount"), "500");
  EXPECT_EQ(UIProbe::LabelText(*asked[0]->transform(), "InventoryCount"), "1000") << "what the player holds";
  const auto reward = Rows(affordable->transform()->Find("RewardObtainableList"), "Obtainable");
  ASSERT_EQ(reward.size(), 1U) << "one reward";
  EXPECT_FALSE(UIProbe::LabelText(*reward[0]->transform(), "Amount").empty());
  // ShownStates ends each state name with a space, so comparing the whole string also proves that
  // no second state is visible at the same time.
  EXPECT_EQ(UIProbe::ShownStates(*affordable->transform(), AllianceDonationRequestUI::DONATE_STATE), "DonateButtonEnabled ");

  // One's own request offers no donate control.
  engine::GameObject* own = byCreated.at(101);
  EXPECT_EQ(UIProbe::ShownStates(*own->transform(), AllianceDonationRequestUI::DONATE_STATE), "NoDonateButton ");
  EXPECT_FALSE(own->transform()->Find(AllianceDonationRequestUI::DONATE_BUTTON)->gameObject()->activeSelf()) << "hidden on one's own request";
  // A switched-off control refuses the press, unlike the dimmed one further down, which stays
  // visible and is checked by what gets sent.
  EXPECT_FALSE(UIProbe::Press(*own, AllianceDonationRequestUI::DONATE_BUTTON));
  EXPECT_TRUE(affordable->transform()->Find(AllianceDonationRequestUI::DONATE_BUTTON)->gameObject()->activeSelf());

  // 5000 asked, 1000 held: dimmed, and a press sends nothing and locks nothing.
  engine::GameObject* tooMuch = byCreated.at(102);
  EXPECT_EQ(UIProbe::ShownStates(*tooMuch->transform(), AllianceDonationRequestUI::DONATE_STATE), "DonateButtonDisabled ");
  engine::Transform* dim = tooMuch->transform()->Find(std::string(AllianceDonationRequestUI::DONATE_STATE) + "/DonateButtonDisabled/Dimmed");
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->gameObject()->GetComponent<engine::Image>()->sprite(), AllianceDonationRequestUI::DISABLED_LOOK_SPRITE);
  // The return value is ignored because it does not matter whether the press is accepted; what
  // counts is that no donation message follows.
  UIProbe::Press(*tooMuch, AllianceDonationRequestUI::DONATE_BUTTON);
  // Two seconds of frames give a message time to be sent, without which the empty result would
  // prove little.
  PumpFrames(20);
  EXPECT_TRUE(Sent("DonateAllianceRequestNetRequest").empty()) << "a disabled donate control sends nothing";
  EXPECT_EQ(Incoming().size(), 3U);

  // The options: without energy every option is disabled and sends nothing; option 3's unmet
  // condition is named.
  energies->amounts[1] = 0;
  conditions->holding.clear();
  // The changed energy and conditions reach the rows through this build; neither source announces
  // its change.
  alliancescene::Part<AllianceDonationRequestBackpack>(window->transform(), "DonationOptions")->SetCustomDataPopulation(nullptr);
  PumpFrames(3);
  engine::Transform* options = window->transform()->Find(AllianceDonationRequestUI::OPTIONS_LIST_KEY);
  const auto buckets = Rows(options, AllianceDonationRequestUI::BUCKET_ROW);
  ASSERT_EQ(buckets.size(), 1U);
  EXPECT_EQ(UIProbe::LabelText(*buckets[0]->transform(), "EnergyAmount"), "0");
  EXPECT_EQ(UIProbe::LabelText(*buckets[0]->transform(), "EnergyLimit"), "100");
  const auto optionRows = Rows(buckets[0]->transform()->Find(AllianceDonationRequestUI::OPTION_LIST), AllianceDonationRequestUI::OPTION_ROW);
  // The roster is empty, which drops options 0 and 1 and leaves 2 and 3.
  ASSERT_EQ(optionRows.size(), 2U) << "the intel options are for mercenaries the player does not own";
  std::map<int32_t, engine::GameObject*> byIndex;
  for (engine::GameObject* row : optionRows) byIndex[Read<int32_t>(row->GetComponent<UIModelContextBase>(), "RequestIndex")] = row;
  EXPECT_EQ(UIProbe::ShownStates(*byIndex.at(2)->transform(), AllianceDonationRequestUI::REQUEST_STATE), "RequestDisabled ")
      << "no energy, and the unmet condition has nothing to show";
  EXPECT_EQ(UIProbe::LabelText(*byIndex.at(2)->transform(), "EnergyCost"), "2");
  EXPECT_EQ(UIProbe::ShownStates(*byIndex.at(3)->transform(), AllianceDonationRequestUI::REQUEST_STATE), "NeedsCondition ");
  // The label goes from the condition "Farm3" through its display package to the text key FARM_3,
  // and from there to the sentence installed at the start of the test.
  EXPECT_EQ(UIProbe::LabelText(*byIndex.at(3)->transform(), std::string(AllianceDonationRequestUI::REQUEST_STATE) + "/NeedsCondition/ConditionName"),
            "Build a farm of level 3");
  // Option 2 is blocked by the energy and option 3, which costs nothing, by its condition, so both
  // reasons for refusing are pressed here.
  for (const int32_t index : {2, 3}) {
    UIProbe::Press(*byIndex.at(index), AllianceDonationRequestUI::REQUEST_BUTTON);
  }
  PumpFrames(20);
  EXPECT_TRUE(Sent("SubmitAllianceRequestNetRequest").empty()) << "a disabled request control sends nothing";
}

}  // namespace
}  // namespace vyk::quillon::gametest
