#pragma once
// The records the account platform bridge hands to the session start-up: the platform's
// application configuration, the login data of a platform login and the account types.
//
// Plain records; the JSON wire names of the configuration ("update", "server", "url", ...)
// are those of the platform's own answer and are read by TolvAppConfigData::FromJson.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyk::sdk {

enum class SocialAccountTypes : int32_t { Guest = 0, Facebook = 1, Google_Play = 2, GameCenter = 3, WeChat = 4, Auto = 5 };

// The name of an account type as the platform writes it ("Google_Play"), and its reverse,
// ignoring ASCII letter case; nullopt for a text that names no type.
std::string_view ToString(SocialAccountTypes pType);
std::optional<SocialAccountTypes> ParseSocialAccountType(std::string_view pName);

struct AppConfigUpdateData {
  std::string Url;  // "url": where the store page of a new build is
};

struct AppConfigServerData {
  std::string Url;  // "url": the game server as host ":" port
};

struct TolvAppConfigData {
  std::optional<AppConfigUpdateData> Update;
  std::optional<AppConfigServerData> Server;
  int32_t RealmSelection = 0;
  std::string RealmIds;  // comma-separated integers
  std::string MarketingCampaignId;

  // Reads {"update":{"url":..},"server":{"url":..},"realmSelection":n,"realmIds":"1,2",
  // "marketingCampaignId":".."}; absent members keep their defaults. Throws
  // std::invalid_argument for a value that is not an object or a member of the wrong kind.
  static TolvAppConfigData FromJson(const nlohmann::json& pJson);
};

struct TolvLoginData {
  int64_t VykId = -1;
  std::string AccessKey;  // the platform session key: a credential, never logged
  std::string DeviceId;
  std::string LoginType = "Guest";  // a SocialAccountTypes name
  std::string Email;
};

}  // namespace vyk::sdk
