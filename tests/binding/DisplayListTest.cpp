// The list converters of the display conversion over small hero tables: the fixed keys of each
// kind, their exact spelling, the unguarded and guarded quotients, and the mercenary state text.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "core/CollectionErrors.h"
#include "core/DataCenter.h"
#include "core/PublicMembers.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/NewMercenaryData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/ScanArmyData.h"
#include "data/core/SimMercenary.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/binding/BindingFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "app/services/IStoreGenericManager.h"
#include "binding/context/UIModelContextFillers.h"
#include "binding/context/UIModelContextKeepUpdated.h"
#include "binding/context/UIModelViewUtils.h"
#include "records/BuildingDataStorage.h"
#include "records/ItemGameDataStorage.h"
#include "data/core/ItemGameData.h"
#include "data/core/BuildingGameData.h"
#include "binding/context/IBaseBuildingLookup.h"
#include "data/core/IPlayerSquad.h"

namespace vyk::quillon {
namespace {

using testing::ContentsText;

using library::Value;
using testing::Hash;

// Unlike a package with a fixed key, this one lets a test set either an icon or a reference to a
// description text.
data::DisplayPackageData Package(const std::string& pKey, const std::string& pValue) {
  data::DisplayPackageData package;
  package.contents.insert_or_assign(pKey, pValue);
  return package;
}

// The category is optional, so an effect without one can be built apart from an effect whose
// category is the empty text.
data::EffectData Effect(std::optional<std::string> pCategory) {
  data::EffectData effect;
  effect.Category = std::move(pCategory);
  return effect;
}

// Skill "Burn" with effects of the categories A, B, A, none and C; packages for A, B and C, the
// gear property 3 and the units.
class ListGameData final : public testing::HeroGameData {
 public:
  // Fills the tables before a test asks for them. The rows added here are the ones the expected
  // values below are worked out from, so changing one changes several tests.
  ListGameData() {
    data::SkillDataRoot root;
    // The package holds a text reference, not the text itself. The description is found later
    // through the texts the fixture loads for "BURN_DESC".
    data::SkillData burn = data::SkillData::FromFields("Burn", Package("LocDescriptionReference", "BURN_DESC"),
                                                       std::string("burn_costs"), {"e1", "e2", "e3", "e4", "e5"});
    root.skillsById.emplace(burn.Id, burn);
    root.effectsByName.emplace("e1", Effect("A"));
    root.effectsByName.emplace("e2", Effect("B"));
    root.effectsByName.emplace("e3", Effect("A"));
    // The empty category is the case that must not show up among a skill's categories.
    root.effectsByName.emplace("e4", Effect(std::string()));
    root.effectsByName.emplace("e5", Effect("C"));
    data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> costs;
    // Both levels have a cost row with nothing in it, so reaching them is free. The badge test
    // depends on this when it publishes an empty inventory.
    costs.emplace(1, std::vector<data::Obtainable>{});
    costs.emplace(2, std::vector<data::Obtainable>{});
    root.skillUpgradeCostsPerLevelByReference.emplace("burn_costs", costs);
    skills = std::make_shared<SkillGameData>(std::move(root));

    data::DisplayPackageDataStorage storage;
    // Packages are stored under the hash of the category name, while the effects hold the plain
    // name, so a converter has to hash before it looks one up.
    for (const std::string name : {"A", "B", "C"}) storage.generalPackages.insert_or_assign(Hash(name), Package("Icon", name + ".png"));
    // Property 3 is the only one given a package here; the combination test uses property 8 for
    // the case without one.
    storage.gearPropertyPackages.insert_or_assign(3, Package("Icon", "fire.png"));
    data::DisplayPackageDataStorage::Packages mercenaryPackages;
    mercenaryPackages.insert_or_assign(Hash("Ada"), Package("Icon", "ada.png"));
    storage.obtainablePackages.insert_or_assign(2, mercenaryPackages);  // the mercenaries' obtainable type
    packages = std::make_shared<DisplayPackageGameData>(std::move(storage));

    // The package has to be set before the table is encoded, because the game data is built from
    // the encoded bytes and not from this object.
    auto root2 = testing::MercenaryRoot();
    root2.mercenaries[0].DisplayPackage = Package("Icon", "ada.png");
    mercenaries = MercenariesGameData::Create(codec::EncodeTable(root2));
    // The second unit gets the tank icon. The mercenary test expects that icon for "assault_2", so
    // the order of the rows in the shared table matters here.
    auto unitStorage = testing::Units();
    (*unitStorage.units)[1]->DisplayPackage = Package("Icon", "tank.png");
    units = UnitGameData::Create(codec::EncodeTable(unitStorage));

    data::ItemGameDataStorage itemStorage;
    // Item 5 draws from a probability tree and item 6 is a plain one. Both are kept through
    // pointers to the base type, so whether an item has a tree depends on the object itself.
    auto chest = std::make_shared<data::ProbabilityTreeItemData>();
    chest->ItemId = 5;
    chest->ProbabilityTree = "chest_tree";
    auto plainItem = std::make_shared<data::PlayerItemData>();
    plainItem->ItemId = 6;
    itemStorage.items = std::vector<std::shared_ptr<data::PlayerItemData>>{chest, plainItem};
    items = std::make_shared<ItemGameData>(std::move(itemStorage));
  }
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  // The only building type is 40. The filler test uses 41 as the type that does not exist.
  std::shared_ptr<const BuildingGameData> buildings = [] {
    data::BuildingDataStorage storage;
    data::BuildingData barracks;
    barracks.Type = 40;
    barracks.DisplayPackage = Package("Icon", "barracks.png");
    storage.buildings = std::vector<data::BuildingData>{barracks};
    return std::make_shared<BuildingGameData>(std::move(storage));
  }();
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

class Piece final : public IGearData {
 public:
  // The optional dictionary replaces the data the piece would give by itself; left null, GetData
  // falls back to the interface's own implementation.
  Piece(int32_t pGearId, int64_t pUniqueId, library::ValueDictionaryPtr pData = nullptr)
      : gearId(pGearId), uniqueId(pUniqueId), data(std::move(pData)) {}
  int32_t GearId() const override { return gearId; }
  int64_t UniqueId() const override { return uniqueId; }
  // Level and experience are the same for each piece, so a 4 in a result shows that the level came
  // from the piece and not from its gear row.
  int32_t Level() const override { return 4; }
  int64_t Experience() const override { return 90; }
  library::ValueDictionaryPtr GetData() const override { return data ? data : IGearData::GetData(); }

