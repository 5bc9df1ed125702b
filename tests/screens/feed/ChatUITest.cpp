// The chat window over the real window stacks and the local server: the openings (a tab, a
// private partner, a shared place), the tab states with their viewed groups and the mini chat's
// turns, the alliance following, the partner list, posting and the snap button.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/engine/PointerEvents.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Toggle.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/JoinCreateAllianceUI.h"
#include "screens/feed/ChatUI.h"
#include "screens/feed/FeedUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/screens/feed/FeedScreensTestSupport.h"
#include "ui/game/AshveldUI.h"
#include "platform/engine/SceneManager.h"
#include "logic/actions/ProfileUIData.h"
#include "tests/support/PlayerWrittenTexts.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::gametest {
namespace {

using Type = ChatUIData::ChatUIDataType;
using feed::FeedGroup;
using localserver::ScriptedFeedItem;

ScriptedFeedItem PrivateLine(int64_t pId, int64_t pFrom, std::string pName, std::string pText, int64_t pTimeMs) {
  ScriptedFeedItem item;
  item.id = pId;
  item.timestampMs = pTimeMs;
  item.category = 400;
  item.sender = pFrom;
  item.recipient = FEED_ME;
  item.body = {{"category", 400}, {"message", std::move(pText)}, {"player", {{"id", pFrom}, {"name", std::move(pName)}}},
               {"target", {{"id", FEED_ME}, {"name", "Me"}}}};
  return item;
}

class RefuseAll final : public ILevelConditionEvaluator {
 public:
  bool EvaluateAtLevel(const std::string&, int32_t) override { return false; }
};

// Stands in for the profile window a partner's entry opens.
class PartnerProfileStub final : public engine::Cloneable<PartnerProfileStub, AshveldUI<PlayerProfileUIData>> {
 public:
  int64_t Shown() { return Data() ? Data()->PlayerID : -1; }
};

class ChatUITest : public FeedScreensFixture {
 protected:
  // Opened and set up, before its delayed start-up.
  void Open(std::shared_ptr<ChatUIData> pData, localserver::SocialOptions pOptions = {}) {
    StartFeed(std::move(pOptions));
    if (HasFatalFailure()) return;
    Stack()->OpenWindow(std::move(pData));
    ASSERT_TRUE(Pump([&] { return Top<ChatUI>("HUD") != nullptr; }, 30));
    window = Top<ChatUI>("HUD");
  }
  std::string State(const char* pKey) { return Read<std::string>(window->Context.Get(), pKey); }
  bool ToggleOn(size_t pIndex) { return window->toggleButtons[pIndex]->isOn(); }
  // A player's press on the window's control of that name.
  // (once the window lets presses through).
  // The control is found by name in the channels' areas; one in an area not shown cannot be
  // pressed.
  bool Press(const char* pName) {
    engine::Transform* found = window->transform()->Find(pName);
    if (found == nullptr) found = alliancescene::FindDeep(window->transform(), pName);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr || !Pump([&] { return button->IsInteractable(); }, 30)) return false;
    if (!found->gameObject()->activeInHierarchy()) return false;
    return ::vyk::testing::UIProbe::Press(*found->gameObject(), "");
  }
  // Whether the object of that name is shown.
  bool Shown(const char* pName) {
    engine::Transform* found = alliancescene::FindDeep(window->transform(), pName);
    return found != nullptr && found->gameObject()->activeInHierarchy();
  }
  // Past the delayed start-up, with the pages answered.
  void Start() { PumpFrames(10); }
  // Whether the private area's note that there is no partner is shown.
  bool NoPartnersShown() {
    engine::Transform* mark = window->transform()->Find(std::string("Channels/PrivateChat/") + ChatUI::NO_PARTNERS + "/Mark");
    return mark != nullptr && mark->gameObject()->activeInHierarchy();
  }
  // A player's press on the tab's toggle (0 Global, 1 Alliance, 2 Private).
  void PressTab(size_t pIndex) {
    engine::PointerEventData click;
    window->toggleButtons[pIndex]->OnPointerClick(click);
  }

  ChatUI* window = nullptr;
};

