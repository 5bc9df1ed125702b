#pragma once
// PlayerBaseNotifications: the keys of the player base's notifications; each key's string is
// PREFIX ("VYK.Quillon.PlayerBaseNotifications.") followed by its member name. What happened to
// buildings and zones, what a window asked the base to do, and the selection and selection-menu
// signals between the base scene and the windows:
//   SLOT_SELECTION, BUILDING_SELECTION, ZONE_RUBBLE_SELECTION (input data, target, selected):
//     raised by the handlers only for a selection; dropping a selection raises RESET_SELECTION;
//   BUILDING_UPGRADED, BUILDING_CONSTRUCTED (the building): the model of the new level (of level 1)
//     has loaded after an upgrade (a construction); BUILDING_DEMOLISHED: an instant demolition
//     succeeded or a demolition timer ended; BUILDING_CONSTRUCTION_STARTED,
//     BUILDING_UPGRADE_STARTED, BUILDING_DEMOLITION_STARTED, BUILDING_SPEEDUP_APPLIED: the replies
//     that start, or move, a timer;
//   START_BUILDING_UPGRADE, DO_INSTANT_BUILDING_UPGRADE, DEMOLISH_BUILDING,
//     INSTANT_DEMOLISH_BUILDING (unique id), RELOCATE_BUILDING (unique id, destination slot),
//     USE_SPEEDUP_ITEM_FOR_BUILDING, USE_GROUP_OF_SPEEDUP_ITEMS_FOR_BUILDING: raised right after
//     the request is sent;
//   the DEBUG_SPEED_UP_... keys belong to the developer tools.
// Keys no part of the client raises or listens to (SCENE_ROOT_LOADED ...) stay declared so the
// set is complete.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/EngineTypeNames.h"
#include "core/NotificationKey.h"
#include "core/NotificationSender.h"
#include "core/TypeName.h"
#include "data/core/TechSharedData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/IPlayerBaseSlot.h"
#include "logic/conditions/ISlotZoneRubble.h"
#include "logic/conditions/SceneObjectInputData.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

struct PlayerBaseNotifications {
  static constexpr const char* PREFIX = "VYK.Quillon.PlayerBaseNotifications.";

  using BuildingKey = library::NotificationKey<std::shared_ptr<const IPlayerBaseBuilding>>;
  using ZoneKey = library::NotificationKey<std::shared_ptr<const ISlotZoneRubble>>;
  using UniqueIdKey = library::NotificationKey<int64_t>;

