/*
 * Decodes the objective table, finds objective groups by name and scales an objective's target to
 * a level.
 */
#include "data/core/ObjectiveGameData.h"

#include "data/core/DisplayPackageDataExtensions.h"
#include "records/TableLookup.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

std::shared_ptr<const ObjectiveGameData> ObjectiveGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const ObjectiveGameData>(DecodeTableFile<data::ObjectiveGameDataStorage>(pBinaryData));
}

const data::ObjectiveData* ObjectiveGameData::GetObjectives(const std::string& pName) const {
  return FindRow(storage.objectivesByName, pName);
}

int64_t ObjectiveGameData::GetScaledTargetNumber(const data::Objective& pObjective, int32_t pLevel) {
  // The target passes through single precision, which holds every whole number exactly only up to
  // 16,777,216. An objective without a scale type passes an empty string.
  return DisplayUtilities::Scale(pLevel, static_cast<float>(pObjective.TargetNumber), pObjective.TargetScaleValue,
                                 pObjective.TargetScaleType.value_or(std::string()));
}

}  // namespace vyk::quillon