 private:
  int32_t gearId;
  int64_t uniqueId;
  library::ValueDictionaryPtr data;
};

class Owned final : public GearSharedData {
 public:
  // A unique id that is not owned gives null and not an error.
  std::shared_ptr<const IGearData> GetGear(int64_t pUniqueId) const override {
    auto found = pieces.find(pUniqueId);
    return found == pieces.end() ? nullptr : found->second;
  }
  std::map<int64_t, std::shared_ptr<const IGearData>> pieces;
};

using Holdings = testing::HeldObtainables;

using Roster = testing::HeldRoster;

// Returns the keys in the order in which the dictionary gives them, so comparing the result checks
// the order and the spelling as well as the presence. The entry must hold a dictionary, since the
// pointer is used without a check.
std::vector<std::string> Keys(const Value& pEntry) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : *pEntry.AsDictionary()) keys.push_back(key);
  return keys;
}

// The reference points into the dictionary held by the entry, so the entry has to outlive it. A
// key that is absent raises an error, which ends the test at that point.
const Value& At(const Value& pEntry, const std::string& pKey) { return pEntry.AsDictionary()->at(pKey); }

class DisplayListTest : public testing::BindingFixture {
 protected:
  // The game data and the data center are bound before the base set-up runs, so both are in place
  // for whatever it prepares. The texts follow once the base is ready.
  void SetUp() override {
    gameData = std::make_shared<ListGameData>();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<library::IDataCenter>(dataCenter);
    BindingFixture::SetUp();
    UseTexts({{"BURN_DESC", "Burns at every turn"}});
  }
  std::shared_ptr<ListGameData> gameData;
  // Each test gets its own data center and publishes the player records it needs, which is why
  // some tests can first check the result with no record published.
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
};

TEST_F(DisplayListTest, SkillsCarryTheirDescriptionLevelAndCategories) {
  const data::SkillData* burn = gameData->skills->GetSkillFromId(Hash("Burn"));
  // Three rows go in, with a null in the middle, and two entries come out. The null takes up a
  // position in the list of levels too, so the third row reads the level at index 2.
  const auto perLevel = UIModelContextBase::ToDisplayableType(std::vector<const data::SkillData*>{burn, nullptr, burn},
                                                              std::vector<int32_t>{2, 1, 1});
  ASSERT_EQ(perLevel->size(), 2u);  // the null row is skipped
  const Value& first = (*perLevel)[0];
  // The row's own members come first and the keys added by the converter follow, with the level
  // last.
  EXPECT_EQ(Keys(first), (std::vector<std::string>{"Reference", "Id", "DisplayPackage", "ProgressionReference", "effects",
                                                   "Display", "DescriptionText", "Categories", "level"}));
  EXPECT_EQ(At(first, "level"), Value(2));
  EXPECT_EQ(At((*perLevel)[1], "level"), Value(1));  // the level at the row's own position
  EXPECT_EQ(At(first, "DescriptionText"), Value("Burns at every turn"));
  ASSERT_TRUE(data::DisplayPackageData::TextsOf(At(first, "Display")));  // raw contents
  EXPECT_EQ(ContentsText(At(first, "Display"), "LocDescriptionReference"), "BURN_DESC");

  const auto& categories = *At(first, "Categories").AsList();
  // The five effects carry A, B, A, an empty category and C. Repeats are merged and the empty one
  // is left out, which leaves three entries.
  ASSERT_EQ(categories.size(), 3u);
  // The weight is the number of effects sharing a category: e1 and e3 give A the weight 2, while B
  // and C have one effect each.
  const std::vector<std::pair<std::string, int32_t>> expected = {{"A.png", 2}, {"B.png", 1}, {"C.png", 1}};
  for (size_t index = 0; index < expected.size(); ++index) {
    EXPECT_EQ(At(At(categories[index], "Display"), "Icon"), Value(expected[index].first));
    EXPECT_EQ(At(categories[index], "CategoryWeight"), Value(expected[index].second));
  }

  // With a single level for all rows the result has no "Categories" key; this overload adds the
  // description and the level alone.
  const auto oneLevel = UIModelContextBase::ToDisplayableType(std::vector<const data::SkillData*>{burn}, 3);
  EXPECT_EQ(Keys((*oneLevel)[0]), (std::vector<std::string>{"Reference", "Id", "DisplayPackage", "ProgressionReference",
                                                            "effects", "Display", "DescriptionText", "level"}));
  // Two rows with one level: the second row asks for index 1 of a list of length 1. The levels
  // must cover the positions of the rows, and no default is used.
  EXPECT_THROW(UIModelContextBase::ToDisplayableType(std::vector<const data::SkillData*>{burn, burn}, std::vector<int32_t>{1}),
               library::IndexOutOfRangeError);
}

TEST_F(DisplayListTest, GearRowsAndPiecesCarryRowPieceAndPackage) {
  const auto sword = gameData->gear->GetGearFromId(Hash("sword"));
  const auto rows = UIModelContextBase::ToDisplayableType(std::vector<std::shared_ptr<const data::GearData>>{sword});
  EXPECT_EQ(Keys((*rows)[0]).back(), "Context");
  // The records are compared by pointer, so the entry must carry the very row of the gear table
  // and not an equal copy.
  EXPECT_EQ(At((*rows)[0], "Context").AsRecord<const data::GearData>(), sword);

  // The piece knows only its gear id and its unique id. The converter has to find the row for the
  // first and join the two in one dictionary.
  auto piece = std::make_shared<Piece>(Hash("sword"), 5001);
  const auto pieces = UIModelContextBase::ToDisplayableType(std::vector<std::shared_ptr<const IGearData>>{piece}, nullptr);
  const Value& entry = (*pieces)[0];
  const std::vector<std::string> keys = Keys(entry);
  // The last eight keys are the fixed ones. Cutting from the end keeps the check independent of
  // how many members the gear row puts before them.
  const std::vector<std::string> tail(keys.end() - 8, keys.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"uid", "id", "assignee", "level", "xp", "Display", "Context",
                                            "ContextInstance"}));
  EXPECT_EQ(At(entry, "uid"), Value(int64_t{5001}));
  EXPECT_EQ(At(entry, "level"), Value(4));
  // Two records travel with the entry: the table row, which pieces of the same gear have in
  // common, and the player's own piece.
  EXPECT_EQ(At(entry, "Context").AsRecord<const data::GearData>(), sword);
  EXPECT_EQ(At(entry, "ContextInstance").AsRecord<const IGearData>(), piece);

  // The piece's own data replaces a row member; a fixed key among them is a duplicate.
  auto replacing = std::make_shared<library::ValueDictionary>();
  replacing->insert_or_assign("Rarity", Value(9));
  // A null in the piece's own data is dropped, so the key does not appear at all in the result.
  replacing->insert_or_assign("Skipped", Value());
  const auto replaced = UIModelContextBase::ToDisplayableType(
      std::vector<std::shared_ptr<const IGearData>>{std::make_shared<Piece>(Hash("sword"), 1, replacing)}, nullptr);
  EXPECT_EQ(At((*replaced)[0], "Rarity"), Value(9));
  EXPECT_FALSE((*replaced)[0].AsDictionary()->contains("Skipped"));
  // "Display" is one of the fixed keys. Unlike a member of the row it may not be supplied by the
  // piece, and the conversion fails instead of letting one value hide the other.
  auto clashing = std::make_shared<library::ValueDictionary>();
  clashing->insert_or_assign("Display", Value("mine"));
  EXPECT_THROW(UIModelContextBase::ToDisplayableType(
                   std::vector<std::shared_ptr<const IGearData>>{std::make_shared<Piece>(Hash("sword"), 1, clashing)}, nullptr),
               library::DuplicateKeyError);
  // The error is caught by hand because its text matters too: it has to name the gear id 77. If
  // nothing is thrown, the explicit failure is reached.
  try {
    UIModelContextBase::ToDisplayableType(std::vector<std::shared_ptr<const IGearData>>{std::make_shared<Piece>(77, 1)}, nullptr);
    ADD_FAILURE() << "a gear id the table lacks must fail";
  } catch (const library::KeyNotFoundError& failure) {
    EXPECT_NE(std::string(failure.what()).find("77"), std::string::npos);
  }
}

