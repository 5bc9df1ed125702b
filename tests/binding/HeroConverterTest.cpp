// The hero converters: army positions, skills with their effects, gear pieces (simulated and the
// server's records) and simulated mercenaries, over small encoded hero tables: each dictionary's
// keys, stored kinds, values and presence across the edge cases.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/DataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "data/core/SkillGameData.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/binding/BindingFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {
namespace {

using library::Value;
using testing::Hash;

// Builds a package with a single entry. The tables below mostly differ only in their Icon value,
// so a test can read that one text back and tell which table a converter took its package from.
data::DisplayPackageData Package(const std::string& pKey, const std::string& pValue) {
  data::DisplayPackageData package;
  package.contents.insert_or_assign(pKey, pValue);
  return package;
}

// Fills the parts the tests don't vary: no scaling on the action or its condition, and a default
// target. pReference may be empty, as it is for "hit", and pStat defaults to empty, as it does for
// the two "spread" actions.
std::shared_ptr<data::SkillActionData> Action(const std::string& pKind, const std::string& pReference,
                                              const std::string& pStat = {}) {
  auto action = std::make_shared<data::SkillActionData>();
  action->Action = pKind;
  action->Reference = pReference;
  action->Stat = pStat;
  action->ScaleType = "None";
  action->Condition = std::make_shared<data::SkillConditionData>();
  action->Condition->ScaleType = "None";
  action->Target = data::SkillTargetData{};
  return action;
}

// Ada's skill "Burn" (levels 1..2) with effect "burning": action "spread" applies "smoulder"
// twice (two actions), "hit" has no reference; modifier "hot". Gear "sword" on progression
// "blade" of 3 levels with skill "Burn" and property 3. Packages for the mercenary, the unit,
// the skill, the slot, the property and the effects.
class ConverterGameData final : public testing::HeroGameData {
 public:
  // Fills skills, packages and gear so that they refer to each other by hashed names: "Burn" links
  // the skill to its package and to the sword, and "blade" links the sword to its levels. The body
  // may use unitId although it is declared last, because member initialisers run before the
  // constructor body.
  ConverterGameData() {
    data::SkillDataRoot root;
    data::SkillData burn = data::SkillData::FromFields("Burn", Package("LocDescriptionReference", "BURN_DESC"),
                                                       std::string("burn_costs"), {"burning"});
    root.skillsById.emplace(burn.Id, burn);
    data::EffectData burning;
    burning.Reference = "burning";
    burning.ActionEvent = "OnHit";
    burning.RemoveEvent = "OnTurnEnd";
    burning.RemoveEventCount = 2;
    // Each name here must also be a key of actionsByName below. "spread" and "spread again" are
    // separate actions pointing at the same effect, which lets a test see that an effect applied
    // twice is listed twice.
    burning.actions = {"spread", "hit", "spread again"};
    burning.modifiers = {"hot"};
    root.effectsByName.emplace("burning", burning);
    data::EffectData smoulder;
    smoulder.Reference = "smoulder";
    smoulder.actions = {"hit"};  // applied effects get no "Effects" of their own
    root.effectsByName.emplace("smoulder", smoulder);
    root.actionsByName.emplace("spread", Action("ApplyEffect", "smoulder"));
    root.actionsByName.emplace("spread again", Action("ApplyEffect", "smoulder"));
    root.actionsByName.emplace("hit", Action("Damage", "", "Attack"));
    auto hot = std::make_shared<data::SkillModifierData>();
    hot->Modifier = "Heat";
  hot->ScaleType = "None";
    root.modifiersByName.emplace("hot", hot);
    // One row per skill level, with an empty cost list that still counts as a value. Two rows give
    // "Burn" the maximum level of 2 that the skill test expects; adding a row here would change
    // maxLevel and isMaxLevel there.
    data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> costs;
    costs.emplace(1, std::vector<data::Obtainable>{});
    costs.emplace(2, std::vector<data::Obtainable>{});
    root.skillUpgradeCostsPerLevelByReference.emplace("burn_costs", costs);
    // root is given away here and must not be read afterwards. The skill was copied into it, so
    // burn.Id is still valid for the gear further down.
    skills = std::make_shared<SkillGameData>(std::move(root));

    data::DisplayPackageDataStorage storage;
    // The keys differ by table: effects, skills and slots are found by the hash of their name, the
    // unit by its id and the property by its plain number. "burning" names an effect loadout and
    // "smoulder" does not, which is why only the first is expected to have a "VFX" entry.
    storage.generalPackages.insert_or_assign(Hash("burning"), Package("FXLoadoutReference", "none"));
    storage.generalPackages.insert_or_assign(Hash("smoulder"), Package("Icon", "smoke.png"));
    storage.skillPackages.insert_or_assign(Hash("Burn"), Package("Icon", "burn.png"));
    storage.unitPackages.insert_or_assign(unitId, Package("Icon", "tank.png"));
    storage.gearSlotPackages.insert_or_assign(Hash("weapon"), Package("Icon", "slot.png"));
    storage.gearPropertyPackages.insert_or_assign(3, Package("Icon", "fire.png"));
    packages = std::make_shared<DisplayPackageGameData>(std::move(storage));

    // Starts from the shared fixture's gear and changes its first piece, which the tests look up
    // as "sword". All changes have to come before EncodeTable, since the gear data is created from
    // the encoded table and not from this object.
    auto gearStorage = testing::GearStorage();
    gearStorage.gear[0]->ProgressionId = Hash("blade");
    gearStorage.gear[0]->skillIds = {burn.Id};
    gearStorage.gear[0]->properties = {3};
    gearStorage.gear[0]->DisplayPackage = Package("Icon", "sword.png");
    data::GearGameDataStorage::LevelsByLevel levels;
    // Gives 500, 1000 and 1500 experience for levels 1 to 3. A sword at level 2 is therefore
    // expected to report 1000 to the next level, the number in its own level's row, and one at
    // level 3 is at its maximum.
    for (int32_t level = 1; level <= 3; ++level) levels.emplace(level, data::GearLevelData{500 * level, std::nullopt});
    gearStorage.levelDataByReference.emplace(Hash("blade"), levels);
    gear = GearGameData::Create(codec::EncodeTable(gearStorage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
  // Used both as the key of the unit package and as the unit id of the simulated mercenary, so the
  // two always match and the troop display can be found.
  int32_t unitId = 77;
};

// A fixed gear record behind the IGearData interface. It serves two purposes: as an entry among
// the player's own pieces, and passed directly to the converter as the server's record.
class Piece final : public IGearData {
 public:
  Piece(int32_t pGearId, int64_t pUniqueId, int32_t pLevel, int64_t pExperience, int64_t pOwner)
      : gearId(pGearId), uniqueId(pUniqueId), level(pLevel), experience(pExperience), owner(pOwner) {}
  int32_t GearId() const override { return gearId; }
  int64_t UniqueId() const override { return uniqueId; }
  int32_t Level() const override { return level; }
  int64_t Experience() const override { return experience; }
  // Holds a mercenary id, as the owner test shows: the hash of "Ada" finds an owner, while a
  // number that is no mercenary's id does not.
  int64_t OwnerId() const override { return owner; }

 private:
  int32_t gearId;
  int64_t uniqueId;
  int32_t level;
  int64_t experience;
  int64_t owner;
};

// The player's gear, kept in a plain map that tests fill directly. It stands in for the container
// the converters look up through the data center.
class Owned final : public GearSharedData {
 public:
  // An id that isn't in the map gives null, which is how a piece that doesn't belong to the player
  // appears. The second gear case relies on this with id 600.
  std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const override {
    auto found = pieces.find(pUniqueId);
    return found == pieces.end() ? nullptr : found->second;
  }
  std::map<int64_t, std::shared_ptr<const IGearData>> pieces;
};

class Graph final : public ICombatCategoryRatios {
 public:
  // Ignores both arguments and returns one fixed category, so a bound graph can be recognised by
  // exactly one "GraphData" entry, whichever mercenary is converted.
  library::OrderedMap<std::string, double> PointRatios(const SimMercenary&, const IGameData&) const override {
    library::OrderedMap<std::string, double> ratios;
    ratios.insert_or_assign("Offense", 0.25);
    return ratios;
  }
};

using testing::ExpectKeys;
using testing::KeyCase;
using testing::ContentsKey;
using testing::ContentsText;

// Reads a list without failing when the key is missing or holds another kind: both give an empty
// list. An empty result alone therefore doesn't prove that the key exists. The fallback is static
// because a reference is returned, and for a found list the caller must keep pEntry alive while
// using it.
const library::ValueList& ListAt(const library::ValueDictionary& pEntry, const std::string& pKey) {
  static const library::ValueList none;
  const Value* found = pEntry.TryGet(pKey);
  return found != nullptr && found->AsList() ? *found->AsList() : none;
}

class HeroConverterTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // Registers the same object that the fixture keeps in owned, so pieces a test adds later are
    // seen by the converters without registering again.
    dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(owned));
  }
  // A complete mercenary with two empty gear slots. Only the level varies; the skill stays at
  // level 1 whatever pLevel is. Position 1 is the middle row, deliberately different from the rear
  // row the table gives as her preferred one, so a mix-up of the two would show.
  SimMercenary Ada(int32_t pLevel) const {
    SimMercenary mercenary;
    mercenary.mercenaryId = Hash("Ada");
    mercenary.level = pLevel;
    mercenary.exp = 40;
    mercenary.position = 1;
    mercenary.uniqueId = 9;
    mercenary.unit = SimUnit{gameData.unitId, 150};
    mercenary.skills = {SimMercenarySkill{Hash("Burn"), 1}};
    mercenary.gearSlots = {std::nullopt, std::nullopt};
    return mercenary;
  }

