// The feed window over the real window stacks and the local server: the opening tab (remembered,
// forced to System without an alliance, the opener's when the remembered one names none), the
// alliance header, the delayed start of the three lists, leaving the alliance, the snap button,
// the closing, and the loading gears.

#include <gtest/gtest.h>

#include "screens/alliance/JoinCreateAllianceUI.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/feed/FeedRowTemplates.h"
#include "screens/feed/FeedUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "logic/actions/ProfileUIData.h"
#include "ui/game/AshveldUI.h"
#include "social/feed/entries/FeedEntryViews.h"
#include "platform/engine/Transform.h"
#include "social/feed/BattleReportFeedItem.h"
#include "social/feed/FeedItemContents.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/Image.h"
#include "records/CSVToJSONUtil.h"
#include "tests/app/NullGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EulerAngles.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/support/UIProbe.h"
#include "base/MainHUDData.h"
#include "screens/hud/MainHud.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/WarTracker.h"
#include "social/feed/chat/ChatFeed.h"
#include "social/feed/entries/FeedEventItemCollection.h"
#include "tests/screens/feed/FeedScreensTestSupport.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon::gametest {
namespace {

using Tab = FeedUIData::FeedUIDataType;
using feed::FeedGroup;

// The base of the feed window tests. The window pointer is a plain one to an object the window
// stack manages, so it is good only while that window is open; a test that closes the window must
// ask the stack again or clear the pointer.
class FeedUITest : public FeedScreensFixture {
 protected:
  // pAllianceId is what the opener hands to the window, while pInAlliance decides what the server
  // says about the player; the two are independent. The assertion in here returns from this method
  // alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE before they use window.
  void Open(Tab pRemembered, Tab pAsked, int64_t pAllianceId, bool pInAlliance) {
    localserver::SocialOptions options;
    if (pInAlliance) options.allianceId = FEED_ALLIANCE;
    StartFeed(std::move(options));
    if (HasFatalFailure()) return;
    // The remembered tab is static and the window writes it too, so it is set here, right before
    // the opening that reads it.
    FeedUI::currentSelectedFeed = pRemembered;
    // Drops what arrived while the services started, so the record holds just the chat types sent
    // from this opening on.
    chatTypes.clear();
    Stack()->OpenWindow(std::make_shared<FeedUIData>(pAsked, pAllianceId));
    // The window does not appear within the OpenWindow call's own guarantee, so frames are pumped
    // until it is on top, with 30 as the limit.
    ASSERT_TRUE(Pump([&] { return Top<FeedUI>("HUD") != nullptr; }, 30));
    window = Top<FeedUI>("HUD");
  }
  std::string State(const char* pKey) { return Read<std::string>(window->Model.Get(), pKey); }

  FeedUI* window = nullptr;
};

TEST_F(FeedUITest, TheAllianceTabOpensWithItsHeaderAndTheListsStartAfterHalfASecond) {
  // The table has to be in place before the window fills its header: the "English" expected
  // further down is the name of this single language.
  GameText::UseLanguages(GameText::GameLanguageData::Create(
      R"({"LanguageData": [{"Symbol": "en", "Name": "English", "Image": "flag_en", "LanguageID": 1}]})"));
  ASSERT_NO_FATAL_FAILURE(Open(Tab::Alliance, Tab::Alliance, FEED_ALLIANCE, true));
  // Toggle 1 belongs to the Alliance tab and toggle 0 to the System tab, as the checks after
  // leaving the alliance show.
  EXPECT_TRUE(window->toggleButtons[1]->isOn());
  EXPECT_EQ(State("ChannelState"), "Alliance");
  EXPECT_EQ(State("TabState"), "Alliance_Tab");
  EXPECT_TRUE(Viewing({FeedGroup::Alliance(FEED_ALLIANCE), FeedGroup::AllianceChat(FEED_ALLIANCE)}));
  // Without this check the loop below would pass on an empty record and prove nothing.
  ASSERT_FALSE(chatTypes.empty()) << "the mini chat is turned to the alliance channel";
  for (const auto type : chatTypes) EXPECT_EQ(type, ChatUIData::ChatUIDataType::Alliance);
  EXPECT_EQ(Read<std::string>(window->AllianceHeaderModel.Get(), "AllianceTag"), "TAG");
  EXPECT_EQ(Read<std::string>(window->AllianceHeaderModel.Get(), "AllianceName"), "The Alliance");
  // This holds because Open returns as soon as the window is on top, before the delay has passed.
  // Pumping extra frames ahead of this line would break it.
  EXPECT_FALSE(window->SystemFeed->IsInit()) << "not before the delayed start";
  PumpFrames(8);
  EXPECT_TRUE(window->SystemFeed->IsInit());
  {
    // What the player reads on the header: the alliance's name, tag, language and leader.
    const engine::Transform& header = *window->AllianceHeaderModel->transform();
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(header, "AllianceName"), "The Alliance");
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(header, "AllianceTag"), "TAG");
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(header, "AllianceLanguageName"), "English");
    // The leader's name is compared with the model's value instead of a literal, so this ties the
    // label to the model and does not fix the name itself.
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(header, "LeaderName"),
              Read<std::string>(window->AllianceHeaderModel.Get(), "LeaderName"));
  }
  EXPECT_TRUE(window->ReportsFeed->IsInit());
  ASSERT_TRUE(window->AllianceFeed->IsInit());
  // The size is asserted, not just expected, because the next line indexes the first group.
  ASSERT_EQ(window->AllianceFeed->GroupIndexes().size(), 1U);
  EXPECT_EQ(window->AllianceFeed->GroupIndexes()[0].Group, FeedGroup::Alliance(FEED_ALLIANCE));
  // The reports list reads the player's notification group narrowed by the BattleReports filter,
  // while the alliance list above uses its group without a filter name.
  EXPECT_EQ(window->ReportsFeed->GroupIndexes()[0].Group, FeedGroup::PlayerNotification("BattleReports"));

  // Leaving the alliance moves the window to the System tab.
  // (the alliance record without an alliance, as the alliance service publishes it)
  h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::make_shared<AllianceSharedDataInternal>())
      ->NotifyChange();
  Settle(1);
  // -1 stands for no alliance here, the same value the openers in these tests pass when there is
  // none.
  EXPECT_EQ(window->CurrentAllianceId(), -1);
  EXPECT_EQ(State("ChannelState"), "System");
  EXPECT_TRUE(window->toggleButtons[0]->isOn());
  // The move also changes the remembered tab, so a later opening would start on System and not
  // return to Alliance.
  EXPECT_EQ(FeedUI::currentSelectedFeed, Tab::System);

  // Closing ends the viewing and stops the lists.
  // The closed window may go with its lists: they are watched through a handle.
  const engine::Ref<feed::ChatFeed> reports(window->ReportsFeed.Get());
  ASSERT_NE(reports.Get(), nullptr);
  Stack()->CloseAll("HUD");
  Settle(3);
  // The plain pointer may no longer point at a living window after the closing, so it is cleared
  // and the remaining checks go through the handle.
  window = nullptr;
  EXPECT_TRUE(Viewing({}));
  // Either outcome is accepted: the list was destroyed with its window, which empties the handle,
  // or it still exists and has been torn down.
  EXPECT_TRUE(reports.Get() == nullptr || reports->IsTornDown());
}