TEST_F(ChatUITest, APrivateTabWithoutPartnerViewsNoConversationAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::PrivateChat)));
  EXPECT_EQ(State("ChatState"), "Private");
  EXPECT_TRUE(ToggleOn(2));
  EXPECT_EQ(State("ChatType"), "PrivateChat");
  EXPECT_TRUE(Viewing({FeedGroup::PlayerChat(-1)}));
  EXPECT_EQ(ChatUI::currentSelectedChat, Type::PrivateChat);
  window->PrivateChatInput->SetText("hello");
  ASSERT_TRUE(Press("PrivateSendButton"));
  PumpFrames(3);
  EXPECT_TRUE(Sent("PlayerFeedPostNetRequest").empty());
  EXPECT_EQ(window->PrivateChatInput->text(), "hello");
  // No partner at all: "HasFriends" is true and the private area says there is none; back on the
  // Private tab nothing opens.
  Start();
  EXPECT_TRUE(Read<bool>(window->Context.Get(), "HasFriends"));
  EXPECT_TRUE(NoPartnersShown());
  PressTab(0);
  PressTab(2);
  EXPECT_EQ(window->CurrentPrivateChatId(), -1);
  EXPECT_TRUE(Viewing({FeedGroup::PlayerChat(-1)}));
}

TEST_F(ChatUITest, OpeningOnAPartnerStartsItsConversationAndNamesItInThePlaceholder) {
  testing::UseTexts({{"CHAT_WITH_USER_TEXT", "Chat with {0}"}});
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(int64_t{77}, std::string("<b>Ann</b>"))));
  EXPECT_EQ(State("ChatState"), "Private");
  EXPECT_TRUE(ToggleOn(2));
  EXPECT_EQ(window->CurrentPrivateChatId(), 77);
  EXPECT_EQ(MiniChatBar::currentPrivateChatTargetId, 77);
  ASSERT_EQ(window->PrivateFeed->GroupIndexes().size(), 1U);
  EXPECT_EQ(window->PrivateFeed->GroupIndexes()[0].Group, FeedGroup::PlayerChat(77));
  const std::string placeholder = window->PrivateChatInput->placeholder->text();
  EXPECT_EQ(placeholder.rfind("Chat with ", 0), 0U);
  EXPECT_EQ(placeholder.find("<b>"), std::string::npos) << "the name's mark-up is text";
  EXPECT_TRUE(Viewing({FeedGroup::PlayerChat(77)}));

  // A message to oneself is not sent, but the input empties.
  window->SetToPrivate(FEED_ME, "Me");
  window->PrivateChatInput->SetText("note");
  ASSERT_TRUE(Press("PrivateSendButton"));
  EXPECT_EQ(window->PrivateChatInput->text(), "");
  window->SetToPrivate(77, "Ann");
  window->PrivateChatInput->SetText("hi Ann");
  ASSERT_TRUE(Press("PrivateSendButton"));
  ASSERT_TRUE(Pump([&] { return Sent("PlayerFeedPostNetRequest").size() == 1U; }));
  EXPECT_EQ(window->PrivateChatInput->text(), "");
}

TEST_F(ChatUITest, ASharedPlaceFillsEveryInputWithItsNameAndCoordinates) {
  ASSERT_NO_FATAL_FAILURE(
      Open(std::make_shared<ChatUIData>(Type::Global, std::string("Mine"), library::Point2D(12, 34))));
  for (auto* input : {window->GlobalChatInput.Get(), window->AllianceChatInput.Get(), window->PrivateChatInput.Get()}) {
    EXPECT_EQ(input->text(), "Mine R:1 X:12 Y:34");
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*input->transform(), "Text"), "Mine R:1 X:12 Y:34") << "the field shows it";
  }
}

