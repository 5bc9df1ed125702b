#pragma once
// CombatResultsJSONData: the combat result parameters of CombatResults.tsv, "ID" -> "VALUE" (a
// number or a percentage), one entry per row with an "ID" in row order (repeats kept), written
// as "CombatResults.json".

#include <string>
#include <string_view>
#include <vector>

#include "data/core/DictionaryExtensions.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

class CSVData;

class CombatResultsJSONData {
 public:
  static constexpr std::string_view COMBAT_RESULTS_SOURCE = "CombatResults.tsv";
  static constexpr std::string_view COMBAT_RESULTS_OUTPUT = "CombatResults.json";

  explicit CombatResultsJSONData(const CSVData& pCombatResultsParameters);
  // {"combatResultData": [{"Id": .., "Value": ..}]}
  std::string SerializeJson() const;
  const std::vector<quillon::GenericFloatData>& Data() const { return combatResultData; }

  // [{"Id": .., "Value": ..}] of a list of named numbers.
  static JsonView::Json GenericFloatJson(const std::vector<quillon::GenericFloatData>& pList);

 private:
  std::vector<quillon::GenericFloatData> combatResultData;
};

}  // namespace vyk::import
