// What is built from the hero tables: the marching mercenary's view and its potential stats, the
// simulated mercenary's set-up, gear and power, unit carry capacity, the combat troop records and
// the scan records read from their JSON entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DataCenter.h"
#include "records/TableLookup.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameUtil.h"
#include "data/core/IScanData.h"
#include "data/core/NewMercenaryData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/ScanArmyData.h"
#include "data/core/SimMercenary.h"
#include "data/core/TroopsStats.h"
#include "tests/data/core/HeroTablesFixture.h"

namespace vyk::quillon {
namespace {

using testing::Hash;
using GearMap = std::map<int32_t, network::servermessages::DocumentGearData>;

using testing::HeldUnits;

// A gear container held in memory. Once registered under GearSharedData::KEY, it lets the
// potential stats turn the unique ids of a march's gear into gear ids and levels.
class OwnedGear final : public GearSharedData {
 public:
  struct Piece final : IGearData {
    Piece(int32_t pGear, int64_t pUnique, int32_t pLevel) : gear(pGear), unique(pUnique), level(pLevel) {}
    int32_t GearId() const override { return gear; }
    int64_t UniqueId() const override { return unique; }
    int32_t Level() const override { return level; }
    int32_t gear;
    int64_t unique;
    int32_t level;
  };
  // A unique id that is not in the map yields null, not an exception.
  std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const override {
    auto found = pieces.find(pUniqueId);
    return found == pieces.end() ? nullptr : found->second;
  }
  // The key has to match the piece's own unique id. Nothing here checks it, so a test that adds a
  // piece must write the same number twice.
  std::map<int64_t, std::shared_ptr<const IGearData>> pieces;
};

// The shared power calculation: remembers the armies it was given and answers their troop count.
class RecordingPower final : public IArmyPowerCalculator {
 public:
  // The answer is twice the troop count of the first mercenary in the first army, so 200 troops
  // give 400. The at() calls throw if either list is empty.
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override {
    // Recorded before the failure check, so the input of a failing call can be inspected too. Each
    // call overwrites the previous list, which means the tests see the latest call only.
    armies = pArmies;
    if (fail) return std::nullopt;
    return static_cast<double>(pArmies.at(0).mercenaries.at(0).unit.amount) * 2.0;
  }
  std::vector<SimPlayerArmy> armies;
  // When set, the calculation returns no value, which GetMercenaryPower reports as -1.
  bool fail = false;
};

// Fills in only the gear id and the unique id. The gear level is left as the record's default, so
// tests that care about a level take it from OwnedGear.
network::servermessages::DocumentGearData Piece(int32_t pGearId, int64_t pUnique) {
  network::servermessages::DocumentGearData piece;
  piece.Id = pGearId;
  piece.UId = pUnique;
  return piece;
}

// Builds a marching mercenary with zero experience and one skill, Burn at level 4. Shield is left
// out on purpose of the lookups: tests read it to see how a skill without an entry is reported.
// The map key of pGear is the slot index.
NewMercenaryData Marching(int32_t pLevel, GearMap pGear = {}) {
  auto skills = std::make_shared<std::map<int32_t, int32_t>>();
  (*skills)[Hash("Burn")] = 4;
  return NewMercenaryData(Hash("Ada"), LevelProgressData(pLevel, 0), std::make_shared<GearMap>(std::move(pGear)), skills,
                          MercenaryStatus::Marching);
}

// GoogleTest constructs a new fixture for each test, so a container registered in the data center
// or a replaced unit table in one test does not reach the next.
class MarchingMercenaryTest : public ::testing::Test {
 protected:
  // Can be called repeatedly within a test: the tier loop registers a new set under the same key
  // for each case and relies on the latest one being read.
  void Publish(std::set<int32_t> pUnits) {
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::make_shared<HeldUnits>(std::move(pUnits)));
  }
  testing::HeroGameData gameData;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  RecordingPower power;
};

TEST_F(MarchingMercenaryTest, TheViewOfGearAndSkills) {
  // Slots 0 and 3 are filled and 1 is left empty between them, so slot indexes cannot be confused
  // with positions in a list. The gear queries below answer with the unique ids 501 and 777, not
  // with the hashed gear ids.
  NewMercenaryData mercenary = Marching(2, {{0, Piece(Hash("sword"), 501)}, {3, Piece(Hash("plate"), 777)}});
  EXPECT_EQ(mercenary.MercenaryId(), Hash("Ada"));
  EXPECT_EQ(mercenary.Level(), 2);
  EXPECT_EQ(mercenary.Experience(), 0);
  EXPECT_EQ(mercenary.Status(), MercenaryStatus::Marching);
  EXPECT_TRUE(mercenary.HasGearAssignedToSlotIndex(3));
  EXPECT_EQ(mercenary.GetGearIdAssignedToSlotIndex(0), 501);
  EXPECT_EQ(mercenary.GetGearIdAssignedToSlotIndex(1), -1) << "an empty slot";
  EXPECT_EQ(mercenary.GetGearIDs(), (std::vector<int64_t>{501, 777}));
  EXPECT_TRUE(mercenary.HasGearEquipped(777));
  EXPECT_FALSE(mercenary.HasGearEquipped(778));
  EXPECT_EQ(mercenary.GetSlotIndexOfGear(777), 3);
  EXPECT_EQ(mercenary.GetSlotIndexOfGear(778), -1);
  EXPECT_EQ(mercenary.GetAllGearBySlotIndex(), (std::map<int32_t, int64_t>{{0, 501}, {3, 777}}));
  EXPECT_EQ(mercenary.GetSkillLevel(Hash("Burn")), 4);
  EXPECT_EQ(mercenary.GetSkillLevel(Hash("Shield")), 0) << "a skill it lacks";
}

TEST_F(MarchingMercenaryTest, OldServerRecordsReplaceProgressStatusAndSkillsButNotGear) {
  NewMercenaryData mercenary = Marching(2, {{0, Piece(Hash("sword"), 501)}});
  MercenaryServerDataDEPRECATED old;
  old.MercId = 99;
  old.Progress = LevelProgressData(7, 1234);
  old.State = MercenaryStatus::Captured;
  old.SkillLevels = {{5, 1}, {6, 2}};
  // Differs from the held gear in both slot and unique id, so the check for 501 below would fail
  // if the update took over this map.
  old.Gear = {{1, 999}};
  mercenary.UpdateWithDeprecatedData(&old);
  EXPECT_EQ(mercenary.MercenaryId(), 99);
  EXPECT_EQ(mercenary.Level(), 7);
  EXPECT_EQ(mercenary.Experience(), 1234);
  EXPECT_EQ(mercenary.Status(), MercenaryStatus::Captured);
  EXPECT_EQ(*mercenary.SkillLevels, (std::map<int32_t, int32_t>{{5, 1}, {6, 2}})) << "exactly the old record's skills";
  EXPECT_EQ(mercenary.GetGearIDs(), (std::vector<int64_t>{501})) << "the gear held before";
  // A null record has to be refused before any field is written; the id check that follows depends
  // on that order.
  EXPECT_THROW(mercenary.UpdateWithDeprecatedData(nullptr), std::invalid_argument);
  EXPECT_EQ(mercenary.MercenaryId(), 99) << "nothing changed by the refused call";
}

TEST_F(MarchingMercenaryTest, PotentialStatsUseTheBestHeldVehicleTier) {
  struct Case {
    std::set<int32_t> held;
    int32_t tier;
  };
  // The expected tier is the end of the unbroken run starting at tier 1. Holding tiers 1 and 3
  // gives 1, because the missing tier 2 ends the run, and holding nothing still gives 1.
  const Case cases[] = {{{}, 1},
                        {{Hash("assault_1"), Hash("assault_2")}, 2},
                        {{Hash("assault_1"), Hash("assault_3")}, 1},
                        {{Hash("assault_1"), Hash("assault_2"), Hash("assault_3"), Hash("assault_4")}, 4}};
  for (const auto& c : cases) {
    Publish(c.held);
    const auto stats = Marching(2).GetPotentialStats(gameData, *center, &power);
    // Checked with ASSERT because the next line indexes the list; a mere EXPECT would go on to
    // read an element that may not exist.
    ASSERT_EQ(power.armies.size(), 1u);
    const SimMercenary& simulated = power.armies[0].mercenaries.at(0);
    EXPECT_EQ(simulated.unit.unitId, Hash("assault_" + std::to_string(c.tier))) << c.tier;
    EXPECT_EQ(simulated.unit.amount, 200) << "the troop limit of level 2";
    EXPECT_EQ(stats[0], 400.0) << "the power the calculation answered";
    // The vehicles' load is 10 per tier here, so 200 troops of tier 2 carry 200 * 10 * 2 = 4000.
    EXPECT_EQ(stats[1], 200.0 * 10 * c.tier) << "the carry capacity of the tier's vehicles";
  }
}

TEST_F(MarchingMercenaryTest, PotentialStatsEquipTheMarchGearIntoUnlockedSlots) {
  auto gear = std::make_shared<OwnedGear>();
  // The levels 3, 1 and 2 exist only in this container, so the level 3 expected in the first slot
  // shows that the piece was looked up by its unique id.
  gear->pieces[501] = std::make_shared<OwnedGear::Piece>(Hash("sword"), 501, 3);
  gear->pieces[502] = std::make_shared<OwnedGear::Piece>(Hash("axe"), 502, 1);
  gear->pieces[777] = std::make_shared<OwnedGear::Piece>(Hash("plate"), 777, 2);
  center->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(gear));
  Publish({});
  // The gear ids are 0 here, so the sword's id in the simulated slot can come only from the gear
  // container, found through unique id 501.
  Marching(2, {{0, Piece(0, 501)}, {1, Piece(0, 502)}, {2, Piece(0, 777)}}).GetPotentialStats(gameData, *center, &power);
  const SimMercenary& simulated = power.armies.at(0).mercenaries.at(0);
  ASSERT_EQ(simulated.gearSlots.size(), 2u);
  EXPECT_EQ(simulated.gearSlots[0], (SimMercenaryGear{Hash("sword"), 3, 501})) << "the second weapon finds no slot";
  EXPECT_EQ(simulated.gearSlots[1], std::nullopt) << "the armor slot unlocks at level 5";
  // Both of the mercenary's skills are listed, and the one the march has no level for appears with
  // 0 instead of being dropped.
  EXPECT_EQ(simulated.skills, (std::vector<SimMercenarySkill>{{Hash("Burn"), 4}, {Hash("Shield"), 0}}));
  EXPECT_EQ(simulated.position, 2) << "the preferred position";
  EXPECT_EQ(simulated.assignment, static_cast<int32_t>(MercenaryStatus::Marching));
}

