#pragma once
// BaseCameraNotifications: the keys of the touch cameras' requests and events, each named
// "VYK.Quillon.BaseCameraNotifications." followed by the member name.
//   START_FRAMING (focus, desired viewport position, distance): frame a world object.
//   STOP_FRAMING: end framing.
//   START_PANNING (target point, distance, duration): pan to the point; a distance of -1 keeps
//   the current zoom; the duration is carried, not used.
//   PANNING_STARTED_TO (target): the panner's actual target, once per START_PANNING.
//   STOP_PANNING: the pan has arrived (raised by the panner, which also stops on it).
//   ON_BUILDING_FOCUS_START (slot type number as text), ON_MISSION_FOCUS_START (mission reference).
//
// Main thread only.

#include <string>

#include "core/EngineTypeNames.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

struct BaseCameraNotifications {
  static constexpr const char* PREFIX = "VYK.Quillon.BaseCameraNotifications.";
  static const library::NotificationKey<engine::Vector3, engine::Vector2, float> START_FRAMING;
  static const library::NotificationKey<> STOP_FRAMING;
  static const library::NotificationKey<engine::Vector3, float, float> START_PANNING;
  static const library::NotificationKey<engine::Vector3> PANNING_STARTED_TO;
  static const library::NotificationKey<> STOP_PANNING;
  static const library::NotificationKey<std::string> ON_BUILDING_FOCUS_START;
  static const library::NotificationKey<std::string> ON_MISSION_FOCUS_START;
};

}  // namespace vyk::quillon
