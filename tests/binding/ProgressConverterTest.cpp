// The boost, timed boost, obtainable and player summary converters over protoc-encoded display
// package and commander tables: each dictionary's keys, stored kinds, values and presence across
// the edge cases.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Time.h"
#include "app/services/GenericPlayerData.h"
#include "core/DataCenter.h"
#include "records/Obtainable.h"
#include "records/StringUtil.h"
#include "data/core/BoostSharedData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ObtainableProductionData.h"
#include "net/messages/GenericAllianceData.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "binding/context/DisplayableDispatch.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Returns the raw bytes of one protoc-encoded table from the fixture directory. Binary mode
// matters, because newline translation on some platforms would alter the encoded bytes. A file
// that cannot be opened raises nothing here: the result is the empty string, so a wrong name or
// path first shows up as missing table rows in the tests.
std::string Fixture(const std::string& pName) {
  std::ifstream file(std::string(VYK_UI_BINDING_FIXTURE_DIR) + "/" + pName + ".bin", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Answers for the two tables the converters under test read and leaves the other tables to
// NullGameData. The tables are loaded by the member initialisers, so a fresh pair is decoded for
// each test that builds the fixture.
class FixtureGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const DisplayPackageGameData> packages = DisplayPackageGameData::Create(Fixture("converter_packages"));
  std::shared_ptr<const CommanderGameData> commanders = CommanderGameData::Create(Fixture("converter_commanders"));
};

using testing::ExpectKeys;
using testing::KeyCase;
using testing::KeysOf;
using testing::ContentsKey;
using testing::ContentsText;

class ProgressConverterTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    // Bound before the base set-up runs, so anything resolved from the container from then on gets
    // these tables.
    container.BindInstance<IGameData>(gameData);
    BindingFixture::SetUp();
    // The second entry is the id the converter asks for when a package has no description. Giving
    // it a text of its own lets a test tell the fallback from a description that came out empty.
    UseTexts({{"BOOST_SPEED", "+{Boost:Percentage}% and +{Boost:Additive}"},
              {"Missing Boost Description!", "no description"}});
  }
  std::shared_ptr<FixtureGameData> gameData = std::make_shared<FixtureGameData>();
};

TEST_F(ProgressConverterTest, TheFixtureNamesTheNpcPackageByTheHashOfItsName) {
  // Pins the number under which the fixture file stores this package. GetFromName looks a name up
  // by its hash, so a changed hash function would make the lookup below miss unless the fixture is
  // encoded again.
  EXPECT_EQ(StringUtil::GetStringHash("-100"), 1502342756);
  EXPECT_EQ(gameData->packages->GetFromName("-100").Get("Headshot"), "npc_head.png");
}

TEST_F(ProgressConverterTest, BoostDescriptionsFillTheWildcardsOfThatBoost) {
  struct Case {
    data::Boost boost;
    std::string description;
    std::string icon;
  };
  // Each boost is built from id, additive amount and fraction. The fraction is shown times one
  // hundred, so 0.25F reads 25, and the plus signs belong to the text itself, which is why -3
  // comes out as "+-3". Boost 8 has a package with an icon but no description, while 9 has no
  // package and so no icon either.
  const std::vector<Case> cases = {
      {data::Boost(7, 0, 0.1F), "+10% and +0", "speed.png"},
      {data::Boost(7, 25, 0.25F), "+25% and +25", "speed.png"},
      {data::Boost(7, -3, 0.0F), "+0% and +-3", "speed.png"},
      // A package without a description text, and no package at all: the missing-description id.
      {data::Boost(8, 1, 0.5F), "no description", "bare.png"},
      {data::Boost(9, 1, 0.5F), "no description", ""},
  };
  for (const Case& c : cases) {
    const auto entry = ModelContextExtensions::ToModelContext(c.boost, gameData.get());
    const std::string what = "boost " + std::to_string(c.boost.id);
    EXPECT_EQ(KeysOf(*entry), (std::vector<std::string>{"description", "display"})) << what;
    ExpectKeys(*entry, {{"description", Value::Kind::String, Value(c.description)},
                        ContentsKey("display")},
               what);
    // An absent icon and an empty one are treated alike here, which lets boost 9 share the check
    // with the others.
    EXPECT_EQ(ContentsText(entry->at("display"), "Icon").value_or(std::string()), c.icon) << what;
  }
}