TEST_F(MarchingMercenaryTest, PowerCarriesTheUserAndBoostsAndFailsToMinusOne) {
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->SetPlayerBoost(data::Boost(3, 0, 0.5F));
  // This boost has the value 0 and is still expected in the army's list below, after the player's
  // boost, so zero boosts are not filtered out.
  boosts->SetAllianceBoost(data::Boost(4, 1, 0.0F));
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  // With the last argument false, a level 1 mercenary starts with Burn at 1 and Shield at 0. The
  // troop group test passes true and gets both skills at its level 3.
  SimMercenary simulated(*gameData.mercenaries->GetMercenaryFromId(Hash("Ada")), 1, gameData, nullptr, false);
  EXPECT_EQ(simulated.skills, (std::vector<SimMercenarySkill>{{Hash("Burn"), 1}, {Hash("Shield"), 0}}));
  // The constructor already selects the tier 1 vehicle but with an amount of 0. AssignTroopsOfTier
  // has to follow, or the recorded power would be 0 instead of 50 * 2 = 100.
  EXPECT_EQ(simulated.unit, (SimUnit{Hash("assault_1"), 0}));
  simulated.AssignTroopsOfTier(3, 50, gameData);
  EXPECT_EQ(GameUtil::GetMercenaryPower(simulated, center.get(), &power), 100.0);
  ASSERT_EQ(power.armies.size(), 1u);
  EXPECT_EQ(power.armies[0].playerId, 0) << "no current user";
  EXPECT_EQ(power.armies[0].boosts, (std::vector<data::Boost>{data::Boost(3, 0, 0.5F), data::Boost(4, 1, 0.0F)}));
  power.fail = true;
  EXPECT_EQ(GameUtil::GetMercenaryPower(simulated, center.get(), &power), -1.0);
  EXPECT_EQ(simulated.CalculatePower(gameData, *center), -1.0) << "no calculator bound";
  // Two separate lookups can fail: a tier without a matching unit raises UnitLookupError, whereas
  // a mercenary id that is not in the hero table raises GameDataKeyNotFoundError.
  EXPECT_THROW(simulated.AssignTroopsOfTier(5, 1, gameData), UnitLookupError);
  SimMercenary unknown;
  unknown.mercenaryId = 404;
  EXPECT_THROW(unknown.AssignTroopsOfTier(1, 1, gameData), GameDataKeyNotFoundError);
}

