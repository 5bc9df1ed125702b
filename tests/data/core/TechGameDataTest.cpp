// The research table: its indexes, the type ids of the tree names and the finish-now price.

#include "data/core/TechGameData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "records/DisplayPackageDataStorage.h"
#include "records/TableLookup.h"
#include "records/TechDataText.h"
#include "data/core/DisplayPackageGameData.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/TextTableFixture.h"

namespace vyk::quillon {
namespace {

// Research rows built by hand are turned into tables, mostly by encoding a storage and passing it
// to Create, and also directly or from JSON text. Creation indexes the rows by technology id and
// by type, and the tests pin down which row answers when ids repeat and what a miss returns. The
// later tests follow one technology outward: to its finish-now price, its debug text and its
// localized description. That description also needs a loaded text table and a game data object
// that supplies the boost packages.
data::TechLevelData Level(int32_t pId, int32_t pDuration, int32_t pPremium = 0) {
  data::TechLevelData level;
  level.LevelId = pId;
  level.DurationCost = pDuration;
  level.InstantPremiumCost = pPremium;
  return level;
}

// The level list is set even when it is empty. A test that needs a row without any list has to
// reset it afterwards.
data::TechData Tech(int32_t pId, std::string pName, int32_t pType, std::vector<data::TechLevelData> pLevels) {
  data::TechData tech;
  tech.TechId = pId;
  tech.TechName = std::move(pName);
  tech.TechType = pType;
  tech.Levels = std::move(pLevels);
  return tech;
}

// Mining (2 levels, the second listed twice), Walls (no levels), a later Mining row under a new
// name, and an absent row.
std::shared_ptr<const TechGameData> Table() {
  data::TechDataStorage storage;
  // The row list is itself optional and has to be created before rows can be pushed.
  storage.techs.emplace();
  storage.techs->push_back(Tech(12, "Mining", 3, {Level(1, 60), Level(2, 120), Level(2, 999)}));
  storage.techs->push_back(Tech(30, "Walls", 2, {}));
  // This works on the last row, so it has to follow the push of Walls directly. It turns the empty
  // level list into an absent one, which the look-ups on id 30 then have to cope with.
  storage.techs->back()->Levels.reset();
  storage.techs->push_back(std::nullopt);
  storage.techs->push_back(Tech(12, "DeepMining", 3, {Level(1, 10), Level(5, 50)}));
  return TechGameData::Create(codec::EncodeTable(storage));
}

TEST(TechGameDataTest, LaterRowsReplaceEarlierOnes_AndMissesAnswerEmpty) {
  const auto table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->RowCount(), 3u) << "the absent row is skipped";
  // Three rows remain but there are just two ids, because both rows with id 12 are kept while the
  // id index points to the later one.
  ASSERT_NE(table->GetTech(12), nullptr);
  EXPECT_EQ(table->GetTech(12)->TechName, "DeepMining");
  // The row named "Mining" is still in the table, but the search by name goes through the id
  // index, where 12 now leads to "DeepMining".
  EXPECT_EQ(table->GetTech("Mining"), nullptr) << "looked up over the id index";
  EXPECT_EQ(table->GetTech("Walls"), table->GetTech(30));
  ASSERT_NE(table->GetTechLevel(12, 5), nullptr);
  EXPECT_EQ(table->GetTechLevel(12, 5)->DurationCost, 50);
  EXPECT_EQ(table->GetTechLevel(12, 2), nullptr) << "the later row's levels only";
  // Unlike the id index, the type index keeps both rows of technology 12, so replaced rows still
  // appear here.
  EXPECT_EQ(table->GetTechOfType(3).size(), 2u);
  EXPECT_TRUE(table->GetTechOfType(7).empty());
  EXPECT_FALSE(table->Exists(99));
  EXPECT_EQ(table->GetTech(99), nullptr);
  EXPECT_EQ(table->GetTechLevel(99, 1), nullptr);
  EXPECT_EQ(table->GetTechLevel(30, 1), nullptr);

