// A parking lot on a small road network: spots and the lane capacity, the departure spacing,
// the lane rule at a junction, vehicles sent away while still driving in, discarding with the
// lane moving up, and the gaps the scene may leave (no template, no lane, objects handed to a
// full lane, vehicles already sent away when the lot is set up again).
#include "base/ambience/traffic/ParkingLotVehicleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::traffic {
namespace {

using engine::GameObject;
using engine::Vector3;
using States = ParkingLotVehicle::States;

engine::Transform* Marker(const char* pName, Vector3 pPosition) {
  auto* object = GameObject::Create(pName);
  object->transform()->SetPosition(pPosition);
  return object->transform();
}

// entry E -> J "Road"; at J the lane of type 2 is listed before the lane of type 1; each lane ends
// at its own node, from which an exit leaves (listed first) and a discard street ends the way
// ("Exit" and "Discard" for lane 1, the lot's discard street).
class ParkingLotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* e = Marker("E", {0, 0, 0});
    auto* j = Marker("J", {10, 0, 0});
    auto* l1 = Marker("L1", {10, 0, 10});
    auto* l2 = Marker("L2", {0, 0, 10});
    auto* x = Marker("X", {20, 0, 10});
    auto* d = Marker("D", {10, 0, 20});
    auto* x2 = Marker("X2", {-10, 0, 10});
    auto* d2 = Marker("D2", {0, 0, 20});
    car = GameObject::Create("car");
    car->SetActive(false);
    lot = GameObject::Create("lot")->AddComponent<ParkingLotVehicleSystem>();
    lot->startingNode = e;
    lot->vehicleSpeed = 10;
    lot->rotationSpeed = 720;
    // Both types share one template, so only the type number decides which lane a vehicle belongs
    // to.
    lot->parkingVehiclesData = {{1, car}, {2, car}};
    // The order matters. A type 1 vehicle that simply took the first street at J would end up in
    // lane 2, and one that took the first street at L1 would leave by Exit even when it is to be
    // discarded.
    lot->subSystems = {{{{"Road", e, j}, {"ParkingLane2", j, l2}, {"ParkingLane1", j, l1}, {"Exit", l1, x},
                         {"Discard", l1, d}, {"Exit2", l2, x2}, {"Discard2", l2, d2}},
                        0}};
    // Records type and object of the vehicles handed over. Discarded ones must not appear here,
    // which the discard test checks.
    lot->SubscribeVehicleHasLeft(this, [this](int32_t pType, GameObject* pObject) {
      leftTypes.push_back(pType);
      leftObjects.push_back(pObject);
    });
  }

  // Position 0 is the head of the lane, and an index past the end gives null. The cast relies on
  // the lot queueing nothing but ParkingLotVehicle objects.
  ParkingLotVehicle* Vehicle(int32_t pType, size_t pIndex) const {
    const auto& lane = lot->VehicleQueues().GetVehicles(pType);
    return pIndex < lane.size() ? static_cast<ParkingLotVehicle*>(lane[pIndex]) : nullptr;
  }

  // The small margin keeps rounding in the summed time from adding a step: 0.3 s at 0.05 s makes
  // six steps, not seven.
  void Run(float pSeconds, float pStep = 0.05f) {
    for (float t = 0; t < pSeconds - 1e-4f; t += pStep) engine.Step(pStep);
  }

  engine::Engine engine;
  GameObject* car = nullptr;
  ParkingLotVehicleSystem* lot = nullptr;
  std::vector<int32_t> leftTypes;
  std::vector<GameObject*> leftObjects;
};

