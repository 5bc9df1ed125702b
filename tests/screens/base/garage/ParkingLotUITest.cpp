// The garage window opened through its named action on the real window stacks: the rows in
// unit-table order (an unowned turret left out), the vehicle total, the boosted capacity, the
// rewrite on a change of units, one window for two openings, and the back button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/IPlayerBaseManager.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/BuildingGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionMap.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Particles.h"
#include "assets/bundles/IndirectVFX.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Transform.h"
#include "screens/base/garage/GarageWindowScenes.h"
#include "screens/base/garage/ParkingLotItem.h"
#include "screens/base/garage/ParkingLotUI.h"
#include "screens/base/garage/VehicleRepairWidget.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ManufacturingListDataProvider.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "tests/screens/base/garage/GarageTestSupport.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/widgets/SpriteCollections.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using namespace garagetest;

// Checks the garage window at two levels: the keys in its model context, gathered into Row values
// that compare as a whole, and the labels, icons and marks of the scene built from them.
// ParkingLotUITest binds its tables and publishes the inventory in SetUp, and the fixtures derived
// from it put in richer tables before calling that SetUp. A test changes the held units, publishes
// them and settles before it reads anything. The last test needs none of this and drives a single
// list item directly.
struct Row {
  std::string icon;
  std::string amount;
  bool haveAny = false;
  friend bool operator==(const Row&, const Row&) = default;
};

// GoogleTest finds this by argument lookup and prints a readable row when a comparison fails. No
// code here calls it by name, hence the attribute against an unused warning.
[[maybe_unused]] void PrintTo(const Row& pRow, std::ostream* pOut) {
  *pOut << "{" << pRow.icon << ", " << pRow.amount << ", " << pRow.haveAny << "}";
}

class ParkingLotUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    const auto names = GarageWindowScenes::Register();
    ASSERT_NE(std::find(names.begin(), names.end(), "ParkingLotUI"), names.end());
    // Binds whatever tables holds at this moment, so a derived fixture has to replace it before
    // calling this SetUp.
    container.BindInstance<IGameData>(tables);
    // 7 is the obtainable type of units. An empty record is published, so a window opened without
    // further setup finds an inventory that holds nothing.
    PublishInventory(*h.dataCenter, units, {7});
  }
  ParkingLotUI* Open() {
    auto actions = MakeGameFunctionTable<GameFunctionMap>();
    // The window is opened by the action's name, so the test also covers the entry in the function
    // table.
    actions->Call("OpenParkingLotScreen");
    Settle();
    return Top<ParkingLotUI>("StackablePopup");
  }
  static UIModelContextBase* Context(ParkingLotUI* pWindow) { return pWindow->ScreenContext.Get(); }
  // Turns the context's list into plain rows. A missing list gives no rows and an entry that is
  // not a dictionary is left out, so a malformed list shows up as a failed comparison.
  static std::vector<Row> Rows(ParkingLotUI* pWindow) {
    std::vector<Row> rows;
    const auto list = Read<library::ValueListPtr>(Context(pWindow), "ParkingLotItemList");
    if (!list) return rows;
    for (const library::Value& value : *list) {
      const auto* row = value.GetIf<library::ValueDictionaryPtr>();
      if (row == nullptr || !*row) continue;
      Row out;
      if (const auto* texts = data::DisplayPackageData::TextsOf((*row)->at("Display"))) {
        const auto icon = texts->find("Icon");
        // The text itself is optional too. Without one the icon stays empty and the row simply
        // does not match.
        if (icon != texts->end() && icon->second) out.icon = *icon->second;
      }
      out.amount = (*row)->at("AmountOwned").ToString();
      out.haveAny = (*row)->at("HaveAny").ToBoolean();
      rows.push_back(out);
    }
    return rows;
  }
  // Held as the base table type, so derived fixtures can put their own tables in its place.
  std::shared_ptr<GarageTables> tables = std::make_shared<GarageTables>();
  std::shared_ptr<HeldUnits> units = std::make_shared<HeldUnits>();
};

// Expected amounts go through the game's own formatter, so the tests pin the number and not its
// spelling.
std::string Amount(int64_t pAmount) { return GameText::GetAmountStringOf(pAmount); }