  struct Case {
    int32_t id, level;
    int32_t maxLevel;
    bool isMax;
  };
  // The maximum is a level id and not a count: technology 12 has two levels with the ids 1 and 5,
  // so its maximum is 5. A level counts as the maximum when it is at or above that, so 9 passes
  // and 4 does not. A technology without levels and an unknown one both have the maximum 0, which
  // makes level 0 the maximum and -1 not.
  for (const Case& c : {Case{12, 4, 5, false}, Case{12, 5, 5, true}, Case{12, 9, 5, true}, Case{30, 0, 0, true},
                        Case{99, 0, 0, true}, Case{99, -1, 0, false}}) {
    EXPECT_EQ(table->GetMaxLevel(c.id), c.maxLevel) << c.id;
    EXPECT_EQ(table->IsMaxTechLevel(c.id, c.level), c.isMax) << c.id << " at " << c.level;
  }
}

TEST(TechGameDataTest, TwoLevelsWithOneIdKeepTheLaterOne) {
  data::TechDataStorage storage;
  storage.techs.emplace();
  // In Table() this row is replaced by DeepMining, so its repeated level cannot be observed there.
  // Here it stands alone, and level 2 must cost 999 and not 120.
  storage.techs->push_back(Tech(12, "Mining", 3, {Level(1, 60), Level(2, 120), Level(2, 999)}));
  const TechGameData table(storage);
  ASSERT_NE(table.GetTechLevel(12, 2), nullptr);
  EXPECT_EQ(table.GetTechLevel(12, 2)->DurationCost, 999);
}

TEST(TechGameDataTest, TreeNamesGiveTheirTypeIds_OtherNamesTheirHash) {
  EXPECT_EQ(TechGameData::GetTechIDFromName("Research_Combat"), 1);
  EXPECT_EQ(TechGameData::GetTechIDFromName("Research_Economy"), 3);
  EXPECT_EQ(TechGameData::GetTechIDFromName("Research_Commander"), 4);
  // Names outside the tree list fall back to their string hash, a signed 32-bit number that may be
  // negative. The literal value fixes the hash function, so a change to it shows up here.
  EXPECT_EQ(TechGameData::GetTechIDFromName("Headquarters"), -1110236352);
  EXPECT_THROW(TechGameData::GetTechIDFromName(""), std::exception);
}

TEST(TechGameDataTest, TheFinishNowPriceRoundsUpAndSaturates) {
  data::GlobalTypeGameDataStorage storage;
  // These two ids come back as the Type and SubType of the price, which is how the loop below
  // checks that it is charged in gold.
  storage.idByType.emplace("Resource", 1);
  storage.resourceIdByType.emplace("Gold", 5);
  const GlobalTypeGameData globalTypes(std::move(storage));
  struct Case {
    int32_t premium;
    float interpolant;
    std::vector<int64_t> amounts;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The price is the premium cost times the interpolant, rounded up: 1000 * 0.25 = 250, while 1000
  // * 0.0001 = 0.1 becomes 1. An interpolant of zero or NaN still gives one cost with the amount
  // 0, but a premium of zero or less gives no cost entry. Infinity stops at the largest 32-bit
  // value.
  for (const Case& c : {Case{1000, 0.25f, {250}}, Case{1000, 0.0001f, {1}}, Case{1000, 0.0f, {0}},
                        Case{0, 0.5f, {}}, Case{-5, 0.5f, {}}, Case{1000, std::nanf(""), {0}},
                        Case{1000, inf, {std::numeric_limits<int32_t>::max()}}}) {
    const auto costs = TechGameData::GetInProgressPremiumCosts(Level(1, 60, c.premium), c.interpolant, &globalTypes);
    std::vector<int64_t> amounts;
    for (const auto& cost : costs) {
      EXPECT_EQ(cost.Type, 1);
      EXPECT_EQ(cost.SubType, 5);
      amounts.push_back(cost.Amount);
    }
    EXPECT_EQ(amounts, c.amounts) << c.premium << " x " << c.interpolant;
  }
  // Without the global types there is no id for gold, so the list is empty although a price could
  // be worked out.
  EXPECT_TRUE(TechGameData::GetInProgressPremiumCosts(Level(1, 60, 1000), 0.5f, nullptr).empty());
}

// The debug texts of a technology read back from its file: the requirement lines, then each
// level's text (its number fields run together as written, one line per resource requirement).
TEST(TechGameDataTest, TheDebugTextsOfATechnologyAndItsLevels) {
  data::TechData mining = Tech(12, "Mining", 3, {Level(1, 60), Level(2, 120, 900)});
  // The first two numbers appear in the debug text as the building and its level, "5 lvl : 2". The
  // third is not printed.
  mining.UnlockBuildingConditions = {{5, 2, 1}, {8, 4, 1}};
  mining.UnlockTechConditions = {{7, 1}};
  (*mining.Levels)[0].Power = 40;
  (*mining.Levels)[0].ResourceRequirements = std::vector<data::requirement::Resource>{{0, 500}, {2, 75}};
  (*mining.Levels)[1].Power = 95;
  data::TechData bare = Tech(30, "Walls", 2, {});
  bare.TechName.reset();
  // The name and the level list are absent, not empty, and the text must show both as nothing
  // instead of reading through an empty optional.
  bare.Levels.reset();
  data::TechDataStorage storage;
  storage.techs.emplace();
  storage.techs->push_back(mining);
  storage.techs->push_back(bare);
  const auto table = TechGameData::Create(codec::EncodeTable(storage));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->GetTech(12), nullptr);
  ASSERT_NE(table->GetTech(30), nullptr);

  // A resource requirement is printed as its type name and not as its type and amount, so the two
  // entries of level 1 give two identical lines.
  const std::string firstLevel =
      "[TechLevelData] LevelId: 1 DurationCost:60Power40 ResourceCosts: "
      "VYK.Quillon.Data.Requirement.Resource\nVYK.Quillon.Data.Requirement.Resource\n";
  const std::string secondLevel = "[TechLevelData] LevelId: 2 DurationCost:120Power95 ResourceCosts: ";
  EXPECT_EQ(data::ToString(*table->GetTechLevel(12, 1)), firstLevel);
  EXPECT_EQ(data::ToString(*table->GetTechLevel(12, 2)), secondLevel) << "no resource list adds nothing";
  EXPECT_EQ(data::ToString(*table->GetTech(12)),
            "[TechData] TechName: Mining TechId: 12 TechType: 3 UnlockBuildingCondition: 5 lvl : 2\n8 lvl : 4\n"
            " UnlockTechCondition: 7 lvl : 1\n Levels: " +
                firstLevel + "\n" + secondLevel + "\n");
  EXPECT_EQ(data::ToString(*table->GetTech(30)),
            "[TechData] TechName:  TechId: 30 TechType: 2 UnlockBuildingCondition:  UnlockTechCondition:  Levels: ")
      << "an unnamed technology without requirements or levels";
}

TEST(TechGameDataTest, ADamagedFileFailsItsCreation) {
  // Bytes that cannot be read make Create throw, so a caller never receives a partly filled table.
  EXPECT_THROW(TechGameData::Create(std::string("\x0a\xff\xff", 3)), GameDataLoadError);
}

TEST(TechTreeGameDataTest, TheFirstTreeOfATypeAnswers) {
  data::TechTreeDataStorage storage;
  // Economy and Economy2 share type 3. Both stay in the list, which is why three trees are
  // counted, but the look-up by type answers with the one stored first.
  for (const auto& [reference, type] : {std::pair{"Combat", 1}, std::pair{"Economy", 3}, std::pair{"Economy2", 3}}) {
    data::TechTreeData tree;
    tree.Reference = reference;
    tree.TechType = type;
    storage.techTrees.push_back(tree);
  }
  const auto table = TechTreeGameData::Create(codec::EncodeTable(storage));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetTechTrees().size(), 3u);
  ASSERT_NE(table->GetTechTreeDataType(3), nullptr);
  EXPECT_EQ(table->GetTechTreeDataType(3)->Reference, "Economy");
  EXPECT_EQ(table->GetTechTreeDataType(2), nullptr);
}