// What the tabs show: the System area with the system feed, the Alliance area with the alliance's
// feed once its toggle is chosen, and the System area with the reports feed once the reports tab
// is pressed, from either area.
TEST_F(FeedUITest, EachTabShowsItsFeedAreaAndItsOwnList) {
  // The player is in an alliance here, so the Alliance area shows its feed and not the offer to
  // join one.
  ASSERT_NO_FATAL_FAILURE(Open(Tab::System, Tab::System, FEED_ALLIANCE, true));
  Settle(3);
  ASSERT_TRUE(window->gameObject()->activeInHierarchy());
  engine::Transform* root = window->transform();
  engine::Transform* systemArea = root->Find("FeedAreaStateObject/System");
  ASSERT_NE(systemArea, nullptr);
  // The expected strings, such as "System ", keep the trailing space of the helper's output.
  // Comparing the whole string also catches a second area left showing beside the right one.
  const auto area = [&] { return ::vyk::testing::UIProbe::ShownStates(*root, "FeedAreaStateObject"); };
  // Looks inside the System area, so its answer matters only while that area is the one on screen;
  // the Alliance step below leaves it out.
  const auto channel = [&] { return ::vyk::testing::UIProbe::ShownStates(*systemArea, "Channels"); };
  // Asks for activity through the whole hierarchy, so a list whose own object is active but whose
  // area is hidden counts as not seen.
  const auto seen = [](feed::ChatFeed* pFeed) { return pFeed != nullptr && pFeed->gameObject()->activeInHierarchy(); };
  EXPECT_EQ(area(), "System ");
  EXPECT_EQ(channel(), "System_Tab ");
  EXPECT_TRUE(seen(window->SystemFeed.Get()));
  EXPECT_FALSE(seen(window->ReportsFeed.Get()));
  EXPECT_FALSE(seen(window->AllianceFeed.Get()));

  window->toggleButtons[1]->SetIsOn(true);
  Settle(2);
  EXPECT_EQ(area(), "Alliance ");
  EXPECT_TRUE(seen(window->AllianceFeed.Get()));
  EXPECT_FALSE(seen(window->SystemFeed.Get()));

  engine::Transform* reports = root->Find("ReportsTabButton");
  ASSERT_NE(reports, nullptr);
  // Pressed while the Alliance area shows, so one press has to change both the area and the
  // channel inside it.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*reports->gameObject(), ""));
  Settle(2);
  EXPECT_EQ(State("TabState"), "Reports_Tab");
  EXPECT_EQ(area(), "System ") << "the reports list is the System area's";
  EXPECT_EQ(channel(), "Reports_Tab ");
  EXPECT_TRUE(seen(window->ReportsFeed.Get()));
  EXPECT_FALSE(seen(window->SystemFeed.Get()));
  EXPECT_FALSE(seen(window->AllianceFeed.Get()));

  // Coming from the reports, the area is already System and just the channel has to change back,
  // which is why both are checked again.
  window->toggleButtons[0]->SetIsOn(true);
  Settle(2);
  EXPECT_EQ(area(), "System ");
  EXPECT_EQ(channel(), "System_Tab ");
  EXPECT_TRUE(seen(window->SystemFeed.Get()));
}

// Tables with two commander appearances (head shots "head_general", "head_scout") and the
// computer side "77" ("loc_marauders", head shot "headshot_marauder").
class HeadshotGameData final : public testing::NullGameData {
 public:
  HeadshotGameData() {
    data::CommanderGameDataStorage storage;
    // The list is optional and starts out empty of a value; it must be created before the loop can
    // append through the arrow operator.
    storage.commanderAppearanceData.emplace();
    // The ids are the avatar numbers the row tests give their players: avatar 1 leads to
    // "head_general" and avatar 2 to "head_scout".
    for (const auto& [id, headshot] : {std::pair{1, "head_general"}, std::pair{2, "head_scout"}}) {
      data::CommanderAppearanceData appearance;
      appearance.ID = id;
      appearance.HeadshotName = std::string(headshot);
      storage.commanderAppearanceData->push_back(appearance);
    }
    commanders = std::make_shared<CommanderGameData>(std::move(storage));
    data::DisplayPackageDataStorage packageStorage;
    data::DisplayPackageData marauders;
    marauders.contents.insert_or_assign("LocNameReference", std::optional<std::string>("loc_marauders"));
    marauders.contents.insert_or_assign("Headshot", std::optional<std::string>("headshot_marauder"));
    // Packages are keyed by the hash of their name. The test gives "77" as the defender's player
    // name, and hashing that same string is what leads to this entry.
    packageStorage.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("77"), marauders);
    packages = std::make_shared<DisplayPackageGameData>(std::move(packageStorage));
  }
  std::shared_ptr<const CommanderGameData> Commander() const override { return commanders; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const CommanderGameData> commanders;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Runs the feed window fixture over the head shot tables and adds helpers to copy, fill and read a
// battle report row.
class BattleReportRowTest : public FeedUITest {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which puts in its own tables when none are set.
    boundGameData = std::make_shared<HeadshotGameData>();
    FeedUITest::SetUp();
  }
  // A copy of the client's battle report row, not shown yet (as a list fills its rows).
  engine::GameObject* MakeRow() {
    // Registering comes first because it provides the definition that is loaded by its resource
    // path on the next line. A null result from this method means the row could not be made, and
    // the caller asserts on it.
    if (feed::FeedRowTemplates::Register() <= 0) return nullptr;
    engine::GameObject* holder = engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH);
    if (holder == nullptr) return nullptr;
    for (const auto& entry : holder->GetComponent<feed::FeedEventTemplateDefinition>()->FeedItemTemplates) {
      // Entries may be empty, so the null check has to stand before the name is read.
      if (entry.Get() == nullptr || entry->name() != "BattleReportFeedItem") continue;
      // Returns a copy, so filling it leaves the shared template as it was. The copy gets no
      // parent here, and the test that asked for it destroys it.
      return engine::Instantiate(entry.Get());
    }
    return nullptr;
  }
  // Wraps the content in an event and hands it to the row. It can be called again on the same row,
  // and the new content then replaces the old, which the test below relies on.
  static void Fill(engine::GameObject* pRow, std::shared_ptr<feed::BattleReportFeedContent> pContent) {
    auto event = std::make_shared<feed::FeedEvent>();
    event->SetContent(5, feed::FeedTime{}, FeedGroup::PlayerNotification(), feed::FeedEventCategory::PlayerBattleReport, 0, 0,
                      std::move(pContent), 0);
    pRow->GetComponent<feed::BattleReportFeedItem>()->SetData(event);
  }
  // The players carry no alliance, and the avatar is the number that picks the head shot from the
  // tables.
  static std::shared_ptr<GenericPlayerData> Player(int64_t pId, const char* pName, int32_t pAvatar) {
    return std::make_shared<GenericPlayerData>(pId, pName, pAvatar, 0, nullptr);
  }
  // A wrong path or a missing image gives the text "(no image)", so a comparison fails with a
  // readable value instead of a crash on a null pointer.
  static std::string Sprite(engine::GameObject* pRow, const char* pPath) {
    engine::Transform* icon = pRow->transform()->Find(pPath);
    const engine::Image* image = icon != nullptr ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
    return image != nullptr ? image->sprite() : std::string("(no image)");
  }
};