  // GoogleTest creates a new fixture object for each test, so pieces added to owned or changes to
  // these members don't carry over to the next test.
  ConverterGameData gameData;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<Owned> owned = std::make_shared<Owned>();
};

TEST_F(HeroConverterTest, ArmyPositions) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "FRONT_TEXT"}, {1, "MIDDLE_TEXT"}, {2, "REAR_TEXT"}, {3, "ANY_TEXT"}, {7, ""}, {-1, ""}};
  // Numbers 0 to 3 have a name text. 7 and -1 lie outside them and must still give both keys: the
  // number unchanged and an empty text, not a missing entry.
  for (const auto& [number, text] : cases) {
    const auto entry = ModelContextExtensions::ToModelContext(static_cast<HeroArmyPosition>(number));
    ExpectKeys(*entry, {{"Value", Value::Kind::Int32, Value(number)}, {"LocNameReference", Value::Kind::String, Value(text)}},
               std::to_string(number));
  }
}

TEST_F(HeroConverterTest, SkillsLockedUnlockedAndAtTheirMaximum) {
  const int32_t burn = Hash("Burn");
  // The expected descriptions come from the same game data the converter uses. The test thus
  // checks which level's description is chosen, not how the text is worded.
  const std::string atOne = gameData.skills->GetSkillLocalizedDescription(burn, 1);
  const std::string atTwo = gameData.skills->GetSkillLocalizedDescription(burn, 2);
  struct Case {
    int32_t level;
    std::vector<KeyCase> keys;
  };
  // A level of 0 or below means locked: -3 is reported as level 0, the description is that of
  // level 1, and the maximum keys are absent. At level 2 of 2 nextLevel is still level + 1, so 3,
  // although no such level exists; a reader has to check isMaxLevel first. A closing false in a
  // row marks a key that must be absent.
  const std::vector<Case> cases = {
      {0,
       {{"ID", Value::Kind::Int32, Value(burn)}, ContentsKey("Display"),
        {"unlocked", Value::Kind::Boolean, Value(false)}, {"level", Value::Kind::Int32, Value(0)},
        {"nextLevel", Value::Kind::Int32, Value(1)}, {"description", Value::Kind::String, Value(atOne)},
        {"DescriptionText", Value::Kind::String, Value(atOne)}, {"maxLevel", Value::Kind::Null, Value(), false},
        {"isMaxLevel", Value::Kind::Null, Value(), false}, {"Effects", Value::Kind::Null, Value(), false}}},
      {-3,
       {{"unlocked", Value::Kind::Boolean, Value(false)}, {"level", Value::Kind::Int32, Value(0)},
        {"DescriptionText", Value::Kind::String, Value(atOne)}}},
      {1,
       {{"unlocked", Value::Kind::Boolean, Value(true)}, {"level", Value::Kind::Int32, Value(1)},
        {"maxLevel", Value::Kind::Int32, Value(2)}, {"isMaxLevel", Value::Kind::Boolean, Value(false)},
        {"nextLevel", Value::Kind::Int32, Value(2)}}},
      {2,
       {{"isMaxLevel", Value::Kind::Boolean, Value(true)}, {"nextLevel", Value::Kind::Int32, Value(3)},
        {"description", Value::Kind::String, Value(atTwo)}, {"Categories", Value::Kind::List, Value()}}},
  };
  for (const Case& c : cases) {
    // The last argument asks for the expanded form. With false no effects are listed, as the level
    // 0 case checks.
    const auto entry = ModelContextExtensions::SkillToModelContext(burn, c.level, &gameData, false);
    ExpectKeys(*entry, c.keys, "level " + std::to_string(c.level));
  }
  // The table above only names the "Display" key. This reads the icon to show that the package is
  // the skill's own and not another table's.
  EXPECT_EQ(ContentsText(ModelContextExtensions::SkillToModelContext(burn, 1, &gameData, false)->at("Display"), "Icon"),
            "burn.png");
}