TEST_F(MarchingMercenaryTest, CarryCapacityIsTheBoostedLoadTimesTheQuantity) {
  // The extra vehicle is added to the fixture's unit table before encoding, so it is loaded the
  // same way as the others. Its load of 50 is the base of the numbers below.
  auto storage = testing::Units();
  storage.units->push_back(testing::Vehicle("hauler", data::UnitRole::VehicleHeavy, 1, 50));
  gameData.units = UnitGameData::Create(codec::EncodeTable(storage));
  EXPECT_EQ(GameUtil::GetUnitCarryCapacity(Hash("hauler"), 1000, &gameData, center.get()), 50000) << "no boost record";
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->SetPlayerBoost(data::Boost(77, 0, 0.2F));
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  // The boost of 0.2 raises the load from 50 to 60, and 60 * 1000 is 60000. The float 0.2F is not
  // exactly 0.2, yet the result must come out as this whole number.
  EXPECT_EQ(GameUtil::GetUnitCarryCapacity(Hash("hauler"), 1000, &gameData, center.get()), 60000);
  EXPECT_EQ(GameUtil::GetUnitCarryCapacity(12345, 1000, &gameData, center.get()), 0) << "an unknown unit type";
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  // Half of the largest int64_t times a load of 60 is far out of range, so the result is pinned to
  // the maximum. The negative quantity below is pinned to the minimum in the same way.
  EXPECT_EQ(GameUtil::GetUnitCarryCapacity(Hash("hauler"), max / 2, &gameData, center.get()), max)
      << "saturates instead of wrapping";
  EXPECT_EQ(GameUtil::GetUnitCarryCapacity(Hash("hauler"), -max, &gameData, center.get()),
            std::numeric_limits<int64_t>::min());
}