// The row shows both sides' head shots by their avatars, a computer defender's own head shot and
// name, and for a report shared without a comment the sharer's head shot and the fallback text.
TEST_F(BattleReportRowTest, TheRowShowsTheHeadShotsAndTheFallbackForAnEmptySharedComment) {
  // A computer side's name takes two steps: its package gives the key "loc_marauders", and this
  // table turns the key into "Marauders".
  testing::UseTexts({{"HEADER_TAG_TEXT", "[{0}]"}, {"HEADER_NAME_TEXT", "{0}"}, {"loc_marauders", "Marauders"},
                     {feed::FeedRowTemplates::EMPTY_COMMENT_TEXT, "No comment"}});
  ASSERT_NO_FATAL_FAILURE(Open(Tab::System, Tab::System, -1, false));
  engine::GameObject* row = MakeRow();
  ASSERT_NE(row, nullptr);
  const engine::Transform& shown = *row->transform();

  // Filled before it shows: the head shots show once it does.
  Fill(row, std::make_shared<feed::SharedBattleReportFeedContent>(Player(3, "Sam", 2), Player(1, "Ann", 1), Player(2, "Bob", 2),
                                                                  "b1", 1, std::vector<int64_t>{}, 10, 20, ""));
  // Worked through the tables: Ann attacks with avatar 1, so the left icon is "head_general"; Bob
  // defends and Sam shares, both with avatar 2, so the right and the sharing icon are
  // "head_scout". Sam's comment is empty, so the fallback text stands in its place.
  row->SetActive(true);
  ASSERT_TRUE(row->activeInHierarchy());
  EXPECT_EQ(Sprite(row, "LeftPlayerIcon"), "head_general") << "the attacker's avatar";
  EXPECT_EQ(Sprite(row, "RightPlayerIcon"), "head_scout") << "the defender's avatar";
  EXPECT_TRUE(row->transform()->Find("Sharing")->gameObject()->activeSelf());
  EXPECT_EQ(Sprite(row, "Sharing/SharingPlayerIcon"), "head_scout") << "the sharing player's avatar";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, "Sharing/SharingPlayerName"), "Sam");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, "Sharing/SharingComment"), "No comment");

  // The second fill meets a row that is already showing, and no frame is pumped before the checks,
  // so the row has to update within SetData. Ann's avatar changes from 1 to 2, which would expose
  // a head shot kept from the first fill.
  Fill(row, std::make_shared<feed::SharedBattleReportFeedContent>(Player(3, "Sam", 2), Player(1, "Ann", 2), Player(2, "77", 0),
                                                                  "b2", 1, std::vector<int64_t>{}, 10, 20, "well fought"));
  EXPECT_EQ(Sprite(row, "LeftPlayerIcon"), "head_scout");
  EXPECT_EQ(Sprite(row, "RightPlayerIcon"), "headshot_marauder") << "a computer side shows its package's head shot";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, "RightPlayerName"), "Marauders");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(shown, "Sharing/SharingComment"), "well fought");
  // The row is not part of the feed window, so closing the windows in TearDown would not remove
  // it.
  engine::DestroyImmediate(row);
}

// The battle report row as the client builds it: the report button of a copy opens the battle
// log of the copy's battle (not the template's); the feed window's back button closes it.
TEST_F(FeedUITest, ARowCopysReportButtonOpensItsOwnBattleAndTheBackButtonClosesTheFeed) {
  testing::UseTexts({{"HEADER_TAG_TEXT", "[{0}]"}, {"HEADER_NAME_TEXT", "{0}"}});
  ASSERT_NO_FATAL_FAILURE(Open(Tab::System, Tab::System, -1, false));
  // The report button opens this scene, so it has to be registered before the press.
  BattleLogUI::RegisterScene();
  ASSERT_GT(feed::FeedRowTemplates::Register(), 0);
  engine::GameObject* holder = engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH);
  ASSERT_NE(holder, nullptr);
  engine::GameObject* rowTemplate = nullptr;
  for (const auto& entry : holder->GetComponent<feed::FeedEventTemplateDefinition>()->FeedItemTemplates) {
    if (entry.Get() != nullptr && entry->name() == "BattleReportFeedItem") rowTemplate = entry.Get();
  }
  ASSERT_NE(rowTemplate, nullptr);
  // Fills a row with a report of the given battle and attacker. The other values stay the same
  // between calls, so a difference between two rows comes from these two arguments.
  const auto fill = [](engine::GameObject* pRow, const std::string& pBattle, const char* pAttacker) {
    auto event = std::make_shared<feed::FeedEvent>();
    const auto player = [](int64_t pId, const char* pName) {
      return std::make_shared<GenericPlayerData>(pId, pName, 1, 0, nullptr);
    };
    event->SetContent(5, feed::FeedTime{}, FeedGroup::PlayerNotification(), feed::FeedEventCategory::PlayerBattleReport, 0,
                      0, std::make_shared<feed::BattleReportFeedContent>(player(1, pAttacker), player(2, "Bob"), pBattle, 1,
                                                                         std::vector<int64_t>{}, 10, 20),
                      0);
    pRow->GetComponent<feed::BattleReportFeedItem>()->SetData(event);
  };
  // The template is filled before it is copied, on purpose for the checks: a copy that still
  // pointed into its template would open "template-battle" or overwrite the name "Ann".
  fill(rowTemplate, "template-battle", "Ann");
  engine::GameObject* row = engine::Instantiate(rowTemplate);
  row->SetActive(true);
  fill(row, "copy-battle", "Cora");
  // The copy's labels are its own parts.
  auto* copied = row->GetComponent<feed::BattleReportFeedItem>();
  auto* original = rowTemplate->GetComponent<feed::BattleReportFeedItem>();
  ASSERT_NE(copied->LeftPlayerNameLabel.Get(), nullptr);
  // The copy's label must hang under the copy. A reference still aimed at the template would have
  // the template's transform as its parent.
  EXPECT_EQ(copied->LeftPlayerNameLabel->transform()->parent(), row->transform());
  EXPECT_EQ(copied->LeftPlayerNameLabel->text(), "Cora");
  // Filling the copy with "Cora" must not reach the template's label, which keeps the name it had
  // before the copying.
  EXPECT_EQ(original->LeftPlayerNameLabel->text(), "Ann");
  EXPECT_EQ(copied->RightPlayerNameLabel->text(), "Bob");
  EXPECT_EQ(copied->RightPlayerIconSlash->transform()->parent(), row->transform());
  EXPECT_FALSE(copied->SharingRoot->activeSelf()) << "a report nobody shared hides the sharing area";
  engine::Transform* button = row->transform()->Find(feed::BattleReportFeedItem::REPORT_BUTTON);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
  ASSERT_TRUE(Pump([&] { return Top<BattleLogUI>("HUD") != nullptr; }, 30)) << "the report button opened no battle log";
  // The id comes from the second fill, made after the copying, so the button reads the row's
  // present data and not what it held when it was instantiated.
  EXPECT_EQ(Top<BattleLogUI>("HUD")->ReportId(), "copy-battle");
  EXPECT_EQ(Top<BattleLogUI>("HUD")->GetReportType(), ReportType::Battle);
  engine::DestroyImmediate(row);
  // Clears both the battle log and the feed below it, so that the next feed found on top is the
  // one opened afterwards.
  Stack()->CloseAll("HUD");
  Settle(3);

  // The feed again: its title bar's back button closes it.
  Stack()->OpenWindow(std::make_shared<FeedUIData>(Tab::System, -1));
  ASSERT_TRUE(Pump([&] { return Top<FeedUI>("HUD") != nullptr; }, 30));
  // The window member still refers to the first feed, which has been closed, so the new one is
  // taken from the stack.
  engine::Transform* back = Top<FeedUI>("HUD")->transform()->Find("TitleBar/Back");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*back->gameObject(), ""));
  EXPECT_TRUE(Pump([&] { return Top<FeedUI>("HUD") == nullptr; }, 30)) << "the back button left the feed open";
}

