#pragma once
// BaseTrafficScene: the moving vehicles of the player base scene, built by code under the base's
// ambience (each system tagged, so hiding the base stops it):
//
//   FACTORY_LOT_NAME, FOB_LOT_NAME   two parking lots with one lane per vehicle role (types 1, 2, 4,
//                   8: assault, recon, strike, heavy), LOT_CAPACITY spots a lane. The entry street
//                   "Entry" reaches the first lane's junction; each junction lists its lane before
//                   the road to the next junction; every lane's end leads to one exit node, from
//                   which "Out" leaves the lot (a dead end: the vehicle is handed over there) and
//                   "Discard" ends the way of a discarded vehicle.
//   TRAFFIC_CONTROLLER_NAME   the controller over both lots (the factory first), fed by the
//                   player's vehicle units.
//   HELIPAD_NAME    one helicopter (the rotor unit's model): "Start" rises from the pad, four air
//                   streets circle the base at HELIPAD_HEIGHT, and at the top of the circle it
//                   either circles again or takes "End" down to the pad.
//   PATROL_NAME     PATROL_VEHICLES vehicles on the road around the ground, with one street
//                   leading straight back.
//
// The vehicles are copies of the unit models (named TEMPLATE_PREFIX + model) without colliders,
// so they never take a tap meant for the base, each with its exhaust's smoke trail (EXHAUST_NAME).
// Main thread only.

#include <array>
#include <cstdint>
#include <string_view>

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class BaseTrafficScene {
 public:
  static constexpr const char* TRAFFIC_NAME = "Traffic";
  static constexpr const char* FACTORY_LOT_NAME = "FactoryParkingLot";
  static constexpr const char* FOB_LOT_NAME = "ForwardBaseParkingLot";
  static constexpr const char* TRAFFIC_CONTROLLER_NAME = "TrafficController";
  static constexpr const char* HELIPAD_NAME = "Helipad";
  static constexpr const char* PATROL_NAME = "Patrol";
  static constexpr const char* TEMPLATE_PREFIX = "Traffic_";
  static constexpr const char* EXHAUST_NAME = "ExhaustTrail";
  struct Lane {
    int32_t type;
    std::string_view model;
  };
  // The lanes in junction order, each with the unit model its vehicles show.
  static constexpr std::array<Lane, 4> LANES{{{1, "Vehicle_Raider"}, {2, "Vehicle_Harvester"}, {4, "Vehicle_Striker"}, {8, "Vehicle_Juggernaut"}}};
  static constexpr int32_t LOT_CAPACITY = 5;
  static constexpr float LANE_LENGTH = 6.0F;
  static constexpr float LANE_SPACING = 2.0F;
  static constexpr float VEHICLE_SPEED = 2.0F;
  static constexpr std::array<float, 2> FACTORY_LOT_AT{2.0F, 26.0F};
  static constexpr std::array<float, 2> FOB_LOT_AT{32.0F, 2.0F};
  static constexpr std::array<float, 2> HELIPAD_AT{42.0F, 42.0F};
  static constexpr float HELIPAD_HEIGHT = 6.0F;
  static constexpr float HELIPAD_CIRCLE = 10.0F;
  static constexpr std::string_view HELICOPTER_MODEL = "Vehicle_Striker";
  static constexpr int32_t PATROL_VEHICLES = 3;
  static constexpr std::string_view PATROL_MODEL = "Vehicle_Outrider";
  // The patrol road's corners (ground x, ground z), in driving order.
  static constexpr std::array<std::array<float, 2>, 4> PATROL_CORNERS{{{1.0F, 1.0F}, {47.0F, 1.0F}, {47.0F, 47.0F}, {1.0F, 47.0F}}};

  // Builds the traffic under pAmbience; the vehicle models are copied from pTemplates (the
  // scene's unit models) into inactive templates under pTemplates.
  static void Build(engine::Transform* pAmbience, engine::Transform* pTemplates);
};

}  // namespace vyk::quillon