TEST_F(DisplayListTest, MercenariesShowLevelPositionTierTroopsAndFullness) {
  SimMercenary simulated;
  simulated.mercenaryId = Hash("Ada");
  simulated.level = 2;  // troop limit 200
  simulated.position = 1;
  // Fifty troops against the limit of 200 give the fullness 50 / 200 = 0.25 expected below.
  simulated.unit = SimUnit{Hash("assault_2"), 50};
  const auto list = UIModelContextBase::ToDisplayableType(std::vector<SimMercenary>{simulated}, nullptr);
  const Value& entry = (*list)[0];
  EXPECT_EQ(Keys(entry), (std::vector<std::string>{"Context", "Display", "Level", "Position", "TroopTier", "TroopAmount",
                                                   "HealthPercentage", "UnitDisplay"}));
  EXPECT_EQ(At(entry, "Context").AsRecord<const data::MercenaryData>().get(), gameData->mercenaries->GetMercenaryFromId(Hash("Ada")));
  EXPECT_EQ(At(At(entry, "Display"), "Icon"), Value("ada.png"));
  EXPECT_EQ(At(entry, "Level"), Value(2));
  // The expected text is asked of GameText itself, so this checks that the converter uses the
  // shared formatting and does not fix the format here. The troop amounts are checked in the same
  // way.
  EXPECT_EQ(At(entry, "Position"), Value(GameText::GetPositionLetterFromNumber(1)));
  EXPECT_EQ(At(entry, "TroopTier"), Value("II"));
  EXPECT_EQ(At(entry, "TroopAmount"), Value(GameText::GetAmountStringOf(int64_t{50})));
  EXPECT_EQ(At(entry, "HealthPercentage"), Value(0.25f));
  // The unit's package is kept as raw contents, so it is read with ContentsText, whereas the
  // mercenary's own display above is an ordinary dictionary.
  EXPECT_EQ(ContentsText(At(entry, "UnitDisplay"), "Icon"), "tank.png");

  // The first scan has 150 troops of 300, so both quotients are 0.5. The second has a capacity of
  // 0, which separates the guarded quotient from the unguarded one.
  std::vector<data::ScanAssignedMercenaryData> scanned(2);
  scanned[0].MercenaryInfo = {Hash("Ada"), 3, {}, {}};  // troop limit 300
  scanned[0].TroopType = Hash("assault_2");
  scanned[0].TroopCount = 150;
  scanned[1].MercenaryInfo = {Hash("Ada"), 9, {}, {}};  // no level row: capacity 0
  scanned[1].TroopType = Hash("assault_2");
  scanned[1].TroopCount = 10;
  const auto scans = UIModelContextBase::ToDisplayableType(&scanned, nullptr);
  EXPECT_EQ(Keys((*scans)[0]), (std::vector<std::string>{"Context", "Display", "Level", "Position", "TroopTier", "TroopAmount",
                                                         "TroopMax", "TroopFullness", "HealthPercentage", "UnitDisplay"}));
  EXPECT_EQ(At((*scans)[0], "TroopMax"), Value(GameText::GetAmountStringOf(int64_t{300})));
  EXPECT_EQ(At((*scans)[0], "TroopFullness"), Value(0.5f));
  EXPECT_EQ(At((*scans)[0], "HealthPercentage"), Value(0.5f));
  // The health quotient is guarded and gives 0 for a capacity of 0. The fullness beside it is a
  // plain float division, 10 / 0, and gives infinity.
  EXPECT_EQ(At((*scans)[1], "HealthPercentage"), Value(0.0f));
  // If the entry were not a float the expression yields 0, so the check fails in the ordinary way
  // instead of reading through a null pointer.
  EXPECT_TRUE(std::isinf(At((*scans)[1], "TroopFullness").GetIf<float>() ? *At((*scans)[1], "TroopFullness").GetIf<float>() : 0.0f));
  // The cast chooses the overload that takes a pointer to scans. A null pointer there means no
  // scans, and the result is an empty list.
  EXPECT_TRUE(UIModelContextBase::ToDisplayableType(static_cast<const std::vector<data::ScanAssignedMercenaryData>*>(nullptr),
                                                    nullptr)
                  ->empty());

  // The rest of the mercenary stays valid, so the error can come from the unit alone.
  simulated.unit.unitId = 4242;  // a unit the table lacks: named in the error
  try {
    UIModelContextBase::ToDisplayableType(std::vector<SimMercenary>{simulated}, nullptr);
    ADD_FAILURE() << "a unit id the table lacks must fail";
  } catch (const library::KeyNotFoundError& failure) {
    EXPECT_NE(std::string(failure.what()).find("4242"), std::string::npos);
  }
}

