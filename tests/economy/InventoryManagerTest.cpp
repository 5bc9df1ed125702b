/*
 * Runs the inventory manager against a scripted local server and checks how held amounts are
 * loaded, replaced, grown over time, used up and announced. A test first prepares the document,
 * game data, server time or script options, then calls Start, which builds the manager from them
 * and runs its initialisation. Deliver hands an update straight to the manager, but listeners hear
 * of it only after enough frames have been run, so most checks on notices follow a loop of frames.
 * The later tests feed the same inventory section in as a binary document and as JSON and expect
 * equal results.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "data/core/UnitGameData.h"
#include "economy/inventory/InventoryManager.h"
#include "net/QuillonProtobufSerializer.h"
#include "net/messages/PlayerDocInventorySection.h"
#include "player/StandaloneLeaderboardManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/EconomyScript.h"

namespace vyk::quillon {
namespace {

using economytest::EconomyGameData;
using economytest::FakePlayerDocument;
using economytest::FakeServerTime;
using data::Obtainable;
using Json = nlohmann::ordered_json;
using PlayerDoc = network::playerdocument::protobuf::PlayerBaseDocumentDTOProto;
using namespace network::servermessages;

// Amounts are keyed by type and sub type, so food is (1, 0). Zero is a valid value for both parts:
// type 0 is a separate type, not a missing one.
constexpr int32_t RESOURCE = 1;
constexpr int32_t FOOD = 0;
constexpr int32_t METAL = 1;

int64_t DeviceNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The inventory service on a real connection to the local server's economy script.
class InventoryManagerTest : public ::testing::Test {
 protected:
  // The manager takes document, gameData and serverTime as they are at this call, so a test that
  // replaces one of these pointers must do so before Start.
  void Start(localserver::EconomyOptions pOptions = {}) {
    // The script is installed before connecting, so its answers are in place for whatever the
    // connection first asks.
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<InventoryManager>(harness.connection, harness.dataCenter, gameData, serverTime,
                                                 harness.mainLoop, document, notifications, nullptr);
    // Listeners are registered before the initialisation runs, so a notice raised by loading the
    // document would be counted.
    harness.dataCenter->RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, wholeListener);
    // Changes to other types leave no trace in typeNotices; a test about another type registers
    // its own listener.
    for (int32_t type : {0, 1, 4}) {
      harness.dataCenter->RegisterOnDataChanged<InventorySharedData>(InventoryUtil::GetDataKey(type), typeListener(type));
    }
    harness.mainLoop->StartRoutine(manager->InitializeInventory());
    // One short frame carries the routine through loading: tests read the amounts directly after
    // Start. It is kept short so that growing amounts do not visibly move.
    harness.Frame(0.01F);
  }
  library::DataContainer<InventorySharedData>::Callback typeListener(int32_t pType) {
    return library::DataContainer<InventorySharedData>::Callback(
        [this, pType](const std::shared_ptr<InventorySharedData>&) { typeNotices.push_back(pType); });
  }
  std::shared_ptr<InventorySharedData> Inventory() {
    return harness.dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  }
  // An update pushed as if by the server, delivered through the connection's listeners.
  void Deliver(const std::shared_ptr<UpdatePlayerInventoryNetResponse>& pUpdate) {
    // The handler has run when this returns, so amounts can be read at once; the notices still
    // wait for frames.
    manager->OnUpdatePlayerInventoryNetResponse(pUpdate);
  }
  // The updated table is present even for an empty list, and the assigned table stays absent
  // unless the test adds it. A pair listed twice keeps its last quantity.
  static std::shared_ptr<UpdatePlayerInventoryNetResponse> Update(
      std::initializer_list<std::tuple<int32_t, int32_t, int64_t>> pEntries) {
    auto update = std::make_shared<UpdatePlayerInventoryNetResponse>();
    update->UpdatedInventory.emplace();
    for (const auto& [type, subType, quantity] : pEntries) {
      QuantityData amount;
      amount.Quantity = quantity;
      (*update->UpdatedInventory)[type].insert_or_assign(subType, amount);
    }
    return update;
  }

  // Declared before the harness, which is built from its path; members are initialised in
  // declaration order.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::INotificationCenter> notifications = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<EconomyGameData> gameData = std::make_shared<EconomyGameData>();
  std::shared_ptr<FakePlayerDocument> document = std::make_shared<FakePlayerDocument>();
  std::shared_ptr<FakeServerTime> serverTime = std::make_shared<FakeServerTime>();
  // Null until Start. It stands after the objects it is built from, so the fixture's own pointer
  // to it is released before theirs.
  std::shared_ptr<InventoryManager> manager;
  int wholeNotices = 0;
  std::vector<int32_t> typeNotices;
  library::DataContainer<InventorySharedData>::Callback wholeListener{
      [this](const std::shared_ptr<InventorySharedData>&) { ++wholeNotices; }};
};

TEST_F(InventoryManagerTest, TheDocumentSectionLoadsWithGrowthAndNotifiesNothing) {
  document->document = std::make_shared<PlayerDoc>();
  auto& section = document->document->inventory.emplace();
  section.stackables.emplace();
  section.stackables->items.push_back({RESOURCE, FOOD, 1000, {}});
  section.stackables->items.push_back({0, 77, 3, {}});
  network::playerdocument::protobuf::ProductionDataDTOProto production;
  production.mainType = RESOURCE;
  production.subType = FOOD;
  production.hourlyProductionRate = 1800.0;  // 0.5 per second
  // Ten seconds at 0.5 per second add 5 to the 1000 in the document, which gives the 1005 expected
  // right after loading.
  production.snapshotTime = serverTime->nowMs - 10'000;
  section.production.push_back(production);
  Start();
  EXPECT_EQ(Inventory()->GetObtainableQuantity(RESOURCE, FOOD), 1005);
  EXPECT_EQ(Inventory()->GetObtainableQuantity(0, 77), 3);
  // A condition that is never true makes the harness use up its whole limit, giving a late notice
  // the chance to appear.
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(wholeNotices, 0) << "reading the document raises no notification";
  // 60 s at 0.5 per second add 30: 1005 becomes 1035 without any new data from the server.
  harness.Frame(60.0F);
  EXPECT_EQ(Inventory()->GetObtainableQuantity(RESOURCE, FOOD), 1035);
}

TEST_F(InventoryManagerTest, AnUpdateIsAnnouncedOnceAfterTheWaitToTheTypesThatChanged) {
  Start();
  Deliver(Update({{RESOURCE, FOOD, 10}, {0, 5, 1}}));
  // Frames of 0.1 s: the first measures, the notification comes in the frame after the first one
  // that measured more than 0.4 s.
  for (int i = 0; i < 4; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 0);
  // The fifth frame brings the measured time to about 0.5 s, past the wait, and the sixth raises
  // the notice.
  harness.Frame(0.1F);
  harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 1);
  // Types are announced in the order the update listed them, 1 before 0, not in numeric order.
  EXPECT_EQ(typeNotices, (std::vector<int32_t>{RESOURCE, 0}));

  // The same amounts again: the whole inventory hears of it, no type does.
  typeNotices.clear();
  Deliver(Update({{RESOURCE, FOOD, 10}, {0, 5, 1}}));
  // Eight frames are more than the six a notice needs, so a type notice would have shown up by
  // now.
  for (int i = 0; i < 8; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 2);
  EXPECT_TRUE(typeNotices.empty());

  // A type the update no longer lists goes, and its listeners hear of it.
  Deliver(Update({{RESOURCE, FOOD, 10}}));
  for (int i = 0; i < 8; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 3);
  EXPECT_EQ(typeNotices, (std::vector<int32_t>{0}));
  // A missing entry also reads as quantity 0, so ItemExists is asked to show that the entry is
  // really gone.
  EXPECT_FALSE(static_cast<InventorySharedDataInternal&>(*Inventory()).ItemExists(0, 5));
}

TEST_F(InventoryManagerTest, AnUpdateWithItsAssignedTableHalvesTheWaitIntoOneNotification) {
  Start();
  auto update = Update({{RESOURCE, METAL, 3}});
  update->AssignedInventory.emplace();
  (*update->AssignedInventory)[RESOURCE].insert_or_assign(METAL, 2);
  Deliver(update);
  harness.Frame(0.1F);
  harness.Frame(0.1F);
  // Two frames measure about 0.2 s, which does not yet exceed the halved wait.
  EXPECT_EQ(wholeNotices, 0);
  harness.Frame(0.1F);
  harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 1) << "0.2 s wait: the frame after the one that measured 0.3 s";
  // Ten more frames would bring out a second notice if the updated and the assigned table had each
  // queued one.
  for (int i = 0; i < 10; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 1);
  EXPECT_EQ(Inventory()->GetAssignedObtainableQuantity(RESOURCE, METAL), 2);
}

TEST_F(InventoryManagerTest, DeltaPushesAreRelayedAndChangeNothing) {
  Start();
  // Gives the delta something to act on: if the push were applied, the 500 would drop to 300.
  Deliver(Update({{RESOURCE, FOOD, 500}}));
  std::vector<Obtainable> heard;
  notifications->AddListener(InventoryNotifications::DID_GET_DELTAS,
                             library::NotifyDelegate<std::vector<Obtainable>>([&](std::vector<Obtainable> p) { heard = p; }));
  auto push = std::make_shared<ResourceTransactionNetPush>();
  push->deltas.emplace();
  (*push->deltas)[RESOURCE].insert_or_assign(FOOD, -200);
  manager->OnResourceTransactionNetPush(push);
  // The relayed list reaches listeners when a frame runs, not inside the handler call.
  harness.Frame();
  EXPECT_EQ(heard, (std::vector<Obtainable>{{RESOURCE, FOOD, -200}}));
  EXPECT_EQ(Inventory()->GetObtainableQuantity(RESOURCE, FOOD), 500);
}

TEST_F(InventoryManagerTest, UsingItemsSendsSummedCountsShowsTheGainAndTheServerPushMergesIn) {
  localserver::EconomyOptions options;
  options.inventory = {{0, 11, 9, 0.0F}, {0, 12, 4, 0.0F}, {RESOURCE, FOOD, 100, 0.0F}};
  // Item 11 gives 100 food for each one used; item 12 has no entry and gives nothing.
  options.itemGives[11] = {RESOURCE, FOOD, 100, 0.0F};
  Start(options);
  std::vector<std::pair<std::string, std::vector<Obtainable>>> shown;
  notifications->AddListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                             library::NotifyDelegate<std::string, std::vector<Obtainable>>(
                                 [&](std::string pReason, std::vector<Obtainable> pList) { shown.emplace_back(pReason, pList); }));
  // Item 11 is listed twice and must go out as one entry, 2 + 3 = 5. An amount made from an id
  // alone counts as 1.
  auto task = manager->UseItems({data::ItemAmount(11, 2), data::ItemAmount(12), data::ItemAmount(11, 3)});
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  const auto sent = harness.protocol.Received("ConsumeItemsNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["consumeItems"], (Json{{"11", 5}, {"12", 1}}));
  harness.Frame();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].first, "UseItem");
  // Five of item 11 at 100 food each; item 12 adds no entry to the list.
  EXPECT_EQ(shown[0].second, (std::vector<Obtainable>{{RESOURCE, FOOD, 500}}));
  // The new totals come in a push apart from the reply, so the test runs until food reaches 100 +
  // 500. The item counts are read after that: 9 - 5 = 4 and 4 - 1 = 3.
  ASSERT_TRUE(harness.RunUntil([&] { return Inventory()->GetObtainableQuantity(RESOURCE, FOOD) == 600; }));
  EXPECT_EQ(Inventory()->GetObtainableQuantity(0, 11), 4);
  EXPECT_EQ(Inventory()->GetObtainableQuantity(0, 12), 3);
}

// A use that gives nothing shows no rewards: the server's answer has an empty gain table and
// no instances (an empty list, or none at all); one instance alone is shown as one of its kind.
TEST_F(InventoryManagerTest, AUseThatGivesNothingShowsNoRewards) {
  struct Case {
    const char* name;
    std::optional<Json> answer;  // none: the economy script's own answer (item 12 gives nothing)
    std::vector<Obtainable> shown;
  };
  const std::string type = "VYK.Quillon.Network.ServerMessages.ConsumeItemsNetResponse, VYK.Quillon.ServerMessages";
  const std::vector<Case> cases = {
      {"the server's answer for an item that gives nothing", std::nullopt, {}},
      {"an empty table and no instances member", Json{{"$type", type}, {"inventories", Json::object()}}, {}},
      {"an empty table and one instance", Json{{"$type", type}, {"inventories", Json::object()},
                                               {"instances", Json::array({{{"Type", 5}, {"SubType", 77}}})}},
       {{5, 77, 1}}},
  };
  localserver::EconomyOptions options;
  // Nine held are enough for the one use in each case, so no case runs out of the item.
  options.inventory = {{0, 12, 9, 0.0F}};
  Start(options);
  std::vector<std::vector<Obtainable>> shown;
  notifications->AddListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                             library::NotifyDelegate<std::string, std::vector<Obtainable>>(
                                 [&](std::string, std::vector<Obtainable> pList) { shown.push_back(pList); }));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    shown.clear();
    if (each.answer) {
      // The scripted reply serves one request, so it cannot leak into a later case; with no answer
      // set, the economy script replies by itself.
      harness.protocol.Script("ConsumeItemsNetRequest", {localserver::ScriptedAction::Reply(*each.answer)},
                              localserver::GameProtocol::Use::Once);
    }
    auto task = manager->UseItem(12, 1);
    ASSERT_TRUE(harness.Finish(task));
    EXPECT_EQ(task->Exception(), nullptr);
    // Frames are run even where nothing is expected, because a reward notice would arrive after
    // the task has finished.
    harness.RunUntil([] { return false; }, 5);
    if (each.shown.empty()) {
      EXPECT_TRUE(shown.empty()) << shown.size() << " reward notices";
    } else {
      EXPECT_EQ(shown, (std::vector<std::vector<Obtainable>>{each.shown}));
    }
  }
  EXPECT_EQ(harness.protocol.Received("ConsumeItemsNetRequest").size(), cases.size());
}

TEST_F(InventoryManagerTest, AnErrorReplyFailsTheUseAndShowsNothing) {
  localserver::EconomyOptions options;
  options.failing = {"ConsumeItemsNetRequest"};
  // The item would give food if the use succeeded, so the missing reward is due to the error reply
  // and not to an item that gives nothing.
  options.itemGives[11] = {RESOURCE, FOOD, 100, 0.0F};
  Start(options);
  int shown = 0;
  notifications->AddListener(GameNotifications::SHOW_IMPORTANT_REWARDS,
                             library::NotifyDelegate<std::string, std::vector<Obtainable>>(
                                 [&](std::string, std::vector<Obtainable>) { ++shown; }));
  auto task = manager->UseItem(11, 1);
  ASSERT_TRUE(harness.Finish(task));
  EXPECT_NE(task->Exception(), nullptr);
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(shown, 0);
}

TEST_F(InventoryManagerTest, EnergyRefillsByCalendarTicksUpToItsLimit) {
  const int64_t now = DeviceNowMs();
  // Server and device time are set equal, so the recharge times below need no shift between the
  // two clocks.
  serverTime->nowMs = now;
  constexpr int64_t HOUR = 3'600'000;
  // The second argument lies 10.5 hours back, so hourly ticks counted from it fall half an hour
  // away from now, and a slow run does not cross one between setup and check.
  gameData = std::make_shared<EconomyGameData>(100, now - 10 * HOUR - HOUR / 2);
  Start();
  struct Case {
    int64_t held;
    int64_t hoursSinceRecharge;
    int64_t expected;
  } cases[] = {{4, 3, 7}, {4, 8, 10}, {12, 3, 12}, {0, 0, 0}};
  // With 4 held and a recharge 3 hours ago, ticks passed 2.5, 1.5 and 0.5 hours ago, giving 7.
  // Eight hours would give 12 but stop at the limit of 10. A held 12 is already above the limit
  // and is neither raised nor cut.
  for (const auto& c : cases) {
    // The held energy travels as amount (1, 30), while its recharge time is keyed by the energy's
    // own id.
    auto update = Update({{RESOURCE, 30, c.held}});
    update->EnergyLastRechargeMap.emplace();
    update->EnergyLastRechargeMap->insert_or_assign(EconomyGameData::ENERGY, now - c.hoursSinceRecharge * HOUR);
    Deliver(update);
    EXPECT_EQ(manager->GetCurrentEnergyAmount(EconomyGameData::ENERGY), c.expected) << c.held << " " << c.hoursSinceRecharge;
  }
  EXPECT_EQ(manager->GetCurrentEnergyAmount(99), 0) << "an unknown energy";
}

TEST_F(InventoryManagerTest, AResetDropsAPendingNotificationAndTheNextChangeIsAnnounced) {
  Start();
  Deliver(Update({{RESOURCE, FOOD, 1}}));
  // One frame starts the wait without completing it, so the reset meets a notification that is
  // still pending.
  harness.Frame(0.1F);
  manager->ResetManager();
  // Ten frames would have been plenty for the dropped notification to come through.
  for (int i = 0; i < 10; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 0);
  EXPECT_EQ(Inventory()->GetObtainableQuantity(RESOURCE, FOOD), 0) << "a reset clears the entries";
  // The initialisation is run again after the reset and before the next update. The count of 1 at
  // the end shows that the wait can start afresh and that the old notice does not return with it.
  harness.mainLoop->StartRoutine(manager->InitializeInventory());
  harness.Frame(0.01F);
  Deliver(Update({{RESOURCE, FOOD, 2}}));
  for (int i = 0; i < 8; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 1);
}

// Units whose damaged results are held as (type 4, sub type 9): the repairable badge's table.
class RepairGameData final : public EconomyGameData {
 public:
  // Unit 1 has no damaged results and must never count; unit 2 counts once (4, 9) is held.
  RepairGameData() {
    data::UnitGameDataStorage storage;
    storage.units.emplace();
    data::UnitData plain;
    plain.UnitId = 1;
    storage.units->push_back(plain);
    data::UnitData damaged;
    damaged.UnitId = 2;
    damaged.damagedResults.push_back(Obtainable{4, 9, 1});
    storage.units->push_back(damaged);
    units = std::make_shared<UnitGameData>(std::move(storage));
  }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const UnitGameData> units;
};

TEST_F(InventoryManagerTest, TheRepairableBadgeCountsHeldDamagedUnitsAndCarriesNoItems) {
  gameData = std::make_shared<RepairGameData>();
  Start();
  INoticeableSource& badges = *manager;
  EXPECT_EQ(badges.GetCountForType("Noticeable.HasRepairable"), 0);
  Deliver(Update({{4, 9, 0}, {RESOURCE, FOOD, 5}}));
  EXPECT_EQ(badges.GetCountForType("Noticeable.HasRepairable"), 0) << "a quantity of 0 is not held";
  Deliver(Update({{4, 9, 2}, {RESOURCE, FOOD, 5}}));
  // Two are held but the badge shows 1: it counts units with a held damaged result, not
  // quantities.
  EXPECT_EQ(badges.GetCountForType("Noticeable.HasRepairable"), 1);
  EXPECT_EQ(badges.GetCountForType("Noticeable.Other"), 0);
  EXPECT_EQ(badges.GetCountForType("noticeable.hasrepairable"), 0) << "references compare exactly";
  const auto& items = badges.GetContextItemsForType("Noticeable.HasRepairable");
  EXPECT_TRUE(items.empty());
  // The addresses are compared, not the contents: callers get a reference to one shared list
  // whichever type they ask for, so they should not keep it as their own result.
  EXPECT_EQ(&items, &badges.GetContextItemsForType("Noticeable.Other")) << "one reused list";
}

TEST_F(InventoryManagerTest, TypeListenersHearOnlyTheNotificationsInWhichTheirTypeChanged) {
  Start();
  int heard = 0;
  std::shared_ptr<InventorySharedData> received;
  // The callback is kept in a named object because the same one has to be passed again to remove
  // it.
  const InventoryUtil::Callback listener([&](const std::shared_ptr<InventorySharedData>& pData) {
    ++heard;
    received = pData;
  });
  InventoryUtil::RegisterForDataChange(7, *harness.dataCenter, listener);
  const auto settle = [&] {
    for (int i = 0; i < 8; ++i) harness.Frame(0.1F);
  };
  Deliver(Update({{RESOURCE, FOOD, 10}}));
  settle();
  EXPECT_EQ(wholeNotices, 1);
  EXPECT_EQ(heard, 0) << "type 7 did not change";
  // Food is repeated because an update replaces the whole table; leaving it out would remove the
  // entry.
  Deliver(Update({{RESOURCE, FOOD, 10}, {7, 1, 3}}));
  settle();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(received.get(), Inventory().get()) << "the whole inventory, the same object";
  EXPECT_EQ(received->GetObtainableQuantity(7, 1), 3);
  InventoryUtil::UnregisterForDataChange(7, *harness.dataCenter, listener);
  // The quantity goes from 3 to 4, so type 7 really changes and a listener still registered would
  // hear it.
  Deliver(Update({{RESOURCE, FOOD, 10}, {7, 1, 4}}));
  settle();
  EXPECT_EQ(wholeNotices, 3);
  EXPECT_EQ(heard, 1) << "removed listeners hear nothing";
}

// One inventory section in both forms. The binary document was encoded by protoc from the test
// mirror (tests/codec/proto/PlayerDocument.proto):
//   inventory {
//     stackables { items { mainType: 1 subType: 0 quantity: 1000 }
//                  items { mainType: 1 subType: 1 quantity: 40 }
//                  items { mainType: 0 subType: 77 quantity: 3 } }
//     gear { id: 3 uid: 5000000001 level: 2 xp: 40 }
//     production { mainType: 1 subType: 0 hourlyProductionRate: 1800 snapshotTime: 1699999990000 boostIds: 4 }
//     production { mainType: 4 subType: 9 hourlyProductionRate: 3600 snapshotTime: 1699999990000 }
//     energyLastRechargeMap { id: 5 time: 1699999000000 } }
constexpr const char* BINARY_DOCUMENT_HEX =
    "4a620a190a070801100018e8070a060801100118280a060800104d1803120c08031081e497d012180220281a1608011000190000000000"
    "209c4020f08195ffbc3128041a140804100919000000000020ac4020f08195ffbc312209080510c0cbd8febc31";
// The same section with amounts nested by type and then sub type, the numbers written as text
// because JSON object keys are strings. One set of expected numbers serves both forms, so a change
// here needs the same change in the binary document.
constexpr const char* JSON_SECTION = R"({
  "stackables": {"inventoryByType": {"1": {"0": 1000, "1": 40}, "0": {"77": 3}}},
  "gear": [{"id": 3, "uId": 5000000001, "level": 2, "xp": 40, "assignee": 0}],
  "production": {"productionByType": {
    "1": {"0": {"hourlyProductionRate": 1800.0, "snapShotTime": 1699999990000, "boostIds": [4]}},
    "4": {"9": {"hourlyProductionRate": 3600.0, "snapShotTime": 1699999990000, "boostIds": []}}}},
  "energyLastRechargeMap": {"5": 1699999000000}
})";

// Reads two digits at a time, so "0aff" gives 10 and 255. Empty text gives no bytes and an odd
// last digit is dropped; std::stoi throws on a pair that does not start with a number.
std::vector<uint8_t> FromHex(std::string_view pHex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < pHex.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(pHex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// Text that is not JSON fails in parse, while JSON of the wrong shape fails in Read, so the two
// raise different errors.
PlayerDocInventorySection ReadSection(const std::string& pJson) {
  PlayerDocInventorySection section;
  network::JsonTraits<PlayerDocInventorySection>::Read(network::Json::parse(pJson), section);
  return section;
}

TEST_F(InventoryManagerTest, TheDecodedSectionReadsAsTheBinaryOneDoes) {
  // The document has to be in place before Start, because the manager loads it during its
  // initialisation.
  document->document = network::QuillonProtobufSerializer::Default().Deserialize<PlayerDoc>(FromHex(BINARY_DOCUMENT_HEX));
  ASSERT_TRUE(document->document && document->document->inventory);
  Start();
  const auto fromBinary = manager->Inventory();
  const int64_t binaryRecharge = manager->GetLastRefreshForEnergy(5);

  // This manager has no data center and no document and its initialisation is not run, so what it
  // holds comes from the JSON section alone.
  auto decoded = std::make_shared<InventoryManager>(harness.connection, nullptr, gameData, serverTime, harness.mainLoop,
                                                    nullptr, notifications, nullptr);
  const auto section = ReadSection(JSON_SECTION);
  ASSERT_EQ(section.gear.size(), 1U);
  EXPECT_EQ(section.gear[0].UId, 5000000001);
  decoded->UpdateFromPlayerDocument(section);
  const auto fromJson = decoded->Inventory();

  for (const auto& inventory : {fromBinary, fromJson}) {
    EXPECT_EQ(inventory->GetObtainableQuantity(RESOURCE, FOOD), 1005) << "1800 per hour for 10 s";
    EXPECT_EQ(inventory->GetObtainableQuantity(RESOURCE, METAL), 40) << "no production: no growth";
    EXPECT_EQ(inventory->GetObtainableQuantity(0, 77), 3);
    EXPECT_FALSE(inventory->ItemExists(4, 9)) << "production of an amount not held adds nothing";
    EXPECT_EQ(inventory->Count(), 3U);
  }
  // Both managers were built on the same main loop, so one 60 s frame grows both by 30.
  harness.Frame(60.0F);
  EXPECT_EQ(fromBinary->GetObtainableQuantity(RESOURCE, FOOD), 1035);
  EXPECT_EQ(fromJson->GetObtainableQuantity(RESOURCE, FOOD), 1035);

  // Both on the device clock: 1,000 s before the server's now.
  const int64_t expected = DeviceNowMs() - 1'000'000;
  // The tolerance of one minute covers the time the test itself takes, as the device clock keeps
  // running between loading and this check.
  EXPECT_NEAR(static_cast<double>(binaryRecharge), static_cast<double>(expected), 60'000.0);
  EXPECT_NEAR(static_cast<double>(decoded->GetLastRefreshForEnergy(5)), static_cast<double>(expected), 60'000.0);
  EXPECT_EQ(decoded->GetLastRefreshForEnergy(6), 0);
}

TEST_F(InventoryManagerTest, TheDecodedSectionNotifiesNothingAndItsTypesWaitForTheNextNotification) {
  Start();
  // Gives the manager an amount, (4, 1), that the section does not list, so that its replacement
  // can be seen later.
  Deliver(Update({{4, 1, 2}}));
  for (int i = 0; i < 8; ++i) harness.Frame(0.1F);
  ASSERT_EQ(wholeNotices, 1);
  typeNotices.clear();

  manager->UpdateFromPlayerDocument(ReadSection(JSON_SECTION));
  for (int i = 0; i < 8; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 1) << "reading the section raises no notification";
  EXPECT_FALSE(manager->Inventory()->ItemExists(4, 1)) << "the section replaces the held amounts";

  // An update with just an assigned table raises a notification without replacing the held
  // amounts, so the types announced with it are those left waiting by the section.
  auto assigned = std::make_shared<UpdatePlayerInventoryNetResponse>();
  assigned->AssignedInventory.emplace();
  Deliver(assigned);
  for (int i = 0; i < 8; ++i) harness.Frame(0.1F);
  EXPECT_EQ(wholeNotices, 2);
  EXPECT_EQ(typeNotices, (std::vector<int32_t>{RESOURCE, 0})) << "the types the section changed, in its order";
}

// Sections with parts absent or null: what is absent reads as empty, and the held amounts and the
// recharge table are replaced all the same.
TEST_F(InventoryManagerTest, ADecodedSectionWithoutPartsEmptiesWhatItLacks) {
  struct Case {
    const char* json;
    int64_t food;
    bool recharge;
  };
  const Case cases[] = {
      {R"({})", 0, false},
      {R"({"stackables": null, "production": null, "energyLastRechargeMap": null})", 0, false},
      {R"({"stackables": {}, "energyLastRechargeMap": {"5": 1699999000000}})", 0, true},
      {R"({"stackables": {"inventoryByType": {"1": {"0": 7}}}})", 7, false},
      {R"({"stackables": {"inventoryByType": {"1": {"0": 7}}}, "production": {}})", 7, false},
      {R"({"stackables": {"inventoryByType": {"1": {"0": 7}}},
           "production": {"productionByType": {"1": {"1": {"hourlyProductionRate": 3600.0, "snapShotTime": 1699999990000}}}}})",
       7, false},
  };
  Start();
  // Each case starts from the full section, with growing food, (0, 77) held and a recharge time
  // for energy 5, so whatever a sparse section fails to replace would show.
  for (const Case& c : cases) {
    Deliver(Update({{RESOURCE, FOOD, 99}, {0, 77, 1}}));
    manager->UpdateFromPlayerDocument(ReadSection(JSON_SECTION));
    // Confirms the starting state; without it, a recharge time of 0 after the sparse section would
    // prove nothing.
    ASSERT_NE(manager->GetLastRefreshForEnergy(5), 0);
    manager->UpdateFromPlayerDocument(ReadSection(c.json));
    EXPECT_EQ(Inventory()->GetObtainableQuantity(RESOURCE, FOOD), c.food) << c.json;
    EXPECT_FALSE(manager->Inventory()->ItemExists(0, 77)) << c.json;
    EXPECT_EQ(manager->GetLastRefreshForEnergy(5) != 0, c.recharge) << c.json;
    // If the earlier food production were still active, 10 s at 0.5 per second would add 5,
    // turning 7 into 12. In the last case the production belongs to sub type 1, so food stays at 7
    // there too.
    harness.Frame(10.0F);
    EXPECT_EQ(Inventory()->GetObtainableQuantity(RESOURCE, FOOD), c.food) << "no growth without its production: " << c.json;
  }
}

// Each text is well-formed JSON, so parsing succeeds and the error comes from reading the section:
// a key that is no number, text for a quantity, an object for a list, a number for an object, and
// lists where objects belong, including at the root. No manager is needed, hence no fixture.
TEST(PlayerDocInventorySectionTest, MalformedSectionsFailToReadWithAClearError) {
  for (const char* json : {R"({"stackables": {"inventoryByType": {"one": {"0": 1}}}})",
                           R"({"stackables": {"inventoryByType": {"1": {"0": "many"}}}})",
                           R"({"gear": {"id": 3}})", R"({"production": {"productionByType": {"1": {"0": 5}}}})",
                           R"({"energyLastRechargeMap": [1, 2]})", R"([])"}) {
    EXPECT_THROW(ReadSection(json), network::JsonContractError) << json;
  }
}

}  // namespace
}  // namespace vyk::quillon
