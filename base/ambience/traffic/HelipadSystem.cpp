/*
 * Flies one helicopter in a loop over the streets of a helipad: up the start street, along
 * connecting streets, down the end street, then a wait before the next take-off. HelipadSystem
 * builds the traffic system, spawns the object and registers the vehicle; the vehicle's Update
 * then runs its state machine. The states share the vehicle's current street, interpolation (0 at
 * the street's start, 1 at its end) and facing direction. Each state moves and turns the object
 * itself and decides when to hand over to the next.
 */
#include "base/ambience/traffic/HelipadSystem.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/runtime/Time.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::traffic {

namespace {
constexpr std::string_view LOG_FILTER = "AI";
constexpr float RAD_TO_DEG = 57.29577951308232f;
}  // namespace

using States = HelicopterVehicle::States;

HelicopterVehicle::HelicopterVehicle(Street* pStartStreet, Street* pEndStreet, engine::Transform* pSceneObject,
                                     float pWaitingTime, float pVerticalSpeed, float pSpeed, float pRotationSpeed,
                                     float pLandingRotationSpeed, const library::ITime& pTime)
    : Speed(pSpeed),
      VerticalSpeed(pVerticalSpeed),
      WaitingTime(pWaitingTime),
      RotationSpeed(pRotationSpeed),
      LandingRotationSpeed(pLandingRotationSpeed),
      sceneObject(pSceneObject),
      currentStreet(pStartStreet),
      startStreet(pStartStreet),
      endStreet(pEndStreet) {
  // The object's forward direction at this moment becomes the landing direction for the vehicle's
  // whole life, so the object must be oriented before the vehicle is constructed.
  engine::Transform* object = sceneObject.Get();
  LandingDirection = object != nullptr ? object->TransformDirection(engine::Vector3::forward()) : engine::Vector3(-1, 0, 0);
  SetFacingDirection(LandingDirection);
  // The slot index is cast to States both here and in CurrentState, so the order of these four
  // must match the enum's values. The state constructors read the vehicle's start street, which
  // the initialiser list has already set.
  states[0] = std::make_unique<WaitingToTakeOffState>(pTime, *this);
  states[1] = std::make_unique<TakingOffState>(pTime, *this);
  states[2] = std::make_unique<LandingState>(pTime, *this);
  states[3] = std::make_unique<TravellingState>(pTime, *this);
  for (size_t i = 0; i < states.size(); ++i) stateMachine.AddState(static_cast<States>(i), states[i].get());
}

// The machine was given raw pointers to the states, so it is disposed of while they still exist.
HelicopterVehicle::~HelicopterVehicle() { stateMachine.Dispose(); }

void HelicopterVehicle::Update(const library::ITime&) { stateMachine.UpdateMachine(); }

void HelicopterVehicle::StartVehicle() { stateMachine.StartMachine(States::TakingOff); }

std::optional<States> HelicopterVehicle::CurrentState() const {
  library::IState* current = stateMachine.CurrentState();
  for (size_t i = 0; i < states.size(); ++i) {
    if (current != nullptr && states[i].get() == current) return static_cast<States>(i);
  }
  return std::nullopt;
}

void HelicopterVehicle::SetFacingDirection(engine::Vector3 pDirection) {
  facingDirection = pDirection.normalized();
  facingQuaternion = engine::Quaternion::LookRotation(facingDirection, engine::Vector3::up());
}

// Compares the object's real orientation, not the wanted one, with the direction. A missing object
// or a zero direction counts as facing, so a state that waits for a turn does not wait forever.
bool HelicopterVehicle::IsFacing(engine::Vector3 pDirection) const {
  engine::Transform* object = sceneObject.Get();
  if (object == nullptr) return true;
  const engine::Vector3 forward = object->TransformDirection(engine::Vector3::forward()).normalized();
  const engine::Vector3 target = pDirection.normalized();
  if (target.sqrMagnitude() == 0) return true;
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN
  // and the comparison would fail even for a perfect match. A cosine of 0.5 gives 60 degrees.
  const float cosine = std::clamp(engine::Vector3::Dot(forward, target), -1.0f, 1.0f);
  return std::acos(cosine) * RAD_TO_DEG < FACING_ANGLE;
}

