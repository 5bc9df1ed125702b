// Lists the local server's sample world sends whole, as the client takes them in against it: the
// server's bookmark list after a bookmark change (the sample's saved bookmark beside the new one),
// and the removal of the player's objectives of a source key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/Point2D.h"
#include "map/armies/BookmarkManager.h"
#include "social/quests/objectives/ServerObjectiveManager.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;

class ServerListsInTheSampleWorld : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("ServerListsInTheSampleWorld", "server-lists"); }
  void TearDown() override { EndSession(30); }

  bool Started() {
    client->Start();
    return client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND);
  }

  std::vector<std::string> Notes() {
    std::vector<std::string> notes;
    const auto center = client->Container().TryResolve<library::IDataCenter>();
    const auto record = center ? center->GetData<BookmarkSharedData>(BookmarkSharedData::KEY) : nullptr;
    if (record) {
      for (const auto& bookmark : record->GetBookmarkList()) notes.push_back(bookmark.Note);
    }
    return notes;
  }
};

TEST_F(ServerListsInTheSampleWorld, ABookmarkChangeBringsTheServersWholeListWithTheSavedBookmark) {
  if (!client) return;
  ASSERT_TRUE(Started()) << client->UnfinishedJobs();
  EXPECT_EQ(Notes(), std::vector<std::string>{}) << "the client asks for no list at start-up";

  // A new bookmark: the reply adds it, then the server's list replaces the whole list.
  client->Container().Resolve<library::INotificationCenter>()->Notify(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK,
                                                                      library::Point2D{20, 21}, std::string("camp"));
  ASSERT_TRUE(client->RunUntil([&] { return Notes().size() == 2; }, WALL_CLOCK_BOUND)) << Notes().size();
  EXPECT_EQ(Notes(), (std::vector<std::string>{localserver::SAMPLE_BOOKMARK_NOTE, "camp"}));
  const auto center = client->Container().Resolve<library::IDataCenter>();
  const auto record = center->GetData<BookmarkSharedData>(BookmarkSharedData::KEY);
  ASSERT_NE(record, nullptr);
  const auto list = record->GetBookmarkList();
  ASSERT_FALSE(list.empty());
  const auto& saved = list.front();
  EXPECT_EQ(saved.BookmarkId(), localserver::SAMPLE_BOOKMARK_ID);
  EXPECT_EQ(saved.ServerData().coordX, localserver::SAMPLE_ALLY_CELL.first);
  EXPECT_EQ(saved.ServerData().coordY, localserver::SAMPLE_ALLY_CELL.second);

  // Removing the saved one: the server's list no longer holds it.
  client->Container().Resolve<library::INotificationCenter>()->Notify(BookmarkNotifications::DELETE_BOOKMARK,
                                                                      int32_t{localserver::SAMPLE_BOOKMARK_ID});
  ASSERT_TRUE(client->RunUntil([&] { return Notes().size() == 1; }, WALL_CLOCK_BOUND)) << Notes().size();
  EXPECT_EQ(Notes(), std::vector<std::string>{"camp"});
  ASSERT_EQ(server->protocol.Received("RemoveBookmarkNetRequest").size(), 1U);
}

#if defined(VYK_DEBUG)
TEST_F(ServerListsInTheSampleWorld, TheRemovalOfASourcesObjectivesDiscardsThePlayersObjectives) {
  if (!client) return;
  ASSERT_TRUE(Started()) << client->UnfinishedJobs();
  const auto objectives = client->Container().Resolve<objectives::ServerObjectiveManager>();
  const auto held = [&](const std::string& pSource) { return objectives->GetObjectivesForKey(pSource, nullptr).size(); };
  ASSERT_TRUE(client->RunUntil([&] { return held("daily") == 1; }, WALL_CLOCK_BOUND)) << "the sample's daily objective";
  size_t discarded = 0;
  const objectives::IObjectiveManager::ObjectiveDiscardedHandler onDiscarded(
      [&discarded](const std::shared_ptr<objectives::IObjective>&) { ++discarded; });
  objectives->SubscribeObjectiveDiscarded(onDiscarded);

  // An id the server does not hold removes nothing.
  const std::vector<int64_t> unknown{424242};
  auto none = objectives->DebugRemoveObjectives("daily", &unknown);
  ASSERT_TRUE(client->RunUntil([&] { return none->IsFinished(); }, WALL_CLOCK_BOUND));
  client->RunFrames(10);
  EXPECT_EQ(held("daily"), 1U);
  EXPECT_EQ(discarded, 0U);

  // The whole source: its one objective is discarded.
  auto all = objectives->DebugRemoveObjectives("daily", nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return held("daily") == 0; }, WALL_CLOCK_BOUND)) << "the objective stays";
  EXPECT_EQ(discarded, 1U);
  ASSERT_EQ(server->protocol.Received("DebugRemovePlayerObjectivesForSourceNetRequest").size(), 1U);
  objectives->UnsubscribeObjectiveDiscarded(onDiscarded);
}
#endif

}  // namespace
}  // namespace vyk::quillon::journey
