#pragma once
// The calls the telemetry service makes of the social-network SDK, the install-attribution SDK
// and the social container, as small interfaces (their stand-ins live with the account
// platform's SDKs; the client adapts them to these).
//
// Main thread only.

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace vyk::quillon::telemetry {

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // An app event with no value to sum and its parameters.
  virtual void LogAppEvent(const std::string& pName, const nlohmann::ordered_json& pParameters) = 0;
  virtual void LogPurchase(double pAmount, const std::string& pCurrency, const nlohmann::ordered_json& pParameters) = 0;
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void TrackRichEvent(const std::string& pName, const std::map<std::string, std::string>& pValues) = 0;
  // The SDK's standard purchase event: currency, revenue text, quantity text.
  virtual void TrackPurchase(const std::string& pCurrency, const std::string& pRevenue, const std::string& pQuantity) = 0;
};

// The social container's user properties (it keeps and sends nothing in this client).
class ISocialContainer {
 public:
  virtual ~ISocialContainer() = default;
  virtual void SetUserProperties(const nlohmann::ordered_json& pProperties) = 0;
};

}  // namespace vyk::quillon::telemetry
