/*
 * Exercises the builder, research, manufacturing and repair slots of a progress tracker against
 * fake game records. A shared fixture binds fake services into the container and publishes the
 * fakes as data containers before a slot is created. A test then edits a fake, calls NotifyChange
 * on its container or lets engine time run, and reads the texts and states that the slot wrote
 * into its model context. Clicks are checked through the recorded windows, prompts and commands.
 * Building, zone and research end times are absolute values on the clock that Now() reads.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "app/services/IGamePrompts.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/views/StatefulObject.h"
#include "core/DataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/research/TechSharedDataInternal.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/actions/ITechManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "screens/economy/production/ProgressTrackerConstructionSlot.h"
#include "screens/economy/production/ProgressTrackerManufacturingSlots.h"
#include "screens/economy/production/ProgressTrackerTechSlot.h"
#include "tests/binding/BindingFixture.h"
#include "tests/economy/EconomyTestSupport.h"
#include "tests/economy/ProductionTestSupport.h"

namespace vyk::quillon {
namespace {

using economytest::FakeBuilding;
using library::Value;
using manufacturing::ManufacturingSharedData;
using manufacturing::ManufacturingSharedDataInternal;

constexpr int32_t HEADQUARTERS = 10;  // one of a kind
constexpr int32_t HOUSE = 11;         // many of a kind
constexpr int32_t FACTORY = 20;       // a timed shop
constexpr int32_t GARAGE = 21;        // an instant shop
constexpr int32_t WORKSHOP = 22;      // a timed shop too
constexpr int32_t ZONE = 3;
constexpr int32_t UNIT_TYPE = 7;

// Buildings with levels 0 to 4 (level n + 1 takes 100 (n + 1) s to reach, level n takes 10 n s
// to demolish), shops, units with damaged forms, a zone and the free-finish windows.
class SlotsGameData final : public economytest::EconomyGameData {
 public:
  SlotsGameData() {
    data::BuildingDataStorage buildings;
    buildings.buildings.emplace();
    data::DisplayPackageDataStorage packages;
    // Quantity and shop name steer the slots: a level 0 building of Quantity 1 is shown as being
    // repaired, one of Quantity 2 as being built, and an empty shop name means no production slot.
    for (auto [type, quantity, shop] : std::vector<std::tuple<int32_t, int32_t, std::string>>{
             {HEADQUARTERS, 1, ""}, {HOUSE, 2, ""}, {FACTORY, 1, "Production_factory"}, {GARAGE, 1, "Repair_garage"},
             {WORKSHOP, 1, "Production_workshop"}}) {
      data::BuildingData row;
      row.Type = type;
      row.Quantity = quantity;
      row.dataByLevel.emplace();
      for (int32_t level = 0; level <= 4; ++level) {
        data::BuildingLevelData levelRow;
        levelRow.LevelID = level;
        levelRow.DestructionSeconds = 10 * level;
        levelRow.ManufacturingReference = shop.empty() ? std::optional<std::string>() : shop;
        levelRow.RequirementToUpgrade.emplace();
        levelRow.RequirementToUpgrade->Duration = 100 * level;
        row.dataByLevel->try_emplace(level, levelRow);
      }
      data::DisplayPackageData package;
      package.contents.insert_or_assign("LocNameReference", "NAME_" + std::to_string(type));
      package.contents.insert_or_assign("Icon", "icon" + std::to_string(type));
      row.DisplayPackage = package;
      packages.buildingPackages.insert_or_assign(type, package);
      buildings.buildings->push_back(row);
    }
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));
    packageTable = std::make_shared<const DisplayPackageGameData>(std::move(packages));

    data::ManufacturingDataStorage shops;
    shops.manufacturingByName.emplace();
    data::UnitGameDataStorage units;
    units.units.emplace();
    // The order time decides the kind of shop: 0 seconds makes Repair_garage a repair shop, while
    // 30 and 5 make the other two manufacturing ones.
    for (auto [name, seconds, unitId] : std::vector<std::tuple<std::string, float, int32_t>>{
             {"Production_factory", 30.0F, 1}, {"Repair_garage", 0.0F, 2}, {"Production_workshop", 5.0F, 3}}) {
      data::ManufacturingData shop;
      shop.Reference = name;
      shop.merchandiseByIndex.emplace();
      data::ManufacturingMerchandise unit;
      unit.Obtainable = data::Obtainable{UNIT_TYPE, unitId, 1};
      unit.CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(seconds, std::vector<int32_t>{}, "");
      shop.merchandiseByIndex->try_emplace(0, unit);
      shops.manufacturingByName->try_emplace(name, shop);
      data::UnitData row;
      row.UnitId = unitId;
      // Unit 2, the garage's product, gets the damaged forms {8, 21} and {8, 22}; the repair test
      // fills exactly these inventory keys.
      row.damagedResults = {data::Obtainable{8, unitId * 10 + 1, 1}, data::Obtainable{8, unitId * 10 + 2, 1}};
      units.units->push_back(row);
    }
    shopTable = std::make_shared<const ManufacturingGameData>(std::move(shops));
    unitTable = std::make_shared<const UnitGameData>(std::move(units));

    data::SlotZoneGameDataStorage zones;
    zones.zones.emplace();
    data::SlotZoneData zone;
    zone.Id = ZONE;
    zone.UnlockDurationSeconds = 500;
    zone.NameTextID = "ZONE_NAME";
    zones.zones->push_back(zone);
    zoneTable = std::make_shared<const SlotZoneGameData>(std::move(zones));
    Variables(10);
  }
  // Swaps in a fresh variable table instead of editing the old one. Nothing is announced here; the
  // repair test sends an inventory change afterwards so that its slot picks up the new capacity.
  void Variables(int64_t pGarage) {
    data::GameVariablesDataStorage variables;
    for (const auto& [name, value] : std::map<std::string, int64_t>{{"FinishForFreeBuildingSeconds", 300},
                                                                    {"FinishForFreeResearchSeconds", 300},
                                                                    {"ArmyHealingCapacity", pGarage},
                                                                    {"BaseSupply", 6}}) {
      variables.PlayerVariableByName.insert_or_assign(
          name, data::PlayerVariable(name, 1, std::make_shared<data::BoostableLong>(value, std::vector<int32_t>{}, "")));
    }
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return shopTable; }
  std::shared_ptr<const UnitGameData> Unit() const override { return unitTable; }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zoneTable; }

  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
  std::shared_ptr<const ManufacturingGameData> shopTable;
  std::shared_ptr<const UnitGameData> unitTable;
  std::shared_ptr<const SlotZoneGameData> zoneTable;
};

// A null unlocking means that no zone is being unlocked; otherwise the test sets the zone's end on
// the Now() clock.
class Zones final : public SlotZoneRubbleSharedData {
 public:
  class Zone final : public ISlotZoneRubble {
   public:
    int32_t ZoneId() const override { return ZONE; }
    float UnlockTimestamp() const override { return end; }
    float end = -1.0F;
  };
  std::shared_ptr<ISlotZoneRubble> GetNextUnlockedZone() const override { return unlocking; }
  std::shared_ptr<Zone> unlocking;
};

// One object stands behind both the building and the tech interface, so both kinds of free finish
// are recorded in one place. The returned tasks are null, so a slot under test has no task to wait
// on.
class Commands final : public IBuildingCommands, public ITechManager {
 public:
  std::shared_ptr<network::ResponseTask> UpgradeBuilding(int64_t, bool) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> FinishFreeBuildingConstruction(int64_t pId) override {
    buildings.push_back(pId);
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t) override { return nullptr; }
  std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t) override { return nullptr; }
  bool IsTechQueueBusy() const override { return false; }
  void FinishTechForFree(int32_t pId) override { techs.push_back(pId); }
  std::vector<int64_t> buildings;
  std::vector<int32_t> techs;
};

class Prompts final : public IGamePrompts {
 public:
  bool OpenPrompt(const std::string& pTitle, const std::string&, std::vector<GamePromptButton>) override {
    titles.push_back(pTitle);
    return true;
  }
  std::vector<std::string> titles;
};

class ProgressTrackerSlotsTest : public testing::BindingFixture {
 protected:
  // Everything is bound and published here, before a test adds a slot, because a slot reads its
  // data as soon as it is active. The fakes stay reachable through the members, and the kept
  // containers let a test announce a change to them.
  void SetUp() override {
    BindingFixture::SetUp();
    UseTexts({{"UPGRADING_TRACKER_TEXT", "Upgrading"},
              {"REPAIRING_TRACKER_TEXT", "Repairing"},
              {"BUILDING_TRACKER_TEXT", "Building"},
              {"DESTROYING_TRACKER_TEXT", "Destroying"},
              {"UNLOCK_TRACKER_TEXT", "Unlocking"},
              {"LEVEL_SHORT_TEXT", "Lv"},
              {"RESEARCHING_TRACKER_TEXT", "Researching"},
              {"REPAIR_TRACKER_TITLE", "Repairs"},
              {"BUILD_UNITS_TRACKER_TITLE", "Units"},
              {"ZONE_NAME", "North"},
              {"NAME_10", "HQ"},
              {"NAME_11", "House"},
              {"NAME_20", "Factory"},
              {"UNDER_CONSTRUCTION_PROMPT_TITLE", "Soon"}});
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IWindowUIManager>(windows);
    container.BindInstance<IBuildingCommands>(commands);
    container.BindInstance<ITechManager>(commands);
    container.BindInstance<IGamePrompts>(prompts);
    baseContainer = center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::KEY,
                                                                      std::shared_ptr<PlayerBaseSharedData>(base));
    zoneContainer = center->CreateDataContainer<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY,
                                                                          std::shared_ptr<SlotZoneRubbleSharedData>(zones));
    techContainer = center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(techs));
    queueContainer = center->CreateDataContainer<ManufacturingSharedData>(ManufacturingSharedData::KEY,
                                                                          std::shared_ptr<ManufacturingSharedData>(queues));
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, std::make_shared<BoostSharedData>());
  }
  float Now() const { return library::Time::Default().RealTime(); }
  // Adds the building to the base but starts no job and announces nothing. A job needs an end
  // time, and an upgrade also needs base->upgrading.
  std::shared_ptr<FakeBuilding> Building(int32_t pType, int32_t pLevel, int64_t pId, int32_t pSlot) {
    auto building = std::make_shared<FakeBuilding>(pType, pLevel, pId, pSlot);
    base->buildings.push_back(building);
    return building;
  }
  std::string Text(UIModelContextBase* pContext, const char* pKey) {
    Value value;
    return pContext->SearchWithKey(pKey, value, false) ? value.ToString() : std::string("<none>");
  }
  // Runs engine steps of 0.25 s rather than one jump, so slots tick along the way. A remainder
  // below 0.25 s is dropped; 599.5 gives 2398 steps.
  void Seconds(float pSeconds) {
    for (int i = 0; i < static_cast<int>(pSeconds * 4.0F); ++i) engine.Step(0.25F);
  }
  // The object is active, so the slot reads the fakes as soon as it is added; set up the jobs
  // first. The context goes on before the slot that writes to it, and slotContext moves to the
  // newest slot with each call.
  ProgressTrackerConstructionSlot* ConstructionSlot() {
    engine::GameObject* object = MakeUI("Builder");
    slotContext = object->AddComponent<UIModelContextBase>();
    return object->AddComponent<ProgressTrackerConstructionSlot>();
  }
  // A state holder with the two button states.
  StatefulObject* Buttons(engine::GameObject* pParent) {
    StatefulObject* states = MakeUI("Buttons", pParent)->AddComponent<StatefulObject>();
    for (const char* name : {"GoToButton", "ToggleDisplayButton"}) {
      states->stateEntries.push_back({name, MakeUI(name, states->gameObject())});
    }
    return states;
  }

  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<SlotsGameData> gameData = std::make_shared<SlotsGameData>();
  std::shared_ptr<economytest::RecordingWindows> windows = std::make_shared<economytest::RecordingWindows>();
  std::shared_ptr<Commands> commands = std::make_shared<Commands>();
  std::shared_ptr<Prompts> prompts = std::make_shared<Prompts>();
  std::shared_ptr<economytest::FakePlayerBase> base = std::make_shared<economytest::FakePlayerBase>();
  std::shared_ptr<Zones> zones = std::make_shared<Zones>();
  std::shared_ptr<TechSharedDataInternal> techs = std::make_shared<TechSharedDataInternal>();
  std::shared_ptr<ManufacturingSharedDataInternal> queues = std::make_shared<ManufacturingSharedDataInternal>();
  std::shared_ptr<productiontest::CountedInventory> inventory =
      std::make_shared<productiontest::CountedInventory>(productiontest::CountedInventory{});
  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> baseContainer;
  std::shared_ptr<library::DataContainer<SlotZoneRubbleSharedData>> zoneContainer;
  std::shared_ptr<library::DataContainer<TechSharedData>> techContainer;
  std::shared_ptr<library::DataContainer<ManufacturingSharedData>> queueContainer;
  UIModelContextBase* slotContext = nullptr;
};

// Goes through the single jobs first, then lets an upgrade and a zone unlock run together, drops
// the zone, and at last drops the upgrade. The same slot is kept through the last three steps, so
// it must react to notifications alone.
TEST_F(ProgressTrackerSlotsTest, TheBuilderSlotNamesItsJobAndPrefersZoneThenDemolitionThenUpgrade) {
  struct Case {
    int32_t type;
    int32_t level;
    bool demolish;
    const char* text;
    float total;
  };
  // The total tells which row was read: 400 is the upgrade to level 4, 30 the demolition of level
  // 3, and 100 the step from level 0 to 1. The demolition text names level 4 for a building of
  // level 3, while the upgrade text names 3.
  for (const Case& c : {Case{HOUSE, 3, false, "Upgrading House Lv 3", 400.0F}, Case{HOUSE, 3, true, "Destroying House Lv 4", 30.0F},
                        Case{HEADQUARTERS, 0, false, "Repairing HQ", 100.0F}, Case{HOUSE, 0, false, "Building House", 100.0F}}) {
    SCOPED_TRACE(c.text);
    base->buildings.clear();
    auto building = Building(c.type, c.level, 55, 1);
    (c.demolish ? building->demolitionEnd : building->upgradeEnd) = Now() + 20.0F;
    // A demolition is known by its end time alone, so no upgrade may be left over from the case
    // before.
    base->upgrading = c.demolish ? nullptr : building;
    auto* slot = ConstructionSlot();
    EXPECT_EQ(Text(slotContext, "ContructionInfoText"), c.text);
    ASSERT_TRUE(slot->elapsedTime());
    EXPECT_FLOAT_EQ(slot->elapsedTime()->Total(), c.total);
    EXPECT_EQ(Text(slotContext, "SlotState"), "FinishFreeRoot") << "20 s left, inside the 300 s window";
    // Removes the slot at once, so two builder slots never react to the same records; the next
    // ConstructionSlot call replaces slotContext.
    engine::DestroyImmediate(slot->gameObject());
  }

  // An upgrade and a zone unlock at once: the zone shows, with the upgraded building's package.
  base->buildings.clear();
  auto house = Building(HOUSE, 2, 56, 1);
  house->upgradeEnd = Now() + 1000.0F;
  base->upgrading = house;
  zones->unlocking = std::make_shared<Zones::Zone>();
  zones->unlocking->end = Now() + 800.0F;
  auto* slot = ConstructionSlot();
  EXPECT_EQ(slot->constructionType, ProgressTrackerConstructionSlot::ConstructionType::Zone);
  EXPECT_EQ(Text(slotContext, "ContructionInfoText"), "Unlocking North");
  // The 500 comes from the zone row; the upgrade from level 2 would have given 300.
  EXPECT_FLOAT_EQ(slot->elapsedTime()->Total(), 500.0F);
  Value package;
  ASSERT_TRUE(slotContext->SearchWithKey("DisplayPackage", package, false));
  ASSERT_TRUE(data::DisplayPackageData::TextsOf(package));
  EXPECT_EQ(data::DisplayPackageData::TextsOf(package)->at("LocNameReference"), "NAME_11");
  // Neither click may reach the window manager or the commands while the zone is shown, even
  // though an upgrade runs beneath it.
  slot->OnSpeedUpClicked();
  slot->OnFinishNowClicked();
  EXPECT_EQ(prompts->titles, (std::vector<std::string>{"Soon", "Soon"})) << "only an upgrade is sped up or finished";
  EXPECT_TRUE(windows->game.opened.empty());
  EXPECT_TRUE(commands->buildings.empty());

  // Once the zone is gone and the change announced, the same slot falls back to the waiting
  // upgrade, and both clicks now carry the building's unique id 56.
  zones->unlocking.reset();
  zoneContainer->NotifyChange();
  slot->OnSpeedUpClicked();
  slot->OnFinishNowClicked();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  EXPECT_EQ(std::dynamic_pointer_cast<SpeedUpsCarouselUIData>(windows->game.opened[0])->FocusTarget, 56);
  EXPECT_EQ(commands->buildings, (std::vector<int64_t>{56}));

  house->upgradeEnd = -1.0F;
  base->upgrading.reset();
  baseContainer->NotifyChange();
  EXPECT_EQ(Text(slotContext, "SlotState"), "OpenRoot");
  EXPECT_EQ(Text(slotContext, "ContructionInfoText"), "");
  EXPECT_EQ(Text(slotContext, "DisplayPackage"), "") << "no package when idle";
}

TEST_F(ProgressTrackerSlotsTest, TheBuilderSlotTurnsFreeWhenItsJobEntersTheWindowAndRoundsTheTimeUp) {
  auto house = Building(HOUSE, 1, 57, 1);
  house->upgradeEnd = Now() + 900.0F;
  base->upgrading = house;
  ConstructionSlot();
  EXPECT_EQ(Text(slotContext, "SlotState"), "InprogressRoot");
  // 900 - 599.5 leaves 300.5 s, just outside the 300 s window; one more second leaves 299.5 s,
  // just inside.
  Seconds(599.5F);
  EXPECT_EQ(Text(slotContext, "SlotState"), "InprogressRoot");
  Seconds(1.0F);
  EXPECT_EQ(Text(slotContext, "SlotState"), "FinishFreeRoot") << "600 s later, without a record change";

  // 59.2 s left shows 60 s.
  house->upgradeEnd = Now() + 59.2F;
  baseContainer->NotifyChange();
  Frame();
  // Rounding up means that a job with a fraction of a second left does not show 0. The
  // manufacturing slot cuts the fraction off instead, so the two roundings must be kept apart.
  EXPECT_EQ(Text(slotContext, "TimeRemainingText"), GameText::GetTimeStringFrom(60));
}

TEST_F(ProgressTrackerSlotsTest, TheResearchSlotShowsTheFirstEndingResearchAndOpensOnAZeroDuration) {
  engine::GameObject* object = MakeUI("Research");
  // Kept inactive while the detail object and the button states are assigned, so activation shows
  // the open state through them.
  object->SetActive(false);
  slotContext = object->AddComponent<UIModelContextBase>();
  auto* slot = object->AddComponent<ProgressTrackerTechSlot>();
  engine::GameObject* detail = MakeUI("Detail", object);
  detail->SetActive(false);
  slot->displayObject = detail;
  slot->buttonStates = Buttons(object);
  object->SetActive(true);
  EXPECT_EQ(Text(slotContext, "SlotState"), "SlotOpen");
  EXPECT_EQ(slot->buttonStates->GetCurrentState()->StateName, "GoToButton");

  techs->ReceiveTechInfo(1, economytest::EconomyGameData::TECH, 0, Now() + 59.7F);
  // The order has to be rebuilt before the change is announced, because the slot shows the first
  // ending research.
  techs->UpdatedOrderedTechs();
  techContainer->NotifyChange();
  EXPECT_EQ(Text(slotContext, "SlotState"), "SlotFreeFinish");
  // The tech name comes out empty with these texts, which leaves only the label and its space.
  EXPECT_EQ(Text(slotContext, "TechInfoText"), "Researching ");
  EXPECT_TRUE(detail->activeSelf()) << "a running research shows the detail part";
  EXPECT_EQ(slot->buttonStates->GetCurrentState()->StateName, "ToggleDisplayButton");
  Frame();
  EXPECT_EQ(Text(slotContext, "TimeRemainingText"), GameText::GetTimeStringFrom(60)) << "rounded up";
  // Three clicks take three ways: the finish goes to the commands with the tech id, the speed-up
  // opens the first window and the go-to opens the second.
  slot->OnFinishNowClicked();
  slot->OnSpeedUpClicked();
  slot->OnGotoClicked();
  EXPECT_EQ(commands->techs, (std::vector<int32_t>{economytest::EconomyGameData::TECH}));
  ASSERT_EQ(windows->game.opened.size(), 2U);
  EXPECT_TRUE(std::dynamic_pointer_cast<TechUIData>(windows->game.opened[1]));

  // A level row with a total below 1 s shows open and keeps the text.
  auto rows = std::make_shared<data::TechDataStorage>();
  rows->techs.emplace();
  // Works on a copy of the row and swaps in a new table. The end time in techs still lies in the
  // future, so the open state can come only from the zero duration.
  data::TechData tech = *gameData->Tech()->GetTech(economytest::EconomyGameData::TECH);
  tech.Levels->at(0).DurationCost = 0;
  rows->techs->push_back(tech);
  gameData->techTable = std::make_shared<TechGameData>(std::move(*rows));
  techContainer->NotifyChange();
  EXPECT_EQ(Text(slotContext, "SlotState"), "SlotOpen");
  EXPECT_EQ(Text(slotContext, "TechInfoText"), "Researching ");
  EXPECT_FALSE(slot->elapsedTime());
}

// The garage stands second in the base, between two manufacturing shops, so the checks can tell
// grouping by kind from plain building order. The house has no shop and gets no slot: four
// buildings give two manufacturing slots and one repair slot.
TEST_F(ProgressTrackerSlotsTest, ProductionBuildingsGetManufacturingSlotsFirstAndRepairSlotsAfter) {
  Building(FACTORY, 1, 101, 1);
  Building(GARAGE, 1, 102, 2);
  Building(WORKSHOP, 1, 103, 3);
  Building(HOUSE, 1, 104, 4);
  engine::GameObject* root = MakeUI("Section");
  // The section is activated only after both templates are assigned, since activation builds the
  // slots from them.
  root->SetActive(false);
  auto* section = root->AddComponent<ProgressTrackerManufacturingSlots>();
  engine::GameObject* manufacturingTemplate = MakeUI("Manufacturing", root);
  manufacturingTemplate->AddComponent<SceneModelContext>();
  manufacturingTemplate->AddComponent<AssignedOrderChild>();
  auto* manufacturing = manufacturingTemplate->AddComponent<ProgressTrackerManufacturingSlot>();
  manufacturing->OrderChild = manufacturingTemplate->GetComponent<AssignedOrderChild>();
  manufacturing->ProgressLabel = MakeUI("Time", manufacturingTemplate)->AddComponent<engine::Text>();
  manufacturing->OpenSlotLabel = MakeUI("Name", manufacturingTemplate)->AddComponent<engine::Text>();
  engine::GameObject* repairTemplate = MakeUI("Repair", root);
  repairTemplate->AddComponent<SceneModelContext>();
  auto* repair = repairTemplate->AddComponent<ProgressTrackerRepairSlot>();
  repair->OrderChild = repairTemplate->AddComponent<AssignedOrderChild>();
  section->ManufacturingSlotTemplate = manufacturing;
  section->RepairSlotTemplate = repair;
  root->SetActive(true);

  const auto slots = section->ManufacturingSlots();
  const auto repairs = section->RepairSlots();
  ASSERT_EQ(slots.size(), 2U);
  ASSERT_EQ(repairs.size(), 1U) << "a shop of 0-second merchandise repairs";
  EXPECT_EQ(slots[0]->Building()->UniqueId(), 101);
  EXPECT_EQ(slots[1]->Building()->UniqueId(), 103);
  EXPECT_EQ(repairs[0]->Building()->UniqueId(), 102);
  // List indices go up in twos, and the repair slot is counted after the manufacturing ones: 0 and
  // 2 for the factory and the workshop, 4 for the garage.
  EXPECT_EQ(slots[0]->OrderChild->ListIndex(), 0);
  EXPECT_EQ(slots[1]->OrderChild->ListIndex(), 2);
  EXPECT_EQ(repairs[0]->OrderChild->ListIndex(), 4);
  EXPECT_EQ(slots[0]->OpenSlotLabel->text(), "Factory");

  // 59.7 s left shows 59 s (truncated); an order that runs out opens the slot at the next tick.
  queues->UpdateManufacturing("building_slot_1", 100.0F, 59.7F, 1, data::Obtainable{UNIT_TYPE, 1, 5}, {});
  queueContainer->NotifyChange();
  auto* context = slots[0]->GetComponent<UIModelContextBase>();
  EXPECT_EQ(Text(context, "State"), "SlotUsed");
  EXPECT_EQ(slots[0]->ProgressLabel->text(), GameText::GetTimeStringFrom(59));
  slots[0]->OnSpeedupClicked();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  EXPECT_EQ(std::dynamic_pointer_cast<SpeedUpsCarouselUIData>(windows->game.opened[0])->FocusTarget, 1) << "the product's sub type";
  // 240 steps carry the clock past the 59.7 s without a notification, so the slot must notice the
  // end of the order itself.
  Seconds(60.0F);
  EXPECT_EQ(Text(context, "State"), "SlotOpen") << "before any record change";
  slots[1]->OnSpeedupClicked();
  EXPECT_EQ(windows->game.opened.size(), 1U) << "no order: no speed-up";

  // Neither of these names is a shop in the tables, so the prefix alone decides the title; an
  // unknown prefix gives an empty one.
  EXPECT_EQ(ProgressTrackerManufacturingSlot::GetSlotName("Repair_x"), "Repairs");
  EXPECT_EQ(ProgressTrackerManufacturingSlot::GetSlotName("Production_x"), "Units");
  EXPECT_EQ(ProgressTrackerManufacturingSlot::GetSlotName("production_x"), "") << "case-sensitive";
}

TEST_F(ProgressTrackerSlotsTest, TheRepairSlotComparesWaitingUnitsWithTheGarage) {
  auto garage = Building(GARAGE, 1, 102, 2);
  engine::GameObject* object = MakeUI("Repair");
  object->SetActive(false);
  auto* context = object->AddComponent<UIModelContextBase>();
  auto* slot = object->AddComponent<ProgressTrackerRepairSlot>();
  slot->buttonStates = Buttons(object);
  slot->Setup(garage, 0, gameData);
  object->SetActive(true);
  Frame();
  struct Case {
    int64_t capacity;
    int64_t first, second;
    const char* state;
    float slider;
    const char* button;
  };
  // SlotUrgent is expected at exactly the capacity, 4 + 6 of 10, while both 5 and 12 of 10 give
  // SlotFull. The slider is count / capacity without a cap, so 12 / 10 = 1.2. With a capacity of 0
  // there is nothing to divide by: the slider is 1 if units wait and 0 if none do.
  for (const Case& c : {Case{10, 4, 6, "SlotUrgent", 1.0F, "ToggleDisplayButton"}, Case{10, 12, 0, "SlotFull", 1.2F, "ToggleDisplayButton"},
                        Case{10, 5, 0, "SlotFull", 0.5F, "ToggleDisplayButton"}, Case{10, 0, 0, "SlotEmpty", 0.0F, "GoToButton"},
                        Case{0, 3, 0, "SlotFull", 1.0F, "ToggleDisplayButton"}, Case{0, 0, 0, "SlotEmpty", 0.0F, "GoToButton"}}) {
    SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.first + c.second));
    // The new capacity and counts are both in place before the single inventory change, so the
    // slot reads them together.
    gameData->Variables(c.capacity);
    inventory->held[{8, 21}] = c.first;
    inventory->held[{8, 22}] = c.second;
    center->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
    EXPECT_EQ(Text(context, "SlotState"), c.state);
    // Starts at -1, a value no case expects, so a key that the slot did not write fails the check.
    int64_t occupancy = -1;
    context->SearchWithKey("Occupancy", occupancy, false);
    EXPECT_EQ(occupancy, c.first + c.second);
    float slider = -1.0F;
    context->SearchWithKey("SliderValue", slider, false);
    EXPECT_FLOAT_EQ(slider, c.slider);
    EXPECT_EQ(slot->buttonStates->GetCurrentState()->StateName, c.button);
  }
  // The last case leaves the slot empty; the go-to still opens the carousel, limited to owned
  // damaged vehicles and pointed at the garage's own shop.
  slot->OnGotoClicked();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  auto data = std::dynamic_pointer_cast<ConstructionCarouselUIData>(windows->game.opened[0]);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->OnlyOwnedDamagedVehicles());
  EXPECT_EQ(data->ManufacturingReference, "Repair_garage");
}

}  // namespace
}  // namespace vyk::quillon