TEST_F(ChatUITest, EachTabSetsItsStatesItsViewedGroupsAndTurnsTheMiniChat) {
  localserver::SocialOptions options;
  options.allianceId = FEED_ALLIANCE;
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::Global), options));
  Start();
  EXPECT_EQ(window->CurrentAllianceId(), FEED_ALLIANCE) << "the alliance listener's first call";
  ASSERT_NE(window->AllianceHeaderModel.Get(), nullptr);
  struct Case {
    std::function<void()> select;
    std::string channel, tab, type;
    std::vector<FeedGroup> viewed;
    Type selected;
    std::optional<Type> raised;
    std::string shownList;  // the one chat list shown, none for the personal notifications
  };
  // A player's press on a tab's toggle (a pointer click on it) or on the system tab's button.
  const auto toggle = [&](size_t pIndex) {
    return [this, pIndex] {
      engine::PointerEventData click;
      window->toggleButtons[pIndex]->OnPointerClick(click);
    };
  };
  const std::vector<Case> cases = {
      {toggle(1), "Alliance", "Alliance_Tab", "BroadcastChat",
       {FeedGroup::Alliance(FEED_ALLIANCE, "AllianceFilter"), FeedGroup::AllianceChat(FEED_ALLIANCE)}, Type::Alliance,
       Type::Alliance, "AllianceFeedChatOnly"},
      {[&] { ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "SystemTabButton")); }, "Personal",
       "System_Tab", "BroadcastChat", {FeedGroup::PlayerNotification()}, Type::System, std::nullopt, ""},
      {toggle(2), "Personal", "System_Tab", "PrivateChat", {FeedGroup::PlayerChat(-1)}, Type::PrivateChat, std::nullopt,
       "PrivateFeed"},
      {toggle(0), "Global", "Global_Tab", "BroadcastChat", {}, Type::Global, Type::Global, "GlobalFeed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel + " " + c.type);
    chatTypes.clear();
    c.select();
    PumpFrames(3);
    EXPECT_EQ(State("ChannelState"), c.channel);
    EXPECT_EQ(State("TabState"), c.tab);
    EXPECT_EQ(State("ChatType"), c.type);
    EXPECT_TRUE(Viewing(c.viewed));
    EXPECT_EQ(ChatUI::currentSelectedChat, c.selected);
    // Only the open channel's list, with its input and send button, is on the screen.
    for (const std::string list : {"GlobalFeed", "AllianceFeedChatOnly", "PrivateFeed"}) {
      EXPECT_EQ(Shown(list.c_str()), list == c.shownList) << list;
    }
    EXPECT_EQ(Shown("GlobalSendButton"), c.shownList == "GlobalFeed");
    EXPECT_EQ(Shown("AllianceHeader"), c.shownList == "AllianceFeedChatOnly");
    EXPECT_EQ(Shown("PrivateChatChannelsList"), c.shownList == "PrivateFeed");
    EXPECT_FALSE(Shown("JoinAllianceButton")) << "the player has an alliance";
    if (c.channel == "Alliance") {
      // The alliance header names the player's alliance.
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->AllianceHeaderModel->transform(), "AllianceName"), "The Alliance");
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->AllianceHeaderModel->transform(), "AllianceTag"), "TAG");
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->AllianceHeaderModel->transform(), "AllianceLanguageSymbol"), "en");
    }
    if (c.raised) {
      EXPECT_EQ(chatTypes, std::vector<Type>{*c.raised});
    } else {
      EXPECT_TRUE(chatTypes.empty());
    }
  }
  // The global list reads the world and the realm channels, the alliance list its two groups.
  ASSERT_EQ(window->GlobalFeed->GroupIndexes().size(), 2U);
  EXPECT_EQ(window->GlobalFeed->GroupIndexes()[0].Group, FeedGroup::Global());
  EXPECT_EQ(window->AllianceFeedChatOnly->GroupIndexes()[0].Group, FeedGroup::Alliance(FEED_ALLIANCE, "AllianceFilter"));

  // Closing views nothing and stops the lists.
  Stack()->CloseAll("HUD");
  Settle(3);
  EXPECT_TRUE(Viewing({}));
}

