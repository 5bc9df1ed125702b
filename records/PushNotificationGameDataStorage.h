#pragma once
// The push notification table ("PushNotification.bytes"): the notifications
// that the server may send, by id, each with its reference, objective, text
// references, icon and per-language title and description. The settings
// screen lists them as switches.
//
// The key of `serverDataById` and a notification's own `Id` are stored apart
// and never compared: the file may hold them different, and both survive.
//
// Fresh state: the storage holds an empty map; a notification two empty
// per-language maps (so a notification without texts reads back with empty
// maps, not absent ones) and every other member 0 or absent.

#include <cstdint>
#include <optional>
#include <string>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct PushNotificationServerData {
  Text Reference;
  int32_t Id = 0;
  Text Objective;
  Text LocTitle;
  Text LocDesc;
  Text Icon;
  Map<std::string, Text> titleByLanguage;  // by language key
  Map<std::string, Text> descByLanguage;
};

struct PushNotificationGameDataStorage {
  Map<int32_t, std::optional<PushNotificationServerData>> serverDataById;  // by notification id
};

}  // namespace vyk::quillon::data
