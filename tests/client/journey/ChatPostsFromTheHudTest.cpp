// Chat posts as a player makes them: the whole client against the local server's sample world,
// whose player is in an alliance of three. The navigation bar's alliance chat control opens the
// chat on its alliance tab; a line typed into the alliance's field and the send control pressed
// goes to the server, comes back into the alliance's list, and its post is answered; the name on a
// member's answering line opens that member's profile; the same posting on
// the Global tab. The alliance tab's profile control opens the alliance's profile, whose message
// to the members, typed and sent, goes to each other member as a private post, each answered. No
// post is left waiting for its answer, and none is logged unanswered once a request's life has
// passed.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "core/TextMarkup.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/Button.h"
#include "net/QuillonServerConnection.h"
#include "platform/engine/InputField.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/alliance/PlayerProfileUI.h"
#include "screens/feed/ChatUI.h"
#include "screens/feed/FeedRowTemplates.h"
#include "screens/hud/NavigationBar.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/chat/ChatFeed.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon::journey {
namespace {

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;
// The window paths a player presses and types into.
constexpr const char* ALLIANCE_INPUT = "Channels/BroadcastChat/Alliance/AllianceChatInput";
constexpr const char* ALLIANCE_SEND = "Channels/BroadcastChat/Alliance/AllianceSendButton";
constexpr const char* ALLIANCE_PROFILE = "Channels/BroadcastChat/Alliance/AllianceProfileButton";
constexpr const char* GLOBAL_INPUT = "Channels/BroadcastChat/Global/GlobalChatInput";
constexpr const char* GLOBAL_SEND = "Channels/BroadcastChat/Global/GlobalSendButton";
constexpr const char* MEMBERS_INPUT = "Membership/True/AllianceMessageInput";
constexpr const char* MEMBERS_SEND = "Membership/True/SendMessageButton";

class ChatPostsFromTheHud : public WholeClientSession {
 protected:
  // One whole-client session per process: its own CTest entry.
  void SetUp() override { StartSession("ChatPostsFromTheHud", "chat-posts-from-the-hud"); }
  void TearDown() override { EndSession(40); }

  // Types pText into the input field at pPath below the window, as a player's keyboard does.
  static bool TypeInto(IWindowUI& pWindow, const std::string& pPath, const std::string& pText) {
    engine::Transform* found = pWindow.transform()->Find(pPath);
    auto* field = found != nullptr ? found->gameObject()->GetComponent<engine::InputField>() : nullptr;
    return field != nullptr && field->Type(pText);
  }
  // Whether a shown row of the list reads pLine as its message.
  static bool Shows(const feed::ChatFeed* pList, const std::string& pLine) {
    engine::RectTransform* rows = pList != nullptr ? pList->ItemRoot.Get() : nullptr;
    for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
      engine::Transform* row = rows->GetChild(i);
      if (!row->gameObject()->activeInHierarchy()) continue;
      if (::vyk::testing::UIProbe::LabelText(*row, feed::FeedRowTemplates::MESSAGE) == pLine) return true;
    }
    return false;
  }
  // The posts of the class the server received, each its request id.
  std::vector<int32_t> PostIds(const std::string& pClass) const {
    std::vector<int32_t> ids;
    for (const auto& post : server->protocol.Received(pClass)) ids.push_back(post.value("id", -1));
    return ids;
  }
  // Whether the client still waits for the answer to request pId.
  bool Pending(int32_t pId) const {
    const auto connection =
        std::dynamic_pointer_cast<network::QuillonServerConnection>(client->Container().TryResolve<network::IQuillonServerConnection>());
    return connection != nullptr && connection->PendingRequests().ContainsRequest(pId);
  }
  void PressTab(ChatUI& pChat, const std::string& pToggle) {
    engine::Transform* found = pChat.transform()->Find("Tabs/" + pToggle);
    auto* tab = found != nullptr ? found->gameObject()->GetComponent<engine::Toggle>() : nullptr;
    ASSERT_NE(tab, nullptr) << pToggle;
    ASSERT_TRUE(client->RunUntil([&] { return tab->IsInteractable(); }, WALL_CLOCK_BOUND)) << pToggle << " takes no press";
    engine::PointerEventData click;
    tab->OnPointerClick(click);
    ASSERT_TRUE(tab->isOn()) << pToggle;
  }
};

