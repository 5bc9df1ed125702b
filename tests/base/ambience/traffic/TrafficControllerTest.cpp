// Vehicle units shown at the factory and forward-base lots: the vehicles that stand for a number
// of units, the split between the lots, the order of discards, moves and adds, the units-produced
// handler's filter and the take-over of vehicles that left the factory.
#include "base/ambience/traffic/TrafficController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/core/UnitGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::traffic {
namespace {

using engine::GameObject;

// A lot that counts per type and writes every call into a shared journal.
class FakeLot final : public engine::Component, public IParkingLot {
 public:
  int32_t MaxVehiclePerQueue() const override { return capacity; }
  // The method is const, so it looks the type up with find: operator[] would insert an entry and
  // does not compile here. A type the lot has not seen counts as 0.
  int32_t GetVehicleQuantity(int32_t pType) const override {
    auto it = counts.find(pType);
    return it == counts.end() ? 0 : it->second;
  }
  // Replaces the whole stock and writes one line per entry, zero quantities included, so a lane
  // that gets nothing still shows up in the journal as "2x0".
  void SetupParkingLot(const std::vector<VehicleQuantityData>& pVehicles) override {
    counts.clear();
    for (const auto& entry : pVehicles) {
      counts[entry.type] = entry.quantity;
      Write("setup " + std::to_string(entry.type) + "x" + std::to_string(entry.quantity));
    }
  }
  void DiscardVehicle(int32_t pType, int32_t pCount) override {
    // Returns before the journal is touched: a request for nothing leaves no line, so the expected
    // journals need no "discard 0".
    if (pCount <= 0) return;
    counts[pType] = std::max(0, counts[pType] - pCount);
    // Writes the amount asked for, not the amount taken. A discard of 1 on an empty lane leaves
    // the count at 0 and still reads "discard 1".
    Write("discard " + std::to_string(pCount));
  }
  void MoveVehicleOut(int32_t pType, int32_t pCount) override {
    if (pCount <= 0) return;
    const int32_t moved = std::min(pCount, counts[pType]);  // an empty lane sends nothing
    counts[pType] -= moved;
    // Written before the handlers run, so "out 3" stands ahead of the adds they cause at the other
    // lot. "out 0" means that a positive request met an empty lane.
    Write("out " + std::to_string(moved));
    for (int32_t i = 0; i < moved; ++i) {
      if (leftHandler) leftHandler(pType, nullptr);
    }
  }
  // Capacity is not enforced here. In the overflow test the factory lane ends with 4 vehicles
  // although its capacity is 2.
  void AddNewVehicle(int32_t pType, bool pStartedAsParked, bool pIgnoreDelay, GameObject*) override {
    ++counts[pType];
    Write(std::string("add") + (pStartedAsParked ? " parked" : "") + (pIgnoreDelay ? " now" : ""));
  }
  // Holds a single subscriber: a second subscription replaces the first.
  void SubscribeVehicleHasLeft(const void* pSubscriber, VehicleLeft pHandler) override {
    subscriber = pSubscriber;
    leftHandler = std::move(pHandler);
  }
  void UnsubscribeVehicleHasLeft(const void* pSubscriber) override {
    // The handler goes only when the same address that subscribed asks for it, so an empty handler
    // after the controller's destruction shows that it passed its own key.
    if (pSubscriber == subscriber) leftHandler = nullptr;
  }

  void Write(const std::string& pLine) { journal->push_back(name() + ": " + pLine); }

