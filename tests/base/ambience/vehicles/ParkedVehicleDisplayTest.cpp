// The parked vehicle display on code-built groups and model templates: the model counts per
// unit (the 4000 + 1000 example, more units than slots, a single vehicle, no slots at all), the
// placement by template name (a missing template, a shared one, propellers set moving), the
// labels, the sorting by role over three groups and the switch on and off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "base/ambience/vehicles/ParkingLotPlayerBase.h"
#include "base/ambience/vehicles/ParkingLotVehicleGroup.h"
#include "base/ambience/vehicles/VehicleModelController.h"
#include "base/ambience/vehicles/VehicleModelPart.h"
#include "binding/context/SceneModelContext.h"
#include "core/DataCenter.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;
using Amounts = ParkingLotVehicleGroup::UnitAmounts;

constexpr int32_t TANK = 1;      // assault, "TankModel" (a propeller below)
constexpr int32_t BUGGY = 2;     // assault, "JeepModel"
constexpr int32_t JEEP = 3;      // recon, "JeepModel"
constexpr int32_t HOWITZER = 4;  // heavy, "Missing" (no such template)
constexpr int32_t MINE = 5;      // a trap role: never shown
constexpr int32_t LORRY = 6;     // heavy, "JeepModel"

// A unit table with one template name per unit, covering the cases the groups must handle: two
// units sharing a template, a template that is not registered, and a role that is not a vehicle.
class Tables final : public testing::NullGameData {
 public:
  Tables() {
    data::UnitGameDataStorage storage;
    storage.units.emplace();
    for (auto [id, role, model] : {std::tuple{TANK, data::UnitRole::VehicleAssault, "TankModel"},
                                   std::tuple{BUGGY, data::UnitRole::VehicleAssault, "JeepModel"},
                                   std::tuple{JEEP, data::UnitRole::VehicleRecon, "JeepModel"},
                                   std::tuple{HOWITZER, data::UnitRole::VehicleHeavy, "Missing"},
                                   std::tuple{MINE, data::UnitRole::TrapAssault, "JeepModel"},
                                   std::tuple{LORRY, data::UnitRole::VehicleHeavy, "JeepModel"}}) {
      // Each unit names its model through its display package, which is where the group's look-up
      // gets the template name from.
      data::UnitData unit;
      unit.UnitId = id;
      unit.Role = role;
      data::DisplayPackageData package;
      package.contents["BattleReplayTemplate"] = std::string(model);
      unit.DisplayPackage = package;
      storage.units->push_back(unit);
    }
    units = std::make_shared<const UnitGameData>(std::move(storage));
  }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const UnitGameData> units;
};

// The player's stock, editable by the tests. It answers for obtainable type 7 only; other types
// read as owning nothing.
class Held final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // An id that is not in the map gives 0 instead of the exception that at() would throw.
    return pType == 7 && units.contains(pSubType) ? units.at(pSubType) : 0;
  }
  void GetObtainablesForType(int32_t pType, std::unordered_map<int32_t, int64_t>& pOutput) const override {
    if (pType != 7) return;
    for (const auto& [id, amount] : units) {
      // Entries of zero or less are left out, and the output is added to, not cleared.
      if (amount > 0) pOutput.insert_or_assign(id, amount);
    }
  }
  std::unordered_map<int32_t, int64_t> units;
};

