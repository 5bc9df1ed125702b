#pragma once
// GameScriptNotificationKeys: the notification keys of the folders above the scripting bridge that
// the game scripts' manager, events and commands raise or hear. Each key is made from the text and
// the parameter types its owner uses, so both ends name one notification (a key's identity is its
// text and its types' full names).
//
//   BUTTON_CLICKED            the game button's click (its scene object)
//   START_PANNING             the base camera's pan request (world position, focus distance, seconds)
//   STOP_PANNING, STOP_FRAMING the end of a base camera pan, the end of framing
//   ON_BUILDING_FOCUS_START, ON_MISSION_FOCUS_START   the focus announcements (text)
//   MANUFACTURING_COMPLETE    a manufacturing batch ended (queue id, obtainable map, amount)
//   BUY_ITEM_REQUEST_SUCCESS  a store purchase succeeded (item id, quantity)

#include <cstdint>
#include <string>

#include "core/EngineTypeNames.h"
#include "core/NotificationKey.h"
#include "core/NotificationSender.h"
#include "core/Value.h"

namespace vyk::quillon {

struct GameScriptNotificationKeys {
  static inline const library::NotificationKey<engine::GameObject*> BUTTON_CLICKED{"VYK.Quillon.AshButton.BUTTON_CLICKED"};

  static inline const library::NotificationKey<engine::Vector3, float, float> START_PANNING{
      "VYK.Quillon.BaseCameraNotifications.START_PANNING"};
  static inline const library::NotificationKey<> STOP_PANNING{"VYK.Quillon.BaseCameraNotifications.STOP_PANNING"};
  static inline const library::NotificationKey<> STOP_FRAMING{"VYK.Quillon.BaseCameraNotifications.STOP_FRAMING"};
  static inline const library::NotificationKey<std::string> ON_BUILDING_FOCUS_START{
      "VYK.Quillon.BaseCameraNotifications.ON_BUILDING_FOCUS_START"};
  static inline const library::NotificationKey<std::string> ON_MISSION_FOCUS_START{
      "VYK.Quillon.BaseCameraNotifications.ON_MISSION_FOCUS_START"};

  static inline const library::NotificationKey<std::string, library::ValueDictionaryPtr, int64_t> MANUFACTURING_COMPLETE{
      "VYK.Quillon.ManufacturingNotifications.MANUFACTURING_COMPLETE"};
  static inline const library::NotificationKey<int32_t, int32_t> BUY_ITEM_REQUEST_SUCCESS{
      "StoreNotifications.BUY_ITEM_REQUEST_SUCCESS"};
};

}  // namespace vyk::quillon
