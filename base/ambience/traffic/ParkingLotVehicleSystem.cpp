/*
 * Creates and owns the vehicles of a parking lot, gives each a spot in the lane of its type, and
 * lets go of them once they have driven out or been discarded. A new vehicle enters the ownership
 * list, its type's queue and the traffic network, whose update drives it. Sending one away takes
 * it off the queue at once, but it stays owned and driving until its event arrives. Release then
 * moves it to a list emptied at the next Update, because a vehicle raises its events from inside
 * its own step.
 */
#include "base/ambience/traffic/ParkingLotVehicleSystem.h"

#include <algorithm>
#include <string_view>

#include "app/runtime/Time.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::traffic {

namespace {
constexpr std::string_view LOG_FILTER = "AI";
}

// Copies the settings alone; the network, vehicles, queues and subscribers are left at their
// defaults, so the copy builds its own network at its first Network call.
ParkingLotVehicleSystem::ParkingLotVehicleSystem(const ParkingLotVehicleSystem& pOther)
    : Cloneable(pOther),
      IParkingLot(),
      parkingVehiclesData(pOther.parkingVehiclesData),
      startingNode(pOther.startingNode),
      maxVehiclePerQueue(pOther.maxVehiclePerQueue),
      vehicleSpeed(pOther.vehicleSpeed),
      rotationSpeed(pOther.rotationSpeed),
      vehicleDepartureInterval(pOther.vehicleDepartureInterval),
      parkingStreetNamePrefix(pOther.parkingStreetNamePrefix),
      discardStreetName(pOther.discardStreetName) {}

ParkingLotVehicleSystem::~ParkingLotVehicleSystem() = default;

// Built on first use, so vehicles can be added before the first Update. The start and discard
// streets are looked up once here and may be null.
TrafficSystem* ParkingLotVehicleSystem::Network() {
  if (trafficSystem == nullptr) {
    trafficSystem = CreateTrafficSystem();
    const std::vector<Street*> starting = trafficSystem->GetStreetsStartingAtNode(Node(startingNode.Get()));
    startingStreet = starting.empty() ? nullptr : starting.front();
    discardStreet = trafficSystem->GetStreetWithName(discardStreetName);
    vehicleQueues.Clear();
    // The lowest float puts the last departure far in the past, so the first vehicle gets no
    // delay.
    lastVehicleStartTimestamp = std::numeric_limits<float>::lowest();
  }
  return trafficSystem.get();
}

void ParkingLotVehicleSystem::Update() {
  // Cleared before the network pass, so a vehicle released during that pass outlives it and is
  // freed one update later.
  released.clear();
  if (TrafficSystem* network = Network()) network->Update(library::Time::Default());
}

void ParkingLotVehicleSystem::OnDestroy() {
  for (const auto& vehicle : vehicles) {
    vehicle->VehicleLeftParkingLot.Unsubscribe(
        library::Delegate<void(ParkingLotVehicle*)>::From(this, &ParkingLotVehicleSystem::OnVehicleLeftParkingLot));
    vehicle->VehicleWasDiscarded.Unsubscribe(
        library::Delegate<void(ParkingLotVehicle*)>::From(this, &ParkingLotVehicleSystem::OnVehicleWasDiscarded));
  }
  if (trafficSystem != nullptr) trafficSystem->RemoveAllVehicles();
}

const ParkingVehicleData* ParkingLotVehicleSystem::FindData(int32_t pType) const {
  for (const ParkingVehicleData& data : parkingVehiclesData) {
    if (data.vehicleType == pType) return &data;
  }
  return nullptr;
}

// The timestamp may lie in the future, which is how departures queue up. With an interval of 2,
// three calls at time 10 after a long pause return 0, 2 and 4, and store 10, 12 and 14.
float ParkingLotVehicleSystem::DepartureDelay() {
  const float now = library::Time::Default().Time();
  const float next = lastVehicleStartTimestamp + vehicleDepartureInterval;
  if (next < now) {
    lastVehicleStartTimestamp = now;
    return 0;
  }
  lastVehicleStartTimestamp = next;
  return next - now;
}

