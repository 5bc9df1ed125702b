/*
 * Parses JSON text into whole tables, registering the permitted subtypes first and reporting
 * reader failures as one error type.
 */
#include "data/core/GameDataJson.h"

#include <exception>
#include <mutex>

#include "data/core/EquipmentGameData.h"
#include "data/core/GameData.h"

namespace vyk::quillon {

void GameDataJson::RegisterAllowedTypes() {
  static std::once_flag once;
  // Concurrent first callers wait here until the shared list is filled; later calls skip the
  // lambda.
  std::call_once(once, [] {
    auto& allowed = library::JsonHelpers::AllowedTypes();
    allowed.Allow<data::SkillScaleData, data::SkillActionData>();
    allowed.Allow<data::SkillScaleData, data::SkillModifierData>();
    allowed.Allow<data::SkillScaleData, data::SkillConditionData>();
    allowed.Allow<data::SkillScaleData, data::SkillBoostData>();
  });
}

template <class T>
T GameDataJson::Read(std::string_view pJsonData) {
  // Must precede parsing, or a "$type" in skill data could be refused.
  RegisterAllowedTypes();
  try {
    return library::JsonHelpers::DefaultSerializationHelper().DeserializeJson<T>(pJsonData);
  } catch (const std::exception& failure) {
    // Keeps the reader's reason after the prefix.
    throw GameDataLoadError(std::string("The JSON game data table could not be read: ") + failure.what());
  }
}

// The template body is visible only here, so a table type read from another source file needs its
// own line, or linking fails.
template data::MercenariesData GameDataJson::Read<data::MercenariesData>(std::string_view);
template data::SkillDataRoot GameDataJson::Read<data::SkillDataRoot>(std::string_view);
template data::MarchlessPvEData GameDataJson::Read<data::MarchlessPvEData>(std::string_view);
template data::EquipmentTableJson GameDataJson::Read<data::EquipmentTableJson>(std::string_view);
template data::TechDataStorage GameDataJson::Read<data::TechDataStorage>(std::string_view);

}  // namespace vyk::quillon
