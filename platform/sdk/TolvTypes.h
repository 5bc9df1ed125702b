#pragma once
// The records that cross the boundary between the client and the account platform SDK, and the
// result records the account platform service hands to its callers; the account kinds and their
// bit helpers; the platform settings chosen by language.
//
// Reading: the SDK answers in text; where it is JSON, the caller parses it (with the bounded
// reader) and the FromJson readers here take the parsed value. Member names are matched without
// regard to ASCII letter case; members a record lacks are ignored; an absent text member reads
// as none. A member of the wrong kind, or a value that is not an object, throws
// std::invalid_argument: the caller's unreadable path.
//
// Plain records; any thread.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::sdk {

enum class SocialAccountTypes : int32_t { Guest = 0, Facebook = 1, Google_Play = 2, GameCenter = 3, WeChat = 4, Auto = 5 };

// The name of an account type as the platform writes it ("Google_Play"); "Guest" for a value
// that names no type.
std::string_view ToString(SocialAccountTypes pType);
// The name, or the number in decimal for a value that names no type.
std::string NameOrNumber(SocialAccountTypes pType);
// The type of a name, ignoring ASCII letter case; nullopt for a text that names no type.
std::optional<SocialAccountTypes> ParseSocialAccountType(std::string_view pName);

// The account kinds as bits of a 32-bit integer: bit (type modulo 32).
struct UserSocialAccounts {
  static bool IsBoundAccountSet(SocialAccountTypes pType, int32_t pBits);
  static void SetBoundAccount(SocialAccountTypes pType, int32_t& pBits);
  static void UnsetBoundAccount(SocialAccountTypes pType, int32_t& pBits);
};

// The member of that name, letter case ignored; null when absent. The first match counts.
const nlohmann::json* FindMemberIgnoreCase(const nlohmann::json& pObject, std::string_view pName);

// The argument of the six login and binding answers.
struct SocialResponse {
  SocialAccountTypes SocialAccountType = SocialAccountTypes::Guest;  // its number or its name
  std::optional<std::string> Result;

  static SocialResponse FromJson(const nlohmann::json& pJson);
};

// The argument of a payment failure. ErrorCode 2: the player cancelled.
struct PluginError {
  PluginError() = default;
  PluginError(int32_t pErrorCode, std::optional<std::string> pDescription)
      : ErrorCode(pErrorCode), Description(std::move(pDescription)) {}
  int32_t ErrorCode = 0;
  std::optional<std::string> Description;

  static PluginError FromJson(const nlohmann::json& pJson);
};

// The login data inside a finished login's SocialResponse::Result; every member is text.
struct LoginDataJsonFormat {
  std::optional<std::string> VykId;
  std::optional<std::string> AccessKey;
  std::optional<std::string> DeviceId;
  std::optional<std::string> Email;
  std::optional<std::string> HasBind;
  std::optional<std::string> LoginType;

  static LoginDataJsonFormat FromJson(const nlohmann::json& pJson);
};

// A platform login result. The account platform's ITolvLoginData is this record (its six
// values in the order VykId, AccessKey, DeviceId, Email, HasBind, LoginType).
struct TolvLoginData {
  TolvLoginData() = default;
  TolvLoginData(int64_t pVykId, std::string pAccessKey, std::string pDeviceId, std::string pEmail,
                bool pHasBind, std::string pLoginType)
      : VykId(pVykId),
        AccessKey(std::move(pAccessKey)),
        DeviceId(std::move(pDeviceId)),
        Email(std::move(pEmail)),
        HasBind(pHasBind),
        LoginType(std::move(pLoginType)) {}

  int64_t VykId = -1;
  std::string AccessKey;  // the platform session key: a credential, never logged
  std::string DeviceId;
  std::string Email;  // empty when the platform has none
  bool HasBind = false;
  std::string LoginType = "Guest";  // a SocialAccountTypes name, as the SDK wrote it

  // "VykId" read as a signed 64-bit decimal integer (std::invalid_argument when it is not one,
  // or absent); the texts copied; HasBind exactly when "HasBind" is "1".
  static TolvLoginData FromLoginData(const LoginDataJsonFormat& pData);
};
using ITolvLoginData = TolvLoginData;

struct TolvBindingData {
  bool Result = false;
  std::string FailedReason;  // empty when the binding finished
};
using ITolvBindingData = TolvBindingData;

