// The radial selection menu's table: what its buttons cost, the returns, the scan and the map moves.
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/flow/MapNotifications.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SlotGameData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/ProfileUIData.h"
#include "logic/actions/RadialMenuFunctionMap.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

using testing::StackCommand;
using Cost = RadialMenuFunctionMap::Cost;
using RecordingStackPtr = testing::RecordingStack*;

// The local user's player id: the fixture stores it in the user record, so a target with this
// player counts as the own one.
constexpr int64_t ME = 10;
// Resource sub types, meaningful only together with type 1. The same number under type 0 is an
// item id, which one of the confirmation cases relies on.
constexpr int32_t GOLD = 2;
constexpr int32_t FOOD = 0;
// Item ids, held and charged under type 0. Two of them share the teleport use, so tests can tell
// the first one in the table from the one the player holds.
constexpr int32_t RANDOM_TELEPORT_ITEM = 301;
constexpr int32_t TELEPORT_ITEM = 302;
constexpr int32_t OTHER_TELEPORT_ITEM = 303;

// Wraps a plain number in the type the band rows hold, with an empty id list.
std::shared_ptr<data::BoostableFloat> Bound(float pValue) {
  return std::make_shared<data::BoostableFloat>(pValue, std::vector<int32_t>{}, "Player");
}

// Costs "MarchReturn" 5 food, "WithdrawFromRally" 7 food, the instant ones in gold; logistics bands
// from the base: "a-near" [0, 10) free, "b-mid" [10, 30) 50 gold, "c-far" [30, ...) 500 food;
// Resource (1) with Food (0) and Gold (2); items 301 (random teleport), 302 and 303 (teleport).
class RadialGameData final : public testing::NullGameData {
 public:
  // The member initializer of the cost rows has already run when this body starts, so the first
  // build sees the default rows.
  RadialGameData() { Rebuild(); }
  // Builds new tables and swaps them in. The tables are const, so a test that edits the cost rows
  // has to call this again before the change shows; code that kept an older table pointer goes on
  // reading the old rows.
  void Rebuild() {
    data::CostsGenericGameDataStorage costs;
    for (const auto& [name, list] : rows) costs.costsByName.insert_or_assign(name, list);
    costTable = std::make_shared<CostsGenericGameData>(std::move(costs));

    data::LogisticsGameDataStorage bands;
    // The reference serves both as the row's own name and as its key in the map. A second band of
    // the same name would be ignored, since emplace keeps the first.
    auto band = [&](const std::string& pName, float pFrom, float pTo, std::vector<data::Obtainable> pCost) {
      data::LogisticsData row;
      row.Reference = pName;
      row.From = Bound(pFrom);
      row.To = Bound(pTo);
      row.ScanCost = std::move(pCost);
      bands.logisticsMap.emplace(pName, row);
    };
    // A row with amount 0 is still a band: at distance 5 the scan costs nothing, yet "a-near" is
    // what the table remembers. That keeps a free band apart from a target for which no band is
    // looked up.
    band("a-near", 0, 10, {{1, FOOD, 0}});
    // Targets stand at (20, 0) unless a test moves them, so a scan without a given cell falls in
    // this band and costs 50 gold.
    band("b-mid", 10, 30, {{1, GOLD, 50}});
    // The upper bound -1 stands for an open end: distance 400 is accepted here although it is
    // greater than -1.
    band("c-far", 30, -1, {{1, FOOD, 500}});
    logisticsTable = std::make_shared<LogisticsGameData>(std::move(bands));

    // Maps type names to the numbers that costs carry. With "InventoryItem" as 0, one teleport
    // item becomes the cost {0, 302, 1}.
    data::GlobalTypeGameDataStorage types;
    types.idByType.insert_or_assign("InventoryItem", 0);
    types.idByType.insert_or_assign("Resource", 1);
    types.resourceIdByType.insert_or_assign("Food", FOOD);
    types.resourceIdByType.insert_or_assign("Gold", GOLD);
    typeTable = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(types));

    data::ItemGameDataStorage items;
    // The list is optional and starts out unset, so it has to be created before anything can be
    // pushed into it. The slot and building lists below need the same step.
    items.items.emplace();
    // The order matters: 302 comes before 303, and the cost shown for "Teleport" is taken from the
    // first teleport item in the table.
    for (auto [id, use] : {std::pair{RANDOM_TELEPORT_ITEM, data::ItemUseCase::RandomTeleport},
                           std::pair{TELEPORT_ITEM, data::ItemUseCase::Teleport},
                           std::pair{OTHER_TELEPORT_ITEM, data::ItemUseCase::Teleport}}) {
      auto item = std::make_shared<data::PlayerItemData>();
      item->ItemId = id;
      item->useCaseType = static_cast<int32_t>(use);
      items.items->push_back(item);
    }
    itemTable = std::make_shared<ItemGameData>(std::move(items));

    // Slot 5 (type 50) takes the garage (700) alone; slot 6 (type 60) the garage or the depot (701).
    data::SlotGameDataStorage slots;
    slots.slots.emplace();
    // No building row below has slot type 70, so slot 7 is the slot that allows nothing.
    for (auto [id, type] : {std::pair{5, 50}, std::pair{6, 60}, std::pair{7, 70}}) slots.slots->push_back(data::SlotData{id, type, {}});
    slotTable = std::make_shared<SlotGameData>(std::move(slots));
    data::BuildingDataStorage buildings;
    buildings.buildings.emplace();
    // Adds one row for a pair of building type and slot type. The garage is added twice to be
    // allowed on two slot types, so a building type alone does not identify a row.
    auto building = [&](int32_t pType, int32_t pSlotType) {
      data::BuildingData row;
      row.Type = pType;
      row.SlotType = pSlotType;
      row.DisplayPackage.emplace();
      // Makes the text key from the type, "NAME_700" for the garage. The window tests supply the
      // text "Garage" for it and expect that as the carousel's title.
      row.DisplayPackage->contents.insert_or_assign("LocNameReference", std::string("NAME_") + std::to_string(pType));
      row.dataByLevel.emplace();
      data::BuildingLevelData level;
      // Level 2 is the only level a row has. The garage of the base record stands at level 2 and
      // finds "shop_700"; the depot stands at level 3 and finds nothing.
      level.LevelID = 2;
      level.ManufacturingReference = "shop_" + std::to_string(pType);
      row.dataByLevel->insert_or_assign(2, level);
      buildings.buildings->push_back(row);
    };
    building(GARAGE, 50);
    building(GARAGE, 60);
    building(DEPOT, 60);
    buildingTable = std::make_shared<BuildingGameData>(std::move(buildings));
  }
  static constexpr int32_t GARAGE = 700;
  static constexpr int32_t DEPOT = 701;

  std::shared_ptr<const CostsGenericGameData> CostsGeneric() const override { return costTable; }
  std::shared_ptr<const LogisticsGameData> Logistics() const override { return logisticsTable; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return typeTable; }
  std::shared_ptr<const ItemGameData> Items() const override { return itemTable; }
  std::shared_ptr<const SlotGameData> Slots() const override { return slotTable; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }

  // Source of the cost table; change it and then rebuild. "InstantMarchReturn" lists two costs on
  // purpose of coverage: the button shows only the first, 150 gold, while paying needs both, so
  // 1000 gold without the 1 food is not enough.
  std::map<std::string, std::optional<std::vector<data::Obtainable>>> rows = {
      {"MarchReturn", std::vector<data::Obtainable>{{1, FOOD, 5}}},
      {"WithdrawFromRally", std::vector<data::Obtainable>{{1, FOOD, 7}}},
      {"InstantMarchReturn", std::vector<data::Obtainable>{{1, GOLD, 150}, {1, FOOD, 1}}},
      {"InstantWithdrawFromRally", std::vector<data::Obtainable>{{1, GOLD, 90}}},
  };
  std::shared_ptr<const CostsGenericGameData> costTable;
  std::shared_ptr<const LogisticsGameData> logisticsTable;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> typeTable;
  std::shared_ptr<const ItemGameData> itemTable;
  std::shared_ptr<const SlotGameData> slotTable;
  std::shared_ptr<const BuildingGameData> buildingTable;
};

// A map entity with the values a test gives it.
class Target final : public IRadialMenuTarget {
 public:
  RadialTargetType IdType() const override { return type; }
  int32_t RealmId() const override { return realm; }
  library::Point2D Location() const override { return location; }
  engine::Vector2 Focus() const override { return focus; }
  bool IsMovingEntity() const override { return moving; }
  std::optional<int64_t> PlayerId() const override { return player; }
  std::optional<int64_t> ArmyId() const override { return army; }
  std::optional<int64_t> RallyId() const override { return rally; }
  std::optional<library::Point2D> Origin() const override { return origin; }
  std::optional<library::Point2D> Destination() const override { return destination; }
  // Only a marching army accepts the mark. For other kinds the call reports false and leaves the
  // flag as it was, so a test reading the flag sees whether a march was really marked.
  bool MarkForReturn() override {
    if (type != RadialTargetType::MarchingArmy) return false;
    marked = true;
    return true;
  }
  // Derived from the occupant, so the two answers cannot contradict each other.
  bool IsOccupied() const override { return occupant.has_value(); }
  std::optional<Occupant> OccupyingArmy() const override { return occupant; }
  std::optional<int32_t> RelicCityAllianceId() const override { return relicAlliance; }
  std::optional<bool> IsAvailableToTeleport() const override { return teleportable; }

  RadialTargetType type = RadialTargetType::PlayerBase;
  // The realm that the menus copy from the target, so scans, teleports and deployments are
  // expected to carry 4.
  int32_t realm = 4;
  library::Point2D location{20, 0};
  // Kept apart from the cell so that a test can place the two in different bands and see which one
  // was measured.
  engine::Vector2 focus{20, 0};
  bool moving = false;
  std::optional<int64_t> player;
  std::optional<int64_t> army;
  std::optional<int64_t> rally;
  std::optional<library::Point2D> origin;
  std::optional<library::Point2D> destination;
  std::optional<Occupant> occupant;
  std::optional<int32_t> relicAlliance;
  std::optional<bool> teleportable;
  bool marked = false;
};

// Sets the cell but leaves the focus at (20, 0). A base at (400, 0) therefore shows by its
// far-band cost of 500 food that a base is measured by its cell and not by its focus.
std::shared_ptr<Target> Base(int64_t pPlayer, library::Point2D pCell = {20, 0}) {
  auto target = std::make_shared<Target>();
  target->player = pPlayer;
  target->location = pCell;
  return target;
}

