#pragma once
// MapNotifications: the world map's notification keys that layers below the map raise or
// listen to; each key's string is "VYK.Quillon.MapNotifications." followed by its name.
//   MAP_CAMERA_MOVE_TO_CELL                                the map camera moves to the cell;
//   MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE  the same, the flag telling whether the
//                                                          cell is selected on arrival;
//   RESET_SELECTION                                        the map has cleared its selection;
//   MAP_SHOW_TELEPORT_AT_POSITION                          the map shows a teleport placement at the cell;
//   MAP_TELEPORT_TO_POSITION                               the base moves to (realm, cell) using the item.
//   MAP_RANDOM_TELEPORTATION                               the base moves to a random place of the realm.

#include "core/NotificationKey.h"
#include "core/Point2D.h"

namespace vyk::quillon {

struct MapNotifications {
  static inline const library::NotificationKey<library::Point2D> MAP_CAMERA_MOVE_TO_CELL{
      "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL"};
  static inline const library::NotificationKey<library::Point2D, bool> MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE{
      "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE"};
  static inline const library::NotificationKey<> RESET_SELECTION{"VYK.Quillon.MapNotifications.RESET_SELECTION"};
  static inline const library::NotificationKey<library::Point2D> MAP_SHOW_TELEPORT_AT_POSITION{
      "VYK.Quillon.MapNotifications.MAP_SHOW_TELEPORT_AT_POSITION"};
  static inline const library::NotificationKey<int32_t, library::Point2D, int32_t> MAP_TELEPORT_TO_POSITION{
      "VYK.Quillon.MapNotifications.MAP_TELEPORT_TO_POSITION"};
  static inline const library::NotificationKey<> MAP_RANDOM_TELEPORTATION{
      "VYK.Quillon.MapNotifications.MAP_RANDOM_TELEPORTATION"};
};

}  // namespace vyk::quillon
