#pragma once
// Platform settings for tests: one Android entry for every language, made-up credentials and a
// bridge class of the tests' own.

#include <memory>
#include <string>

#include "account/PlatformSettings.h"

namespace vyk::quillon::testing {

inline std::shared_ptr<const PlatformSettings> TestPlatformSettings(std::string pGuestEndpoint = {}) {
  auto settings = std::make_shared<PlatformSettings>();
  settings->bridgeClass = "test.platform.Bridge";
  settings->secondBridgeClass = "test.platform.GameSdk";
  sdk::TolvSettingsMap::Mapping entry;
  entry.platform = sdk::SupportedPlatforms::Android;
  entry.settings = sdk::TolvSettings{"0123456789", "test-secret", "test-enhanced-secret"};
  settings->tolvSettingsMap.mapping.push_back(entry);
  settings->guestLogin = GuestLoginSettings{std::move(pGuestEndpoint), "0123456789", "0123456789abcdef0123456789abcdef", "1234567"};
  settings->storePublicKey = "test-store-key";
  settings->attributionDeveloperKey = "test-attribution-key";
  return settings;
}

}  // namespace vyk::quillon::testing
