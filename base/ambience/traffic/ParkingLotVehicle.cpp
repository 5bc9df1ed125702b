/*
 * Moves one parking lot vehicle along its streets and keeps the queues that order such vehicles by
 * type. A vehicle's place is a street plus an interpolation from 0 to 1; the driving states
 * advance that pair through the vehicle's shared steps, choose another street once it passes 1,
 * and write the result to the scene object. Discard, leave and repark calls request a state or set
 * a field of the parking state, so they show when Update runs the machine. A start call has to
 * come first, because the constructor registers the states without starting the machine.
 */
#include "base/ambience/traffic/ParkingLotVehicle.h"

#include <algorithm>
#include <string_view>

#include "log/Debug.h"

namespace vyk::quillon::traffic {

namespace {
constexpr std::string_view LOG_FILTER = "AI";

bool StartsWith(const std::string& pText, const std::string& pPrefix) {
  return pText.size() >= pPrefix.size() && pText.compare(0, pPrefix.size(), pPrefix) == 0;
}
}  // namespace

using States = ParkingLotVehicle::States;

ParkingLotVehicle::ParkingLotVehicle(Street* pStartStreet, Street* pParkingStreet, Street* pDiscardStreet,
                                     engine::Transform* pSceneObject, float pSpeed, float pRotationSpeed,
                                     float pParkingInterpolation, std::string pParkingStreetPrefix, int32_t pVehicleType,
                                     const library::ITime& pTime)
    : time(pTime),
      sceneObject(pSceneObject),
      currentStreet(pStartStreet),
      parkingStreet(pParkingStreet),
      discardStreet(pDiscardStreet),
      speed(pSpeed),
      rotationSpeed(pRotationSpeed),
      parkingStreetPrefix(std::move(pParkingStreetPrefix)),
      vehicleType(pVehicleType) {
  // Each index must equal the States value it stands for, because the loop below casts the index
  // to the enum and other methods cast states[0] and states[2] to their concrete classes. The two
  // end states, 5 and 7, use the base class, whose steps are empty.
  states[0] = std::make_unique<WaitingState>(time, *this);
  states[1] = std::make_unique<DrivingToParkingLotState>(time, *this, parkingStreet, parkingStreetPrefix);
  states[2] = std::make_unique<ParkingVehicleState>(time, *this, pParkingInterpolation);
  states[3] = std::make_unique<ParkedVehicleState>(time, *this);
  states[4] = std::make_unique<LeavingParkingLotState>(time, *this, discardStreet);
  states[5] = std::make_unique<ParkingVehicleBaseState>(time, *this);
  states[6] = std::make_unique<DiscardingVehicleState>(time, *this, discardStreet);
  states[7] = std::make_unique<ParkingVehicleBaseState>(time, *this);
  for (size_t i = 0; i < states.size(); ++i) stateMachine.AddState(static_cast<States>(i), states[i].get());
}

// The machine holds raw pointers to the states, and the states array is declared after it, so it
// is destroyed first. Disposing in the body lets the machine finish while the states still exist.
ParkingLotVehicle::~ParkingLotVehicle() { stateMachine.Dispose(); }

void ParkingLotVehicle::Update(const library::ITime&) { stateMachine.UpdateMachine(); }

float ParkingLotVehicle::ParkingInterpolation() const {
  return static_cast<const ParkingVehicleState&>(*states[2]).ParkingInterpolation;
}

// The delay is stored in the waiting state before the machine starts, since that state reads it on
// entry. The object is placed on the start street now, so it does not stand elsewhere while the
// delay runs.
void ParkingLotVehicle::StartVehicle(float pStartDelay) {
  static_cast<WaitingState&>(*states[0]).WaitingTime = pStartDelay;
  stateMachine.StartMachine(States::DelayedStart);
  requested = States::DelayedStart;
  if (currentStreet != nullptr) TrafficMovement::PlaceObject(sceneObject.Get(), *currentStreet, interpolation);
}

void ParkingLotVehicle::StartVehicleAsParked() {
  SetStreet(parkingStreet, ParkingInterpolation());
  stateMachine.StartMachine(States::Parked);
  requested = States::Parked;
  if (currentStreet == nullptr) return;
  TrafficMovement::PlaceObject(sceneObject.Get(), *currentStreet, interpolation);
  // The rotation is set outright here because the parked state has no step that would turn the
  // object later.
  if (engine::Transform* object = sceneObject.Get()) object->SetRotation(TrafficMovement::LookAlong(*currentStreet));
}

std::optional<States> ParkingLotVehicle::CurrentState() const {
  library::IState* current = stateMachine.CurrentState();
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].get() == current && current != nullptr) return static_cast<States>(i);
  }
  return std::nullopt;
}