TEST_F(DisplayListTest, PropertyCombinationsAndPackages) {
  data::GearPropertyComboData combo;
  combo.BonusPercentAdded = 15;
  // Property 3 has a package and property 8 has none. Both must appear, so a property without a
  // package keeps its place in the list.
  combo.properties = {3, 8};
  const auto combos = UIModelContextBase::ToDisplayableType(std::vector<data::GearPropertyComboData>{combo}, nullptr);
  const Value& entry = (*combos)[0];
  EXPECT_EQ(Keys(entry), (std::vector<std::string>{"BonusPercentAdded", "Properties"}));
  EXPECT_EQ(At(entry, "BonusPercentAdded"), Value(15));
  const auto& properties = *At(entry, "Properties").AsList();
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(Keys(properties[0]), (std::vector<std::string>{"Id", "Display"}));
  EXPECT_EQ(At(At(properties[0], "Display"), "Icon"), Value("fire.png"));
  EXPECT_TRUE(At(properties[1], "Display").AsDictionary()->empty());  // no package: an empty one

  // A list of packages gives the contents of each one directly, without a "Display" key around
  // them.
  const auto packages = UIModelContextBase::ToDisplayableType(std::vector<data::DisplayPackageData>{Package("Icon", "x.png")});
  EXPECT_EQ(At((*packages)[0], "Icon"), Value("x.png"));
}

TEST_F(DisplayListTest, MercenaryStateTexts) {
  const int32_t ada = Hash("Ada");  // highest level 3
  // Level and ownership are what the state depends on here, so the rest of the mercenary stays
  // empty.
  auto atLevel = [&](int32_t pLevel) {
    return std::make_shared<NewMercenaryData>(ada, LevelProgressData(pLevel, 0), nullptr, nullptr, MercenaryStatus::Idle);
  };
  struct Case {
    std::shared_ptr<const IPlayerMercenary> held;
    bool rescuable;
    std::string state;
  };
  // The third case is held and rescuable at once, and ownership wins. At level 2 of 3 the
  // mercenary is merely owned; at level 3 it is mastered.
  const std::vector<Case> cases = {
      {nullptr, false, "NotOwnedState"},
      {nullptr, true, "RescuableState"},
      {atLevel(2), true, "OwnedState"},
      {atLevel(3), false, "Mastered"},
  };
  for (const Case& c : cases) {
    // A roster for each case keeps the entries of one case from reaching the next.
    Roster roster;
    if (c.held) roster.held.emplace(ada, c.held);
    if (c.rescuable) roster.rescuable.insert(ada);
    EXPECT_EQ(UIModelContextBase::GetMercenaryState(ada, roster, nullptr, nullptr), c.state);
  }
}

// --- fillers reading the player's records --------------------------------------------------

TEST_F(DisplayListTest, KeyFillersReadMercenariesOwnedGearAndBuildingLevels) {
  // The filler turns an id into a record by looking in the player's published records and in the
  // game tables, so both records are published before the filler is made.
  auto roster = std::make_shared<Roster>();
  auto ada = std::make_shared<NewMercenaryData>(Hash("Ada"), LevelProgressData(2, 0), nullptr, nullptr, MercenaryStatus::Idle);
  roster->held.emplace(Hash("Ada"), ada);
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  auto owned = std::make_shared<Owned>();
  auto axe = std::make_shared<Piece>(Hash("axe"), 9001);
  owned->pieces.emplace(9001, axe);
  // The record is published under its base type, because readers ask the data center for that type
  // and not for the test's own class.
  dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(owned));

  engine::GameObject* panel = MakeUI("Panel");
  auto* source = panel->AddComponent<UIModelContextBase>();
  auto* target = MakeUI("Target")->AddComponent<UIModelContextBase>();
  // The filler sits below the panel, whose context holds the id, and writes to a target outside
  // the panel, so its results do not mix with its input.
  engine::GameObject* object = MakeUI("Filler", panel);
  // The object stays inactive until the key and the target are set, so the filler does not become
  // active half configured.
  object->SetActive(false);
  auto* filler = object->AddComponent<UIModelContextFromKey>();
  filler->Key = "id";
  filler->TargetContext = target;
  object->SetActive(true);
  // Runs one conversion from a clean target. The type is set before the id, so the change of the
  // id is handled with the new type. The null with its own frame makes the next id a change even
  // when it repeats the last one.
  auto show = [&](UIModelContextFromKey::DataType pType, Value pId) {
    target->ClearValues();
    filler->DataTransformType = pType;
    source->SetValue("id", Value());
    Frame();
    source->SetValue("id", std::move(pId));
    Frame();
  };
  using Type = UIModelContextFromKey::DataType;

  show(Type::Mercenary, Value(Hash("Ada")));
  // The data is the table row and the instance is the mercenary the player holds, found from the
  // one id.
  EXPECT_EQ(target->GetContextData().AsRecord<const data::MercenaryData>().get(),
            gameData->mercenaries->GetMercenaryFromId(Hash("Ada")));
  EXPECT_EQ(target->GetContextInstanceData().AsRecord<const IPlayerMercenary>(), ada);
  EXPECT_EQ(ContentsText(target->Blackboard().at("Display"), "Icon"), "ada.png");

  // A unique id of an owned piece: that piece's row and the piece; a plain gear id: the row only.
  show(Type::Gear, Value(int64_t{9001}).ToDisplayString());  // "9001" as text converts too
  // The number 9001 is not a gear id but the unique id of the axe, so the row has to be reached
  // through the piece.
  EXPECT_EQ(target->GetContextData().AsRecord<const data::GearData>(), gameData->gear->GetGearFromId(Hash("axe")));
  EXPECT_EQ(target->GetContextInstanceData().AsRecord<const IGearData>(), axe);
  show(Type::Gear, Value(Hash("sword")));
  EXPECT_EQ(target->GetContextData().AsRecord<const data::GearData>(), gameData->gear->GetGearFromId(Hash("sword")));
  // A plain gear id names no piece, and the axe of the step before must not be left in the target.
  EXPECT_TRUE(target->GetContextInstanceData().IsNull());

  // TryAll: a gear id is gear, a mercenary id a mercenary, anything else nothing.
  show(Type::TryAll, Value(Hash("plate")));
  EXPECT_EQ(target->GetContextData().AsRecord<const data::GearData>(), gameData->gear->GetGearFromId(Hash("plate")));
  // The same setting that found gear for "plate" now finds a mercenary, so the kind is decided by
  // which table knows the id.
  show(Type::TryAll, Value(Hash("Ada")));
  EXPECT_TRUE(target->GetContextData().AsRecord<const data::MercenaryData>());
  show(Type::TryAll, Value(12345));
  EXPECT_TRUE(target->GetContextData().IsNull());

  // The level row of the source's building, by its members.
  auto building = std::make_shared<data::BuildingData>();
  data::BuildingLevelData level;
  level.LevelID = 3;
  level.Power = 120;
  // The map is optional and has to exist before an entry can be added; the same holds for the
  // building's levels below.
  level.cooldownByGiftTree = data::Map<std::string, int32_t>{};
  level.cooldownByGiftTree->insert_or_assign("daily", 60);
  building->dataByLevel.emplace();
  building->dataByLevel->insert_or_assign(3, level);
  // For this type the id is a level number, so the building itself has to come from the source's
  // context data.
  source->SetContextData(Value::Record(building));
  show(Type::BuildingLevelData, Value(3));
  EXPECT_EQ(target->Blackboard().at("Power"), Value(120));
  // A map among the members becomes a dictionary in its turn, so the cooldown of 60 is reached by
  // its key.
  EXPECT_EQ(target->Blackboard().at("cooldownByGiftTree").AsDictionary()->at("daily"), Value(60));
  // A member that was not set is still written, as a null, so a view finds the key and no value in
  // it.
  EXPECT_TRUE(target->Blackboard().at("RequirementToUpgrade").IsNull());
  show(Type::BuildingLevelData, Value(4));  // no such level: nothing written
  EXPECT_FALSE(target->Blackboard().contains("Power"));
}