TEST_F(HeroConverterTest, ExpandedSkillsListEffectsWithTheirAppliedEffectsOneLevelDeep) {
  // Same skill and level as before, now expanded, which adds the "Effects" list. The skill names
  // one effect, so the list has one entry.
  const auto entry = ModelContextExtensions::SkillToModelContext(Hash("Burn"), 1, &gameData, true);
  const auto& effects = ListAt(*entry, "Effects");
  ASSERT_EQ(effects.size(), 1u);
  const auto& burning = *effects[0].AsDictionary();
  ExpectKeys(burning, {{"Reference", Value::Kind::String, Value("burning")},
                       {"ActionEvent", Value::Kind::String, Value("OnHit")},
                       {"RemoveEvent", Value::Kind::String, Value("OnTurnEnd")},
                       {"RemoveEventCount", Value::Kind::Int32, Value(2)},
                       {"Display", Value::Kind::Dictionary, Value()},
                       {"VFX", Value::Kind::Dictionary, Value()}},
             "burning");
  EXPECT_TRUE(burning.at("VFX").AsDictionary()->empty());  // the loadout it names is absent
  // Actions keep the order of the effect's own list: "spread", "hit", "spread again". The checks
  // by index below depend on that.
  const auto& actions = ListAt(burning, "Actions");
  ASSERT_EQ(actions.size(), 3u);
  // An action with a reference is shown as its name followed by the reference in brackets, so
  // "spread" applying "smoulder" becomes "spread(smoulder)".
  EXPECT_EQ(actions[0].AsDictionary()->at("Reference"), Value("spread(smoulder)"));
  EXPECT_EQ(actions[1].AsDictionary()->at("Reference"), Value("hit"));  // no reference: the bare name
  EXPECT_EQ(actions[1].AsDictionary()->at("Stat"), Value("Attack"));
  const auto& modifiers = ListAt(burning, "Modifiers");
  ASSERT_EQ(modifiers.size(), 1u);
  EXPECT_EQ(modifiers[0].AsDictionary()->at("Modifier"), Value("Heat"));
  // Applied twice, listed twice; with its own package and no effects of its own.
  const auto& applied = ListAt(burning, "Effects");
  ASSERT_EQ(applied.size(), 2u);
  for (const Value& smoulder : applied) {
    EXPECT_EQ(smoulder.AsDictionary()->at("Reference"), Value("smoulder"));
    EXPECT_EQ(smoulder.AsDictionary()->at("Display").AsDictionary()->at("Icon"), Value("smoke.png"));
    EXPECT_FALSE(smoulder.AsDictionary()->contains("Effects"));
    EXPECT_FALSE(smoulder.AsDictionary()->contains("VFX"));
  }
}