void ParkingLotVehicleSystem::AddNewVehicle(int32_t pVehicleType, bool pStartedAsParked, bool pIgnoreDelay,
                                            engine::GameObject* pSceneObject) {
  TrafficSystem* network = Network();
  const int32_t queued = vehicleQueues.GetQueuedVehicleCount(pVehicleType);
  // This also turns away a maximum of 0, so the division for the spot below never divides by zero.
  if (queued >= maxVehiclePerQueue) {
    // A vehicle handed over from elsewhere has nowhere to go: it would stand where it left.
    if (pSceneObject != nullptr) engine::Destroy(pSceneObject);
    return;
  }
  engine::GameObject* object = pSceneObject;
  if (object == nullptr) {
    const ParkingVehicleData* data = FindData(pVehicleType);
    engine::GameObject* original = data != nullptr ? data->VehicleTemplate() : nullptr;
    if (original == nullptr) {
      Debug::LogWarning(LOG_FILTER, "Parking lot " + gameObject()->name() + " has no vehicle template for type " +
                                        std::to_string(pVehicleType) + "; no vehicle added");
      return;
    }
    object = engine::Instantiate(original, transform(), true);
    if (object == nullptr) return;
    object->SetActive(true);
  }
  Street* parkingStreet = network->GetStreetWithName(parkingStreetNamePrefix + std::to_string(pVehicleType));
  // The count before adding is the new vehicle's index in its lane. With a maximum of 4, the spots
  // are 1, 0.75, 0.5 and 0.25, the first being farthest along.
  const float spot = 1.0f - static_cast<float>(queued) / static_cast<float>(maxVehiclePerQueue);
  auto vehicle = std::make_unique<ParkingLotVehicle>(startingStreet, parkingStreet, discardStreet, object->transform(),
                                                     vehicleSpeed, rotationSpeed, spot, parkingStreetNamePrefix,
                                                     pVehicleType, library::Time::Default());
  // Taken before the move below empties the unique pointer; the queue and the network get this
  // plain pointer while the vehicles list owns the object.
  ParkingLotVehicle* added = vehicle.get();
  vehicles.push_back(std::move(vehicle));
  vehicleQueues.AddVehicleToQueue(pVehicleType, added);
  network->AddVehicle(added);
  added->VehicleLeftParkingLot.Subscribe(
      library::Delegate<void(ParkingLotVehicle*)>::From(this, &ParkingLotVehicleSystem::OnVehicleLeftParkingLot));
  added->VehicleWasDiscarded.Subscribe(
      library::Delegate<void(ParkingLotVehicle*)>::From(this, &ParkingLotVehicleSystem::OnVehicleWasDiscarded));
  if (pStartedAsParked) {
    added->StartVehicleAsParked();
  } else {
    // When the delay is ignored, DepartureDelay is not called, so such a start does not push back
    // later departures.
    added->StartVehicle(pIgnoreDelay ? 0.0f : DepartureDelay());
  }
}

// The head has to leave the queue before the lane is reparked, or it would still hold index 0 and
// nobody would move up. Its place counts as free from this call on, though the vehicle may still
// be driving.
void ParkingLotVehicleSystem::DiscardVehicle(int32_t pType) {
  auto* head = static_cast<ParkingLotVehicle*>(vehicleQueues.PeekQueuedVehicle(pType));
  if (head == nullptr) return;
  head->DiscardVehicle();
  vehicleQueues.RemoveQueuedVehicle(pType);
  ReparkLane(pType);
}

void ParkingLotVehicleSystem::MoveVehicleOut(int32_t pType) {
  auto* head = static_cast<ParkingLotVehicle*>(vehicleQueues.PeekQueuedVehicle(pType));
  if (head == nullptr) return;
  head->LeaveParkingLot();
  vehicleQueues.RemoveQueuedVehicle(pType);
  ReparkLane(pType);
}

// A count above the queue's length is harmless, since further calls find no head and return; zero
// or less does nothing.
void ParkingLotVehicleSystem::DiscardVehicle(int32_t pType, int32_t pCount) {
  for (int32_t i = 0; i < pCount; ++i) DiscardVehicle(pType);
}

void ParkingLotVehicleSystem::MoveVehicleOut(int32_t pType, int32_t pCount) {
  for (int32_t i = 0; i < pCount; ++i) MoveVehicleOut(pType);
}

