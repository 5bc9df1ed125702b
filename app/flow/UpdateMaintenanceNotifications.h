#pragma once
// UpdateMaintenanceNotifications: the key raised whenever the display values of the update and
// maintenance check change; its string is "VYK.Quillon.UpdateMaintenanceNotifications." followed
// by "UPDATE_MAINTENANCE_STATUS_CHANGED". Without parameters.

#include "core/NotificationKey.h"

namespace vyk::quillon {

struct UpdateMaintenanceNotifications {
  static inline const library::NotificationKey<> UPDATE_MAINTENANCE_STATUS_CHANGED{
      "VYK.Quillon.UpdateMaintenanceNotifications.UPDATE_MAINTENANCE_STATUS_CHANGED"};
};

}  // namespace vyk::quillon