TEST_F(HeroConverterTest, GearPieces) {
  // Points into the game data's mercenary table and is handed to the converter as the piece's
  // wearer. Passing null instead means that no wearer is known.
  const auto* ada = gameData.mercenaries->GetMercenaryFromId(Hash("Ada"));
  // Makes piece 501 the player's own. Without this entry the first case would have no
  // "ContextInstance", as the second case shows with id 600.
  owned->pieces[501] = std::make_shared<Piece>(Hash("sword"), 501, 2, 70, 0);
  struct Case {
    const char* name;
    SimMercenaryGear gear;
    const data::MercenaryData* owner;
    std::vector<KeyCase> keys;
  };
  // Note the kinds: IsEquipped and IsMaxLevel are texts, while HasOwner is a Boolean. In the first
  // case level 2 of 3 gives 1000 experience to the next level. In the second, level 3 is the last
  // one, so both experience keys disappear. In the third the axe has no levels to compare with, so
  // it counts as not at its maximum and keeps its experience of 0.
  const std::vector<Case> cases = {
      {"below the maximum, owned by the player, worn",
       SimMercenaryGear{Hash("sword"), 2, 501, 70},
       ada,
       {{"Context", Value::Kind::Record, Value()}, {"ContextInstance", Value::Kind::Record, Value()},
        ContentsKey("Display"), ContentsKey("SlotDisplay"),
        {"ID", Value::Kind::Int32, Value(Hash("sword"))}, {"GearReference", Value::Kind::String, Value("sword")},
        {"UniqueId", Value::Kind::Int64, Value(int64_t{501})}, {"IsEquipped", Value::Kind::String, Value("IsEquipped")},
        {"HasOwner", Value::Kind::Boolean, Value(true)}, {"IsMaxLevel", Value::Kind::String, Value("IsNotMaxLevel")},
        {"Level", Value::Kind::Int64, Value(int64_t{2})}, {"Experience", Value::Kind::Int64, Value(int64_t{70})},
        {"ExperienceToNextLevel", Value::Kind::Int64, Value(int64_t{1000})},
        {"OwnerDisplay", Value::Kind::Dictionary, Value()}, {"Skills", Value::Kind::List, Value()},
        {"Properties", Value::Kind::List, Value()}}},
      {"at the maximum, not the player's, unworn",
       SimMercenaryGear{Hash("sword"), 3, 600, 5},
       nullptr,
       {{"ContextInstance", Value::Kind::Null, Value(), false}, {"IsEquipped", Value::Kind::String, Value("NotEquipped")},
        {"HasOwner", Value::Kind::Boolean, Value(false)}, {"IsMaxLevel", Value::Kind::String, Value("IsMaxLevel")},
        {"Level", Value::Kind::Int64, Value(int64_t{3})}, {"Experience", Value::Kind::Null, Value(), false},
        {"ExperienceToNextLevel", Value::Kind::Null, Value(), false},
        {"OwnerDisplay", Value::Kind::Null, Value(), false}}},
      {"a piece without a progression is never at its maximum",
       SimMercenaryGear{Hash("axe"), 1, 0, 0},
       nullptr,
       {{"IsMaxLevel", Value::Kind::String, Value("IsNotMaxLevel")}, {"Experience", Value::Kind::Int64, Value(int64_t{0})}}},
  };
  for (const Case& c : cases) {
    const auto entry = ModelContextExtensions::ToModelContext(c.gear, c.owner, &gameData, dataCenter.get());
    ExpectKeys(*entry, c.keys, c.name);
  }
  // Converts the first case's piece once more, because the table above only checks that its lists
  // are lists and not what they hold.
  const auto sword = ModelContextExtensions::ToModelContext(SimMercenaryGear{Hash("sword"), 2, 501, 70}, ada, &gameData,
                                                            dataCenter.get());
  const auto& skills = ListAt(*sword, "Skills");
  ASSERT_EQ(skills.size(), 1u);
  // The skill's description follows the level of the gear: a sword at level 2 shows "Burn" as it
  // is at level 2.
  EXPECT_EQ(skills[0].AsDictionary()->at("Description"),
            Value(gameData.skills->GetSkillLocalizedDescription(Hash("Burn"), 2)));
  EXPECT_EQ(ContentsText(skills[0].AsDictionary()->at("Display"), "Icon"), "burn.png");
  const auto& properties = ListAt(*sword, "Properties");
  ASSERT_EQ(properties.size(), 1u);
  EXPECT_EQ(properties[0].AsDictionary()->at("id"), Value(3));
  EXPECT_EQ(ContentsText(properties[0].AsDictionary()->at("Display"), "Icon"), "fire.png");
  EXPECT_EQ(ContentsText(sword->at("SlotDisplay"), "Icon"), "slot.png");
}

