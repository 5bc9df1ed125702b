// The hero rules of GameUtil: the power of effects, skills and gear from the skill table, the
// power of a player's army, squad members and the skill badges.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/DataCenter.h"
#include "core/UserSharedData.h"
#include "records/TableLookup.h"
#include "data/core/GameUtil.h"
#include "data/core/NewMercenaryData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "data/core/SquadMember.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon {
namespace {

using testing::Hash;
namespace msg = network::servermessages;

// A power scale worth pValue at every level below the maximum and pValue + pBonus at it.
std::shared_ptr<data::SkillScaleData> Power(float pValue, float pBonus = 0.0F) {
  // Each call builds a new scale, so a test that resets one action's PowerScale leaves the other
  // entries intact.
  auto scale = std::make_shared<data::SkillScaleData>();
  scale->Value = pValue;
  scale->ScaleType = "None";
  scale->LevelMaxValueBonus = pBonus;
  return scale;
}

// The kind decides whether pReference is followed. The cases below show "ApplyEffect",
// "PlayEffectActions" and "TriggerEffectActions" leading into the named effect, while "Damage" may
// carry a name and still adds only its own scale.
std::shared_ptr<data::SkillActionData> PowerAction(const char* pKind, std::string pReference, float pPower,
                                                   float pBonus = 0.0F) {
  auto action = std::make_shared<data::SkillActionData>();
  action->Action = pKind;
  action->Reference = std::move(pReference);
  action->PowerScale = Power(pPower, pBonus);
  return action;
}

// A modifier does not hold its own name. The key it is stored under in modifiersByName is what an
// effect's modifier list refers to, and what the error text quotes.
std::shared_ptr<data::SkillModifierData> PowerModifier(float pPower, float pBonus = 0.0F) {
  auto modifier = std::make_shared<data::SkillModifierData>();
  modifier->PowerScale = Power(pPower, pBonus);
  return modifier;
}

// Actions and modifiers are held as names, not pointers. A name that no table has therefore goes
// unnoticed here and fails only when a power is calculated, which the strict-name cases rely on.
data::EffectData PowerEffect(std::vector<std::string> pActions, std::vector<std::string> pModifiers) {
  data::EffectData effect;
  effect.actions = std::move(pActions);
  effect.modifiers = std::move(pModifiers);
  return effect;
}

// "Burning": "Ignite" (ApplyEffect "Scorch", 1), "Hit" (Damage naming "Scorch", 2) and the
// modifier "Fury" (4, +100 at the maximum level); "Scorch": "Sear" (8) and the modifier "Heat"
// (16). Skill "Burn" lists "Burning"; skill "Aim" lists "Scorch" and has 5 levels of costs (the
// upgrade to level 4 costs 40 of obtainable (1, 5)). Skill ids are the names' hashes.
data::SkillDataRoot PowerSkills() {
  data::SkillDataRoot root;
  for (const char* name : {"Burn", "Aim"}) {
    data::SkillData skill = data::SkillData::FromFields(name, std::nullopt, std::string(name) + "_costs",
                                                        {std::string(name) == "Burn" ? "Burning" : "Scorch"});
    root.skillsById.emplace(skill.Id, skill);
  }
  // The five base scales are 1, 2, 4, 8 and 16, distinct powers of two, so a total tells which
  // parts were counted. 31 means every part once, and 24 means only "Sear" and "Heat". Keep that
  // property when adding a part, or a missed part and a doubled one could cancel out.
  root.effectsByName.emplace("Burning", PowerEffect({"Ignite", "Hit"}, {"Fury"}));
  root.effectsByName.emplace("Scorch", PowerEffect({"Sear"}, {"Heat"}));
  root.actionsByName.emplace("Ignite", PowerAction("ApplyEffect", "Scorch", 1.0F));
  // This names "Scorch" on purpose although it is a "Damage" action. If the reference were
  // followed, "Burning" would come to 31 + 24 = 55 instead of 31.
  root.actionsByName.emplace("Hit", PowerAction("Damage", "Scorch", 2.0F));
  root.actionsByName.emplace("Sear", PowerAction("Damage", "", 8.0F));
  root.modifiersByName.emplace("Fury", PowerModifier(4.0F, 100.0F));
  root.modifiersByName.emplace("Heat", PowerModifier(16.0F));
  data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> costs;
  // The key is the level being reached, so going from 3 to 4 reads key 4 and costs 10 x 4 = 40.
  // Level 5 has an entry without a cost list, which lets the badge test reach a step that exists
  // but has no price.
  for (int32_t level = 1; level <= 5; ++level) {
    if (level == 5) {
      costs.emplace(level, std::nullopt);
      continue;
    }
    costs.emplace(level, std::vector<data::Obtainable>{{1, 5, 10 * level}});
  }
  root.skillUpgradeCostsPerLevelByReference.emplace("Aim_costs", costs);
  // Both skills share one cost table, so the badge tests can use "Aim" or "Burn" with the same
  // arithmetic.
  root.skillUpgradeCostsPerLevelByReference.emplace("Burn_costs", costs);
  return root;
}

// Hero game data with the skill table replaced by a given root and the first gear piece carrying
// both skills. The failure tests pass an edited root; the others take the default one.
class PowerGameData : public testing::HeroGameData {
 public:
  explicit PowerGameData(data::SkillDataRoot pRoot = PowerSkills()) {
    skills = std::make_shared<const SkillGameData>(std::move(pRoot));
    data::GearGameDataStorage storage = testing::GearStorage();
    // The skill ids have to be set before the table is encoded, because GearGameData is built from
    // the encoded form. This is the piece the tests look up as "sword", worth 31 for "Burn" plus
    // 24 for "Aim".
    storage.gear[0]->skillIds = {Hash("Burn"), Hash("Aim")};
    gear = GearGameData::Create(codec::EncodeTable(storage));
  }
};

TEST(GameUtilPowerTest, AnAppliedEffectAddsItsOwnPowerOnceAndOtherKindsOnlyTheirScale) {
  PowerGameData gameData;
  // Burning: 1 + (Scorch: 8 + 16) + 2 + 4 = 31; "Hit" names Scorch but does not apply it.
  EXPECT_EQ(GameUtil::GetEffectPower("Burning", 3, &gameData), 31.0F);
  EXPECT_EQ(GameUtil::GetEffectPower("Scorch", 3, &gameData), 24.0F);
  EXPECT_EQ(GameUtil::GetSkillPower(Hash("Burn"), 3, &gameData), 31.0F);
  EXPECT_EQ(GameUtil::GetGearPower(Hash("sword"), 3, &gameData), 55.0F) << "Burn and Aim at the gear's level";
  EXPECT_EQ(GameUtil::GetGearPower(Hash("axe"), 3, &gameData), 0.0F) << "a piece without skills";
  EXPECT_EQ(GameUtil::GetGearPower(404, 3, &gameData), 0.0F) << "an id the table lacks";
}

// The bonus depends on the level being exactly 30, not on having reached it. "Fury" gives 4 at
// level 29, 104 at 30 and 4 again at 31, so the total goes 31, 131, 31.
TEST(GameUtilPowerTest, LevelThirtyIsTheMaximumLevelAndLevelZeroReadsNothing) {
  PowerGameData gameData;
  struct Case {
    int32_t level;
    float expected;
  };
  for (const Case& c : {Case{29, 31.0F}, Case{30, 131.0F}, Case{31, 31.0F}}) {
    EXPECT_EQ(GameUtil::GetEffectPower("Burning", c.level, &gameData), c.expected) << c.level;
  }
  testing::HeroGameData noSkills;
  EXPECT_EQ(GameUtil::GetSkillPower(404, 0, &noSkills), 0.0F) << "level 0 never reads the table";
  // The same unknown id gives 0 at level 0 and throws at level 1. The level check therefore comes
  // before the lookup, and an unknown skill id is an error only once a level is asked for.
  EXPECT_EQ(GameUtil::GetSkillPower(404, 0, &gameData), 0.0F);
  EXPECT_THROW(GameUtil::GetSkillPower(404, 1, &gameData), GameDataKeyNotFoundError);
}

TEST(GameUtilPowerTest, StrictNamesACycleAndAMissingScaleFailNamingWhatIsWrong) {
  // One broken table per case. The edit is a plain function pointer, so the lambdas cannot capture
  // anything and must do all their work through the root they are given.
  struct Case {
    const char* what;
    void (*edit)(data::SkillDataRoot&);
    const char* named;
    bool rowError;  // else a missing name
  };
  const Case cases[] = {
      {"a missing effect", [](data::SkillDataRoot& r) { r.actionsByName["Ignite"]->Reference = "Nowhere"; }, "Nowhere", false},
      {"a missing action", [](data::SkillDataRoot& r) { r.effectsByName.find("Scorch")->second->actions = {"Singe"}; },
       "Singe", false},
      {"a missing modifier",
       [](data::SkillDataRoot& r) { r.effectsByName.find("Scorch")->second->modifiers = {"Warmth"}; }, "Warmth", false},
      {"a cycle back to the first effect",
       [](data::SkillDataRoot& r) { r.actionsByName["Sear"] = PowerAction("PlayEffectActions", "Burning", 8.0F); },
       "'Burning' reaches itself", true},
      {"an effect applying itself",
       [](data::SkillDataRoot& r) { r.actionsByName["Sear"] = PowerAction("TriggerEffectActions", "Scorch", 8.0F); },
       "'Scorch' reaches itself", true},
      {"an action without a power scale", [](data::SkillDataRoot& r) { r.actionsByName["Hit"]->PowerScale.reset(); },
       "action 'Hit'", true},
      {"a modifier without a power scale", [](data::SkillDataRoot& r) { r.modifiersByName["Fury"]->PowerScale.reset(); },
       "modifier 'Fury'", true},
  };
  // Every case starts from a fresh table and is entered through "Burning", so faults placed in
  // "Scorch" are met only by following "Ignite". In the first cycle the path is Burning, Scorch,
  // Burning and the error names "Burning". In the second it is Burning, Scorch, Scorch and the
  // error names "Scorch", the effect that was re-entered rather than the one asked for.
  for (const Case& c : cases) {
    auto root = PowerSkills();
    c.edit(root);
    PowerGameData gameData(root);
    std::string message;
    bool keyError = false;
    bool rowError = false;
    try {
      GameUtil::GetEffectPower("Burning", 1, &gameData);
    } catch (const GameDataKeyNotFoundError& error) {
      keyError = true;
      message = error.what();
    } catch (const GameDataRowError& error) {
      rowError = true;
      message = error.what();
    }
    // Both flags are compared so that the wrong error type fails and so does no error at all. If
    // nothing is thrown, both stay false and one of the two checks cannot hold.
    EXPECT_EQ(keyError, !c.rowError) << c.what;
    EXPECT_EQ(rowError, c.rowError) << c.what;
    EXPECT_NE(message.find(c.named), std::string::npos) << c.what << ": " << message;
  }
}

TEST(GameUtilPowerTest, AnEffectReachedAlongManyPathsIsBoundedNotExponential) {
  // e0 applies e1 twice, e1 applies e2 twice, ...: 2^40 visits without a bound.
  data::SkillDataRoot root;
  // Deep enough that only a limit on the work lets the test finish. There is no cycle here, so the
  // cycle check alone would not stop the walk.
  constexpr int kDepth = 40;
  for (int i = 0; i < kDepth; ++i) {
    const std::string next = "e" + std::to_string(i + 1);
    root.actionsByName.emplace("a" + std::to_string(i), PowerAction("ApplyEffect", next, 1.0F));
    // The same action is listed twice and counts twice; repeats in a list are not merged. The
    // total for "e38" shows it: two actions of 1, plus two visits to "e39" worth 2 each, make 6.
    root.effectsByName.emplace("e" + std::to_string(i),
                               PowerEffect({"a" + std::to_string(i), "a" + std::to_string(i)}, {}));
  }
  // An effect with empty lists ends the chain. It has to exist, since a missing name would raise
  // the other error type, and it is worth 0.
  root.effectsByName.emplace("e" + std::to_string(kDepth), PowerEffect({}, {}));
  PowerGameData gameData(root);
  EXPECT_THROW(GameUtil::GetEffectPower("e0", 1, &gameData), GameDataRowError);
  EXPECT_EQ(GameUtil::GetEffectPower("e38", 1, &gameData), 6.0F) << "e38: 2 + 2 x (e39: 2 + 2 x e40)";
}

// Stands in for the real power calculation. It returns the troop count of the first army, so
// expected powers in the tests can be read as troop numbers, and it keeps the armies of the latest
// call for inspection.
class CountingPower final : public IArmyPowerCalculator {
 public:
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override {
    armies = pArmies;
    double troops = 0;
    for (const auto& mercenary : pArmies.at(0).mercenaries) troops += static_cast<double>(mercenary.unit.amount);
    return troops;
  }
  std::vector<SimPlayerArmy> armies;
};

// The player's roster: mercenaries by id (marching records serve as the player's mercenaries).
using Roster = testing::HeldRoster;

using Purse = testing::HeldObtainables;

// Builds "Ada" as the player holds her, with no gear, at the given level and with skill levels by
// skill id.
std::shared_ptr<NewMercenaryData> Owned(int32_t pLevel, std::map<int32_t, int32_t> pSkills) {
  return std::make_shared<NewMercenaryData>(
      Hash("Ada"), LevelProgressData(pLevel, 0),
      std::make_shared<std::map<int32_t, network::servermessages::DocumentGearData>>(),
      std::make_shared<std::map<int32_t, int32_t>>(std::move(pSkills)), MercenaryStatus::Idle);
}

class GameUtilHeroesTest : public ::testing::Test {
 protected:
  // The roster and the purse are published as shared objects, so a test can change them afterwards
  // and the helpers see the change. No UserSharedData is published here; the army power test
  // depends on starting without a current user.
  void SetUp() override {
    center->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, purse);
  }
  PowerGameData gameData;
  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  std::shared_ptr<Purse> purse = std::make_shared<Purse>();
  CountingPower power;
};