// One bound account by id, ICheckIsBoundData (the bound check answers with the map below instead).
struct CheckIsBoundData {
  std::string AccountId;
  bool IsBound = false;
};
using ICheckIsBoundData = CheckIsBoundData;

// Its JSON form: "AccountId" (text) and "IsBound" (a JSON flag), names matched without regard to
// case. Another type of either member throws std::invalid_argument.
struct CheckIsBoundDataJsonFormat {
  std::optional<std::string> AccountId;
  bool IsBound = false;

  static CheckIsBoundDataJsonFormat FromJson(const nlohmann::json& pJson);
  CheckIsBoundData ToData() const { return CheckIsBoundData{AccountId.value_or(std::string()), IsBound}; }
};

// The bound-check answer: every "applegamecenter" of the text becomes "gamecenter" (exact), then
// the text is one object of kind names (letter case ignored) to integers; non-zero is bound. A
// member naming no kind or holding no integer throws std::invalid_argument.
std::string PrepareCheckIsBoundText(std::string pText);
std::map<SocialAccountTypes, int32_t> CheckIsBoundFromJson(const nlohmann::json& pJson);

// A store product as the SDK reports it.
struct TolvStoreData {
  std::optional<std::string> Id;            // "pc_id"
  std::optional<std::string> Name;          // "pc_name"
  std::optional<std::string> Point;         // "pc_point"
  std::optional<std::string> Type;          // "pc_type"
  std::optional<std::string> Flag;          // "pc_flag"
  std::optional<std::string> Selected;      // "pc_selected"
  std::optional<std::string> CreditRate;    // "pc_credit_rate"
  std::optional<std::string> PriceUsd;      // "pcc_price_usd"
  std::optional<std::string> PriceCfg;      // "pcc_price_cfg"
  std::optional<std::string> ThirdPartyId;  // "pcc_third_party_id"
  std::optional<std::string> FreePoints;    // "pc_free_point"
  std::optional<std::string> Memo;          // "pcc_memo"
  std::optional<std::string> CurrencyCode;  // "currency"
  float StorePrice = 0;                     // "storePrice"
  std::optional<std::string> FormattedPrice;  // "formattedPrice"

  static TolvStoreData FromJson(const nlohmann::json& pJson);
};

// The product list: "products", an array of TolvStoreData; absent or null reads as empty.
struct ProductData {
  std::vector<TolvStoreData> products;
  static ProductData FromJson(const nlohmann::json& pJson);
};

struct AppConfigUpdateData {
  std::string Url;  // "url": where the store page of a new build is
};

struct AppConfigServerData {
  std::string Url;  // "url": the game server as host ":" port
};

struct TolvAppConfigData {
  std::optional<AppConfigUpdateData> Update;  // "Update"
  std::optional<AppConfigServerData> Server;  // "Server"
  int32_t RealmSelection = 0;                 // "RealmSelection"
  std::string RealmIds;                       // "RealmIds": comma-separated integers
  std::string MarketingCampaignId;            // "MarketingCampaignId"

  static TolvAppConfigData FromJson(const nlohmann::json& pJson);
};

// Fails a login or binding task when the player cancelled; it has no message.
class TolvRequestCancelledException : public std::runtime_error {
 public:
  TolvRequestCancelledException() : std::runtime_error("") {}
};

// The platform credentials of one product: settings of the build, never logged.
struct TolvSettings {
  std::string gameId;
  std::string secretKey;
  std::string enhancedSecretKey;
};

enum class SupportedPlatforms : int32_t { Unknown = 0, Android = 1, IPhone = 2 };

// The platform settings by language.
struct TolvSettingsMap {
  struct Mapping {
    SupportedPlatforms platform = SupportedPlatforms::Unknown;
    std::string language;  // empty: the platform's fallback entry
    TolvSettings settings;
  };
  TolvSettings globalFallback;  // not read by the look-ups
  std::vector<Mapping> mapping;

  // Android entries only: the first whose language equals the code (letter case ignored), else
  // the first Android entry without language, else (unless the code is "En") the look-up for "En".
  const Mapping* GetMappingByTargetLanguage(std::string_view pLanguageCode) const;
  // The first entry whose settings' gameId equals pGameId exactly.
  const Mapping* GetMappingByGameId(std::string_view pGameId) const;
};

}  // namespace vyk::sdk