// Wires the container, the data center, the unit table and two templates, so that a test only has
// to build groups, set held->units and call Publish.
class ParkedVehicleDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The container is registered globally by pointer, so it has to be withdrawn in TearDown
    // before this fixture's member is destroyed.
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(tables);
    // The templates: inactive, as the built-in resources keep them.
    GameObject* tank = GameObject::Create("TankModel");
    tank->SetActive(false);
    tank->AddComponent<VehicleModelController>();
    GameObject* rotor = GameObject::Create("rotor");
    rotor->transform()->SetParent(tank->transform(), false);
    // The propeller is the only difference in parts between the two templates, and it is what
    // makes a placed tank start out moving while a jeep does not.
    rotor->AddComponent<VehicleModelPropeller>();
    // A scale other than 1 shows whether placing a model on a slot overwrites the template's own.
    tank->transform()->SetLocalScale(engine::Vector3(2, 2, 2));
    engine::Resources::RegisterTemplate("TankModel", tank);
    GameObject* jeep = GameObject::Create("JeepModel");
    jeep->SetActive(false);
    jeep->AddComponent<VehicleModelController>();
    engine::Resources::RegisterTemplate("JeepModel", jeep);
    Publish();
  }
  void TearDown() override {
    // Templates are kept outside the fixture, so they are dropped here, before the engine that
    // owns their objects goes away.
    engine::Resources::ClearTemplates();
    library::GameContainer::SetDiContainer(nullptr);
  }
  // Editing held->units notifies nobody, since the same object stays in the data center. Storing
  // it again is what reaches the listeners, and they run inside this call. It goes under both the
  // general key and the one for type 7.
  void Publish() {
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(held));
    center->CreateDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(7), std::shared_ptr<InventorySharedData>(held));
  }
  // Builds a group with its context on the same object and pSlots child slots, side by side along
  // x. With 0 slots the transform list stays empty.
  ParkingLotVehicleGroup* Group(const char* pName, int pSlots) {
    GameObject* object = GameObject::Create(pName);
    auto* group = object->AddComponent<ParkingLotVehicleGroup>();
    group->contextBase = object->AddComponent<SceneModelContext>();
    for (int i = 0; i < pSlots; ++i) {
      GameObject* slot = GameObject::Create(std::string(pName) + "_slot" + std::to_string(i));
      slot->transform()->SetParent(object->transform(), false);
      slot->transform()->SetLocalPosition(engine::Vector3(static_cast<float>(i), 0, 0));
      group->transformList.emplace_back(slot->transform());
    }
    return group;
  }
  // The template names of the models on each slot, in slot order ("" for an empty slot).
  static std::vector<std::string> Slots(const ParkingLotVehicleGroup* pGroup) {
    std::vector<std::string> names;
    for (const auto& slot : pGroup->transformList) {
      std::string name;
      for (int i = 0; i < slot->childCount(); ++i) {
        GameObject* child = slot->GetChild(i)->gameObject();
        // Models already marked as destroyed are passed over; if several are left on a slot, the
        // last one gives the name.
        if (!child->IsDestroyed()) name = child->name();
      }
      names.push_back(name);
    }
    return names;
  }
  static std::string Key(const ParkingLotVehicleGroup* pGroup, const char* pKey) {
    std::string value;
    pGroup->contextBase->SearchWithKey(pKey, value, false);
    return value;
  }
  // The position in the list decides which role a group serves: assault, heavy, recon, and then
  // strike, which may be absent.
  ParkingLotPlayerBase* Lot(std::vector<ParkingLotVehicleGroup*> pGroups) {
    auto* lot = GameObject::Create("ParkingLot")->AddComponent<ParkingLotPlayerBase>();
    for (auto* group : pGroups) lot->vehiclesTransformGroup.emplace_back(group);
    return lot;
  }

  engine::Engine engine;
  di::Container container;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<Tables> tables = std::make_shared<Tables>();
  std::shared_ptr<Held> held = std::make_shared<Held>();
};

// Copies the pairs in iteration order, so comparing the result checks the order of the units as
// well as their counts.
std::vector<std::pair<int32_t, int32_t>> Counts(const library::OrderedMap<int32_t, int32_t>& pCounts) {
  return {pCounts.begin(), pCounts.end()};
}