TEST_F(ParkingLotTest, SpotsFollowTheQueueAndAFullLaneTakesNothing) {
  lot->SetupParkingLot({{1, 12}});
  ASSERT_EQ(lot->GetVehicleQuantity(1), 10) << "a quantity above the capacity shows the capacity";
  for (size_t i = 0; i < 10; ++i) {
    ParkingLotVehicle* vehicle = Vehicle(1, i);
    // Spots lie a tenth of the lane apart, counted back from its far end: the head stands at 1.0,
    // index 3 at 0.7 and index 9 at 0.1. Hence the capacity of ten.
    EXPECT_NEAR(vehicle->ParkingInterpolation(), 1.0f - 0.1f * static_cast<float>(i), 1e-6f);
    EXPECT_EQ(vehicle->CurrentStreet()->Name(), "ParkingLane1");
    EXPECT_TRUE(vehicle->IsParked()) << "parked from the start call on";
    EXPECT_NEAR(vehicle->SceneObject()->position().z, 10 * vehicle->ParkingInterpolation(), 1e-4f);
    EXPECT_NEAR(vehicle->SceneObject()->TransformDirection(Vector3::forward()).z, 1, 1e-4f) << "faces along the lane";
  }
  // Counted before the object is created, so an equal count afterwards means the refused object
  // was destroyed and nothing else was left behind.
  const int before = engine.ObjectCount();
  auto* handed = GameObject::Create("handed over");
  lot->AddNewVehicle(1, false, true, handed);  // the 11th
  EXPECT_EQ(lot->GetVehicleQuantity(1), 10);
  engine.Step(0.01f);
  EXPECT_EQ(engine.ObjectCount(), before) << "the refused object does not stand where it was left";
  EXPECT_EQ(lot->Network()->Vehicles().size(), 10u);
}

TEST_F(ParkingLotTest, NewVehiclesLeaveTheEntryHalfASecondApartUnlessTheDelayIsIgnored) {
  lot->vehicleSpeed = 0.01f;  // all stay on the road while the test watches their start
  for (int i = 0; i < 3; ++i) lot->AddNewVehicle(1, false, false, nullptr);
  // The three start times are 0, 0.5 and 1.0 s, and the stamp holds the latest one given out,
  // which may lie in the future.
  EXPECT_FLOAT_EQ(lot->LastVehicleStartTimestamp(), 1.0f);
  auto driving = [&] {
    // One letter per vehicle in queue order, so that a failure shows at once which of them started
    // too early or too late.
    std::string seen;
    for (size_t i = 0; i < 3; ++i) seen += Vehicle(1, i)->CurrentState() == States::DrivingToParkingLot ? 'D' : '-';
    return seen;
  };
  Run(0.3f);
  EXPECT_EQ(driving(), "D--");
  Run(0.4f);  // 0.7 s
  EXPECT_EQ(driving(), "DD-");
  Run(0.5f);  // 1.2 s
  EXPECT_EQ(driving(), "DDD");
  Run(0.8f);  // 2 s: a fourth leaves at once and restarts the spacing from now
  lot->AddNewVehicle(1, false, false, nullptr);
  // The last start plus the spacing, 1.0 + 0.5 = 1.5 s, has already passed at 2 s, so the start
  // time is now. Without this, a vehicle after a long pause would be given a start time in the
  // past.
  EXPECT_NEAR(lot->LastVehicleStartTimestamp(), engine.time().time(), 1e-4f);
  const float stamp = lot->LastVehicleStartTimestamp();
  lot->AddNewVehicle(2, false, true, nullptr);
  EXPECT_FLOAT_EQ(lot->LastVehicleStartTimestamp(), stamp) << "an ignored delay leaves the clock";
  engine.Step(0.05f);
  engine.Step(0.05f);
  EXPECT_EQ(Vehicle(2, 0)->CurrentState(), States::DrivingToParkingLot);
}

TEST_F(ParkingLotTest, AVehiclePassesAnotherLaneAndParksAtTheFarEndOfItsOwn) {
  lot->AddNewVehicle(1, false, false, nullptr);
  lot->AddNewVehicle(1, false, true, nullptr);
  // Road and lane are 10 units each, so at speed 10 the head needs 2 s; the second, which stops at
  // 0.9 of the lane, needs 1.9 s.
  Run(3);
  ParkingLotVehicle* head = Vehicle(1, 0);
  ParkingLotVehicle* second = Vehicle(1, 1);
  EXPECT_EQ(head->CurrentState(), States::Parked);
  EXPECT_EQ(head->CurrentStreet()->Name(), "ParkingLane1");
  EXPECT_FLOAT_EQ(head->Interpolation(), 1.0f);
  const Vector3 at = head->SceneObject()->position();
  EXPECT_NEAR(at.x, 10, 1e-4f);
  EXPECT_NEAR(at.z, 10, 1e-4f);
  EXPECT_EQ(second->CurrentState(), States::Parked);
  EXPECT_FLOAT_EQ(second->Interpolation(), 0.9f);
  EXPECT_EQ(head->SceneObject()->parent(), lot->transform());
}