// --- descriptions and the JSON form ------------------------------------------------------------

class TechTexts final : public testing::NullGameData {
 public:
  // The pointer is null until SetUp fills it.
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// The package holds a text id and not the text itself, so a description appears only after that id
// is looked up in the loaded text table.
data::DisplayPackageData Described(const char* pTextId) {
  data::DisplayPackageData package;
  package.contents.insert_or_assign("LocDescriptionReference", std::string(pTextId));
  return package;
}

class TechDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time from
    // writing to each other's text files.
    texts.Load(std::filesystem::temp_directory_path() / ("vyk_tech_texts_" + std::to_string(::getpid())),
               {{"TECH_DESC", "Digs deeper"},
                {"BOOST_SPEED", "Speed {Boost:PercentShowOperation}% {Boost:AdditiveShowOperation}"},
                {"BOOST_FLAT",
                 "Flat {Boost:AdditiveShowOperation} {Boost:PercentShowOperation} ({Boost:Additive}, {Boost:Percentage})"}});
    data::DisplayPackageDataStorage storage;
    // The keys are boost ids: a boost built as Boost(7, ...) takes its line from this package.
    storage.boostPackages.insert_or_assign(7, Described("BOOST_SPEED"));
    storage.boostPackages.insert_or_assign(8, Described("BOOST_FLAT"));
    storage.boostPackages.insert_or_assign(9, data::DisplayPackageData{});  // no description
    gameData.packages = DisplayPackageGameData::Create(codec::EncodeTable(storage));
  }
  // The texts are unloaded after each test so that they do not carry over into other tests in the
  // same process.
  void TearDown() override { texts.Unload(); }

  testing::TextTableFixture texts;
  TechTexts gameData;
};