TEST_F(ChatPostsFromTheHud, TypedLinesAreSentShownAndAnswered_AndTheMembersMessageReachesEachOtherMember) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  auto alliances = client->Container().TryResolve<AllianceManager>();
  ASSERT_NE(alliances, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return alliances->IsLocalPlayerInAnAlliance(); }, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));
  const size_t errorsBefore = ErrorCount();

  // The alliance chat: a typed line sent comes back into the alliance's list; its post is answered.
  ASSERT_NO_FATAL_FAILURE(PressOnTheBaseHud(std::string("NavigationBar/") + NavigationBar::ALLIANCE_FEED_BUTTON));
  ChatUI* chat = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    chat = client->Find<ChatUI>(ChatUIData::SCENE_NAME);
    return chat != nullptr && chat->AllianceFeedChatOnly && chat->AllianceFeedChatOnly->IsInit() && chat->CurrentAllianceId() != -1;
  }, WALL_CLOCK_BOUND)) << "the chat did not open on the alliance's channel; " << client->WindowStacks();
  const std::string allianceLine = "Meet at the fort";
  ASSERT_TRUE(TypeInto(*chat, ALLIANCE_INPUT, allianceLine)) << "the alliance's field takes no typing";
  ASSERT_TRUE(client->PressWhenReady(*chat, ALLIANCE_SEND, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return Shows(chat->AllianceFeedChatOnly.Get(), allianceLine); }, WALL_CLOCK_BOUND))
      << "the alliance's list does not show the sent line";
  std::vector<int32_t> posts = PostIds("AllianceFeedPostNetRequest");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(server->protocol.Received("AllianceFeedPostNetRequest").front().value("message", ""), allianceLine);
  EXPECT_TRUE(client->RunUntil([&] { return !Pending(posts.front()); }, WALL_CLOCK_BOUND)) << "the alliance post got no answer";
  EXPECT_TRUE(client->FindWindow(ChatUIData::SCENE_NAME) != nullptr) << "the chat closed";

  // The member's answer stands in the list; the author's name on its line opens that member's
  // profile, over the chat.
  const std::string answer = library::TextMarkup::EscapeTags(localserver::SAMPLE_ALLIANCE_ANSWER);
  const auto answerAuthor = [&]() -> engine::Button* {
    for (engine::Button* button : client->Buttons(*chat, feed::FeedRowTemplates::PLAYER_BUTTON)) {
      engine::Transform* row = button->transform()->parent();
      if (::vyk::testing::UIProbe::LabelText(*row, feed::FeedRowTemplates::MESSAGE) == answer) return button;
    }
    return nullptr;
  };
  ASSERT_TRUE(client->RunUntil([&] { return answerAuthor() != nullptr; }, WALL_CLOCK_BOUND))
      << "the alliance's list shows no line of the member's answer with its author's name";
  ASSERT_TRUE(answerAuthor()->Click()) << "the author's name takes no press";
  PlayerProfileUI* author = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    author = client->FindOfType<PlayerProfileUI>();
    return author != nullptr && author->Data() != nullptr;
  }, WALL_CLOCK_BOUND)) << "the author's name opened no profile; " << client->WindowStacks();
  EXPECT_EQ(author->Data()->PlayerID, localserver::SAMPLE_ALLY_ID) << "the profile of the line's author";
  // The profile has no close control of its own; it goes with the pop-ups.
  client->Windows()->CloseAllPopups();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<PlayerProfileUI>() == nullptr; }, WALL_CLOCK_BOUND))
      << "the profile stays open; " << client->WindowStacks();
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<ChatUI>(ChatUIData::SCENE_NAME) == chat; }, WALL_CLOCK_BOUND))
      << "the chat is not shown again; " << client->WindowStacks();

  // The Global tab: the same with the realm's chat.
  ASSERT_NO_FATAL_FAILURE(PressTab(*chat, "GlobalToggle"));
  ASSERT_TRUE(client->RunUntil([&] { return chat->GlobalFeed && chat->GlobalFeed->IsInit() && !chat->GlobalFeed->IsLoading(); },
                               WALL_CLOCK_BOUND));
  const std::string globalLine = "Hello realm";
  ASSERT_TRUE(TypeInto(*chat, GLOBAL_INPUT, globalLine)) << "the global field takes no typing";
  ASSERT_TRUE(client->PressWhenReady(*chat, GLOBAL_SEND, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return Shows(chat->GlobalFeed.Get(), globalLine); }, WALL_CLOCK_BOUND))
      << "the global list does not show the sent line";
  posts = PostIds("RealmFeedPostNetRequest");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_TRUE(client->RunUntil([&] { return !Pending(posts.front()); }, WALL_CLOCK_BOUND)) << "the realm post got no answer";

  // The alliance's profile, from the alliance tab: the message to the members goes to each other
  // member (not to the player), each post answered.
  ASSERT_NO_FATAL_FAILURE(PressTab(*chat, "AllianceToggle"));
  ASSERT_TRUE(client->PressWhenReady(*chat, ALLIANCE_PROFILE, WALL_CLOCK_BOUND));
  AllianceProfileUI* profile = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    profile = client->FindOfType<AllianceProfileUI>();
    return profile != nullptr && client->CanPress(*profile, MEMBERS_SEND);
  }, WALL_CLOCK_BOUND)) << "the profile control opened no profile with the members' message; " << client->WindowStacks();
  const std::string membersLine = "Gather at dawn";
  ASSERT_TRUE(TypeInto(*profile, MEMBERS_INPUT, membersLine)) << "the members' message field takes no typing";
  ASSERT_TRUE(client->PressWhenReady(*profile, MEMBERS_SEND, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return server->protocol.Received("PlayerFeedPostNetRequest").size() >= 2; }, WALL_CLOCK_BOUND))
      << "the members' message was not sent to the two other members";
  std::set<int64_t> recipients;
  for (const auto& post : server->protocol.Received("PlayerFeedPostNetRequest")) {
    EXPECT_EQ(post.value("message", ""), membersLine);
    recipients.insert(post.value("recipient", int64_t{0}));
  }
  EXPECT_EQ(recipients, (std::set<int64_t>{5000000001, localserver::SAMPLE_ALLY_ID})) << "each other member, once";
  posts = PostIds("PlayerFeedPostNetRequest");
  for (const int32_t id : posts) {
    EXPECT_TRUE(client->RunUntil([&] { return !Pending(id); }, WALL_CLOCK_BOUND)) << "the private post " << id << " got no answer";
  }

  // Past a request's life no post is logged as unanswered.
  const auto past = std::chrono::steady_clock::now() + std::chrono::seconds(14);
  ASSERT_TRUE(client->RunUntil([&] { return std::chrono::steady_clock::now() >= past; }, WALL_CLOCK_BOUND));
  client->RunFrames(5);
  std::vector<std::string> unanswered;
  for (const std::string& line : ErrorsSince(errorsBefore)) {
    if (line.find("No response was received") != std::string::npos) unanswered.push_back(line);
  }
  EXPECT_TRUE(unanswered.empty()) << fmt::format("{}", fmt::join(unanswered, "\n"));
  EXPECT_EQ(ErrorCount(), errorsBefore) << fmt::format("{}", fmt::join(ErrorsSince(errorsBefore), "\n"));
}

}  // namespace
}  // namespace vyk::quillon::journey