TEST_F(ChatUITest, WithoutAllianceTheAllianceTabSaysSoAndTheDelayedStartMovesToGlobal) {
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::Alliance)));
  EXPECT_EQ(State("ChannelState"), "NoAlliance");
  EXPECT_EQ(State("TabState"), "Alliance_Tab");
  PumpFrames(3);
  // No alliance: the tab offers to make, join or find one, and no alliance list, input or send
  // button to send with.
  for (const char* offer : {"CreateAllianceButton", "JoinAllianceButton", "AllianceSearchButton"}) EXPECT_TRUE(Shown(offer)) << offer;
  for (const char* part : {"AllianceFeedChatOnly", "AllianceChatInput", "AllianceSendButton", "AllianceHeader"}) {
    EXPECT_FALSE(Shown(part)) << part;
  }
  EXPECT_FALSE(Press("AllianceSendButton"));
  // The delayed start-up reads the alliance record: none while the Alliance tab is chosen moves
  // the window to the Global tab.
  Start();
  EXPECT_EQ(State("ChannelState"), "Global");
  EXPECT_EQ(State("ChatState"), "Global");
  EXPECT_TRUE(ToggleOn(0));
  {
    engine::PointerEventData click;
    window->toggleButtons[1]->OnPointerClick(click);
  }
  EXPECT_EQ(State("ChannelState"), "NoAlliance");
  ASSERT_TRUE(Press("AllianceJoinOrCreateButton"));
  Settle();
  EXPECT_NE(Top<JoinCreateAllianceUI>("HUD"), nullptr) << "the join-or-create window replaces the chat";
}

TEST_F(ChatUITest, TheAllianceTabFollowsLeavingAndJoiningAnAllianceWhileTheWindowIsOpen) {
  localserver::SocialOptions options;
  options.allianceId = FEED_ALLIANCE;
  options.createdAllianceId = 77;
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::Alliance), options));
  Start();
  ASSERT_EQ(State("ChannelState"), "Alliance");
  const auto leave = [&] {
    const size_t asked = Sent("QuitAllianceMemberNetRequest").size();
    alliances->QuitAlliance();
    ASSERT_TRUE(Pump([&] { return Sent("QuitAllianceMemberNetRequest").size() > asked && !alliances->IsLocalPlayerInAnAlliance(); }));
    PumpFrames(2);
  };
  // Leaving on another tab changes nothing there.
  ASSERT_TRUE(Press("SystemTabButton"));
  ASSERT_NO_FATAL_FAILURE(leave());
  EXPECT_EQ(State("ChannelState"), "Personal") << "another tab: unchanged";
  EXPECT_EQ(window->CurrentAllianceId(), FEED_ALLIANCE);
  // Leaving on the Alliance tab moves the window to the Global tab (its toggle is still on from
  // the opening: the player comes back to it through another tab).
  PressTab(0);
  PressTab(1);
  ASSERT_EQ(ChatUI::currentSelectedChat, Type::Alliance);
  ASSERT_NO_FATAL_FAILURE(leave());
  EXPECT_EQ(State("ChatState"), "Global");
  EXPECT_EQ(State("ChannelState"), "Global");
  EXPECT_TRUE(ToggleOn(0));
  EXPECT_EQ(window->CurrentAllianceId(), -1);

  // Without an alliance the tab offers to join one; making one while the tab is open starts the
  // alliance list on the new alliance and shows its channels.
  PressTab(1);
  ASSERT_EQ(State("ChannelState"), "NoAlliance");
  AllianceInfo made;
  made.Name = "Fresh Start";
  made.Tag = "FS";
  alliances->TryCreateAlliance(made);
  ASSERT_TRUE(Pump([&] { return window->CurrentAllianceId() == 77; }));
  EXPECT_EQ(State("ChannelState"), "Alliance");
  EXPECT_TRUE(Viewing({FeedGroup::Alliance(77, "AllianceFilter"), FeedGroup::AllianceChat(77)}));
  ASSERT_EQ(window->AllianceFeedChatOnly->GroupIndexes().size(), 2U);
  EXPECT_EQ(window->AllianceFeedChatOnly->GroupIndexes()[1].Group, FeedGroup::AllianceChat(77));
  PumpFrames(2);
  EXPECT_TRUE(Shown("AllianceFeedChatOnly"));
  EXPECT_FALSE(Shown("JoinAllianceButton"));
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->AllianceHeaderModel->transform(), "AllianceName"), "Fresh Start");
}

