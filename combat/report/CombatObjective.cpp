/*
 * Turns one bounty entry of a combat result into display data. The constructor copies the numbers
 * and the matching objective row out of the script table; ToModelContext then finds the display
 * package by the resolved reference and sends its text ids through Substitute. Game data is passed
 * into each call and not kept.
 */
#include "combat/report/CombatObjective.h"

#include <algorithm>
#include <vector>

#include "app/services/IGameData.h"
#include "combat/report/ResultTable.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

using result_table::NumberOf;

CombatObjective::CombatObjective(const lua::LuaRef& pEntry, const IGameData& pGameData)
    : currentProgress(NumberOf<int64_t>(pEntry.RawGet("p"))), scaledTarget(NumberOf<int64_t>(pEntry.RawGet("st"))) {
  const std::string name = pEntry.RawGet("o").AsString().value_or("");
  // An unknown name or a row without objectives leaves data empty; the entry's own name then
  // serves as reference.
  if (auto row = pGameData.GetObjectives(name); row && !row->objectives.empty()) data = row->objectives.front();
  reference = data ? data->ParentReference.value_or(name) : name;
}

std::string CombatObjective::Substitute(const std::string& pTextId, const IGameData& pGameData) const {
  if (pTextId.empty()) return {};
  std::vector<std::string> keys{"{current}", "{target}"};
  // Only the text is capped: progress 12 of 10 shows 10, while "currentAmount" stays 12 and
  // "progress" 1.2.
  std::vector<std::string> values{GameText::GetAmountStringOf(std::min(currentProgress, scaledTarget)),
                                  GameText::GetAmountStringOf(scaledTarget)};
  auto conditions = pGameData.Conditions();
  if (data && data->Condition && !data->Condition->empty() && conditions) {
    if (auto list = conditions->GetConditions(*data->Condition)) {
      for (size_t i = 0; i < list->size(); ++i) {
        // Placeholders count from 1, so index 0 fills "{ConditionValue1}". Key and value are
        // pushed as a pair to keep both lists aligned.
        keys.push_back("{ConditionValue" + std::to_string(i + 1) + "}");
        values.push_back(GameText::GetAmountStringOf(static_cast<double>((*list)[i].Value)));
      }
    }
  }
  return GameText::GetSubstitution(pTextId, keys, values);
}

library::ValueDictionaryPtr CombatObjective::ToModelContext(const IGameData& pGameData) const {
  auto packages = pGameData.DisplayPackages();
  auto entry = [&](const char* pKey) {
    return packages ? packages->GetFromObjectiveName(reference).Get(pKey) : std::string();
  };
  auto dictionary = std::make_shared<library::ValueDictionary>();
  (*dictionary)["description"] = Substitute(entry("LocDescriptionReference"), pGameData);
  (*dictionary)["progressString"] = Substitute(entry("LocProgressFormatReference"), pGameData);
  (*dictionary)["progress"] = GetProgress();
  (*dictionary)["targetAmount"] = scaledTarget;
  (*dictionary)["currentAmount"] = currentProgress;
  (*dictionary)["completed"] = IsComplete();
  (*dictionary)["objectiveRef"] = reference;
  (*dictionary)["ShowGoto"] = entry("ShowGoto");
  return dictionary;
}

}  // namespace vyk::quillon