class BaseBuildings final : public IBaseBuildingLookup {
 public:
  // Answers for the unique id 7001 alone. Otherwise it returns false and leaves both outputs as
  // they were, so the caller must look at the result before using them.
  bool FindBuilding(int64_t pUniqueId, int32_t& pBuildingType, Value& pBuilding) const override {
    if (pUniqueId != 7001) return false;
    pBuildingType = 40;
    pBuilding = building;
    return true;
  }
  // The test checks only that this same value comes through, so a record of another kind serves as
  // the building.
  Value building = Value::Record(std::make_shared<data::Obtainable>());
};

TEST_F(DisplayListTest, TheBuildingFillerTakesAPlayersBuildingByItsUniqueIdOrABuildingType) {
  auto lookup = std::make_shared<BaseBuildings>();
  // The lookup is bound before the filler is created, so it can be resolved from the start.
  container.BindInstance<IBaseBuildingLookup>(lookup);
  engine::GameObject* panel = MakeUI("Panel");
  auto* source = panel->AddComponent<UIModelContextBase>();
  auto* target = MakeUI("Target")->AddComponent<UIModelContextBase>();
  engine::GameObject* object = MakeUI("Filler", panel);
  object->SetActive(false);
  auto* filler = object->AddComponent<UIModelContextFromKey>();
  filler->Key = "id";
  filler->TargetContext = target;
  // The type stays the same through this test, so it is set once before activation and the helper
  // below takes an id alone.
  filler->DataTransformType = UIModelContextFromKey::DataType::Building;
  object->SetActive(true);
  const auto show = [&](Value pId) {
    target->ClearValues();
    source->SetValue("id", Value());
    Frame();
    source->SetValue("id", std::move(pId));
    Frame();
  };
  const auto* barracks = gameData->buildings->GetBuildingByType(40);
  // The lookup turns 7001 into the type 40, and the type leads to the barracks row. The instance
  // is the value that the lookup handed back.
  show(Value(7001));  // the player's building: its type's row and the building itself
  EXPECT_EQ(target->GetContextData().AsRecord<const data::BuildingData>().get(), barracks);
  EXPECT_EQ(target->GetContextInstanceData(), lookup->building);
  EXPECT_EQ(ContentsText(target->Blackboard().at("Display"), "Icon"), "barracks.png");
  // The lookup does not know 40 as a unique id, so the number is taken as a building type, and
  // there is no player's building to go with it.
  show(Value(40));  // a type: the row only
  EXPECT_EQ(target->GetContextData().AsRecord<const data::BuildingData>().get(), barracks);
  EXPECT_TRUE(target->GetContextInstanceData().IsNull());
  show(Value(41));  // neither: nothing
  EXPECT_TRUE(target->GetContextData().IsNull());
}

class Stores final : public IStoreGenericManager {
 public:
  // The answer counts the requests so far, this one included, so the number under "Offers" shows
  // which request filled a target. A reference other than "shop" gets null.
  library::ValueDictionaryPtr GetModelContextForStore(const std::string& pStoreReference) override {
    asked.push_back(pStoreReference);
    if (pStoreReference != "shop") return nullptr;
    auto values = std::make_shared<library::ValueDictionary>();
    values->insert_or_assign("Offers", Value(static_cast<int32_t>(asked.size())));
    return values;
  }
  bool ShowPremiumCurrencyPrompt(int64_t /*pCost*/) override { return false; }
  std::vector<std::string> asked;
};

// The record carries no data; publishing it is what matters, since that is the change the
// component watches for.
class StoreRecord final : public StoreGenericSharedData {};

