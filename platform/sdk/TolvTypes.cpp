#include "platform/sdk/TolvTypes.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace vyk::sdk {
namespace {

constexpr std::array<std::pair<SocialAccountTypes, std::string_view>, 6> kNames{{
    {SocialAccountTypes::Guest, "Guest"},
    {SocialAccountTypes::Facebook, "Facebook"},
    {SocialAccountTypes::Google_Play, "Google_Play"},
    {SocialAccountTypes::GameCenter, "GameCenter"},
    {SocialAccountTypes::WeChat, "WeChat"},
    {SocialAccountTypes::Auto, "Auto"},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string ReadText(const nlohmann::json& pObject, const char* pKey) {
  const auto it = pObject.find(pKey);
  if (it == pObject.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::invalid_argument(std::string("platform configuration: \"") + pKey + "\" is not a text");
  return it->get<std::string>();
}

std::optional<std::string> ReadUrlSection(const nlohmann::json& pObject, const char* pKey) {
  const auto it = pObject.find(pKey);
  if (it == pObject.end() || it->is_null()) return std::nullopt;
  if (!it->is_object()) throw std::invalid_argument(std::string("platform configuration: \"") + pKey + "\" is not an object");
  return ReadText(*it, "url");
}

}  // namespace

std::string_view ToString(SocialAccountTypes pType) {
  for (const auto& [type, name] : kNames) {
    if (type == pType) return name;
  }
  return "Guest";
}

std::optional<SocialAccountTypes> ParseSocialAccountType(std::string_view pName) {
  for (const auto& [type, name] : kNames) {
    if (EqualsIgnoreCase(name, pName)) return type;
  }
  return std::nullopt;
}

TolvAppConfigData TolvAppConfigData::FromJson(const nlohmann::json& pJson) {
  if (!pJson.is_object()) throw std::invalid_argument("platform configuration: not an object");
  TolvAppConfigData data;
  if (auto url = ReadUrlSection(pJson, "update")) data.Update = AppConfigUpdateData{*url};
  if (auto url = ReadUrlSection(pJson, "server")) data.Server = AppConfigServerData{*url};
  if (const auto it = pJson.find("realmSelection"); it != pJson.end() && !it->is_null()) {
    if (!it->is_number_integer()) throw std::invalid_argument("platform configuration: \"realmSelection\" is not an integer");
    data.RealmSelection = it->get<int32_t>();
  }
  data.RealmIds = ReadText(pJson, "realmIds");
  data.MarketingCampaignId = ReadText(pJson, "marketingCampaignId");
  return data;
}

}  // namespace vyk::sdk