// Spots follow from the index by the same formula as in AddNewVehicle: with a maximum of 4, the
// vehicle at 0.75 becomes index 0 and drives up to 1.
void ParkingLotVehicleSystem::ReparkLane(int32_t pType) {
  const auto& lane = vehicleQueues.GetVehicles(pType);
  for (size_t i = 0; i < lane.size(); ++i) {
    static_cast<ParkingLotVehicle*>(lane[i])->ReparkVehicle(1.0f - static_cast<float>(i) /
                                                                       static_cast<float>(maxVehiclePerQueue));
  }
}

void ParkingLotVehicleSystem::SetupParkingLot(const std::vector<VehicleQuantityData>& pSetupData) {
  TrafficSystem* network = Network();
  // Every vehicle goes, the ones already sent away too (they would drive on unowned); the objects
  // are freed at the next frame, after any pass that may still hold them.
  while (!vehicles.empty()) Release(vehicles.back().get(), true);
  network->RemoveAllVehicles();
  // The queues still point at the released vehicles; emptying them also makes the new spots start
  // again at 1.
  vehicleQueues.Clear();
  for (const VehicleQuantityData& entry : pSetupData) {
    // A quantity above the lane's maximum is cut off, because AddNewVehicle returns early once the
    // queue is full.
    for (int32_t i = 0; i < entry.quantity; ++i) AddNewVehicle(entry.type, true, false, nullptr);
  }
}

// Leaves the queues alone, as the vehicle was taken off in DiscardVehicle or MoveVehicleOut, or
// SetupParkingLot clears them. The pointer stays valid for the caller until the next Update, since
// ownership moves to the released list.
void ParkingLotVehicleSystem::Release(ParkingLotVehicle* pVehicle, bool pDestroyObject) {
  if (trafficSystem != nullptr) trafficSystem->RemoveVehicle(pVehicle);
  pVehicle->VehicleLeftParkingLot.Unsubscribe(
      library::Delegate<void(ParkingLotVehicle*)>::From(this, &ParkingLotVehicleSystem::OnVehicleLeftParkingLot));
  pVehicle->VehicleWasDiscarded.Unsubscribe(
      library::Delegate<void(ParkingLotVehicle*)>::From(this, &ParkingLotVehicleSystem::OnVehicleWasDiscarded));
  if (pDestroyObject) {
    if (engine::Transform* object = pVehicle->SceneObject()) engine::Destroy(object->gameObject());
  }
  auto it = std::find_if(vehicles.begin(), vehicles.end(), [&](const auto& pOwned) { return pOwned.get() == pVehicle; });
  if (it != vehicles.end()) {
    released.push_back(std::move(*it));
    vehicles.erase(it);
  }
}

void ParkingLotVehicleSystem::OnVehicleWasDiscarded(ParkingLotVehicle* pVehicle) { Release(pVehicle, true); }

void ParkingLotVehicleSystem::OnVehicleLeftParkingLot(ParkingLotVehicle* pVehicle) {
  // The scene object is kept, because the subscribers below receive it for reuse.
  Release(pVehicle, false);
  if (VehicleHasLeft.HasSubscribers()) VehicleHasLeft.Invoke(pVehicle);
  engine::Transform* object = pVehicle->SceneObject();
  // Looping over a copy lets a handler subscribe or unsubscribe without disturbing the loop; such
  // a change takes effect from the next departure.
  const auto subscribers = leftSubscribers;
  for (const LeftSubscriber& entry : subscribers) {
    if (entry.handler) entry.handler(pVehicle->VehicleType(), object != nullptr ? object->gameObject() : nullptr);
  }
}

// The subscriber's address is the key. Replacing a handler in place keeps its position in the
// calling order.
void ParkingLotVehicleSystem::SubscribeVehicleHasLeft(const void* pSubscriber, VehicleLeft pHandler) {
  for (LeftSubscriber& entry : leftSubscribers) {
    if (entry.subscriber == pSubscriber) {
      entry.handler = std::move(pHandler);
      return;
    }
  }
  leftSubscribers.push_back({pSubscriber, std::move(pHandler)});
}

void ParkingLotVehicleSystem::UnsubscribeVehicleHasLeft(const void* pSubscriber) {
  leftSubscribers.erase(std::remove_if(leftSubscribers.begin(), leftSubscribers.end(),
                                       [&](const LeftSubscriber& pEntry) { return pEntry.subscriber == pSubscriber; }),
                        leftSubscribers.end());
}

}  // namespace vyk::quillon::traffic