  int32_t capacity = 10;
  std::map<int32_t, int32_t> counts;
  std::vector<std::string>* journal = nullptr;
  const void* subscriber = nullptr;
  VehicleLeft leftHandler;
};

// Two units on either side of the produced-units filter: id 7 is a vehicle, id 8 a trap. Other
// ids, such as 99, are unknown.
class UnitTable final : public testing::NullGameData {
 public:
  UnitTable() {
    data::UnitGameDataStorage storage;
    // The list is empty of a value until emplace, and the push_back calls below go through it.
    storage.units.emplace();
    data::UnitData tank;
    tank.UnitId = 7;
    tank.Category = data::UnitCategory::Vehicle;
    tank.Role = data::UnitRole::VehicleStrike;
    data::UnitData trap;
    trap.UnitId = 8;
    trap.Category = data::UnitCategory::Trap;
    trap.Role = data::UnitRole::TrapAssault;
    storage.units->push_back(tank);
    storage.units->push_back(trap);
    units = std::make_shared<const UnitGameData>(std::move(storage));
  }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const UnitGameData> units;
};

class TrafficControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    factory = GameObject::Create("factory")->AddComponent<FakeLot>();
    fob = GameObject::Create("fob")->AddComponent<FakeLot>();
    factory->journal = &journal;
    fob->journal = &journal;
    controllerObject = GameObject::Create("traffic");
    controller = controllerObject->AddComponent<TrafficController>();
    // The lots and the game data are set before the first frame, because the controller's start
    // subscribes to the factory lot.
    controller->factoryParkingLot = factory;
    controller->fobParkingLot = fob;
    controller->gameData = std::make_shared<UnitTable>();
    engine.Step(0.1f);  // starts: subscribes the vehicle-left handler
  }

  // Declared before the engine and so destroyed after it: the lots' raw pointers to the journal
  // stay valid while the engine is torn down.
  std::vector<std::string> journal;
  engine::Engine engine;
  FakeLot* factory = nullptr;
  FakeLot* fob = nullptr;
  GameObject* controllerObject = nullptr;
  TrafficController* controller = nullptr;
};

// One vehicle per started step of units/1000 + 1, with 0 units giving 0: 999 gives 1, 1000 gives
// 2. The cap is both capacities together, 10 + 10, so 50000 still gives 20.
TEST_F(TrafficControllerTest, VehiclesStandForUnitsUpToBothLanes) {
  for (const auto& [units, vehicles] : {std::pair{0, 0}, {999, 1}, {1, 1}, {1000, 2}, {1999, 2}, {19000, 20}, {50000, 20}}) {
    EXPECT_EQ(controller->VehiclesFor(units), vehicles) << units;
  }
}

// 5000 units make 6 vehicles, split 3 and 3 over equal capacities. 500 units make a single
// vehicle, which cannot be halved and goes to the factory.
TEST_F(TrafficControllerTest, SetupSplitsByCapacityFactoryFirst) {
  controller->SetupParkingLots({{1, 5000}, {2, 500}});
  EXPECT_EQ(journal, (std::vector<std::string>{"factory: setup 1x3", "factory: setup 2x1", "fob: setup 1x3", "fob: setup 2x0"}));
}

TEST_F(TrafficControllerTest, ProducedUnitsMoveThreeOutAndBringThreeIn_ThenTheFobTakesThemOver) {
  // Lane 4 is the one that unit 7, with its strike role, ends up in; the forward base has nothing
  // there yet.
  factory->counts[4] = 4;
  controller->UnitsProducedEventHandler(7, 1000);
  // g = 2, l = 3, toFob = 3, m = 0: three out (each taken over by the forward base at once), three in.
  EXPECT_EQ(journal, (std::vector<std::string>{"factory: out 3", "fob: add now", "fob: add now", "fob: add now",
                                               "factory: add", "factory: add", "factory: add"}));
  EXPECT_EQ(fob->counts[4], 3);
  // 4 - 3 moved out + 3 added = 4.
  EXPECT_EQ(factory->counts[4], 4);
}

// The forward base goes from 2 to 1 by its discard. The factory is empty, so its discard takes
// nothing and its move sends nothing, and no hand-over reaches the forward base. The four adds are
// toFob + m = 1 + 3.
TEST_F(TrafficControllerTest, OverflowIsDiscardedForwardBaseFirstBeforeAnyMove_EmptyLaneSendsNothing) {
  fob->capacity = 2;
  factory->capacity = 2;
  fob->counts[1] = 2;
  factory->counts[1] = 0;
  controller->UpdateParkedVehicles({{1, 3000}});
  // g = 4, f = 2, d = 0, l = 3, toFob = 1, m = 3; discardFactory = 1, discardFob = 1.
  EXPECT_EQ(journal, (std::vector<std::string>{"fob: discard 1", "factory: discard 1", "factory: out 0", "factory: add",
                                               "factory: add", "factory: add", "factory: add"}));
}

// 5000 units would be enough for several vehicles, so the empty journal comes from the filter and
// not from the amount.
TEST_F(TrafficControllerTest, OtherUnitsAndUnknownIdsChangeNothing_NoHandlerAfterDestroy) {
  controller->UnitsProducedEventHandler(8, 5000);
  controller->UnitsProducedEventHandler(99, 5000);
  EXPECT_TRUE(journal.empty());
  engine::DestroyImmediate(controllerObject);
  EXPECT_FALSE(static_cast<bool>(factory->leftHandler));
}

}  // namespace
}  // namespace vyk::quillon::traffic
