/*
 * Replaces the services behind the game commands with in-memory doubles that a test fills through
 * public members and reads back after a script has run. Lookups search those containers at the
 * time of the call, so a test may change the answers between two scripts. Calls worth checking are
 * written as text into lists in the order they arrive, which lets one comparison cover both
 * arguments and order. Many of the remaining overrides hold no state and give a fixed empty answer
 * such as false, null or no value.
 */
#pragma once
// Stand-ins of the services the game commands reach: the player base's command targets, the
// static missions, the condition evaluator and the shared logic.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SimFluidContext.h"
#include "platform/engine/GameObject.h"
#include "scripting/commands/IBaseCommandTargets.h"
#include "scripting/commands/IStaticMissionTargets.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon::testing {

// The fields are public and mutable, so a test can change a building after handing it out and
// whoever shares the pointer sees the new value. The constructor takes id, type, level, slot: (20,
// 4, 1, 6) is building 20 of type 4 at level 1 in slot 6.
struct StandInBuilding final : IPlayerBaseBuilding {
  StandInBuilding(int64_t pId, int32_t pType, int32_t pLevel, int32_t pSlot, engine::GameObject* pObject = nullptr)
      : id(pId), type(pType), level(pLevel), slot(pSlot), object(pObject) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return id; }
  int32_t SlotId() const override { return slot; }
  engine::GameObject* SceneObject() const override { return object; }
  int64_t id;
  int32_t type, level, slot;
  // Held as a plain pointer and never deleted here; null unless the test passes an object.
  engine::GameObject* object;
};

class StandInBaseRecord final : public PlayerBaseSharedData {
 public:
  // Searches in insertion order, so the first entry wins if two share an id. Entries are
  // dereferenced unchecked: buildings must not hold a null pointer.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const override {
    for (const auto& building : buildings) {
      if (building->UniqueId() == pUniqueId) return building;
    }
    return nullptr;
  }
  // Appends without clearing: an output that already has 2 entries ends with 5 when there are 3
  // buildings.
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
};

// Slots that note every tap into one shared list ("tap <name>").
class StandInSlot final : public IBaseCommandSlot {
 public:
  // pTaps is kept by address, so the list must outlive the slot.
  StandInSlot(std::string pName, int32_t pType, std::shared_ptr<IPlayerBaseBuilding> pBuilding, std::vector<std::string>& pTaps)
      : name(std::move(pName)), type(pType), building(std::move(pBuilding)), taps(&pTaps) {
    // Reads the member, not pName, which has been moved from by the time the body runs.
    object = engine::GameObject::Create(name);
  }
  int32_t SlotType() const override { return type; }
  std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const override { return building; }
  engine::GameObject* SceneObject() const override { return object; }
  // Only notes the tap. With a list shared by several slots, tapping A and then B leaves "tap A",
  // "tap B", so the order across slots can be checked.
  void ClickObject() override { taps->push_back("tap " + name); }
  std::string name;
  int32_t type;
  std::shared_ptr<IPlayerBaseBuilding> building;
  std::vector<std::string>* taps;
  engine::GameObject* object = nullptr;
};

class StandInBaseTargets final : public IBaseCommandTargets {
 public:
  std::vector<std::shared_ptr<IBaseCommandSlot>> GetAllSlots() const override { return slots; }
  // Tags match exactly; one that is not in tapTargets gives no value rather than a default target.
  std::optional<BaseTapTarget> FindTapTarget(const std::string& pTag) const override {
    auto found = tapTargets.find(pTag);
    if (found == tapTargets.end()) return std::nullopt;
    return found->second;
  }
  void ShowFilterTab(const std::string& pTab) override { tabs.push_back(pTab); }
  std::vector<std::shared_ptr<IBaseCommandSlot>> slots;
  std::map<std::string, BaseTapTarget> tapTargets;
  std::vector<std::string> tabs;
};