// Pass -1 or 0 as the rally for a march that is in none. Origin (1, 2) and destination (3, 4) are
// fixed and differ, so the camera test can tell which of the two was used.
std::shared_ptr<Target> March(int64_t pPlayer, int64_t pArmy, int64_t pRally, bool pMoving) {
  auto target = std::make_shared<Target>();
  target->type = RadialTargetType::MarchingArmy;
  target->player = pPlayer;
  target->army = pArmy;
  target->rally = pRally;
  target->moving = pMoving;
  target->origin = library::Point2D(1, 2);
  target->destination = library::Point2D(3, 4);
  return target;
}

// The alliance id decides the scan cost: 42 is the own alliance, another number is a foreign one,
// and nullopt is a city for which no server data is there.
std::shared_ptr<Target> Relic(std::optional<int32_t> pAlliance) {
  auto target = std::make_shared<Target>();
  target->type = RadialTargetType::RelicCity;
  target->relicAlliance = pAlliance;
  return target;
}

// A menu that counts its closings instead of setting a flag, so an action that closes it twice
// fails a test that expects 1. The window data may be null, which stands for a menu with nothing
// set up.
class Menu final : public RadialMenu {
 public:
  explicit Menu(std::shared_ptr<WindowUIData> pData) : data(std::move(pData)) {}
  std::shared_ptr<WindowUIData> WindowData() const override { return data; }
  bool IsDestroyed() const override { return destroyed; }
  void CloseWindow() override { ++closed; }
  std::shared_ptr<WindowUIData> data;
  bool destroyed = false;
  int closed = 0;
};

// Records each command as a verb and an army id, in call order, instead of sending it. The verb
// keeps the three kinds of return apart, as they all take nothing but an army id.
class Armies final : public IArmyReturns {
 public:
  std::shared_ptr<library::ITask<void>> ReturnArmy(int64_t pArmyId) override { return Sent("Return", pArmyId); }
  std::shared_ptr<library::ITask<void>> InstantReturnArmy(int64_t pArmyId) override { return Sent("InstantReturn", pArmyId); }
  std::shared_ptr<library::ITask<void>> ReturnReinforcement(int64_t pArmyId) override {
    return Sent("ReturnReinforcement", pArmyId);
  }
  std::vector<OutgoingReinforcement> GetOutgoingReinforcements() const override { return reinforcements; }
  std::vector<std::pair<std::string, int64_t>> sent;
  std::vector<OutgoingReinforcement> reinforcements;

 private:
  std::shared_ptr<library::ITask<void>> Sent(const char* pVerb, int64_t pId) {
    // Recorded before the null task is returned, so the callers under test get no task to wait on
    // and have to finish without one.
    sent.emplace_back(pVerb, pId);
    return nullptr;
  }
};

// Stands in for the rally service: one rally can be the led one, and the withdrawals are recorded
// with a verb.
class Rallies final : public IRallyWithdrawals {
 public:
  bool IsLeaderOf(int64_t pRallyId) const override { return pRallyId == led; }
  std::shared_ptr<library::ITask<void>> WithdrawRally(int64_t pRallyId) override {
    sent.emplace_back("Withdraw", pRallyId);
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> InstantWithdrawRally(int64_t pArmyId, int64_t pRallyId) override {
    // Packs both ids into the one number of the entry: army 5 in rally 9 becomes 5 * 1000 + 9 =
    // 5009. This stays unambiguous only while rally ids are from 0 to 999.
    sent.emplace_back("InstantWithdraw", pArmyId * 1000 + pRallyId);
    return nullptr;
  }
  // Matches none of the rallies that the return tests use, so by default the player is a member
  // and not a leader.
  int64_t led = -2;
  std::vector<std::pair<std::string, int64_t>> sent;
};

// Gives fixed answers to the "already scanned" questions and records the questions, the scan
// requests and the waits. Nothing is answered by itself; a test fires the stored callback when it
// wants the scan to complete.
class Scans final : public IScanRecordLookup {
 public:
  bool IsMarchScanned(int64_t pPlayerId, int64_t pArmyId) override {
    // Player 77 with army 5 is recorded as 77005, so one number shows that both ids were passed
    // and in which order.
    asked.push_back(pPlayerId * 1000 + pArmyId);
    return scannedMarch;
  }
  bool IsTileScanned(int32_t, library::Point2D pCell) override {
    // Goes to the same list as the march questions but holds only the cell's x. An entry such as
    // 10 instead of 77005 would reveal that a march was asked about as a tile.
    asked.push_back(pCell.x);
    return scannedTile;
  }
  std::shared_ptr<IScanData> ScanMapTile(int32_t pRealmID, library::Point2D pCoord, const std::vector<std::string>& pInfoKeys,
                                         bool pForceRefresh, bool pAuthorizeCosts, const std::string& pCostsCondition) override {
    tileScans.push_back({pRealmID, pCoord, pInfoKeys, pForceRefresh, pAuthorizeCosts, pCostsCondition});
    // Null unless a test sets a report. With null the caller has no record to wait for and is
    // expected not to wait.
    return record;
  }
  void WaitForScanData(std::shared_ptr<IScanData> pScanData, const std::vector<std::string>& pInfoKeys,
                       ScanCallback pCallback) override {
    // Keeps the callback rather than running it, so a test can look at the state between the
    // request and the answer.
    waited.push_back({std::move(pScanData), pInfoKeys, std::move(pCallback)});
  }
  struct TileScan {
    int32_t realm;
    library::Point2D cell;
    std::vector<std::string> keys;
    bool force;
    bool authorize;
    std::string condition;
  };
  struct Wait {
    std::shared_ptr<IScanData> record;
    std::vector<std::string> keys;
    ScanCallback callback;
  };
  bool scannedMarch = false;
  bool scannedTile = false;
  std::vector<int64_t> asked;
  std::shared_ptr<IScanData> record;
  std::vector<TileScan> tileScans;
  std::vector<Wait> waited;
};

// A scan report whose entries are JSON texts by (info key, data name).
class ScanReport final : public IScanData {
 public:
  // Joins the two keys with a slash, so the entry of "ScannedInfo" and "Defenders" is looked up as
  // "ScannedInfo/Defenders". A missing entry gives nullopt, which differs from an entry holding an
  // empty array.
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    const auto found = entries.find(std::string(pInfoKey) + "/" + std::string(pData));
    return found == entries.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::map<std::string, std::string> entries;
};

// The own alliance is 42 and the single ally is player -5, so Base(-5) is an ally's base and
// Relic(42) an own city. Resetting the own id makes a player without an alliance.
class Alliance final : public IAllianceRelations {
 public:
  std::optional<int64_t> OwnAllianceId() const override { return own; }
  bool IsUserAnAlly(int64_t pPlayerId) const override { return pPlayerId == ally; }
  std::optional<int64_t> own = 42;
  int64_t ally = -5;
};

// The published base record: the garage 900 (level 2 on slot 5) and the depot 901 (level 3, a
// level the table lacks, on slot 6).
std::shared_ptr<economytest::FakePlayerBase> BaseRecord() {
  auto base = std::make_shared<economytest::FakePlayerBase>();
  // The arguments are type, level, unique id and slot. Slot 5 is what the production window is
  // expected to show for building 900.
  base->buildings = {std::make_shared<economytest::FakeBuilding>(RadialGameData::GARAGE, 2, 900, 5),
                     std::make_shared<economytest::FakeBuilding>(RadialGameData::DEPOT, 3, 901, 6)};
  return base;
}

// Records upgrades with a negative id and free finishes with a positive one in the same list: 900
// is a finished construction, -900 would be an upgrade of the same building.
class Constructions final : public IBuildingCommands {
 public:
  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t pUniqueId, bool) override {
    sent.push_back(-pUniqueId);
    return nullptr;
  }
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pBuildingId) override {
    sent.push_back(pBuildingId);
    return nullptr;
  }
  std::vector<int64_t> sent;
};

// Answers each test with the held quantities, summing equal kinds first.
class Wallet final : public ITransactionTester {
 public:
  // Notes whether the caller wanted a prompt, then compares needs with holdings. It takes nothing
  // away, so a passed test leaves the held quantities as they were and can be repeated.
  bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool pShowPrompt) override {
    asked.push_back(pShowPrompt);
    std::map<std::pair<int32_t, int32_t>, int64_t> needed;
    // Sums by type and sub type first: two costs of 3 and 4 food need 7, and holding 5 fails
    // although each one alone would pass.
    for (const auto& cost : pCosts) needed[{cost.Type, cost.SubType}] += cost.Amount;
    for (const auto& [kind, amount] : needed) {
      // A strict comparison, so holding exactly the cost is enough: 500 food pays 500. An amount
      // of 0 passes with nothing held, and an empty cost list never enters the loop and passes
      // too.
      if (held.Quantity(kind.first, kind.second) < amount) return false;
    }
    return true;
  }
  // The holdings as the shared data interface shows them. The wallet and the data center look at
  // this same object, so a quantity set once counts for both.
  struct Held final : InventorySharedData {
    bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return Quantity(pType, pSubType) > 0; }
    int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override { return Quantity(pType, pSubType); }
    int64_t Quantity(int32_t pType, int32_t pSubType) const {
      const auto found = quantities.find({pType, pSubType});
      // A kind that was never set counts as 0, so tests set only what the player should own.
      return found == quantities.end() ? 0 : found->second;
    }
    std::map<std::pair<int32_t, int32_t>, int64_t> quantities;
  };
  Held held;
  std::vector<bool> asked;
};

// Gives each place its own recording stack, so a test sees not just that a window or prompt opened
// but where. The menu stack is not reachable through this manager: actions get to it only through
// the stack stored in the menu's data.
class WindowsWithMap final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return current; }
  IWindowUIStack* MapStack() const override { return map; }
  IWindowUIStack* PlayerBaseGameStack() override { return &baseStack; }
  testing::RecordingStack game;
  testing::RecordingStack baseStack;
  testing::RecordingStack mapStack;
  testing::RecordingStack menuStack;
  // A pointer so that a test can set it to null and take away the stack on which prompts would
  // open.
  IWindowUIStack* current = &game;
  IWindowUIStack* map = &mapStack;
};