TEST_F(ChatUITest, ThePartnerListIsOldestFirstWithoutBlockedPartnersAndHasFriendsMeansEmpty) {
  localserver::SocialOptions options;
  options.feeds["PlayerChat/31"] = {PrivateLine(5, 31, "Newer", "second", 1'700'000'200'000)};
  options.feeds["PlayerChat/32"] = {PrivateLine(4, 32, "<i>Older</i>", "first <b>x</b>", 1'700'000'100'000)};
  options.feeds["PlayerChat/33"] = {PrivateLine(3, 33, "Blocked", "spam", 1'700'000'000'000)};
  testing::UseTexts({{"HEADER_TAG_TEXT", "[{0}]"}, {"HEADER_NAME_TEXT", "{0}"}});
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::PrivateChat), options));
  const auto loaded = users->GetBlockedUserIDs();
  ASSERT_TRUE(Pump([&] { return loaded->IsFinished(); }));
  users->MutePlayer(33);
  ASSERT_TRUE(Pump([&] { return users->IsPlayerBlocked(33); }));
  Start();
  ASSERT_TRUE(Pump([&] { return feed->SharedDataContainer()->Data() && feed->SharedDataContainer()->Data()->GetFriends().size() == 3U; }))
      << "the feed service lists the three partners";
  ASSERT_TRUE(Pump([&] { return window->PrivateChatChannelsList->CollectionCount() == 2; }));
  EXPECT_FALSE(Read<bool>(window->Context.Get(), "HasFriends")) << "partners listed: false";
  const auto items = window->PrivateChatChannelsList->GetItems<UIModelContextBase>();
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(Read<int64_t>(items[0], "PlayerId"), 32);
  EXPECT_EQ(Read<int64_t>(items[1], "PlayerId"), 31);
  EXPECT_EQ(Read<std::string>(items[0], "Message").find("<b>"), std::string::npos);
  EXPECT_EQ(Read<std::string>(items[0], "PlayerHeader").find("<i>"), std::string::npos);
  EXPECT_FALSE(Read<bool>(items[1], "IsSelected"));
  EXPECT_FALSE(NoPartnersShown()) << "partners listed";
  const auto shown = [](UIModelContextBase* pItem, const char* pPart) {
    return ::vyk::testing::UIProbe::LabelText(*pItem->transform(), pPart);
  };
  const auto marked = [](UIModelContextBase* pItem, const char* pMark) {
    engine::Transform* mark = pItem->transform()->Find(std::string(pMark) + "/Mark");
    return mark != nullptr && mark->gameObject()->activeSelf();
  };
  // The server's latest lines are newer than anything stored: both conversations are unread.
  ASSERT_TRUE(Pump([&] { return Read<bool>(items[0], "HasUnread") && Read<bool>(items[1], "HasUnread"); }));
  PumpFrames(2);
  EXPECT_TRUE(marked(items[0], "Unread"));
  EXPECT_TRUE(marked(items[1], "Unread"));

  // Back on the Private tab with no conversation open: the newest partner's conversation opens,
  // its entry is marked selected and read, and the area names the partner.
  PressTab(0);
  PressTab(2);
  EXPECT_EQ(window->CurrentPrivateChatId(), 31);
  EXPECT_TRUE(Viewing({FeedGroup::PlayerChat(31)}));
  const auto after = window->PrivateChatChannelsList->GetItems<UIModelContextBase>();
  EXPECT_TRUE(Read<bool>(after[1], "IsSelected"));
  EXPECT_FALSE(Read<bool>(after[1], "HasUnread")) << "the open conversation is read";
  EXPECT_TRUE(Read<bool>(after[0], "HasUnread"));
  EXPECT_EQ(State("PlayerHeader"), "Newer");
  // Each entry shows its partner, the last message and its time, and marks the open conversation.
  PumpFrames(2);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->transform()->Find("Channels/PrivateChat"),
                                               ChatUI::CONVERSATION_HEADER),
            "Newer");
  EXPECT_FALSE(marked(after[1], "Unread"));
  EXPECT_TRUE(marked(after[0], "Unread"));
  EXPECT_EQ(shown(after[1], "Message"), "second");
  EXPECT_EQ(shown(after[0], "PlayerHeader"), Read<std::string>(after[0], "PlayerHeader"));
  EXPECT_NE(shown(after[0], "PlayerHeader").find("Older"), std::string::npos) << shown(after[0], "PlayerHeader");
  EXPECT_EQ(shown(after[0], "Message").find("<b>"), std::string::npos) << "a partner's mark-up is not live";
  EXPECT_EQ(shown(after[1], "MessageTime"), Read<std::string>(after[1], "MessageTime"));
  EXPECT_FALSE(shown(after[1], "MessageTime").empty());
  EXPECT_TRUE(marked(after[1], "Selected"));
  EXPECT_FALSE(marked(after[0], "Selected"));
  // Choosing it again does not start the list over.
  ASSERT_TRUE(Pump([&] { return !window->PrivateFeed->IsLoading(); }));
  PumpFrames(3);
  const int64_t index = window->PrivateFeed->GroupIndexes()[0].Index;
  const size_t asked = Sent("PlayerFeedGetChatItemsNetRequest").size();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*after[1]->gameObject(), "")) << "the open partner's entry cannot be pressed";
  PumpFrames(3);
  EXPECT_EQ(Sent("PlayerFeedGetChatItemsNetRequest").size(), asked);
  EXPECT_EQ(window->PrivateFeed->GroupIndexes()[0].Index, index);

  // A partner's profile control opens that partner's profile.
  engine::SceneManager::RegisterScene(PlayerProfileUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(PlayerProfileUIData::SCENE_NAME)->AddComponent<PartnerProfileStub>();
  });
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*after[0]->gameObject(), ChatUI::PARTNER_PROFILE_BUTTON));
  ASSERT_TRUE(Pump([&] { return Top<PartnerProfileStub>("StackablePopup") != nullptr; }, 30)) << "no profile opened";
  EXPECT_EQ(Top<PartnerProfileStub>("StackablePopup")->Shown(), 32);
  EXPECT_EQ(window->CurrentPrivateChatId(), 31) << "the profile control does not switch the conversation";

  // A later choice of the player's stays when the Private tab is pressed again.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*after[0]->gameObject(), ""));
  EXPECT_EQ(window->CurrentPrivateChatId(), 32);
  PressTab(0);
  PressTab(2);
  EXPECT_EQ(window->CurrentPrivateChatId(), 32);
}