class StandInMissions final : public IStaticMissionTargets {
 public:
  // Independent of completed: a reference can have scene info without being completed, and the
  // other way round.
  std::optional<StaticMissionSceneInfo> GetSceneInfo(const std::string& pReference) const override {
    auto found = scenes.find(pReference);
    if (found == scenes.end()) return std::nullopt;
    return found->second;
  }
  bool IsCompleted(const std::string& pReference) const override { return completed.count(pReference) != 0; }
  std::map<std::string, StaticMissionSceneInfo> scenes;
  std::set<std::string> completed;
};

// Answers the named sets it is given; counts what it was asked.
class StandInConditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return fluid; }
  // Both single-condition overloads end in Answer. The script table and the failure list are
  // ignored, so a condition that does not hold adds no failures.
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override { return Answer(pCondition); }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return Answer(pCondition); }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return false; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return false; }
  // Notes type 3 at level 2 as "upgrade 3 2". The failures are appended whatever upgradeHolds
  // says, so a test can have an upgrade that holds and still reports failures.
  bool EvaluateUpgrade(int32_t pType, int32_t pLevel, Failures* pFailures) override {
    asked.push_back("upgrade " + std::to_string(pType) + " " + std::to_string(pLevel));
    if (pFailures != nullptr) pFailures->insert(pFailures->end(), upgradeFailures.begin(), upgradeFailures.end());
    return upgradeHolds;
  }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return false; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  // The question is noted before it is answered, and repeats are noted again, so asked also shows
  // how often a condition was evaluated. A name missing from holds is false.
  bool Answer(const std::string& pCondition) {
    asked.push_back(pCondition);
    return holds.count(pCondition) != 0;
  }
  std::set<std::string> holds;
  std::vector<std::string> asked;
  bool upgradeHolds = false;
  Failures upgradeFailures;
  // Context() hands out a reference to this member, so changes made through it last as long as the
  // double.
  SimFluidContext fluid;
};

// A shared logic whose preset combats give the report the test sets (none: the run failed).
class StandInSharedLogic final : public ISharedScriptingManager {
 public:
  bool EvaluateCondition(const std::string&, const lua::LuaRef&) override { return false; }
  bool EvaluateCondition(const std::string&, ILuaContextInjector&) override { return false; }
  std::optional<std::vector<SimMercenary>> RequestUnitAssignment(const std::optional<std::vector<SimMercenary>>&,
                                                                 const std::optional<UnitCounts>&) override {
    return std::nullopt;
  }
  void RunTests() override {}
  // The co_return turns the body into a coroutine, which is how it yields a Routine without
  // constructing one.
  engine::Routine ReloadScripts(bool) override { co_return; }
  std::shared_ptr<SimCombatReport> RunRandomCombat(const library::ValueDictionaryPtr&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t) override {
    return nullptr;
  }
  std::shared_ptr<SimCombatReport> RunCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::string&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> ResimulateCombat(const library::ValueDictionary&) override { return nullptr; }
  // Notes only the two names, as "A vs B"; the number is dropped. Repeated calls share one report
  // object, so a change made through one result shows in the others.
  std::shared_ptr<SimCombatReport> RunPresetCombat(const std::string& pAttacker, const std::string& pDefender, double) override {
    presets.push_back(pAttacker + " vs " + pDefender);
    return presetReport;
  }
  std::optional<std::string> CreateCombatJSON(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t,
                                              const library::ValueDictionaryPtr&) override {
    return std::nullopt;
  }
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>&) override { return std::nullopt; }
  std::optional<double> CalculatePlayerPower() override { return std::nullopt; }
  std::shared_ptr<lua::LuaInterpreter> GetActiveScript() override { return nullptr; }
  std::optional<std::vector<data::Obtainable>> GetIdleMarchRewards(int64_t) override { return std::nullopt; }
  std::shared_ptr<SimCombatReport> presetReport;
  std::vector<std::string> presets;
};

}  // namespace vyk::quillon::testing
