/*
 * Lays out the base's vehicle traffic as networks of nodes and streets and hands each one to the
 * system that drives on it. Every maker places its nodes as child objects, links them by pointer
 * into named streets, stores the list in its system and tags that system. The makers share one set
 * of vehicle templates under pTemplates, found by name, so a model used by several systems is
 * copied once. The two lots are built before the controller because it holds pointers to both.
 */
#include "client/world/BaseTrafficScene.h"
#include "client/world/WorldObjects.h"

#include <string>
#include <utility>
#include <vector>

#include "base/ambience/agents/DynamicGateController.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "base/ambience/traffic/HelipadSystem.h"
#include "base/ambience/traffic/ParkingLotVehicleSystem.h"
#include "base/ambience/traffic/PatrolSystem.h"
#include "base/ambience/traffic/TrafficController.h"
#include "base/ambience/traffic/TrafficSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

using traffic::StreetData;

using world::Child;

// A node of a network: a marked object at a local position of the system's object.
engine::Transform* Node(engine::Transform* pSystem, std::string pName, engine::Vector3 pAt) {
  engine::GameObject* node = Child(pSystem, std::move(pName));
  // Local, so the whole network moves with its system's object.
  node->transform()->SetLocalPosition(pAt);
  node->AddComponent<traffic::NodeGizmo>();
  return node->transform();
}

// The traffic's copy of a unit model: inactive, and without the colliders that would take taps.
engine::GameObject* VehicleTemplate(engine::Transform* pTemplates, std::string_view pModel) {
  const std::string name = BaseTrafficScene::TEMPLATE_PREFIX + std::string(pModel);
  // A copy made earlier is shared: the second lot finds the four copies of the first, and the
  // helipad finds the Vehicle_Striker copy made for lane type 4.
  if (engine::Transform* made = pTemplates->Find(name)) return made->gameObject();
  engine::Transform* unit = pTemplates->Find(std::string(pModel));
  // With no unit model of that name the result is null, and the callers store it as the template
  // unchecked.
  if (unit == nullptr) return nullptr;
  engine::GameObject* copy = engine::Instantiate(unit->gameObject(), pTemplates, false);
  copy->SetName(name);
  copy->SetActive(false);
  // The colliders are removed from the copy only; the unit model keeps its own for its other uses.
  for (engine::Collider* collider : copy->GetComponentsInChildren<engine::Collider>(true)) engine::DestroyImmediate(collider);
  // Its exhaust: a smoke trail rising behind it.
  engine::GameObject* exhaust = Child(copy->transform(), BaseTrafficScene::EXHAUST_NAME);
  exhaust->transform()->SetLocalPosition({0.0F, 0.3F, -0.6F});
  exhaust->AddComponent<engine::LineRenderer>();
  exhaust->AddComponent<DynamicTrail>();
  return copy;
}

// Takes the component rather than its object, because the tagger refers to a single behaviour.
void Tag(engine::Component* pSystem) { pSystem->gameObject()->AddComponent<ComponentEnablerTagger>()->behaviour = pSystem; }

// Builds one lot at a ground point and returns its system for the controller. The junctions run
// along x, one per lane, and the lanes run along z from them to a shared exit.
traffic::ParkingLotVehicleSystem* MakeLot(engine::Transform* pParent, engine::Transform* pTemplates, const char* pName,
                                          std::array<float, 2> pAt) {
  engine::GameObject* object = Child(pParent, pName);
  object->transform()->SetPosition({pAt[0], 0.0F, pAt[1]});
  auto* lot = object->AddComponent<traffic::ParkingLotVehicleSystem>();
  lot->maxVehiclePerQueue = BaseTrafficScene::LOT_CAPACITY;
  lot->vehicleSpeed = BaseTrafficScene::VEHICLE_SPEED;
  engine::Transform* self = object->transform();
  const float spacing = BaseTrafficScene::LANE_SPACING;
  const float length = BaseTrafficScene::LANE_LENGTH;
  const float lanes = static_cast<float>(BaseTrafficScene::LANES.size());
  // With a spacing of 2, a length of 6 and four lanes, the entry is at x -2, the junctions and
  // lanes at x 0, 2, 4 and 6, the lane ends at z 6 and the exit at (8, 0, 8), clear of the last
  // lane.
  engine::Transform* entry = Node(self, "EntryNode", {-spacing, 0.0F, 0.0F});
  engine::Transform* exit = Node(self, "ExitNode", {lanes * spacing, 0.0F, length + spacing});
  lot->startingNode = entry;
  std::vector<StreetData> streets;
  engine::Transform* junction = Node(self, "Junction_0", {0.0F, 0.0F, 0.0F});
  streets.push_back({"Entry", entry, junction});
  for (size_t i = 0; i < BaseTrafficScene::LANES.size(); ++i) {
    const BaseTrafficScene::Lane& lane = BaseTrafficScene::LANES[i];
    const float x = static_cast<float>(i) * spacing;
    const std::string type = std::to_string(lane.type);
    engine::Transform* laneEnd = Node(self, "LaneEnd_" + type, {x, 0.0F, length});
    // The street name is the system's own prefix followed by the lane's type, not its index: the
    // third lane ends in 4.
    streets.push_back({lot->parkingStreetNamePrefix + type, junction, laneEnd});
    // The last lane gets no further junction, so no road leads past it to a node without a lane.
    if (i + 1 < BaseTrafficScene::LANES.size()) {
      engine::Transform* next = Node(self, "Junction_" + std::to_string(i + 1), {x + spacing, 0.0F, 0.0F});
      streets.push_back({"Road_" + std::to_string(i + 1), junction, next});
      // The next lane starts from this junction, so the step must come after both streets that
      // leave the old one.
      junction = next;
    }
    streets.push_back({"Exit_" + type, laneEnd, exit});
    lot->parkingVehiclesData.push_back({lane.type, VehicleTemplate(pTemplates, lane.model)});
  }
  // The way out continues along x to (12, 0, 8), while the discard street turns off along z to (8,
  // 0, 12), so the two ends lie apart.
  streets.push_back({"Out", exit, Node(self, "OutNode", {lanes * spacing + 2.0F * spacing, 0.0F, length + spacing})});
  streets.push_back({lot->discardStreetName, exit, Node(self, "DiscardNode", {lanes * spacing, 0.0F, length + 3.0F * spacing})});
  // The list is moved away here, so every street has to be added before this line.
  lot->subSystems = {{std::move(streets), 0}};
  Tag(lot);
  return lot;
}