TEST_F(HeroConverterTest, TheServersGearRecordFindsItsOwnerByItsOwnerId) {
  // No wearer is passed in this test, so HasOwner can only come from the record's own OwnerId,
  // here the mercenary id of Ada.
  const Piece worn(Hash("sword"), 501, 1, 30, Hash("Ada"));
  const auto entry = ModelContextExtensions::ToModelContext(worn, nullptr, &gameData, dataCenter.get());
  ExpectKeys(*entry, {{"HasOwner", Value::Kind::Boolean, Value(true)}, {"Experience", Value::Kind::Int64, Value(int64_t{30})},
                      {"Level", Value::Kind::Int64, Value(int64_t{1})}},
             "worn");
  // 12345 is not the id of a mercenary in the table. An owner id that isn't 0 is therefore not
  // enough; it has to lead to a known mercenary.
  const Piece strayOwner(Hash("sword"), 502, 1, 0, 12345);
  EXPECT_EQ(ModelContextExtensions::ToModelContext(strayOwner, nullptr, &gameData, dataCenter.get())->at("HasOwner"),
            Value(false));
}

TEST_F(HeroConverterTest, Mercenaries) {
  SimMercenary ada = Ada(2);
  // The final false asks for the short form, which leaves out "TotalPower" here and "Effects" in
  // the skills further down.
  const auto entry = ModelContextExtensions::ToModelContext(ada, &gameData, dataCenter.get(), nullptr, false);
  // The troop amount is what the simulated unit carries, while the capacity comes from the table
  // for level 2. The level is given under both "level" and "Level", and views may bind to either.
  // UniqueID is an Int32 here, unlike the Int64 UniqueId of a gear piece.
  ExpectKeys(*entry,
             {ContentsKey("MercDisplay"),
              ContentsKey("Display"),
              ContentsKey("TroopDisplay"),
              {"TroopAmount", Value::Kind::Int64, Value(int64_t{150})},
              {"TroopCapacity", Value::Kind::Int64, Value(gameData.mercenaries->GetMaxUnitCapacityForMercenary(Hash("Ada"), 2))},
              {"MercInitialLevel", Value::Kind::Int32, Value(2)},
              {"MercInitialExp", Value::Kind::Int64, Value(int64_t{40})},
              {"level", Value::Kind::Int32, Value(2)},
              {"Level", Value::Kind::Int32, Value(2)},
              {"MercenaryReference", Value::Kind::String, Value("Ada")},
              {"ID", Value::Kind::Int32, Value(Hash("Ada"))},
              {"UniqueID", Value::Kind::Int32, Value(9)},
              {"position", Value::Kind::Dictionary, Value()},
              {"preferredPosition", Value::Kind::Dictionary, Value()},
              {"preferredTarget", Value::Kind::Dictionary, Value()},
              {"Skills", Value::Kind::List, Value()},
              {"Gear", Value::Kind::List, Value()},
              {"GraphData", Value::Kind::List, Value()},
              {"TotalPower", Value::Kind::Null, Value(), false}},
             "Ada");
  EXPECT_EQ(ContentsText(entry->at("TroopDisplay"), "Icon"), "tank.png");
  // The current position comes from the simulated mercenary (1, the middle) and the preferred one
  // from the mercenary table (the rear).
  EXPECT_EQ(entry->at("position").AsDictionary()->at("LocNameReference"), Value("MIDDLE_TEXT"));
  EXPECT_EQ(entry->at("preferredPosition").AsDictionary()->at("LocNameReference"), Value("REAR_TEXT"));
  EXPECT_TRUE(ListAt(*entry, "Gear").empty());       // every slot empty
  EXPECT_TRUE(ListAt(*entry, "GraphData").empty());  // no graph bound
  const auto& skills = ListAt(*entry, "Skills");
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_FALSE(skills[0].AsDictionary()->contains("Effects"));
}