TEST_F(ParkingLotUITest, APlayerWithoutUnitsGetsARowPerTypeButTheTurret_AndNoVehicles) {
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  // The turret is second in the unit table and would stand between tank and jeep; it alone is left
  // out while unowned.
  EXPECT_EQ(Rows(window), (std::vector<Row>{{"icon_tank", Amount(0), false},
                                            {"icon_jeep", Amount(0), false},
                                            {"icon_mine", Amount(0), false},
                                            {"icon_truck", Amount(0), false}}));
  EXPECT_EQ(Read<int64_t>(Context(window), "TotalVehicles"), 0);
  EXPECT_EQ(Read<int64_t>(Context(window), "GarageCapacity"), BASE_CAPACITY);
}

TEST_F(ParkingLotUITest, OwnedTurretsTrapsAndRolelessVehiclesAreListed_OnlyRoledVehiclesCount) {
  // The entries are in another order than the unit table, so the row order can only come from the
  // table. The last one is two damaged tanks of type 9, which must not add to the 5 tanks.
  units->held = {{7, JEEP, 12}, {7, TURRET, 3}, {7, MINE, 100}, {7, TRUCK, 7}, {7, TANK, 5}, {9, TANK, 2}};
  PublishInventory(*h.dataCenter, units, {7});
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Rows(window), (std::vector<Row>{{"icon_tank", Amount(5), true},
                                            {"icon_turret", Amount(3), true},
                                            {"icon_jeep", Amount(12), true},
                                            {"icon_mine", Amount(100), true},
                                            {"icon_truck", Amount(7), true}}))
      << "unit-table order, whatever the inventory's";
  // 20, where counting every unit of type 7 would give 127 with the 100 mines and 7 trucks.
  EXPECT_EQ(Read<int64_t>(Context(window), "TotalVehicles"), 5 + 3 + 12) << "neither the trap nor the truck without a role";
}

TEST_F(ParkingLotUITest, AChangeOfUnitsRewritesTheKeys_TheBoostShowsWithIt_AndNothingAfterTearDown) {
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  // An additive boost of 60 with no multiplier, on the id the capacity variable names: 40 becomes
  // 100 once the window computes it again.
  PublishBoost(*h.dataCenter, 60);
  Settle(2);
  EXPECT_EQ(Read<int64_t>(Context(window), "GarageCapacity"), BASE_CAPACITY) << "boosts alone do not reach the window";
  units->held = {{7, TANK, 9}};
  // The change of units makes the window write all its keys again, and only then is the boost
  // published earlier read.
  PublishInventory(*h.dataCenter, units, {7});
  Settle(2);
  EXPECT_EQ(Read<int64_t>(Context(window), "TotalVehicles"), 9);
  EXPECT_EQ(Read<int64_t>(Context(window), "GarageCapacity"), BASE_CAPACITY + 60);
  // What the player reads: the vehicles in the garage against its capacity.
  const std::string count = std::string(ParkingLotUI::VEHICLE_COUNT) + "/";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), count + ParkingLotUI::VEHICLE_TOTAL), "9");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform(), count + ParkingLotUI::VEHICLE_CAPACITY),
            std::to_string(BASE_CAPACITY + 60));
  EXPECT_EQ(Rows(window).front(), (Row{"icon_tank", Amount(9), true}));

  // Empties itself when the window is destroyed; the raw pointer would keep its old value and
  // prove nothing.
  const engine::Ref<ParkingLotUI> closed(window);
  window->CloseWindow();
  Settle();
  ASSERT_EQ(Top<ParkingLotUI>("StackablePopup"), nullptr);
  EXPECT_EQ(closed.Get(), nullptr) << "the window is gone";
  // Unsubscribed at tear-down: a change reaches no destroyed window (the sanitizers watch).
  units->held = {{7, TANK, 1}};
  PublishInventory(*h.dataCenter, units, {7});
  Settle(2);
}

TEST_F(ParkingLotUITest, OpeningTwiceLeavesOneWindow_AndTheBackButtonClosesIt) {
  ASSERT_NE(Open(), nullptr);
  // The pointer from the second opening is the one used, since the first may no longer be the
  // window on show.
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Layer<ParkingLotUI>("StackablePopup").size(), 1U);

  ASSERT_NE(window->Title.Get(), nullptr);
  engine::Transform* back = window->Title->transform()->Find("Back");
  ASSERT_NE(back, nullptr);
  // The button is the title bar's own child and is clicked through its pointer handler, as a
  // player's click would reach it.
  auto* button = back->gameObject()->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->OnPointerClick(engine::PointerEventData{});
  Settle();
  EXPECT_EQ(Top<ParkingLotUI>("StackablePopup"), nullptr);
}