// The war tracker of the HUD the client opens: its two battle report feeds list the player's
// reports and, in an alliance, the alliance's, each only of its own group and filter.
class WarTrackerFeedsTest : public FeedScreensFixture {
 protected:
  // The server's feeds: pFeeds when given, else a few reports and other events of each feed.
  WarTracker* OpenHud(bool pInAlliance, std::map<std::string, std::vector<localserver::ScriptedFeedItem>> pFeeds = {}) {
    MainHud::RegisterScene();
    // The client's own rows.
    if (feed::FeedRowTemplates::Register() <= 0) return nullptr;
    // Replaces the generic template the fixture set up, so the lists build the client's own row
    // types. The registration above must have succeeded, as the loaded definition is used here
    // without a null check.
    creator->Set(engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH)
                     ->GetComponent<feed::FeedEventTemplateDefinition>());
    localserver::SocialOptions options;
    if (pInAlliance) options.allianceId = FEED_ALLIANCE;
    // The time grows with the id, so a higher id is a newer event: id 10 lies at 10000 ms and id
    // 12 at 12000 ms.
    const auto item = [](int64_t pId, int32_t pCategory) {
      localserver::ScriptedFeedItem scripted;
      scripted.id = pId;
      scripted.timestampMs = 1000 * pId;
      scripted.category = pCategory;
      scripted.body = {{"category", pCategory}};
      return scripted;
    };
    // Against the BattleReports filters, 10 and 12 pass in the player's feed and 20 in the
    // alliance's, while 11 and 21 have category 301 and must be left out.
    options.feeds["PlayerNotification"] = {item(10, 401), item(11, 301), item(12, 401)};
    options.feeds["Alliance"] = {item(20, 321), item(21, 301)};
    // The given feeds replace the whole default set and are not merged into it, so a feed the
    // caller leaves out has no events.
    if (!pFeeds.empty()) options.feeds = std::move(pFeeds);
    StartFeed(std::move(options));
    if (HasFatalFailure()) return nullptr;
    // The HUD goes on the player base stack, not on the one that Stack() gives the feed window
    // tests.
    windows->PlayerBaseStack()->OpenWindow(std::make_shared<MainHUDData>());
    WarTracker* tracker = nullptr;
    // The result of the pump is not used: when the frames run out, tracker is still null and the
    // caller's assertion reports it.
    Pump([&] {
      // The window is cast to a component to reach its transform. With no window on top the cast
      // gives null, and the wait simply goes on.
      const auto* hud = dynamic_cast<const engine::Component*>(windows->PlayerBaseStack()->GetTopWindow("HUD"));
      tracker = hud != nullptr ? radarscene::Part<WarTracker>(hud->transform(), WarTracker::OBJECT_NAME) : nullptr;
      return tracker != nullptr;
    }, 30);
    return tracker;
  }
  void TearDown() override {
    // The base TearDown closes windows on Stack() alone, so the HUD is closed here first, while
    // the feed manager its lists use is still alive.
    windows->PlayerBaseStack()->CloseAll("HUD");
    Settle(3);
    FeedScreensFixture::TearDown();
  }
  // Whether the list shows a row of the event.
  static bool Lists(feed::ChatFeed* pFeed, int64_t pId) {
    // A list without a collection counts as showing nothing, which lets the tests pump on this
    // method before the first rows exist.
    if (pFeed == nullptr || pFeed->Collection() == nullptr) return false;
    for (const auto& row : pFeed->Collection()->FeedOrderList()) {
      if (row.Get() != nullptr && row->GetID() == pId) return true;
    }
    return false;
  }
};

TEST_F(WarTrackerFeedsTest, InAnAllianceBothFeedsListTheirOwnBattleReports) {
  WarTracker* tracker = OpenHud(true);
  ASSERT_NE(tracker, nullptr) << "the HUD carries no war tracker";
  feed::ChatFeed* mine = tracker->BattleReportFeed.Get();
  feed::ChatFeed* ours = tracker->AllianceBattleReportFeed.Get();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(ours, nullptr);
  ASSERT_TRUE(Pump([&] { return mine->IsInit(); }, 30)) << "the player's report feed never started";
  ASSERT_EQ(mine->GroupIndexes().size(), 1U);
  EXPECT_EQ(mine->GroupIndexes()[0].Group, FeedGroup::PlayerNotification("BattleReports"));
  // Asserted without another wait: once the player's feed has started, the alliance's must have
  // started too.
  ASSERT_TRUE(ours->IsInit());
  ASSERT_EQ(ours->GroupIndexes().size(), 1U);
  EXPECT_EQ(ours->GroupIndexes()[0].Group, FeedGroup::Alliance(FEED_ALLIANCE, "BattleReports"));
  // Waits for the newest report. The checks that follow need no wait of their own, and the one for
  // the missing id 11 means something only because the page is known to be in.
  ASSERT_TRUE(Pump([&] { return Lists(mine, 12); }, 100)) << "no report in the player's feed";
  EXPECT_TRUE(Lists(mine, 10));
  EXPECT_FALSE(Lists(mine, 11)) << "battle reports only";
  ASSERT_TRUE(Pump([&] { return Lists(ours, 20); }, 100)) << "no report in the alliance's feed";
  EXPECT_FALSE(Lists(ours, 21)) << "battle reports only";
  // Id 10 is a battle report as well, so the filter name alone would not keep it out; it has to be
  // absent because it belongs to the other group.
  EXPECT_FALSE(Lists(ours, 10)) << "the alliance's reports only";
}