TEST_F(ProgressConverterTest, EachBoostOfAListGetsItsOwnWildcards) {
  // Both boosts use package 7 and therefore the same text, so only the wildcards can make the two
  // descriptions differ. Each description has to be resolved before the next boost is converted:
  // if the texts were filled in after the loop, both would read "+20% and +2".
  const auto list = ModelContextExtensions::ToModelContext(
      std::vector<data::Boost>{data::Boost(7, 1, 0.1F), data::Boost(7, 2, 0.2F)}, gameData.get());
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].AsDictionary()->at("description"), Value("+10% and +1"));
  EXPECT_EQ((*list)[1].AsDictionary()->at("description"), Value("+20% and +2"));
  // The wildcards are those of the last boost only.
  const auto& wildcards = ModelContextExtensions::BoostWildcards();
  // The map is shared by all boost conversions and refilled by each one. Two entries after two
  // boosts show that values are replaced and do not pile up.
  ASSERT_EQ(wildcards.size(), 2u);
  EXPECT_EQ(wildcards.at("{Boost:Additive}"), "2");
  EXPECT_EQ(wildcards.at("{Boost:Percentage}"), "20");
  EXPECT_TRUE(ModelContextExtensions::ToModelContext(std::vector<data::Boost>{}, gameData.get())->empty());
}

TEST_F(ProgressConverterTest, TimedBoostsAddTheirCountdown) {
  // The arguments of ElapsedTime are the total and the time remaining. With 60 and 20 the elapsed
  // time is 40, and with 10 and 0 the countdown has finished.
  const std::vector<TimedBoost> timed = {TimedBoost(data::Boost(7, 5, 0.5F), library::ElapsedTime(60.0F, 20.0F)),
                                         TimedBoost(data::Boost(8, 0, 0.0F), library::ElapsedTime(10.0F, 0.0F))};
  const auto list = ModelContextExtensions::ToModelContext(timed, gameData.get());
  ASSERT_EQ(list->size(), 2u);
  const auto& first = *(*list)[0].AsDictionary();
  EXPECT_EQ(KeysOf(first), (std::vector<std::string>{"description", "display", "elapsedTime"}));
  EXPECT_EQ(first.at("description"), Value("+50% and +5"));
  const auto countdown = first.at("elapsedTime").AsRecord<library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_FLOAT_EQ(countdown->Total(), 60.0F);
  EXPECT_FLOAT_EQ(countdown->Elapsed(), 40.0F);
  const auto second = (*list)[1].AsDictionary()->at("elapsedTime").AsRecord<library::ElapsedTime>();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsFinished());
}

TEST_F(ProgressConverterTest, ObtainablesKeepTheirOrderWithTheirPackagesAndRecords) {
  auto gold = std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 500});
  auto food = std::make_shared<data::Obtainable>(data::Obtainable{1, 3, 7});
  // Food has the higher sub type but comes first, so a converter that sorted its input would fail.
  // The null in the middle keeps its place as an empty dictionary, so positions in the result
  // still match positions in the input.
  const auto list = ModelContextExtensions::ToModelContext(std::vector<std::shared_ptr<data::Obtainable>>{food, nullptr, gold});
  ASSERT_EQ(list->size(), 3u);
  const auto& first = *(*list)[0].AsDictionary();
  EXPECT_EQ(first.at("Amount"), Value(int64_t{7}));
  // Compares pointers, so the context must carry the very record passed in and not an equal copy.
  EXPECT_EQ(first.at("Context").AsRecord<data::Obtainable>(), food);
  EXPECT_TRUE((*list)[1].AsDictionary()->empty());
  const auto& third = *(*list)[2].AsDictionary();
  EXPECT_EQ(third.at("Context").AsRecord<data::Obtainable>(), gold);
  ASSERT_NE(third.TryGet("Display"), nullptr);
}