TEST_F(DisplayListTest, KeepUpdatedRewritesItsTargetAtEachChangeOfTheWatchedRecord) {
  auto stores = std::make_shared<Stores>();
  container.BindInstance<IStoreGenericManager>(stores);
  using Type = UIModelContextKeepUpdated::UpdateType;
  // Builds a context with its values and the watching component on one object. The object is
  // inactive during this, so the reference or unique id is already in the context when the
  // component starts in the frame that follows.
  auto make = [&](Type pType, const std::string& pAlternate, const std::vector<std::pair<std::string, Value>>& pValues) {
    engine::GameObject* object = MakeUI("Kept");
    object->SetActive(false);
    auto* target = object->AddComponent<UIModelContextBase>();
    for (const auto& [key, value] : pValues) target->SetValue(key, value);
    auto* kept = object->AddComponent<UIModelContextKeepUpdated>();
    kept->updateType = pType;
    kept->alternateContextKey = pAlternate;
    object->SetActive(true);
    Frame();  // starts
    return std::make_pair(target, kept);
  };

  // The store: nothing at start, the manager's dictionary at each change.
  auto [storeTarget, storeKept] = make(Type::StoreGeneric, "", {{"StoreReference", Value("shop")}});
  // Starting does not write by itself; the target waits for the first published record.
  EXPECT_FALSE(storeTarget->Blackboard().contains("Offers"));
  auto [noStore, noStoreKept] = make(Type::StoreGeneric, "", {});  // no reference: watches nothing
  dataCenter->CreateDataContainer<StoreGenericSharedData>(StoreGenericSharedData::KEY, std::make_shared<StoreRecord>());
  // Two components are alive, but the one without a reference asks for nothing, so the manager
  // sees a single request.
  EXPECT_EQ(stores->asked, (std::vector<std::string>{"shop"}));
  EXPECT_EQ(storeTarget->Blackboard().at("Offers"), Value(1));
  EXPECT_FALSE(noStore->Blackboard().contains("Offers"));
  // The target sits on the same object and goes with it, so storeTarget must not be used after
  // this line. The next publication has to leave the count of requests at one.
  engine::DestroyImmediate(storeKept->gameObject());  // destroyed: no longer asked
  dataCenter->CreateDataContainer<StoreGenericSharedData>(StoreGenericSharedData::KEY, std::make_shared<StoreRecord>());
  EXPECT_EQ(stores->asked.size(), 1u);

  // Gear: the piece of the target's unique id, at the top level or under the alternate key.
  auto [gearTarget, gearKept] = make(Type::Gear, "", {{"GearReference", Value("axe")}, {"UniqueId", Value(int64_t{9001})}});
  EXPECT_EQ(gearKept->WatchedUniqueId(), 9001);
  auto slot = std::make_shared<library::ValueDictionary>();
  slot->insert_or_assign("UniqueId", Value(int64_t{9001}));
  // With the alternate key the unique id is read from the dictionary under "Slot", and the results
  // go back to the same place.
  auto [slotTarget, slotKept] = make(Type::Gear, "Slot", {{"Slot", Value(slot)}});
  auto [zeroTarget, zeroKept] = make(Type::Gear, "Slot", {});
  EXPECT_EQ(zeroKept->WatchedUniqueId(), 0);  // no "UniqueId": the piece 0
  auto owned = std::make_shared<Owned>();
  auto axe = std::make_shared<Piece>(Hash("axe"), 9001);
  owned->pieces.emplace(9001, axe);
  dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(owned));
  // The piece returns a 32-bit level, but the component writes it as a 64-bit number, so the
  // expected value has to be of that width.
  EXPECT_EQ(gearTarget->Blackboard().at("Level"), Value(int64_t{4}));
  EXPECT_EQ(gearTarget->GetContextInstanceData().AsRecord<const IGearData>(), axe);
  EXPECT_EQ(gearTarget->GetContextData().AsRecord<const data::GearData>(), gameData->gear->GetGearFromId(Hash("axe")));
  const auto& nested = slotTarget->Blackboard().at("Slot").AsDictionary();
  ASSERT_TRUE(nested);
  // The slot was given only a unique id, so the reference "axe" was worked out from the piece's
  // gear row.
  EXPECT_EQ(nested->at("GearReference"), Value("axe"));
  EXPECT_FALSE(slotTarget->Blackboard().contains("GearReference"));
  // No owned piece has the unique id 0, so nothing is written and the "Slot" entry is not created
  // either.
  EXPECT_TRUE(zeroTarget->Blackboard().find("Slot") == zeroTarget->Blackboard().end());

  // Mercenaries: the held mercenary of the reference; an empty reference is logged, nothing written.
  auto [mercTarget, mercKept] = make(Type::Mercenary, "", {{"MercenaryReference", Value("Ada")}});
  auto [emptyTarget, emptyKept] = make(Type::Mercenary, "", {{"MercenaryReference", Value("")}});
  // The roster starts empty, which gives the case of a known reference whose mercenary the player
  // does not hold.
  auto roster = std::make_shared<Roster>();
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  // The capture begins after the first publication, so the errors checked at the end come from the
  // later ones.
  testing::ErrorCapture errors;
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);  // not held: nothing
  EXPECT_FALSE(mercTarget->Blackboard().contains("Level"));
  // The roster object is already published, so adding Ada to it is not a publication. Publishing
  // it again below is what makes the component read it.
  roster->held.emplace(Hash("Ada"), std::make_shared<NewMercenaryData>(
                                        Hash("Ada"), LevelProgressData(3, 0),
                                        std::make_shared<std::map<int32_t, network::servermessages::DocumentGearData>>(),
                                        std::make_shared<std::map<int32_t, int32_t>>(), MercenaryStatus::Idle));
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  EXPECT_EQ(mercTarget->Blackboard().at("Level"), Value(3));
  // The reference that names the mercenary must survive the writing, because it is what the target
  // is identified by.
  EXPECT_EQ(mercTarget->Blackboard().at("MercenaryReference"), Value("Ada"));
  ASSERT_TRUE(data::DisplayPackageData::TextsOf(mercTarget->Blackboard().at("Display")));  // the package's contents
  EXPECT_EQ(ContentsText(mercTarget->Blackboard().at("Display"), "Icon"), "ada.png");
  EXPECT_FALSE(emptyTarget->Blackboard().contains("Level"));
  EXPECT_FALSE(errors.errors.empty());
}

// --- converters of single game objects -----------------------------------------------------

TEST_F(DisplayListTest, ObtainablesWithInventoryDataAndTrees) {
  auto holdings = std::make_shared<Holdings>();
  // Holdings are counted by the pair of obtainable type and id, so this is ten of item 5.
  holdings->quantities[{0, 5}] = 10;
  dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(holdings));
  struct Case {
    data::Obtainable obtainable;
    bool inventory;
    std::optional<bool> hasAmount;  // none: no inventory keys
    std::optional<std::string> tree;
  };
  // Item 5 is held ten times: asking for 10 is covered and asking for 11 is not. Item 6 is not
  // held, so even 1 is too many. The last row asks for no inventory data.
  const std::vector<Case> cases = {
      {{0, 5, 10}, true, true, "chest_tree"},
      {{0, 5, 11}, true, false, "chest_tree"},
      {{0, 6, 1}, true, false, std::nullopt},  // an item that draws from no tree
      {{1, 5, 3}, false, std::nullopt, std::nullopt},  // a resource never has "Tree"
  };
  for (const Case& c : cases) {
    auto obtainable = std::make_shared<data::Obtainable>(c.obtainable);
    const auto entry = UIModelViewUtils::ToModelViewContent(obtainable, c.inventory, nullptr);
    // The inventory keys come as a group, present when the caller asks for them and absent
    // otherwise.
    EXPECT_EQ(entry->contains("InventoryCount"), c.hasAmount.has_value());
    EXPECT_EQ(entry->contains("VolatileObtainable"), c.hasAmount.has_value());
    if (c.hasAmount) {
      // The handle itself exists even when there is nothing growing behind it, so a reader asks
      // IsNil and not whether the pointer is null.
      const auto handle = entry->at("VolatileObtainable").AsRecord<VolatileObtainable>();
      ASSERT_NE(handle, nullptr);
      EXPECT_TRUE(handle->IsNil()) << "this inventory keeps no growing entries";
    }
    if (c.hasAmount) {
      EXPECT_EQ(entry->at("PlayerHasAmount"), Value(*c.hasAmount)) << c.obtainable.Amount;
    }
    EXPECT_EQ(entry->contains("Tree"), c.tree.has_value());
    if (c.tree) {
      EXPECT_EQ(entry->at("Tree"), Value(*c.tree));
    }
    EXPECT_EQ(entry->at("Context").AsRecord<data::Obtainable>(), obtainable);
    EXPECT_TRUE(entry->at("Display").AsDictionary());
  }
  // The count is what the player holds, 10, and not the 4 that the obtainable asks for.
  EXPECT_EQ(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(data::Obtainable{0, 5, 4}), true, nullptr)
                ->at("InventoryCount"),
            Value(int64_t{10}));

  // The list form hands each dictionary to the callback before adding it.
  const auto list = UIModelViewUtils::ToDisplayableType(
      std::vector<std::shared_ptr<data::Obtainable>>{std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 3})}, false, nullptr,
      [](library::ValueDictionary& pEntry) { pEntry.insert_or_assign("Mine", Value(true)); });
  // The callback received the entry by reference, so what it adds is part of the entry in the
  // list.
  EXPECT_EQ(At((*list)[0], "Mine"), Value(true));
  EXPECT_TRUE(UIModelViewUtils::ToDisplayableType(
                  static_cast<const std::vector<std::shared_ptr<const data::BoostableObtainable>>*>(nullptr))
                  ->empty());
  auto boostable = std::make_shared<data::BoostableObtainable>();
  boostable->Type = 1;
  // The amount is an object with a base of 50 and an empty list. The entry must show it as the
  // plain number 50, so a view needs no knowledge of the object.
  boostable->Amount = std::make_shared<data::BoostableLong>(50, std::vector<int32_t>{}, "Player");
  const auto boosted = UIModelViewUtils::ToModelViewContent(std::shared_ptr<const data::BoostableObtainable>(boostable));
  EXPECT_EQ(boosted->at("Amount"), Value(int64_t{50}));
  EXPECT_TRUE(data::DisplayPackageData::TextsOf(boosted->at("Display")));  // raw
}

