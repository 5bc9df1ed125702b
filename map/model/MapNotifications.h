#pragma once
// MapNotifications: the world map's notification keys ("VYK.Quillon.MapNotifications." followed by
// the member name): windows, menus and HUD pieces ask the map to move the camera, select, teleport
// or bookmark, and the map tells them what was selected or teleported. MAP_TELEPORT carries the
// target cell's centre as the metadata entry "targetPosition". DEBUG_SPEED_UP_MARCH belongs to the
// developer tools: only developer builds listen to it.

#include <cstdint>
#include <string>

#include "core/EngineTypeNames.h"
#include "core/NotificationKey.h"
#include "core/NotificationSender.h"
#include "core/Point2D.h"
#include "map/model/IMapEntity.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

struct MapNotifications {
  static constexpr const char* PREFIX = "VYK.Quillon.MapNotifications.";

  static const library::NotificationKey<engine::GameObject*> MAP_SCENE_LOADED;
  static const library::NotificationKey<library::Point2D> MAP_CAMERA_MOVE_TO_CELL;
  static const library::NotificationKey<library::Point2D> MAP_CAMERA_MOVE_TO_CELL_NO_SELECT_CHANGE;
  static const library::NotificationKey<library::Point2D, bool> MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE;
  static const library::NotificationKey<> MAP_CAMERA_MOVE_TO_HOME;
  static const library::NotificationKey<library::Point2D> MAP_SHOW_TELEPORT_AT_POSITION;
  static const library::NotificationKey<int32_t, library::Point2D, int32_t> MAP_TELEPORT_TO_POSITION;
  static const library::NotificationKey<int64_t> MAP_ARMY_RETURN_HOME;
  static const library::NotificationKey<> MAP_SELECT_GROUND;
  static const library::NotificationKey<> RESET_SELECTION;
  static const library::NotificationKey<engine::Canvas*> SELECTION_MENU_SHOWN;
  static const library::NotificationKey<> SELECTION_MENU_CLOSED;
  static const library::NotificationKey<MapEntityPtr> MAP_SELECT_ENTITY;
  static const library::NotificationKey<> MAP_RANDOM_TELEPORTATION;
  static const library::NotificationKey<int64_t> MAP_TELEPORT;
  static const library::NotificationKey<library::Point2D, std::string> ADD_BOOKMARK;
  static const library::NotificationKey<library::Point2D> DELETE_BOOKMARK;
  static const library::NotificationKey<library::Point2D, std::string> TOGGLE_BOOKMARK;
  static const library::NotificationKey<int64_t> DEBUG_SPEED_UP_MARCH;
};

}  // namespace vyk::quillon::map
