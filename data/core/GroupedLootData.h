#pragma once
// GroupedLootData<T>: a shape offered to loot tables: scored formulas and the rows of each
// named group.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon {

template <class T>
struct GroupedLootData {
  struct ScoredFormula {
    ScoredFormula() = default;
    ScoredFormula(int32_t pScore, std::string pFormula) : Score(pScore), Formula(std::move(pFormula)) {}
    int32_t Score = 0;
    std::string Formula;
  };

  GroupedLootData() = default;
  GroupedLootData(std::vector<ScoredFormula> pFormulaList, data::Map<std::string, std::vector<T>> pGroups)
      : formulaList(std::move(pFormulaList)), groups(std::move(pGroups)) {}

  std::vector<ScoredFormula> formulaList;
  data::Map<std::string, std::vector<T>> groups;
};

}  // namespace vyk::quillon
