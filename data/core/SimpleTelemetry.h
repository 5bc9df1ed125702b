#pragma once
// SimpleTelemetry: the objective data's simple-telemetry matching. The objective table holds one
// tree of SimpleTelemetryEvent per metric name; matching a metric and its payload gives the
// attribution events to send.
//
// Matching a node: name = the incoming name + the node's KeyType; each sub-event in order
// whose Key is in the payload and whose payload value's text equals the sub-event's KeyType is
// matched with that name; if any sub-event gave a result, the node matched. Else, a node with
// canBeRoot >= 1 gives one event (eventName = arbitraryNameOverride when set, else the name;
// value = the payload value under ValueKey, else the number 1). The walk stops at
// MAX_DEPTH levels of sub-events (deeper ones match nothing).
//
// Stateless; any thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "records/ObjectiveGameDataStorage.h"

namespace vyk::quillon {

struct SimpleTelemetry {
  std::string eventName;
  library::Value value;
};

class SimpleTelemetryMatch {
 public:
  static constexpr int MAX_DEPTH = 32;
  // The payload value under a key, if any.
  using PayloadLookup = std::function<const library::Value*(const std::string&)>;

  // False when no root exists for the name or nothing matched; pTelemetry is cleared first.
  static bool GetSimpleTelemetry(const data::ObjectiveGameDataStorage& pObjectives, const std::string& pEventName,
                                 const PayloadLookup& pPayload, std::vector<SimpleTelemetry>& pTelemetry);
};

}  // namespace vyk::quillon
