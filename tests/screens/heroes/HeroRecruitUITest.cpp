// The recruit window on a game stack: the price test before a draw, the coin and gold buttons,
// presses while a draw is open, a failed draw, and the inert third button.
#include <gtest/gtest.h>

#include "platform/engine/Button.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "economy/store/GachaManager.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/heroes/HeroRecruitUI.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

// Amounts are keyed by type and subtype; the tests use {1, 4} for coins and {1, 5} for gold. A
// pair that was never set counts as 0, and holding something means having more than 0 of it.
class Purse final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSub) const override { return GetObtainableQuantity(pType, pSub) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSub) const override {
    const auto found = amounts.find({pType, pSub});
    return found == amounts.end() ? 0 : found->second;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> amounts;
};

// Records the name of each draw asked for and returns a task that stays unfinished until the test
// ends it through open. Only the latest task is kept, so a test must finish one draw before it
// starts another it wants to answer.
class Draws final : public IGachaManager {
 public:
  std::shared_ptr<DrawTask> RunGacha(const std::string& pGachaNameId) override {
    asked.push_back(pGachaNameId);
    open = runner->CreateDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>();
    return open;
  }
  std::shared_ptr<library::TaskRunner> runner;
  std::vector<std::string> asked;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>> open;
};

// Opens the recruit window over a purse and a draw manager that the test controls. Tests change
// the purse while the window is already open, so a press has to look up the amount at that moment.
class HeroRecruitUITest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // RunGacha creates its task through this runner, so it has to be set before a button can be
    // pressed.
    draws->runner = h.taskRunner;
    container.BindInstance<IGachaManager>(draws);
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(purse));
    HeroWindowScenes::Register();
    RewardListUI::RegisterScene();
    // The bindings, the inventory data and the scenes are all in place before the window opens,
    // and the frames that follow let it appear before Top looks it up.
    Stack()->OpenWindow(std::make_shared<HeroRecruitUIData>());
    Settle(20);
    window = Top<HeroRecruitUI>("HUD");
  }
  // A press on the draw button of that index (each button is a control of the window's list).
  void Press(int pIndex) {
    UIModelContextBase* button = window->Buttons().at(static_cast<size_t>(pIndex));
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(button->GetComponent<engine::Button>(), nullptr) << "the draw button is a control";
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
  }

  std::shared_ptr<Purse> purse = std::make_shared<Purse>();
  std::shared_ptr<Draws> draws = std::make_shared<Draws>();
  HeroRecruitUI* window = nullptr;
};

TEST_F(HeroRecruitUITest, TheCoinButtonAsksItsDrawOnlyWhenThePlayerCanPay) {
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Buttons().size(), 3U);
  // One coin below the price, then exactly the price further down: together they fix the test as
  // "at least 100".
  purse->amounts[{1, 4}] = 99;
  Press(0);
  EXPECT_TRUE(draws->asked.empty()) << "99 coins do not pay 100";
  Settle(5);
  PromptUI* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr) << "the insufficient-resources prompt";
  prompt->CloseWindow();
  Settle(5);
  purse->amounts[{1, 4}] = 100;
  Press(0);
  EXPECT_EQ(draws->asked, (std::vector<std::string>{"silverMerc"}));
  // The first draw's task is still open here, and that alone must stop the second press, since the
  // purse still holds 100.
  Press(0);
  EXPECT_EQ(draws->asked.size(), 1U) << "a second press before the answer does nothing";
  // Finishing the task with one reward ends the rolling state and brings up the reward list.
  draws->open->Set(std::make_shared<const std::vector<data::Obtainable>>(std::vector<data::Obtainable>{{3, 7, 1}}));
  Settle(20);
  EXPECT_FALSE(window->IsRollingGacha());
  ASSERT_NE(Top<RewardListUI>("Popup"), nullptr) << "the rewards are shown";
}

TEST_F(HeroRecruitUITest, TheGoldButtonTestsGoldAndAFailedDrawUnlocksTheButtons) {
  ASSERT_NE(window, nullptr);
  // 500 coins would cover the number 100, so the refusal shows that the button looks at its own
  // currency.
  purse->amounts[{1, 4}] = 500;
  Press(1);
  EXPECT_TRUE(draws->asked.empty()) << "coins do not pay the gold price";
  purse->amounts[{1, 5}] = 100;
  Press(1);
  // This has to stop the test on failure, because open is null until a draw has been asked for and
  // the next line uses it.
  ASSERT_EQ(draws->asked, (std::vector<std::string>{"goldMerc"}));
  draws->open->SetException(std::make_exception_ptr(std::runtime_error("draw refused")));
  Settle(4);
  EXPECT_FALSE(window->IsRollingGacha()) << "a failed draw does not lock the window";
  // The gold was not reduced by the failed draw, so the second request depends only on the window
  // having unlocked.
  Press(1);
  EXPECT_EQ(draws->asked.size(), 2U);
}

// Each draw button shows its name and its price, in the order the window makes them.
TEST_F(HeroRecruitUITest, EachDrawButtonShowsItsNameAndPrice) {
  ASSERT_NE(window, nullptr);
  Settle(2);
  const auto buttons = window->Buttons();
  ASSERT_EQ(buttons.size(), 3U);
  const std::vector<std::pair<std::string, std::string>> expected{{"[silverMerc]", "100"}, {"[goldMerc]", "100"}, {"[placeholder]", "999"}};
  // The index ties each button to its draw, and Press relies on the same order: 0 is coins, 1 is
  // gold, 2 is the inert one.
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(buttons[i]->gameObject()->activeInHierarchy());
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*buttons[i]->transform(), HeroRecruitUI::BUTTON_NAME), expected[i].first);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*buttons[i]->transform(), HeroRecruitUI::BUTTON_COST), expected[i].second);
  }
}

TEST_F(HeroRecruitUITest, TheThirdButtonDoesNothingWhateverThePlayerHolds) {
  ASSERT_NE(window, nullptr);
  // 100000 is far above the 999 the button shows, so a lack of coins cannot be why nothing is
  // asked.
  purse->amounts[{1, 4}] = 100000;
  Press(2);
  EXPECT_TRUE(draws->asked.empty());
  EXPECT_FALSE(window->IsRollingGacha());
  // Starting from "x" makes the check fail if the search leaves the variable untouched.
  std::string key = "x";
  window->Buttons()[2]->SearchWithKey("gotchaKey", key, false);
  EXPECT_EQ(key, "");
}

}  // namespace
}  // namespace vyk::quillon
