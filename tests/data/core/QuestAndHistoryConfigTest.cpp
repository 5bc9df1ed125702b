// The quest book read from its JSON view, and the history and biography configurations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/core/BiographyConfig.h"
#include "data/core/GameData.h"
#include "data/core/HistoryConfig.h"
#include "data/core/QuestGameData.h"

namespace vyk::quillon {
namespace {

// The shape the import tool writes ("QuestsData.json").
const char* const QUESTS = R"({
  "empireQuests": [{"ID": 1, "QuestType": 1, "LocalizedName": "Q1", "LocalizedDesc": "Q1d",
                    "RequiredReference": "Farm", "IconSpriteName": "Farm", "ResourceRewards": {"2": 500},
                    "ItemRewards": [7, 7], "Priority": 3, "RequirementType": "Upgrade", "RequirementCount": 2,
                    "RequirementQualifier1": 4, "RequirementQualifier2": 5, "UiGroup": 1, "UiGroupInternalOrder": 2},
                   {"ID": 2, "QuestType": 1, "RequiredReference": ""}],
  "allianceQuests": [],
  "vipQuests": [{"ID": 9, "QuestType": 4, "QuestRarity": 5, "QuestWeighting": 10, "DurationSeconds": -60}],
  "dailyQuests": [{"id": 20, "questType": 2, "questRarity": 2, "durationSeconds": 3600}],
  "rarityWeights": [1, 2]
})";

// Quest ids share one space across the families. A lookup without a type finds a quest of any
// family, while the templated form also requires the kind and returns null when the id belongs to
// another one.
TEST(QuestGameDataTest, FamiliesByIdAndKind) {
  const auto book = QuestGameData::Create(QUESTS);
  ASSERT_EQ(book->EmpireQuests().size(), 2u);
  EXPECT_TRUE(book->AllianceQuests().empty());
  const auto* first = book->GetQuestData<data::EmpireQuestData>(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->RequiredReference, "Farm");
  EXPECT_EQ(first->IconSpriteName, "NoImage") << "whatever the file says";
  // The reward key is the string "2" in the JSON and the integer 2 in the map.
  EXPECT_EQ(first->ResourceRewards.at(2), 500);
  // A repeated item id is kept, so the list can grant the same item twice.
  EXPECT_EQ(first->ItemRewards, (std::vector<int32_t>{7, 7}));
  EXPECT_EQ(first->RequirementQualifier2, 5);
  EXPECT_EQ(first->UiGroupInternalOrder, 2);
  ASSERT_NE(book->GetQuestData(2), nullptr);
  EXPECT_FALSE(book->GetQuestData(2)->RequiredReference.has_value()) << "empty means absent, not \"\"";

  // This row spells its members "id" and "questType", unlike the "ID" and "QuestType" of the other
  // families.
  const auto* daily = book->GetQuestData(20);
  ASSERT_NE(daily, nullptr) << "members match regardless of case";
  EXPECT_EQ(daily->Type, data::QuestType::Daily);
  // Quest 20 exists but is a timer quest, so asking for it as an empire quest gives null, not a
  // wrongly typed pointer.
  EXPECT_EQ(book->GetQuestData<data::EmpireQuestData>(20), nullptr);
  ASSERT_NE(book->GetQuestData<data::TimerQuestData>(20), nullptr);
  EXPECT_EQ(book->GetQuestData<data::TimerQuestData>(20)->DurationSeconds, 3600);
  // Quest 9 comes from the vip list and quest 20 from the daily list; both are read as
  // TimerQuestData.
  EXPECT_EQ(book->GetQuestData<data::TimerQuestData>(9)->QuestRarity, data::QuestRarityType::Legendary);
  // A negative duration is passed through as it stands in the file, so code that uses it cannot
  // assume a value of zero or more.
  EXPECT_EQ(book->GetQuestData<data::TimerQuestData>(9)->DurationSeconds, -60);
  EXPECT_EQ(book->GetQuestData<data::TimerQuestData>(1), nullptr);
  EXPECT_EQ(book->GetQuestData(99), nullptr);
}

TEST(QuestGameDataTest, BadBooksFailNamingTheFault) {
  // The second member is a piece of text that the error message must contain, not the whole
  // message.
  struct Case {
    const char* json;
    const char* names;
  };
  // Ids must be unique within a family and across families, as the first two cases show with id 5.
  // Reward keys are compared after conversion to integers, so "2" and "02" collide on 2.
  for (const Case& c : {
           Case{R"({"empireQuests": [{"ID": 5}], "dailyQuests": [{"ID": 5}]})", "QuestsData: two rows have the key '5'"},
           Case{R"({"vipQuests": [{"ID": 5}, {"ID": 5}]})", "QuestsData: two rows have the key '5'"},
           Case{R"({"dailyQuests": [{"ID": 5, "QuestType": 9}]})", "quest type 9"},
           Case{R"({"dailyQuests": [{"ID": 5, "QuestRarity": -1}]})", "rarity -1"},
           Case{R"({"empireQuests": [{"ID": 5, "ResourceRewards": {"gold": 1}}]})", "\"gold\""},
           Case{R"({"empireQuests": [{"ID": 5, "ResourceRewards": {"2": 1, "02": 3}}]})",
                "QuestData rewards: two rows have the key '2'"},
           Case{R"({"empireQuests": [{"ID": "five"}]})", "QuestsData"},
           Case{R"([1, 2])", "not an object"},
           Case{R"({"empireQuests": [)", "QuestsData"},
       }) {
    // Written out as try and catch because the message has to be inspected as well as the type.
    // ADD_FAILURE is reached only when Create accepts the bad input.
    try {
      QuestGameData::Create(c.json);
      ADD_FAILURE() << "taken: " << c.json;
    } catch (const GameDataLoadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
    }
  }
  // The second number of each pair has to be unique: {10, 1} and {20, 1} repeat the 1 and are
  // refused, while {10, 1} and {20, 2} give two rewards.
  EXPECT_THROW(QuestGameData::ResourceRewardsOf({{10, 1}, {20, 1}}), GameDataLoadError);
  EXPECT_EQ(QuestGameData::ResourceRewardsOf({{10, 1}, {20, 2}}).size(), 2u);
}

