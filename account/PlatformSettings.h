#pragma once
// PlatformSettings: the account platform's settings of a build, read from the platform settings
// file (a client option; the run command writes one). They hold the operator's values that are
// never written into the code: the platform credentials by language (when the file names a map,
// it stands for the built-in resource TOLV_SETTINGS_MAP_RESOURCE, which a build without the
// operator's file reads), the SDK's bridge class
// names, the guest login helper's endpoint, product id and keys, the store's public key and the
// install-attribution developer key. None of them is ever logged.
//
//   {
//     "bridgeClass": "com.example.sdk.Bridge", "secondBridgeClass": "com.example.sdk.GameSdk",
//     "tolvSettingsMap": {"globalFallback": {...},
//                         "mapping": [{"platform": "Android", "language": "", "settings":
//                                      {"gameId": "..", "secretKey": "..", "enhancedSecretKey": ".."}}]},
//     "guestLogin": {"endpoint": "http://127.0.0.1:8080", "gameId": "0123456789",
//                    "publicKey": "<32 hex digits>", "keyString": "<7 digits>"},
//     "storePublicKey": "..", "attributionDeveloperKey": "..", "playStoreApplicationId": ".."
//   }
//
// Reading: members are matched by exact name; a missing member keeps its default (empty). Text
// that is not JSON, nested too deep, or with a member of the wrong kind throws
// std::invalid_argument naming the member (never its value).
//
// Plain record; any thread once read.

#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/TolvTypes.h"

namespace vyk::quillon {

struct GuestLoginSettings {
  std::string endpoint;  // scheme, host and port of the platform account endpoint
  std::string gameId;    // the product id (10 digits)
  std::string publicKey;  // the login public key (32 lowercase hex digits)
  std::string keyString;  // the client's key string (7 digits)
};

struct PlatformSettings {
  std::string bridgeClass;
  std::string secondBridgeClass;
  sdk::TolvSettingsMap tolvSettingsMap;
  GuestLoginSettings guestLogin;
  std::string storePublicKey;
  std::string attributionDeveloperKey;
  std::string playStoreApplicationId;

  static PlatformSettings FromJsonText(std::string_view pText);
  // A settings map alone ({"globalFallback": {...}, "mapping": [...]}), as the built-in resource
  // TOLV_SETTINGS_MAP_RESOURCE holds it; read and refused as the file's map is.
  static sdk::TolvSettingsMap TolvSettingsMapFromJsonText(std::string_view pText);
  // The settings of a build that was given none: the stand-in bridge classes and no map of its
  // own, so the credentials by language come from the built-in resource.
  static PlatformSettings WithoutCredentials();

  // The built-in resource that holds the build's settings map.
  static constexpr std::string_view TOLV_SETTINGS_MAP_RESOURCE = "TolvSettingsMap";
  // The file's settings; none (and an error logged without values) when it cannot be read.
  static std::optional<PlatformSettings> Load(const std::string& pPath);
};

}  // namespace vyk::quillon
