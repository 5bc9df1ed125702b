// The news pop-up of every item, and the platform achievement bridge's handlers and start-up job.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "data/core/NewsGameData.h"
#include "platform/di/Container.h"
#include "social/quests/news/NewsManager.h"
#include "social/quests/tasks/SocialAchievementManager.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/ActionTestSupport.h"

namespace vyk::quillon {
namespace {

class NewsTables final : public testing::NullGameData {
 public:
  std::shared_ptr<const NewsGameData> News() const override { return news; }
  std::shared_ptr<const NewsGameData> news;
};

data::NewsData Item(int32_t pId, const std::string& pText) {
  data::NewsData row;
  row.Id = pId;
  row.LocReference = pText;
  return row;
}

class NewsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { library::GameContainer::SetDiContainer(&container); }
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }
  void Table(std::vector<data::NewsData> pRows) {
    data::NewsGameDataStorage storage;
    storage.news = std::move(pRows);
    tables->news = std::make_shared<const NewsGameData>(std::move(storage));
  }
  // The "LocNameReference" of each content entry of the pop-up opened at pIndex.
  std::vector<std::string> Shown(size_t pIndex) const {
    const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(windows->stack.commands.at(pIndex).data);
    std::vector<std::string> shown;
    for (const library::Value& entry : *popup->contentContext->at("content").AsList()) {
      const auto& item = entry.AsDictionary();
      EXPECT_EQ(item->size(), 1U);
      shown.push_back(item->at("LocNameReference").ToString());
    }
    return shown;
  }

  di::Container container;
  std::shared_ptr<NewsTables> tables = std::make_shared<NewsTables>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
};

TEST_F(NewsManagerTest, AllNewsOpensThePopupWithEveryItemInTableOrder) {
  container.BindInstance<IWindowUIManager>(windows);
  Table({Item(3, "NEWS_C"), Item(1, "NEWS_A"), Item(2, "NEWS_B")});
  news::NewsManager manager(tables, nullptr);
  manager.ShowAllNews();
  ASSERT_EQ(windows->stack.commands, (std::vector<testing::StackCommand>{{"Open", "VariableContentUI", "NewsPopup", nullptr}}));
  const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(windows->stack.commands[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentReference, "NewsPopup");
  EXPECT_TRUE(popup->isBlocksGestures);
  std::vector<std::string> keys;
  for (const auto& [key, value] : *popup->contentContext) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "description", "content"}));
  EXPECT_EQ(popup->contentContext->at("title").ToString(), "NewsTitle");
  EXPECT_EQ(popup->contentContext->at("description").ToString(), "NewsDescription");
  EXPECT_EQ(Shown(0), (std::vector<std::string>{"NEWS_C", "NEWS_A", "NEWS_B"}));

  manager.ShowAllNews();  // nothing is marked seen: all of them again, in a context of their own
  ASSERT_EQ(windows->stack.commands.size(), 2U);
  EXPECT_EQ(Shown(1), (std::vector<std::string>{"NEWS_C", "NEWS_A", "NEWS_B"}));
  EXPECT_NE(std::dynamic_pointer_cast<VariableContentUIData>(windows->stack.commands[1].data)->contentContext,
            popup->contentContext);
  EXPECT_EQ(Shown(0).size(), 3U) << "the first pop-up keeps its list";
}

TEST_F(NewsManagerTest, AnEmptyOrMissingTableStillOpensThePopupAndNoWindowManagerOpensNothing) {
  news::NewsManager manager(tables, nullptr);
  manager.ShowAllNews();  // no window manager yet
  EXPECT_TRUE(windows->stack.commands.empty());
  EXPECT_EQ(manager.ModelContext()->at("content").AsList()->size(), 0U);
  container.BindInstance<IWindowUIManager>(windows);
  manager.ShowAllNews();  // no table
  Table({});
  manager.ShowAllNews();
  ASSERT_EQ(windows->stack.commands.size(), 2U);
  EXPECT_TRUE(Shown(0).empty());
  EXPECT_TRUE(Shown(1).empty());
}

// Counts its connection requests; connecting or connected as the test sets it.
class CountingHandler final : public SocialAchievements {
 public:
  CountingHandler(bool pConnecting, bool pConnected) : SocialAchievements(nullptr, nullptr) {
    IsConnecting = pConnecting;
    IsConnected = pConnected;
  }
  void SetupConnection() override { ++setups; }
  void Dispose() override { ++disposals; }
  int setups = 0;
  int disposals = 0;
};

TEST(SocialAchievementManagerTest, OnlyHandlersNeitherConnectedNorConnectingAreAskedToConnect) {
  SocialAchievementManager manager(nullptr, std::make_shared<library::DataCenter>());
  auto idle = std::make_shared<CountingHandler>(false, false);
  auto connecting = std::make_shared<CountingHandler>(true, false);
  auto connected = std::make_shared<CountingHandler>(false, true);
  auto both = std::make_shared<CountingHandler>(true, true);
  for (const auto& handler : {idle, connecting, connected, both}) manager.AddHandler(handler);
  manager.SetupSocialConnection();
  manager.SetupSocialConnection();
  EXPECT_EQ(idle->setups, 2);
  EXPECT_EQ(connecting->setups + connected->setups + both->setups, 0);
  manager.Dispose();
  EXPECT_TRUE(manager.Handlers().empty());
  EXPECT_EQ(idle->disposals + connecting->disposals + connected->disposals + both->disposals, 4);
  manager.SetupSocialConnection();
  EXPECT_EQ(idle->setups, 2) << "a disposed handler is asked nothing";
}

TEST(SocialAchievementManagerTest, TheStartUpJobReplacesTheHandlersWithOneGeneralHandlerOnceUntilAReset) {
  SocialAchievementManager manager(nullptr, std::make_shared<library::DataCenter>());
  auto old = std::make_shared<CountingHandler>(false, false);
  manager.AddHandler(old);
  manager.InitializeManager();
  EXPECT_EQ(old->disposals, 1);
  EXPECT_EQ(old->setups, 0);
  ASSERT_EQ(manager.Handlers().size(), 1U);
  const auto general = manager.Handlers()[0];
  EXPECT_FALSE(general->IsConnected) << "the general handler never connects";
  EXPECT_FALSE(general->IsConnecting);
  EXPECT_TRUE(manager.IsInitialized());
  manager.InitializeManager();
  EXPECT_EQ(manager.Handlers()[0], general) << "a second run does nothing";
  manager.ResetManager();
  EXPECT_TRUE(manager.Handlers().empty());
  EXPECT_FALSE(manager.IsInitialized());
  manager.InitializeManager();
  ASSERT_EQ(manager.Handlers().size(), 1U);
  EXPECT_NE(manager.Handlers()[0], general);
}

}  // namespace
}  // namespace vyk::quillon