  static inline const library::NotificationKey<engine::GameObject*> SCENE_ROOT_LOADED{
      "VYK.Quillon.PlayerBaseNotifications.SCENE_ROOT_LOADED"};
  static inline const library::NotificationKey<SceneObjectInputData, std::shared_ptr<const IPlayerBaseSlot>, bool>
      SLOT_SELECTION{"VYK.Quillon.PlayerBaseNotifications.SLOT_SELECTION"};
  static inline const library::NotificationKey<SceneObjectInputData, std::shared_ptr<const IPlayerBaseBuilding>, bool>
      BUILDING_SELECTION{"VYK.Quillon.PlayerBaseNotifications.BUILDING_SELECTION"};
  static inline const library::NotificationKey<SceneObjectInputData, std::shared_ptr<const ISlotZoneRubble>, bool>
      ZONE_RUBBLE_SELECTION{"VYK.Quillon.PlayerBaseNotifications.ZONE_RUBBLE_SELECTION"};
  static inline const BuildingKey BUILDING_UPGRADED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_UPGRADED"};
  static inline const BuildingKey BUILDING_CONSTRUCTED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_CONSTRUCTED"};
  static inline const BuildingKey BUILDING_DEMOLISHED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_DEMOLISHED"};
  static inline const BuildingKey BUILDING_CONSTRUCTION_STARTED{
      "VYK.Quillon.PlayerBaseNotifications.BUILDING_CONSTRUCTION_STARTED"};
  static inline const BuildingKey BUILDING_UPGRADE_STARTED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_UPGRADE_STARTED"};
  static inline const BuildingKey BUILDING_DEMOLITION_STARTED{
      "VYK.Quillon.PlayerBaseNotifications.BUILDING_DEMOLITION_STARTED"};
  static inline const BuildingKey BUILDING_SPEEDUP_APPLIED{"VYK.Quillon.PlayerBaseNotifications.BUILDING_SPEEDUP_APPLIED"};
  static inline const ZoneKey ZONE_UNLOCKED{"VYK.Quillon.PlayerBaseNotifications.ZONE_UNLOCKED"};
  static inline const ZoneKey ZONE_UNLOCKING_STARTED{"VYK.Quillon.PlayerBaseNotifications.ZONE_UNLOCKING_STARTED"};
  static inline const UniqueIdKey START_BUILDING_UPGRADE{"VYK.Quillon.PlayerBaseNotifications.START_BUILDING_UPGRADE"};
  static inline const UniqueIdKey DO_INSTANT_BUILDING_UPGRADE{
      "VYK.Quillon.PlayerBaseNotifications.DO_INSTANT_BUILDING_UPGRADE"};
  static inline const library::NotificationKey<int64_t, int32_t> RELOCATE_BUILDING{
      "VYK.Quillon.PlayerBaseNotifications.RELOCATE_BUILDING"};
  static inline const UniqueIdKey DEMOLISH_BUILDING{"VYK.Quillon.PlayerBaseNotifications.DEMOLISH_BUILDING"};
  static inline const UniqueIdKey INSTANT_DEMOLISH_BUILDING{"VYK.Quillon.PlayerBaseNotifications.INSTANT_DEMOLISH_BUILDING"};
  static inline const library::NotificationKey<int32_t> UNLOCK_ZONE{"VYK.Quillon.PlayerBaseNotifications.UNLOCK_ZONE"};
  static inline const library::NotificationKey<int32_t> INSTANT_UNLOCK_ZONE{
      "VYK.Quillon.PlayerBaseNotifications.INSTANT_UNLOCK_ZONE"};
  static inline const library::NotificationKey<> RESET_SELECTION{"VYK.Quillon.PlayerBaseNotifications.RESET_SELECTION"};
  static inline const library::NotificationKey<engine::Canvas*> SELECTION_MENU_SHOWN{
      "VYK.Quillon.PlayerBaseNotifications.SELECTION_MENU_SHOWN"};
  static inline const library::NotificationKey<> SELECTION_MENU_CLOSED{
      "VYK.Quillon.PlayerBaseNotifications.SELECTION_MENU_CLOSED"};
  static inline const library::NotificationKey<> INPUT_HANDLER_3D_TOUCHED{
      "VYK.Quillon.PlayerBaseNotifications.INPUT_HANDLER_3D_TOUCHED"};
  static inline const library::NotificationKey<int64_t, std::vector<data::ItemAmount>> USE_GROUP_OF_SPEEDUP_ITEMS_FOR_BUILDING{
      "VYK.Quillon.PlayerBaseNotifications.USE_GROUP_OF_SPEEDUP_ITEMS_FOR_BUILDING"};
  static inline const library::NotificationKey<int64_t, data::ItemAmount> USE_SPEEDUP_ITEM_FOR_BUILDING{
      "VYK.Quillon.PlayerBaseNotifications.USE_SPEEDUP_ITEM_FOR_BUILDING"};
  static inline const library::NotificationKey<UserTechInfo> TECH_RESEARCH_UPDATED{
      "VYK.Quillon.PlayerBaseNotifications.TECH_RESEARCH_UPDATED"};
  static inline const library::NotificationKey<int32_t> DEBUG_SPEED_UP_UNLOCK_ZONE{
      "VYK.Quillon.PlayerBaseNotifications.DEBUG_SPEED_UP_UNLOCK_ZONE"};
  static inline const UniqueIdKey DEBUG_SPEED_UP_UPGRADE_BUILDING{
      "VYK.Quillon.PlayerBaseNotifications.DEBUG_SPEED_UP_UPGRADE_BUILDING"};
  static inline const UniqueIdKey DEBUG_SPEED_UP_DEMOLISH_BUILDING{
      "VYK.Quillon.PlayerBaseNotifications.DEBUG_SPEED_UP_DEMOLISH_BUILDING"};
};

}  // namespace vyk::quillon
