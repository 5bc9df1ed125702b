/*
 * Defines the notification keys that the header declares, once for the whole program. Each key's
 * template arguments fix the types and order of the values sent with it.
 */
#include "base/scene/BaseCameraNotifications.h"

namespace vyk::quillon {

// The texts are spelled out in full and not built from PREFIX, so a change to PREFIX must be
// repeated here.
const library::NotificationKey<engine::Vector3, engine::Vector2, float> BaseCameraNotifications::START_FRAMING =
    "VYK.Quillon.BaseCameraNotifications.START_FRAMING";
const library::NotificationKey<> BaseCameraNotifications::STOP_FRAMING = "VYK.Quillon.BaseCameraNotifications.STOP_FRAMING";
// Distance comes before duration; both are floats, so the compiler does not notice a swap.
const library::NotificationKey<engine::Vector3, float, float> BaseCameraNotifications::START_PANNING =
    "VYK.Quillon.BaseCameraNotifications.START_PANNING";
const library::NotificationKey<engine::Vector3> BaseCameraNotifications::PANNING_STARTED_TO =
    "VYK.Quillon.BaseCameraNotifications.PANNING_STARTED_TO";
const library::NotificationKey<> BaseCameraNotifications::STOP_PANNING = "VYK.Quillon.BaseCameraNotifications.STOP_PANNING";
const library::NotificationKey<std::string> BaseCameraNotifications::ON_BUILDING_FOCUS_START =
    "VYK.Quillon.BaseCameraNotifications.ON_BUILDING_FOCUS_START";
const library::NotificationKey<std::string> BaseCameraNotifications::ON_MISSION_FOCUS_START =
    "VYK.Quillon.BaseCameraNotifications.ON_MISSION_FOCUS_START";

}  // namespace vyk::quillon