TEST_F(WarTrackerFeedsTest, WithoutAnAllianceOnlyThePlayersFeedIsSetUp) {
  WarTracker* tracker = OpenHud(false);
  ASSERT_NE(tracker, nullptr) << "the HUD carries no war tracker";
  ASSERT_NE(tracker->BattleReportFeed.Get(), nullptr);
  // The alliance feed object exists even without an alliance; what must not happen is its start,
  // checked at the end.
  ASSERT_NE(tracker->AllianceBattleReportFeed.Get(), nullptr);
  ASSERT_TRUE(Pump([&] { return tracker->BattleReportFeed->IsInit(); }, 30)) << "the player's report feed never started";
  // Waiting for rows in the player's feed also gives the alliance feed time to start, so the check
  // below would notice it if it did.
  ASSERT_TRUE(Pump([&] {
    return Lists(tracker->BattleReportFeed.Get(), 10);
  }, 100)) << "no report in the player's feed";
  EXPECT_FALSE(tracker->AllianceBattleReportFeed->IsInit());
}

// Stands in for the alliance profile window the new-alliance row opens.
class AllianceProfileStub final : public engine::Cloneable<AllianceProfileStub, AshveldUI<AllianceProfileUIData>> {
 public:
  // Gives -1 while the window has no data, which cannot be taken for the alliance ids 30 and 31
  // used below.
  int64_t Shown() { return Data() ? Data()->AllianceID : -1; }
};

// The new-alliance row as the client builds it: a copy shows its own alliance, its players' mark-up
// as text, and its view control opens that alliance's profile (none for a leader without one).
TEST_F(FeedUITest, ANewAllianceRowCopysViewControlOpensItsOwnAlliancesProfile) {
  testing::UseTexts({{"HEADER_TAG_TEXT", "[{0}]"}, {"HEADER_NAME_TEXT", "{0}"}});
  ASSERT_NO_FATAL_FAILURE(Open(Tab::System, Tab::System, -1, false));
  // Opening a profile loads this scene, and the callback then puts the stub window in it. The name
  // is the one the window data carries, so the row's own opening path is used unchanged.
  engine::SceneManager::RegisterScene(AllianceProfileUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(AllianceProfileUIData::SCENE_NAME)->AddComponent<AllianceProfileStub>();
  });
  ASSERT_GT(feed::FeedRowTemplates::Register(), 0);
  engine::GameObject* holder = engine::Resources::LoadTemplate(feed::FeedEventTemplateDefinition::RESOURCE_PATH);
  ASSERT_NE(holder, nullptr);
  engine::GameObject* rowTemplate = nullptr;
  for (const auto& entry : holder->GetComponent<feed::FeedEventTemplateDefinition>()->FeedItemTemplates) {
    if (entry.Get() != nullptr && entry->name() == "NewAllianceFeedEventItem") rowTemplate = entry.Get();
  }
  ASSERT_NE(rowTemplate, nullptr);
  // The leader's own alliance and the name of the created one are separate arguments. The view
  // control follows the leader's alliance, while the label shows pName.
  const auto fill = [](engine::GameObject* pRow, std::shared_ptr<GenericAllianceData> pAlliance, const char* pName) {
    auto event = std::make_shared<feed::FeedEvent>();
    auto leader = std::make_shared<GenericPlayerData>(12, "Ann", 1, 0, std::move(pAlliance));
    event->SetContent(5, feed::FeedTime{}, FeedGroup::PlayerNotification(), feed::FeedEventCategory::AllianceCreated, 0, 0,
                      std::make_shared<feed::AllianceCreatedFeedContent>(leader, pName, "WLF"), 0);
    pRow->GetComponent<feed::NewAllianceFeedEventItem>()->SetData(event);
  };
  // The template gets alliance 30 and the copy 31, so a control still tied to the template would
  // show itself by opening 30.
  fill(rowTemplate, std::make_shared<GenericAllianceData>(30, "Template", "TPL"), "Template");
  engine::GameObject* row = engine::Instantiate(rowTemplate);
  row->SetActive(true);
  fill(row, std::make_shared<GenericAllianceData>(31, "Wolves", "WLF"), "<b>Wolves</b>");
  auto* copied = row->GetComponent<feed::NewAllianceFeedEventItem>();
  ASSERT_NE(copied->AllianceNameLabel.Get(), nullptr);
  EXPECT_EQ(copied->AllianceNameLabel->transform()->parent(), row->transform());
  // Checks just that the raw tag is gone from the text; how the mark-up is made harmless is left
  // open.
  EXPECT_EQ(copied->AllianceNameLabel->text().find("<b>"), std::string::npos) << "the name's mark-up is not live";
  EXPECT_EQ(rowTemplate->GetComponent<feed::NewAllianceFeedEventItem>()->AllianceNameLabel->text(), "Template");
  // Looks the button up at each press and gives false when it is missing, so the caller's
  // assertion covers both a lost button and a failed press.
  const auto press = [&] {
    engine::Transform* button = row->transform()->Find(feed::NewAllianceFeedEventItem::VIEW_ALLIANCE_BUTTON);
    return button != nullptr && ::vyk::testing::UIProbe::Press(*button->gameObject(), "");
  };
  ASSERT_TRUE(press());
  // The large number is an upper limit, as the pump ends once the profile is on top.
  ASSERT_TRUE(Pump([&] { return Top<AllianceProfileStub>("HUD") != nullptr; }, 100000)) << "no profile opened";
  EXPECT_EQ(Top<AllianceProfileStub>("HUD")->Shown(), 31);
  Stack()->CloseAll("HUD");
  ASSERT_TRUE(Pump([&] { return Top<AllianceProfileStub>("HUD") == nullptr; }, 100000));
  // A leader without an alliance: the control opens nothing.
  fill(row, nullptr, "Lone");
  // The press itself must still succeed: the control stays usable and just has nothing to open.
  ASSERT_TRUE(press());
  // There is no event to wait for when nothing should open, so a few settling rounds give a
  // wrongly opened window time to appear.
  Settle(3);
  EXPECT_EQ(Top<AllianceProfileStub>("HUD"), nullptr);
  engine::DestroyImmediate(row);
}