TEST(HistoryConfigTest, ItemsByNameAndDateRanges) {
  // Two items share the name "Born". Lookup by name sees only the later one, but the item count
  // and the lists of images and descriptions keep both, in file order.
  const auto config = HistoryConfig::FromJson(R"({
    "Items": [{"Name": "Born", "Description": "First", "TextId": 1, "Image": "a"},
              {"Name": "Born", "Description": "Second", "TextId": 2, "Image": "b"}],
    "DateRanges": [{"Name": "Week", "Description": "Last week", "Value": 7, "TimeUnit": "Day"}]})");
  EXPECT_EQ(config.GetItems().size(), 2u);
  ASSERT_NE(config.GetItem("Born"), nullptr);
  EXPECT_EQ(config.GetItem("Born")->Description, "Second") << "the later of two names";
  EXPECT_EQ(config.GetItem("born"), nullptr) << "ordinal";
  // A missing item gives an empty description, whereas GetItem gives null, so a caller needing to
  // tell the two apart has to use GetItem.
  EXPECT_EQ(config.GetItemDescription("Missing"), "");
  EXPECT_EQ(config.GetItemImages(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(config.GetItemDescriptions(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(config.GetDateCount(), 1);
  EXPECT_EQ(config.GetDateValue(0), 7);
  EXPECT_EQ(config.GetDateTimeUnit(0), "Day");
  // There is one date range, so index 1 is just past the end and -1 is before the start. Both read
  // as an empty or zero value without an exception.
  EXPECT_EQ(config.GetDateDescription(1), "") << "outside the list";
  EXPECT_EQ(config.GetDateValue(-1), 0);
  EXPECT_THROW(HistoryConfig::FromJson(R"({"Items": 3})"), GameDataLoadError);
}

TEST(BiographyConfigTest, CategoriesEventsAndSettings) {
  // "FirstWin" stands in both categories to show which one wins a lookup by name. The event "Bad"
  // has a text id of the wrong kind, yet loading succeeds: settings are converted only when asked
  // for.
  const auto config = BiographyConfig::FromJson(R"({"Categories": [
    {"Category": "Memorial", "Events": [{"Name": "FirstWin", "EventClass": "WinEvent",
      "Condition": {"Count": 1}, "Action": {"Description": "won", "TextId": 4, "Parameters": ["a", "b"]}},
      {"Name": "Founded"}]},
    {"Category": "Combat", "Events": [{"Name": "FirstWin"}, {"Name": "Bad", "Action": {"TextId": "x"}}]}]})");
  EXPECT_EQ(config.GetCategoryCount(), 2);
  EXPECT_EQ(config.GetEventCount(0), 2);
  // A category index outside the list counts as having no events, so a loop over that count does
  // nothing.
  EXPECT_EQ(config.GetEventCount(5), 0);
  EXPECT_EQ(config.GetEventName(0, 0), "FirstWin");
  EXPECT_EQ(config.GetEventClassName(0, 0), "WinEvent");
  EXPECT_EQ(config.GetEvent(0, 2), nullptr);
  const auto action = config.GetActionSetting<AddBiographySetting>(0, 0);
  EXPECT_EQ(action.Description, "won");
  EXPECT_EQ(action.TextId, 4);
  EXPECT_EQ(action.Parameters, (std::vector<std::string>{"a", "b"}));
  // Event "Founded" has no action, so the setting comes back with default values. Only malformed
  // settings or a missing event throw.
  EXPECT_EQ(config.GetActionSetting<AddBiographySetting>(0, 1).TextId, 0) << "no action settings";
  EXPECT_THROW(config.GetActionSetting<AddBiographySetting>(1, 1), GameDataLoadError) << "a text id of the wrong kind";
  // Unlike GetEvent, which gives null for a position outside the list, the setting getters throw,
  // since they return by value.
  EXPECT_THROW(config.GetConditionSetting<AddBiographySetting>(3, 0), GameDataLoadError) << "no such event";

  EXPECT_EQ(config.GetCategoryName("FirstWin"), "Combat") << "the later category";
  // Deletable follows the category found by name: "FirstWin" resolves to Combat and may be deleted
  // although Memorial lists it too. "Founded" is in Memorial alone and may not, and a name in no
  // category may.
  EXPECT_TRUE(config.Deletable("FirstWin"));
  EXPECT_EQ(config.GetCategoryName("Founded"), "Memorial");
  EXPECT_FALSE(config.Deletable("Founded"));
  EXPECT_FALSE(config.GetCategoryName("Unlisted").has_value());
  EXPECT_TRUE(config.Deletable("Unlisted"));
}

}  // namespace
}  // namespace vyk::quillon
