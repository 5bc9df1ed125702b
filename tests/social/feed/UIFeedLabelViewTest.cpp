// The feed label: placeholders from bodies (players, raider camps, alliances, coordinates,
// units, levels, reward lists), the construction override, key-as-text-id, hiding an empty
// text group, and the late profile fill with its answer dropped after rebinding.
#include "social/feed/entries/UIFeedLabelView.h"

#include <gtest/gtest.h>

#include "core/TextMarkup.h"

#include <memory>
#include <string>

#include "app/runtime/TaskRunner.h"
#include "app/services/GameColorDefinition.h"
#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/Text.h"
#include "player/IUserProfileManager.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::feed {
namespace {

using network::Json;
using Profile = network::servermessages::PlayerProfileData;

// Game data with a small display table. Group 1 holds the goods used by the reward lists, group 9
// the units used by the target placeholders. Entries 4 and 6 are the edge cases: 4 has no contents
// at all, while 6 has a name reference that is empty but a description that is not.
class Packages final : public testing::NullGameData {
 public:
  Packages() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages goods;
    goods.insert_or_assign(1, Named("LOC_WOOD"));
    goods.insert_or_assign(2, Named("LOC_STONE"));
    goods.insert_or_assign(3, Named("LOC_GOLD"));
    // Has no name to show, so a reward list leaves it out; the reward test relies on it still
    // taking up a position.
    goods.insert_or_assign(4, data::DisplayPackageData());
    storage.obtainablePackages.insert_or_assign(1, goods);
    data::DisplayPackageDataStorage::Packages damaged;
    damaged.insert_or_assign(5, Named("LOC_TANK"));
    // A package with an empty name that still describes its unit.
    data::DisplayPackageData described = Named("");
    described.contents.insert_or_assign("LocDescriptionReference", std::string("LOC_TRUCK_ABOUT"));
    damaged.insert_or_assign(6, described);
    storage.obtainablePackages.insert_or_assign(9, damaged);
    // The storage is encoded and handed over as table bytes, so the lookups in these tests also
    // pass through the table codec.
    table = DisplayPackageGameData::Create(codec::EncodeTable(storage));
  }
  static data::DisplayPackageData Named(const char* pName) {
    data::DisplayPackageData package;
    package.contents.insert_or_assign("LocNameReference", std::string(pName));
    return package;
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return table; }
  std::shared_ptr<const DisplayPackageGameData> table;
};

