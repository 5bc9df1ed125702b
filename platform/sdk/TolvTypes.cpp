/*
 * Converts parsed platform JSON into typed records, and account kinds to and from names and bits.
 * The FromJson readers share one path: check for an object, find members through
 * FindMemberIgnoreCase, then read them with helpers that tell an absent or null member from one of
 * the wrong kind. Login data takes two steps, first optional texts and then TolvLoginData with its
 * numeric id. The settings look-ups at the end return pointers into the map's own vector, so they
 * last until that vector changes.
 */
#include "platform/sdk/TolvTypes.h"

#include <array>
#include <charconv>
#include <utility>

namespace vyk::sdk {
namespace {

// The name functions below scan this table, so a new account type needs an entry here and a larger
// array size. A size larger than the list would add entries pairing Guest with an empty name, and
// an empty text would then parse as Guest.
constexpr std::array<std::pair<SocialAccountTypes, std::string_view>, 6> kNames{{
    {SocialAccountTypes::Guest, "Guest"},
    {SocialAccountTypes::Facebook, "Facebook"},
    {SocialAccountTypes::Google_Play, "Google_Play"},
    {SocialAccountTypes::GameCenter, "GameCenter"},
    {SocialAccountTypes::WeChat, "WeChat"},
    {SocialAccountTypes::Auto, "Auto"},
}};

// Changes A to Z alone and ignores the locale; bytes of multi-byte characters must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

void RequireObject(const nlohmann::json& pJson, const char* pWhat) {
  if (!pJson.is_object()) throw std::invalid_argument(std::string(pWhat) + ": not an object");
}

// Absent and null both give nullopt, while an empty string is kept as a present value. A number or
// flag throws, even where its text form would be obvious.
std::optional<std::string> ReadOptionalText(const nlohmann::json& pObject, std::string_view pKey, const char* pWhat) {
  const auto* member = FindMemberIgnoreCase(pObject, pKey);
  if (member == nullptr || member->is_null()) return std::nullopt;
  if (!member->is_string()) {
    throw std::invalid_argument(std::string(pWhat) + ": \"" + std::string(pKey) + "\" is not a text");
  }
  return member->get<std::string>();
}

std::string ReadText(const nlohmann::json& pObject, std::string_view pKey, const char* pWhat) {
  return ReadOptionalText(pObject, pKey, pWhat).value_or(std::string());
}

// Nullopt means the section itself is absent or null. A section without a url gives an empty
// string, so {"Update": {}} still produces an Update record, with an empty Url.
std::optional<std::string> ReadUrlSection(const nlohmann::json& pObject, std::string_view pKey) {
  const auto* member = FindMemberIgnoreCase(pObject, pKey);
  if (member == nullptr || member->is_null()) return std::nullopt;
  if (!member->is_object()) {
    throw std::invalid_argument("platform configuration: \"" + std::string(pKey) + "\" is not an object");
  }
  return ReadText(*member, "url", "platform configuration");
}

// Accepts JSON integers in the 32-bit signed range. A number written as 3.0 is stored as floating
// point and is refused, as is null, so callers that allow null test for it first.
int32_t ReadInt32(const nlohmann::json& pValue, const char* pWhat) {
  if (!pValue.is_number_integer()) throw std::invalid_argument(std::string(pWhat) + ": not an integer");
  const auto value = pValue.get<int64_t>();
  // Large unsigned values need their own test, because the conversion to int64_t can wrap:
  // 18446744073709551615 becomes -1 and would pass the range check below.
  if (pValue.is_number_unsigned() && pValue.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
    throw std::invalid_argument(std::string(pWhat) + ": out of range");
  }
  if (value < INT32_MIN || value > INT32_MAX) throw std::invalid_argument(std::string(pWhat) + ": out of range");
  return static_cast<int32_t>(value);
}

}  // namespace

std::string_view ToString(SocialAccountTypes pType) {
  for (const auto& [type, name] : kNames) {
    if (type == pType) return name;
  }
  return "Guest";
}

std::string NameOrNumber(SocialAccountTypes pType) {
  for (const auto& [type, name] : kNames) {
    if (type == pType) return std::string(name);
  }
  return std::to_string(static_cast<int32_t>(pType));
}

std::optional<SocialAccountTypes> ParseSocialAccountType(std::string_view pName) {
  for (const auto& [type, name] : kNames) {
    if (EqualsIgnoreCase(name, pName)) return type;
  }
  return std::nullopt;
}

namespace {
// Going through unsigned before the modulo keeps the shift within 0 to 31 even for a negative
// value. WeChat (4) gives 1 << 4 = 16, and -1 gives bit 31.
uint32_t BitOf(SocialAccountTypes pType) {
  return uint32_t{1} << (static_cast<uint32_t>(static_cast<int32_t>(pType)) % 32u);
}
}  // namespace

bool UserSocialAccounts::IsBoundAccountSet(SocialAccountTypes pType, int32_t pBits) {
  return (static_cast<uint32_t>(pBits) & BitOf(pType)) != 0;
}

void UserSocialAccounts::SetBoundAccount(SocialAccountTypes pType, int32_t& pBits) {
  pBits = static_cast<int32_t>(static_cast<uint32_t>(pBits) | BitOf(pType));
}

void UserSocialAccounts::UnsetBoundAccount(SocialAccountTypes pType, int32_t& pBits) {
  // Clears one bit and keeps the others: with pBits 10 (bits 1 and 3), unsetting Facebook (bit 1)
  // leaves 8.
  pBits = static_cast<int32_t>(static_cast<uint32_t>(pBits) & ~BitOf(pType));
}

// The returned pointer refers into pObject, so the caller must keep that value alive and
// unmodified while using it. A value that is not an object gives null, just like a missing member.
const nlohmann::json* FindMemberIgnoreCase(const nlohmann::json& pObject, std::string_view pName) {
  if (!pObject.is_object()) return nullptr;
  // The exact name first (the common case), then any spelling.
  if (const auto it = pObject.find(std::string(pName)); it != pObject.end()) return &*it;
  // nlohmann::json iterates its keys in sorted order, so without an exact match the upper-case
  // spelling comes first: "URL" is chosen before "Url".
  for (auto it = pObject.begin(); it != pObject.end(); ++it) {
    if (EqualsIgnoreCase(it.key(), pName)) return &it.value();
  }
  return nullptr;
}

SocialResponse SocialResponse::FromJson(const nlohmann::json& pJson) {
  RequireObject(pJson, "social response");
  SocialResponse response;
  if (const auto* type = FindMemberIgnoreCase(pJson, "SocialAccountType"); type != nullptr && !type->is_null()) {
    if (type->is_string()) {
      const auto parsed = ParseSocialAccountType(type->get<std::string>());
      if (!parsed) throw std::invalid_argument("social response: unknown account type");
      response.SocialAccountType = *parsed;
    } else {
      // The number is cast without a look at the name table, so 9 is kept as a type without a name
      // and NameOrNumber writes it as "9". An unknown name, by contrast, throws above.
      response.SocialAccountType = static_cast<SocialAccountTypes>(ReadInt32(*type, "social response account type"));
    }
  }
  response.Result = ReadOptionalText(pJson, "Result", "social response");
  return response;
}

PluginError PluginError::FromJson(const nlohmann::json& pJson) {
  RequireObject(pJson, "payment failure");
  PluginError error;
  // An absent or null code leaves ErrorCode at 0.
  if (const auto* code = FindMemberIgnoreCase(pJson, "ErrorCode"); code != nullptr && !code->is_null()) {
    error.ErrorCode = ReadInt32(*code, "payment failure code");
  }
  error.Description = ReadOptionalText(pJson, "Description", "payment failure");
  return error;
}

// Checks the kinds of the members but not their presence; a missing account id is rejected later,
// in FromLoginData. HasBind must be text here, so a JSON true throws.
LoginDataJsonFormat LoginDataJsonFormat::FromJson(const nlohmann::json& pJson) {
  RequireObject(pJson, "login data");
  LoginDataJsonFormat data;
  data.VykId = ReadOptionalText(pJson, "VykId", "login data");
  data.AccessKey = ReadOptionalText(pJson, "AccessKey", "login data");
  data.DeviceId = ReadOptionalText(pJson, "DeviceId", "login data");
  data.Email = ReadOptionalText(pJson, "Email", "login data");
  data.HasBind = ReadOptionalText(pJson, "HasBind", "login data");
  data.LoginType = ReadOptionalText(pJson, "LoginType", "login data");
  return data;
}

CheckIsBoundDataJsonFormat CheckIsBoundDataJsonFormat::FromJson(const nlohmann::json& pJson) {
  RequireObject(pJson, "bound account");
  CheckIsBoundDataJsonFormat data;
  data.AccountId = ReadOptionalText(pJson, "AccountId", "bound account");
  if (const auto* bound = FindMemberIgnoreCase(pJson, "IsBound"); bound != nullptr && !bound->is_null()) {
    if (!bound->is_boolean()) throw std::invalid_argument("bound account: IsBound is not a flag");
    data.IsBound = bound->get<bool>();
  }
  return data;
}

TolvLoginData TolvLoginData::FromLoginData(const LoginDataJsonFormat& pData) {
  if (!pData.VykId || pData.VykId->empty()) throw std::invalid_argument("login data: no account id");
  const std::string& text = *pData.VykId;
  int64_t id = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // Decimal digits with an optional leading minus, nothing else (no blanks, no plus sign).
  const auto [end, error] = std::from_chars(first, last, id, 10);
  // Both tests are needed. "12a" parses as 12 without an error but stops before the end, while
  // 9223372036854775808 is all digits and sets the out-of-range error.
  if (error != std::errc() || end != last) throw std::invalid_argument("login data: the account id is no decimal integer");
  TolvLoginData login;
  login.VykId = id;
  login.AccessKey = pData.AccessKey.value_or(std::string());
  login.DeviceId = pData.DeviceId.value_or(std::string());
  login.Email = pData.Email.value_or(std::string());
  login.HasBind = pData.HasBind && *pData.HasBind == "1";
  // An absent login type becomes an empty string here, replacing the record's default of "Guest".
  login.LoginType = pData.LoginType.value_or(std::string());
  return login;
}

// Run this on the raw text before parsing: the name table knows GameCenter but not
// applegamecenter, which CheckIsBoundFromJson would reject.
std::string PrepareCheckIsBoundText(std::string pText) {
  static constexpr std::string_view kFrom = "applegamecenter";
  static constexpr std::string_view kTo = "gamecenter";
  size_t at = 0;
  while ((at = pText.find(kFrom, at)) != std::string::npos) {
    pText.replace(at, kFrom.size(), kTo);
    // Resuming after the inserted text keeps the scan to a single pass, so replaced text is not
    // examined again: "appleapplegamecenter" ends as "applegamecenter".
    at += kTo.size();
  }
  return pText;
}

std::map<SocialAccountTypes, int32_t> CheckIsBoundFromJson(const nlohmann::json& pJson) {
  RequireObject(pJson, "bound check");
  std::map<SocialAccountTypes, int32_t> result;
  for (auto it = pJson.begin(); it != pJson.end(); ++it) {
    const auto type = ParseSocialAccountType(it.key());
    if (!type) throw std::invalid_argument("bound check: a member names no account type");
    // Spellings that differ in letter case share one map entry and the last in key order wins:
    // {"Facebook": 1, "facebook": 0} gives 0. A null value throws here instead of counting as
    // absent.
    result[*type] = ReadInt32(it.value(), "bound check value");
  }
  return result;
}

// Apart from storePrice, the members must be text, prices and points included; a product that
// sends pc_point as a number throws.
TolvStoreData TolvStoreData::FromJson(const nlohmann::json& pJson) {
  RequireObject(pJson, "store product");
  static constexpr const char* kWhat = "store product";
  TolvStoreData data;
  data.Id = ReadOptionalText(pJson, "pc_id", kWhat);
  data.Name = ReadOptionalText(pJson, "pc_name", kWhat);
  data.Point = ReadOptionalText(pJson, "pc_point", kWhat);
  data.Type = ReadOptionalText(pJson, "pc_type", kWhat);
  data.Flag = ReadOptionalText(pJson, "pc_flag", kWhat);
  data.Selected = ReadOptionalText(pJson, "pc_selected", kWhat);
  data.CreditRate = ReadOptionalText(pJson, "pc_credit_rate", kWhat);
  data.PriceUsd = ReadOptionalText(pJson, "pcc_price_usd", kWhat);
  data.PriceCfg = ReadOptionalText(pJson, "pcc_price_cfg", kWhat);
  data.ThirdPartyId = ReadOptionalText(pJson, "pcc_third_party_id", kWhat);
  data.FreePoints = ReadOptionalText(pJson, "pc_free_point", kWhat);
  data.Memo = ReadOptionalText(pJson, "pcc_memo", kWhat);
  data.CurrencyCode = ReadOptionalText(pJson, "currency", kWhat);
  // An absent or null price stays 0, so 0 does not tell a free product from one without a price.
  if (const auto* price = FindMemberIgnoreCase(pJson, "storePrice"); price != nullptr && !price->is_null()) {
    if (!price->is_number()) throw std::invalid_argument("store product: \"storePrice\" is not a number");
    data.StorePrice = price->get<float>();
  }
  data.FormattedPrice = ReadOptionalText(pJson, "formattedPrice", kWhat);
  return data;
}

ProductData ProductData::FromJson(const nlohmann::json& pJson) {
  RequireObject(pJson, "product list");
  ProductData data;
  const auto* products = FindMemberIgnoreCase(pJson, "products");
  if (products == nullptr || products->is_null()) return data;
  if (!products->is_array()) throw std::invalid_argument("product list: \"products\" is not an array");
  // One unreadable product throws out of the loop and the whole list is lost, including products
  // already read. A null element counts as unreadable, unlike a null list.
  for (const auto& product : *products) data.products.push_back(TolvStoreData::FromJson(product));
  return data;
}

TolvAppConfigData TolvAppConfigData::FromJson(const nlohmann::json& pJson) {
  if (!pJson.is_object()) throw std::invalid_argument("platform configuration: not an object");
  TolvAppConfigData data;
  if (auto url = ReadUrlSection(pJson, "Update")) data.Update = AppConfigUpdateData{*url};
  if (auto url = ReadUrlSection(pJson, "Server")) data.Server = AppConfigServerData{*url};
  if (const auto* selection = FindMemberIgnoreCase(pJson, "RealmSelection"); selection != nullptr && !selection->is_null()) {
    if (!selection->is_number_integer()) {
      throw std::invalid_argument("platform configuration: \"realmSelection\" is not an integer");
    }
    // ReadInt32 adds the range check, so 2147483648 passes the integer test above and still throws
    // here.
    data.RealmSelection = ReadInt32(*selection, "platform configuration realm selection");
  }
  data.RealmIds = ReadText(pJson, "RealmIds", "platform configuration");
  data.MarketingCampaignId = ReadText(pJson, "MarketingCampaignId", "platform configuration");
  return data;
}

// An entry in the requested language wins even when a blank entry stands before it, so the
// fallback is just remembered until the loop ends. With Android entries "De" and "En", the code
// "Fr" gives "En"; add a blank entry and "Fr" gives that one instead.
const TolvSettingsMap::Mapping* TolvSettingsMap::GetMappingByTargetLanguage(std::string_view pLanguageCode) const {
  const Mapping* fallback = nullptr;
  for (const auto& entry : mapping) {
    if (entry.platform != SupportedPlatforms::Android) continue;
    if (entry.language.empty()) {
      if (fallback == nullptr) fallback = &entry;
      continue;
    }
    if (EqualsIgnoreCase(entry.language, pLanguageCode)) return &entry;
  }
  if (fallback != nullptr) return fallback;
  // Ends the recursion: the second look-up runs with "En" and stops here if it finds nothing, so
  // the function calls itself at most once.
  if (EqualsIgnoreCase(pLanguageCode, "En")) return nullptr;
  return GetMappingByTargetLanguage("En");
}

// Unlike the language look-up, this considers entries of every platform and compares letter case.
// Where two entries share a game id, their order in the vector decides.
const TolvSettingsMap::Mapping* TolvSettingsMap::GetMappingByGameId(std::string_view pGameId) const {
  for (const auto& entry : mapping) {
    if (entry.settings.gameId == pGameId) return &entry;
  }
  return nullptr;
}

}  // namespace vyk::sdk