TEST_F(FeedUITest, TheOpeningTabFollowsTheRememberedOneTheMissingAllianceAndTheOpener) {
  // One opening: the remembered tab, the tab and alliance id the opener passes, then the channel
  // the window must show and the tab it must remember afterwards.
  struct Case {
    Tab remembered;
    Tab asked;
    int64_t allianceId;
    std::string channel;
    Tab after;
  };
  // Read the first row as: Alliance is remembered and asked for, but the opener passes -1, so the
  // window shows System and remembers System. In the last row neither side names a tab, and System
  // is the default even with an alliance.
  const std::vector<Case> cases = {
      {Tab::Alliance, Tab::Alliance, -1, "System", Tab::System},   // no alliance id: System
      {Tab::Alliance, Tab::Alliance, 0, "System", Tab::System},
      {Tab::System, Tab::Alliance, FEED_ALLIANCE, "System", Tab::System},  // the remembered tab wins
      {Tab::None, Tab::Alliance, FEED_ALLIANCE, "Alliance", Tab::Alliance},  // none remembered: the opener's
      {Tab::Reports, Tab::Reports, FEED_ALLIANCE, "Reports", Tab::Reports},
      {Tab::None, Tab::None, FEED_ALLIANCE, "System", Tab::System},
  };
  localserver::SocialOptions options;
  // The server has the player in an alliance for all the cases, so the first two fall back to
  // System because of the id the opener passes and not because of the player's membership.
  options.allianceId = FEED_ALLIANCE;
  StartFeed(options);
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.remembered)) + " / " + std::to_string(c.allianceId));
    // Set again in each round, because the window opened in the round before has written its own
    // tab here.
    FeedUI::currentSelectedFeed = c.remembered;
    Stack()->OpenWindow(std::make_shared<FeedUIData>(c.asked, c.allianceId));
    ASSERT_TRUE(Pump([&] { return Top<FeedUI>("HUD") != nullptr; }, 30));
    window = Top<FeedUI>("HUD");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(State("ChannelState"), c.channel);
    EXPECT_EQ(FeedUI::currentSelectedFeed, c.after);
    EXPECT_NE(window->CurrentFeedOpen(), nullptr);
    // The window must be gone before the next round, or the wait for a feed on top would end at
    // once with the old one.
    Stack()->CloseAll("HUD");
    Settle(3);
  }
}

TEST_F(FeedUITest, TheSnapButtonShowsBetweenTheEndsAndTheJoinButtonLeadsToJoiningWithoutAlliance) {
  ASSERT_NO_FATAL_FAILURE(Open(Tab::System, Tab::System, -1, false));
  feed::ChatFeed* open = window->CurrentFeedOpen();
  ASSERT_NE(open, nullptr);
  // The sizes are forced so that the list can scroll whatever rows it holds: 2000 of content in a
  // view of 500 leaves 1500 to move through.
  open->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 500});
  open->ItemViewport->SetSizeDelta({300, 500});
  open->ItemRoot->SetSizeDelta({300, 2000});
  PumpFrames(1);
  // Position 0 is the bottom and 1 the top. With 1500 to scroll, 0.0005 is 0.75 units above the
  // bottom and still counts as being there, while 0.5 is 750 units up and shows the button.
  for (const auto& [position, shown] : std::vector<std::pair<float, bool>>{{0.0005F, false}, {0.5F, true}, {1.0F, false}}) {
    open->ItemScrollRect->SetVerticalNormalizedPosition(position);
    // The button follows the scroll position when a frame runs, so each position needs one before
    // the check.
    PumpFrames(1);
    EXPECT_EQ(window->SnapToBottomButton->activeSelf(), shown) << position;
  }
  // Without an alliance, the Alliance tab's join button leads to joining one in the feed's place.
  engine::PointerEventData tap;
  // Goes through the click handler, as a player's tap would, and not through the toggle's value.
  window->toggleButtons[1]->OnPointerClick(tap);
  Settle(2);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "FeedAreaStateObject/Alliance/AllianceJoinOrCreateButton"));
  Settle();
  EXPECT_NE(Top<JoinCreateAllianceUI>("HUD"), nullptr);
  EXPECT_EQ(Top<FeedUI>("HUD"), nullptr) << "the join window replaced the feed";
}

TEST_F(FeedUITest, AListsLoadingGearsTurnWhileItsPageIsOnItsWayAndRestWhenTheLoadingEnds) {
  localserver::SocialOptions options;
  // With no answer, the loading state lasts until the time-out, which leaves room to watch the
  // gears over several frames.
  options.silent.insert("PlayerFeedGetNotificationItemsNetRequest");  // the personal pages go unanswered
  StartFeed(std::move(options));
  ASSERT_FALSE(HasFatalFailure());
  FeedUI::currentSelectedFeed = Tab::System;
  Stack()->OpenWindow(std::make_shared<FeedUIData>(Tab::System, -1));
  ASSERT_TRUE(Pump([&] { return Top<FeedUI>("HUD") != nullptr; }, 30));
  window = Top<FeedUI>("HUD");
  engine::GameObject* loading = window->SystemFeed->LoadingWidget.Get();
  ASSERT_NE(loading, nullptr);
  auto* widget = loading->GetComponent<FeedLoadingWidget>();
  ASSERT_NE(widget, nullptr);
  ASSERT_FALSE(widget->ForwardGears.empty());
  engine::Transform* gear = widget->ForwardGears[0].Get();
  ASSERT_NE(gear, nullptr);
  // The widget came with a window built from a template, so its gear references must lead to parts
  // of this window.
  ASSERT_TRUE(gear->IsChildOf(window->transform())) << "the window's widget turns its own gears";
  // Like the lists' start, this depends on the window having just opened; after the delay the list
  // begins to load.
  EXPECT_FALSE(widget->IsLoading()) << "idle before its list loads";
  EXPECT_FALSE(widget->Backing->activeSelf());

  ASSERT_TRUE(Pump([&] { return window->SystemFeed->IsInit(); }, 30));
  PumpFrames(1);
  EXPECT_TRUE(widget->IsLoading()) << "the list's first page is on its way";
  EXPECT_TRUE(widget->Backing->activeSelf());
  EXPECT_TRUE(gear->gameObject()->activeSelf());
  const float before = engine::EulerAngles(gear->localRotation()).z;
  PumpFrames(3);
  // Three frames at two degrees each make 6. Adding 360 before the remainder handles a full turn:
  // from 358 to 4 the difference is -354, which becomes 6.
  EXPECT_NEAR(std::fmod(engine::EulerAngles(gear->localRotation()).z - before + 360.0F, 360.0F), 6.0F, 0.1F);

  // The unanswered page fails when the download times out: the loading ends and the widget rests.
  ASSERT_TRUE(Pump([&] { return !widget->IsLoading(); }, 200)) << "the loading never ended";
  EXPECT_FALSE(window->SystemFeed->IsLoading());
  EXPECT_FALSE(widget->Backing->activeSelf());
  EXPECT_FALSE(gear->gameObject()->activeSelf());
}