// Profile service answered by hand. Each request for one profile notes the id and returns an
// unfinished task, which the test completes later with Set. asked and waiting grow together, so
// the same index in both means the same request. This lets a test look at the label before the
// answer, and rebind it in between.
class HandProfiles final : public IUserProfileManager {
 public:
  explicit HandProfiles(std::shared_ptr<library::TaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<ProfileTask> GetPlayerProfile(int64_t pPlayerId, bool) override {
    asked.push_back(pPlayerId);
    auto task = runner->CreateDummyTask<std::optional<Profile>>();
    waiting.push_back(task);
    return task;
  }
  std::shared_ptr<ProfilesTask> GetPlayerProfiles(const std::vector<int64_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SubscribePushNotifications(const std::vector<int32_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> UnsubscribePushNotifications(const std::vector<int32_t>&) override {
    return nullptr;
  }
  std::shared_ptr<std::vector<std::string>> GetNotifications() const override { return nullptr; }
  bool IsNotificationEnabled(const std::string&) const override { return false; }

  std::shared_ptr<library::TaskRunner> runner;
  std::vector<int64_t> asked;
  std::vector<std::shared_ptr<library::IDummyTask<std::optional<Profile>>>> waiting;
};

// Fixture with one label under a row that carries the model context. Show puts an event and a text
// id into the context and the test reads the label; Inputs asks the view for its placeholder map
// instead, so a single placeholder can be checked without a text that uses it.
class UIFeedLabelViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // The colour table is a process-wide instance; TearDown takes it away again so that it does
    // not reach other tests.
    GameColorDefinition::SetInstance(GameColorDefinition::LoadFromJson(
        R"({"GameColors": [{"ID": "UserNameText", "Color": {"r": 1, "g": 0, "b": 0, "a": 1}}]})"));
    UseTexts({{"RaiderCamp", "Raiders"},
              {"REALM_COORD_POSITION", "R{realmID} X{positionX} Y{positionY}"},
              {"OBTAINABLE_LIST_HEAD_FORMAT", "{0} {1}"},
              {"OBTAINABLE_LIST_SEGMENT_FORMAT", ", {0} {1}"},
              {"OBTAINABLE_LIST_TAIL_FORMAT", " and {0} {1}"},
              {"LOC_WOOD", "wood"},
              {"LOC_STONE", "stone"},
              {"LOC_GOLD", "gold"},
              {"LOC_TANK", "Tank"},
              {"LOC_TRUCK_ABOUT", "Carries goods"},
              {"ATTACKED", "{playerUserName} hit you"},
              {"UPGRADE", "plain"},
              {"FEED_MESSAGE_BUILDING_UPGRADED", "from {prevLevel} to {targetLevel}"},
              {"JOINED", "{playerUserName}{playerAllianceTag} joined"},
              {"TITLE", "Title"}});
    runner = std::make_shared<library::TaskRunner>(mainLoop);
    profiles = std::make_shared<HandProfiles>(runner);
    panel = MakeUI("Row");
    context = panel->AddComponent<UIModelContextBase>();
    engine::GameObject* object = MakeUI("Label", panel);
    // The object stays inactive while its key, text component and services are assigned, so the
    // view is fully set up by the time it is activated.
    object->SetActive(false);
    label = object->AddComponent<engine::Text>();
    view = object->AddComponent<UIFeedLabelView>();
    view->Key = "text";
    view->TextComponent = label;
    view->SetServices(gameData, profiles, nullptr);
    object->SetActive(true);
    Frame();
  }
  void TearDown() override {
    GameColorDefinition::SetInstance(nullptr);
    BindingFixture::TearDown();
  }
  // Without pContent the body is parsed into content by the converter. With it, the given object
  // is the content and the body is only attached as raw data, which lets a test choose the content
  // type itself.
  void Show(const Json& pBody, const std::string& pTextId, std::shared_ptr<FeedItemContent> pContent = nullptr) {
    auto event = std::make_shared<FeedEvent>();
    event->SetContent(1, FromEpochMilliseconds(0), FeedGroup::PlayerNotification(), FeedEventCategory::None, 0, 0,
                      pContent ? pContent : FeedItemContentJsonConverter::ReadJson(pBody), 0);
    if (pContent) event->Body->RawData = pBody;
    // The context gets the event before the text id is written, so the id is formatted against the
    // new body and not the one before it.
    FeedEntryContext::Fill(context, event, gameData.get());
    context->SetValue("text", library::Value(pTextId));
    Frame();
  }
  UIFeedLabelView::Inputs Inputs(const Json& pBody) {
    Show(pBody, "TITLE");
    auto inputs = std::make_shared<UIFeedLabelView::Inputs>();
    // "TITLE" stands for a text without placeholders, so what lands in the map comes from the
    // body. The map's keys include the braces, as in "{level}".
    view->GenerateWildCardInputs("TITLE", inputs);
    return *inputs;
  }
  // Builds the expected colour mark-up with the same definition the view uses, so the tests do not
  // spell that mark-up out.
  static std::string Red(const std::string& pText) {
    return GameColorDefinition::Load()->ColorCodeText(pText, "UserNameText");
  }

  std::shared_ptr<Packages> gameData = std::make_shared<Packages>();
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<HandProfiles> profiles;
  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
  engine::Text* label = nullptr;
  UIFeedLabelView* view = nullptr;
};

// The member name becomes the prefix: "donor" yields {donorUserName}, {donorAllianceName} and
// {donorAllianceTag}. Ids 0 and -4 stand for a raider camp, and the camp text then wins over the
// name "Bob" in the body. The tag is put in brackets and coloured, so "AB" becomes a coloured
// "[AB]", while the alliance name stays uncoloured.
TEST_F(UIFeedLabelViewTest, PlayersAndAlliancesFromTheirDictionaries) {
  struct Case {
    const char* name;
    Json player;
    const char* userName;
    const char* allianceName;
    const char* allianceTag;
  } cases[] = {
      {"raider camp", {{"id", 0}, {"name", "Bob"}}, "Raiders", "", ""},
      {"negative id", {{"id", -4}, {"name", "Bob"}}, "Raiders", "", ""},
      {"player", {{"id", 42}, {"name", "Bob"}}, "Bob", "", ""},
      {"tag only", {{"id", 42}, {"name", "Bob"}, {"alliance", {{"name", ""}, {"tag", "AB"}}}}, "Bob", "", "[AB]"},
      {"both", {{"id", 42}, {"name", "Bob"}, {"alliance", {{"name", "Wolves"}, {"tag", "WLF"}}}}, "Bob", "Wolves", "[WLF]"},
      {"no name", {{"id", 42}}, nullptr, "", ""},
      {"not a dictionary alliance", {{"id", 42}, {"name", "Bob"}, {"alliance", 7}}, "Bob", "", ""},
  };
  for (const auto& c : cases) {
    const auto inputs = Inputs({{"category", 0}, {"donor", c.player}});
    // A player without a name still produces the placeholder, with an empty value. The lookup by
    // at would throw if it were missing, so this tells an empty input from an absent one.
    EXPECT_EQ(inputs.at("{donorUserName}"), c.userName ? Red(c.userName) : "") << c.name;
    EXPECT_EQ(inputs.at("{donorAllianceName}"), c.allianceName) << c.name;
    EXPECT_EQ(inputs.at("{donorAllianceTag}"), *c.allianceTag ? Red(c.allianceTag) : "") << c.name;
    EXPECT_EQ(inputs.count("{playerUserName}"), 0U) << "no \"player\" member, no player inputs";
  }
}

TEST_F(UIFeedLabelViewTest, PlayerNamesNeverCarryLiveLinks) {
  const auto inputs = Inputs({{"player", {{"id", 42}, {"name", "<hyperlink:x><size=90>Bob</hyperlink>"}}},
                              {"alliance", {{"name", "<b>W</b>"}}}});
  // The name is searched for fragments instead of compared whole: the opening link and size tags
  // must be gone as live mark-up while the readable "Bob" survives.
  const std::string& name = inputs.at("{playerUserName}");
  EXPECT_EQ(name.find("<hyperlink:"), std::string::npos) << name;
  EXPECT_EQ(name.find("<size="), std::string::npos) << name;
  EXPECT_NE(name.find("Bob"), std::string::npos);
  EXPECT_EQ(inputs.at("{allianceName}").find("<b>"), std::string::npos);
}

TEST_F(UIFeedLabelViewTest, CoordinatesUnitsLevelsAndAmounts) {
  const auto inputs = Inputs({{"origin", {{"realm", 3}, {"x", 100}}},
                              {"coord", {{"realm", 1}, {"x", 2}, {"y", 3}}},
                              {"units", Json::array({{{"unitType", 5}, {"quantity", 1200}}})},
                              {"level", 7},
                              {"leaderboardRank", 1500},
                              {"alliance", {{"name", "Wolves"}}}});
  // A coordinate with a missing part keeps that part's placeholder: origin has no y, so
  // {positionY} stays in the text.
  EXPECT_EQ(inputs.at("{originPos}"), "R3 X100 Y{positionY}");
  EXPECT_EQ(inputs.at("{targetPos}"), "R1 X2 Y3");
  EXPECT_EQ(inputs.at("{unitType}"), "5");
  // The same 1200 is offered twice, as plain digits under {quantity} and in the game's amount
  // format under {#quantity}.
  EXPECT_EQ(inputs.at("{quantity}"), "1200");
  EXPECT_EQ(inputs.at("{#quantity}"), GameText::GetAmountStringOf(int64_t{1200}));
  EXPECT_EQ(inputs.at("{targetName}"), "Tank") << "a unit the table lacks: the damaged-unit display";
  // One level in the body feeds both {mercLevel} and {level}.
  EXPECT_EQ(inputs.at("{mercLevel}"), "7");
  EXPECT_EQ(inputs.at("{level}"), "7");
  EXPECT_EQ(inputs.at("{leaderboardRank}"), GameText::GetAmountStringOf(int64_t{1500}));
  EXPECT_EQ(inputs.at("{allianceName}"), "Wolves");

  const auto described = Inputs({{"units", Json::array({{{"unitType", 6}}})}});
  EXPECT_EQ(described.count("{targetName}"), 0U) << "an empty name is no name";
  EXPECT_EQ(described.at("{targetDescription}"), "Carries goods");

  // Neither an empty unit list nor a building type that is not a number may yield a target name.
  const auto empty = Inputs({{"units", Json::array()}, {"buildingType", "x1"}});
  EXPECT_EQ(empty.count("{targetName}"), 0U);
  EXPECT_EQ(empty.count("{unitType}"), 0U);
}

// The first entry takes the head format, the last the tail and those between the segment; a lone
// entry takes the head. Positions are counted before nameless entries drop out. In {4, 2, 3} entry
// 4 holds the head position and shows nothing, so stone gets ", 6 stone" and gold " and 7 gold".
// The entries run in the order written, since sorted keys would make 2 the head.
TEST_F(UIFeedLabelViewTest, RewardListsTakeTheirFormatFromTheListPosition) {
  struct Case {
    Json obtainables;
    const char* list;
  } cases[] = {
      {{{"1", {{"1", 5}, {"2", 6}, {"3", 7}}}}, "5 wood, 6 stone and 7 gold"},
      {{{"1", {{"1", 5}}}}, "5 wood"},
      {{{"1", {{"1", 5}, {"2", 6}}}}, "5 wood and 6 stone"},
      {{{"1", {{"4", 1}, {"2", 6}, {"3", 7}}}}, ", 6 stone and 7 gold"},
      {{{"1", {{"4", 1}, {"2", 6}}}}, " and 6 stone"},
      {{{"x", {{"1", 5}}}, {"1", {{"y", 5}, {"2", "many"}}}}, ""},
  };
  for (const auto& c : cases) {
    const auto inputs = Inputs({{"obtainables", c.obtainables}});
    // The last case has a group key, an entry key and an amount that are not numbers. All are
    // skipped, and the placeholder is still there with an empty value.
    EXPECT_EQ(inputs.at("{obtainableList}"), c.list) << c.obtainables.dump();
  }
}

// The value under "text" is an integer here, so it cannot name a text. With level 3 the label
// still reads "from 3 to 4", which shows that the text came from the upgrade content and not from
// the value.
TEST_F(UIFeedLabelViewTest, AnUpgradedBuildingSwitchesToTheUpgradeTextWithBothLevels) {
  Show({{"category", 416}, {"buildingType", 4}, {"level", 3}}, "", std::make_shared<UpgradeCompleteFeedContent>(4, 3));
  context->SetValue("text", library::Value(int64_t{1}));
  Frame();
  EXPECT_EQ(label->text(), "from 3 to 4");
  Show({{"category", 416}, {"level", 0}}, "", std::make_shared<UpgradeCompleteFeedContent>(4, 0));
  context->SetValue("text", library::Value(int64_t{2}));
  Frame();
  EXPECT_EQ(label->text(), "") << "no override at level 0: the value has no text id";
}

// Steps through one label's fallbacks in turn: a known id is formatted with its inputs, an unknown
// id is shown as it stands, and an absent value gives an empty label or, with UseKeyAsLocId, the
// text named by Key. Each step builds on the view settings the one before left behind.
TEST_F(UIFeedLabelViewTest, KeyAsTextIdFormatsAndUnknownIds) {
  Show({{"player", {{"id", 42}, {"name", "Bob"}}}}, "ATTACKED");
  EXPECT_EQ(label->text(), Red("Bob") + " hit you");
  Show(Json::object(), "NOT_A_TEXT");
  EXPECT_EQ(label->text(), "NOT_A_TEXT");
  // The resolved text goes into {0} of this format, so "plain" becomes "<plain>". It is cleared
  // afterwards because the later checks expect unwrapped text.
  view->TextFormat = "<{0}>";
  Show(Json::object(), "UPGRADE");
  EXPECT_EQ(label->text(), "<plain>") << "no placeholder produced: the value's own text";
  view->TextFormat.clear();

  context->ClearValue("text");
  Frame();
  EXPECT_EQ(label->text(), "") << "an absent value without key-as-text-id empties the label";
  view->UseKeyAsLocId = true;
  view->Key = "TITLE";
  auto event = BlackboardValueEventData::NonExistent();
  // Key was changed on a live view, so the handler is called directly with a non-existent value
  // instead of waiting for a context change.
  view->HandleMainSearchKeyUpdated(event);
  EXPECT_EQ(label->text(), "Title");
}

// A value the label does not look up (no text id, or a player's literal text) is shown as given
// with its link mark-up kept as text; a player's text equal to a text id is not looked up.
TEST_F(UIFeedLabelViewTest, WhatTheLabelDoesNotLookUpKeepsItsLinksAsText) {
  const std::string link = "<hyperlink:SkipCurrentTutorial>Join</hyperlink>";
  const std::string escaped = library::TextMarkup::EscapeLinks(link);
  // If escaping left the link as it was, the expectations below could not tell escaped text from
  // raw text, so the test stops here in that case.
  ASSERT_NE(escaped, link);
  struct Case {
    const char* name;
    library::Value value;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"a value that is no text id", library::Value(link), escaped},
      {"a player's literal text", library::Value::Literal(link), escaped},
      {"a player's text equal to a text id", library::Value::Literal("ATTACKED"), "ATTACKED"},
      {"one of the game's texts", library::Value("TITLE"), "Title"},
  };
  for (const Case& c : cases) {
    context->SetValue("text", c.value);
    Frame();
    EXPECT_EQ(label->text(), c.shown) << c.name;
  }
  // A literal key keeps what is written under it literal too.
  context->SetLiteralValue("text", "TITLE");
  Frame();
  // The same string gave "Title" in the last case above; written as a literal it stays "TITLE".
  EXPECT_EQ(label->text(), "TITLE");
}