TEST_F(GameUtilHeroesTest, ThePlayersArmyPowerNeedsACurrentUser) {
  SimMercenary first(*gameData.mercenaries->GetMercenaryFromId(Hash("Ada")), 1, gameData, nullptr, false);
  first.AssignTroopsOfTier(2, 30, gameData);
  // The second mercenary begins as a copy that already has 30 troops. Assigning 12 of another tier
  // replaces them and leaves the first one alone, hence the later total of 30 + 12 = 42.
  SimMercenary second = first;
  second.AssignTroopsOfTier(1, 12, gameData);
  EXPECT_EQ(GameUtil::GetPlayerMercenariesPower({first, second}, center.get(), &power), -1.0) << "no current user";
  EXPECT_TRUE(power.armies.empty()) << "the calculation is not asked";
  // This has to run before the user is published below, or it would no longer show that a single
  // mercenary is powered without one.
  EXPECT_EQ(GameUtil::GetMercenaryPower(first, center.get(), &power), 30.0) << "one mercenary needs no user";
  center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(77));
  EXPECT_EQ(GameUtil::GetPlayerMercenariesPower({first, second}, center.get(), &power), 42.0);
  ASSERT_EQ(power.armies.size(), 1u);
  EXPECT_EQ(power.armies[0].playerId, 77);
  EXPECT_EQ(power.armies[0].mercenaries.size(), 2u);
}