// --- combat troop records -----------------------------------------------------------------------

TEST_F(MarchingMercenaryTest, TroopGroupOfASimulatedMercenary) {
  SimMercenary simulated(*gameData.mercenaries->GetMercenaryFromId(Hash("Ada")), 3, gameData, nullptr, true);
  simulated.AssignTroopsOfTier(2, 120, gameData);
  struct Case {
    int32_t given;
    int32_t kept;
  };
  // Gear levels are held within 1 to 30: 0 and -3 become 1, 31 becomes 30, and both limits are
  // kept as given. The armor gets a constant 7, so a mix-up between the three level arguments
  // would show.
  for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{30, 30}, Case{31, 30}}) {
    TroopsStats group(2, HeroArmyPosition::Rear, "sword", c.given, "plate", 7, "ring", c.given, simulated, 4, gameData);
    EXPECT_EQ(group.WeaponGearLevel, c.kept) << c.given;
    EXPECT_EQ(group.ArmorGearLevel, 7);
    EXPECT_EQ(group.AccessoryGearLevel, c.kept) << c.given;
  }
  TroopsStats group(2, HeroArmyPosition::Rear, "sword", 1, "plate", 1, "ring", 1, simulated, 4, gameData);
  EXPECT_EQ(group.Hero, "Ada");
  EXPECT_EQ(group.HeroLevel, 3);
  EXPECT_EQ(group.Tier, 2);
  // The amount and tier come from the earlier AssignTroopsOfTier call, so troops have to be
  // assigned before the group is built.
  EXPECT_EQ(group.Amount, 120);
  EXPECT_EQ(group.Team, 2);
  EXPECT_EQ(group.Skill_1_Level, 3);
  EXPECT_EQ(group.Skill_2_Level, 3) << "forced skills";
  EXPECT_EQ(group.Skill_3_Level, 0) << "a skill it does not have";
  EXPECT_EQ(group.Skill_5_Level, 0);
  EXPECT_EQ(group.mercenaryID, Hash("Ada"));
  EXPECT_EQ(group.mercStatusID, 4);
  EXPECT_EQ(group.skillLevelMax, 30);
  EXPECT_TRUE(group.EffectsOnMe.empty());
  ASSERT_NE(group.SimMerc, nullptr);
  // Compared by value: the group must carry the same mercenary state, whichever object holds it.
  EXPECT_EQ(*group.SimMerc, simulated);
  SimMercenary unknown;
  unknown.mercenaryId = 404;
  // The constructor needs the hero table entry for the mercenary, so an id that is not there makes
  // construction fail instead of leaving a group with a blank hero.
  EXPECT_THROW(TroopsStats(0, HeroArmyPosition::Front, "", 1, "", 1, "", 1, unknown, 0, gameData), GameDataKeyNotFoundError);
}

