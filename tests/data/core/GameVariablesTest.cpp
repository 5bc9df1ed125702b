// The game variables and player variables: the table read from a small file, its misses and
// parsing, the JSON form, and player variables raised by boosts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codec/tables/TableCodec.h"
#include "core/DataCenter.h"
#include "records/CSVToJSONUtil.h"
#include "records/StringUtil.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/PlayerVariablesGameData.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

// Fills a storage, encodes it and loads it again through Create, so the tests read values that
// have passed through the table codec. Each call returns a separate table.
std::shared_ptr<const GameVariablesGameData> Variables() {
  data::GameVariablesDataStorage storage;
  storage.Variables.emplace("marchSpeedPerTile", "1.25");
  // The surrounding spaces are deliberate: the integer accessor must still read 30.
  storage.Variables.emplace("contentMaximumLevel", " 30 ");
  storage.Variables.emplace("SuspectCombatMargin", "2.5e-1");
  storage.Variables.emplace("UserInputIdleTouchSeconds", "1,5");  // a group separator, as float.Parse reads it
  storage.Variables.emplace("bountyMissionExpMultiplier", "fast");
  storage.Variables.emplace("validPlayerNameRegex", "^[a-z]+$");
  storage.Variables.emplace("termsOfServiceUrl", "https://terms.example");
  storage.Variables.emplace("combatDefenseGlobalMultiplier", "0.75");
  // The name is present but has no text, which must read the same as a name that is absent.
  storage.Variables.emplace("unset", std::nullopt);
  storage.Variables.emplace("AndroidBuildNumber", "412");
  // The id 77 is stored explicitly, so it can be told apart from an id derived from the name. The
  // base value is 10, and only boosts with id 3 apply to it.
  storage.PlayerVariableByName.emplace(
      "MaxSimulataneousBuildingActions",
      data::PlayerVariable("MaxSimulataneousBuildingActions", 77,
                           std::make_shared<data::BoostableLong>(10, std::vector<int32_t>{3}, "Player")));
  // Leaves BoostableLong unset, so a lookup has to supply the shared default value.
  data::PlayerVariable bare;
  bare.Name = "Bare";
  bare.Id = 5;
  storage.PlayerVariableByName.emplace("Bare", bare);
  storage.PlayerVariableByName.emplace("Null", std::nullopt);
  return GameVariablesGameData::Create(codec::EncodeTable(storage));
}

// The least of the game data a variable read needs.
class VariablesOnly final : public testing::NullGameData {
 public:
  explicit VariablesOnly(std::shared_ptr<const GameVariablesGameData> pTable) : table(std::move(pTable)) {}
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return table; }

  // Shared with whoever built the table; null stands for a table that has not been loaded.
  std::shared_ptr<const GameVariablesGameData> table;
};

TEST(GameVariablesGameDataTest, FetchesAndTheirMisses) {
  const auto table = Variables();
  EXPECT_EQ(table->FetchVariable("validPlayerNameRegex"), "^[a-z]+$");
  // The two fetches report a miss differently: FetchVariable returns this fixed sentence,
  // FetchStringData an empty optional. A caller of the first cannot detect a miss by testing for
  // empty text.
  EXPECT_EQ(table->FetchVariable("absent"), "Totally not a valid variable");
  EXPECT_EQ(table->FetchVariable("unset"), "Totally not a valid variable") << "a name without a text";
  EXPECT_EQ(table->FetchStringData("absent"), std::nullopt);
  EXPECT_EQ(table->GetTermsOfServiceUrl(), "https://terms.example");
  EXPECT_EQ(table->GetPrivacyPolicyUrl(), std::nullopt);
}

TEST(GameVariablesGameDataTest, ParsedAccessorsUseTheInvariantCulture) {
  const auto table = Variables();
  EXPECT_EQ(table->GetMarchSpeedPerTile(), 1.25F);
  EXPECT_EQ(table->GetContentMaximumLevel(), 30);
  EXPECT_EQ(table->SuspectCombatMargin(), 0.25);
  EXPECT_EQ(table->GetCombatDefenseGlobalMultiplier(), 0.75F);
  // The comma is skipped as a group separator, so "1,5" reads as 15 and not 1.5.
  EXPECT_EQ(table->GetUserInputIdleTouchSeconds(), 15.0F) << "a comma is no decimal point";
  EXPECT_THROW(table->GetBountyMissionExpMultiplier(), VariableFormatError) << "not a number";
  EXPECT_THROW(table->GetGearMaximumJunkConsume(), VariableFormatError) << "absent";
  // The same accessor that parsed 15 above throws on an empty storage: a missing number is an
  // error, not zero.
  EXPECT_THROW(GameVariablesGameData(data::GameVariablesDataStorage{}).GetUserInputIdleTouchSeconds(),
               VariableFormatError);
  EXPECT_EQ(table->GetUserButtonPressIdleSeconds(), -1.0F) << "the one accessor that falls back";
}

