#pragma once
// ManufacturingNotifications: raised when a manufacturing queue has ended on the client (or an
// instant order was made): the queue id, a dictionary with "obtainableType" and
// "obtainableSubType" (boxed 32-bit) of what was made, and the amount made. The scripting
// bridge relays it to the scripts as "on_manufacturing_complete".

#include <cstdint>
#include <string>

#include "core/NotificationKey.h"
#include "core/Value.h"

namespace vyk::quillon::manufacturing {

struct ManufacturingNotifications {
  static const library::NotificationKey<std::string, library::ValueDictionaryPtr, int64_t> MANUFACTURING_COMPLETE;
};

}  // namespace vyk::quillon::manufacturing