TEST_F(UIFeedLabelViewTest, AnEmptyTextHidesItsTextGroupWhenAsked) {
  // The group is a sibling of the label's object, not its parent, so hiding it leaves the view
  // active and able to show it again when text returns.
  engine::GameObject* groupObject = MakeUI("Group", panel);
  auto* group = groupObject->AddComponent<UITextGroup>();
  view->TextGroupComponent = group;
  view->HideIfNoContent = true;
  Show(Json::object(), "TITLE");
  EXPECT_TRUE(groupObject->activeSelf());
  context->ClearValue("text");
  Frame();
  EXPECT_FALSE(groupObject->activeSelf());
  Show(Json::object(), "TITLE");
  EXPECT_TRUE(groupObject->activeSelf());
}

TEST_F(UIFeedLabelViewTest, APlayerNamedByIdIsFilledLateAndALateAnswerAfterRebindingIsDropped) {
  // The id is larger than 32 bits can hold, so the comparison of the asked ids also catches a
  // narrowed id.
  Show({{"playerId", int64_t{5'000'000'000}}}, "JOINED");
  ASSERT_EQ(profiles->asked, std::vector<int64_t>{5'000'000'000});
  // While the request is open, the name and tag placeholders are empty, and only the fixed part of
  // the text shows.
  EXPECT_EQ(label->text(), " joined");
  Profile profile;
  profile.Name = "Cy";
  profile.Alliance = std::make_shared<network::servermessages::PlayerProfileAllianceData>();
  profile.Alliance->Tag = "ZZ";
  // Completing the task fills in the name and the bracketed tag; the frame that follows gives the
  // waiting continuation its turn.
  profiles->waiting[0]->Set(profile);
  Frame();
  EXPECT_EQ(label->text(), Red("Cy") + Red("[ZZ]") + " joined");

  // A second request, then the label is given another value before the answer arrives.
  Show({{"playerId", 7}}, "JOINED");
  ASSERT_EQ(profiles->waiting.size(), 2U);
  // Rebinds the label while request 1 is still open. If its answer were applied, the label would
  // go back to the "JOINED" text with Cy's name in place of "Title".
  Show(Json::object(), "TITLE");
  profiles->waiting[1]->Set(profile);
  Frame();
  EXPECT_EQ(label->text(), "Title");
}

}  // namespace
}  // namespace vyk::quillon::feed
