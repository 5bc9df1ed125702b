#pragma once
// ITelemetryManager: the least the start-up machinery needs of telemetry: sending an event
// that may go out before login. Entries keep their order.
//
// Main thread only.

#include <string>

#include "core/OrderedMap.h"
#include "core/Value.h"

namespace vyk::quillon {

class ITelemetryManager {
 public:
  using EventData = library::OrderedMap<std::string, library::Value>;
  virtual ~ITelemetryManager() = default;
  virtual void PreLoginSendData(const std::string& pEventName, const EventData& pData) = 0;
};

}  // namespace vyk::quillon