TEST(FeedLoadingWidgetTest, GearsTurnTwoDegreesAFrameWhileLoadingAndTheWidgetHidesWhenDone) {
  // The test has no fixture and runs its own engine, which must exist before the first game object
  // is created and is stepped by hand below.
  engine::Engine engine;
  engine::GameObject* root = engine::GameObject::CreateUI("Loading");
  auto* widget = root->AddComponent<FeedLoadingWidget>();
  engine::GameObject* forward = engine::GameObject::CreateUI("Forward");
  engine::GameObject* backward = engine::GameObject::CreateUI("Backward");
  engine::GameObject* backing = engine::GameObject::CreateUI("Backing");
  forward->transform()->SetParent(root->transform(), false);
  backward->transform()->SetParent(root->transform(), false);
  backing->transform()->SetParent(root->transform(), false);
  widget->ForwardGears = {forward->transform()};
  widget->BackwardsGears = {backward->transform()};
  widget->Backing = backing;
  widget->SetLoading(true);
  // One frame runs before the angles are read, so the measured step lies between two frames of a
  // widget that is already loading.
  engine.Step(0.5F);
  const float forwardBefore = engine::EulerAngles(forward->transform()->localRotation()).z;
  const float backwardBefore = engine::EulerAngles(backward->transform()->localRotation()).z;
  // This frame is four times as long as the first, yet the turn must still be two degrees; a turn
  // scaled by time would differ.
  engine.Step(2.0F);
  const float forwardAfter = engine::EulerAngles(forward->transform()->localRotation()).z;
  const float backwardAfter = engine::EulerAngles(backward->transform()->localRotation()).z;
  EXPECT_NEAR(std::fmod(forwardAfter - forwardBefore + 360.0F, 360.0F), 2.0F, 0.05F)
      << "a fixed step per frame, whatever the frame's length";
  // The operands are swapped because this gear turns the other way, so the result is again a
  // positive 2.
  EXPECT_NEAR(std::fmod(backwardBefore - backwardAfter + 360.0F, 360.0F), 2.0F, 0.05F);
  widget->SetLoading(false);
  // Checked without a step in between: SetLoading must hide the parts itself and not wait for the
  // next frame.
  EXPECT_FALSE(backing->activeSelf());
  EXPECT_FALSE(forward->activeSelf());
  engine.Step(0.5F);
  EXPECT_NEAR(engine::EulerAngles(forward->transform()->localRotation()).z, forwardAfter, 0.001F) << "no turn when done";
  engine::Destroy(root);
}

// A list of a window the client opens, as the player scrolls it, over a server holding 40 events
// of its feed (more than a page): the newest 25 are listed, oldest on top, and the list opens on
// its newest end; scrolling it to its old end (the top) asks the server for the 25 below the
// oldest shown while the list's loading widget shows, and the 15 older rows appear above; that
// short page ends the list, so a second scroll to the top asks for nothing.
template <class Base>
class OlderRowsOnScroll : public Base {
 protected:
  // One full page of 25 and a short one of 15, which is what lets the list recognise its end.
  static constexpr int64_t TOTAL = 40;
  // Ids run from 1 to TOTAL with times one second apart, so the order by id and the order by time
  // agree and 40 is the newest. The category decides whether a list's filter lets the events
  // through.
  static std::vector<localserver::ScriptedFeedItem> Events(int32_t pCategory) {
    std::vector<localserver::ScriptedFeedItem> events;
    for (int64_t id = 1; id <= TOTAL; ++id) {
      localserver::ScriptedFeedItem event;
      event.id = id;
      event.timestampMs = 1'700'000'000'000 + id * 1'000;
      event.category = pCategory;
      event.body = {{"category", pCategory}};
      events.push_back(std::move(event));
    }
    return events;
  }
  // Both ends are included, so Range(16, 40) holds 25 ids.
  static std::vector<int64_t> Range(int64_t pFrom, int64_t pTo) {
    std::vector<int64_t> ids;
    for (int64_t id = pFrom; id <= pTo; ++id) ids.push_back(id);
    return ids;
  }
  // The event ids of the rows the list shows, top to bottom.
  static std::vector<int64_t> ShownIds(feed::ChatFeed* pList) {
    std::vector<int64_t> ids;
    for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*pList->ItemRoot.Get())) {
      // The loading widget also stands among the rows; it has no feed item and is skipped, as is a
      // row that has no event yet.
      if (auto* item = row->GetComponent<feed::FeedEventItem<>>(); item != nullptr && item->FeedEventData) ids.push_back(item->FeedEventData->Id);
    }
    return ids;
  }
  // Takes the list and the name of the request that loads its pages. The list must already be on
  // screen and its feed must hold TOTAL events. The base is a template parameter, so the fixture's
  // members have to be reached through this.
  void ExpectOlderRowsOnScroll(feed::ChatFeed* pList, const char* pRequest) {
    ASSERT_NE(pList, nullptr);
    // Being started is not enough, as a list has started before its first page arrives; loading
    // must be over and rows must be there.
    ASSERT_TRUE(this->Pump([&] { return pList->IsInit() && !pList->IsLoading() && !ShownIds(pList).empty(); }, 200))
        << "the list's first page never came";
    // Lets the layout follow the new rows, since the heights and the scroll position are compared
    // below.
    this->PumpFrames(2);
    ASSERT_TRUE(pList->gameObject()->activeInHierarchy()) << "the list is on the screen";
    engine::GameObject* loading = pList->LoadingWidget.Get();
    ASSERT_NE(loading, nullptr);
    auto* widget = loading->GetComponent<FeedLoadingWidget>();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(loading->transform()->IsChildOf(pList->ItemRoot.Get())) << "the widget stands among the rows";
    // TOTAL - 24 is 16, so the ids 16 to 40 are expected, 25 in number and in rising order from
    // the top.
    EXPECT_EQ(ShownIds(pList), Range(TOTAL - 24, TOTAL)) << "the newest 25, oldest on top";
    EXPECT_GT(pList->ItemRoot->rect().height, pList->ItemViewport->rect().height) << "the rows make the list scroll";
    EXPECT_NEAR(pList->GetScrollRectPosition(), 0.0F, 1e-3) << "the list opens on its newest end";
    EXPECT_FALSE(widget->IsLoading());
    // Requests are counted from here, so the ones made for the first page do not matter.
    const size_t asked = this->Sent(pRequest).size();
    // The server answers the older pages a moment later, as a distant server does.
    const auto pages = this->protocol.FindHandler(pRequest);
    ASSERT_TRUE(pages);
    this->protocol.SetHandler(pRequest, [pages](const nlohmann::ordered_json& pAsked) {
      std::vector<localserver::ScriptedAction> actions = pages(pAsked);
      // A request without an upper id, or with the largest possible one, asks for the newest page
      // and is answered at once; a real endId marks a request for older rows.
      if (pAsked.value("endId", std::numeric_limits<int64_t>::max()) == std::numeric_limits<int64_t>::max()) return actions;
      for (auto& action : actions) {
        if (action.kind != localserver::ScriptedAction::Kind::Reply) continue;
        nlohmann::ordered_json reply = action.message;
        // The reply is now sent as a later push, so the request's id is written into it for the
        // client to match the two.
        reply["id"] = pAsked.value("id", 0);
        // The delay keeps the page on its way for some frames; an immediate answer could end the
        // loading before the widget is looked at.
        action = localserver::ScriptedAction::PushAfter(std::move(reply), std::chrono::milliseconds(60));
      }
      return actions;
    });

    // Half way up nothing is asked for; at the top the next older page is, the widget showing
    // meanwhile.
    pList->ItemScrollRect->SetVerticalNormalizedPosition(0.5F);
    this->PumpFrames(3);
    EXPECT_EQ(this->Sent(pRequest).size(), asked) << "asked for older rows before the top";
    pList->ItemScrollRect->SetVerticalNormalizedPosition(1.0F);
    ASSERT_TRUE(this->Pump([&] { return this->Sent(pRequest).size() > asked; }, 100)) << "no older page was asked for";
    const auto request = this->Sent(pRequest).back();
    // The oldest row shown is 16, so the request must end at 40 - 25 = 15. Asking up to 16 would
    // fetch a row that is already listed.
    EXPECT_EQ(request.value("endId", int64_t{0}), TOTAL - 25) << request.dump();
    EXPECT_EQ(request.value("limit", int64_t{0}), 25) << request.dump();
    EXPECT_TRUE(this->Pump([&] { return widget->IsLoading(); }, 5)) << "the loading widget shows while the page is on its way";
    EXPECT_TRUE(widget->Backing->activeInHierarchy());
    // Waits for the full count of 40, so the rows are compared after the whole older page has been
    // added.
    ASSERT_TRUE(this->Pump([&] { return ShownIds(pList).size() == static_cast<size_t>(TOTAL); }, 200)) << "the older page never came";
    this->PumpFrames(2);
    EXPECT_FALSE(pList->IsLoading());
    EXPECT_FALSE(widget->IsLoading()) << "the widget rests once the page is in";
    // Comparing the complete list also rules out doubled rows and a wrong order where the two
    // pages meet.
    EXPECT_EQ(ShownIds(pList), Range(1, TOTAL)) << "the older 15 appear above";

    // Scrolling down and to the top again asks for nothing more: the list has reached its end.
    const size_t after = this->Sent(pRequest).size();
    // The list has to leave the top first, so that going back to 1.0 is a new arrival there.
    pList->ItemScrollRect->SetVerticalNormalizedPosition(0.5F);
    this->PumpFrames(1);
    pList->ItemScrollRect->SetVerticalNormalizedPosition(1.0F);
    // Several frames pass so that a further request would have had time to go out before the count
    // is compared.
    this->PumpFrames(5);
    EXPECT_EQ(this->Sent(pRequest).size(), after);
    EXPECT_FALSE(widget->IsLoading());
  }
};