TEST_F(GameUtilHeroesTest, APlayersMercenaryIsPoweredWithTroopsOfTheUnitsTier) {
  const auto ada = Owned(2, {{Hash("Burn"), 1}});
  const data::UnitData& tier3 = *gameData.units->GetUnitDataById(Hash("assault_3"));
  EXPECT_EQ(GameUtil::GetMercenaryPower(*ada, tier3, 250, &gameData, center.get(), &power), 250.0);
  ASSERT_EQ(power.armies.size(), 1u);
  EXPECT_EQ(power.armies[0].mercenaries[0].unit, (SimUnit{Hash("assault_3"), 250}));
  EXPECT_EQ(power.armies[0].mercenaries[0].level, 2);
}

TEST_F(GameUtilHeroesTest, SquadMembersCarryTheRosterAndTroopLimitsOnlyWhenOwned) {
  const msg::Platoon troop(Hash("assault_2"), 40);
  // Nobody is held yet, so the member gets the table's hero but no player record, and both troop
  // limits stay 0. The tier still comes from the unit type, independent of ownership.
  SquadMember stranger = GameUtil::GetSquadMember(Hash("Ada"), troop, msg::HeroArmyPosition::Rear, &gameData, center.get());
  EXPECT_EQ(stranger.HeroData, gameData.mercenaries->GetMercenaryFromId(Hash("Ada")));
  EXPECT_EQ(stranger.PlayerHero, nullptr);
  EXPECT_EQ(stranger.TroopMax, 0);
  EXPECT_EQ(stranger.TroopMin, 0);
  EXPECT_EQ(stranger.TroopTier, 2);
  EXPECT_EQ(stranger.Position, msg::HeroArmyPosition::Rear);

  roster->held[Hash("Ada")] = Owned(2, {});
  SquadMember owned = GameUtil::GetSquadMember(Hash("Ada"), Hash("assault_4"), 7, msg::HeroArmyPosition::Front,
                                               &gameData, center.get());
  EXPECT_EQ(owned.PlayerHero, roster->held[Hash("Ada")]);
  EXPECT_EQ(owned.TroopMax, 200) << "the troop limit of level 2";
  EXPECT_EQ(owned.TroopMin, 1);
  EXPECT_EQ(owned.TroopTier, 4);
  EXPECT_EQ(owned.Troop.Quantity, 7);

  const msg::HeroArmy bare(Hash("Ada"), std::nullopt, msg::HeroArmyPosition::Middle);
  SquadMember fromArmy = GameUtil::GetSquadMemberFromHeroArmy(bare, &gameData, center.get());
  EXPECT_EQ(fromArmy.Troop.UnitType, 0);
  EXPECT_EQ(fromArmy.Troop.Quantity, 0);
  EXPECT_EQ(fromArmy.TroopTier, 0) << "unit type 0 is not in the table";
  EXPECT_EQ(fromArmy.Position, msg::HeroArmyPosition::Middle);
  // Only the first platoon fills the member's troop. The quantity is 40, not 40 + 3.
  const msg::HeroArmy twoPlatoons(Hash("Ada"), std::vector<msg::Platoon>{troop, msg::Platoon(Hash("recon_1"), 3)},
                                  msg::HeroArmyPosition::Any);
  EXPECT_EQ(GameUtil::GetSquadMemberFromHeroArmy(twoPlatoons, &gameData, center.get()).Troop.Quantity, 40);

  // An unknown hero id gives null hero data instead of an error, and the unit's tier is still
  // looked up.
  SquadMember unknown = GameUtil::GetSquadMember(404, troop, msg::HeroArmyPosition::Front, &gameData, center.get());
  EXPECT_EQ(unknown.HeroData, nullptr);
  EXPECT_EQ(unknown.PlayerHero, nullptr);
  EXPECT_EQ(unknown.TroopTier, 2);
}