// Builds the helipad's network: a vertical street up, a square circuit in the air and a vertical
// street down.
void MakeHelipad(engine::Transform* pParent, engine::Transform* pTemplates) {
  engine::GameObject* object = Child(pParent, BaseTrafficScene::HELIPAD_NAME);
  object->transform()->SetPosition({BaseTrafficScene::HELIPAD_AT[0], 0.0F, BaseTrafficScene::HELIPAD_AT[1]});
  auto* helipad = object->AddComponent<traffic::HelipadSystem>();
  helipad->vehicleTemplate = VehicleTemplate(pTemplates, BaseTrafficScene::HELICOPTER_MODEL);
  helipad->speed = 8.0F;
  helipad->verticalSpeed = 3.0F;
  helipad->rotationSpeed = 180.0F;
  helipad->landingRotationSpeed = 180.0F;
  helipad->waitingTime = 2.0F;
  engine::Transform* self = object->transform();
  const float h = BaseTrafficScene::HELIPAD_HEIGHT;
  const float r = BaseTrafficScene::HELIPAD_CIRCLE;
  engine::Transform* pad = Node(self, "Pad", {0.0F, 0.0F, 0.0F});
  engine::Transform* top = Node(self, "Top", {0.0F, h, 0.0F});
  // Where the circle comes back: its own node, so the take-off street's only way on is the circle.
  engine::Transform* back = Node(self, "CircleEnd", {0.0F, h, 0.0F});
  // The circuit extends towards negative x and z. With the pad at (42, 42), a height of 6 and a
  // circle of 10, its corners are (32, 6, 42), (32, 6, 32) and (42, 6, 32), and it closes above
  // the pad.
  engine::Transform* a = Node(self, "Air_1", {-r, h, 0.0F});
  engine::Transform* b = Node(self, "Air_2", {-r, h, -r});
  engine::Transform* c = Node(self, "Air_3", {0.0F, h, -r});
  helipad->subSystems = {{{{helipad->startStreetName, pad, top},
                           {"Air_1", top, a},
                           {"Air_2", a, b},
                           {"Air_3", b, c},
                           {"Air_4", c, back},
                           {"Air_Again", back, a},
                           {helipad->endStreetName, back, pad}},
                          0}};
  Tag(helipad);
}

// Builds the ring road from the corner list. The object is given no position of its own, so the
// corners match ground coordinates only while its parents stay at the origin.
void MakePatrol(engine::Transform* pParent, engine::Transform* pTemplates) {
  engine::GameObject* object = Child(pParent, BaseTrafficScene::PATROL_NAME);
  auto* patrol = object->AddComponent<traffic::PatrolSystem>();
  patrol->vehicleCount = BaseTrafficScene::PATROL_VEHICLES;
  patrol->vehicleTemplate = VehicleTemplate(pTemplates, BaseTrafficScene::PATROL_MODEL);
  patrol->vehicleSpeed = BaseTrafficScene::VEHICLE_SPEED;
  std::vector<engine::Transform*> corners;
  for (const auto& corner : BaseTrafficScene::PATROL_CORNERS) {
    // The name takes the count before the push, so numbering starts at Corner_0.
    corners.push_back(Node(object->transform(), "Corner_" + std::to_string(corners.size()), {corner[0], 0.0F, corner[1]}));
  }
  std::vector<StreetData> streets;
  for (size_t i = 0; i < corners.size(); ++i) {
    // The remainder closes the ring: with four corners, Side_3 runs from corner 3 to (3 + 1) % 4 =
    // 0.
    streets.push_back({"Side_" + std::to_string(i), corners[i], corners[(i + 1) % corners.size()]});
  }
  // The first side has a way straight back: a vehicle there may turn around.
  streets.push_back({"Back_0", corners[1], corners[0]});
  patrol->subSystems = {{std::move(streets), 0}};
  Tag(patrol);
}

}  // namespace

// The unit models must already stand under pTemplates when this runs, since the templates are
// copied from them by name.
void BaseTrafficScene::Build(engine::Transform* pAmbience, engine::Transform* pTemplates) {
  engine::GameObject* root = Child(pAmbience, TRAFFIC_NAME);
  traffic::ParkingLotVehicleSystem* factory = MakeLot(root->transform(), pTemplates, FACTORY_LOT_NAME, FACTORY_LOT_AT);
  traffic::ParkingLotVehicleSystem* fob = MakeLot(root->transform(), pTemplates, FOB_LOT_NAME, FOB_LOT_AT);
  auto* controller = Child(root->transform(), TRAFFIC_CONTROLLER_NAME)->AddComponent<traffic::TrafficController>();
  controller->factoryParkingLot = factory;
  controller->fobParkingLot = fob;
  Tag(controller);
  MakeHelipad(root->transform(), pTemplates);
  MakePatrol(root->transform(), pTemplates);
}

}  // namespace vyk::quillon