TEST(TroopsStatsTest, TotalHealthTruncatesEachPartBeforeTheSum) {
  TroopsStats group;
  group.BaseHealth = 10.9F;
  group.HealthBonus = 0.9F;
  // 10.9 becomes 10 and 0.9 becomes 0, which makes 10. Adding first would give 11.8 and so 11.
  EXPECT_EQ(group.GetTotalHealth(), 10);
  group.BaseHealth = -2.5F;
  group.HealthBonus = 1.5F;
  // Truncation goes toward zero: -2.5 becomes -2 and 1.5 becomes 1, which makes -1. Rounding down
  // would give -3 + 1 = -2.
  EXPECT_EQ(group.GetTotalHealth(), -1);
  // NaN has no integer value and 1e30 is far beyond int64_t. In C++ a plain cast of either is
  // undefined behaviour, so both must be handled before converting.
  group.BaseHealth = std::numeric_limits<float>::quiet_NaN();
  group.HealthBonus = 1e30F;
  EXPECT_EQ(group.GetTotalHealth(), std::numeric_limits<int64_t>::max()) << "saturated, no undefined cast";
}

// --- scan records -------------------------------------------------------------------------------

TEST(ScanRecordsTest, EntriesReadByNameRegardlessOfCaseWithoutTypeNames) {
  // The member names vary in case on purpose, and the "$type" member must have no effect. The
  // second entry leaves out most members, which is not an error.
  const auto armies = data::ReadScanRecord<std::vector<data::ScanArmyData>>(R"([
    {"marchId": 9, "OWNERID": 12, "ownerName": "Kit", "Power": 300, "$type": "Anything.At.All",
     "Mercenaries": [{"Id": 5, "TroopCount": 40, "TroopType": 7, "Slot": 1,
                      "MercenaryInfo": {"Id": 5, "Level": 8, "Skills": {"3": {"Id": 3, "Level": 2}},
                                        "Gear": {"0": {"Id": 11, "UId": 900000000001, "Level": 4}}}}]},
    {"marchid": 10, "power": 200}])");
  ASSERT_EQ(armies.size(), 2u);
  EXPECT_EQ(armies[0].marchId, 9);
  EXPECT_EQ(armies[0].OwnerId, 12);
  EXPECT_EQ(armies[0].OwnerName, "Kit");
  EXPECT_EQ(armies[1].marchId, 10);
  EXPECT_EQ(armies[1].Power, 200);
  const auto& defender = armies[0].Mercenaries.at(0);
  EXPECT_EQ(defender.TroopCount, 40);
  // The JSON object keys "3" and "0" are strings, while the maps are keyed by integers, so reading
  // has to convert them.
  EXPECT_EQ(defender.MercenaryInfo.Skills.find(3)->second.Level, 2);
  // This unique id does not fit in 32 bits, so it would be damaged if any step on the way read it
  // as an int32_t.
  EXPECT_EQ(defender.MercenaryInfo.Gear.find(0)->second.UId, 900000000001);
  const auto player = data::ReadScanRecord<data::ScanPlayerData>(R"({"OwnerId": 4, "AllianceTag": "ABC"})");
  EXPECT_EQ(player.AllianceTag, "ABC");
  // The skill key "x" cannot be converted to an integer. The whole read fails; the entry is not
  // skipped.
  EXPECT_THROW(data::ReadScanRecord<data::ScanMercenaryData>(R"({"Skills": {"x": {}}})"), library::JsonSettingsError);
}