// Each partner's entry, the open conversation's header and the input's note name the partner as
// they wrote their name: never the game's text of a text id it is spelled like, and none of its
// mark-up or links live.
TEST_F(ChatUITest, PartnersEntriesAndTheConversationNameThemAsWrittenWithNothingOfItLive) {
  const auto cases = ::vyk::testing::PlayerWrittenTexts();
  localserver::SocialOptions options;
  for (size_t i = 0; i < cases.size(); ++i) {
    const int64_t partner = 41 + static_cast<int64_t>(i);
    options.feeds["PlayerChat/" + std::to_string(partner)] = {
        PrivateLine(10 + partner, partner, cases[i].written, "hello", 1'700'000'000'000 + static_cast<int64_t>(i) * 1000)};
  }
  const ::vyk::testing::WrittenNameTexts texts(
      {{"HEADER_TAG_TEXT", "[{0}]"}, {"HEADER_NAME_TEXT", "{0}"}, {"CHAT_WITH_USER_TEXT", "Chat with {0}"}});
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::PrivateChat), options));
  const auto loaded = users->GetBlockedUserIDs();
  ASSERT_TRUE(Pump([&] { return loaded->IsFinished(); }));
  Start();
  ASSERT_TRUE(Pump([&] { return window->PrivateChatChannelsList->CollectionCount() == static_cast<int>(cases.size()); }));
  PumpFrames(2);
  const auto items = window->PrivateChatChannelsList->GetItems<UIModelContextBase>();
  ASSERT_EQ(items.size(), cases.size());
  const auto label = [](const engine::Transform& pRoot, const std::string& pPath) -> const engine::Text* {
    engine::Transform* found = pRoot.Find(pPath);
    return found != nullptr ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    ASSERT_EQ(Read<int64_t>(items[i], "PlayerId"), 41 + static_cast<int64_t>(i)) << "oldest first";
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(label(*items[i]->transform(), "PlayerHeader"), cases[i].written)) << "the entry";
    if (window->CurrentPrivateChatId() != 41 + static_cast<int64_t>(i)) {
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*items[i]->gameObject(), ""));
    }
    PumpFrames(2);
    ASSERT_EQ(window->CurrentPrivateChatId(), 41 + static_cast<int64_t>(i));
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(label(*window->transform(), std::string("Channels/PrivateChat/") + ChatUI::CONVERSATION_HEADER),
                                               cases[i].written))
        << "the conversation's header";
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(window->PrivateChatInput->placeholder.Get(), cases[i].written, "Chat with "))
        << "the input's note";
  }
}