float HelicopterVehicle::GetUpdatedInterpolation(const library::ITime& pTime, float pSpeed) const {
  if (currentStreet == nullptr) return interpolation;
  return TrafficMovement::Advance(interpolation, pTime.DeltaTime(), pSpeed, *currentStreet);
}

void HelicopterVehicle::UpdateVehiclePosition() {
  if (currentStreet != nullptr) TrafficMovement::PlaceObject(sceneObject.Get(), *currentStreet, interpolation);
}

void HelicopterVehicle::UpdateVehicleRotation(const library::ITime& pTime, float pSpeed) {
  TrafficMovement::Turn(sceneObject.Get(), facingQuaternion, pTime.DeltaTime(), pSpeed);
}

// Keeps the vehicle at the end of its street when no next one exists. The states may call this on
// every step, so the flag limits the warning to one per vehicle.
void HelicopterVehicle::HoldAtStreetEnd() {
  interpolation = 1;
  if (holdLogged) return;
  holdLogged = true;
  Debug::LogWarning(LOG_FILTER, "The helicopter found no street after \"" +
                                    (currentStreet != nullptr ? currentStreet->Name() : std::string()) +
                                    "\"; it holds at the street's end");
}

void WaitingToTakeOffState::OnEnter() { readyToTakeOffTimestamp = Time.Time() + vehicle.WaitingTime; }

void WaitingToTakeOffState::OnProcess() {
  // The comparison is strict: with a stamp of 12, take-off is requested at the first step whose
  // time is above 12.
  if (readyToTakeOffTimestamp < Time.Time()) vehicle.ChangeToState(States::TakingOff);
}

// The connecting street is looked up once, at construction, so the start street's connections must
// exist before the vehicle is created.
TakingOffState::TakingOffState(const library::ITime& pTime, HelicopterVehicle& pVehicle)
    : HelicopterVehicleBaseState(pTime, pVehicle) {
  if (Street* start = vehicle.StartStreet(); start != nullptr && start->System() != nullptr) {
    start->System()->GetConnectingStreets(*start, auxiliarStreetList);
    if (!auxiliarStreetList.empty()) nextStreet = auxiliarStreetList.front();
  }
}

void TakingOffState::OnEnter() {
  if (nextStreet != nullptr) vehicle.SetFacingDirection(nextStreet->Direction());
  vehicle.SetStreet(vehicle.StartStreet(), 0);
  // Processing at once places the object on the start street in the same step as the entry.
  OnProcess();
}

void TakingOffState::OnProcess() {
  float advanced = vehicle.GetUpdatedInterpolation(Time, vehicle.VerticalSpeed);
  if (advanced > 1) {
    if (nextStreet == nullptr) {
      vehicle.HoldAtStreetEnd();
    } else if (vehicle.IsFacing(nextStreet->Direction())) {
      // At the top the helicopter hovers until it has turned towards the next street.
      // Interpolation is held at 1 meanwhile, and the rotation call below keeps turning it.
      vehicle.ChangeToState(States::Travelling);
    }
    advanced = 1;
  }
  vehicle.SetInterpolation(advanced);
  vehicle.UpdateVehiclePosition();
  vehicle.UpdateVehicleRotation(Time, vehicle.LandingRotationSpeed);
}

TravellingState::TravellingState(const library::ITime& pTime, HelicopterVehicle& pVehicle)
    : HelicopterVehicleBaseState(pTime, pVehicle) {
  if (Street* start = vehicle.StartStreet(); start != nullptr && start->System() != nullptr) {
    start->System()->GetConnectingStreets(*start, auxiliarStreetList);
    // The pick is made here and reused by OnEnter, so each round trip of this vehicle begins on
    // the same street.
    startStreet = TrafficMovement::RandomStreet(auxiliarStreetList);
  }
}

void TravellingState::OnEnter() {
  if (vehicle.CurrentStreet() != startStreet) vehicle.SetStreet(startStreet, 0);
  OnProcess();
}

