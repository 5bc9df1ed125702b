// The repair widget on a scene object with the services bound: the five keys for empty, partly
// filled, full and over-full garages, a capacity of 0, refreshes from each of the four records
// (also while disabled, none after destruction), and the repair carousel of the first repair
// building.
#include "screens/base/garage/VehicleRepairWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "base/IPlayerBaseManager.h"
#include "binding/context/SceneModelContext.h"
#include "core/DataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "logic/actions/BaseWindowUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/economy/production/ManufacturingListDataProvider.h"
#include "tests/screens/base/garage/GarageTestSupport.h"

namespace vyk::quillon {
namespace {

using namespace garagetest;

// Drives the repair widget through a small fake game: tables with three building types, a player
// base whose building list each test fills, and a window stack that only records what it is given.
// The fixture binds these in the container and publishes the held units, and Make then builds the
// scene object the widget sits on. A test changes held units, boost or research, publishes the
// matching record and reads back the keys the widget wrote to its context. Changing the fake data
// alone notifies nobody, so the publish has to come after the change.
constexpr int32_t FACTORY = 1;
constexpr int32_t REPAIR_BAY = 2;
constexpr int32_t NO_REFERENCE = 3;

class WidgetTables final : public GarageTables {
 public:
  // Builds one table row per type, each with levels 1 and 2. A level's shop reference carries both
  // numbers, so type 2 at level 2 gives "shop_2_2" and a mix-up of type and level would show in
  // the test.
  WidgetTables() {
    types = UnitAndDamagedTypes();
    data::BuildingDataStorage storage;
    for (auto [type, reference] : {std::pair{FACTORY, "Factory"}, std::pair{REPAIR_BAY, "Vehicle_REPAIR_Bay"}, std::pair{NO_REFERENCE, ""}}) {
      data::BuildingData building;
      building.Type = type;
      data::DisplayPackageData package;
      // The third type gets a display package without a "Reference" entry, so a search for the
      // repair building meets a missing entry and not just a different text.
      if (*reference != '\0') package.contents["Reference"] = std::string(reference);
      package.contents["LocNameReference"] = "NAME_" + std::to_string(type);
      building.DisplayPackage = package;
      building.dataByLevel.emplace();
      for (int32_t level : {1, 2}) {
        data::BuildingLevelData row;
        row.LevelID = level;
        row.ManufacturingReference = "shop_" + std::to_string(type) + "_" + std::to_string(level);
        building.dataByLevel->insert_or_assign(level, row);
      }
      // The list is optional and starts out empty, so it is created once before the first
      // push_back.
      if (!storage.buildings) storage.buildings.emplace();
      storage.buildings->push_back(building);
    }
    buildings = std::make_shared<BuildingGameData>(std::move(storage));
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const BuildingGameData> buildings;
};

class Building final : public IPlayerBaseBuilding {
 public:
  Building(int32_t pType, int32_t pLevel, int64_t pId) : type(pType), level(pLevel), id(pId) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return id; }
  // Keeps the slot apart from the id: the building with id 2 stands at slot 102, so a window
  // opened with the slot in place of the id fails the BuildingUID check.
  int32_t SlotId() const override { return static_cast<int32_t>(id) + 100; }
  int32_t type;
  int32_t level;
  int64_t id;
};

class Base final : public IPlayerBaseManager {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t) const override { return nullptr; }
  // Appends to the caller's list without clearing it, and notes the flag of the latest call so
  // that a test can check that repair buildings were asked for. The flag is mutable because the
  // method is const.
  void GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput, bool pIncludeRepair) const override {
    includeRepair = pIncludeRepair;
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  mutable bool includeRepair = false;
};

class RecordingStack final : public IWindowUIStack {
 public:
  // Takes over the window data and builds no window, so the tests inspect the request itself.
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(std::move(pWindowData)); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

class RecordingWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  // Hands out a pointer to a member, which stays valid only as long as this manager lives; the
  // fixture keeps it for the whole test.
  IWindowUIStack* CurrentGameStack() override { return &game; }
  RecordingStack game;
};

struct Keys {
  int64_t capacity;
  int64_t amount;
  std::string state;
  bool full;
  bool empty;
  friend bool operator==(const Keys&, const Keys&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints both sides of a failed comparison
// with it. The flags appear as 1 and 0.
[[maybe_unused]] void PrintTo(const Keys& pKeys, std::ostream* pOut) {
  *pOut << "{" << pKeys.capacity << ", " << pKeys.amount << ", " << pKeys.state << ", " << pKeys.full << ", " << pKeys.empty << "}";
}

class VehicleRepairWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The container is made current and filled before a widget exists, since the widget refreshes
    // at creation and needs its services by then.
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(tables);
    container.BindInstance<IPlayerBaseManager>(base);
    container.BindInstance<IWindowUIManager>(windows);
    PublishInventory(*center, units, {7, 9});
  }
  void TearDown() override {
    // The object goes while the container is still set, so the widget is destroyed with its
    // services in place. The pointer is null when a test made no widget.
    if (object != nullptr) engine::DestroyImmediate(object);
    library::GameContainer::SetDiContainer(nullptr);
  }
  // The context is added before the widget, so the refresh at creation has somewhere to write its
  // keys. Call it once per test, because TearDown destroys only the object stored last.
  VehicleRepairWidget* Make() {
    object = engine::GameObject::Create("Widget");
    context = object->AddComponent<SceneModelContext>();
    return object->AddComponent<VehicleRepairWidget>();
  }
  Keys Read() const {
    Keys keys{};
    context->SearchWithKey("GarageCapacity", keys.capacity, false);
    context->SearchWithKey("VehicleAmount", keys.amount, false);
    context->SearchWithKey("SliderState", keys.state, false);
    context->SearchWithKey("IsFull", keys.full, false);
    context->SearchWithKey("IsEmpty", keys.empty, false);
    return keys;
  }
  // Replaces the held units as a whole and then publishes the change for one type. Type 9 holds
  // the damaged units the widget counts, type 7 the undamaged ones.
  void SetDamaged(std::vector<data::Obtainable> pHeld, int32_t pType = 9) {
    units->held = std::move(pHeld);
    PublishInventory(*center, units, {pType});
  }