// Ada's row with "Aim" unlocked at level 8 (unlock cost 15 of (1, 5)).
data::MercenaryData AimRow() {
  data::MercenaryData row = testing::MercenaryRoot().mercenaries[0];
  // Replaces the whole skill list, so this row no longer lists "Burn". The check for a skill the
  // row does not list needs that.
  row.skillData = {data::MercenarySkillData{Hash("Aim"), 8, {{1, 5, 15}}, std::nullopt}};
  return row;
}

TEST_F(GameUtilHeroesTest, ASkillBadgeShowsExactlyWhenTheNextStepCanBePaidNow) {
  const data::MercenaryData row = AimRow();
  struct Case {
    const char* what;
    int32_t skillLevel;
    int32_t mercLevel;
    int64_t held;
    bool expected;
  };
  // Skill level 0 means not unlocked, and the price is then the row's unlock cost of 15. Above 0
  // it is the table's cost for the next level. The refusals that are not about money hold 1000,
  // far above any price here, so a shortage cannot be what causes them.
  const Case cases[] = {
      {"upgrade to 4 paid", 3, 10, 40, true},
      {"upgrade to 4 short by one", 3, 10, 39, false},
      {"skill at the mercenary's level", 10, 10, 1000, false},
      {"mercenary below the unlock level", 3, 7, 1000, false},
      {"skill at its maximum", 5, 10, 1000, false},
      {"no cost stored for level 5", 4, 10, 1000, false},
      {"unlock paid", 0, 8, 15, true},
      {"unlock short", 0, 8, 14, false},
  };
  for (const Case& c : cases) {
    purse->quantities[{1, 5}] = c.held;
    EXPECT_EQ(GameUtil::GetSkillBreadCrumbState(Hash("Aim"), c.skillLevel, row, c.mercLevel, &gameData, center.get()),
              c.expected)
        << c.what;
  }
  // The last case left 14 held. With so little, the next checks would come out false for lack of
  // money and prove nothing about unlisted or unknown skills.
  purse->quantities[{1, 5}] = 1000;
  EXPECT_FALSE(GameUtil::GetSkillBreadCrumbState(Hash("Burn"), 3, row, 10, &gameData, center.get()))
      << "a skill the row does not list";
  EXPECT_FALSE(GameUtil::GetSkillBreadCrumbState(404, 3, row, 10, &gameData, center.get())) << "a skill the table lacks";
  // Keep this last. Once the inventory is withdrawn, every later badge check in this test would
  // run without it.
  center->Remove(InventorySharedData::KEY);
  EXPECT_FALSE(GameUtil::GetSkillBreadCrumbState(Hash("Aim"), 3, row, 10, &gameData, center.get())) << "no inventory";
}