TEST(GameVariablesGameDataTest, BuildNumberAndVersion) {
  // Both outputs start with old text to show that the call overwrites them even when it returns
  // false.
  std::optional<std::string> number = "stale";
  std::optional<std::string> version = "stale";
  // True needs both entries. With the number alone the result is false, but the number is still
  // handed out.
  EXPECT_FALSE(Variables()->GetBuildNumberVersion(number, version));
  EXPECT_EQ(number, "412");
  EXPECT_EQ(version, std::nullopt);

  data::GameVariablesDataStorage both;
  both.Variables.emplace("AndroidBuildNumber", "413");
  both.Variables.emplace("AndroidBuildVersion", "1.4.0");
  EXPECT_TRUE(GameVariablesGameData(both).GetBuildNumberVersion(number, version));
  EXPECT_EQ(number, "413");
  EXPECT_EQ(version, "1.4.0");

  data::GameVariablesDataStorage versionOnly;
  versionOnly.Variables.emplace("AndroidBuildVersion", "1.4.0");
  // The reverse does not hold: a version without a number is not reported, and both outputs are
  // cleared.
  EXPECT_FALSE(GameVariablesGameData(versionOnly).GetBuildNumberVersion(number, version));
  EXPECT_EQ(number, std::nullopt);
  EXPECT_EQ(version, std::nullopt);
}

TEST(GameVariablesGameDataTest, PlayerVariablesTheTableLacksAreFreshRecordsSharingOneDefault) {
  const auto table = Variables();
  const auto first = table->GetPlayerVariable("NotThere");
  const auto second = table->GetPlayerVariable("NotThere");
  EXPECT_EQ(first.Name, "NotThere");
  // With no stored id the record gets the hash of its name, so repeated lookups agree on the id
  // without anything being saved.
  EXPECT_EQ(first.Id, StringUtil::GetStringHash("NotThere"));
  EXPECT_EQ(second.Id, first.Id);
  // Compares pointers: the records are separate, but they share one default object, so changing it
  // through one would change it for all.
  EXPECT_EQ(first.BoostableLong, second.BoostableLong);
  EXPECT_EQ(first.BoostableLong, GameVariablesGameData::DefaultBoostableValue());
  EXPECT_EQ(first.BoostableLong->Value, 0);
  EXPECT_TRUE(first.BoostableLong->boostIds.empty());
  EXPECT_EQ(first.BoostableLong->BoostableBy, "Player");
  EXPECT_EQ(table->GetPlayerVariable("Bare").BoostableLong, GameVariablesGameData::DefaultBoostableValue())
      << "a stored record without a value";
  // A name stored with a null record is treated like a name the table lacks.
  EXPECT_EQ(table->GetPlayerVariable("Null").Id, StringUtil::GetStringHash("Null"));
  EXPECT_EQ(table->GetPlayerVariable("MaxSimulataneousBuildingActions").Id, 77) << "stored ids are kept";
  EXPECT_THROW(table->GetPlayerVariable(""), ZeroHashError);
}

TEST(PlayerVariableUtilTest, VariablesReadBoostedByThePlayersBoosts) {
  VariablesOnly gameData(Variables());
  library::DataCenter center;
  const auto name = PlayerVariableUtil::MAX_CONSTRUCTIONS_NUMBER;
  EXPECT_EQ(name, "MaxSimulataneousBuildingActions");
  EXPECT_EQ(PlayerVariableUtil::MAX_CONCURRENT_RESEARCH_NUMBER, "MaxSimultaneousResearchActions");
  EXPECT_EQ(PlayerVariableUtil::GetValue(name, gameData, center), 10) << "no boost record published";

  auto boosts = std::make_shared<BoostSharedData>();
  // The second argument is added to the base value and the third is a multiplier on top: (10 + 5)
  // * (1 + 0.5) = 22.5, and the fraction is cut off to give 22.
  boosts->SetPlayerBoost(data::Boost(3, 5, 0.5F));
  center.CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
  EXPECT_EQ(PlayerVariableUtil::GetValue(name, gameData, center), 22);  // 15 * 1.5 = 22.5
  EXPECT_EQ(PlayerVariableUtil::GetValue("Absent", gameData, center), 0);
  EXPECT_EQ(PlayerVariableUtil::GetValue("Bare", gameData, center), 0);
  // This overload takes the boosts directly and ignores published ones: (10 + 10) * (1 + 1.0) =
  // 40, while an empty list leaves the base value of 10.
  EXPECT_EQ(PlayerVariableUtil::GetValue(name, gameData, std::vector<data::Boost>{data::Boost(3, 10, 1.0F)}), 40);
  EXPECT_EQ(PlayerVariableUtil::GetValue(name, gameData, std::vector<data::Boost>{}), 10);

  gameData.table.reset();
  // A missing table gives 0, not the base value and not an exception.
  EXPECT_EQ(PlayerVariableUtil::GetValue(name, VariablesOnly(nullptr), center), 0) << "table not loaded";
}

