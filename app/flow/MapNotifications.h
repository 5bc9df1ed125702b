#pragma once
// MapNotifications: the world map's notification keys that layers below the map raise or
// listen to; each key's string is "VYK.Quillon.MapNotifications." followed by its name.
//   MAP_CAMERA_MOVE_TO_CELL                                the map camera moves to the cell;
//   MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE  the same, the flag telling whether the
//                                                          cell is selected on arrival;
//   RESET_SELECTION                                        the map has cleared its selection.

#include "core/NotificationKey.h"
#include "core/Point2D.h"

namespace vyk::quillon {

struct MapNotifications {
  static inline const library::NotificationKey<library::Point2D> MAP_CAMERA_MOVE_TO_CELL{
      "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL"};
  static inline const library::NotificationKey<library::Point2D, bool> MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE{
      "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE"};
  static inline const library::NotificationKey<> RESET_SELECTION{"VYK.Quillon.MapNotifications.RESET_SELECTION"};
};

}  // namespace vyk::quillon