bool ParkingLotVehicle::IsParked() const {
  if (dynamic_cast<ParkedVehicleState*>(stateMachine.CurrentState()) != nullptr) return true;
  // Started as parked (or sent back to the parked state) and not yet updated.
  return stateMachine.IsChangingState() && requested == States::Parked;
}

// A parked or parking vehicle gets the change at once. One still waiting or driving only has
// NextState set, which the parking state requests when it reaches its spot. Setting it in both
// cases keeps a last parking step from requesting Parked instead. If LeaveParkingLot follows on a
// vehicle still on its way, the later call decides.
void ParkingLotVehicle::DiscardVehicle() {
  auto& parking = static_cast<ParkingVehicleState&>(*states[2]);
  if (IsParked() || CurrentState() == States::Parking) ChangeToState(States::BeingDiscarded);
  parking.NextState = States::BeingDiscarded;
}

void ParkingLotVehicle::LeaveParkingLot() {
  auto& parking = static_cast<ParkingVehicleState&>(*states[2]);
  if (IsParked() || CurrentState() == States::Parking) ChangeToState(States::LeavingParkingLot);
  parking.NextState = States::LeavingParkingLot;
}

// A vehicle that is waiting, driving or parking needs no state change, because the parking state
// reads the spot afresh at each step. A parked one has to re-enter Parking to drive up, for
// example from 0.75 to 1.
void ParkingLotVehicle::ReparkVehicle(float pNewParkingInterpolation) {
  static_cast<ParkingVehicleState&>(*states[2]).ParkingInterpolation = pNewParkingInterpolation;
  if (IsParked()) ChangeToState(States::Parking);
}

void ParkingLotVehicle::ChangeToState(States pState) {
  stateMachine.ChangeToState(pState);
  requested = pState;
}

// The result may exceed 1; callers treat that as having passed the street's end.
float ParkingLotVehicle::GetUpdatedInterpolation() const {
  if (currentStreet == nullptr) return interpolation;
  return TrafficMovement::Advance(interpolation, time.DeltaTime(), speed, *currentStreet);
}

void ParkingLotVehicle::PlaceAndTurn() {
  if (currentStreet == nullptr) return;
  engine::Transform* object = sceneObject.Get();
  TrafficMovement::PlaceObject(object, *currentStreet, interpolation);
  TrafficMovement::Turn(object, TrafficMovement::LookAlong(*currentStreet), time.DeltaTime(), rotationSpeed);
}

void ParkingLotVehicle::RaiseLeft() {
  if (VehicleLeftParkingLot.HasSubscribers()) VehicleLeftParkingLot.Invoke(this);
}

void ParkingLotVehicle::RaiseDiscarded() {
  if (VehicleWasDiscarded.HasSubscribers()) VehicleWasDiscarded.Invoke(this);
}

void ParkingLotVehicle::HoldAtStreetEnd(const char* pRule) {
  // Set before the log check so that every held frame is pulled back to the end, not just the
  // first. The rule is asked again whenever the advance passes 1.
  interpolation = 1;
  if (holdLogged) return;
  holdLogged = true;
  Debug::LogWarning(LOG_FILTER, std::string("Parking vehicle of type ") + std::to_string(vehicleType) +
                                    " found no street by the " + pRule + " rule after \"" +
                                    (currentStreet != nullptr ? currentStreet->Name() : std::string()) +
                                    "\"; it holds at the street's end");
}