TEST_F(TechDescriptionTest, TheDescriptionThenOneLinePerDescribedBoost) {
  data::TechDataStorage storage;
  storage.techs.emplace();
  auto level = Level(1, 60);
  // The boost without a description stands in the middle, so the test also shows that skipping it
  // leaves no blank line and keeps the order of the other two.
  level.boosts = {data::Boost(7, 0, 0.25F), data::Boost(9, 4, 0.0F), data::Boost(8, 30, -0.5F)};
  auto described = Tech(12, "Mining", 3, {level, Level(2, 60)});
  described.DisplayPackage = Described("TECH_DESC");
  storage.techs->push_back(described);
  auto plain = Tech(13, "Walls", 3, {level});
  storage.techs->push_back(plain);
  const auto table = TechGameData::Create(codec::EncodeTable(storage));
  // The ShowOperation placeholders put a plus before positive numbers, while the plain ones print
  // 30 bare. Percentages are stored as fractions, so 0.25 becomes +25 and -0.5 becomes -50. An
  // additive part of zero is printed as 0 without a sign.
  EXPECT_EQ(table->GetTechLocalizedDescription(12, 1, &gameData), "Digs deeper\nSpeed +25% 0\nFlat +30 -50 (30, -50)");
  EXPECT_EQ(table->GetTechLocalizedDescription(12, 2, &gameData), "Digs deeper") << "a level without boosts";
  // Each boost line brings its own line break in front, so the text starts with one when there is
  // no description before it.
  EXPECT_EQ(table->GetTechLocalizedDescription(13, 1, &gameData), "\nSpeed +25% 0\nFlat +30 -50 (30, -50)")
      << "no description of its own";
  // The description itself does not depend on the game data, which is needed just for the boost
  // packages.
  EXPECT_EQ(table->GetTechLocalizedDescription(12, 1, nullptr), "Digs deeper") << "no packages, no boost lines";
  // A missing level empties the whole text, even though technology 12 has a description of its
  // own.
  EXPECT_EQ(table->GetTechLocalizedDescription(12, 3, &gameData), "") << "a level the table lacks";
  EXPECT_EQ(table->GetTechLocalizedDescription(99, 1, &gameData), "") << "a technology the table lacks";
}

TEST(TechGameDataJsonTest, TheTableReadFromItsJsonForm) {
  // The JSON form uses its own lower-case key names, and fields may be left out: the second level
  // has nothing but its id and still counts towards the maximum level.
  const auto table = TechGameData::CreateFromJson(R"({"techs": [
      {"techId": 12, "techName": "Mining", "techType": 3, "x": 1.5,
       "unlockTechConditions": [{"techId": 4, "level": 2}],
       "levels": [{"levelId": 1, "durationCost": 60, "instantPremiumCost": 8,
                   "resourceRequirements": [{"resourceType": 1, "amount": 500}],
                   "boosts": [{"id": 7, "additive": 5, "percent": 0.5}]},
                  {"levelId": 2}],
       "displayPackage": {"contents": {"Icon": "mine.png"}}},
      null]})");
  const data::TechLevelData* first = table->GetTechLevel(12, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->DurationCost, 60);
  EXPECT_EQ(first->InstantPremiumCost, 8);
  EXPECT_EQ(first->boosts, (std::vector<data::Boost>{data::Boost(7, 5, 0.5F)}));
  // The requirements are optional, so their presence is asserted before the next line reads
  // through them.
  ASSERT_TRUE(first->ResourceRequirements);
  EXPECT_EQ(first->ResourceRequirements->at(0).Amount, 500);
  EXPECT_EQ(table->GetMaxLevel(12), 2);
  EXPECT_EQ(table->GetTech("Mining")->UnlockTechConditions.at(0).Level, 2);
  EXPECT_EQ(table->GetTech(12)->X, 1.5F);
  EXPECT_EQ(table->GetTech(12)->DisplayPackage->Get("Icon"), "mine.png");
  EXPECT_EQ(table->RowCount(), 1u) << "a null row is left out";
  // A value of the wrong type and text that is not valid JSON fail with the same error as a
  // damaged binary file, so a caller can handle the three alike.
  EXPECT_THROW(TechGameData::CreateFromJson(R"({"techs": [{"techId": "twelve"}]})"), GameDataLoadError);
  EXPECT_THROW(TechGameData::CreateFromJson("{"), GameDataLoadError);
}

}  // namespace
}  // namespace vyk::quillon