class RadialMenuFixture : public testing::BindingFixture {
 protected:
  void SetUp() override {
    // Must come first, since the lines below use the container and the heartbeat of the base
    // fixture.
    BindingFixture::SetUp();
    notifications = std::make_shared<library::NotificationCenter>(heartbeat);
    // Shares without owning: the empty owner in the aliasing constructor means no copy of this
    // pointer ever deletes the holdings, which are a plain member of the wallet. It may be used
    // only while the wallet lives.
    held = std::shared_ptr<InventorySharedData>(std::shared_ptr<InventorySharedData>{}, &wallet->held);
    dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, held);
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IStoreGenericManager>(store);
    container.BindInstance<library::INotificationCenter>(notifications);
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IArmyReturns>(armies);
    container.BindInstance<IRallyWithdrawals>(rallies);
    container.BindInstance<IScanRecordLookup>(scans);
    container.BindInstance<IAllianceRelations>(alliance);
    container.BindInstance<ITransactionTester>(wallet);
    container.BindInstance<IBuildingCommands>(constructions);
    dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, BaseRecord());
    // Made last, when the services and shared data above are in place, so the table finds them
    // whenever it looks them up.
    table = MakeGameFunctionTable<RadialMenuFunctionMap>();
  }

  // A map entity menu opened on the menu stack.
  std::shared_ptr<Menu> MenuOn(std::shared_ptr<Target> pTarget) {
    // Builds the data that an open map menu carries. A null target is allowed and leaves realm 0,
    // a default cell and no entity, the case of a menu with nothing selected. The caller owns the
    // menu; in a call such as Call("Scan", MenuOn(target).get()) it lives until the end of that
    // statement.
    auto data = std::make_shared<RadialMenuData>();
    data->InfoType = RadialMenuInfoType::MapEntity;
    data->RealmID = pTarget ? pTarget->realm : 0;
    data->Coord = pTarget ? pTarget->location : library::Point2D();
    // The move has to follow the two lines above, which still read realm and cell from the target.
    data->MapEntity = std::move(pTarget);
    data->SetStack(&windows->menuStack);
    return std::make_shared<Menu>(data);
  }
  // Sets the quantity and does not add to it, so holding 0 afterwards takes an item away again.
  // The default type 1 is a resource; items need type 0.
  void Hold(int32_t pSubType, int64_t pAmount, int32_t pType = 1) { wallet->held.quantities[{pType, pSubType}] = pAmount; }
  std::vector<std::shared_ptr<PromptConfig>> GamePrompts() const { return windows->game.Prompts(); }
  // Presses the prompt's button of that kind.
  static void Press(const std::shared_ptr<PromptConfig>& pPrompt, PromptButtonType pType) {
    for (const auto& button : pPrompt->buttons) {
      // A button without an action is passed over, as pressing it would merely close the prompt.
      // Pressing a kind that the prompt lacks does nothing, so tests check the buttons or the
      // effect separately.
      if (button.type == pType && button.action) button.action();
    }
  }

  std::shared_ptr<library::NotificationCenter> notifications;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<RadialGameData> gameData = std::make_shared<RadialGameData>();
  std::shared_ptr<WindowsWithMap> windows = std::make_shared<WindowsWithMap>();
  std::shared_ptr<testing::ThresholdStore> store = std::make_shared<testing::ThresholdStore>();
  std::shared_ptr<Armies> armies = std::make_shared<Armies>();
  std::shared_ptr<Rallies> rallies = std::make_shared<Rallies>();
  std::shared_ptr<Scans> scans = std::make_shared<Scans>();
  std::shared_ptr<Alliance> alliance = std::make_shared<Alliance>();
  std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
  std::shared_ptr<Constructions> constructions = std::make_shared<Constructions>();
  std::shared_ptr<InventorySharedData> held;
  std::shared_ptr<RadialMenuFunctionMap> table;
};

// --- costs ---------------------------------------------------------------------------------------