TEST_F(ParkingLotTest, AVehicleToldToLeaveWhileDrivingInParksFirstAndIsHandedOver) {
  lot->AddNewVehicle(1, false, false, nullptr);
  Run(0.5f);
  ParkingLotVehicle* vehicle = Vehicle(1, 0);
  ASSERT_EQ(vehicle->CurrentState(), States::DrivingToParkingLot);
  // Taken while the vehicle is still in the lot, because the vehicle is not to be used after the
  // hand-over and the object is what the subscriber receives.
  GameObject* object = vehicle->SceneObject()->gameObject();
  lot->MoveVehicleOut(1);
  // Leaving the queue and leaving the lot are separate steps: the vehicle no longer counts or
  // holds a spot, but the network goes on updating it until the end of its exit road.
  EXPECT_EQ(lot->GetVehicleQuantity(1), 0) << "out of the queue at once";
  std::vector<ParkingLotVehicle*> left;
  lot->VehicleHasLeft.Subscribe(library::Delegate<void(ParkingLotVehicle*)>([&](ParkingLotVehicle* pVehicle) { left.push_back(pVehicle); }));
  bool reachedSpot = false;
  for (int i = 0; i < 100 && leftTypes.empty(); ++i) {
    engine.Step(0.05f);
    // Stops before the vehicle is read again, as it may be gone once it has been reported as left.
    if (!leftTypes.empty()) break;
    if (vehicle->CurrentStreet()->Name() == "ParkingLane1" && vehicle->Interpolation() == 1.0f) reachedSpot = true;
  }
  EXPECT_TRUE(reachedSpot) << "it drove to its spot before turning off";
  ASSERT_EQ(leftTypes, std::vector<int32_t>{1});
  EXPECT_EQ(leftObjects.front(), object);
  EXPECT_EQ(left.size(), 1u);
  // One more frame after the hand-over, so that a destruction put off to the end of a frame would
  // show up too.
  engine.Step(0.05f);
  ASSERT_TRUE(engine::Ref<GameObject>(object).Get() != nullptr) << "the object stays for the subscriber";
  EXPECT_NEAR(object->transform()->position().x, 20, 1e-3f) << "at the end of the exit road";
  EXPECT_TRUE(lot->Network()->Vehicles().empty());
}

TEST_F(ParkingLotTest, DiscardingTheHeadDestroysItAndTheLaneMovesUpOneSpot) {
  lot->SetupParkingLot({{1, 3}});
  engine.Step(0.05f);
  // A Ref reads as null once its object is destroyed, which a plain pointer could not tell.
  engine::Ref<GameObject> headObject(Vehicle(1, 0)->SceneObject()->gameObject());
  ParkingLotVehicle* third = Vehicle(1, 2);
  lot->DiscardVehicle(1);
  EXPECT_EQ(lot->GetVehicleQuantity(1), 2);
  // The spot is reassigned within the discard call, from 0.8 to 0.9 for the third vehicle, whereas
  // the drive up to it takes the frames that follow.
  EXPECT_FLOAT_EQ(third->ParkingInterpolation(), 0.9f);
  Run(2);
  EXPECT_EQ(headObject.Get(), nullptr) << "a discarded vehicle's object is destroyed";
  EXPECT_EQ(Vehicle(1, 0)->Interpolation(), 1.0f);
  EXPECT_FLOAT_EQ(Vehicle(1, 1)->Interpolation(), 0.9f);
  EXPECT_EQ(Vehicle(1, 1)->CurrentState(), States::Parked);
  EXPECT_TRUE(leftTypes.empty());
  EXPECT_EQ(lot->Network()->Vehicles().size(), 2u);

  // Orders for a type without a lane are ignored and leave its count at zero.
  lot->DiscardVehicle(4);  // never used
  lot->MoveVehicleOut(4);
  EXPECT_EQ(lot->GetVehicleQuantity(4), 0);
}