void TravellingState::OnProcess() {
  Street* current = vehicle.CurrentStreet();
  if (current == nullptr) return;
  float advanced = vehicle.GetUpdatedInterpolation(Time, vehicle.Speed);
  if (advanced > 1) {
    auxiliarStreetList.clear();
    if (TrafficSystem* system = current->System()) system->GetConnectingStreets(*current, auxiliarStreetList);
    Street* next = TrafficMovement::RandomStreet(auxiliarStreetList);
    if (next == nullptr) {
      vehicle.HoldAtStreetEnd();
      advanced = 1;
    } else if (next == vehicle.EndStreet()) {
      vehicle.ChangeToState(States::Landing);
      advanced = 1;
    } else {
      vehicle.SetFacingDirection(next->Direction());
      // The overshoot carries over to the next street: an advance of 1.25 continues there at 0.25.
      // The local value is reduced as well, because it is written back to the vehicle below.
      vehicle.SetStreet(next, advanced - 1);
      advanced -= 1;
    }
  }
  vehicle.SetInterpolation(advanced);
  vehicle.UpdateVehicleRotation(Time, vehicle.RotationSpeed);
  vehicle.UpdateVehiclePosition();
}

void LandingState::OnEnter() {
  // The landing set-up is skipped when the vehicle is already on the end street, which keeps its
  // progress there.
  if (vehicle.CurrentStreet() != vehicle.EndStreet()) {
    vehicle.SetStreet(vehicle.EndStreet(), 0);
    vehicle.SetFacingDirection(vehicle.LandingDirection);
  }
  OnProcess();
}

void LandingState::OnProcess() {
  // The descent waits until the helicopter faces the landing direction; the rotation call below
  // runs either way, or that moment would not come.
  if (vehicle.IsFacing(vehicle.LandingDirection)) {
    float advanced = vehicle.GetUpdatedInterpolation(Time, vehicle.VerticalSpeed);
    if (advanced >= 1) {
      vehicle.ChangeToState(States::WaitToTakeOff);
      advanced = 1;
    }
    vehicle.SetInterpolation(advanced);
    vehicle.UpdateVehiclePosition();
  }
  vehicle.UpdateVehicleRotation(Time, vehicle.LandingRotationSpeed);
}

// Only the settings are copied. The traffic system and the helicopter are left out, so a copy
// creates its own in Start.
HelipadSystem::HelipadSystem(const HelipadSystem& pOther)
    : Cloneable(pOther),
      vehicleTemplate(pOther.vehicleTemplate),
      speed(pOther.speed),
      verticalSpeed(pOther.verticalSpeed),
      rotationSpeed(pOther.rotationSpeed),
      landingRotationSpeed(pOther.landingRotationSpeed),
      waitingTime(pOther.waitingTime),
      startStreetName(pOther.startStreetName),
      endStreetName(pOther.endStreetName) {}

HelipadSystem::~HelipadSystem() = default;

void HelipadSystem::Start() {
  trafficSystem = CreateTrafficSystem();
  Street* start = trafficSystem->GetStreetWithName(startStreetName);
  Street* end = trafficSystem->GetStreetWithName(endStreetName);
  engine::GameObject* original = vehicleTemplate.Get();
  // The traffic system already exists when this returns early, so Update keeps running it without
  // a helicopter. The warning names the first missing item only, in the order start street, end
  // street, template.
  if (start == nullptr || end == nullptr || original == nullptr) {
    Debug::LogWarning(LOG_FILTER, "Helipad " + gameObject()->name() + " lacks " +
                                      (start == nullptr ? "its \"" + startStreetName + "\" street"
                                       : end == nullptr ? "its \"" + endStreetName + "\" street"
                                                        : std::string("a helicopter template")) +
                                      "; no helicopter flies");
    return;
  }
  engine::GameObject* object = engine::Instantiate(original, transform(), true);
  if (object == nullptr) return;
  object->SetActive(true);
  // This must come before the vehicle is constructed, since the constructor takes its landing
  // direction from the object's orientation.
  object->transform()->SetRotation(engine::Quaternion::LookRotation(engine::Vector3(-1, 0, 0), engine::Vector3::up()));
  helicopter = std::make_unique<HelicopterVehicle>(start, end, object->transform(), waitingTime, verticalSpeed, speed,
                                                   rotationSpeed, landingRotationSpeed, library::Time::Default());
  // The traffic system receives a raw pointer; this component keeps ownership of the helicopter.
  trafficSystem->AddVehicle(helicopter.get());
  helicopter->StartVehicle();
}

void HelipadSystem::Update() {
  if (trafficSystem != nullptr) trafficSystem->Update(library::Time::Default());
}

}  // namespace vyk::quillon::traffic
