// The helpers' service holder: taken from the game container, never from a container that was
// replaced, and empty without one.
#include <gtest/gtest.h>

#include <memory>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/GameUtil.h"
#include "platform/di/Container.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

struct Services {
  std::shared_ptr<library::IDataCenter> center;
  std::shared_ptr<IGameData> gameData = std::make_shared<testing::NullGameData>();
  std::shared_ptr<library::INotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  di::Container container;
  explicit Services(std::shared_ptr<library::IDataCenter> pCenter) : center(std::move(pCenter)) {
    container.BindInstance<library::IDataCenter>(center);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<library::INotificationCenter>(bus);
  }
};

class GameUtilDataAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { library::DataCenter::Create(); }
  void TearDown() override {
    library::GameContainer::SetDiContainer(nullptr);
    library::DataCenter::Destroy();
  }
};

TEST_F(GameUtilDataAssetsTest, TheHolderFollowsTheContainerAndIsEmptyWithoutOne) {
  library::GameContainer::SetDiContainer(nullptr);
  const auto none = GameUtil::dataAssets();
  EXPECT_EQ(none.dataCenter, nullptr);
  EXPECT_EQ(none.gameData, nullptr);
  EXPECT_EQ(none.noticationCenter, nullptr);

  Services first(library::DataCenter::Instance());
  library::GameContainer::SetDiContainer(&first.container);
  const auto assets = GameUtil::dataAssets();
  EXPECT_EQ(assets.dataCenter, first.center);
  EXPECT_EQ(assets.gameData, first.gameData);
  EXPECT_EQ(assets.noticationCenter, first.bus);
  // The boost helper without a centre given reads the bound one (nothing published: empty).
  EXPECT_TRUE(GameUtil::GetAggregateAppliedBoosts(nullptr).empty());

  // A restarted session's container: the holder never hands out the old services.
  Services second(library::DataCenter::Instance());
  library::GameContainer::SetDiContainer(&second.container);
  const auto again = GameUtil::dataAssets();
  EXPECT_EQ(again.gameData, second.gameData);
  EXPECT_EQ(again.noticationCenter, second.bus);
  EXPECT_NE(again.gameData, first.gameData);

  // An empty container (nothing bound yet) answers nulls, and a later binding is found.
  di::Container empty;
  library::GameContainer::SetDiContainer(&empty);
  EXPECT_EQ(GameUtil::dataAssets().gameData, nullptr);
  auto late = std::make_shared<testing::NullGameData>();
  empty.BindInstance<IGameData>(late);
  EXPECT_EQ(GameUtil::dataAssets().gameData, late);
}

}  // namespace
}  // namespace vyk::quillon
