// The HUD's mini chat as a player meets it: the whole client against the local server's sample
// world, whose player is in an alliance whose chat holds three lines ("Line 1" to "Line 3" of
// "Leader"). The bar on the base's HUD shows the alliance channel's two newest lines (the newest
// below), its toggle turns it to the global channel (the sample realm's chat is empty) and back,
// and a finger on the bar opens the chat window on the channel shown.
#include <gtest/gtest.h>

#include <string>

#include "base/MainHUDData.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/feed/ChatUI.h"
#include "screens/feed/MiniChatBar.h"
#include "screens/hud/MainHud.h"
#include "social/alliance/AllianceManager.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::journey {
namespace {

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;

class MiniChatFromTheHud : public WholeClientSession {
 protected:
  // One whole-client session per process: its own CTest entry.
  void SetUp() override { StartSession("MiniChatFromTheHud", "mini-chat-from-the-hud"); }
  void TearDown() override { EndSession(30); }
};

TEST_F(MiniChatFromTheHud, TheBarShowsTheAllianceChatsNewestLinesTurnsWithItsToggleAndOpensTheChat) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<MainHud>(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND));
  auto alliances = client->Container().TryResolve<AllianceManager>();
  ASSERT_NE(alliances, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return alliances->IsLocalPlayerInAnAlliance(); }, WALL_CLOCK_BOUND));
  MainHud* hud = client->Find<MainHud>(MainHUDData::SCENE_NAME);
  engine::Transform* found = hud->transform()->Find(MiniChatBar::OBJECT_NAME);
  ASSERT_NE(found, nullptr) << "the HUD has no mini chat";
  MiniChatBar* bar = found->gameObject()->GetComponent<MiniChatBar>();
  ASSERT_NE(bar, nullptr);
  const auto lines = [&] { return bar->ChatTextUpper->text() + " | " + bar->ChatTextLower->text(); };

  // Made before the alliance was read, the bar may start on the global channel: its toggle turns
  // it to the alliance's.
  if (MiniChatBar::currentSelectedChat != ChatUIData::ChatUIDataType::Alliance) {
    ASSERT_TRUE(client->PressWhenReady(*hud, std::string(MiniChatBar::OBJECT_NAME) + "/AllianceGlobalToggle", WALL_CLOCK_BOUND));
  }
  ASSERT_EQ(MiniChatBar::currentSelectedChat, ChatUIData::ChatUIDataType::Alliance);
  ASSERT_TRUE(client->RunUntil([&] { return lines() == "[Leader]: Line 2 | [Leader]: Line 3"; }, WALL_CLOCK_BOUND))
      << "the bar shows: " << lines();

  // The toggle turns it to the global channel, empty in the sample realm, and back.
  ASSERT_TRUE(client->PressWhenReady(*hud, std::string(MiniChatBar::OBJECT_NAME) + "/AllianceGlobalToggle", WALL_CLOCK_BOUND));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, ChatUIData::ChatUIDataType::Global);
  EXPECT_EQ(lines(), " | ");
  ASSERT_TRUE(client->PressWhenReady(*hud, std::string(MiniChatBar::OBJECT_NAME) + "/AllianceGlobalToggle", WALL_CLOCK_BOUND));
  EXPECT_EQ(lines(), "[Leader]: Line 2 | [Leader]: Line 3");

  // A finger on the bar's lines opens the chat window on the alliance's tab.
  const engine::Vector2 point = testing::UIProbe::Centre(*bar->ChatRoot.Get());
  const auto target = testing::UIProbe::TapTargetAt(point);
  ASSERT_TRUE(target.at != nullptr && target.at->gameObject() == bar->gameObject())
      << "a finger on the bar reaches " << (target.at != nullptr ? target.at->gameObject()->name() : std::string("nothing"));
  engine::EventSystem::Tap(point);
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<ChatUI>(ChatUIData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  ChatUI* chat = client->Find<ChatUI>(ChatUIData::SCENE_NAME);
  ASSERT_NE(chat->Data(), nullptr);
  EXPECT_EQ(chat->Data()->FeedType, ChatUIData::ChatUIDataType::Alliance);
}

}  // namespace
}  // namespace vyk::quillon::journey
