#pragma once
// The social container's side of telemetry, as a small interface (the social-network and
// install-attribution SDKs are reached through their own interfaces, platform/sdk; the client
// adapts its social container to this one).
//
// Main thread only.

#include <nlohmann/json.hpp>

namespace vyk::quillon::telemetry {

// The social container's user properties (it keeps and sends nothing in this client).
class ISocialContainer {
 public:
  virtual ~ISocialContainer() = default;
  virtual void SetUserProperties(const nlohmann::ordered_json& pProperties) = 0;
};

}  // namespace vyk::quillon::telemetry
