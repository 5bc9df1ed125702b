/*
 * Builds a small fixed world for combat report tests. The game data object makes its tables in its
 * constructor and its accessors hand out shared pointers to them, so a test changes the world by
 * replacing a whole table before the code under test asks for it. The roster and the objective
 * manager hold no link to that data: the roster answers from a map the test fills, and the
 * objective manager reads its fluid context at the moment an event is evaluated.
 */
#pragma once
// Game data for combat reports (mercenary progressions, global types, the healing capacity,
// display packages and difficulties), an objective manager that records what it is told, and
// the shared logic manager over the client's own script bundle.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/report/CombatReport.h"
#include "core/IUserInfo.h"
#include "tests/support/OwnedMercenary.h"
#include "tests/logic/LogicTestSupport.h"
#include "core/UserSharedData.h"
#include "tests/support/LocalUserRecord.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/DifficultyGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/IPlayerMercenary.h"
#include "tests/app/NullGameData.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/scripting/SharedLogicFixture.h"

namespace vyk::quillon::testing {

class CombatGameData : public NullGameData {
 public:
  CombatGameData() {
    // Mercenary 5 "Ada" on progression 7: levels 1..6 needing 400, 500, 600, 700, 800, 0; levels 1
    // and 2 are held by the conditions "Level1Gate" and "Level2Gate".
    mercenaries = MercenariesGameData::CreateFromJson(R"({
      "levelDataByProgressionId": {"7": {
        "1": {"expForNextLevel": 400, "troopLimit": 50, "condition": "Level1Gate"},
        "2": {"expForNextLevel": 500, "troopLimit": 60, "condition": "Level2Gate"},
        "3": {"expForNextLevel": 600, "troopLimit": 70},
        "4": {"expForNextLevel": 700, "troopLimit": 80},
        "5": {"expForNextLevel": 800, "troopLimit": 90},
        "6": {"expForNextLevel": 0, "troopLimit": 100}}},
      "mercenaries": [{"Reference": "Ada", "Id": 5, "ProgressionId": 7, "VehicleRole": 1},
                      {"Reference": "Bo", "Id": 6, "ProgressionId": 7, "VehicleRole": 1}]})");
    // UnitGameData is created from an encoded table, so the fixture's unit rows are encoded first
    // instead of being handed over as rows.
    units = UnitGameData::Create(codec::EncodeTable(Units()));
    skills = SkillGameData::CreateFromJson(R"({"effectsByName": {"Burning": {"Reference": "BurnEffect"}}})");
    data::GlobalTypeGameDataStorage typeStorage;
    typeStorage.idByType["Nothing"] = 99;
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(typeStorage);
    // Without this call the variables table would stay null. It starts with a capacity of 10, no
    // boosts and the default margin of 1.5.
    SetHealingCapacity(10, {});
    data::DisplayPackageDataStorage packageStorage;
    // Packages are keyed by the hash of their name, not by the name itself. The lambda writes into
    // packageStorage by reference, so its calls must come before packages is built from that
    // storage.
    auto named = [&](const std::string& pName, std::vector<std::pair<std::string, std::string>> pEntries) {
      data::DisplayPackageData package;
      for (auto& [key, value] : pEntries) package.contents[key] = value;
      packageStorage.generalPackages[CSVToJSONUtil::GetStringHash(pName)] = package;
    };
    // Only outcomes 0 and 3 get a title; a lookup for another victory type finds no package here.
    named("VictoryType0", {{"Title", "Defeat"}});
    named("VictoryType3", {{"Title", "Crushing"}});
    named("Easy", {{"Title", "Easy"}});
    named("Hard", {{"Title", "Hard"}});
    named("a", {{"Name", "Stat A"}});
    named("b", {{"Name", "Stat B"}});
    named("c", {{"Name", "Stat C"}});
    data::DisplayPackageDataStorage::Packages loot;
    data::DisplayPackageData excluded;
    // The two loot entries differ only in the case of the flag, "TRUE" for id 1 and "true" for id
    // 2, so a test can tell whether the reader minds the case.
    excluded.contents["ExcludeFromCombatRewards"] = std::string("TRUE");
    loot[1] = excluded;
    data::DisplayPackageData lowerCase;
    lowerCase.contents["ExcludeFromCombatRewards"] = std::string("true");
    loot[2] = lowerCase;
    packageStorage.obtainablePackages[3] = loot;
    data::DisplayPackageDataStorage::Packages mercenaryPackages;
    data::DisplayPackageData special;
    special.contents["ReplaceTroopCountLoc"] = std::string("Drones");
    // Key 6 is also Bo's mercenary id. Ada, id 5, has no entry, which leaves one mercenary with
    // the replacement text and one without.
    mercenaryPackages[6] = special;
    packageStorage.obtainablePackages[2] = mercenaryPackages;
    packages = std::make_shared<const DisplayPackageGameData>(packageStorage);
    data::DifficultyGameDataStorage difficultyStorage;
    // The names match the "Easy" and "Hard" display packages above, so each difficulty here also
    // has a title.
    difficultyStorage.difficulties = {{std::string("Easy"), 1.0F}, {std::string("Hard"), 2.0F}};
    difficulty = std::make_shared<const DifficultyGameData>(difficultyStorage);
  }