TEST_F(ProgressConverterTest, LiveObtainableListsDispatchToTheirOwnRow) {
  auto gold = std::make_shared<ObtainableProductionData>(1200, 0.0F, 0.0F, &library::Time::Default());
  const std::vector<VolatileObtainable> items = {VolatileObtainable(1, 2, gold), VolatileObtainable(1, 3, nullptr)};
  // Calls the generic list entry without naming a converter, so the element type alone has to lead
  // to the row for live obtainables.
  const auto list = UIModelContextBase::ToDisplayableTypeListGeneric(items);
  ASSERT_EQ(list->size(), 2u);
  const auto& first = *(*list)[0].AsDictionary();
  EXPECT_EQ(first.at("Amount"), Value(int64_t{1200}));
  EXPECT_EQ(first.at("Type"), Value(1));
  EXPECT_EQ(first.at("SubType"), Value(2));
  const auto handle = first.at("Context").AsRecord<const VolatileObtainable>();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->Amount(), 1200);
  ASSERT_NE(first.TryGet("Display"), nullptr);
  EXPECT_EQ((*list)[1].AsDictionary()->at("Amount"), Value(int64_t{0}));  // a nil handle reads 0
}

TEST_F(ProgressConverterTest, PlayerSummariesTagTheNameAndKeepTheFullNameBare) {
  const auto tagged = std::make_shared<GenericAllianceData>(11, "Wolves", "WLF");
  const auto untagged = std::make_shared<GenericAllianceData>(12, "Nameless", "");
  struct Case {
    std::string what;
    std::shared_ptr<GenericAllianceData> alliance;
    bool includeAlliance;
    std::vector<KeyCase> keys;
  };
  // The false at the end of a key case means the key must be absent. The alliance flag governs
  // only the Alliance dictionary: the tag stays in the name when the alliance is left out. An
  // empty tag still gets its brackets, giving "[] Ann".
  const std::vector<Case> cases = {
      {"no alliance", nullptr, true,
       {{"ID", Value::Kind::Int64, Value(int64_t{5})}, {"Name", Value::Kind::String, Value("Ann")},
        {"FullName", Value::Kind::String, Value("Ann")}, {"Avatar", Value::Kind::String, Value("head3.png")},
        {"VipRank", Value::Kind::Int32, Value(4)}, {"Alliance", Value::Kind::Null, Value(), false}}},
      {"tagged, alliance left out", tagged, false,
       {{"Name", Value::Kind::String, Value("[WLF] Ann")}, {"FullName", Value::Kind::String, Value("Ann")},
        {"Alliance", Value::Kind::Null, Value(), false}}},
      {"tagged, alliance included", tagged, true,
       {{"Name", Value::Kind::String, Value("[WLF] Ann")}, {"Alliance", Value::Kind::Dictionary, Value()}}},
      {"empty tag", untagged, true,
       {{"Name", Value::Kind::String, Value("[] Ann")}, {"FullName", Value::Kind::String, Value("Ann")}}},
  };
  for (const Case& c : cases) {
    // The numbers are id 5, avatar 3 and VIP rank 4. Avatar 3 is looked up in the commander table,
    // which gives "head3.png".
    const auto player = std::make_shared<GenericPlayerData>(5, "Ann", 3, 4, c.alliance);
    const auto entry = ModelContextExtensions::ToModelContext(player, c.includeAlliance, gameData.get(), nullptr);
    ExpectKeys(*entry, c.keys, c.what);
  }
  // The table above checks only that Alliance is a dictionary, so the entry is built once more to
  // look at its contents.
  const auto entry = ModelContextExtensions::ToModelContext(std::make_shared<GenericPlayerData>(5, "Ann", 3, 4, tagged),
                                                            true, gameData.get(), nullptr);
  const auto& alliance = *entry->at("Alliance").AsDictionary();
  EXPECT_EQ(KeysOf(alliance), (std::vector<std::string>{"ID", "Name", "Tag"}));
  EXPECT_EQ(alliance.at("ID"), Value(int64_t{11}));
  EXPECT_EQ(alliance.at("Tag"), Value("WLF"));
  // An avatar the commander table lacks has no head shot; an absent player is the empty dictionary.
  EXPECT_EQ(ModelContextExtensions::ToModelContext(std::make_shared<GenericPlayerData>(6, "Bo", 99, 0, nullptr), false,
                                                   gameData.get(), nullptr)
                ->at("Avatar"),
            Value(""));
  // The pointer is null but typed, which selects the player overload.
  EXPECT_TRUE(ModelContextExtensions::ToModelContext(std::shared_ptr<const GenericPlayerData>(), true, gameData.get(), nullptr)
                  ->empty());
}

}  // namespace
}  // namespace vyk::quillon
