/*
 * Builds the player-facing texts of an objective and stores its saved progress as JSON. Both text
 * getters go through PackageText, which finds a text id in the display package and hands it to the
 * objective's own substitution method, where progress, target and condition values are filled in.
 */
#include "social/quests/objectives/IObjective.h"

#include <algorithm>
#include <string>

#include "core/OrderedMap.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"

namespace vyk::quillon::objectives {

namespace {

std::string PackageText(const IObjective& pObjective, const IGameData* pGameData, std::string_view pKey) {
  if (pGameData == nullptr) return {};
  const auto packages = pGameData->DisplayPackages();
  if (!packages) return {};
  const auto* row = pObjective.Data();
  // An objective whose row names a parent takes the parent's display package; without a row or a
  // parent its own reference is used.
  const std::string& reference = row && row->ParentReference ? *row->ParentReference : pObjective.DataReference();
  const std::string textId = packages->GetFromObjectiveName(reference).Get(pKey, "");
  return pObjective.SubstituteCurrentAndTargetProgressIntoString(textId, pGameData);
}

}  // namespace

std::string IObjective::GetLocalizedString(const IGameData* pGameData) const {
  return PackageText(*this, pGameData, "LocDescriptionReference");
}

std::string IObjective::GetLocalizedProgressString(const IGameData* pGameData) const {
  return PackageText(*this, pGameData, "LocProgressFormatReference");
}

std::string IObjective::SubstituteCurrentAndTargetProgressIntoString(const std::string& pTextId,
                                                                     const IGameData* pGameData) const {
  library::OrderedMap<std::string, std::string> substitutions;
  // Progress is capped at the target for display: 12 of 10 reads as 10 of 10, while
  // CurrentProgress itself stays 12.
  substitutions["{current}"] = GameText::GetAmountStringOf(std::min(CurrentProgress(), ScaledTarget()));
  substitutions["{target}"] = GameText::GetAmountStringOf(ScaledTarget());
  const auto* row = Data();
  if (row && row->Condition && !row->Condition->empty() && pGameData != nullptr) {
    if (const auto conditions = pGameData->Conditions()) {
      if (const auto list = conditions->GetConditions(*row->Condition)) {
        for (size_t i = 0; i < list->size(); ++i) {
          // Placeholders count from 1 in list order: conditions with the values 5 and 20 fill
          // {ConditionValue1} and {ConditionValue2}.
          substitutions["{ConditionValue" + std::to_string(i + 1) + "}"] =
              GameText::GetAmountStringOf(static_cast<double>((*list)[i].Value));
        }
      }
    }
  }
  return GameText::GetSubstitution(pTextId, substitutions);
}

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const SimObjectiveSave& pValue) {
  pContext.WriteMember(pOut, "currentProgress", pValue.currentProgress);
  pContext.WriteMember(pOut, "scaledTarget", pValue.scaledTarget);
}

// The member names must stay equal to those in WriteJson, or progress already saved is no longer
// found.
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, SimObjectiveSave& pValue) {
  pContext.ReadMember(pIn, "currentProgress", pValue.currentProgress);
  pContext.ReadMember(pIn, "scaledTarget", pValue.scaledTarget);
}

}  // namespace vyk::quillon::objectives