// The counts fit a share of the models in proportion to the units, rounded down but at least one.
// 4000 and 1000 on 10 slots give 4 and 1, leaving 5 slots free. When the minimum of one breaks the
// limit, the earlier units give way: on 4 slots, 3 + 1 + 1 becomes 2 + 1 + 1, and five units on 3
// slots leave the first two with 0. Such units stay in the result with a count of 0.
TEST_F(ParkedVehicleDisplayTest, ModelCountsShareTheSlotsAndNeverExceedThem) {
  struct Case {
    int slots;
    std::vector<std::pair<int32_t, int64_t>> units;
    std::vector<std::pair<int32_t, int32_t>> models;
  };
  for (const Case& c : std::vector<Case>{
           {10, {{1, 4000}, {2, 1000}}, {{1, 4}, {2, 1}}},
           {5, {{1, 9000}, {2, 1}}, {{1, 4}, {2, 1}}},
           {3, {{1, 1000}, {2, 1000}, {3, 1000}, {4, 1000}, {5, 1000}}, {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
           {4, {{1, 40000}, {2, 10}, {3, 10}}, {{1, 2}, {2, 1}, {3, 1}}},
           {0, {{1, 1000}}, {{1, 0}}},
           {10, {{1, 999999}}, {{1, 10}}},
       }) {
    ParkingLotVehicleGroup* group = Group("group", c.slots);
    Amounts units;
    int64_t total = 0;
    for (auto [id, amount] : c.units) {
      units.insert_or_assign(id, amount);
      // The total is passed in separately and has to match the amounts, since the shares are taken
      // from it.
      total += amount;
    }
    EXPECT_EQ(Counts(group->CalculateUnitByModelAmount(total, units)), c.models) << c.slots << " slots, " << c.units.size() << " units";
  }
}

// Six slots over 7000 units: 3000 gives 2.57, so 2; 2000 gives 1.71, so 1; each 1000 gives 0.86,
// raised to 1. That is 5 models, of which the two without a template are dropped, so 3 are placed.
TEST_F(ParkedVehicleDisplayTest, AGroupPlacesItsModelsByTemplate_SkipsAMissingOne_AndAddsASharedOne) {
  ParkingLotVehicleGroup* group = Group("heavy", 6);
  Amounts units;
  units.insert_or_assign(HOWITZER, 3000);  // "Missing": its slots go to the next template
  units.insert_or_assign(TANK, 2000);
  units.insert_or_assign(BUGGY, 1000);
  units.insert_or_assign(JEEP, 1000);  // the same template as the buggy: the counts add
  group->UpdateInfo(units, tables.get());
  // Models: howitzer 2 (its template is missing), tank 1, buggy 1 and jeep 1 (one template: 2).
  EXPECT_EQ(Slots(group), (std::vector<std::string>{"TankModel(Clone)", "JeepModel(Clone)", "JeepModel(Clone)", "", "", ""}));
  EXPECT_EQ(group->instantiatedObjects.size(), 3U);
  GameObject* first = group->instantiatedObjects[0].Get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  // The model sits at its slot's own origin, so the slot alone decides the position.
  EXPECT_EQ(first->transform()->localPosition(), engine::Vector3());
  EXPECT_EQ(first->transform()->localScale(), engine::Vector3(2, 2, 2)) << "the template's scale stays";
  EXPECT_TRUE(first->GetComponent<VehicleModelController>()->GetMoving()) << "a propeller below: moving";
  EXPECT_FALSE(group->instantiatedObjects[1]->GetComponent<VehicleModelController>()->GetMoving());
  // 3000 + 2000 + 1000 + 1000: the label counts the howitzers too, although no model of them is
  // shown.
  EXPECT_EQ(Key(group, "AmountOwned"), GameText::GetAmountStringOf(int64_t{7000}));
  EXPECT_EQ(Key(group, "HaveAny"), "True");
}

// The labels follow the units owned and not the models placed, so HaveAny is true with nothing on
// display.
TEST_F(ParkedVehicleDisplayTest, AGroupWithoutSlotsPlacesNothing) {
  ParkingLotVehicleGroup* group = Group("none", 0);
  Amounts units;
  units.insert_or_assign(TANK, 5000);
  group->UpdateInfo(units, tables.get());
  EXPECT_TRUE(group->instantiatedObjects.empty());
  EXPECT_EQ(Key(group, "HaveAny"), "True");
}

TEST_F(ParkedVehicleDisplayTest, TheLotSortsByRoleIntoItsGroups_AndRebuildsOnEveryChangeWhileEnabled) {
  ParkingLotVehicleGroup* assault = Group("assault", 4);
  ParkingLotVehicleGroup* heavy = Group("heavy", 4);
  ParkingLotVehicleGroup* recon = Group("recon", 4);
  ParkingLotPlayerBase* lot = Lot({assault, heavy, recon});  // three groups: no strike group
  engine.Step(0.1F);
  // One unit type per group once the trap is skipped: the stock is an unordered map, so two types
  // in one group would leave their slot order open.
  held->units = {{TANK, 2000}, {LORRY, 10}, {JEEP, 500}, {MINE, 9000}};
  Publish();
  EXPECT_TRUE(Slots(assault)[0].empty()) << "disabled at start";

  // Enabling builds the display from the current stock at once, with no frame in between.
  lot->EnableParkingLot(true);
  EXPECT_EQ(Slots(assault), (std::vector<std::string>{"TankModel(Clone)", "TankModel(Clone)", "", ""}));
  EXPECT_EQ(Slots(heavy), (std::vector<std::string>{"JeepModel(Clone)", "", "", ""})) << "ten units still show one model";
  EXPECT_EQ(Slots(recon), (std::vector<std::string>{"JeepModel(Clone)", "", "", ""}));
  // The unit lists hold one entry per unit type, not per vehicle: 2000 tanks are one entry.
  EXPECT_EQ(lot->AssaultUnits().size(), 1U);
  EXPECT_TRUE(lot->StrikeUnits().empty()) << "the trap is skipped";

  // Lorry and jeep vanish from the stock. Their groups must still be updated, with no units, or
  // the old models and labels would remain.
  held->units = {{TANK, 1000}};
  Publish();
  engine.Step(0.1F);  // the removed models go at the end of the frame
  EXPECT_EQ(Slots(assault), (std::vector<std::string>{"TankModel(Clone)", "", "", ""}));
  EXPECT_EQ(Slots(heavy), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(Key(heavy, "HaveAny"), "False");
  EXPECT_EQ(Key(heavy, "AmountOwned"), GameText::GetAmountStringOf(int64_t{0}));

  // Disabling stops the listening but clears nothing, so the later 3000 tanks do not change the
  // single model shown.
  lot->EnableParkingLot(false);
  held->units = {{TANK, 3000}};
  Publish();
  engine.Step(0.1F);
  EXPECT_EQ(Slots(assault), (std::vector<std::string>{"TankModel(Clone)", "", "", ""})) << "disabled: the models stay";
}

// Enabling has to work before the component's start has run, and the start that follows must not
// switch the lot off again or register a second listener.
TEST_F(ParkedVehicleDisplayTest, EnablingTwiceListensOnce_AndEnablingBeforeTheStartResolvesFirst) {
  ParkingLotVehicleGroup* assault = Group("assault", 4);
  ParkingLotPlayerBase* lot = Lot({assault});
  held->units = {{TANK, 1000}};
  Publish();
  lot->EnableParkingLot(true);  // before the component's start
  EXPECT_TRUE(lot->IsEnabled());
  EXPECT_EQ(Slots(assault)[0], "TankModel(Clone)");
  lot->EnableParkingLot(true);
  engine.Step(0.1F);  // the start keeps the state
  EXPECT_TRUE(lot->IsEnabled());

  held->units = {{TANK, 2000}};
  Publish();
  // Before the frame ends the replaced model is still there: one rebuild leaves it and one new
  // model on the first slot, a second listener would add another.
  EXPECT_EQ(assault->transformList[0]->childCount(), 2);
  engine.Step(0.1F);
  EXPECT_EQ(assault->transformList[0]->childCount(), 1);
  // The list holds the models of the latest rebuild only; the replaced one is no longer in it.
  EXPECT_EQ(assault->instantiatedObjects.size(), 2U);

  lot->EnableParkingLot(false);
  // Disabling a lot that is already disabled changes nothing.
  lot->EnableParkingLot(false);
  EXPECT_FALSE(lot->IsEnabled());
}

}  // namespace
}  // namespace vyk::quillon