// With 0.5 seconds to wait and frames of 0.2, the steps leave 0.3, 0.1 and -0.1, and the third
// requests NextState. A delay of 0 is over at the step run on entry.
void WaitingState::OnProcess() {
  WaitingTime -= Time.DeltaTime();
  if (WaitingTime <= 0) vehicle.ChangeToState(NextState);
}

// A single connection is taken without looking at its name. Among several, other types' lanes are
// skipped: with prefix "Lane", own lane "Lane3" and connections "Lane1", "Lane2", "Road", the
// result is "Road". Null means there is no connection, or all of several are foreign lanes.
Street* DrivingToParkingLotState::NextStreet(const Street& pCurrent) {
  auxiliarStreetList.clear();
  if (TrafficSystem* system = pCurrent.System()) system->GetConnectingStreets(pCurrent, auxiliarStreetList);
  if (auxiliarStreetList.empty()) return nullptr;
  if (auxiliarStreetList.size() == 1) return auxiliarStreetList.front();
  for (Street* street : auxiliarStreetList) {
    if (street == ParkingStreet || !StartsWith(street->Name(), parkingStreetPrefix)) return street;
  }
  return nullptr;
}

void DrivingToParkingLotState::OnProcess() {
  Street* current = vehicle.CurrentStreet();
  if (current == nullptr) return;
  const float advanced = vehicle.GetUpdatedInterpolation();
  if (advanced > 1) {
    if (Street* next = NextStreet(*current)) {
      // The part beyond 1 carries over, so an advance of 1.1 starts the next street at 0.1 and the
      // vehicle does not pause at the joint.
      vehicle.SetStreet(next, advanced - 1);
      if (next == ParkingStreet) vehicle.ChangeToState(States::Parking);
    } else {
      vehicle.HoldAtStreetEnd("lane");
    }
  } else {
    vehicle.SetInterpolation(advanced);
  }
  vehicle.PlaceAndTurn();
}

void ParkingVehicleState::OnProcess() {
  if (vehicle.CurrentStreet() == nullptr) return;
  float advanced = vehicle.GetUpdatedInterpolation();
  if (advanced >= ParkingInterpolation) {
    vehicle.ChangeToState(NextState);
    // Clamped so the vehicle stops exactly on its spot: with a spot of 0.75, an advance from 0.74
    // to 0.77 ends at 0.75.
    advanced = ParkingInterpolation;
  }
  vehicle.SetInterpolation(advanced);
  vehicle.PlaceAndTurn();
}

// Null is the normal way out here, unlike in the lane rule: a street without connections ends the
// drive. A single connection is followed even if it is the discard street.
Street* LeavingParkingLotState::NextStreet(const Street& pCurrent) {
  auxiliarStreetList.clear();
  if (TrafficSystem* system = pCurrent.System()) system->GetConnectingStreets(pCurrent, auxiliarStreetList);
  if (auxiliarStreetList.empty()) return nullptr;
  if (auxiliarStreetList.size() == 1) return auxiliarStreetList.front();
  for (Street* street : auxiliarStreetList) {
    if (street != discardStreet) return street;
  }
  return nullptr;
}

void LeavingParkingLotState::OnProcess() {
  Street* current = vehicle.CurrentStreet();
  if (current == nullptr) return;
  const float advanced = vehicle.GetUpdatedInterpolation();
  if (advanced > 1) {
    if (Street* next = NextStreet(*current)) {
      vehicle.SetStreet(next, advanced - 1);
    } else {
      vehicle.SetInterpolation(1);
      // Requested before the event is raised, and the position is written too, so whoever takes
      // over the object finds it at the street's end and the vehicle has no driving step left to
      // raise the event again.
      vehicle.ChangeToState(States::LeftParkingLot);
      vehicle.PlaceAndTurn();
      vehicle.RaiseLeft();  // the lot may let the vehicle go: nothing of it is used after this
      return;
    }
  } else {
    vehicle.SetInterpolation(advanced);
  }
  vehicle.PlaceAndTurn();
}

