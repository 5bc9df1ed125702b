#include "account/PlatformSettings.h"

#include <exception>
#include <stdexcept>

#include "core/BoundedJson.h"
#include "core/FileSystem.h"
#include "log/Debug.h"

namespace vyk::quillon {
namespace {

std::string Text(const nlohmann::json& pObject, const char* pKey) {
  const auto it = pObject.find(pKey);
  if (it == pObject.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::invalid_argument(std::string("platform settings: \"") + pKey + "\" is not a text");
  return it->get<std::string>();
}

const nlohmann::json* Object(const nlohmann::json& pObject, const char* pKey) {
  const auto it = pObject.find(pKey);
  if (it == pObject.end() || it->is_null()) return nullptr;
  if (!it->is_object()) throw std::invalid_argument(std::string("platform settings: \"") + pKey + "\" is not an object");
  return &*it;
}

sdk::TolvSettings ReadTolvSettings(const nlohmann::json* pObject) {
  sdk::TolvSettings settings;
  if (pObject == nullptr) return settings;
  settings.gameId = Text(*pObject, "gameId");
  settings.secretKey = Text(*pObject, "secretKey");
  settings.enhancedSecretKey = Text(*pObject, "enhancedSecretKey");
  return settings;
}

sdk::SupportedPlatforms ReadPlatform(const nlohmann::json& pEntry) {
  const std::string name = Text(pEntry, "platform");
  if (name == "Android") return sdk::SupportedPlatforms::Android;
  if (name == "IPhone") return sdk::SupportedPlatforms::IPhone;
  if (name.empty() || name == "Unknown") return sdk::SupportedPlatforms::Unknown;
  throw std::invalid_argument("platform settings: unknown \"platform\"");
}

sdk::TolvSettingsMap ReadTolvSettingsMap(const nlohmann::json& pMap) {
  sdk::TolvSettingsMap map;
  map.globalFallback = ReadTolvSettings(Object(pMap, "globalFallback"));
  if (const auto it = pMap.find("mapping"); it != pMap.end() && !it->is_null()) {
    if (!it->is_array()) throw std::invalid_argument("platform settings: \"mapping\" is not an array");
    for (const auto& entry : *it) {
      if (!entry.is_object()) throw std::invalid_argument("platform settings: a mapping is not an object");
      sdk::TolvSettingsMap::Mapping mapping;
      mapping.platform = ReadPlatform(entry);
      mapping.language = Text(entry, "language");
      mapping.settings = ReadTolvSettings(Object(entry, "settings"));
      map.mapping.push_back(std::move(mapping));
    }
  }
  return map;
}

nlohmann::json ParseObject(std::string_view pText) {
  nlohmann::json json;
  try {
    json = library::BoundedJson::Parse<nlohmann::json>(pText);
  } catch (const nlohmann::json::exception&) {
    throw std::invalid_argument("platform settings: not JSON");
  }
  if (!json.is_object()) throw std::invalid_argument("platform settings: not an object");
  return json;
}

}  // namespace

sdk::TolvSettingsMap PlatformSettings::TolvSettingsMapFromJsonText(std::string_view pText) {
  return ReadTolvSettingsMap(ParseObject(pText));
}

PlatformSettings PlatformSettings::FromJsonText(std::string_view pText) {
  const nlohmann::json json = ParseObject(pText);
  PlatformSettings settings;
  settings.bridgeClass = Text(json, "bridgeClass");
  settings.secondBridgeClass = Text(json, "secondBridgeClass");
  if (const auto* map = Object(json, "tolvSettingsMap")) settings.tolvSettingsMap = ReadTolvSettingsMap(*map);
  if (const auto* guest = Object(json, "guestLogin")) {
    settings.guestLogin.endpoint = Text(*guest, "endpoint");
    settings.guestLogin.gameId = Text(*guest, "gameId");
    settings.guestLogin.publicKey = Text(*guest, "publicKey");
    settings.guestLogin.keyString = Text(*guest, "keyString");
  }
  settings.storePublicKey = Text(json, "storePublicKey");
  settings.attributionDeveloperKey = Text(json, "attributionDeveloperKey");
  settings.playStoreApplicationId = Text(json, "playStoreApplicationId");
  return settings;
}

PlatformSettings PlatformSettings::WithoutCredentials() {
  PlatformSettings settings;
  settings.bridgeClass = "local.platform.Bridge";
  settings.secondBridgeClass = "local.platform.GameSdk";
  return settings;
}

std::optional<PlatformSettings> PlatformSettings::Load(const std::string& pPath) {
  const auto text = library::FileSystem::ReadAllBytes(pPath);
  if (!text) {
    Debug::LogError("Tolv", "The platform settings file could not be read: " + pPath);
    return std::nullopt;
  }
  try {
    return FromJsonText(*text);
  } catch (const std::exception& failure) {
    Debug::LogError("Tolv", std::string("The platform settings file is unusable: ") + failure.what());
    return std::nullopt;
  }
}

}  // namespace vyk::quillon