  // Replaces the whole variables table, so both values are set anew on each call: leaving out
  // pMargin puts the margin back to 1.5. Code that already holds the earlier pointer keeps reading
  // the earlier table.
  void SetHealingCapacity(int64_t pBase, std::vector<int32_t> pBoostIds, double pMargin = 1.5) {
    data::GameVariablesDataStorage storage;
    storage.PlayerVariableByName["ArmyHealingCapacity"] = data::PlayerVariable(
        "ArmyHealingCapacity", 1, std::make_shared<data::BoostableLong>(pBase, std::move(pBoostIds), "Player"));
    // Variables are stored as text, and std::to_string writes six decimals: 1.5 becomes
    // "1.500000", and a margin finer than that is rounded.
    storage.Variables["SuspectCombatMargin"] = std::to_string(pMargin);
    variables = std::make_shared<const GameVariablesGameData>(storage);
  }

  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  // Inside this class the method hides the type of the same name, which is why the type is written
  // with its full namespace here and at the field.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DifficultyGameData> Difficulty() const override { return difficulty; }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  // An unknown name gives null. The rows start empty, so a test has to fill objectiveRows before
  // any name is found.
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const override {
    auto found = objectiveRows.find(pName);
    return found == objectiveRows.end() ? nullptr : found->second;
  }

  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const SkillGameData> skills;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const GameVariablesGameData> variables;
  std::shared_ptr<const DisplayPackageGameData> packages;
  std::shared_ptr<const DifficultyGameData> difficulty;
  std::shared_ptr<const UnitGameData> units;
  std::map<std::string, std::shared_ptr<const data::ObjectiveData>> objectiveRows;
};

// The player's roster: owned mercenaries by id with a level and experience.
class CombatRoster final : public MercenarySharedData {
 public:
  using Owned = testing::OwnedMercenary;

  bool HasMercenary(int32_t pId) const override { return owned.contains(pId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    auto found = owned.find(pId);
    return found == owned.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  // HasMercenary looks only at the key, while GetMercenaryInstance returns the pointer. An id
  // stored with a null pointer would therefore count as owned yet give no instance.
  std::map<int32_t, std::shared_ptr<Owned>> owned;
};


// Records every event with the fluid context's values as the event saw them.
class RecordingObjectives final : public IObjectiveManager {
 public:
  // The values are taken while the event runs, because the step that holds them may be closed by
  // the time a test looks. The depth shows how many steps were open then.
  struct Raised {
    std::string name;
    int64_t progress = 0;
    library::Value value;
    library::Value json;
    library::Value pvp;
    size_t depth = 0;
  };
  SimFluidContext& FluidContext() override { return context; }
  void EvaluateEvent(const std::string& pEventName, int64_t pProgress) override {
    raised.push_back(Raised{pEventName, pProgress, context.Get(SimFluidContext::Key::Value),
                            context.Get(SimFluidContext::Key::json), context.Get(SimFluidContext::Key::pvp),
                            context.Depth()});
    // The throw comes after the record is stored, so a test can still inspect the event that
    // failed. Events with another name pass through.
    if (throwOn == pEventName) throw std::runtime_error("objective failed");
  }
  SimFluidContext context;
  std::vector<Raised> raised;
  std::string throwOn;
};

// CombatGameData's Ada (mercenary 5) at a level and experience, with nothing else set up.
inline SimMercenary AdaAt(int32_t pLevel, int64_t pExp) {
  // The level is not checked against the tables; progression 7 has rows for levels 1 to 6 only.
  SimMercenary mercenary;
  mercenary.mercenaryId = 5;
  mercenary.level = pLevel;
  mercenary.exp = pExp;
  return mercenary;
}

}  // namespace vyk::quillon::testing