// Until the discard street is among the connections, each fork is taken at random, so the number
// of streets driven is not fixed.
Street* DiscardingVehicleState::NextStreet(const Street& pCurrent) {
  auxiliarStreetList.clear();
  if (TrafficSystem* system = pCurrent.System()) system->GetConnectingStreets(pCurrent, auxiliarStreetList);
  if (auxiliarStreetList.empty()) return nullptr;
  if (auxiliarStreetList.size() == 1) return auxiliarStreetList.front();
  if (discardStreet != nullptr &&
      std::find(auxiliarStreetList.begin(), auxiliarStreetList.end(), discardStreet) != auxiliarStreetList.end()) {
    return discardStreet;
  }
  return TrafficMovement::RandomStreet(auxiliarStreetList);
}

void DiscardingVehicleState::OnProcess() {
  Street* current = vehicle.CurrentStreet();
  if (current == nullptr) return;
  const float advanced = vehicle.GetUpdatedInterpolation();
  if (advanced > 1) {
    // Tested before asking for a next street, so any connections of the discard street are
    // ignored. A null discardStreet never matches, as current is not null.
    if (current == discardStreet) {
      vehicle.SetInterpolation(1);
      vehicle.ChangeToState(States::Discarded);
      vehicle.PlaceAndTurn();
      vehicle.RaiseDiscarded();  // the scene object goes at the end of the frame
      return;
    }
    if (Street* next = NextStreet(*current)) {
      vehicle.SetStreet(next, advanced - 1);
    } else {
      vehicle.HoldAtStreetEnd("discard");
    }
  } else {
    vehicle.SetInterpolation(advanced);
  }
  vehicle.PlaceAndTurn();
}

// Shared by all lookups of a type without a queue, so GetVehicles can return a reference and its
// callers need no null check.
const std::vector<IVehicle*> ParkingVehicleQueue::EMPTY_LIST;

// The pointer leads into the queues vector, so adding a new type or clearing may invalidate it.
// The same holds for the reference GetVehicles returns.
const std::vector<IVehicle*>* ParkingVehicleQueue::Find(int32_t pType) const {
  for (const auto& entry : queues) {
    if (entry.first == pType) return &entry.second;
  }
  return nullptr;
}

std::vector<int32_t> ParkingVehicleQueue::GetVehicleTypes() const {
  std::vector<int32_t> types;
  for (const auto& entry : queues) types.push_back(entry.first);
  return types;
}

const std::vector<IVehicle*>& ParkingVehicleQueue::GetVehicles(int32_t pType) const {
  const auto* queue = Find(pType);
  return queue != nullptr ? *queue : EMPTY_LIST;
}

int32_t ParkingVehicleQueue::GetQueuedVehicleCount(int32_t pType) const {
  return static_cast<int32_t>(GetVehicles(pType).size());
}

IVehicle* ParkingVehicleQueue::PeekQueuedVehicle(int32_t pType) const {
  const auto& queue = GetVehicles(pType);
  return queue.empty() ? nullptr : queue.front();
}

IVehicle* ParkingVehicleQueue::RemoveQueuedVehicle(int32_t pType) {
  for (auto& entry : queues) {
    if (entry.first != pType || entry.second.empty()) continue;
    IVehicle* head = entry.second.front();
    // Erasing the front moves the others up by one, so a vehicle's index stays its place in the
    // lane. The entry itself remains when its list runs empty, and the vehicle is not freed.
    entry.second.erase(entry.second.begin());
    return head;
  }
  return nullptr;
}

void ParkingVehicleQueue::AddVehicleToQueue(int32_t pType, IVehicle* pVehicle) {
  for (auto& entry : queues) {
    if (entry.first == pType) {
      entry.second.push_back(pVehicle);
      return;
    }
  }
  queues.push_back({pType, {pVehicle}});
}

}  // namespace vyk::quillon::traffic
