#pragma once
// Small fixtures of the logic tests: probability trees written by hand, a generator that gives a
// scripted sequence, a condition evaluator that answers from a table and records what it was
// asked, and a script table over a plain dictionary.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/ISharedConditionScripting.h"
#include "core/IRandom.h"
#include "records/ConditionDataStorage.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "logic/conditions/IConditionEvaluator.h"

namespace vyk::quillon::testing {

inline data::Condition MakeCondition(std::optional<std::string> pType, std::optional<std::string> pSubType,
                                     std::optional<std::string> pOperation, float pValue) {
  data::Condition condition;
  condition.Type = std::move(pType);
  condition.SubType = std::move(pSubType);
  condition.ValueOperation = std::move(pOperation);
  condition.Value = pValue;
  return condition;
}

inline std::shared_ptr<data::ProbabilityLeaf> Leaf(std::string pReference, int32_t pWeight, std::string pCondition = "",
                                                   float pValue = 1, std::string pType = "Item") {
  auto leaf = std::make_shared<data::ProbabilityLeaf>();
  leaf->Reference = std::move(pReference);
  leaf->Weight = pWeight;
  if (!pCondition.empty()) leaf->Condition = std::move(pCondition);
  leaf->Type = std::move(pType);
  leaf->Value = pValue;
  return leaf;
}

inline std::shared_ptr<data::ProbabilityBranch> Branch(std::string pReference, int32_t pWeight, int32_t pCount,
                                                       bool pDuplicates,
                                                       std::vector<std::shared_ptr<data::ProbabilityTreeData>> pChildren) {
  auto branch = std::make_shared<data::ProbabilityBranch>();
  branch->Reference = std::move(pReference);
  branch->Weight = pWeight;
  branch->Count = pCount;
  branch->Duplicates = pDuplicates;
  branch->children = std::move(pChildren);
  return branch;
}

// Range(start, end) gives the next scripted value and records the end it was asked for.
class ScriptedRandom final : public library::IRandom {
 public:
  explicit ScriptedRandom(std::deque<int32_t> pValues) : values(std::move(pValues)) {}
  float value() override { return 0; }
  int32_t Range(int32_t pStart, int32_t pEnd) override {
    ends.push_back(pEnd);
    if (values.empty()) return pStart;
    const int32_t next = values.front();
    values.pop_front();
    return next;
  }
  float Range(float pStart, float /*pEnd*/) override { return pStart; }
  int32_t Next() override { return 0; }

  std::deque<int32_t> values;
  std::vector<int32_t> ends;
};

class DictionaryScriptTable final : public IScriptTable {
 public:
  void Set(const std::string& pKey, const library::Value& pValue) override { values[pKey] = pValue; }
  library::Value Get(const std::string& pKey) const override {
    auto found = values.find(pKey);
    return found == values.end() ? library::Value() : found->second;
  }
  std::map<std::string, library::Value> values;
};

// Answers each set from its table (unknown sets: defaultVerdict); records the name and the
// "Target" of the table it was given, and counts the evaluations of each set.
class TableConditionEvaluator final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>& pContext) override {
    asked.push_back(pCondition + "@" + (pContext ? pContext->Get("Target").ToString() : std::string("none")));
    ++counts[pCondition];
    auto found = verdicts.find(pCondition);
    return found == verdicts.end() ? defaultVerdict : found->second;
  }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override {
    return EvaluateCondition(pCondition, std::shared_ptr<IScriptTable>());
  }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override {
    ++contextsMade;
    return std::make_shared<DictionaryScriptTable>();
  }

  SimFluidContext context;
  std::map<std::string, bool> verdicts;
  bool defaultVerdict = true;
  std::vector<std::string> asked;
  std::map<std::string, int> counts;
  int contextsMade = 0;
};

}  // namespace vyk::quillon::testing
