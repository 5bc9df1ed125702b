/*
 * Drives a fixed set of vehicles over a street network without end. Start builds the network, puts
 * each new vehicle on a random street and registers it there; from then on the component's Update
 * hands the frame's clock to the network, which passes it to the registered vehicles. A vehicle
 * keeps its place as a fraction of its current street, and changes to the street it drew earlier
 * once that fraction passes 1.
 */
#include "base/ambience/traffic/PatrolSystem.h"

#include <string_view>

#include "app/runtime/Time.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace vyk::quillon::traffic {

namespace {
constexpr std::string_view LOG_FILTER = "AI";
}

SimplePatrollingVehicle::SimplePatrollingVehicle(Street* pStreet, float pInterpolation, engine::Transform* pSceneObject,
                                                 float pSpeed, float pRotationSpeed, const library::ITime& pTime)
    : sceneObject(pSceneObject),
      currentStreet(pStreet),
      interpolation(pInterpolation),
      speed(pSpeed),
      rotationSpeed(pRotationSpeed) {
  if (currentStreet != nullptr) nextStreet = FindNextStreet(*currentStreet);
  PlaceAndTurn(pTime);
}

Street* SimplePatrollingVehicle::FindNextStreet(const Street& pStreet) {
  // The network's queries append to the list they are given, so the kept list has to be emptied or
  // the last junction's streets would be drawn again.
  auxiliarStreetList.clear();
  if (TrafficSystem* system = pStreet.System()) system->GetConnectingStreets(pStreet, auxiliarStreetList);
  return TrafficMovement::RandomStreet(auxiliarStreetList);
}

void SimplePatrollingVehicle::Update(const library::ITime& pTime) {
  if (currentStreet == nullptr) return;
  const float advanced = TrafficMovement::Advance(interpolation, pTime.DeltaTime(), speed, *currentStreet);
  // The part beyond 1 is carried over: 1.04 becomes 0.04 on the next street. The following street
  // is drawn at that moment, so NextStreet is known for the whole drive.
  if (advanced > 1) {
    if (nextStreet != nullptr) {
      currentStreet = nextStreet;
      nextStreet = FindNextStreet(*currentStreet);
      interpolation = advanced - 1;
    } else {
      // Pinned to the end, the vehicle comes through here again on later frames; holdLogged keeps
      // that to a single warning.
      interpolation = 1;
      if (!holdLogged) {
        holdLogged = true;
        Debug::LogWarning(LOG_FILTER, "A patrol vehicle found no street after \"" + currentStreet->Name() +
                                          "\"; it holds at the street's end");
      }
    }
  } else {
    interpolation = advanced;
  }
  PlaceAndTurn(pTime);
}

void SimplePatrollingVehicle::PlaceAndTurn(const library::ITime& pTime) {
  if (currentStreet == nullptr) return;
  engine::Transform* object = sceneObject.Get();
  TrafficMovement::PlaceObject(object, *currentStreet, interpolation);
  TrafficMovement::Turn(object, TrafficMovement::LookAlong(*currentStreet), pTime.DeltaTime(), rotationSpeed);
}

PatrolSystem::PatrolSystem(const PatrolSystem& pOther)
    : Cloneable(pOther),
      vehicleCount(pOther.vehicleCount),
      vehicleTemplate(pOther.vehicleTemplate),
      vehicleSpeed(pOther.vehicleSpeed),
      rotationSpeed(pOther.rotationSpeed) {}

PatrolSystem::~PatrolSystem() = default;

void PatrolSystem::Start() {
  trafficSystem = CreateTrafficSystem();
  std::vector<Street*> streets;
  trafficSystem->GetAllStreets(streets);
  engine::GameObject* original = vehicleTemplate.Get();
  // A count of zero or less is a valid setting and ends without the warning below.
  if (vehicleCount <= 0) return;
  if (streets.empty() || original == nullptr) {
    Debug::LogWarning(LOG_FILTER, "Patrol " + gameObject()->name() + " has " +
                                      (streets.empty() ? std::string("no streets") : std::string("no vehicle template")) +
                                      "; no patrol vehicles");
    return;
  }
  for (int i = 0; i < vehicleCount; ++i) {
    Street* street = TrafficMovement::RandomStreet(streets);
    engine::GameObject* object = engine::Instantiate(original, transform(), true);
    if (object == nullptr) return;
    object->SetActive(true);
    const float start = engine::Random::Range(0.0f, 1.0f);
    // The network is given the vehicle's bare address, so the vehicle lives on the heap and stays
    // put when this vector grows.
    vehicles.push_back(std::make_unique<SimplePatrollingVehicle>(street, start, object->transform(), vehicleSpeed,
                                                                 rotationSpeed, library::Time::Default()));
    trafficSystem->AddVehicle(vehicles.back().get());
  }
}

void PatrolSystem::Update() {
  // The network is null until Start has run.
  if (trafficSystem != nullptr) trafficSystem->Update(library::Time::Default());
}

}  // namespace vyk::quillon::traffic
