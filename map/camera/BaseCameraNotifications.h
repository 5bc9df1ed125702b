#pragma once
// BaseCameraNotifications: the keys other code raises to move the current touch camera.
//   START_PANNING (target point, distance, duration): pan to the point; a distance of -1 keeps
//   the current zoom; the duration is in seconds.
//
// Main thread only.

#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "platform/engine/Math.h"

namespace vyk::engine {
VYK_TYPE_NAME(Vector3, "VYK.Engine.Vector3")
}  // namespace vyk::engine

namespace vyk::quillon {

struct BaseCameraNotifications {
  static constexpr const char* PREFIX = "VYK.Quillon.BaseCameraNotifications.";
  static const library::NotificationKey<engine::Vector3, float, float> START_PANNING;
};

}  // namespace vyk::quillon