TEST_F(DisplayListTest, BuildingAndMercenaryConverters) {
  auto building = std::make_shared<data::BuildingData>();
  building->Type = 4;
  building->DisplayPackage = Package("Icon", "farm.png");
  const auto buildingEntry = UIModelViewUtils::ToModelViewContent(std::shared_ptr<const data::BuildingData>(building));
  // The row's own members come first in their order, with "Display" and "Context" after them.
  // "DisplayPackage" stays beside "Display" and is not replaced by it.
  EXPECT_EQ(Keys(Value(buildingEntry)), (std::vector<std::string>{"Type", "Quantity", "DebugName", "Moveable", "SlotType",
                                                                  "dataByLevel", "DisplayPackage", "StatefulDisplayReferences",
                                                                  "Display", "Context"}));
  EXPECT_EQ(buildingEntry->at("Display").AsDictionary()->at("Icon"), Value("farm.png"));

  const int32_t ada = Hash("Ada");
  // This pointer shares ownership with the whole mercenary table while pointing at one row, so the
  // row stays valid as long as the pointer does and is not deleted on its own.
  auto row = std::shared_ptr<const data::MercenaryData>(gameData->mercenaries, gameData->mercenaries->GetMercenaryFromId(ada));
  EXPECT_EQ(Keys(Value(UIModelViewUtils::ToModelViewContent(row, nullptr, nullptr, nullptr, ada))),
            (std::vector<std::string>{"Context", "Display"}));  // no roster: the row alone
  Roster roster;
  roster.rescuable.insert(ada);
  // The roster brings in the keys that depend on the player. The last argument is the selected id,
  // which here is the row's own, so "Selected" is true.
  const auto rowEntry = UIModelViewUtils::ToModelViewContent(row, nullptr, nullptr, &roster, ada);
  EXPECT_EQ(rowEntry->at("MercState"), Value("RescuableState"));
  EXPECT_EQ(rowEntry->at("Selected"), Value(true));
  // With no intel collected, the progress is written as 0 and not left out.
  EXPECT_EQ(rowEntry->at("IntelProgress"), Value(int64_t{0}));

  auto marching = std::make_shared<NewMercenaryData>(ada, LevelProgressData(12, 0), nullptr, nullptr, MercenaryStatus::Marching);
  roster.held.emplace(ada, marching);
  // The id -1 matches no mercenary, which is how a caller says that nothing is selected.
  const auto held = UIModelViewUtils::ToModelViewContent(std::shared_ptr<const IPlayerMercenary>(marching), nullptr, nullptr,
                                                         &roster, -1);
  EXPECT_EQ(held->at("MercMarchStatus"), Value("marching"));
  // This converter writes the level as text, while the list of simulated mercenaries writes a
  // number.
  EXPECT_EQ(held->at("Level"), Value("12"));
  EXPECT_EQ(held->at("MercState"), Value("OwnedState"));
  EXPECT_EQ(held->at("Selected"), Value(false));
  EXPECT_EQ(held->at("ContextInstance").AsRecord<const IPlayerMercenary>(), marching);
  // Without a roster the state cannot be told, and the key is still there with an empty text.
  const auto noRoster = UIModelViewUtils::ToModelViewContentList(std::vector<std::shared_ptr<const IPlayerMercenary>>{marching});
  EXPECT_EQ(At((*noRoster)[0], "MercState"), Value(""));

  // The badges: the row's asks the published roster whether Ada can be rescued; the held one's
  // whether a skill can be unlocked now (Burn at 0 unlocks at level 1 for nothing, once an
  // inventory is published).
  EXPECT_EQ(rowEntry->at("BreadCrumbState"), Value(false)) << "no roster published";
  EXPECT_EQ(held->at("BreadCrumbState"), Value(false)) << "no inventory published";
  // This roster is a separate object from the one passed as an argument: the argument decides the
  // state text, while the badge is read from the published record.
  auto published = std::make_shared<Roster>();
  published->rescuable.insert(ada);
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(published));
  dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                       std::shared_ptr<InventorySharedData>(std::make_shared<Holdings>()));
  // The arguments are the same as for the earlier entry, so the badge turns true because of the
  // publication alone.
  EXPECT_EQ(UIModelViewUtils::ToModelViewContent(row, nullptr, nullptr, &roster, ada)->at("BreadCrumbState"), Value(true));
  const auto badged = UIModelViewUtils::ToModelViewContent(std::shared_ptr<const IPlayerMercenary>(marching), nullptr, nullptr,
                                                           &roster, -1);
  // The badge stands just before "Selected" in the fixed order, and the held mercenary has its
  // "ContextInstance" directly after the row.
  EXPECT_EQ(Keys(Value(badged)), (std::vector<std::string>{"Context", "ContextInstance", "Display", "MercState",
                                                           "MercMarchStatus", "Level", "BreadCrumbState", "Selected"}));
  EXPECT_EQ(badged->at("BreadCrumbState"), Value(true));

  // An id without a row gives a null at its own position, so the result lines up with the ids
  // given. The skill converter above skips such nulls.
  EXPECT_EQ(UIModelViewUtils::ToSkillDataList({Hash("Burn"), 7}, nullptr),
            (std::vector<const data::SkillData*>{gameData->skills->GetSkillFromId(Hash("Burn")), nullptr}));
  // The gear list keeps the same rule: 7 is no gear id, and its place is filled with a null.
  EXPECT_EQ(UIModelViewUtils::ToGearDataList(std::vector<int32_t>{Hash("axe"), 7}, nullptr),
            (std::vector<std::shared_ptr<const data::GearData>>{gameData->gear->GetGearFromId(Hash("axe")), nullptr}));
}