TEST_F(ParkingLotUITest, AWindowWithoutTitleBarSetsUpAllTheSame) {
  // Built by hand outside any window stack, so the title can be taken away before the window gets
  // its data.
  engine::GameObject* root = engine::GameObject::CreateUI("LooseGarage");
  ParkingLotUI::BuildTemplate(root);
  auto* window = root->GetComponent<ParkingLotUI>();
  // Destroyed at once: with a delayed destruction the title would still be there when StackSetData
  // runs.
  engine::DestroyImmediate(window->Title->gameObject());
  window->StackSetData(std::make_shared<ParkingLotUIData>(), nullptr);
  // Four of the five units, since the unowned turret is left out here as well.
  EXPECT_EQ(Rows(window).size(), 4U);
  // No stack owns this window, so the test has to remove it itself.
  engine::DestroyImmediate(root);
}

// The garage's tables with the obtainable type names the repair gauge looks up.
class TypedGarageTables final : public GarageTables {
 public:
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types = UnitAndDamagedTypes();
};

class ParkingLotSceneTest : public ParkingLotUITest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which binds the tables; set afterwards, the bound ones
    // would lack the type names.
    tables = std::make_shared<TypedGarageTables>();
    ParkingLotUITest::SetUp();
  }
  // The shown items of the window's unit list, in sibling order.
  static std::vector<ParkingLotItem*> Items(ParkingLotUI* pWindow) {
    std::vector<ParkingLotItem*> items;
    engine::Transform* list = pWindow->transform()->Find(ParkingLotUI::ITEM_LIST_KEY);
    if (list == nullptr) return items;
    for (int i = 0; i < list->childCount(); ++i) {
      engine::GameObject* child = list->GetChild(i)->gameObject();
      // Inactive children are in the list but not on show, so they must not count as rows.
      if (!child->activeSelf()) continue;
      if (auto* item = child->GetComponent<ParkingLotItem>()) items.push_back(item);
    }
    return items;
  }
  // The amount an item's model context holds.
  static std::string ItemAmount(ParkingLotItem* pItem) {
    return Read<std::string>(pItem->GetComponent<UIModelContextBase>(), "AmountOwned");
  }
};

TEST_F(ParkingLotSceneTest, TheUnitListShowsAnItemPerRowWithItsAmount_AndTheRepairGaugeFollowsTheDamagedVehicles) {
  // The units' icons are sprites of the window stacks' icon collections.
  engine::GameObject* stacks = ::vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
  // Null when the scene itself was not found, so the assertion below reports both failures without
  // a crash.
  auto* holder = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
  ASSERT_NE(holder, nullptr) << "the window stacks' sprite collections";
  auto sprites = std::make_shared<SpriteCollection>();
  sprites->assetName = "IconSprites";
  sprites->collectionName = "Icons";
  // Only the four units that get a row need an icon; the turret is not owned in this test.
  sprites->collection = {"icon_tank", "icon_jeep", "icon_mine", "icon_truck"};
  holder->SetCollections({sprites});
  // A guard, so the collection is reset even when a failed assertion leaves the test early. The
  // sprite system is static and would hand these sprites to the next test.
  struct ResetSprites {
    ~ResetSprites() { TempSpriteSystem::ResetCollection(); }
  } resetSprites;
  units->held = {{7, TANK, 5}, {7, JEEP, 12}, {9, TANK, 2}};
  // Both keys are published because both kinds are held: whole units under 7 and damaged ones
  // under 9.
  PublishInventory(*h.dataCenter, units, {7, 9});
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  std::vector<std::string> shown;
  for (ParkingLotItem* item : Items(window)) {
    ASSERT_NE(item->TextNumber.Get(), nullptr);
    // The label's parent must be the item itself; a label still pointing into another row would
    // show that row's amount.
    EXPECT_EQ(item->TextNumber->transform()->parent(), item->transform()) << "each item has its own labels";
    shown.push_back(ItemAmount(item));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{Amount(5), Amount(12), Amount(0), Amount(0)}));
  // What each row shows: its name and amount labels and its "Owned" mark.
  const auto rowShows = [&] {
    std::vector<std::string> rows;
    for (ParkingLotItem* item : Items(window)) {
      engine::Transform* owned = item->transform()->Find(ParkingLotUI::ROW_OWNED);
      // A missing mark and a hidden one both count as not owned.
      rows.push_back(item->TextName->text() + " " + item->TextNumber->text() +
                     (owned != nullptr && owned->gameObject()->activeSelf() ? " owned" : ""));
    }
    return rows;
  };
  EXPECT_EQ(rowShows(), (std::vector<std::string>{"loc_tank " + Amount(5) + " owned", "loc_jeep " + Amount(12) + " owned",
                                                  "loc_mine " + Amount(0), "loc_truck " + Amount(0)}));
  // Each row shows its unit's icon, named by the unit's display package.
  std::vector<std::string> icons;
  for (ParkingLotItem* item : Items(window)) icons.push_back(::vyk::testing::UIProbe::ShownSprite(*item->transform(), "Icon"));
  EXPECT_EQ(icons, (std::vector<std::string>{"icon_tank", "icon_jeep", "icon_mine", "icon_truck"}));

  engine::Transform* gauge = window->transform()->Find(ParkingLotUI::REPAIR_WIDGET);
  ASSERT_NE(gauge, nullptr);
  auto* widget = gauge->gameObject()->GetComponent<VehicleRepairWidget>();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->IsInitialized());
  auto* context = gauge->gameObject()->GetComponent<UIModelContextBase>();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(Read<int64_t>(context, "GarageCapacity"), BASE_CAPACITY);
  // The two damaged tanks of type 9, not the 17 whole vehicles.
  EXPECT_EQ(Read<int64_t>(context, "VehicleAmount"), 2);

  // The whole list is replaced: the tank falls back to 0, the jeep drops from 12 to 1, and no
  // damaged vehicle is left for the gauge.
  units->held = {{7, JEEP, 1}};
  PublishInventory(*h.dataCenter, units, {7, 9});
  Settle(2);
  shown.clear();
  // The items are fetched again, because the list may have been rebuilt when its keys were
  // rewritten.
  for (ParkingLotItem* item : Items(window)) shown.push_back(ItemAmount(item));
  EXPECT_EQ(shown, (std::vector<std::string>{Amount(0), Amount(1), Amount(0), Amount(0)}));
  EXPECT_EQ(rowShows(), (std::vector<std::string>{"loc_tank " + Amount(0), "loc_jeep " + Amount(1) + " owned",
                                                  "loc_mine " + Amount(0), "loc_truck " + Amount(0)}));
  EXPECT_EQ(Read<int64_t>(context, "VehicleAmount"), 0);
}