TEST_F(ParkingLotTest, AVehicleSetUpParkedCanBeSentAwayInTheSameFrame) {
  lot->SetupParkingLot({{1, 2}});
  // No frame runs between set-up and order, so the vehicle has to count as parked before its first
  // update. Otherwise the order would wait for an arrival that never comes.
  lot->MoveVehicleOut(1);
  Run(3);
  EXPECT_EQ(leftTypes, std::vector<int32_t>{1}) << "a vehicle started as parked is parked for the orders";
  EXPECT_EQ(lot->GetVehicleQuantity(1), 1);
}

TEST_F(ParkingLotTest, GapsOfTheSceneAddNothingOrHoldAndSetupClearsVehiclesSentAway) {
  lot->AddNewVehicle(3, false, false, nullptr);  // no template
  EXPECT_EQ(lot->GetVehicleQuantity(3), 0);
  EXPECT_TRUE(lot->Network()->Vehicles().empty());

  // A type with a template but no lane: at the junction both streets are other lanes.
  lot->parkingVehiclesData.push_back({5, car});
  // The vehicle is queued even though its type has no lane. It drives up the road, finds only
  // lanes of other types at J and keeps its place in the network.
  lot->AddNewVehicle(5, false, true, nullptr);
  Run(2);
  ParkingLotVehicle* lost = Vehicle(5, 0);
  EXPECT_EQ(lost->CurrentStreet()->Name(), "Road");
  EXPECT_EQ(lost->Interpolation(), 1.0f) << "holds at the street's end";

  lot->AddNewVehicle(1, false, true, nullptr);
  Run(2);
  engine::Ref<GameObject> leaving(Vehicle(1, 0)->SceneObject()->gameObject());
  // This takes the vehicle out of the queue, so a set-up that cleared only the queues would miss
  // it. Its discard street alone takes 1 s, more than the 0.55 s that pass before the check, so it
  // cannot have vanished by finishing its way.
  lot->DiscardVehicle(1);
  engine.Step(0.05f);
  lot->SetupParkingLot({{2, 1}});
  Run(0.5f);
  EXPECT_EQ(leaving.Get(), nullptr) << "a vehicle sent away before the set-up goes with it";
  EXPECT_EQ(lot->GetVehicleQuantity(5), 0);
  EXPECT_EQ(lot->GetVehicleQuantity(2), 1);
  EXPECT_EQ(lot->Network()->Vehicles().size(), 1u);
}

// Serves only as an address to tell entries apart. The queue stores and returns pointers without
// needing a street or an object from them.
class StandingVehicle final : public IVehicle {
 public:
  engine::Transform* SceneObject() const override { return nullptr; }
  Street* CurrentStreet() const override { return nullptr; }
  float Interpolation() const override { return 0; }
  void Update(const library::ITime&) override {}
};

TEST(ParkingVehicleQueueTest, HeadsAndCountsPerType) {
  ParkingVehicleQueue queue;
  IVehicle* none = nullptr;
  // Compares addresses: an unknown type yields the one shared empty list. The list of types
  // further down does not contain 1, so merely asking creates no entry.
  EXPECT_EQ(&queue.GetVehicles(1), &ParkingVehicleQueue::EMPTY_LIST);
  EXPECT_EQ(queue.PeekQueuedVehicle(1), none);
  EXPECT_EQ(queue.RemoveQueuedVehicle(1), none);
  StandingVehicle a;
  StandingVehicle b;
  IVehicle* va = &a;
  IVehicle* vb = &b;
  queue.AddVehicleToQueue(4, va);
  queue.AddVehicleToQueue(4, vb);
  // The same vehicle may stand in two queues, as the queue does not look for duplicates across
  // types. Types are listed in order of first use, 4 before 2, and not sorted.
  queue.AddVehicleToQueue(2, vb);
  EXPECT_EQ(queue.GetQueuedVehicleCount(4), 2);
  EXPECT_EQ(queue.PeekQueuedVehicle(4), va);
  EXPECT_EQ(queue.RemoveQueuedVehicle(4), va);
  EXPECT_EQ(queue.RemoveQueuedVehicle(4), vb);
  EXPECT_EQ(queue.RemoveQueuedVehicle(4), none);
  EXPECT_EQ(queue.GetVehicleTypes(), (std::vector<int32_t>{4, 2})) << "an emptied queue keeps its type";
  queue.Clear();
  EXPECT_TRUE(queue.GetVehicleTypes().empty());
}

}  // namespace
}  // namespace vyk::quillon::traffic