class FeedScrollTest : public OlderRowsOnScroll<FeedUITest> {};

TEST_F(FeedScrollTest, ScrollingTheSystemListToItsTopLoadsTheOlderEventsWhileTheLoadingWidgetShows) {
  localserver::SocialOptions options;
  // Open takes no scripted feed, so this test sets its own options and repeats the opening steps.
  options.feeds["PlayerNotification"] = Events(401);
  StartFeed(std::move(options));
  ASSERT_FALSE(HasFatalFailure());
  FeedUI::currentSelectedFeed = Tab::System;
  Stack()->OpenWindow(std::make_shared<FeedUIData>(Tab::System, -1));
  ASSERT_TRUE(Pump([&] { return Top<FeedUI>("HUD") != nullptr; }, 30));
  window = Top<FeedUI>("HUD");
  ExpectOlderRowsOnScroll(window->SystemFeed.Get(), "PlayerFeedGetNotificationItemsNetRequest");
}

TEST_F(FeedScrollTest, ScrollingTheAllianceListToItsTopLoadsTheOlderEventsWhileTheLoadingWidgetShows) {
  localserver::SocialOptions options;
  options.allianceId = FEED_ALLIANCE;
  // The alliance tab's list uses its group without a filter name, so events of category 301 are
  // fine here, unlike in the war tracker's report feeds.
  options.feeds["Alliance"] = Events(301);
  StartFeed(std::move(options));
  ASSERT_FALSE(HasFatalFailure());
  FeedUI::currentSelectedFeed = Tab::Alliance;
  Stack()->OpenWindow(std::make_shared<FeedUIData>(Tab::Alliance, FEED_ALLIANCE));
  ASSERT_TRUE(Pump([&] { return Top<FeedUI>("HUD") != nullptr; }, 30));
  window = Top<FeedUI>("HUD");
  ExpectOlderRowsOnScroll(window->AllianceFeed.Get(), "AllianceFeedGetItemsNetRequest");
}

class WarTrackerScrollTest : public OlderRowsOnScroll<WarTrackerFeedsTest> {
 protected:
  // The player slides the tracker's menu out and picks its reports tab (once the HUD shows).
  bool OpenReports(WarTracker* pTracker) {
    // The result is not used; if the tracker never becomes active, the checks that follow report
    // it.
    Pump([&] { return pTracker->gameObject()->activeInHierarchy(); }, 100);
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*pTracker->gameObject(), WarTracker::SLIDE_TOGGLE)) << "slide toggle";
    PumpFrames(2);
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*pTracker->gameObject(), "Menu/Tabs/" + std::string(WarTracker::REPORTS_LIST) + "Tab")) << "tab";
    PumpFrames(2);
    // Expected and returned as well: the expectation records the wrong state, and the return value
    // lets the caller stop.
    EXPECT_EQ(pTracker->ListStateObject->CurrentStateName(), WarTracker::REPORTS_LIST);
    return pTracker->ListStateObject->CurrentStateName() == WarTracker::REPORTS_LIST;
  }
};

// The war tracker's report list opened from the HUD: each of its two report feeds pages back.
TEST_F(WarTrackerScrollTest, ScrollingAReportFeedToItsTopLoadsTheOlderReportsWhileTheLoadingWidgetShows) {
  // 401 and 321 are the categories the BattleReports filters name for these two feeds. With
  // another category the lists would stay empty and the wait for the first page would run out.
  WarTracker* tracker = OpenHud(true, {{"PlayerNotification", Events(401)}, {"Alliance", Events(321)}});
  ASSERT_NE(tracker, nullptr) << "the HUD carries no war tracker";
  // The player opens the tracker's menu on its reports list.
  ASSERT_TRUE(OpenReports(tracker));
  {
    SCOPED_TRACE("the player's reports");
    ExpectOlderRowsOnScroll(tracker->BattleReportFeed.Get(), "PlayerFeedGetNotificationItemsNetRequest");
  }
  {
    SCOPED_TRACE("the alliance's reports");
    // The two feeds load through different requests, so the delaying handler left by the first
    // check does not touch this one. This part also runs when the first has failed, and the trace
    // tells which feed a failure belongs to.
    ExpectOlderRowsOnScroll(tracker->AllianceBattleReportFeed.Get(), "AllianceFeedGetItemsNetRequest");
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