  engine::Engine engine;
  di::Container container;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<WidgetTables> tables = std::make_shared<WidgetTables>();
  std::shared_ptr<HeldUnits> units = std::make_shared<HeldUnits>();
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
  engine::GameObject* object = nullptr;
  SceneModelContext* context = nullptr;
};

TEST_F(VehicleRepairWidgetTest, TheKeysFollowTheDamagedVehiclesAgainstTheCapacity) {
  VehicleRepairWidget* widget = Make();
  ASSERT_TRUE(widget->IsInitialized());
  EXPECT_EQ(Read(), (Keys{40, 0, "Empty", false, true})) << "refreshed at creation";
  struct Case {
    std::vector<data::Obtainable> held;
    Keys keys;
  };
  // Capacity is 40. In the first case 10 + 5 = 15 count and the 100 of type 7 do not. In the
  // third, 35 + 10 already exceed 40 and the amount is cut to 40. In the fourth, a plain sum of
  // the two largest values would overflow, yet the result must still be 40.
  for (const Case& c : std::vector<Case>{
           {{{9, TANK, 10}, {9, JEEP, 5}, {7, TANK, 100}}, {40, 15, "Default", false, false}},
           {{{9, TANK, 30}, {9, JEEP, 10}}, {40, 40, "Full", true, false}},
           {{{9, TANK, 35}, {9, JEEP, 10}, {9, MINE, 1}}, {40, 40, "Full", true, false}},
           {{{9, TANK, INT64_MAX}, {9, JEEP, INT64_MAX}}, {40, 40, "Full", true, false}},
           {{{7, TANK, 3}}, {40, 0, "Empty", false, true}},
       }) {
    SetDamaged(c.held);
    EXPECT_EQ(Read(), c.keys) << c.held.size();
  }
}

TEST_F(VehicleRepairWidgetTest, ACapacityOfZeroIsFullAndEmptyAtOnce) {
  // The boost cancels the base capacity, 40 - 40 = 0, and is published first so that the refresh
  // at creation already sees it. With 0 of 0 both flags hold, and the slider state settles on
  // "Full".
  PublishBoost(*center, -BASE_CAPACITY);
  Make();
  EXPECT_EQ(Read(), (Keys{0, 0, "Full", true, true}));
  SetDamaged({{9, TANK, 4}});
  EXPECT_EQ(Read(), (Keys{0, 0, "Full", true, true})) << "capped at once";
}

TEST_F(VehicleRepairWidgetTest, ABoostTurnsAFullGarageBackToDefault_AndResearchAndUnitsRefreshToo) {
  SetDamaged({{9, TANK, 50}});
  VehicleRepairWidget* widget = Make();
  EXPECT_EQ(Read(), (Keys{40, 40, "Full", true, false}));
  PublishBoost(*center, 20);
  // The amount is 50 and not 40, so the cap is applied afresh to the held units at each refresh
  // and not to the amount shown before.
  EXPECT_EQ(Read(), (Keys{60, 50, "Default", false, false}));
  EXPECT_EQ(widget->CachedGarageCapacity(), 60);

  // Changes reach a disabled widget; each listened record refreshes on its own.
  widget->SetEnabled(false);
  units->held = {{9, TANK, 10}};
  PublishInventory(*center, units, {7});
  EXPECT_EQ(Read().amount, 10) << "a change of the units";
  units->held = {{9, TANK, 11}};
  // The published record is null: the notification alone has to cause the refresh, and the widget
  // has to cope with absent research.
  center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>());
  EXPECT_EQ(Read().amount, 11) << "a change of research";
  // This change is not published, so only enabling the widget can bring the 12 into the keys.
  units->held = {{9, TANK, 12}};
  widget->SetEnabled(true);
  EXPECT_EQ(Read().amount, 12) << "enabling refreshes";