// What the repair gauge shows a player: the damaged vehicles (capped at the capacity) and the
// capacity on its labels, its state, and its full and empty marks.
TEST_F(ParkingLotSceneTest, TheRepairGaugeShowsTheDamagedVehiclesItsStateAndItsMarks) {
  // The three cases are the two ends and the middle of the gauge: nothing damaged, 12 of 40, and
  // 45 of 40, which shows as 40 and counts as full.
  struct Case {
    int64_t damaged;
    const char* amount;
    const char* state;
    bool full;
    bool empty;
  };
  // Opened once with nothing held, so every case reaches the gauge as a change and has to undo the
  // marks of the case before.
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  engine::Transform* gauge = window->transform()->Find(ParkingLotUI::REPAIR_WIDGET);
  ASSERT_NE(gauge, nullptr);
  const auto shown = [&](const char* pMark) {
    return gauge->Find(std::string(ParkingLotUI::GAUGE_MARKS) + "/" + pMark)->gameObject()->activeSelf();
  };
  for (const Case& c : {Case{0, "0", "Empty ", false, true}, Case{12, "12", "Default ", false, false},
                        Case{BASE_CAPACITY + 5, "40", "Full ", true, false}}) {
    SCOPED_TRACE(c.damaged);
    units->held = {{9, TANK, c.damaged}};
    PublishInventory(*h.dataCenter, units, {7, 9});
    Settle(2);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*gauge, ParkingLotUI::GAUGE_AMOUNT), c.amount);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*gauge, ParkingLotUI::GAUGE_CAPACITY), std::to_string(BASE_CAPACITY));
    // The whole result is compared, so a second state left on beside the right one would fail. The
    // trailing space belongs to the text the probe returns.
    EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*gauge, ParkingLotUI::GAUGE_STATE), c.state);
    EXPECT_EQ(shown(ParkingLotUI::GAUGE_FULL_MARK), c.full);
    EXPECT_EQ(shown(ParkingLotUI::GAUGE_EMPTY_MARK), c.empty);
  }
}

