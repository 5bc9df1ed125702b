// The chat opened from the base's HUD as a player opens it: the whole client against the local
// server's sample world, whose player is in an alliance. A press on the navigation bar's global
// chat control opens the chat on its Global tab; the chat's lists ask for their pages, the
// alliance list for the player's alliance, and no page request goes out twice.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "platform/di/Container.h"
#include "screens/feed/ChatUI.h"
#include "screens/hud/NavigationBar.h"
#include "social/alliance/AllianceManager.h"
#include "tests/client/journey/WholeClientSession.h"

namespace vyk::quillon::journey {
namespace {

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;

class ChatFromTheHud : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("ChatFromTheHud", "chat-from-the-hud");
  }
  void TearDown() override { EndSession(30); }

  // The feed page requests the server received from the index on, each with how often it came
  // (its body without the message id).
  std::map<std::string, int> PageRequestsSince(size_t pFrom) const {
    std::map<std::string, int> found;
    const auto all = server->protocol.Received();
    for (size_t i = pFrom; i < all.size(); ++i) {
      const std::string name = localserver::GameProtocol::ClassNameOf(all[i]);
      if (name.find("Feed") == std::string::npos || name.find("Get") == std::string::npos) continue;
      nlohmann::ordered_json body = all[i];
      body.erase("id");
      ++found[name + " " + body.dump()];
    }
    return found;
  }
  static int CountOf(const std::map<std::string, int>& pRequests, const std::string& pClass) {
    int count = 0;
    for (const auto& [request, times] : pRequests) {
      if (request.rfind(pClass + " ", 0) == 0) count += times;
    }
    return count;
  }
};

TEST_F(ChatFromTheHud, TheGlobalChatControlAsksForEachListsPagesOnce) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND));
  auto alliances = client->Container().TryResolve<AllianceManager>();
  ASSERT_NE(alliances, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return alliances->IsLocalPlayerInAnAlliance(); }, WALL_CLOCK_BOUND))
      << "the sample player is in an alliance";
  // The start-up's own feed requests (the unread probes, the mini chat's lines) are answered first.
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));
  client->RunFrames(5);
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));

  const size_t before = server->protocol.Received().size();
  IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, std::string("NavigationBar/") + NavigationBar::GLOBAL_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(ChatUIData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();

  // The alliance list's pages are asked for and answered: its list stops loading.
  ASSERT_TRUE(client->RunUntil([&] { return CountOf(PageRequestsSince(before), "AllianceFeedGetItemsNetRequest") > 0; }, WALL_CLOCK_BOUND))
      << "the chat asked for no alliance pages: " << fmt::format("{}", PageRequestsSince(before));
  auto* chat = client->Find<ChatUI>(ChatUIData::SCENE_NAME);
  ASSERT_NE(chat, nullptr);
  ASSERT_TRUE(client->RunUntil([&] {
    feed::ChatFeed* alliance = chat->AllianceFeedChatOnly.Get();
    feed::ChatFeed* global = chat->GlobalFeed.Get();
    return alliance != nullptr && global != nullptr && !alliance->IsLoading() && !global->IsLoading();
  }, WALL_CLOCK_BOUND)) << "the chat's lists never got their pages";
  // A later marker: a ping the server receives after them, so that any second request sent with
  // the first has arrived too (one connection keeps the order of what the client sends).
  const size_t pings = server->protocol.Received("PingNetRequest").size();
  ASSERT_TRUE(client->RunUntil([&] { return server->protocol.Received("PingNetRequest").size() > pings; }, WALL_CLOCK_BOUND))
      << "the client sent no ping";
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));

  const std::map<std::string, int> requests = PageRequestsSince(before);
  // Each page once (a list pages on from its first page: those requests differ in their range).
  for (const auto& [request, times] : requests) EXPECT_EQ(times, 1) << "asked for more than once: " << request;
  EXPECT_NE(chat->CurrentAllianceId(), -1) << "the alliance list is the player's alliance's";
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", ErrorsSince(0));
}

}  // namespace
}  // namespace vyk::quillon::journey