TEST(PlayerVariablesGameDataTest, JsonFormIndexesByNameAndId) {
  // The null entry and the unknown member are both skipped without an error, so the form may carry
  // data this reader does not know.
  const auto table = PlayerVariablesGameData::Create(R"({
    "playerVariableByName": {
      "MaxMarches": {"name": "MaxMarches", "id": 11, "boostableLong": {"value": 3, "boostIds": [4, 4], "boostableBy": "Player"}},
      "Plain": {"name": "Plain", "id": 12},
      "ignored": null
    },
    "unknownMember": [1, 2]
  })");
  EXPECT_EQ(table->GetVariable("MaxMarches").BoostableLong->Value, 3);
  // The repeated boost id is kept as written; the list is not reduced to distinct ids.
  EXPECT_EQ(table->GetVariable(11).BoostableLong->boostIds, (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(table->GetVariable(12).BoostableLong, PlayerVariablesGameData::DefaultValue());
  // A lookup by id has no name to work with, so the fresh record is called "unknown" and keeps the
  // requested id.
  const auto unknown = table->GetVariable(12345);
  EXPECT_EQ(unknown.Name, "unknown");
  EXPECT_EQ(unknown.Id, 12345);
  EXPECT_EQ(unknown.BoostableLong->Value, 0);
  EXPECT_EQ(table->GetVariable("Other").Id, StringUtil::GetStringHash("Other"));
}

TEST(PlayerVariablesGameDataTest, MemberNamesAreMatchedRegardlessOfLetterCase) {
  // As the import tool writes them (the record's own member names), and an exact match wins.
  const auto table = PlayerVariablesGameData::Create(R"({
    "PlayerVariableByName": {
      "MarchLimit": {"Name": "MarchLimit", "Id": 21, "BoostableLong": {"Value": 4}},
      "Both": {"name": "exact", "NAME": "other", "id": 22}
    }
  })");
  EXPECT_EQ(table->GetVariable(21).Name, "MarchLimit");
  EXPECT_EQ(table->GetVariable("MarchLimit").BoostableLong->Value, 4);
  // "name" and "NAME" both match when case is ignored; the exact spelling decides, so "other" is
  // not used.
  EXPECT_EQ(table->GetVariable(22).Name, "exact");
}

TEST(PlayerVariablesGameDataTest, MalformedFormsFailWithAReason) {
  // Each text breaks one rule. Two entries with id 1 could not both be indexed by id, and
  // 4294967296 is 2^32, one past the largest unsigned 32-bit value.
  const char* const cases[] = {
      R"({"playerVariableByName": {"A": {"id": 1}, "B": {"id": 1}}})",  // one id twice
      R"({"playerVariableByName": {"A": {"id": "one"}}})",
      R"({"playerVariableByName": {"A": {"id": 4294967296}}})",
      R"({"playerVariableByName": {"A": {"boostableLong": {"boostIds": ["x"]}}}})",
      R"({"playerVariableByName": []})",
      R"([1])",
      R"({"playerVariableByName": )",
  };
  for (const char* text : cases) {
    EXPECT_THROW(PlayerVariablesGameData::Create(text), PlayerVariablesFormatError) << text;
  }
  // The brackets are balanced, so this is deep nesting and not cut-off text, and it must end in
  // the same error type as the cases above.
  std::string deep(100, '[');
  EXPECT_THROW(PlayerVariablesGameData::Create(deep + std::string(100, ']')), PlayerVariablesFormatError);
}

TEST(GameVariablesGameDataTest, ACorruptFileFailsCreate) {
  // Create decodes the bytes at once, so a damaged table is rejected on loading and not at the
  // first fetch.
  EXPECT_THROW(GameVariablesGameData::Create(std::string("\x0a\x7f\x08\x07", 4)), GameDataLoadError);
}

}  // namespace
}  // namespace vyk::quillon