TEST_F(GameUtilHeroesTest, AMercenaryBadgeIsAnyOfItsSkillsBadges) {
  // Ada lists "Burn" (unlocked at 1) and "Shield" (at 10, not in this skill table).
  purse->quantities[{1, 5}] = 30;
  EXPECT_TRUE(GameUtil::GetMercenaryBreadCrumbState(*Owned(3, {{Hash("Burn"), 2}}), &gameData, center.get()))
      << "Burn 2 -> 3 costs 30";
  EXPECT_FALSE(GameUtil::GetMercenaryBreadCrumbState(*Owned(3, {{Hash("Burn"), 3}}), &gameData, center.get()))
      << "Burn at the mercenary's level; Shield not unlocked";
  // One short of the 30 needed for "Burn" level 3, so the same mercenary that showed a badge above
  // now shows none.
  purse->quantities[{1, 5}] = 29;
  EXPECT_FALSE(GameUtil::GetMercenarySkillsBreadCrumbState(*Owned(3, {{Hash("Burn"), 2}}), &gameData, center.get()));
  EXPECT_FALSE(GameUtil::GetGearBreadCrumbState(data::MercenaryGearSlotData{}, 1, 10));
}

TEST_F(GameUtilHeroesTest, TheRescueBadgeAsksTheRoster) {
  roster->rescuable = {Hash("Ada")};
  EXPECT_TRUE(GameUtil::GetRescueBreadCrumbState(Hash("Ada"), center.get()));
  EXPECT_FALSE(GameUtil::GetRescueBreadCrumbState(404, center.get()));
  // "Ada" stays in the rescuable set, so the false below comes from holding her and not from a
  // change in that set.
  roster->held[Hash("Ada")] = Owned(1, {});
  EXPECT_FALSE(GameUtil::GetRescueBreadCrumbState(Hash("Ada"), center.get())) << "already held";
  center->Remove(MercenarySharedData::KEY);
  EXPECT_FALSE(GameUtil::GetRescueBreadCrumbState(Hash("Ada"), center.get())) << "no roster published";
}

}  // namespace
}  // namespace vyk::quillon
