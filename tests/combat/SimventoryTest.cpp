// The simulated inventory: counts kept by its entities, removals by identity, the stored form of
// its missions (exact text), bad stored texts, and the stored forms of simulated mercenaries.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "combat/missions/SimSkill.h"
#include "combat/missions/Simventory.h"
#include "data/core/SkillGameData.h"
#include "data/core/GameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/data/core/HeroTablesFixture.h"

namespace vyk::quillon::testing {
namespace {

// These ids go into SimventoryData's type table, so a count asked for by number,
// GetAmount(GEAR_TYPE, ...), and one asked for by name, GetAmount("Gear", ...), reach the same
// entry.
constexpr int32_t MERCENARY_TYPE = 2;
constexpr int32_t GEAR_TYPE = 7;
constexpr int32_t MISSION_TYPE = 10;

// Ada, her gear ("sword", "axe" for the weapon slot from level 1, "plate" for armour from
// level 5), the types and one marchless mission "Raid" with two troop configurations.
class SimventoryData final : public HeroGameData {
 public:
  // Fills the three tables that the overrides below hand out; heroes, gear and skills still come
  // from HeroGameData.
  SimventoryData() {
    data::GlobalTypeGameDataStorage storage;
    storage.idByType = {{"Resource", 1}, {"Mercenary", MERCENARY_TYPE}, {"Gear", GEAR_TYPE}, {"MarchlessMission", MISSION_TYPE}};
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(storage);
    data::MarchlessPvEData marchless;
    data::MarchlessMission raid;
    raid.Reference = "Raid";
    data::MarchlessTroopConfiguration troop;
    troop.MercenaryProgressionId = Hash("hero");
    // Two configurations, so that a stored mission with a single troop number leaves one to be
    // filled in on loading.
    raid.playerTroops = {troop, troop};
    marchless.missionsById.emplace(Hash("Raid"), raid);
    data::MarchlessChallenge win;
    win.Reference = "Win";
    win.Objective = "WinSet";
    // A stored challenge carries only its name. The chain "Win" to "WinSet" to the "Kill"
    // objective is what lets a loaded mission get its objectives back.
    marchless.challengesByName.insert_or_assign("Win", win);
    missions = std::make_shared<const MarchlessPvEGameData>(marchless);
    data::ObjectiveGameDataStorage objectiveRows;
    data::ObjectiveData set;
    set.Reference = "WinSet";
    set.objectives.push_back(data::Objective{std::string("Bandits"), std::string("Kill"), std::nullopt, 10, std::string("Absolute"), 0.0F});
    objectiveRows.objectivesByName.insert_or_assign("WinSet", set);
    objectives = std::make_shared<const ObjectiveGameData>(objectiveRows);
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const MarchlessPvEGameData> Marchless() const override { return missions; }
  std::shared_ptr<const ObjectiveGameData> Objectives() const override { return objectives; }
  // Type names are resolved through this class's own table, so "Gear" becomes 7 here, as the
  // numeric lookups in the tests expect.
  data::Obtainable GenerateObtainable(std::string_view pType, std::string_view pSubType, int64_t pAmount) const override {
    return GameData::GenerateObtainable(types.get(), pType, pSubType, pAmount);
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const MarchlessPvEGameData> missions;
  std::shared_ptr<const ObjectiveGameData> objectives;
};

// The checks in here do not stop the caller: if a piece is refused the test fails, but Ada is
// still returned.
std::shared_ptr<SimMercenary> AdaWithGear(const SimventoryData& pData) {
  auto ada = std::make_shared<SimMercenary>();
  ada->mercenaryId = Hash("Ada");
  // "plate" can be worn from level 5 only; a lower level would make the second Equip fail.
  ada->level = 5;
  ada->SetupSlotData(*pData.mercenaries->GetMercenaryFromId(Hash("Ada")));
  // The order is id, level, unique id: a level 2 sword with unique id 501. The saved form puts the
  // unique id before the level.
  EXPECT_TRUE(ada->Equip({Hash("sword"), 2, 501}, pData));
  EXPECT_TRUE(ada->Equip({Hash("plate"), 1, 502}, pData));
  return ada;
}

class Simventories : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so no test sees tables or counts left
  // by another.
  std::shared_ptr<SimventoryData> gameData = std::make_shared<SimventoryData>();
};

TEST_F(Simventories, EntitiesCountThemselvesAndLeaveByIdentity) {
  Simventory inventory(gameData);
  auto ada = AdaWithGear(*gameData);
  // One Add counts three things: Ada herself and the two pieces she wears.
  inventory.Add(ada);
  EXPECT_EQ(inventory.GetAmount(MERCENARY_TYPE, Hash("Ada")), 1);
  EXPECT_EQ(inventory.GetAmount(GEAR_TYPE, Hash("sword")), 1);
  EXPECT_EQ(inventory.GetAmount("Gear", "plate"), 1);
  EXPECT_EQ(inventory.GetOwnedMercenaries().size(), 1u);
  EXPECT_EQ(inventory.GetOwnedGear().size(), 2u);
  // The same objects by kind name, in the order they were added.
  const auto listed = inventory.GetProgressables("Mercenary");
  ASSERT_EQ(listed.size(), 1u);
  // Compares addresses, not values: the inventory must hold this very object. The cast gives both
  // sides the same pointer type.
  EXPECT_EQ(listed[0].get(), static_cast<SimProgressable*>(ada.get()));
  EXPECT_EQ(inventory.GetProgressables("Gear").size(), 2u);
  EXPECT_TRUE(inventory.GetProgressables("MarchlessMission").empty());
  EXPECT_TRUE(inventory.GetProgressables("Resource").empty());

  // The copy has the same fields at another address, so a removal that compared values would
  // wrongly take Ada out.
  auto twin = std::make_shared<SimMercenary>(*ada);
  EXPECT_FALSE(inventory.Remove(twin)) << "an equal but distinct object is not the one held";
  EXPECT_TRUE(inventory.Remove(ada));
  EXPECT_FALSE(inventory.Remove(ada)) << "the same object twice";
  EXPECT_EQ(inventory.GetAmount(MERCENARY_TYPE, Hash("Ada")), 0);
  EXPECT_EQ(inventory.GetOwnedGear().size(), 2u) << "its gear stays";
  EXPECT_EQ(inventory.GetAmount(GEAR_TYPE, Hash("sword")), 1);

  // The count alone would allow this removal, as 1 is enough for 1. It is refused because the
  // count stands for a held object, and lowering it would leave the two lists out of step.
  EXPECT_TRUE(inventory.HasEnough({GEAR_TYPE, Hash("sword"), 1}));
  EXPECT_FALSE(inventory.Remove(data::Obtainable{GEAR_TYPE, Hash("sword"), 1})) << "gear leaves as an object";
  EXPECT_EQ(inventory.GetAmount(GEAR_TYPE, Hash("sword")), 1);
  // Clearing the objects must take their counts along, as the check for "plate" shows.
  inventory.ClearGear();
  EXPECT_TRUE(inventory.GetOwnedGear().empty());
  EXPECT_EQ(inventory.GetAmount(GEAR_TYPE, Hash("plate")), 0);
}

TEST_F(Simventories, PlainCountsAreNeverAddedAndNeverOverdrawn) {
  Simventory inventory(gameData);
  // The three numbers are type, subtype and amount. With no entry for the subtype even 0 is not
  // enough; once AddInternal has made one, the same question is answered with yes.
  EXPECT_FALSE(inventory.HasEnough({3, 4, 0})) << "a subtype never counted, even for 0";
  inventory.Add(data::Obtainable{3, 4, 10});
  EXPECT_EQ(inventory.GetAmount(3, 4), 0) << "plain adds change nothing";
  // AddInternal is the way to set up a plain count in these tests, since Add with an obtainable
  // leaves it at 0.
  inventory.AddInternal({3, 4, 10});
  EXPECT_TRUE(inventory.HasEnough({3, 4, 0}));
  // 11 of 10 is refused as a whole. The next removal takes 4 and leaves 6, which shows that the
  // refused one took nothing.
  EXPECT_FALSE(inventory.Remove(data::Obtainable{3, 4, 11}));
  EXPECT_TRUE(inventory.Remove(data::Obtainable{3, 4, 4}));
  EXPECT_EQ(inventory.GetAmount(3, 4), 6);
  EXPECT_FALSE(inventory.Remove("Gear", "sword", 1)) << "nothing of it was counted";
}

TEST_F(Simventories, TheStoredFormHoldsOnlyMissions) {
  Simventory inventory(gameData);
  inventory.Add(AdaWithGear(*gameData));
  // Ada and her gear are held at this point, yet neither appears in the text.
  EXPECT_EQ(inventory.GetSaveString(), R"({"inventory":{},"missions":[]})");
  Simventory loaded(gameData);
  loaded.LoadFromSaveString(inventory.GetSaveString());
  EXPECT_TRUE(loaded.GetMissions().empty());
  ASSERT_EQ(loaded.Inventory().size(), 11u) << "one subtype map per obtainable type";
  for (const auto& [type, subtypes] : loaded.Inventory()) EXPECT_TRUE(subtypes.empty()) << type;

  // A stored mission comes back with its party and the troops it lacked.
  const std::string mission = fmt::format(
      R"({{"id":{},"level":2,"challenges":[{{"name":"Win","level":2,"rewards":[{{"type":1,"subType":5,"amount":30}}]}}],)"
      R"("costs":[{{"type":1,"subType":6,"amount":4}}],"playerTroopNumbers":[120],"enemyParty":{{"name":"Bandits",)"
      R"("savedMercenariesByArmyGroup":{{"2":[{{"id":{},"level":3,"exp":15,"position":1,"uniqueId":-1,)"
      R"("savedUnit":{{"id":11,"amount":40}},"savedSkills":[{{"id":{},"level":3}}],"savedGear":[{{"id":{},"uniqueId":0,"level":2}}]}}]}}}}}})",
      Hash("Raid"), Hash("Ada"), Hash("Burn"), Hash("sword"));
  const std::string stored = R"({"inventory":{},"missions":[)" + mission + "]}";
  // Loads into an inventory that has already been loaded once; a later load is allowed and brings
  // in the new mission.
  loaded.LoadFromSaveString(stored);
  ASSERT_EQ(loaded.GetMissions().size(), 1u);
  const auto& restored = *loaded.GetMissions()[0];
  EXPECT_EQ(restored.Reference(), "Raid");
  // The text has one number for two troop configurations: 120 is kept for the first, and the
  // second gets 200.
  EXPECT_EQ(restored.TroopNumbers(), (std::vector<int64_t>{120, 200})) << "the missing troop takes level 2's limit";
  // A loaded mission is counted like an added entity, under the mission type and the hash of its
  // reference.
  EXPECT_EQ(loaded.GetAmount(MISSION_TYPE, Hash("Raid")), 1);
  // Its challenge keeps the stored rewards and has its row's objectives again, from progress 0.
  ASSERT_EQ(restored.challenges.size(), 1u);
  EXPECT_EQ(restored.challenges[0].rewards, (std::vector<data::Obtainable>{{1, 5, 30}}));
  ASSERT_EQ(restored.challenges[0].objectives.size(), 1u);
  EXPECT_EQ(restored.challenges[0].objectives[0]->ObjectiveType(), "Kill");
  EXPECT_FALSE(restored.challenges[0].ObjectivesComplete()) << "nothing of it is done yet";
  // The expected text is the stored one with only "[120]", five characters, replaced by the
  // filled-up list. Field order, spacing and the unique id of -1 must therefore survive loading
  // and saving exactly.
  const std::string withTroops = std::string(stored).replace(stored.find("[120]"), 5, "[120,200]");
  EXPECT_EQ(loaded.GetSaveString(), withTroops);
}

TEST_F(Simventories, ABadStoredTextIsAnErrorAndChangesNothing) {
  Simventory inventory(gameData);
  // The doubled braces are fmt's escape for single ones. A null enemy party and absent challenges,
  // costs and troop numbers are accepted.
  const std::string good = fmt::format(R"({{"inventory":{{}},"missions":[{{"id":{},"level":1,"enemyParty":null}}]}})", Hash("Raid"));
  inventory.LoadFromSaveString(good);
  ASSERT_EQ(inventory.GetMissions().size(), 1u);
  // The texts fail at different depths: no JSON at all, a wrong root, a wrong type for the list or
  // an id, an id of no known mission, a level not written as an integer, an army group key that is
  // no number, a bad mission after a good one, and arrays nested 5000 deep.
  const std::string bad[] = {
      "not json",
      "[]",
      R"({"missions":{}})",
      R"({"missions":[{"id":"Raid"}]})",
      R"({"missions":[{"id":12345,"level":1}]})",
      fmt::format(R"({{"missions":[{{"id":{},"level":1e3}}]}})", Hash("Raid")),
      fmt::format(R"({{"missions":[{{"id":{},"enemyParty":{{"savedMercenariesByArmyGroup":{{"x":[]}}}}}}]}})", Hash("Raid")),
      fmt::format(R"({{"missions":[{{"id":{},"level":1}},{{"id":1}}]}})", Hash("Raid")),
      std::string(5000, '[') + std::string(5000, ']'),
  };
  for (const std::string& text : bad) {
    // Names the failing text in the output; it is cut to 80 characters because the last one has
    // 10000.
    SCOPED_TRACE(text.substr(0, 80));
    EXPECT_THROW(inventory.LoadFromSaveString(text), SimventoryError);
    // The mission from the good text must still be there after each failure.
    EXPECT_EQ(inventory.GetMissions().size(), 1u);
  }
}

TEST_F(Simventories, AKeyedInventoryIsStoredInThePreferences) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("vyk-simventory-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The path is set before Reload, so that the preferences are read from the test's folder.
  engine::Application::SetPersistentDataPath(folder.string());
  engine::PlayerPrefs::Reload();
  {
    // The inner scope ends this inventory before the next one is made, so the level 4 found later
    // can only come from the preferences. The key "Dev" is stored as "SimventoryDev".
    Simventory inventory(gameData, "Dev");
    inventory.LoadFromSaveString(fmt::format(R"({{"missions":[{{"id":{},"level":4}}]}})", Hash("Raid")));
    inventory.SaveLocally();
  }
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SimventoryDev"));
  Simventory reloaded(gameData, "Dev");
  ASSERT_EQ(reloaded.GetMissions().size(), 1u);
  EXPECT_EQ(reloaded.GetMissions()[0]->level, 4);
  engine::PlayerPrefs::SetString("SimventoryDev", "{broken");
  // The constructor swallows the bad text, whereas LoadFromSaveString throws for one.
  Simventory broken(gameData, "Dev");
  EXPECT_TRUE(broken.GetMissions().empty()) << "an unreadable stored text starts empty";
  engine::PlayerPrefs::DeleteAll();
  std::filesystem::remove_all(folder);
}

TEST_F(Simventories, AMercenaryComesBackFromItsStoredForm) {
  auto ada = AdaWithGear(*gameData);
  // The values differ from one another and from the defaults, so a field that is lost or swapped
  // shows up in the comparison below.
  ada->exp = 77;
  ada->position = 3;
  ada->unit = {11, 40};
  ada->skills = {{Hash("Burn"), 5}};
  // Neither this id nor the assignment may survive: the restored mercenary has -1 and 0 instead.
  ada->uniqueId = 9;
  ada->assignment = 2;
  const SimMercenarySaveData save = ada->GetSaveData();
  EXPECT_EQ(save.uniqueId, -1) << "a battle id is never stored";
  ASSERT_EQ(save.savedGear.size(), 2u);
  EXPECT_EQ(save.savedGear[0], (SimGearSaveData{Hash("sword"), 501, 2}));
  const SimMercenary back(save, *gameData);
  // Saving the restored mercenary again must give an equal record, which covers experience,
  // position, unit, skills and gear at once.
  EXPECT_EQ(back.GetSaveData(), save);
  EXPECT_EQ(back.uniqueId, -1);
  EXPECT_EQ(back.assignment, 0);
  SimMercenarySaveData unknown = save;
  unknown.id = 4242;
  EXPECT_ANY_THROW(SimMercenary(unknown, *gameData));
  // A second piece for a taken slot is not equipped.
  SimMercenarySaveData twoWeapons = save;
  // The axe wants the weapon slot the sword already fills, so three saved pieces give two equipped
  // ones and no error.
  twoWeapons.savedGear.push_back({Hash("axe"), 0, 1});
  EXPECT_EQ(SimMercenary(twoWeapons, *gameData).GetEquippedGear().size(), 2u);
}

}  // namespace
}  // namespace vyk::quillon::testing

namespace vyk::quillon::testing {
namespace {

// "Burn" on progression "burn": level 0 costs 5 of (3, 1), level 1 costs nothing, two levels.
class SkilledData final : public HeroGameData {
 public:
  // A cost row is keyed by the level being left: row 0 pays for reaching level 1, row 1 for level
  // 2. There is no row 2, so level 2 is the highest.
  SkilledData() {
    data::SkillDataRoot root;
    data::SkillData burn;
    burn.Id = Hash("Burn");
    burn.ProgressionReference = "burn";
    root.skillsById.emplace(Hash("Burn"), burn);
    data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> levels;
    levels.emplace(0, std::vector<data::Obtainable>{{3, 1, 5}});
    // An empty list means a free level, which is different from having no row.
    levels.emplace(1, std::vector<data::Obtainable>{});
    root.skillUpgradeCostsPerLevelByReference.emplace("burn", levels);
    skills = std::make_shared<const SkillGameData>(root);
    data::GlobalTypeGameDataStorage storage;
    storage.idByType = {{"Mercenary", 2}, {"Gear", 7}, {"MarchlessMission", 10}};
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(storage);
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

TEST(SimSkillTest, ASkillLevelsByPayingItsCostsUpToItsHighestLevel) {
  auto gameData = std::make_shared<SkilledData>();
  Simventory inventory(gameData);
  SimSkill burn(Hash("Burn"), 0, Hash("Ada"));
  EXPECT_FALSE(burn.CanLevel(inventory, *gameData)) << "nothing to pay with";
  EXPECT_FALSE(burn.LevelUp(inventory, *gameData));
  // 7 covers the cost of 5 and leaves 2, so a second payment of 5 would be impossible; the next
  // level succeeds because it is free.
  inventory.AddInternal({3, 1, 7});
  EXPECT_TRUE(burn.LevelUp(inventory, *gameData));
  EXPECT_EQ(burn.Level(), 1);
  EXPECT_EQ(inventory.GetAmount(3, 1), 2) << "the cost is paid";
  EXPECT_TRUE(burn.LevelUp(inventory, *gameData)) << "no costs: enough";
  EXPECT_FALSE(burn.LevelUp(inventory, *gameData)) << "the highest level";
  EXPECT_EQ(burn.Level(), 2);
  EXPECT_EQ(burn.GetLevelUnlocked(*gameData), 1);
  // An id that belongs to no known skill is an error, not a default level.
  EXPECT_THROW(SimSkill(Hash("Shield") + 1, 0, Hash("Ada")).GetLevelUnlocked(*gameData), std::logic_error);
  EXPECT_EQ(burn.GetSaveData(), (SimSkillSaveData{Hash("Burn"), 2}));
}

}  // namespace
}  // namespace vyk::quillon::testing
