/*
 * Answers look-ups by name and id over one decoded table and computes reward amounts from its
 * per-level values. The constructor regroups the account platform records by language and
 * platform; the other queries read the storage directly. Work that starts from type names first
 * turns them into ids, through GetIdFromTypeName for the type and SubTypeOf for the sub type, and
 * then uses the same id-based code. Nothing changes after construction, so returned references and
 * pointers into the table stay good while it lives.
 */
#include "data/core/GlobalTypeGameData.h"

#include "app/services/ScriptingTag.h"
#include "codec/tables/TableCodec.h"
#include "core/SceneObjectExtensions.h"
#include "core/SaturatingCast.h"
#include "data/core/GameData.h"
#include "records/CSVToJSONUtil.h"

namespace vyk::quillon {

GlobalTypeGameData::GlobalTypeGameData(data::GlobalTypeGameDataStorage pStorage) : storage(std::move(pStorage)) {
  for (const auto& record : storage.tolvData) {
    // Records without a language or platform are filed under the empty text. Assignment, not
    // insertion, lets a later record replace an earlier one.
    tolvDataByLanguageThenPlatform[record.Language.value_or("")][record.Platform.value_or("")] = record;
  }
}

std::shared_ptr<const GlobalTypeGameData> GlobalTypeGameData::Create(const std::string& pBinaryData) {
  auto decoded = codec::DecodeTable<data::GlobalTypeGameDataStorage>(pBinaryData);
  if (!decoded) throw GameDataLoadError(decoded.error().message);
  return std::make_shared<const GlobalTypeGameData>(std::move(decoded).value());
}

std::optional<std::string> GlobalTypeGameData::GetTypeNameFromID(int32_t pId) const {
  auto found = storage.typeById.find(pId);
  // An id stored without a name also answers none.
  return found == storage.typeById.end() ? std::nullopt : found->second;
}

int32_t GlobalTypeGameData::GetIdFromTypeName(std::string_view pTypeName) const {
  auto found = storage.idByType.find(pTypeName);
  if (found == storage.idByType.end()) {
    throw GlobalTypeError("Could not find GlobalType for type name '" + std::string(pTypeName) + "'");
  }
  return found->second;
}

int32_t GlobalTypeGameData::GetResourceIdFromTypeName(std::string_view pResourceTypeName) const {
  auto found = storage.resourceIdByType.find(pResourceTypeName);
  // 0 also stands for a name stored with the id 0; callers can't tell the two apart.
  return found == storage.resourceIdByType.end() ? 0 : found->second;
}

std::string GlobalTypeGameData::GetResourceTypeNameFromId(int32_t pResourceId) const {
  // A linear scan, as the table maps only from name to id.
  for (const auto& [name, id] : storage.resourceIdByType) {
    if (id == pResourceId) return name;
  }
  return {};
}

std::vector<std::string> GlobalTypeGameData::GetResourceTypes() const {
  std::vector<std::string> names;
  names.reserve(storage.resourceIdByType.size());
  for (const auto& entry : storage.resourceIdByType) names.push_back(entry.first);
  return names;
}

// Resources have ids in the table; sub types of other types are identified by the hash of their
// name. An unknown resource therefore gives 0 without an error, while an unknown name of another
// type still gives its hash.
int32_t GlobalTypeGameData::SubTypeOf(std::string_view pType, std::string_view pSubType) const {
  return pType == "Resource" ? GetResourceIdFromTypeName(pSubType) : CSVToJSONUtil::GetStringHash(pSubType);
}

data::Obtainable GlobalTypeGameData::CreateObtainableFromGlobalTypes(std::string_view pTypeName,
                                                                     std::string_view pSubTypeName,
                                                                     int64_t pAmount) const {
  // Resolved first, so an unknown type name throws before the sub type is looked at.
  const int32_t type = GetIdFromTypeName(pTypeName);
  return data::Obtainable{type, SubTypeOf(pTypeName, pSubTypeName), pAmount};
}

int64_t GlobalTypeGameData::GetValueByType(int32_t pType, int32_t pTypeRefId, int64_t pValueKey) const {
  auto type = storage.valueLookup.find(pType);
  // Each level of the nested maps may be absent or stored empty; both read as 0.
  if (type == storage.valueLookup.end() || !type->second) return 0;
  auto reference = type->second->find(pTypeRefId);
  if (reference == type->second->end() || !reference->second) return 0;
  auto value = reference->second->find(pValueKey);
  return value == reference->second->end() ? 0 : value->second;
}

int64_t GlobalTypeGameData::GetRelativeAmount(int32_t pType, int32_t pSubType, float pMultiplier,
                                              int32_t pLevel) const {
  // The base stays 1 when the type or sub type has no value table, so the multiplier itself is the
  // amount: 250 gives 250. With a table, the level's value is scaled: 400 at a multiplier of 0.5
  // gives 200. A table without the requested level gives 0, not the bare multiplier.
  float base = 1.0F;
  auto type = storage.valueLookup.find(pType);
  if (type != storage.valueLookup.end() && type->second) {
    auto reference = type->second->find(pSubType);
    if (reference != type->second->end() && reference->second) {
      auto value = reference->second->find(static_cast<int64_t>(pLevel));
      base = value == reference->second->end() ? 0.0F : static_cast<float>(value->second);
    }
  }
  // Single precision holds whole numbers exactly only up to 16,777,216; larger amounts may be
  // rounded.
  return library::SaturatingCast<int64_t>(base * pMultiplier);
}

int64_t GlobalTypeGameData::GetRelativeAmount(std::string_view pType, std::string_view pSubType, float pMultiplier,
                                              int32_t pLevel) const {
  const int32_t type = GetIdFromTypeName(pType);
  return GetRelativeAmount(type, SubTypeOf(pType, pSubType), pMultiplier, pLevel);
}

int64_t GlobalTypeGameData::GetRelativeObtainableAmount(const data::RelativeObtainable& pObtainable,
                                                        int32_t pLevel) const {
  return GetRelativeAmount(pObtainable.Type, pObtainable.SubType, pObtainable.Multiplier, pLevel);
}

std::shared_ptr<const data::SkillScaleData> GlobalTypeGameData::GetCombatCategoryScale(
    std::string_view pCategoryName) const {
  auto found = storage.scaleDataByCategory.find(pCategoryName);
  return found == storage.scaleDataByCategory.end() ? nullptr : found->second;
}

bool GlobalTypeGameData::TryGetTelemetryButtonName(std::string_view pObjectName, std::string_view pTransformPath,
                                                   const std::optional<std::string>& pScriptingTagId,
                                                   std::string& pTelemetryName) const {
  // Writes pTelemetryName only on a hit, so the caller's text survives a complete miss. An entry
  // without a text counts as a miss and lets the next map be tried.
  auto take = [&](const data::Map<std::string, data::Text>& pMap, std::string_view pKey) {
    auto found = pMap.find(pKey);
    if (found == pMap.end() || !found->second) return false;
    pTelemetryName = *found->second;
    return true;
  };
  if (take(storage.telemetryButtonBySceneObjectName, pObjectName)) return true;
  if (take(storage.telemetryButtonByFullPath, pTransformPath)) return true;
  return pScriptingTagId && take(storage.telemetryButtonByScriptingTag, *pScriptingTagId);
}

bool GlobalTypeGameData::TryGetTelemetryButtonName(const engine::GameObject& pButton,
                                                   std::string& pTelemetryName) const {
  std::optional<std::string> tag;
  // An empty raw id leaves the tag unset, so the tag map is never searched with an empty key.
  if (const auto* scripting = pButton.GetComponent<ScriptingTag>(); scripting != nullptr && !scripting->GetRawID().empty()) {
    tag = scripting->GetRawID();
  }
  return TryGetTelemetryButtonName(pButton.name(), library::SceneObjectExtensions::GetTransformPath(&pButton, 50), tag,
                                   pTelemetryName);
}

const data::TOLVData& GlobalTypeGameData::GetTOLVDataForLanguage(std::string_view pLanguage) const {
  // These are standard unordered maps with plain string keys, whose find needs a std::string,
  // hence the temporary copies here and below.
  auto language = tolvDataByLanguageThenPlatform.find(std::string(pLanguage));
  if (language != tolvDataByLanguageThenPlatform.end()) {
    auto platform = language->second.find(std::string(PLATFORM));
    if (platform != language->second.end()) return platform->second;
  }
  // Reached both for an unknown language and for a known one without a record for PLATFORM.
  throw GlobalTypeError("No account platform settings for the language '" + std::string(pLanguage) + "' on " +
                        std::string(PLATFORM));
}

}  // namespace vyk::quillon