struct CostCase {
  // Used for the test output and failure messages only; the generated test names use the index.
  const char* label;
  std::string reference;
  // A factory and not a finished target: the cases are created once when the suite is registered,
  // while each test needs its own target that it can change.
  std::function<std::shared_ptr<Target>()> target;
  // nullopt means that the button shows no cost. This covers a free action as well as a reference
  // that has no cost at all.
  Cost cost;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const CostCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class RadialCosts : public RadialMenuFixture, public ::testing::WithParamInterface<CostCase> {};

TEST_P(RadialCosts, EachButtonShowsTheCostOfItsReference) {
  // Holds the target for the whole test, since the table is handed only a raw pointer.
  auto target = GetParam().target();
  EXPECT_EQ(table->GetCost(GetParam().reference, target.get()), GetParam().cost) << GetParam().label;
}

// Traces of the less obvious rows: a march with rally 9 pays 7 food, the withdrawal price, while
// rally 0 pays the plain 5. A relic city stands at (20, 0), so a foreign one costs the 50 gold of
// the middle band. The far base at distance 400 lands in the open-ended band. The instant return
// costs 150 gold even for a march that stands still.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RadialCosts,
    ::testing::Values(
        CostCase{"a march standing still returns for free", "ReturnTroops", [] { return March(77, 5, -1, false); }, std::nullopt},
        CostCase{"a moving march pays the march return", "ReturnTroops", [] { return March(77, 5, -1, true); },
                 data::Obtainable{1, FOOD, 5}},
        CostCase{"rally id 0 is no rally", "ReturnTroops", [] { return March(77, 5, 0, true); }, data::Obtainable{1, FOOD, 5}},
        CostCase{"a rally march pays the withdrawal", "ReturnTroops", [] { return March(77, 5, 9, true); },
                 data::Obtainable{1, FOOD, 7}},
        CostCase{"the instant return has no moving test", "InstantReturnTroops", [] { return March(77, 5, -1, false); },
                 data::Obtainable{1, GOLD, 150}},
        CostCase{"the instant withdrawal of a rally", "InstantReturnTroops", [] { return March(77, 5, 9, true); },
                 data::Obtainable{1, GOLD, 90}},
        CostCase{"a base is never in a rally", "InstantReturnTroops", [] { return Base(77); }, data::Obtainable{1, GOLD, 150}},
        CostCase{"the first teleport item of the table", "Teleport", [] { return Base(77); },
                 data::Obtainable{0, TELEPORT_ITEM, 1}},
        CostCase{"the random teleport item", "RandomTeleport", [] { return Base(77); },
                 data::Obtainable{0, RANDOM_TELEPORT_ITEM, 1}},
        CostCase{"an enemy base in the middle band", "Scan", [] { return Base(77, {20, 0}); }, data::Obtainable{1, GOLD, 50}},
        CostCase{"a scan cost of 0 is no cost", "Scan", [] { return Base(77, {5, 0}); }, std::nullopt},
        CostCase{"the far band has no upper bound", "Scan", [] { return Base(77, {400, 0}); },
                 data::Obtainable{1, FOOD, 500}},
        CostCase{"the own base scans for free", "Scan", [] { return Base(ME); }, std::nullopt},
        CostCase{"an ally scans for free", "Scan", [] { return Base(-5); }, std::nullopt},
        CostCase{"a relic city of the own alliance scans for free", "Scan", [] { return Relic(42); }, std::nullopt},
        CostCase{"another alliance's relic city costs", "Scan", [] { return Relic(43); }, data::Obtainable{1, GOLD, 50}},
        CostCase{"a relic city without server data costs", "Scan", [] { return Relic(std::nullopt); },
                 data::Obtainable{1, GOLD, 50}},
        CostCase{"a reference with arguments has no cost", "Scan(1)", [] { return Base(77); }, std::nullopt},
        CostCase{"names are case-sensitive", "scan", [] { return Base(77); }, std::nullopt},
        CostCase{"other names have no cost", "Radar", [] { return Base(77); }, std::nullopt}),
    [](const ::testing::TestParamInfo<CostCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(RadialMenuFixture, TheScanCostRemembersItsBandAndSkipsScannedTargets) {
  // Unset until the first scan cost that really looks up a band.
  EXPECT_FALSE(table->LastLogisticsRef().has_value());
  // An own target is free before any distance is measured, so this call must not touch the
  // remembered band.
  EXPECT_EQ(table->ScanCost(Base(ME).get()), std::nullopt);
  EXPECT_FALSE(table->LastLogisticsRef().has_value()) << "an own target leaves the band unset";
  EXPECT_EQ(table->ScanCost(Relic(42).get()), std::nullopt);
  // City 43 is foreign and lies 20 from the origin, so it is the first target here to reach the
  // bands.
  EXPECT_EQ(table->ScanCost(Relic(43).get()), (data::Obtainable{1, GOLD, 50}));
  EXPECT_EQ(table->LastLogisticsRef(), "b-mid");
  EXPECT_EQ(table->ScanCost(Base(77, {5, 0}).get()), std::nullopt);
  EXPECT_EQ(table->LastLogisticsRef(), "a-near") << "a free band is still remembered";
  // The distance alone would cost 500 food, so the missing cost below comes from the scanned flag.
  scans->scannedTile = true;
  EXPECT_EQ(table->ScanCost(Base(77, {400, 0}).get()), std::nullopt);
  EXPECT_EQ(table->LastLogisticsRef(), "");
}

TEST_F(RadialMenuFixture, AMarchIsMeasuredFromItsRoundedFocus) {
  auto march = March(77, 5, -1, true);
  // Far off on purpose: measured from this cell the cost would be 500 food, so the 50 gold below
  // can come only from the focus.
  march->location = {400, 0};
  march->focus = {10.5F, 0.4F};  // rounds half to even: (10, 0), the middle band
  EXPECT_EQ(table->ScanCost(march.get()), (data::Obtainable{1, GOLD, 50}));
  // Cutting off the fraction would give 9 and a free scan. Rounding gives 10, the first distance
  // of the middle band, as its lower bound is included.
  march->focus = {9.5F, 0};  // (10, 0) again
  EXPECT_EQ(table->ScanCost(march.get()), (data::Obtainable{1, GOLD, 50}));
  march->focus = {8.5F, 0};  // (8, 0): the free band
  EXPECT_EQ(table->ScanCost(march.get()), std::nullopt);
  // Each of the three cost calls asked once about player 77 and army 5, and none of them asked
  // about a tile.
  EXPECT_EQ(scans->asked, (std::vector<int64_t>{77005, 77005, 77005}));
  scans->scannedMarch = true;
  EXPECT_EQ(table->ScanCost(march.get()), std::nullopt);
  EXPECT_EQ(table->LastLogisticsRef(), "");
}

// Shows which field answers for which kind of entity: resources go by their occupant, relic cities
// by their alliance, and a kind without an owner gives -1 whatever its other fields say.
TEST_F(RadialMenuFixture, OwnersAndArmiesByEntityKind) {
  auto resource = std::make_shared<Target>();
  resource->type = RadialTargetType::Resource;
  EXPECT_EQ(table->GetOwnerID(resource.get()), -1);
  EXPECT_EQ(table->GetArmyIdOfMapEntity(resource.get()), -1);
  // The army comes first and the player second, so the owner is taken from the second value and
  // the army id from the first.
  resource->occupant = IRadialMenuTarget::Occupant{55, ME};
  EXPECT_EQ(table->GetOwnerID(resource.get()), ME);
  EXPECT_EQ(table->GetArmyIdOfMapEntity(resource.get()), 55);
  EXPECT_TRUE(table->IsSelf(resource.get()));

  auto camp = std::make_shared<Target>();
  camp->type = RadialTargetType::NeutralArmyCamp;
  // Set although the kind has no owner: the -1 below shows that the player field is not read for a
  // camp, and so the camp is not the user's own either.
  camp->player = ME;
  EXPECT_EQ(table->GetOwnerID(camp.get()), -1);
  EXPECT_FALSE(table->IsSelf(camp.get()));

  // The 32-bit alliance id is returned as a 64-bit owner. Widened without its sign, -3 would come
  // out as 4294967293.
  EXPECT_EQ(table->GetOwnerID(Relic(-3).get()), -3) << "widened with its sign";
  EXPECT_EQ(table->GetRallyIdOfMapEntity(Base(1).get()), -1);
  EXPECT_EQ(table->GetRallyIdOfMapEntity(March(1, 2, 3, true).get()), 3);

  // A base's army is the player's last reinforcement standing there.
  armies->reinforcements = {{1, {20, 0}}, {2, {21, 0}}, {3, {20, 0}}};
  // Reinforcements 1 and 3 both stand on (20, 0); the search keeps the last match, so 3 is
  // returned. With no match, as on (22, 0), the result is -1.
  EXPECT_EQ(table->GetArmyIdOfMapEntity(Base(77, {20, 0}).get()), 3);
  EXPECT_EQ(table->GetArmyIdOfMapEntity(Base(77, {22, 0}).get()), -1);
}

TEST_F(RadialMenuFixture, InARallyMeansNeitherMinusOneNorZero) {
  // The rule is two excluded values and not a sign test: -2 and the smallest 64-bit number count
  // as rallies just like 1 does.
  for (auto [id, inRally] : {std::pair<int64_t, bool>{-1, false}, {0, false}, {1, true}, {-2, true},
                             {std::numeric_limits<int64_t>::min(), true}, {std::numeric_limits<int64_t>::max(), true}}) {
    EXPECT_EQ(RadialMenuFunctionMap::IsInRally(id), inRally) << id;
  }
}

TEST_F(RadialMenuFixture, CanReturnMovingArmyTestsTheRowWithThePrompt) {
  // Rally -1 with false as the second argument is priced by the "MarchReturn" row, 5 food, and
  // nothing is held yet.
  EXPECT_FALSE(table->CanReturnMovingArmy(-1, false));
  EXPECT_EQ(wallet->asked, (std::vector<bool>{true}));
  Hold(FOOD, 5);
  EXPECT_TRUE(table->CanReturnMovingArmy(-1, false));
  // Rally 9 switches to the "WithdrawFromRally" row. The 5 food held covers the plain return but
  // not the 7 asked here.
  EXPECT_FALSE(table->CanReturnMovingArmy(9, false)) << "the withdrawal costs 7";
  rallies->led = 9;
  // Drops the questions recorded so far, so that the empty list checked below speaks only for the
  // calls after this point.
  wallet->asked.clear();
  EXPECT_TRUE(table->CanReturnMovingArmy(9, false)) << "the leader is not tested";
  EXPECT_TRUE(wallet->asked.empty());
  // A missing row blocks the return before the wallet is asked. That differs from a row with an
  // empty cost list, which is free and lets an instant return through.
  gameData->rows.erase("MarchReturn");
  gameData->Rebuild();
  EXPECT_FALSE(table->CanReturnMovingArmy(-1, false)) << "a missing row";
  EXPECT_TRUE(wallet->asked.empty()) << "a missing row shows no prompt";
}

// --- returns -------------------------------------------------------------------------------------

struct ReturnCase {
  const char* label;
  std::string reference;
  std::function<std::shared_ptr<Target>()> target;
  // Together with the rally led, this decides whether the return can be paid. Gold is held in
  // plenty by the test itself.
  int64_t foodHeld;
  int64_t ledRally;
  std::vector<std::pair<std::string, int64_t>> armySent;
  std::vector<std::pair<std::string, int64_t>> rallySent;
  // Whether the march was told that it is returning. In the cases this goes with the plain return
  // of a moving march, and the instant returns leave it false.
  bool marked;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ReturnCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class RadialReturns : public RadialMenuFixture, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(RadialReturns, SendsTheReturnAndClosesTheMenu) {
  const ReturnCase& c = GetParam();
  Hold(FOOD, c.foodHeld);
  // Covers the 150 or 90 gold of the instant returns, so only the food of each case decides
  // whether it can be paid.
  Hold(GOLD, 1000);
  rallies->led = c.ledRally;
  // Without this the gold costs would open a prompt, and nothing would be sent inside this call.
  store->confirmationsOff = true;
  // Kept in a variable because the mark is read from it after the call.
  auto target = c.target();
  auto menu = MenuOn(target);
  table->Call(c.reference, menu.get());
  EXPECT_EQ(armies->sent, c.armySent) << c.label;
  EXPECT_EQ(rallies->sent, c.rallySent) << c.label;
  EXPECT_EQ(target->marked, c.marked) << c.label;
  // The menu closes once whether something was sent or not, so a return that cannot be paid or
  // that finds no army still ends the menu.
  EXPECT_EQ(menu->closed, 1) << c.label;
}

// A resource tile on which the user's own army 55 is gathering. The army is known only through the
// occupant, as the army field stays unset.
std::shared_ptr<Target> Gathering() {
  auto resource = std::make_shared<Target>();
  resource->type = RadialTargetType::Resource;
  resource->occupant = IRadialMenuTarget::Occupant{55, ME};
  return resource;
}

// Each limit is tested from both sides: a moving march costs 5 food, so 5 sends it and 4 does not.
// The instant return also needs 1 food next to its gold, so 1 sends it and 0 does not. The leader
// of rally 9 pays nothing and withdraws with 0 food held. The gathering army is not moving and
// goes home with nothing held.
INSTANTIATE_TEST_SUITE_P(
    Armies, RadialReturns,
    ::testing::Values(
        ReturnCase{"gathering: no cost test", "ReturnTroops", Gathering, 0, -2, {{"Return", 55}}, {}, false},
        ReturnCase{"a moving march that can pay", "ReturnTroops", [] { return March(ME, 5, -1, true); }, 5, -2,
                   {{"Return", 5}}, {}, true},
        ReturnCase{"a moving march that cannot pay", "ReturnTroops", [] { return March(ME, 5, -1, true); }, 4, -2, {}, {},
                   false},
        ReturnCase{"rally id 0 returns the march", "ReturnTroops", [] { return March(ME, 5, 0, true); }, 5, -2,
                   {{"Return", 5}}, {}, true},
        ReturnCase{"a member withdraws from the rally", "ReturnTroops", [] { return March(ME, 5, 9, true); }, 7, -2, {},
                   {{"Withdraw", 9}}, true},
        ReturnCase{"the leader withdraws without paying", "ReturnTroops", [] { return March(ME, 5, 9, true); }, 0, 9, {},
                   {{"Withdraw", 9}}, true},
        ReturnCase{"no army: nothing sent", "ReturnTroops", [] { return Base(77, {50, 50}); }, 5, -2, {}, {}, false},
        ReturnCase{"instant: not in a rally", "InstantReturnTroops", [] { return March(ME, 5, -1, true); }, 1, -2,
                   {{"InstantReturn", 5}}, {}, false},
        ReturnCase{"instant: the leader's march", "InstantReturnTroops", [] { return March(ME, 5, 9, true); }, 0, 9, {},
                   {{"InstantWithdraw", 5009}}, false},
        ReturnCase{"instant: cannot pay", "InstantReturnTroops", [] { return March(ME, 5, -1, true); }, 0, -2, {}, {},
                   false}),
    [](const ::testing::TestParamInfo<ReturnCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(RadialMenuFixture, AGoldReturnAboveTheThresholdAsksFirst) {
  // Gold and food are both held because the instant return costs both; otherwise it would stop at
  // the payment and not reach the question.
  Hold(GOLD, 1000);
  Hold(FOOD, 1000);
  auto target = March(ME, 5, -1, true);
  auto menu = MenuOn(target);
  table->Call("InstantReturnTroops", menu.get());
  ASSERT_EQ(GamePrompts().size(), 1U);
  // A copy of the shared pointer, since the list of prompts is a temporary that ends with this
  // statement.
  const auto prompt = GamePrompts()[0];
  EXPECT_EQ(prompt->promptType, PromptType::PremiumCurrency);
  EXPECT_TRUE(prompt->showCloseButton);
  ASSERT_EQ(prompt->buttons.size(), 2U);
  EXPECT_EQ(prompt->buttons[0].type, PromptButtonType::Negative);
  EXPECT_FALSE(prompt->buttons[0].action) << "declining only closes the prompt";
  EXPECT_EQ(prompt->buttons[1].type, PromptButtonType::Positive);
  // Until the player agrees nothing has happened: no army is sent and the menu stays open. Both
  // follow from pressing the positive button.
  EXPECT_TRUE(armies->sent.empty());
  EXPECT_EQ(menu->closed, 0);
  Press(prompt, PromptButtonType::Positive);
  EXPECT_EQ(armies->sent, (std::vector<std::pair<std::string, int64_t>>{{"InstantReturn", 5}}));
  EXPECT_EQ(menu->closed, 1);
}

struct ConfirmationCase {
  const char* label;
  std::vector<data::Obtainable> instantCost;
  // The limit itself is still allowed without a question; only a larger amount asks.
  int64_t threshold;
  bool confirmationsOff;
  bool asks;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ConfirmationCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class RadialGoldConfirmation : public RadialMenuFixture, public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(RadialGoldConfirmation, OnlyGoldAboveTheThresholdAsks) {
  const ConfirmationCase& c = GetParam();
  // Replaces the default 150 gold and 1 food, so the amount and the kind of the cost are those of
  // the case alone.
  gameData->rows["InstantMarchReturn"] = c.instantCost;
  gameData->Rebuild();
  store->threshold = c.threshold;
  store->confirmationsOff = c.confirmationsOff;
  Hold(GOLD, 1000);
  // Items with the id of gold, needed by the case whose cost has type 0. Without them that cost
  // could not be paid and the question would not be reached.
  Hold(GOLD, 1000, 0);
  auto menu = MenuOn(March(ME, 5, -1, false));
  table->Call("InstantReturnTroops", menu.get());
  // Prompt and sending exclude each other: a case that asks has sent nothing yet, and one that
  // does not ask has sent its march within the same call.
  EXPECT_EQ(GamePrompts().size(), c.asks ? 1U : 0U) << c.label;
  EXPECT_EQ(armies->sent.size(), c.asks ? 0U : 1U) << c.label;
}

// With the threshold at 100, a cost of 101 gold asks and 100 does not. The kind is recognised by
// the sub type alone, so 500 of item 2 asks like 500 gold does, while 500 food passes without a
// question.
INSTANTIATE_TEST_SUITE_P(
    Costs, RadialGoldConfirmation,
    ::testing::Values(ConfirmationCase{"above", {{1, GOLD, 101}}, 100, false, true},
                      ConfirmationCase{"at the threshold", {{1, GOLD, 100}}, 100, false, false},
                      ConfirmationCase{"switched off", {{1, GOLD, 500}}, 100, true, false},
                      ConfirmationCase{"the type is not read: an item of the gold id asks too", {{0, GOLD, 500}}, 100, false, true},
                      ConfirmationCase{"food", {{1, FOOD, 500}}, 100, false, false},
                      ConfirmationCase{"no cost", {}, 100, false, false}),
    [](const ::testing::TestParamInfo<ConfirmationCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

TEST_F(RadialMenuFixture, AConfirmationWithoutAStackSendsNothing) {
  // Gold and food are in hand, so a lack of means cannot be the reason that nothing is sent.
  Hold(GOLD, 1000);
  Hold(FOOD, 1000);
  // With no current stack there is nowhere to ask. The action then counts as not confirmed: it
  // neither sends the army nor closes the menu.
  windows->current = nullptr;
  auto menu = MenuOn(March(ME, 5, -1, true));
  table->Call("InstantReturnTroops", menu.get());
  EXPECT_TRUE(armies->sent.empty());
  EXPECT_EQ(menu->closed, 0);
}

TEST_F(RadialMenuFixture, AConfirmationOutlivingItsMenuOrTableDoesNothing) {
  Hold(GOLD, 1000);
  Hold(FOOD, 1000);
  {
    // The menu dies at the end of this block while the prompt lives on in the game stack. The
    // prompt's action therefore has to notice the missing menu and must not use a pointer to it.
    auto menu = MenuOn(March(ME, 5, -1, true));
    table->Call("InstantReturnTroops", menu.get());
  }
  ASSERT_EQ(GamePrompts().size(), 1U);
  Press(GamePrompts()[0], PromptButtonType::Positive);
  EXPECT_TRUE(armies->sent.empty()) << "the menu is gone";

  // This menu stays alive until the end of the test, so here only the table is missing when the
  // button is pressed.
  auto menu = MenuOn(March(ME, 5, -1, true));
  table->Call("InstantReturnTroops", menu.get());
  // The first prompt is still recorded, which makes the new one the second entry.
  ASSERT_EQ(GamePrompts().size(), 2U);
  table.reset();
  Press(GamePrompts()[1], PromptButtonType::Positive);
  EXPECT_TRUE(armies->sent.empty()) << "the table is gone";
}

struct ReinforcementScanCase {
  const char* label;
  std::map<std::string, std::string> entries;
  // The number of mercenaries expected after the answer: defenders plus the mercenaries of all the
  // reinforcing armies.
  int32_t count;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ReinforcementScanCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class ReinforcementScans : public RadialMenuFixture, public ::testing::WithParamInterface<ReinforcementScanCase> {};

TEST_P(ReinforcementScans, SendingReinforcementsScansTheCellAndCountsTheMercenariesAlreadyThere) {
  auto report = std::make_shared<ScanReport>();
  report->entries = GetParam().entries;
  // Gives the scan service a record to return; without one the window would not wait for an
  // answer.
  scans->record = report;
  auto menu = MenuOn(Base(-5, {8, 9}));
  table->Call("SendReinforcements", menu.get());
  ASSERT_EQ(windows->game.commands.size(), 1U);
  // This shared pointer keeps the window's data alive when the recorded commands are cleared
  // further down.
  const auto deployment = std::dynamic_pointer_cast<NewDeploymentUIData>(windows->game.commands[0].data);
  ASSERT_NE(deployment, nullptr);
  ASSERT_EQ(scans->tileScans.size(), 1U);
  const auto& scan = scans->tileScans[0];
  EXPECT_EQ(scan.realm, 4);
  EXPECT_EQ(scan.cell, library::Point2D(8, 9));
  EXPECT_EQ(scan.keys, (std::vector<std::string>{"ScannedInfo", "BasicInfo"}));
  // The scan is refreshed by force but is not allowed to cost anything; the band is still passed
  // along as the cost condition.
  EXPECT_TRUE(scan.force);
  EXPECT_FALSE(scan.authorize);
  // From (0, 0) to (8, 9) is the square root of 64 + 81, about 12.04, which lies in [10, 30).
  EXPECT_EQ(scan.condition, "b-mid") << "the band of the way from the origin (no base known) to the cell";
  ASSERT_EQ(scans->waited.size(), 1U);
  EXPECT_EQ(scans->waited[0].record, report);
  EXPECT_EQ(scans->waited[0].keys, scan.keys);
  // The flag and the count of -1 keep "not answered yet" apart from "answered, nobody there",
  // where the flag is true and the count is 0.
  EXPECT_FALSE(deployment->DidScanForReinforcements()) << "nothing before the answer";
  EXPECT_EQ(deployment->MercsCurrentlyReinforcing(), -1) << "unknown until the scan answers";
  windows->game.commands.clear();  // the window's data outlives its window: the answer still lands
  // Plays the scan service's answer. It reaches the deployment data directly, with no window left
  // on the stack.
  scans->waited[0].callback(report);
  EXPECT_TRUE(deployment->DidScanForReinforcements());
  EXPECT_EQ(deployment->MercsCurrentlyReinforcing(), GetParam().count);
}

// The mixed case adds one defender, two mercenaries of march 5, one of march 6 and none for march
// 7, which has no such list: 1 + 2 + 1 + 0 = 4. Defenders under "BasicInfo" are not counted, and
// an object where an array is expected counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReinforcementScans,
    ::testing::Values(
        ReinforcementScanCase{"nobody there", {}, 0},
        ReinforcementScanCase{"defenders only", {{"ScannedInfo/Defenders", R"([{"Id":1},{"Id":2},{"Id":3}])"}}, 3},
        ReinforcementScanCase{"defenders and two armies",
                              {{"ScannedInfo/Defenders", R"([{"Id":1}])"},
                               {"ScannedInfo/Reinforcements",
                                R"([{"marchId":5,"Mercenaries":[{"Id":7},{"Id":8}]},{"marchId":6,"Mercenaries":[{"Id":9}]},{"marchId":7}])"}},
                              4},
        ReinforcementScanCase{"only the basic info answered", {{"BasicInfo/Defenders", R"([{"Id":1}])"}}, 0},
        ReinforcementScanCase{"an unreadable array counts nothing", {{"ScannedInfo/Defenders", R"({"Id":1})"}}, 0}),
    [](const ::testing::TestParamInfo<ReinforcementScanCase>& pInfo) {
      // Turns the label into the test's name, so "nobody there" runs as "nobody_there". The names
      // have to stay distinct within the suite, so two labels must not differ in punctuation or
      // spaces alone.
      std::string name = pInfo.param.label;
      for (char& c : name) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name. The cast is
        // needed because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST_F(RadialMenuFixture, WithoutAScanServiceOrARecordReinforcingWaitsForNothing) {
  NewDeploymentUIData unscanned;
  // The last argument is the scan service. With null the reinforcement is still set up with its
  // reason, and only the scan is left out.
  unscanned.SetReinforce(4, library::Point2D(8, 9), gameData.get(), dataCenter.get(), nullptr);
  EXPECT_EQ(unscanned.DeployReason, DeployReason::Reinforce);
  EXPECT_FALSE(unscanned.DidScanForReinforcements());
  auto menu = MenuOn(Base(-5, {8, 9}));
  table->Call("SendReinforcements", menu.get());  // the scan service gives no record
  EXPECT_EQ(scans->tileScans.size(), 1U);
  EXPECT_TRUE(scans->waited.empty());
}

// --- scans ---------------------------------------------------------------------------------------

TEST_F(RadialMenuFixture, AnAffordableScanOpensTheScanWindowAndClosesTheMenu) {
  // Exactly the price of the far band, so this also shows that holding just enough passes.
  Hold(FOOD, 500);
  auto menu = MenuOn(Base(77, {400, 0}));
  // Running the action ignores the argument, unlike the cost lookup, where a reference with
  // arguments has no cost.
  table->Call("Scan(ignored)", menu.get());
  // The scan window opens on the stack stored in the menu's data; the game stack stays empty, as
  // checked at the end.
  ASSERT_EQ(windows->menuStack.commands.size(), 1U);
  const auto scan = std::dynamic_pointer_cast<ScanUIData>(windows->menuStack.commands[0].data);
  ASSERT_NE(scan, nullptr);
  // The cost calculation remembered this band, and the window receives it from there.
  EXPECT_EQ(scan->EntryScanLogisticsRef, "c-far");
  EXPECT_EQ(scan->RealmID, 4);
  EXPECT_EQ(scan->FunctionContext, menu.get());
  EXPECT_EQ(scan->layer, "RadialMenu");
  EXPECT_EQ(menu->closed, 1);
  EXPECT_TRUE(windows->game.commands.empty());
}

TEST_F(RadialMenuFixture, AnUnaffordableScanOpensTheBundleStoreAndKeepsTheMenu) {
  // One food short of the 500 that the far band costs.
  Hold(FOOD, 499);
  auto menu = MenuOn(Base(77, {400, 0}));
  table->Call("Scan", menu.get());
  // The command is written with null data although the real one carries some, which the cast below
  // proves. The comparison thus covers verb, scene and layer, and the data has to be checked on
  // its own.
  EXPECT_EQ(windows->game.commands, (std::vector<StackCommand>{{"ShuffleOpen", "BundleUI", "HUD", nullptr}}));
  ASSERT_EQ(windows->game.commands.size(), 1U);
  EXPECT_NE(std::dynamic_pointer_cast<BundleUIData>(windows->game.commands[0].data), nullptr)
      << "the bundle store's own data: with any other the store is never set up";
  EXPECT_TRUE(windows->menuStack.commands.empty());
  // The menu stays open, so the player can try the scan again after the store.
  EXPECT_EQ(menu->closed, 0);
}

TEST_F(RadialMenuFixture, AGoldScanAsksOnTheMapStack) {
  // Puts the limit below the 50 gold of the middle band, so that this scan has to be confirmed.
  store->threshold = 10;
  Hold(GOLD, 50);
  auto menu = MenuOn(Base(77, {20, 0}));
  table->Call("Scan", menu.get());
  // The question for a scan appears on the map's stack, while the question for a gold return
  // appears on the current game stack.
  ASSERT_EQ(windows->mapStack.Prompts().size(), 1U);
  EXPECT_TRUE(windows->menuStack.commands.empty());
  Press(windows->mapStack.Prompts()[0], PromptButtonType::Positive);
  ASSERT_EQ(windows->menuStack.commands.size(), 1U);
  // The band survives the wait for the answer: the window opened by the button still gets the one
  // the scan was priced with.
  EXPECT_EQ(std::dynamic_pointer_cast<ScanUIData>(windows->menuStack.commands[0].data)->EntryScanLogisticsRef, "b-mid");
  EXPECT_EQ(menu->closed, 1);
}

TEST_F(RadialMenuFixture, AFreeScanOfAnAllyPassesTheLastBand) {
  // An ally's scan is free before a band is looked up. On a table that has priced nothing yet the
  // remembered band is still unset, and the window gets just that.
  auto menu = MenuOn(Base(-5));
  table->Call("Scan", menu.get());
  ASSERT_EQ(windows->menuStack.commands.size(), 1U);
  EXPECT_FALSE(std::dynamic_pointer_cast<ScanUIData>(windows->menuStack.commands[0].data)->EntryScanLogisticsRef.has_value());
}

// --- the other map actions -----------------------------------------------------------------------

TEST_F(RadialMenuFixture, ReturnReinforcementsRecallsOnlyTheOwnReinforcementThere) {
  // Two own reinforcements stand on the same cell. One call recalls a single one, the last in the
  // list, and the call for the empty cell (21, 0) recalls none.
  armies->reinforcements = {{1, {20, 0}}, {3, {20, 0}}};
  table->Call("ReturnReinforcements", MenuOn(Base(77, {20, 0})).get());
  table->Call("ReturnReinforcements", MenuOn(Base(77, {21, 0})).get());
  EXPECT_EQ(armies->sent, (std::vector<std::pair<std::string, int64_t>>{{"ReturnReinforcement", 3}}));
}

TEST_F(RadialMenuFixture, CameraMovesOnlyForMarchingArmies) {
  std::vector<library::Point2D> moves;
  // The listener writes to a variable of this test, so the notification must not be posted after
  // the test body has ended.
  notifications->AddListener(MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                             library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moves.push_back(pCell); }));
  auto stationary = March(ME, 5, -1, false);
  // Has an origin like the marches below, so its missing move is due to the kind alone.
  stationary->type = RadialTargetType::StationaryArmy;
  table->Call("GoToOrigin", MenuOn(stationary).get());
  table->Call("GoToOrigin", MenuOn(March(ME, 5, -1, true)).get());
  table->Call("GoToDestination", MenuOn(March(ME, 5, -1, true)).get());
  EXPECT_EQ(moves, (std::vector<library::Point2D>{{1, 2}, {3, 4}}));
}

// Walks the checks in their order: the target must be a placement, the place must be free for a
// teleport, and a teleport item must be held. Only then are the teleport and the selection reset
// posted.
TEST_F(RadialMenuFixture, TeleportConfirmChecksThePlacementThenTheItem) {
  std::vector<std::tuple<int32_t, library::Point2D, int32_t>> teleports;
  int resets = 0;
  notifications->AddListener(MapNotifications::MAP_TELEPORT_TO_POSITION,
                             library::NotifyDelegate<int32_t, library::Point2D, int32_t>(
                                 [&](int32_t pRealm, library::Point2D pCell, int32_t pItem) {
                                   teleports.emplace_back(pRealm, pCell, pItem);
                                 }));
  // Counted to show that the selection is dropped only with a teleport that was really posted.
  notifications->AddListener(MapNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { ++resets; }));
  auto placement = std::make_shared<Target>();
  placement->type = RadialTargetType::TeleportPlacement;
  placement->location = {7, 8};

  table->Call("TeleportConfirm", MenuOn(Base(ME)).get());
  EXPECT_TRUE(GamePrompts().empty()) << "not a placement";

  placement->teleportable = false;
  // Held already while the place is refused, so the prompt below is about the place and not about
  // a missing item.
  Hold(OTHER_TELEPORT_ITEM, 1, 0);
  table->Call("TeleportConfirm", MenuOn(placement).get());
  ASSERT_EQ(GamePrompts().size(), 1U);
  EXPECT_EQ(GamePrompts()[0]->promptType, PromptType::Normal);
  // A plain notice with nothing to choose, and no teleport posted.
  EXPECT_TRUE(GamePrompts()[0]->buttons.empty());
  EXPECT_TRUE(teleports.empty());

  placement->teleportable = true;
  table->Call("TeleportConfirm", MenuOn(placement).get());
  // Carries realm, cell and the item to use up. The item is 303, the one held, although 302 comes
  // first in the table and is what the button shows as cost.
  EXPECT_EQ(teleports, (std::vector<std::tuple<int32_t, library::Point2D, int32_t>>{{4, {7, 8}, OTHER_TELEPORT_ITEM}}));
  EXPECT_EQ(resets, 1);

  // Takes the item away again, as this sets the quantity and does not add to it.
  Hold(OTHER_TELEPORT_ITEM, 0, 0);
  table->Call("TeleportConfirm", MenuOn(placement).get());
  EXPECT_EQ(teleports.size(), 1U) << "no item held: the buy prompt instead";
  EXPECT_EQ(resets, 1);
}

// The rally details popup is told the rally of the menu's march; a menu on anything that is no
// rally march (a base, a march of no rally, a building whose id is no rally id) names none (-1).
TEST_F(RadialMenuFixture, PopupRallyInfoNamesTheRallyOfTheMenusMarchAndNoOtherId) {
  auto building = std::make_shared<RadialMenuData>();
  building->InfoType = RadialMenuInfoType::Building;
  // The id of a building, which must not be handed to the popup as if it were a rally.
  building->DataID = 900;
  building->SetStack(&windows->menuStack);
  struct Case {
    const char* what;
    std::shared_ptr<Menu> menu;
    int64_t id;
  };
  // Rally 0 is turned into -1 rather than passed on, so the popup sees a single value for "no
  // rally".
  const Case cases[] = {{"a rally march", MenuOn(March(77, 5, 9, true)), 9},
                        {"a march of no rally", MenuOn(March(77, 5, 0, true)), -1},
                        {"a base", MenuOn(Base(77)), -1},
                        {"a building", std::make_shared<Menu>(building), -1}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // The menus share one stack, so the command of the row before has to go before the count of 1
    // can hold.
    windows->menuStack.commands.clear();
    table->Call("PopupRallyInfo", row.menu.get());
    ASSERT_EQ(windows->menuStack.commands.size(), 1U);
    const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(windows->menuStack.commands[0].data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->contentReference, "RallyDetailsPopup");
    EXPECT_EQ(popup->WindowStackLayer(), "Popup");
    EXPECT_EQ(popup->contentContext->at("ID"), library::Value(row.id));
  }
}

TEST_F(RadialMenuFixture, OpenProfileOpensTheOwnerOfABaseOrAnArmy) {
  auto stationary = March(8, 5, -1, false);
  // An army that stands still has an owner to show just like a marching one.
  stationary->type = RadialTargetType::StationaryArmy;
  auto resource = Gathering();
  resource->player = 9;  // a view the resource kind does not read
  table->Call("OpenProfile", MenuOn(Base(6)).get());
  table->Call("OpenProfile", MenuOn(March(7, 5, -1, true)).get());
  table->Call("OpenProfile", MenuOn(stationary).get());
  table->Call("OpenProfile", MenuOn(resource).get());
  // With no entity there is no owner, and the call must pass without opening a window.
  table->Call("OpenProfile", MenuOn(nullptr).get());
  std::vector<int64_t> opened;
  for (const auto& command : windows->game.commands) {
    EXPECT_EQ(command.verb, "ShuffleOpen");
    opened.push_back(std::dynamic_pointer_cast<PlayerProfileUIData>(command.data)->PlayerID);
  }
  // Bases and armies open the profile in call order. The resource adds no 9, nor the id of the
  // occupant, and the empty menu adds nothing.
  EXPECT_EQ(opened, (std::vector<int64_t>{6, 7, 8}));
}

TEST_F(RadialMenuFixture, OpenAllianceProfileNeedsAnAlliance) {
  auto general = MakeGameFunctionTable<GameFunctionMap>();
  general->Call("OpenAllianceProfile");
  // Without an own alliance there is no profile to show, so the same action opens the window to
  // join or create one.
  alliance->own.reset();
  general->Call("OpenAllianceProfile");
  EXPECT_EQ(windows->game.commands, (std::vector<StackCommand>{{"ShuffleOpen", "AllianceProfileUI", "HUD", nullptr},
                                                               {"ShuffleOpen", "JoinCreateAllianceUI", "HUD", nullptr}}));
  EXPECT_EQ(std::dynamic_pointer_cast<AllianceProfileUIData>(windows->game.commands[0].data)->AllianceID, 42);
}

TEST_F(RadialMenuFixture, MenuDataOfAnotherKindIsAClearError) {
  // Window data that is not a radial menu's, which the table reports with an exception of its own.
  Menu menu(std::make_shared<NamedWindowUIData>("OtherUI", "Popup"));
  EXPECT_THROW(table->Call("ReturnTroops", &menu), RadialMenuDataError);
  // Missing data is no error, in contrast to data of the wrong kind, and neither is a missing
  // menu.
  Menu empty(nullptr);
  EXPECT_NO_THROW(table->Call("ReturnTroops", &empty));
  EXPECT_NO_THROW(table->Call("Scan", nullptr));
  EXPECT_EQ(empty.closed, 1) << "the return flow closes the menu even with nothing to send";
}

TEST_F(RadialMenuFixture, TheMenuNamesFollowTheGeneralNames) {
  const std::vector<std::string> names = table->GetFunctionNames();
  const auto first = std::find(names.begin(), names.end(), "ReturnReinforcements");
  ASSERT_NE(first, names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Nothing") - names.begin(), 0);
  // Had "Log" not been found, its place would be the list's end and this comparison would fail, so
  // the check also covers that the name exists.
  EXPECT_GT(first - names.begin(), std::find(names.begin(), names.end(), "Log") - names.begin());
  EXPECT_EQ(names.back(), "CollectGift");
}

// --- the windows the menu opens --------------------------------------------------------------------

// A menu over a building (id, type) or a slot (id, type) of the base, opened on the menu stack.
std::shared_ptr<Menu> BaseMenu(RadialMenuInfoType pKind, int64_t pId, int32_t pType, RecordingStackPtr pStack) {
  // Sets only what a menu inside the base needs; realm, cell and map entity keep their defaults.
  // The id and type are a building's or a slot's, depending on the kind.
  auto data = std::make_shared<RadialMenuData>();
  data->InfoType = pKind;
  data->DataID = pId;
  data->DataType = pType;
  data->SetStack(pStack);
  return std::make_shared<Menu>(data);
}

// Without an occupant, so it is free to be collected from.
std::shared_ptr<Target> ResourceTile() {
  auto tile = std::make_shared<Target>();
  tile->type = RadialTargetType::Resource;
  tile->location = {31, 32};
  return tile;
}

// Reads window data as the kind a case expects. Data of another kind throws with its scene name,
// which ends the case with a readable reason. The result refers into the passed data and is valid
// only as long as that lives.
template <class T>
const T& As(const std::shared_ptr<WindowUIData>& pData) {
  const auto* typed = dynamic_cast<const T*>(pData.get());
  if (typed == nullptr) throw std::logic_error("the window data is of another kind: " + pData->WindowSceneName());
  return *typed;
}

// The values are used as indexes into the list of stacks in the test below, so both have to keep
// the same order.
enum class On { Game, Base, Menu };

struct WindowCase {
  const char* label;
  std::string reference;
  // Builds the menu on the given menu stack.
  std::function<std::shared_ptr<Menu>(RecordingStackPtr)> menu;
  On stack;
  // The verb, scene and layer expected. The data is given as null here and judged by the check
  // instead.
  StackCommand command;
  std::function<void(const std::shared_ptr<WindowUIData>&)> check;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const WindowCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class RadialWindows : public RadialMenuFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RadialWindows, OpensTheWindowWithTheMenusValues) {
  const WindowCase& c = GetParam();
  // Texts for the titles: the speed-up key, and the name key made from building type 700, the
  // garage.
  UseTexts({{"SPEED_UP", "Speed up"}, {"NAME_700", "Garage"}});
  auto menu = c.menu(&windows->menuStack);
  table->Call(c.reference, menu.get());
  // Has to follow the order of the stack enumeration, which picks the entry: Game 0, Base 1, Menu
  // 2.
  testing::RecordingStack* stacks[] = {&windows->game, &windows->baseStack, &windows->menuStack};
  testing::RecordingStack& stack = *stacks[static_cast<int>(c.stack)];
  // Compares the whole list, so a second window opened by the same action fails as well. It is an
  // ASSERT because the check below reads the first entry.
  ASSERT_EQ(stack.commands, std::vector<StackCommand>{c.command}) << c.label;
  for (testing::RecordingStack* other : stacks) {
    if (other != &stack) {
      EXPECT_TRUE(other->commands.empty()) << c.label;
    }
  }
  c.check(stack.commands[0].data);
  EXPECT_EQ(menu->closed, 0) << c.label << ": the window actions leave the menu open";
  // Opening a window, the upgrade screen included, must not send a construction command by itself.
  EXPECT_TRUE(constructions->sent.empty()) << c.label;
}

// Id 900 is the garage of the base record, so actions that look the building up find level 2 and
// slot 5.
std::shared_ptr<Menu> Garage(RecordingStackPtr pStack) { return BaseMenu(RadialMenuInfoType::Building, 900, RadialGameData::GARAGE, pStack); }

// Returns a factory for menus on the map. The target is again a factory, and null means an empty
// tile at the given cell. Both are captured by value, because the result outlives this call inside
// the suite's cases.
std::function<std::shared_ptr<Menu>(RecordingStackPtr)> MapMenu(std::function<std::shared_ptr<Target>()> pTarget,
                                                                library::Point2D pCoord = {40, 41}) {
  return [pTarget, pCoord](RecordingStackPtr pStack) {
    auto data = std::make_shared<RadialMenuData>();
    auto target = pTarget ? pTarget() : nullptr;
    data->InfoType = target ? RadialMenuInfoType::MapEntity : RadialMenuInfoType::EmptyTile;
    data->RealmID = 4;
    // A target's own cell wins, so the given cell counts only for an empty tile.
    data->Coord = target ? target->location : pCoord;
    data->MapEntity = target;
    data->SetStack(pStack);
    return std::make_shared<Menu>(data);
  };
}

// Each case names the action, the menu, the one stack on which a window must appear and a check of
// its data. An ASSERT inside a check leaves only that check; the test goes on after it.
INSTANTIATE_TEST_SUITE_P(
    Menus, RadialWindows,
    ::testing::Values(
        WindowCase{"the only building a slot allows", "RepairDamagedBuilding",
                   [](RecordingStackPtr pStack) { return BaseMenu(RadialMenuInfoType::Slot, 5, 50, pStack); }, On::Game,
                   {"Open", "InfoUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& info = As<InfoUIData>(pData);
                     // The id is the slot's, as no building is given. The type 700 was found from
                     // the slot: slot 5 has type 50, which the garage alone can take.
                     EXPECT_EQ(info.ID, 5);
                     EXPECT_EQ(info.IDType, InfoUIData::IDInfoUIType::SlotID);
                     EXPECT_EQ(info.BuildingType, RadialGameData::GARAGE);
                     EXPECT_FALSE(info.IsInfoState);
                   }},
        WindowCase{"information", "OpenInfoScreen", Garage, On::Game, {"Open", "InfoUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& info = As<InfoUIData>(pData);
                     EXPECT_EQ(info.ID, 900);
                     EXPECT_EQ(info.IDType, InfoUIData::IDInfoUIType::BuildingID);
                     EXPECT_EQ(info.BuildingType, RadialGameData::GARAGE);
                     // Together with the next case this shows that information and upgrade open
                     // the same window and differ in this flag.
                     EXPECT_TRUE(info.IsInfoState);
                   }},
        WindowCase{"upgrade", "OpenUpgradeScreen", Garage, On::Game, {"Open", "InfoUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     EXPECT_EQ(As<InfoUIData>(pData).ID, 900);
                     EXPECT_FALSE(As<InfoUIData>(pData).IsInfoState);
                   }},
        WindowCase{"the building's speed-up", "UpgradeSpeedUp", Garage, On::Game, {"Open", "SpeedUpsCarouselUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& speedUps = As<SpeedUpsCarouselUIData>(pData);
                     EXPECT_EQ(speedUps.TitleText, "Speed up");
                     EXPECT_EQ(speedUps.SpeedUpType, SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building);
                     EXPECT_EQ(speedUps.FocusTarget, 900);
                   }},
        WindowCase{"missions on the base stack", "OpenMissionUI", Garage, On::Base, {"Open", "MissionUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) { EXPECT_EQ(As<MissionUIData>(pData).BuildingID, 900); }},
        WindowCase{"the builder in edit mode", "EditBase", Garage, On::Base, {"ShuffleOpen", "BaseBuilderUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     EXPECT_EQ(As<BaseBuilderUIData>(pData).BuildingID, 900);
                     EXPECT_TRUE(As<BaseBuilderUIData>(pData).IsEditMode());
                   }},
        WindowCase{"production", "OpenVehicleProduction", Garage, On::Game,
                   {"Open", "ConstructionCarouselUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& carousel = As<ConstructionCarouselUIData>(pData);
                     // The title comes from the name key of the building's row, and the reference
                     // "shop_700" from that row's level 2, the level the base record gives.
                     EXPECT_EQ(carousel.TitleText, "Garage");
                     EXPECT_EQ(carousel.List, ConstructionCarouselUIData::ListKind::Production);
                     EXPECT_EQ(carousel.ManufacturingReference, "shop_700");
                     EXPECT_EQ(carousel.BuildingUID, 900);
                     // The slot is not part of the menu's data; it is taken from the building with
                     // this id in the base record.
                     EXPECT_EQ(carousel.SlotID, 5);
                     EXPECT_FALSE(carousel.OnlyOwnedDamagedVehicles());
                     EXPECT_TRUE(carousel.EnablePooling());
                   }},
        WindowCase{"repair of the own damaged vehicles", "OpenVehicleRepair", Garage, On::Game,
                   {"Open", "ConstructionCarouselUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& carousel = As<ConstructionCarouselUIData>(pData);
                     EXPECT_EQ(carousel.List, ConstructionCarouselUIData::ListKind::Repair);
                     EXPECT_EQ(carousel.ManufacturingReference, "shop_700");
                     // Repair opens the same scene with the same reference as production; the kind
                     // of list and this restriction tell them apart.
                     EXPECT_TRUE(carousel.OnlyOwnedDamagedVehicles());
                   }},
        WindowCase{"level details", "OpenLevelInfo", Garage, On::Game, {"Open", "VariableContentUI", "StackablePopup", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& popup = As<VariableContentUIData>(pData);
                     EXPECT_EQ(popup.contentReference, "LvlUpDetailsPopup");
                     EXPECT_TRUE(popup.isBlocksGestures);
                     EXPECT_EQ(popup.PopupWindowOffset.x, 0.0F);
                     EXPECT_EQ(popup.PopupWindowOffset.y, 0.0F);
                     // The level at which building 900 stands in the base record, not a value from
                     // the menu.
                     EXPECT_EQ(popup.contentContext->at("Level"), library::Value(2));
                     EXPECT_EQ(popup.contentContext->at("DataType"), library::Value(std::string("BuildingData")));
                     // The popup gets the game data row itself, so the row must match the building
                     // type that the menu named.
                     const auto row = popup.contentContext->at("Context").AsRecord<const data::BuildingData>();
                     ASSERT_NE(row, nullptr);
                     EXPECT_EQ(row->Type, RadialGameData::GARAGE);
                   }},
        WindowCase{"attacking a resource tile collects", "Attack", MapMenu(ResourceTile), On::Game,
                   {"Open", "NewDeploymentUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& deployment = As<NewDeploymentUIData>(pData);
                     // The entity's kind decides the reason: the same action on a base gives a
                     // deployment, as a later case shows.
                     EXPECT_EQ(deployment.DeployReason, DeployReason::Collect);
                     EXPECT_EQ(deployment.RealmId, 4);
                     EXPECT_EQ(deployment.Destination, library::Point2D(31, 32));
                     ASSERT_NE(deployment.MapEntity, nullptr);
                     EXPECT_EQ(deployment.MapEntity->IdType(), RadialTargetType::Resource);
                     EXPECT_TRUE(deployment.DeploymentDoesHaveMarchTime);
                     EXPECT_EQ(deployment.ScreenFPS(), GameFrameRates::STANDARD_FPS);
                   }},
        WindowCase{"consuming a resource tile is the same", "ConsumeResources", MapMenu(ResourceTile), On::Game,
                   {"Open", "NewDeploymentUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     EXPECT_EQ(As<NewDeploymentUIData>(pData).DeployReason, DeployReason::Collect);
                     EXPECT_EQ(As<NewDeploymentUIData>(pData).Destination, library::Point2D(31, 32));
                   }},
        WindowCase{"attacking a base deploys", "Attack", MapMenu([] { return Base(77, {8, 9}); }), On::Game,
                   {"Open", "NewDeploymentUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     EXPECT_EQ(As<NewDeploymentUIData>(pData).DeployReason, DeployReason::Deploy);
                     EXPECT_EQ(As<NewDeploymentUIData>(pData).Destination, library::Point2D(8, 9));
                   }},
        WindowCase{"encamping on an empty tile", "Encamp", MapMenu(nullptr), On::Game, {"Open", "NewDeploymentUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& deployment = As<NewDeploymentUIData>(pData);
                     EXPECT_EQ(deployment.DeployReason, DeployReason::Encamp);
                     // With no entity the destination is the cell stored in the menu, the default
                     // (40, 41).
                     EXPECT_EQ(deployment.Destination, library::Point2D(40, 41));
                     EXPECT_EQ(deployment.MapEntity, nullptr);
                   }},
        WindowCase{"reinforcing a base", "SendReinforcements", MapMenu([] { return Base(-5, {8, 9}); }), On::Game,
                   {"Open", "NewDeploymentUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     EXPECT_EQ(As<NewDeploymentUIData>(pData).DeployReason, DeployReason::Reinforce);
                     EXPECT_EQ(As<NewDeploymentUIData>(pData).Destination, library::Point2D(8, 9));
                     EXPECT_EQ(As<NewDeploymentUIData>(pData).RealmId, 4);
                   }},
        WindowCase{"a rally on the menu's stack", "StartRally", MapMenu([] { return Base(77, {8, 9}); }), On::Menu,
                   {"Open", "RallyTimeUI", "RadialMenu", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& rally = As<RallyStartUIData>(pData);
                     // Checked as the exact text, as the window carries the camera's data as a key
                     // and not as an object.
                     EXPECT_EQ(rally.CameraSharedDataKey, "VYK.Quillon.CameraSharedData.Map");
                     EXPECT_EQ(rally.RealmID, 4);
                     EXPECT_EQ(rally.Coord, library::Point2D(8, 9));
                     ASSERT_NE(rally.MapEntity, nullptr);
                     // The entity is passed along with the cell, so the window can still read the
                     // owner of the base.
                     EXPECT_EQ(rally.MapEntity->PlayerId(), 77);
                   }},
        WindowCase{"a quick send to an empty tile", "QuickSend", MapMenu(nullptr), On::Menu,
                   {"Open", "QuickSendUI", "RadialMenu", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& send = As<QuickSendUIData>(pData);
                     EXPECT_EQ(send.RealmID, 4);
                     EXPECT_EQ(send.Coord, library::Point2D(40, 41));
                     EXPECT_EQ(send.MapEntity, nullptr);
                   }},
        WindowCase{"the radar ignores the argument", "Radar(7)", MapMenu(nullptr), On::Game, {"Open", "RadarUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     EXPECT_EQ(As<RadarUIData>(pData).Coord, library::Point2D(40, 41));
                     EXPECT_FALSE(As<RadarUIData>(pData).SelectCoord);
                   }},
        WindowCase{"a bookmark of an entity", "Bookmark", MapMenu([] { return Base(77, {8, 9}); }), On::Game,
                   {"Open", "BookmarkCreateUI", "Popup", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     ASSERT_NE(As<BookmarkCreateUIData>(pData).MapEntity, nullptr);
                     // The entity's cell, not the default (40, 41) that an empty tile would give.
                     EXPECT_EQ(As<BookmarkCreateUIData>(pData).Location, library::Point2D(8, 9));
                   }},
        WindowCase{"a bookmark of an empty tile", "Bookmark", MapMenu(nullptr), On::Game,
                   {"Open", "BookmarkCreateUI", "Popup", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     EXPECT_EQ(As<BookmarkCreateUIData>(pData).MapEntity, nullptr);
                     EXPECT_EQ(As<BookmarkCreateUIData>(pData).Location, library::Point2D(40, 41));
                   }},
        WindowCase{"a march's speed-up", "SpeedupMarch", MapMenu([] { return March(ME, 55, -1, true); }), On::Game,
                   {"Open", "SpeedUpsCarouselUI", "HUD", nullptr},
                   [](const std::shared_ptr<WindowUIData>& pData) {
                     const auto& speedUps = As<SpeedUpsCarouselUIData>(pData);
                     EXPECT_EQ(speedUps.SpeedUpType, SpeedUpsCarouselUIData::SpeedUpTargetTypes::March);
                     // The target is the army's id, where the speed-up of a building has the
                     // building's id.
                     EXPECT_EQ(speedUps.FocusTarget, 55);
                     EXPECT_EQ(speedUps.TitleText, "Speed up");
                   }}),
    [](const ::testing::TestParamInfo<WindowCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

// Runs actions that lack something they need: a single building for the slot, a table row for the
// building's level, a building in the base record, or an army on the cell. Each must return
// quietly, which includes not opening an empty window.
TEST_F(RadialMenuFixture, WindowActionsWhosePreconditionFailsOpenNothing) {
  // Depot 901 exists but stands at level 3, which the table lacks; 999 has a known type but is not
  // in the base record. Slot 6 has two possible buildings, so there is no single one to choose.
  const std::vector<std::pair<std::string, std::shared_ptr<Menu>>> calls = {
      {"RepairDamagedBuilding", BaseMenu(RadialMenuInfoType::Slot, 6, 60, &windows->menuStack)},  // two types
      {"RepairDamagedBuilding", BaseMenu(RadialMenuInfoType::Slot, 7, 70, &windows->menuStack)},  // none
      {"RepairDamagedBuilding", BaseMenu(RadialMenuInfoType::Slot, 8, 0, &windows->menuStack)},   // no such slot
      {"OpenVehicleProduction", BaseMenu(RadialMenuInfoType::Building, 901, RadialGameData::DEPOT, &windows->menuStack)},
      {"OpenVehicleRepair", BaseMenu(RadialMenuInfoType::Building, 999, RadialGameData::GARAGE, &windows->menuStack)},
      {"OpenLevelInfo", BaseMenu(RadialMenuInfoType::Building, 999, RadialGameData::GARAGE, &windows->menuStack)},
      {"SpeedupMarch", MenuOn(Base(77, {50, 50}))},  // no army there
      {"SpeedupMarch", MenuOn(nullptr)},
  };
  for (const auto& [reference, menu] : calls) table->Call(reference, menu.get());
  EXPECT_TRUE(windows->game.commands.empty());
  EXPECT_TRUE(windows->baseStack.commands.empty());
  EXPECT_TRUE(windows->menuStack.commands.empty());
}

TEST_F(RadialMenuFixture, EditBaseClearsTheSelectionBeforeTheBuilderOpens) {
  std::vector<size_t> openAtReset;
  // Notes how many windows the base stack had opened when the reset arrived, which turns the order
  // of the two steps into a number.
  notifications->AddListener(PlayerBaseNotifications::RESET_SELECTION,
                             library::NotifyDelegate<>([&] { openAtReset.push_back(windows->baseStack.commands.size()); }));
  table->Call("EditBase", Garage(&windows->menuStack).get());
  // One entry of 0 shows two things: the reset was posted once, and no window had been opened by
  // then.
  EXPECT_EQ(openAtReset, std::vector<size_t>{0});
  EXPECT_EQ(windows->baseStack.commands.size(), 1U);
}

TEST_F(RadialMenuFixture, FinishConstructionNowSendsTheFreeFinishAndOpensNothing) {
  table->Call("FinishConstructionNow", Garage(&windows->menuStack).get());
  // Without a menu there is no building to finish, so only the first call may leave an entry.
  table->Call("FinishConstructionNow", nullptr);
  // The positive number marks the free finish; an upgrade would have been recorded as -900.
  EXPECT_EQ(constructions->sent, std::vector<int64_t>{900});
  EXPECT_TRUE(windows->game.commands.empty());
  EXPECT_TRUE(windows->baseStack.commands.empty());
}

// A menu table whose plain "RandomTeleportWithConfirmation" records the context it ran with.
class TeleportRecordingTable final : public RadialMenuFunctionMap {
 public:
  std::vector<RadialMenu*> ran;

 protected:
  // Reached only because registration runs on the finished object: a call from the base class
  // constructor would not get to this override.
  void RegisterFunctions() override {
    RadialMenuFunctionMap::RegisterFunctions();
    // Comes after the base registration so that this entry replaces the regular one, and the other
    // names keep their regular actions.
    registeredFunctionMap.insert_or_assign("RandomTeleportWithConfirmation", [this] { ran.push_back(Context()); });
  }
};

TEST_F(RadialMenuFixture, RandomTeleportRunsThePlainActionWithoutTheMenu) {
  auto recording = MakeGameFunctionTable<TeleportRecordingTable>();
  auto menu = MenuOn(Base(77));
  recording->Call("RandomTeleport", menu.get());
  // The menu's action ran the plain one exactly once and with no context, although the call itself
  // was given a menu.
  EXPECT_EQ(recording->ran, std::vector<RadialMenu*>{nullptr});
  // The context holds only during a call; afterwards the table must not keep pointing at the menu.
  EXPECT_EQ(recording->Context(), nullptr);
}

TEST_F(RadialMenuFixture, TheMenuRegistersItsThirtyThreeNamesInOrder) {
  const std::vector<std::string> names = table->GetFunctionNames();
  const auto first = std::find(names.begin(), names.end(), "RepairDamagedBuilding");
  ASSERT_NE(first, names.end());
  // Compares from the first menu name to the very end, so a name that is added, dropped or moved
  // anywhere in this block fails the test.
  EXPECT_EQ(std::vector<std::string>(first, names.end()),
            (std::vector<std::string>{"RepairDamagedBuilding", "OpenVehicleRepair", "OpenVehicleProduction", "OpenInfoScreen",
                                      "OpenUpgradeScreen", "UpgradeSpeedUp", "FinishConstructionNow", "OpenMissionUI",
                                      "EditBase", "OpenLevelInfo", "SendReinforcements", "ReturnReinforcements",
                                      "ConsumeResources", "ReturnTroops", "InstantReturnTroops", "StartRally", "QuickSend",
                                      "Attack", "Encamp", "Rescue", "RandomTeleport", "Teleport", "TeleportConfirm",
                                      "TeleportCancel", "Radar", "Scan", "Bookmark", "SpeedupMarch", "OpenProfile",
                                      "GoToOrigin", "GoToDestination", "PopupRallyInfo", "CollectGift"}));
}

}  // namespace
}  // namespace vyk::quillon