TEST_F(HeroConverterTest, AMercenarysGearTakesThePlayersExperienceAndTheGraphComesFromTheBoundRatios) {
  // Has to be bound before the conversion, since the converter takes the ratios from the
  // container. The test before this one binds none and gets an empty graph.
  container.BindInstance<ICombatCategoryRatios>(std::make_shared<Graph>());
  // The player's piece has 480 experience and the simulated copy below only 10, with the same
  // unique id 501. The difference shows which of the two wins.
  owned->pieces[501] = std::make_shared<Piece>(Hash("sword"), 501, 1, 480, 0);
  SimMercenary ada = Ada(1);
  // Fills the second slot and leaves the first one empty. One entry in "Gear" then shows that
  // empty slots are skipped and don't end the list.
  ada.gearSlots[1] = SimMercenaryGear{Hash("sword"), 1, 501, 10};
  const auto entry = ModelContextExtensions::ToModelContext(ada, &gameData, dataCenter.get(), nullptr, true);
  EXPECT_EQ(ada.gearSlots[1]->exp, 480);  // changed in place
  const auto& gear = ListAt(*entry, "Gear");
  ASSERT_EQ(gear.size(), 1u);
  EXPECT_EQ(gear[0].AsDictionary()->at("Experience"), Value(int64_t{480}));
  EXPECT_EQ(gear[0].AsDictionary()->at("IsEquipped"), Value("IsEquipped"));
  const auto& graph = ListAt(*entry, "GraphData");
  ASSERT_EQ(graph.size(), 1u);
  EXPECT_TRUE(graph[0].AsDictionary()->contains("CategoryRatio"));
  ASSERT_TRUE(entry->contains("TotalPower"));  // expanded: the power (none bound: -1)
  EXPECT_EQ(entry->at("TotalPower").GetKind(), Value::Kind::Double);
  // The expanded form is passed on to the mercenary's skills, which then list their effects.
  EXPECT_TRUE(ListAt(*entry, "Skills")[0].AsDictionary()->contains("Effects"));
}

TEST_F(HeroConverterTest, AMercenaryTheTableLacksGivesAnEmptyDictionary) {
  SimMercenary stranger = Ada(1);
  // Only the id is wrong and everything else stays filled in, so the empty result comes from the
  // failed table lookup alone.
  stranger.mercenaryId = 4242;
  // Has to exist before the conversion to catch the error reported during it. The caller gets an
  // empty dictionary, not null, and the problem is still reported.
  testing::ErrorCapture errors;
  EXPECT_TRUE(ModelContextExtensions::ToModelContext(stranger, &gameData, dataCenter.get(), nullptr, false)->empty());
  EXPECT_FALSE(errors.errors.empty());
}

}  // namespace
}  // namespace vyk::quillon
