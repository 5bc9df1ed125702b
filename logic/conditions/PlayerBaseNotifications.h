#pragma once
// PlayerBaseNotifications: the keys of the player base's notifications; each key's string is
// "VYK.Quillon.PlayerBaseNotifications." followed by its name.
//   BUILDING_UPGRADE_STARTED, BUILDING_SPEEDUP_APPLIED, BUILDING_UPGRADED (the building), raised
//     when an upgrade starts, when a speed-up shortens it and when it completes;
//   BUILDING_CONSTRUCTED (the building), raised when a construction completes;
//   TECH_RESEARCH_UPDATED (the player's research record), raised when a research starts,
//     changes or ends;
//   INPUT_HANDLER_3D_TOUCHED (no values), raised when a selectable scene object is pressed in
//     its own game context;
//   RESET_SELECTION (no values): clears the base's selection;
//   START_BUILDING_UPGRADE, DO_INSTANT_BUILDING_UPGRADE (the building's unique id), raised when
//     the regular or the instant upgrade request of a building is sent.

#include <cstdint>
#include <memory>

#include "core/NotificationKey.h"
#include "core/TypeName.h"
#include "data/core/TechSharedData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

struct PlayerBaseNotifications {
  using BuildingKey = library::NotificationKey<std::shared_ptr<const IPlayerBaseBuilding>>;
  static inline const BuildingKey BUILDING_UPGRADE_STARTED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_UPGRADE_STARTED"};
  static inline const BuildingKey BUILDING_SPEEDUP_APPLIED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_SPEEDUP_APPLIED"};
  static inline const BuildingKey BUILDING_UPGRADED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_UPGRADED"};
  static inline const BuildingKey BUILDING_CONSTRUCTED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_CONSTRUCTED"};
  static inline const library::NotificationKey<UserTechInfo> TECH_RESEARCH_UPDATED{
      "VYK.Quillon.PlayerBaseNotifications.TECH_RESEARCH_UPDATED"};
  static inline const library::NotificationKey<> INPUT_HANDLER_3D_TOUCHED{
      "VYK.Quillon.PlayerBaseNotifications.INPUT_HANDLER_3D_TOUCHED"};
  static inline const library::NotificationKey<> RESET_SELECTION{"VYK.Quillon.PlayerBaseNotifications.RESET_SELECTION"};
  static inline const library::NotificationKey<int64_t> START_BUILDING_UPGRADE{
      "VYK.Quillon.PlayerBaseNotifications.START_BUILDING_UPGRADE"};
  static inline const library::NotificationKey<int64_t> DO_INSTANT_BUILDING_UPGRADE{
      "VYK.Quillon.PlayerBaseNotifications.DO_INSTANT_BUILDING_UPGRADE"};
};

}  // namespace vyk::quillon