// Each unit row shows the effect its display package names under "GarageVFX" (none without
// one), and the window's header glow starts over each time the window shows.
TEST_F(ParkingLotSceneTest, ARowShowsItsUnitsGarageEffect_AndTheHeaderGlowStartsOverAtEachShowing) {
  data::UnitGameDataStorage units;
  units.units.emplace();
  data::UnitData tank = MakeUnit(TANK, "tank", data::UnitCategory::Vehicle, data::UnitRole::VehicleAssault);
  // Only the tank gets an effect. The jeep below is made without one and serves as the
  // counterpart.
  tank.DisplayPackage->contents["GarageVFX"] = std::string("VFX/Garage_Exhaust");
  units.units->push_back(tank);
  units.units->push_back(MakeUnit(JEEP, "jeep", data::UnitCategory::Vehicle, data::UnitRole::VehicleRecon));
  // Replaced inside tables that are already bound. That works because Unit() hands out the current
  // pointer and the window is not open yet.
  tables->unitTable = std::make_shared<const UnitGameData>(std::move(units));
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  const std::vector<ParkingLotItem*> items = Items(window);
  ASSERT_EQ(items.size(), 2U);
  const auto effectOf = [](ParkingLotItem* pItem) {
    engine::Transform* effect = pItem->transform()->Find(ParkingLotUI::ROW_EFFECT);
    return effect != nullptr ? effect->gameObject()->GetComponent<IndirectVFX>() : nullptr;
  };
  ASSERT_NE(effectOf(items[0]), nullptr);
  EXPECT_TRUE(effectOf(items[0])->enabled());
  EXPECT_EQ(effectOf(items[0])->TemplateReference().LoadablePath(), "VFX/Garage_Exhaust");
  ASSERT_NE(effectOf(items[1]), nullptr);
  // The jeep's row still has the effect component; it is switched off, not missing.
  EXPECT_FALSE(effectOf(items[1])->enabled()) << "a unit that names no effect shows none";

  engine::Transform* glow = window->transform()->Find(ParkingLotUI::HEADER_GLOW);
  ASSERT_NE(glow, nullptr);
  auto* particles = glow->gameObject()->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->isPlaying()) << "started as the window shows";
  // Stopped before closing, so a glow that plays at the second showing must have been started
  // again and not merely left running.
  particles->Stop();
  window->CloseWindow();
  Settle();
  ParkingLotUI* again = Open();
  ASSERT_NE(again, nullptr);
  // Looked up again through the new window, since the old particle system may have gone with the
  // first one.
  auto* glowAgain = again->transform()->Find(ParkingLotUI::HEADER_GLOW)->gameObject()->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(glowAgain->isPlaying()) << "started over at the next showing";
}

// The garage's tables with a factory and a repair bay among the building types.
class RepairBayTables final : public GarageTables {
 public:
  static constexpr int32_t FACTORY = 1;
  static constexpr int32_t REPAIR_BAY = 2;
  RepairBayTables() {
    data::BuildingDataStorage storage;
    storage.buildings.emplace();
    // Both buildings get a manufacturing reference, so having one cannot be what singles out the
    // repair bay. They differ in type and in the display package's "Reference".
    for (auto [type, reference] : {std::pair{FACTORY, "Factory"}, std::pair{REPAIR_BAY, "Field_Repair_Bay"}}) {
      data::BuildingData building;
      building.Type = type;
      data::DisplayPackageData package;
      package.contents["Reference"] = std::string(reference);
      package.contents["LocNameReference"] = "BUILDING_" + std::to_string(type);
      building.DisplayPackage = package;
      building.dataByLevel.emplace();
      data::BuildingLevelData row;
      // The only level row, matching the fixed level 1 of BaseBuilding.
      row.LevelID = 1;
      // Type 2 gives "shop_2", the id the repair list has to be opened with.
      row.ManufacturingReference = "shop_" + std::to_string(type);
      building.dataByLevel->insert_or_assign(1, row);
      storage.buildings->push_back(building);
    }
    buildings = std::make_shared<BuildingGameData>(std::move(storage));
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types = UnitAndDamagedTypes();
  std::shared_ptr<const BuildingGameData> buildings;
};

class BaseBuilding final : public IPlayerBaseBuilding {
 public:
  BaseBuilding(int32_t pType, int64_t pId) : type(pType), id(pId) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return id; }
  // Kept apart from the unique id, 2 giving slot 102, so that a mix-up of the two would not go
  // unnoticed.
  int32_t SlotId() const override { return static_cast<int32_t>(id) + 100; }
  int32_t type;
  int64_t id;
};

class ManufacturingBase final : public IPlayerBaseManager {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t) const override { return nullptr; }
  // Adds to the output without clearing it and ignores the flag, so a test gets exactly the
  // buildings it listed, in that order.
  void GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput, bool) const override {
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
};

