/*
 * Each double keeps its state in public members, which a test fills beforehand or reads
 * afterwards. Lookups answer straight from these containers and give a neutral result for an
 * unknown key: 0, false or null. Requests to the manufacturing service only append to lists and
 * return a null task, so a test checks what was asked for and not how it ended.
 */
#pragma once
// Doubles of the production screens' tests: an inventory of counted (type, sub type) pairs, a
// manufacturing service that records the orders it is asked for, a condition evaluator answering
// from a set of met conditions, and game data with condition rows.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records/ConditionDataStorage.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PlayerHoldings.h"
#include "economy/production/IManufacturingManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "tests/economy/InventoryTestSupport.h"

namespace vyk::quillon::productiontest {

class CountedInventory final : public InventorySharedData {
 public:
  CountedInventory(std::initializer_list<std::pair<const std::pair<int32_t, int32_t>, int64_t>> pHeld) : held(pHeld) {}
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    // Derived from the quantity, so a pair held with 0 or a negative count is treated like one
    // that is missing.
    return GetObtainableQuantity(pType, pSubType) > 0;
  }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // Uses find because operator[] would insert the missing pair, which a const method cannot do.
    const auto found = held.find({pType, pSubType});
    return found != held.end() ? found->second : 0;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

class RecordingManager final : public manufacturing::IManufacturingManager {
 public:
  // Normal and instant starts go into the same list, so their relative order is kept and the
  // instant flag tells them apart.
  struct Order {
    int64_t building;
    int32_t index;
    int32_t amount;
    bool instant;
    // Lets a test compare the whole list of orders with an expected one.
    bool operator==(const Order&) const = default;
  };
  std::shared_ptr<network::ResponseTask> StartManufacturingForBuilding(int64_t pBuilding, int32_t pIndex,
                                                                       int32_t pAmount) override {
    orders.push_back({pBuilding, pIndex, pAmount, false});
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> StartInstantManufacturingForBuilding(int64_t pBuilding, int32_t pIndex,
                                                                            int32_t pAmount) override {
    orders.push_back({pBuilding, pIndex, pAmount, true});
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithItems(const std::string& pId,
                                                                     const library::OrderedMap<int32_t, int64_t>& pItems) override {
    // Writes one record per item, in the map's order: items {3: 2, 4: 1} for queue "q" give {"q",
    // 3, 2} and {"q", 4, 1}. An empty map leaves no trace of the call.
    for (const auto& [item, count] : pItems) speedUps.push_back({pId, item, count});
    return nullptr;
  }
  std::shared_ptr<library::ITask<void>> SpeedUpManufacturingWithPremium(const std::string& pId) override {
    premiums.push_back(pId);
    return nullptr;
  }
  std::vector<std::string> premiums;
  std::vector<Order> orders;
  struct SpeedUp {
    std::string queue;
    int32_t item;
    int64_t count;
    bool operator==(const SpeedUp&) const = default;
  };
  std::vector<SpeedUp> speedUps;
};

// Answers conditions by name from `met`; research (tech, level) pairs from `researchable`.
class SetEvaluator final : public IConditionEvaluator {
 public:
  // A reference cannot be null, so a caller that asks for the context gets an exception at once.
  SimFluidContext& Context() override { throw std::logic_error("no fluid context"); }
  // The script table is ignored; only the condition's name decides.
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override {
    return met.contains(pCondition);
  }
  // The failures argument is left untouched, so a false answer comes without a reason.
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return met.contains(pCondition); }
  // True only if every name is in `met`, and therefore true for an empty list. The check stops at
  // the first unmet condition.
  bool EvaluateConditions(const std::vector<std::string>& pConditions, Failures*) override {
    for (const auto& condition : pConditions) {
      if (!met.contains(condition)) return false;
    }
    return true;
  }
  // Both upgrade questions are answered with yes, whatever the building or level.
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t pTechID, int32_t pLevel, Failures*) override {
    // Counted before the answer, so refused questions are included.
    ++researchQuestions;
    return researchable.contains({pTechID, pLevel});
  }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }

  std::set<std::string> met;
  std::set<std::pair<int32_t, int32_t>> researchable;
  int researchQuestions = 0;
};

// The economy game data with condition rows by reference.
class ProductionGameData final : public economytest::EconomyGameData {
 public:
  // Gives null for a reference that was not added through AddCondition or put into the map
  // directly.
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    const auto found = conditions.find(pReference);
    return found != conditions.end() ? found->second : nullptr;
  }
  void AddCondition(const std::string& pReference) {
    auto row = std::make_shared<data::ConditionData>();
    row->Reference = pReference;
    // Adding the same reference again replaces the row; pointers handed out earlier keep the old
    // one.
    conditions[pReference] = row;
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::map<std::string, std::shared_ptr<const data::ConditionData>> conditions;
  std::shared_ptr<const DisplayPackageGameData> packages;  // none unless a test sets them
};

}  // namespace vyk::quillon::productiontest
