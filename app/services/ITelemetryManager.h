#pragma once
// ITelemetryManager: the telemetry service. Features report named events ("metrics") with a
// payload; the service fans them out to the telemetry server and the SDKs. Entries keep their
// order.
//
//   SendData(metric, value)          the telemetry server only, the value as the payload.
//   SendData(metric, dictionary)     the full fan-out: telemetry server (the dictionary gains
//                                    "collapsedHeirarchy", its readable form), the crash SDK's
//                                    event, the social SDK's app event, attribution events.
//   PreLoginSendData(metric, data)   the crash and social SDKs only (before the login).
//   SendPurchaseData(...)            the attribution and social SDKs' purchase events (store
//                                    installs only).
//   SetUserData(properties)          the social container's user properties.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "core/OrderedMap.h"
#include "core/Value.h"

namespace vyk::quillon {

class ITelemetryManager {
 public:
  using EventData = library::OrderedMap<std::string, library::Value>;
  virtual ~ITelemetryManager() = default;
  virtual void SendData(const std::string& pMetricName, const library::Value& pData) = 0;
  virtual void SendData(const std::string& pMetricName, EventData& pData) = 0;
  virtual void PreLoginSendData(const std::string& pEventName, const EventData& pData) = 0;
  virtual void SendPurchaseData(const std::string& pCurrencyType, double pCurrencyValue, int32_t pQuantity,
                                const EventData& pPayload) = 0;
  virtual void SetUserData(const EventData& pData) = 0;
};

}  // namespace vyk::quillon
