/*
 * Gives a test a SharedScriptingManager fed by fake game data, a fake player state and a script
 * bundle in a temporary folder. The test first puts scripts in the folder with UseClientBundle or
 * WriteScript and fills the fakes, then calls Load, which builds the asset managers, hands over
 * the services and runs the start-up job. After that, Lua runs snippets in the active script.
 * Since Load is what creates the manager, calls that need it must come later.
 */
#pragma once
// The shared logic manager over a copy of the client's own script bundle (or a bundle of the
// test's own), loaded through the asset manager as the client loads it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "core/DataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/SlotGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "data/core/UnitGameData.h"
#include "tests/app/NullGameData.h"
#include "platform/engine/Engine.h"
#include "scripting/shared/SharedScriptingManager.h"

namespace vyk::quillon::testing {

// Game data whose tables are public fields that the test fills; a table left alone is a null
// pointer, and whatever is not overridden comes from NullGameData. The using declaration keeps the
// base overloads of ConvertToObtainables visible, which the override here would otherwise hide by
// name.
class FakeGameData final : public NullGameData {
 public:
  std::map<std::string, std::shared_ptr<const data::ConditionData>> conditions;
  std::map<std::string, std::shared_ptr<const data::TechData>> techs;
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    auto found = conditions.find(pReference);
    // An unknown reference gives null and no exception, so a test can cover missing data by just
    // not adding the entry.
    return found == conditions.end() ? nullptr : found->second;
  }
  std::shared_ptr<const data::TechData> GetTech(const std::string& pReference) const override {
    auto found = techs.find(pReference);
    return found == techs.end() ? nullptr : found->second;
  }
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string&) const override { return nullptr; }
  std::shared_ptr<const BuildingGameData> buildings;
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const ProbabilityTreeGameData> probability;
  std::shared_ptr<const ProbabilityTreeGameData> Probability() const override { return probability; }
  // One obtainable per drawn row: sub type 1 for the row "a", 2 for any other, the level as amount.
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityData>& pRows,
                                                     int32_t pLevel) const override {
    std::vector<data::Obtainable> out;
    // Rows "a" and "b" at level 3 give {1, 1, 3} and {1, 2, 3}, in the order drawn, so a test can
    // read from the result which row was chosen.
    for (const auto& row : pRows) out.push_back({1, row.Reference.value_or("") == "a" ? 1 : 2, pLevel});
    return out;
  }
  using NullGameData::ConvertToObtainables;
  std::shared_ptr<const UnitGameData> units;
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const GameVariablesGameData> variables;
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const CalendarGameData> calendars;
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendars; }
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const SkillGameData> skills;
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const SlotGameData> slots;
  std::shared_ptr<const SlotGameData> Slots() const override { return slots; }
  // The getter below has the same name as the type. Inside the class the plain name would mean the
  // function, so the type is written with its full path.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> globalTypes;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return globalTypes; }
};

