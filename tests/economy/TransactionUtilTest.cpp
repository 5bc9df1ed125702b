/*
 * Checks the cost tests, the prompts they open and the gold confirmation, then the data behind the
 * reward list window. The fixture fills an in-memory inventory and passes it to the helpers
 * through a Services value, together with the game data and a window recorder. Nothing is drawn: a
 * test reads the recorded windows and calls a button's action itself. Prompts are recorded on the
 * game stack, while bundles open on either the game or the player-base stack depending on the form
 * of the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "core/DataCenter.h"
#include "economy/bundles/BundleUIData.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "economy/inventory/TransactionUtil.h"
#include "tests/app/FakeTime.h"
#include "tests/economy/InventoryTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

using data::Obtainable;
using economytest::EconomyGameData;
// RESOURCE is the type and the next two are ids within it; a cost needs the pair to find its
// stock.
constexpr int32_t RESOURCE = 1;
constexpr int32_t FOOD = 0;
constexpr int32_t GOLD = 2;

using economytest::RecordingWindows;

class TransactionUtilTest : public ::testing::Test {
 protected:
  // The container is registered and then filled through the same inventory object. With 100 food
  // and 30 gold in stock, 101 and 31 are the smallest amounts that fail.
  TransactionUtilTest() {
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    inventory->UpdateObtainable(RESOURCE, FOOD, 100, 0.0F, 0.0F);
    inventory->UpdateObtainable(RESOURCE, GOLD, 30, 0.0F, 0.0F);
  }
  // Hands out raw pointers into the fixture, so the result must not outlive the test.
  TransactionUtil::Services Services() { return {center.get(), gameData.get(), &windows}; }
  // Returns null both when fewer windows were opened and when the window at that position is not a
  // prompt.
  std::shared_ptr<PromptConfig> Prompt(size_t pIndex = 0) {
    auto data = pIndex < windows.game.opened.size() ? std::dynamic_pointer_cast<PromptUIData>(windows.game.opened[pIndex]) : nullptr;
    return data ? data->config : nullptr;
  }

  // The inventory keeps to this clock through its address, so the clock is declared first and
  // destroyed last.
  library::testing::FakeTime time;
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<InventorySharedDataInternal> inventory = std::make_shared<InventorySharedDataInternal>(&time);
  std::shared_ptr<EconomyGameData> gameData = std::make_shared<EconomyGameData>(100);
  RecordingWindows windows;
};

// Costs of the same pair are added before the comparison: 60 + 60 food is 120 against 100 in
// stock, though each part alone would fit.
TEST_F(TransactionUtilTest, CostListsAreCoveredPerPairAfterSumming) {
  struct Case {
    std::vector<Obtainable> costs;
    bool covered;
  } cases[] = {
      {{{RESOURCE, FOOD, 100}}, true},
      {{{RESOURCE, FOOD, 101}}, false},
      {{{RESOURCE, FOOD, 60}, {RESOURCE, FOOD, 60}}, false},
      {{}, true},
  };
  for (const auto& c : cases) {
    // The list starts with a stray entry, so a covered cost has to clear it and a failing one has
    // to overwrite it.
    std::vector<Obtainable> failures{{9, 9, 9}};
    EXPECT_EQ(TransactionUtil::TestTransaction(&c.costs, failures, false, Services()), c.covered) << c.costs.size();
    EXPECT_EQ(failures.empty(), c.covered) << "the failure list is replaced, never appended to";
  }
  EXPECT_TRUE(windows.game.opened.empty()) << "without the prompt flag nothing opens";
  std::vector<Obtainable> failures;
  // A null list is refused without naming a failure, while an empty list counts as covered.
  EXPECT_FALSE(TransactionUtil::TestTransaction(nullptr, failures, true, Services()));
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(windows.game.opened.empty()) << "a null list opens no prompt";
}

TEST_F(TransactionUtilTest, AShortListOpensThePromptForTheFirstFailureWithTheWayToTheBundles) {
  // 10 food is in stock, 31 gold is one too many and id 7 was never stocked. The failures keep the
  // full requested amounts, so gold is reported as 31 and not as the missing 1.
  const std::vector<Obtainable> costs{{RESOURCE, FOOD, 10}, {RESOURCE, GOLD, 31}, {RESOURCE, 7, 1}};
  std::vector<Obtainable> failures;
  EXPECT_FALSE(TransactionUtil::TestTransaction(&costs, failures, true, Services()));
  EXPECT_EQ(failures, (std::vector<Obtainable>{{RESOURCE, GOLD, 31}, {RESOURCE, 7, 1}}));
  ASSERT_EQ(windows.game.opened.size(), 1U);
  const auto prompt = Prompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->promptType, PromptType::Normal);
  EXPECT_TRUE(prompt->showCloseButton);
  ASSERT_EQ(prompt->buttons.size(), 1U);
  EXPECT_EQ(prompt->buttons[0].type, PromptButtonType::Positive);
  prompt->buttons[0].action();
  ASSERT_EQ(windows.game.opened.size(), 2U) << "the list form's button opens the bundles on the current stack";
  EXPECT_NE(std::dynamic_pointer_cast<BundleUIData>(windows.game.opened[1]), nullptr);
  EXPECT_TRUE(windows.base.opened.empty());
}

TEST_F(TransactionUtilTest, ResourceFormsFollowTheirPromptFlags) {
  struct Case {
    int32_t flags;
    bool prompt;
    size_t buttons;
    // Bit 1 opens the prompt, and bit 4 adds its button but does nothing alone. Bit 2 opens the
    // bundles at once, yet only without bit 1: 3 gives a prompt, 6 goes to the bundles.
    bool bundleAtOnce;
  } cases[] = {{0, false, 0, false}, {4, false, 0, false}, {1, true, 0, false}, {3, true, 0, false},
               {5, true, 1, false}, {7, true, 1, false}, {2, false, 0, true},  {6, false, 0, true}};
  for (const auto& c : cases) {
    // Both stacks are emptied so that the sizes below belong to this case alone.
    windows.game.opened.clear();
    windows.base.opened.clear();
    EXPECT_FALSE(TransactionUtil::TestTransaction(GOLD, 31, static_cast<InsufficientFundsPromptSettings>(c.flags), Services()));
    EXPECT_EQ(windows.game.opened.size(), c.prompt ? 1U : 0U) << c.flags;
    if (c.prompt) {
      EXPECT_EQ(Prompt()->buttons.size(), c.buttons) << c.flags;
    }
    EXPECT_EQ(windows.base.opened.size(), c.bundleAtOnce ? 1U : 0U) << c.flags;
  }
  windows.game.opened.clear();
  windows.base.opened.clear();
  EXPECT_TRUE(TransactionUtil::TestTransaction(GOLD, 30, InsufficientFundsPromptSettings::ShowPromptWithBundleButton, Services()));
  EXPECT_TRUE(windows.game.opened.empty()) << "an equal amount is covered";
  // The resource can also be given by name. Here true acts like flags 5: a prompt with one button.
  EXPECT_FALSE(TransactionUtil::TestTransaction(std::string("Gold"), 31, true, Services()));
  ASSERT_EQ(Prompt()->buttons.size(), 1U);
  Prompt()->buttons[0].action();
  EXPECT_EQ(windows.base.opened.size(), 1U) << "GET_GOLD opens the bundles on the player-base stack";
  EXPECT_TRUE(TransactionUtil::TestTransaction(Obtainable{RESOURCE, FOOD, 100}, Services()));
  EXPECT_FALSE(TransactionUtil::TestTransaction(Obtainable{RESOURCE, FOOD, 101}, Services()));
}

// A confirmation is needed only when the amount is strictly greater than the threshold.
TEST_F(TransactionUtilTest, TheGoldThresholdComparesWithTheLowThirtyTwoBitsSigned) {
  struct Case {
    int64_t threshold;
    int64_t amount;
    bool confirm;
  } cases[] = {
      {100, 100, false}, {100, 101, true}, {100, 0, false},
      // 2^32 + 5 reads as 5.
      {(int64_t{1} << 32) + 5, 5, false}, {(int64_t{1} << 32) + 5, 6, true},
      // 0xFFFFFFFF reads as -1: every amount from 0 up needs the confirmation.
      {0xFFFFFFFFLL, 0, true}, {0xFFFFFFFFLL, -1, false},
  };
  for (const auto& c : cases) {
    auto data = std::make_shared<EconomyGameData>(c.threshold);
    const TransactionUtil::Services services{center.get(), data.get(), &windows};
    EXPECT_EQ(TransactionUtil::PremiumThresholdCheck(c.amount, services), c.confirm) << c.threshold << " " << c.amount;
  }
  EXPECT_TRUE(TransactionUtil::PremiumThresholdCheck(std::optional<Obtainable>{}, Services())) << "an unknown price is confirmed";
  EXPECT_EQ(TransactionUtil::GeneratePremiumCost(40, gameData.get()), (Obtainable{RESOURCE, GOLD, 40}));
  // Sums the entries of the requested pair only: 5 + 10 gold, with the 7 food left out.
  EXPECT_EQ(TransactionUtil::GetObtainableQuantity({{RESOURCE, GOLD, 5}, {RESOURCE, FOOD, 7}, {RESOURCE, GOLD, 10}}, RESOURCE, GOLD), 15);
}

}  // namespace
}  // namespace vyk::quillon

#include "screens/economy/inventory/RewardListEntries.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {
namespace {

TEST(RewardListUIDataTest, StateCopyAndEntries) {
  std::vector<data::Obtainable> rewards{{1, 0, 1500}, {1, 2, 3}};
  RewardListUIData window(rewards);
  // Emptying the caller's vector shows whether the window still depends on it.
  rewards.clear();
  EXPECT_EQ(window.rewardList.size(), 2U) << "the window keeps its own copy";
  EXPECT_EQ(window.StateValue(), "AwardState");
  window.SetWindowState("");
  EXPECT_EQ(window.StateValue(), "AwardState");
  window.SetWindowState(RewardListUIData::SAVED_STATE_VALUE);
  EXPECT_EQ(window.StateValue(), "SavedState");
  EXPECT_EQ(window.WindowSceneName(), "RewardListUI");
  EXPECT_EQ(window.WindowStackLayer(), "Popup");
  auto gameData = std::make_shared<economytest::EconomyGameData>();
  // Each reward gives one entry, and an empty list gives an empty result.
  const auto entries = RewardListEntries::RewardEntries(window.rewardList, gameData.get());
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_TRUE(entries[0]->contains("count"));
  EXPECT_TRUE(RewardListEntries::RewardEntries({}, gameData.get()).empty());
}

}  // namespace
}  // namespace vyk::quillon
