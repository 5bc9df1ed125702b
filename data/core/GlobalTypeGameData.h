#pragma once
// GlobalTypeGameData: the table of cross-cutting names and numbers ("GlobalType.bytes"): the
// obtainable type ids by name, the resource ids by name, per-level value tables, combat
// categories, generic obtainable sub types, telemetry button names and the account
// platform's per-language settings.
//
// Guarantees:
//   - GetIdFromTypeName (and everything built on it) throws GlobalTypeError for a type name
//     the table lacks; a sub-type name hashing to 0 (the empty name) throws
//     ZeroHashError. Every other look-up answers null, 0, the empty text or false for an
//     absent entry.
//   - GetTOLVDataForLanguage throws GlobalTypeError when the language, or "Android" under
//     it, has no record; of two records with one language and platform the later wins.
//   - GetRelativeAmount computes in single precision and converts through the saturating
//     cast, so a product beyond the 64-bit range gives the nearest limit, not undefined
//     behaviour.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/GlobalTypeGameDataStorage.h"
#include "records/Obtainable.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

class GlobalTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The base class of the global type table (it has no members of its own).
class GlobalTypeData {
 public:
  virtual ~GlobalTypeData() = default;
};

class GlobalTypeGameData final : public GlobalTypeData {
 public:
  static constexpr std::string_view PLATFORM = "Android";

  explicit GlobalTypeGameData(data::GlobalTypeGameDataStorage pStorage);

  static std::shared_ptr<const GlobalTypeGameData> Create(const std::string& pBinaryData);

  const data::GlobalTypeGameDataStorage& Storage() const { return storage; }

  // The type name of an id, none when absent.
  std::optional<std::string> GetTypeNameFromID(int32_t pId) const;
  int32_t GetIdFromTypeName(std::string_view pTypeName) const;
  // 0 when absent.
  int32_t GetResourceIdFromTypeName(std::string_view pResourceTypeName) const;
  // The first name of the id in the map's order; empty when none.
  std::string GetResourceTypeNameFromId(int32_t pResourceId) const;
  std::vector<std::string> GetResourceTypes() const;
  data::Obtainable CreateObtainableFromGlobalTypes(std::string_view pTypeName, std::string_view pSubTypeName,
                                                   int64_t pAmount) const;
  // 0 when the key, the type or the reference is absent.
  int64_t GetValueByType(int32_t pType, int32_t pTypeRefId, int64_t pValueKey) const;
  int64_t GetRelativeAmount(int32_t pType, int32_t pSubType, float pMultiplier, int32_t pLevel) const;
  int64_t GetRelativeAmount(std::string_view pType, std::string_view pSubType, float pMultiplier,
                            int32_t pLevel) const;
  int64_t GetRelativeObtainableAmount(const data::RelativeObtainable& pObtainable, int32_t pLevel) const;
  const std::vector<std::string>& GetCombatCategoryIds() const { return storage.combatCategories; }
  // Null when absent.
  std::shared_ptr<const data::SkillScaleData> GetCombatCategoryScale(std::string_view pCategoryName) const;
  const data::Map<int32_t, std::optional<std::vector<int32_t>>>& GetGenericObtainableSubTypesByType() const {
    return storage.genericObtainableSubTypeByType;
  }
  // The telemetry name of a pressed button: by its object's name, then by its path in the
  // scene (at most 50 parents, "/"-joined), then by its scripting tag (when it has one).
  bool TryGetTelemetryButtonName(std::string_view pObjectName, std::string_view pTransformPath,
                                 const std::optional<std::string>& pScriptingTagId, std::string& pTelemetryName) const;
  // The same for the pressed button's scene object (its name, its path of at most 50 parents,
  // its ScriptingTag when it has one with an id).
  bool TryGetTelemetryButtonName(const engine::GameObject& pButton, std::string& pTelemetryName) const;
  const data::TOLVData& GetTOLVDataForLanguage(std::string_view pLanguage) const;

 private:
  int32_t SubTypeOf(std::string_view pType, std::string_view pSubType) const;

  data::GlobalTypeGameDataStorage storage;
  std::unordered_map<std::string, std::unordered_map<std::string, data::TOLVData>> tolvDataByLanguageThenPlatform;
};

}  // namespace vyk::quillon