TEST_F(ChatUITest, AGlobalPostIsSentAndEmptiesTheInputAndTheSnapButtonShowsBetweenTheEnds) {
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::Global)));
  Start();
  window->GlobalChatInput->SetText("hello world");
  ASSERT_TRUE(Press("GlobalSendButton"));
  ASSERT_TRUE(Pump([&] { return Sent("RealmFeedPostNetRequest").size() == 1U; }));
  EXPECT_EQ(window->GlobalChatInput->text(), "");

  // An emoji typed into an input does not stay.
  window->GlobalChatInput->SetText("");
  window->GlobalChatInput->Type("a\xF0\x9F\x98\x80" "b");
  EXPECT_EQ(window->GlobalChatInput->text(), "ab");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*window->GlobalChatInput->transform(), "Text"), "ab") << "the field shows what stays";

  struct Case {
    float position;
    bool shown;
  };
  feed::ChatFeed* open = window->CurrentFeedOpen();
  ASSERT_NE(open, nullptr);
  open->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 500});
  open->ItemViewport->SetSizeDelta({300, 500});
  open->ItemRoot->SetSizeDelta({300, 2000});
  PumpFrames(1);
  for (const Case& c : {Case{0.0005F, false}, Case{0.001F, false}, Case{0.5F, true}, Case{1.0F, false}}) {
    window->CurrentFeedOpen()->ItemScrollRect->SetVerticalNormalizedPosition(c.position);
    PumpFrames(1);
    EXPECT_EQ(window->SnapToBottomButton->activeSelf(), c.shown) << c.position;
  }
}

