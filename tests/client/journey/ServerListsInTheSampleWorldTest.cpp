// Lists the local server's sample world sends whole, as the client takes them in against it: the
// server's bookmark list after a bookmark change (the sample's saved bookmark beside the new one),
// and the removal of the player's objectives of a source key; and the sample news table, shown in
// the news pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/Point2D.h"
#include "social/quests/news/NewsManager.h"
#include "screens/social/quests/story/StoryScenes.h"
#include "tests/support/UIProbe.h"
#include "ui/game/VariableContentUI.h"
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

// The news service opens its pop-up on the game stack: the pop-up shows the sample news table's
// two items, each as its text, in table order; an item once shown pops up no more.
TEST_F(ServerListsInTheSampleWorld, TheNewsPopUpShowsTheSampleNewsOnce) {
  if (!client) return;
  ASSERT_TRUE(Started()) << client->UnfinishedJobs();
  const auto news = client->Container().Resolve<news::NewsManager>();
  ASSERT_TRUE(client->RunUntil([&] { return news->IsInitialized(); }, WALL_CLOCK_BOUND)) << "the seen news are loaded";
  const auto popup = [&]() -> engine::Transform* {
    for (IWindowUI* open : client->AllWindows()) {
      auto* content = dynamic_cast<VariableContentUI*>(open);
      const auto data = content != nullptr ? std::dynamic_pointer_cast<VariableContentUIData>(content->WindowData()) : nullptr;
      if (data && data->contentReference == StoryScenes::NEWS_POPUP && content->HasContents() && content->Contents() != nullptr &&
          content->Contents()->gameObject()->activeInHierarchy()) {
        return content->Contents()->transform();
      }
    }
    return nullptr;
  };
  const auto lines = [&](engine::Transform* pShown) {
    std::vector<std::string> out;
    engine::Transform* items = pShown->Find(StoryScenes::NEWS_ITEMS);
    for (engine::GameObject* row : items != nullptr ? testing::UIProbe::ShownChildren(*items) : std::vector<engine::GameObject*>{}) {
      out.push_back(testing::UIProbe::LabelText(*row->transform(), "Text"));
    }
    return out;
  };
  news->ShowNews();
  engine::Transform* shown = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (shown = popup()) != nullptr; }, WALL_CLOCK_BOUND)) << "the news pop-up shows no content";
  std::vector<std::string> read;
  EXPECT_TRUE(client->RunUntil([&] {
    read = lines(shown);
    return read.size() == 2 && !read[0].empty() && !read[1].empty();
  }, 200)) << read.size();
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(read[1], "Season one begins");
  EXPECT_FALSE(read[0].empty());
  client->Windows()->CurrentStack()->CloseAll("NewsPopup");
  ASSERT_TRUE(client->RunUntil([&] { return popup() == nullptr; }, WALL_CLOCK_BOUND));
  news->ShowNews();
  client->RunFrames(20);
  EXPECT_EQ(popup(), nullptr) << "seen news does not pop up again";
}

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
