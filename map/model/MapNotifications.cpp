/*
 * Defines the map's notification keys, each built from its full text name. The template arguments
 * are the payload a sender passes and a listener receives, so changing one means changing the
 * header's declaration and the code using the key. The text is written out by hand, not joined
 * from PREFIX, so a renamed member needs its string edited too.
 */
#include "map/model/MapNotifications.h"

namespace vyk::quillon::map {

// The payload is a raw pointer, which does not keep the scene object alive for a listener that
// stores it.
const library::NotificationKey<engine::GameObject*> MapNotifications::MAP_SCENE_LOADED =
    "VYK.Quillon.MapNotifications.MAP_SCENE_LOADED";
const library::NotificationKey<library::Point2D> MapNotifications::MAP_CAMERA_MOVE_TO_CELL =
    "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL";
const library::NotificationKey<library::Point2D> MapNotifications::MAP_CAMERA_MOVE_TO_CELL_NO_SELECT_CHANGE =
    "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL_NO_SELECT_CHANGE";
// Unlike the two keys above, the sender passes the selection state itself, as the bool after the
// cell.
const library::NotificationKey<library::Point2D, bool> MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE =
    "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE";
const library::NotificationKey<> MapNotifications::MAP_CAMERA_MOVE_TO_HOME =
    "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_HOME";
const library::NotificationKey<library::Point2D> MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION =
    "VYK.Quillon.MapNotifications.MAP_SHOW_TELEPORT_AT_POSITION";
// MapManager's OnTeleportRequested takes these as realm, cell and item; both numbers are int32_t,
// so swapping them still compiles.
const library::NotificationKey<int32_t, library::Point2D, int32_t> MapNotifications::MAP_TELEPORT_TO_POSITION =
    "VYK.Quillon.MapNotifications.MAP_TELEPORT_TO_POSITION";
const library::NotificationKey<int64_t> MapNotifications::MAP_ARMY_RETURN_HOME =
    "VYK.Quillon.MapNotifications.MAP_ARMY_RETURN_HOME";
const library::NotificationKey<> MapNotifications::MAP_SELECT_GROUND =
    "VYK.Quillon.MapNotifications.MAP_SELECT_GROUND";
const library::NotificationKey<> MapNotifications::RESET_SELECTION =
    "VYK.Quillon.MapNotifications.RESET_SELECTION";
const library::NotificationKey<engine::Canvas*> MapNotifications::SELECTION_MENU_SHOWN =
    "VYK.Quillon.MapNotifications.SELECTION_MENU_SHOWN";
// Carries no canvas, so a listener that needs the one from SELECTION_MENU_SHOWN must remember it.
const library::NotificationKey<> MapNotifications::SELECTION_MENU_CLOSED =
    "VYK.Quillon.MapNotifications.SELECTION_MENU_CLOSED";
const library::NotificationKey<MapEntityPtr> MapNotifications::MAP_SELECT_ENTITY =
    "VYK.Quillon.MapNotifications.MAP_SELECT_ENTITY";
const library::NotificationKey<> MapNotifications::MAP_RANDOM_TELEPORTATION =
    "VYK.Quillon.MapNotifications.MAP_RANDOM_TELEPORTATION";
const library::NotificationKey<int64_t> MapNotifications::MAP_TELEPORT =
    "VYK.Quillon.MapNotifications.MAP_TELEPORT";
const library::NotificationKey<library::Point2D, std::string> MapNotifications::ADD_BOOKMARK =
    "VYK.Quillon.MapNotifications.ADD_BOOKMARK";
// The cell alone names the bookmark here, whereas adding and toggling also pass a string.
const library::NotificationKey<library::Point2D> MapNotifications::DELETE_BOOKMARK =
    "VYK.Quillon.MapNotifications.DELETE_BOOKMARK";
const library::NotificationKey<library::Point2D, std::string> MapNotifications::TOGGLE_BOOKMARK =
    "VYK.Quillon.MapNotifications.TOGGLE_BOOKMARK";
// Has the same type as MAP_ARMY_RETURN_HOME and MAP_TELEPORT, so the compiler won't notice one
// used for another.
const library::NotificationKey<int64_t> MapNotifications::DEBUG_SPEED_UP_MARCH =
    "VYK.Quillon.MapNotifications.DEBUG_SPEED_UP_MARCH";

}  // namespace vyk::quillon::map