// The chat's lists as a player scrolls them, over a server holding 40 lines: a list shows the
// newest 25 standing on its bottom edge; scrolling it to its old end (the top) asks the server for
// the 25 below the oldest shown while the list's loading widget shows, and the 15 older lines
// appear above; that short page ends the list, so a second scroll to the top asks for nothing.
class ChatScrollTest : public ChatUITest {
 protected:
  void ScrollToOlderLines(std::shared_ptr<ChatUIData> pData, const std::string& pFeedKind, const char* pRequest) {
    localserver::SocialOptions options;
    for (int64_t id = 1; id <= 40; ++id) {
      ScriptedFeedItem line = PrivateLine(id, 77, "Ann", "line " + std::to_string(id), 1'700'000'000'000 + id * 1'000);
      if (pFeedKind == "Global") {
        line.category = 300;
        line.recipient = 0;
        line.body.erase("target");
        line.body["category"] = 300;
      }
      options.feeds[pFeedKind].push_back(line);
    }
    ASSERT_NO_FATAL_FAILURE(Open(std::move(pData), options));
    Start();
    feed::ChatFeed* list = window->CurrentFeedOpen();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Pump([&] { return list->IsInit() && !list->IsLoading(); }, 100));
    PumpFrames(2);
    engine::RectTransform* rows = list->ItemRoot.Get();
    engine::GameObject* loading = list->LoadingWidget.Get();
    ASSERT_NE(loading, nullptr);
    auto* widget = loading->GetComponent<FeedLoadingWidget>();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(loading->transform()->IsChildOf(rows)) << "the widget stands among the rows";
    EXPECT_EQ(loading->transform()->GetSiblingIndex(), 0) << "the widget stands above the oldest row";
    // The shown rows' event ids, top to bottom.
    const auto shownIds = [&] {
      std::vector<int64_t> ids;
      for (engine::GameObject* row : ::vyk::testing::UIProbe::ShownChildren(*rows)) {
        if (auto* item = row->GetComponent<feed::FeedEventItem<>>(); item != nullptr && item->FeedEventData) {
          ids.push_back(item->FeedEventData->Id);
        }
      }
      return ids;
    };
    const auto range = [](int64_t pFrom, int64_t pTo) {
      std::vector<int64_t> ids;
      for (int64_t id = pFrom; id <= pTo; ++id) ids.push_back(id);
      return ids;
    };
    EXPECT_EQ(shownIds(), range(16, 40)) << "the newest 25, oldest on top";
    EXPECT_GT(rows->rect().height, list->ItemViewport->rect().height) << "the rows make the list scroll";
    EXPECT_NEAR(list->GetScrollRectPosition(), 0.0F, 1e-3) << "the list opens on its newest end";
    EXPECT_FALSE(widget->IsLoading());
    const size_t asked = Sent(pRequest).size();
    // The server answers the older pages a moment later, as a distant server does.
    const auto pages = protocol.FindHandler(pRequest);
    ASSERT_TRUE(pages);
    protocol.SetHandler(pRequest, [pages](const nlohmann::ordered_json& pAsked) {
      std::vector<localserver::ScriptedAction> actions = pages(pAsked);
      if (pAsked.value("endId", std::numeric_limits<int64_t>::max()) == std::numeric_limits<int64_t>::max()) return actions;
      for (auto& action : actions) {
        if (action.kind != localserver::ScriptedAction::Kind::Reply) continue;
        nlohmann::ordered_json reply = action.message;
        reply["id"] = pAsked.value("id", 0);
        action = localserver::ScriptedAction::PushAfter(std::move(reply), std::chrono::milliseconds(60));
      }
      return actions;
    });

    // The player scrolls to the top: the next older page is asked for, the widget shows meanwhile.
    list->ItemScrollRect->SetVerticalNormalizedPosition(1.0F);
    ASSERT_TRUE(Pump([&] { return Sent(pRequest).size() > asked; }, 100)) << "no older page was asked for";
    const auto request = Sent(pRequest).back();
    EXPECT_EQ(request.value("endId", int64_t{0}), 15) << request.dump();
    EXPECT_EQ(request.value("limit", int64_t{0}), 25) << request.dump();
    EXPECT_TRUE(Pump([&] { return widget->IsLoading(); }, 5)) << "the loading widget shows while the page is on its way";
    EXPECT_TRUE(widget->Backing->activeInHierarchy());
    EXPECT_EQ(loading->transform()->GetSiblingIndex(), 0) << "the widget shows at the top, where the player scrolled to";
    ASSERT_TRUE(Pump([&] { return shownIds().size() == 40U; }, 200)) << "the older page never came";
    PumpFrames(2);
    EXPECT_EQ(loading->transform()->GetSiblingIndex(), 0) << "the widget goes back above the older page";
    EXPECT_FALSE(list->IsLoading());
    EXPECT_FALSE(widget->IsLoading()) << "the widget rests once the page is in";
    EXPECT_EQ(shownIds(), range(1, 40)) << "the older 15 appear above";

    // Scrolling down and to the top again asks for nothing more: the list has reached its end.
    const size_t after = Sent(pRequest).size();
    list->ItemScrollRect->SetVerticalNormalizedPosition(0.5F);
    PumpFrames(1);
    list->ItemScrollRect->SetVerticalNormalizedPosition(1.0F);
    PumpFrames(5);
    EXPECT_EQ(Sent(pRequest).size(), after);
    EXPECT_FALSE(widget->IsLoading());
  }
};

TEST_F(ChatScrollTest, ScrollingTheGlobalListToItsTopLoadsTheOlderLinesWhileTheLoadingWidgetShows) {
  ScrollToOlderLines(std::make_shared<ChatUIData>(Type::Global), "Global", "GlobalFeedGetItemsNetRequest");
}

TEST_F(ChatScrollTest, ScrollingAConversationToItsTopLoadsTheOlderLinesWhileTheLoadingWidgetShows) {
  ScrollToOlderLines(std::make_shared<ChatUIData>(int64_t{77}, std::string("Ann")), "PlayerChat/77",
                     "PlayerFeedGetChatItemsNetRequest");
}

TEST_F(ChatUITest, AGlobalPostWhosePrivilegeIsNotMetPromptsAndKeepsTheText) {
  container.BindInstance<ILevelConditionEvaluator>(std::make_shared<RefuseAll>());
  ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ChatUIData>(Type::Global)));
  Start();
  window->GlobalChatInput->SetText("again");
  ASSERT_TRUE(Press("GlobalSendButton"));
  PumpFrames(3);
  EXPECT_TRUE(Sent("RealmFeedPostNetRequest").empty()) << "the privilege is not met";
  EXPECT_EQ(window->GlobalChatInput->text(), "again");
  EXPECT_EQ(prompts->titles.size(), 1U) << "the failed-condition prompt";
}

}  // namespace
}  // namespace vyk::quillon::gametest