  // Only the component is destroyed. The object and its context stay, so Read still works and
  // would show 1 if a listener had survived.
  engine::DestroyImmediate(widget);
  SetDamaged({{9, TANK, 1}});
  PublishBoost(*center, 0);
  EXPECT_EQ(Read().amount, 12) << "no listener after destruction";
}

TEST_F(VehicleRepairWidgetTest, OpenGarageOpensTheFirstRepairBuildingsCarouselOnce) {
  // The list puts three buildings to be skipped ahead of the repair bay: one without a reference,
  // a factory, and type 99, which has no table row. Of the two repair bays the first one listed,
  // id 2, has to win over id 5.
  base->buildings = {std::make_shared<Building>(NO_REFERENCE, 1, 3), std::make_shared<Building>(FACTORY, 1, 1),
                     std::make_shared<Building>(99, 1, 9), std::make_shared<Building>(REPAIR_BAY, 2, 2),
                     std::make_shared<Building>(REPAIR_BAY, 1, 5)};
  VehicleRepairWidget* widget = Make();
  widget->OpenGarage();
  EXPECT_TRUE(base->includeRepair);
  ASSERT_EQ(windows->game.opened.size(), 1U);
  auto data = std::dynamic_pointer_cast<ConstructionCarouselUIData>(windows->game.opened[0]);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->WindowSceneName(), "ConstructionCarouselUI");
  EXPECT_EQ(data->BuildingUID, 2);
  auto provider = std::dynamic_pointer_cast<ManufacturingRepairListDataProvider>(data->DataProvider);
  ASSERT_NE(provider, nullptr);
  EXPECT_TRUE(provider->IncludesOnlyOwnedDamagedVehicles());
  EXPECT_EQ(provider->ManufacturingId(), "shop_2_2") << "the level the building stands at";
  EXPECT_EQ(data->TitleText, GameText::Get("NAME_2"));

  // With only a factory left the count stays at the 1 from the first call.
  base->buildings = {std::make_shared<Building>(FACTORY, 1, 1)};
  widget->OpenGarage();
  EXPECT_EQ(windows->game.opened.size(), 1U) << "no repair building: nothing opens";
}

}  // namespace
}  // namespace vyk::quillon
