#pragma once
// SceneScriptableEvents: the scriptable events of the player base scene and the components that
// use them, as the built-in resource RESOURCE_NAME authors them:
//
//   { "events": [ { "name": "WindowOpened", "type": "String", "note": "a window of the game opened" } ],
//     "notificationEvents": [ { "key": "VYK.Quillon.ScriptingEventsNotifications.ON_SCREEN_WINDOW_OPENED",
//                               "event": "WindowOpened" } ],
//     "popups": [ { "template": "RewardNote", "variable": "LastReward" } ] }
//
// Event types: "Basic" (no parameter), "Int", "Long", "Float", "String" and "Object". Each
// member list is optional.
//
// Build places the object OBJECT_NAME under pParent with one ScriptableEventNotificationBinder
// holding the pairs of "notificationEvents" in order (each notification of that key name and of
// the event's parameter types raises the event), and one ScriptableEventPopup per entry of
// "popups" (the stored template of that name, the first live variable of that name in the
// variable database). Call it after the scene's own templates are stored: a popup's template is
// looked up when it is placed.
//
// Guarantees:
//   - Without the resource the object is placed with an empty binder and no popup.
//   - An unreadable resource (malformed, nested too deep, a member of the wrong kind, an unknown
//     event type, a pair naming an event that is not declared) is logged as an error and read as
//     empty: nothing half-read is placed.
//   - A popup whose template or variable cannot be found is logged as an error and left out; the
//     other entries are placed.
//
// Main thread only, with a running engine.

#include <cstdint>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class SceneScriptableEvents {
 public:
  static constexpr std::string_view RESOURCE_NAME = "ScriptableObjects/ScriptableEvents";
  static constexpr const char* OBJECT_NAME = "ScriptableEvents";
  static constexpr int32_t MAX_DEPTH = 8;
  static constexpr const char* DEBUG_FILTER = "Utility";

  static engine::GameObject* Build(engine::Transform* pParent);
};

}  // namespace vyk::quillon
