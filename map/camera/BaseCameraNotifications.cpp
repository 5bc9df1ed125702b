/*
 * Defines the pan request's key: the header's PREFIX followed by the member's name.
 */
#include "map/camera/BaseCameraNotifications.h"

namespace vyk::quillon {

const library::NotificationKey<engine::Vector3, float, float> BaseCameraNotifications::START_PANNING =
    "VYK.Quillon.BaseCameraNotifications.START_PANNING";

}  // namespace vyk::quillon