class ParkingLotRepairTest : public ParkingLotUITest {
 protected:
  void SetUp() override {
    tables = std::make_shared<RepairBayTables>();
    ParkingLotUITest::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    // The manager is bound by pointer, so a test can change its building list later, even while
    // the window is open.
    container.BindInstance<IPlayerBaseManager>(base);
  }
  std::shared_ptr<ManufacturingBase> base = std::make_shared<ManufacturingBase>();
};

// The repair gauge's button in the garage window opens the repair carousel of the base's repair
// building; with no repair building the press opens nothing.
TEST_F(ParkingLotRepairTest, TheRepairGaugesButtonOpensTheRepairBuildingsCarousel) {
  // The factory comes first, so taking the first manufacturing building would open the wrong
  // carousel.
  base->buildings = {std::make_shared<BaseBuilding>(RepairBayTables::FACTORY, 1), std::make_shared<BaseBuilding>(RepairBayTables::REPAIR_BAY, 2)};
  ParkingLotUI* window = Open();
  ASSERT_NE(window, nullptr);
  // A path by name, built once while the window is at hand and used again for the second press.
  const std::string button =
      window->gameObject()->name() + "/" + ParkingLotUI::REPAIR_WIDGET + "/" + VehicleRepairWidget::OPEN_GARAGE_BUTTON;
  // The layer is empty beforehand, so the carousel found later must come from the press.
  ASSERT_EQ(Top<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::LAYER_NAME), nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(button));
  Settle();
  auto* carousel = Top<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::LAYER_NAME);
  ASSERT_NE(carousel, nullptr) << "the press opens the carousel";
  auto data = std::dynamic_pointer_cast<ConstructionCarouselUIData>(carousel->WindowData());
  ASSERT_NE(data, nullptr);
  // Both sides go through GameText, so the check holds whether or not a text is registered for the
  // id.
  EXPECT_EQ(data->TitleText, GameText::Get("BUILDING_2"));
  auto provider = std::dynamic_pointer_cast<ManufacturingRepairListDataProvider>(data->DataProvider);
  // Null if the carousel was given any other kind of list, such as one for building new units.
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->ManufacturingId(), "shop_2");
  EXPECT_TRUE(provider->IncludesOnlyOwnedDamagedVehicles());
  carousel->CloseWindow();
  Settle();
  // The first carousel has to be gone, or the check after the second press would find it and say
  // nothing about that press.
  ASSERT_EQ(Top<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::LAYER_NAME), nullptr);

  // Changed under the open window, which is not opened again: the press has to look at the
  // buildings the base has now.
  base->buildings = {std::make_shared<BaseBuilding>(RepairBayTables::FACTORY, 1)};
  // The button can still be pressed without a repair building; it is the press that leads nowhere.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(button));
  Settle();
  EXPECT_EQ(Top<manufacturing::ConstructionCarouselUI>(ConstructionCarouselUIData::LAYER_NAME), nullptr) << "no repair building";
}

TEST(ParkingLotItemTest, ShowsAKnownUnit_CallsBackWithItself_AndNamesTheRoleImages) {
  // No fixture here, so the test makes its own engine, and does so before creating any object.
  engine::Engine engine;
  engine::GameObject* root = engine::GameObject::CreateUI("Item");
  auto* item = root->AddComponent<ParkingLotItem>();
  item->TextName = root->AddComponent<engine::Text>();
  ParkingLotItem* clicked = nullptr;
  // The callback is handed the item itself, which is how a listener shared by several rows can
  // tell which one was clicked.
  item->SetData(data::Platoon(TANK, 12), [&](ParkingLotItem* pItem) { clicked = pItem; });
  EXPECT_EQ(item->GetId(), TANK);
  EXPECT_EQ(item->TextName->text(), "") << "no game data bound: the labels stay";
  item->GetClick();
  EXPECT_EQ(clicked, item);
  // Ids 0 to 3 each have a name of their own or the assault default; 4 and -1 lie outside on
  // either side and fall back to "unit_assault" as well.
  for (auto [id, name] : {std::pair{0, "unit_assault"}, std::pair{1, "unit_recon"}, std::pair{2, "unit_strike"},
                          std::pair{3, "unit_heavy"}, std::pair{4, "unit_assault"}, std::pair{-1, "unit_assault"}}) {
    EXPECT_EQ(ParkingLotItem::GetImageNameById(id), name) << id;
  }
  engine::DestroyImmediate(root);
}

}  // namespace
}  // namespace vyk::quillon::gametest