// A squad of member ids under an emblem; its members are the ones the service holds.
class ListedSquad final : public IPlayerSquad {
 public:
  ListedSquad(int32_t pId, std::vector<int32_t> pMembers, std::optional<std::string> pIcon)
      : id(pId), members(std::move(pMembers)), icon(std::move(pIcon)) {}
  int32_t ID() const override { return id; }
  // Adds to the output without clearing it, and leaves out members the roster cannot supply. A
  // caller that uses one vector for several squads has to empty it between them.
  void GetAllSquadMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                              const ISquadRoster& pMercenaryManager) const override {
    for (const int32_t member : members) {
      if (auto mercenary = pMercenaryManager.GetMercenaryInstance(member)) pOutput.push_back(std::move(mercenary));
    }
  }
  // The check runs inside the conversion, so a null passed on by the converter fails the test even
  // though the icon would be right.
  std::optional<std::string> GetSquadIconName(const IGameData* pGameData) const override {
    EXPECT_NE(pGameData, nullptr) << "the squad is asked with the shared game data";
    return icon;
  }
  int32_t GetSquadIcon() const override { return 0; }
  // This counts the listed ids, held or not, so it can be larger than the number of mercenaries
  // the squad gives out.
  int32_t GetSquadSize() const override { return static_cast<int32_t>(members.size()); }
  bool IsEmpty() const override { return members.empty(); }
  bool HasMember(int32_t pMercID) const override {
    return std::find(members.begin(), members.end(), pMercID) != members.end();
  }
  const std::vector<int32_t>& GetMemberMercIDs() const override { return members; }
  network::servermessages::HeroArmyPosition GetMercCurrentPosition(int32_t) const override {
    return network::servermessages::HeroArmyPosition::Front;
  }
  double GetSquadPotentialPower() const override { return 0; }
  int64_t GetSquadPotentialCapacity() const override { return 0; }

 private:
  int32_t id;
  std::vector<int32_t> members;
  std::optional<std::string> icon;
};

class SquadService final : public ISquadRoster {
 public:
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    auto found = held.find(pId);
    return found == held.end() ? nullptr : found->second;
  }
  // The squads are appended, as the members are, so what the caller's vector already holds stays
  // in it.
  void GetPlayerSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const override {
    pOutput.insert(pOutput.end(), squads.begin(), squads.end());
  }
  std::map<int32_t, std::shared_ptr<const IPlayerMercenary>> held;
  std::vector<std::shared_ptr<const IPlayerSquad>> squads;
};

TEST_F(DisplayListTest, SquadListGivesEachSquadItsIconPriorityAndOwnMembers) {
  const int32_t ada = Hash("Ada");
  SquadService service;
  // Ada alone is held, so of the members {ada, 7} one is shown, in whichever order the squad lists
  // them.
  service.held.emplace(ada, std::make_shared<NewMercenaryData>(ada, LevelProgressData(3, 0), nullptr, nullptr,
                                                               MercenaryStatus::Idle));
  // 7 is not held: it is left out. The empty squad after a full one must not show its members.
  service.squads = {std::make_shared<ListedSquad>(10, std::vector<int32_t>{ada, 7}, std::string("wolf.png")),
                    std::make_shared<ListedSquad>(11, std::vector<int32_t>{}, std::nullopt),
                    std::make_shared<ListedSquad>(12, std::vector<int32_t>{7, ada}, std::string("bear.png"))};
  std::vector<std::shared_ptr<const IPlayerSquad>> squads;
  service.GetPlayerSquads(squads);

  // The priorities come from the published roster, so without one the conversion fails instead of
  // giving a default.
  EXPECT_THROW(UIModelViewUtils::ToDisplayableType(squads, service, nullptr), library::NullReferenceError)
      << "no roster published";

  auto published = std::make_shared<Roster>();
  // The three priorities differ and include 0 and a negative number, so a priority put on the
  // wrong squad, or a default taken for 0, would show.
  published->priorities = {{10, 1}, {11, 0}, {12, -1}};
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(published));
  const auto list = UIModelViewUtils::ToDisplayableType(squads, service, nullptr);
  ASSERT_EQ(list->size(), 3u);
  struct Expected {
    Value icon;
    int32_t priority;
    size_t members;
  };
  // The entries keep the order of the squads. The middle squad has no icon and no members: its
  // "Icon" is a null value and its "Mercs" an empty list, with both keys present.
  const std::vector<Expected> expected{{Value("wolf.png"), 1, 1}, {Value(), 0, 0}, {Value("bear.png"), -1, 1}};
  std::vector<const library::ValueList*> memberLists;
  for (size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(index);
    const Value& entry = (*list)[index];
    EXPECT_EQ(Keys(entry), (std::vector<std::string>{"Icon", "Priority", "Mercs"}));
    EXPECT_EQ(At(entry, "Icon"), expected[index].icon);
    EXPECT_EQ(At(entry, "Priority"), Value(expected[index].priority));
    const auto mercs = At(entry, "Mercs").AsList();
    ASSERT_TRUE(mercs);
    ASSERT_EQ(mercs->size(), expected[index].members);
    // These are plain pointers, valid because the converted list keeps each member list alive
    // until the end of the test.
    memberLists.push_back(mercs.get());
    for (const Value& member : *mercs) {
      EXPECT_EQ(At(member, "Level"), Value("3"));
      EXPECT_EQ(At(member, "Selected"), Value(false));
    }
  }
  // Squads 10 and 12 both show Ada alone, so their lists have equal contents and only the
  // addresses can tell whether one list was used for both.
  EXPECT_NE(memberLists[0], memberLists[2]) << "every squad has a list of its own";

  // A squad the roster does not hold is the roster's error, raised to the caller.
  const std::vector<std::shared_ptr<const IPlayerSquad>> stray{std::make_shared<ListedSquad>(99, std::vector<int32_t>{}, std::nullopt)};
  // Squad 99 has no priority in the published roster. The error type differs from the one raised
  // when there is no roster at all.
  EXPECT_THROW(UIModelViewUtils::ToDisplayableType(stray, service, nullptr), std::out_of_range);
}

}  // namespace
}  // namespace vyk::quillon
