// The carousel that draws, over the real window stacks: the "ItemsCarouselUI" scene draws the
// selected gacha, refuses a second draw and closing while one runs, opens the chest and reveals
// after its delay on hand-driven frames, frees itself after a failed draw, and sorts the results
// by value with ties in the server's order.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "app/services/ItemListDataProvider.h"
#include "economy/store/GachaManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Transform.h"
#include "records/GachaDataStorage.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/store/GachaCarouselUI.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

class Offers final : public ItemListDataProvider {
 public:
  std::string DataType() const override { return "Gacha"; }
};

class ScriptedGacha final : public IGachaManager {
 public:
  explicit ScriptedGacha(std::shared_ptr<library::TaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<DrawTask> RunGacha(const std::string& pGachaNameId) override {
    drawn.push_back(pGachaNameId);
    pending = runner->CreateDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>();
    return pending;
  }
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>> pending;
  std::vector<std::string> drawn;
};

library::ValueDictionaryPtr Offer(const char* pReference) {
  auto gacha = std::make_shared<data::Gacha>();
  gacha->Reference = std::string(pReference);
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("Context", Value::Record(std::shared_ptr<const data::Gacha>(gacha)));
  entry->insert_or_assign("UniqueID", Value(int64_t{11}));
  return entry;
}

class GachaCarouselUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    InventoryWindowScenes::Register();
    container.BindInstance<IGachaManager>(gacha);
    container.BindInstance<IGameData>(std::make_shared<quillon::testing::NullGameData>());
  }
  void TearDown() override {
    // The draw flag is one for the process: no case leaves it set for the next.
    EXPECT_FALSE(GachaCarouselUI::IsRolling());
    GameWindowFixture::TearDown();
  }
  GachaCarouselUI* Open(const char* pReference) {
    auto offers = std::make_shared<Offers>();
    offers->SetFormattedDisplayData({Offer(pReference)});
    Stack()->OpenWindow(std::make_shared<ItemsCarouselUIData>("GACHA", offers));
    Settle();
    return Top<GachaCarouselUI>("HUD");
  }
  static bool ChestOpen(GachaCarouselUI* pWindow) {
    auto* animator = pWindow->transform()->Find("Model")->gameObject()->GetComponent<engine::Animator>();
    return animator->GetBool("open").value_or(false);
  }
  static auto Won(std::vector<data::Obtainable> pList) {
    return std::make_shared<const std::vector<data::Obtainable>>(std::move(pList));
  }

  std::shared_ptr<ScriptedGacha> gacha = std::make_shared<ScriptedGacha>(h.taskRunner);
};

TEST_F(GachaCarouselUITest, TheItemsCarouselDrawsOnceRefusesClosingAndRevealsAfterTheDelay) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr) << "the items carousel scene hosts the draw";
  int revealed = 0;
  window->OnGachaResultReceived = [&revealed] { ++revealed; };
  window->OnOpenChestClicked();
  window->RollGacha();
  EXPECT_EQ(gacha->drawn, (std::vector<std::string>{"Chest_A"})) << "a second draw while one runs is refused";
  window->CloseWindow();
  Settle();
  ASSERT_EQ(Top<GachaCarouselUI>("HUD"), window) << "closing is refused while drawing";

  gacha->pending->Set(Won({{0, 7, 1}}));
  EXPECT_TRUE(ChestOpen(window));
  Settle(15);  // 1.5 s of the 2 s delay
  EXPECT_TRUE(GachaCarouselUI::IsRolling());
  EXPECT_EQ(revealed, 0);
  window->CloseWindow();
  Settle(1);
  ASSERT_EQ(Top<GachaCarouselUI>("HUD"), window) << "closing is refused during the reveal";
  Settle(10);
  EXPECT_FALSE(GachaCarouselUI::IsRolling());
  EXPECT_EQ(revealed, 1);
  window->CloseWindow();
  Settle();
  EXPECT_EQ(Top<GachaCarouselUI>("HUD"), nullptr);
}

TEST_F(GachaCarouselUITest, AFailedDrawFreesTheCarouselAtOnce) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  window->RollGacha();
  gacha->pending->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  EXPECT_FALSE(GachaCarouselUI::IsRolling());
  EXPECT_FALSE(ChestOpen(window)) << "no result, no chest";
  window->RollGacha();
  EXPECT_EQ(gacha->drawn.size(), 2U) << "the next draw is sent";
  gacha->pending->Set(nullptr);
  Settle(25);
  EXPECT_TRUE(window->LatestGachaResults().empty()) << "a reply without items is an empty result";
}

TEST_F(GachaCarouselUITest, AnEmptyReferenceSendsNothing) {
  GachaCarouselUI* window = Open("");
  ASSERT_NE(window, nullptr);
  window->RollGacha();
  EXPECT_TRUE(gacha->drawn.empty());
}

TEST_F(GachaCarouselUITest, ResultsSortJunkBeforeItemsAndEqualKeysKeepTheServersOrder) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  window->RollGacha();
  gacha->pending->Set(Won({{0, 1, 5}, {5, 9, 1}, {0, 2, 6}, {1, 0, 100}}));
  Settle(25);
  window->MapGachaResults();
  const auto& sorted = window->LatestGachaResults();
  ASSERT_EQ(sorted.size(), 4U);
  // Junk (20..60 at 0.5: 4000), items (40..75: 5750) in their order, another type (0..100: 5000).
  EXPECT_EQ(sorted[0].Type, 5);
  EXPECT_EQ(sorted[1].Type, 1);
  EXPECT_EQ(sorted[2].SubType, 1);
  EXPECT_EQ(sorted[3].SubType, 2);
  EXPECT_FLOAT_EQ(window->SortValue({5, 9, 1}), 4000.0F);
  EXPECT_FLOAT_EQ(window->SortValue({0, 1, 5}), 5750.0F);
  library::ValueListPtr results;
  ASSERT_TRUE(window->ScreenContext()->SearchWithKey("GachaResults", results, false));
  ASSERT_EQ(results->size(), 4U);
  std::string state;
  EXPECT_TRUE(window->ScreenContext()->SearchWithKey("GachaID", state, false));
  EXPECT_EQ(state, "Chest_A");
}

}  // namespace
}  // namespace vyk::quillon::gametest
