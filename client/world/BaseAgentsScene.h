#pragma once
// BaseAgentsScene: the figures of the player base scene, built by code:
//
//   AGENTS_PARENT_NAME  the object tagged "DynamicAgentsParent" that spawned agents go under, with
//                  the walkable ground (a navigation surface over the whole ground) and the
//                  defending army (DEFENDING_ARMY_NAME: a dynamic agent that is the player's
//                  initial player agent, with its entity display and path line) beside the
//                  headquarters, and a sentry (SENTRY_NAME) walking its beat between two
//                  points on that ground (SENTRY_BEAT) for ever.
//   DELIVERY_GATE_TAG, DELIVERY_STORE_TAG  the tagged points on that ground where the game
//                  scripts' porters (DELIVERY_TEMPLATE, a walking dynamic agent kept as a stored
//                  template) set out and where they deliver.
//   under the ambience (its animators stop while the base is hidden):
//     WORKERS_NAME  base characters walking their loops of waypoints through their animators;
//     BIRDS_NAME    birds circling the base above the rooftops (BIRD_HEIGHT);
//     SUPPLY_CART_NAME  a cart driving back and forth along the road before the slots.
//
// Main thread only.

#include <array>
#include <cstdint>

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class BaseAgentsScene {
 public:
  static constexpr const char* AGENTS_PARENT_NAME = "DynamicAgents";
  static constexpr const char* DEFENDING_ARMY_NAME = "DefendingArmy";
  static constexpr std::array<float, 2> DEFENDING_ARMY_AT{10.0F, 10.0F};
  // The army's figure (ARMY_BODY_NAME) takes the team tint of its display's colour id.
  static constexpr const char* ARMY_BODY_NAME = "Body";
  static constexpr const char* ARMY_TINT_KEY = "AllegianceColor";
  // The army's commander (under COMMANDER_NAME) fades in out of its colour mask.
  static constexpr const char* COMMANDER_NAME = "Commander";
  static constexpr const char* SENTRY_NAME = "Sentry";
  static constexpr std::array<std::array<float, 2>, 2> SENTRY_BEAT{{{6.0F, 30.0F}, {6.0F, 40.0F}}};
  static constexpr float SENTRY_SPEED = 2.0F;
  // The porters the delivery script sends across the base: their template, the tagged gate they
  // set out from and the tagged store beside the headquarters they walk to.
  static constexpr const char* DELIVERY_TEMPLATE = "DynamicAgents/Porter";
  static constexpr const char* DELIVERY_GATE_TAG = "DeliveryGate";
  static constexpr const char* DELIVERY_STORE_TAG = "DeliveryStore";
  static constexpr std::array<float, 2> DELIVERY_GATE_AT{44.0F, 6.0F};
  static constexpr std::array<float, 2> DELIVERY_STORE_AT{13.0F, 8.0F};
  static constexpr float PORTER_SPEED = 3.0F;
  static constexpr const char* WORKERS_NAME = "Workers";
  static constexpr int32_t WORKERS = 2;
  static constexpr const char* BIRDS_NAME = "Birds";
  static constexpr int32_t BIRDS = 3;
  static constexpr float BIRD_HEIGHT = 14.0F;
  static constexpr float BIRD_CIRCLE = 12.0F;
  static constexpr const char* SUPPLY_CART_NAME = "SupplyCart";
  // The cart's road (ground x, ground z), driven back and forth.
  // Its speed keeps a stop from slipping between two of its aims (0.7 s apart, 0.1 units close).
  static constexpr std::array<std::array<float, 2>, 3> CART_ROAD{{{20.0F, 6.0F}, {23.0F, 6.0F}, {26.0F, 6.0F}}};
  static constexpr float CART_SPEED = 0.25F;
  static constexpr float BIRD_SPEED = 3.0F;

  // pGroundSize: the side of the square ground (its corner at the origin).
  static void Build(engine::Transform* pRoot, engine::Transform* pAmbience, float pGroundSize);
};

}  // namespace vyk::quillon