// Player state made of public fields, which the getters return as copies. A fresh object describes
// a player with nothing: empty lists, zero levels and no saved choices. A change to a field shows
// up at the next call of its getter.
class FakePlayerState final : public ISharedPlayerState {
 public:
  std::map<int32_t, int32_t> research;
  std::map<int32_t, int64_t> assignedUnits;
  std::vector<data::Obtainable> heldUnits;
  std::vector<data::Boost> boosts;
  std::optional<int32_t> GetResearchedTechLevel(int32_t pTechId) const override {
    auto found = research.find(pTechId);
    // No value means never researched, which differs from a stored level of 0.
    if (found == research.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::pair<int32_t, int32_t>> GetAllTechResearch() const override {
    // The pairs come out in rising order of tech id, since the map is sorted by its key.
    return {research.begin(), research.end()};
  }
  std::map<int32_t, int64_t> GetAssignedObtainablesForType(int32_t pType) const override {
    // Only type 7 is backed by a field, here and in the method below. Any other type gets an empty
    // result, whatever the test has filled in.
    return pType == 7 ? assignedUnits : std::map<int32_t, int64_t>{};
  }
  std::vector<data::Obtainable> GetObtainablesForType(int32_t pType) const override {
    return pType == 7 ? heldUnits : std::vector<data::Obtainable>{};
  }
  std::vector<data::Boost> GetAllAppliedBoosts() const override { return boosts; }
  std::vector<std::pair<int32_t, int32_t>> buildings;  // (type, level)
  std::map<std::pair<int32_t, int32_t>, int64_t> amounts;  // (type, sub type) -> amount
  std::vector<std::pair<int32_t, int32_t>> GetAllBuildings() const override { return buildings; }
  int64_t GetObtainableAmount(int32_t pType, int32_t pSubType) const override {
    auto found = amounts.find({pType, pSubType});
    // A pair that was never set reads as an amount of 0, so callers cannot tell it from an
    // explicit zero.
    return found == amounts.end() ? 0 : found->second;
  }
  int32_t playerLevel = 0;
  int32_t vipLevel = 0;
  int32_t GetPlayerLevel() const override { return playerLevel; }
  int32_t GetVipLevel() const override { return vipLevel; }
  std::vector<SimMercenary> mercenaries;
  std::vector<SimMercenary> GetMercenaries() const override { return mercenaries; }
  // No value and an empty list are two different states here; a test that wants a save without
  // squads must assign an empty vector.
  std::optional<std::vector<SquadSave>> squads;
  std::optional<std::vector<SquadSave>> GetSquadsSave() const override { return squads; }
  std::vector<std::shared_ptr<const IGearData>> gear;
  std::vector<std::shared_ptr<const IGearData>> GetGear() const override { return gear; }
  std::optional<IdleMarchChoice> idleMarch;
  std::optional<IdleMarchChoice> GetIdleMarchChoice() const override { return idleMarch; }
};

class SharedLogicFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders. The removal below clears what an aborted run may have left under the same
    // name.
    folder = std::filesystem::temp_directory_path() /
             ("vyk-shared-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    gameData = std::make_shared<FakeGameData>();
    playerState = std::make_shared<FakePlayerState>();
    dataCenter = std::make_shared<library::DataCenter>();
  }
  void TearDown() override {
    // A test that never called Load has no manager, hence the check. The manager is disposed of
    // before the folder with its scripts is removed.
    if (manager) manager->Dispose();
    std::filesystem::remove_all(folder);
  }

  // The client's own bundle, copied.
  void UseClientBundle() {
    // Call this before WriteScript. The copy does not overwrite, so it throws when a file of the
    // same relative path is already there, while WriteScript called afterwards finds the copied
    // script and replaces it.
    std::filesystem::copy(VYK_LUA_SCRIPTS_DIR, folder / "lua_scripts", std::filesystem::copy_options::recursive);
  }
  // Writes the script pName, in place of the bundle's script of that name when it has one.
  void WriteScript(const std::string& pName, const std::string& pText) {
    std::filesystem::create_directories(folder / "lua_scripts");
    std::filesystem::path file = folder / "lua_scripts" / (pName + ".lua");
    // The search goes through subfolders and compares the file name without its extension, so
    // "Foo" replaces lua_scripts/sub/Foo.lua where it lies and adds no second Foo at the top.
    // Without a match the file goes directly into lua_scripts.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "lua_scripts")) {
      if (entry.is_regular_file() && entry.path().stem() == pName) file = entry.path();
    }
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load can read it.
    std::ofstream(file, std::ios::trunc) << pText;
  }
  // Makes the manager and runs its start-up job to its end; false when the job failed.
  bool Load(std::string* pFailure = nullptr) {
    AshveldAssetManager::Options options;
    options.bundleFolder = folder.string();
    auto assets = std::make_shared<AshveldAssetManager>(options);
    scripts = std::make_shared<AshveldScriptAssetManager>(assets);
    SharedScriptingManager::Services services;
    services.dataCenter = dataCenter;
    services.gameData = gameData;
    services.playerState = playerState;
    // The lambda reads the field at each call, so a test can move the time on after Load and the
    // scripts see the new value.
    services.nowMilliseconds = [this] { return nowMs; };
    manager = std::make_shared<SharedScriptingManager>(services);
    manager->Init(scripts);
    return RunJob(pFailure);
  }
  // Steps the job right here, without engine frames. A standard exception from the job ends it and
  // becomes a false result, with its text in pFailure when the caller passed one. It is separate
  // from Load so that the job can be run again on the same manager.
  bool RunJob(std::string* pFailure = nullptr) {
    try {
      engine::Routine job = manager->InitializeManager();
      for (int steps = 0; job.Step() && steps < 100; ++steps) {
      }
      return true;
    } catch (const std::exception& failure) {
      if (pFailure) *pFailure = failure.what();
      return false;
    }
  }
  // Needs a manager with an active script, so call it only after Load has returned true.
  lua::LuaRef Lua(const std::string& pSource) { return manager->GetActiveScript()->DoString(pSource); }

  // Declared first and so destroyed last, after the managers below it.
  engine::Engine engine;
  std::filesystem::path folder;
  std::shared_ptr<FakeGameData> gameData;
  std::shared_ptr<FakePlayerState> playerState;
  std::shared_ptr<library::DataCenter> dataCenter;
  std::shared_ptr<AshveldScriptAssetManager> scripts;
  std::shared_ptr<SharedScriptingManager> manager;
  // A fixed start value in place of the real clock gives the same results in every run for scripts
  // that depend on the time.
  int64_t nowMs = 1700000000000;
};

}  // namespace vyk::quillon::testing