// Scan data backed by a map from entry name to raw JSON text. It answers for the info key
// "ScannedInfo" alone, so the test can also ask under another key and expect a power of 0.
class ScanResult final : public IScanData {
 public:
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    if (pInfoKey != "ScannedInfo") return std::nullopt;
    // The map uses the default string comparison, which cannot search with a string_view directly,
    // hence the temporary string.
    auto found = entries.find(std::string(pData));
    return found == entries.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::map<std::string, std::string> entries;
};

TEST(ScanRecordsTest, TheScannedPowerIsTheTargetsOwnPlusItsReinforcements) {
  struct Case {
    std::map<std::string, std::string> entries;
    int64_t expected;
  };
  // Missing entries and a JSON null count as 0. The last two cases fix where saturation happens:
  // after each addition, starting from the target's own power. The final one starts at INT64_MIN +
  // 1, is pinned to INT64_MIN by -200, and then rises by 5. Summing the reinforcements first would
  // give -195 and end at INT64_MIN.
  const Case cases[] = {
      {{{"Power", "1000"}, {"Reinforcements", R"([{"Power": 200}, {"power": 300}])"}}, 1500},
      {{{"Reinforcements", R"([{"Power": 200}, {"Power": 300}])"}}, 500},
      {{{"Power", "1000"}}, 1000},
      {{{"Power", "1000"}, {"Reinforcements", "null"}}, 1000},
      {{}, 0},
      {{{"Power", "9223372036854775807"}, {"Reinforcements", R"([{"Power": 200}])"}}, INT64_MAX},
      {{{"Power", "-9223372036854775807"}, {"Reinforcements", R"([{"Power": -200}, {"Power": 5}])"}}, INT64_MIN + 5},
  };
  for (const auto& c : cases) {
    ScanResult scan;
    scan.entries = c.entries;
    EXPECT_EQ(GameUtil::GetScannedTileArmiesPower(scan, "ScannedInfo"), c.expected) << c.entries.size();
    EXPECT_EQ(GameUtil::GetScannedTileArmiesPower(scan, "OtherInfo"), 0);
  }
}

}  // namespace
}  // namespace vyk::quillon
