// The rewards popup on the real window stacks: its entries and state, closing when empty, the
// finished-animation event at the last finish, and the window-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screens/economy/inventory/RewardListUI.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon {
namespace {

using gametest::GameWindowFixture;

class RewardListUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    RewardListUI::RegisterScene();
    testing::UseTexts({});
  }
  void TearDown() override {
    GameText::Reset();
    GameWindowFixture::TearDown();
  }
  // Opens the popup on the current game stack and lets it settle; null when it is not there.
  RewardListUI* Open(std::vector<data::Obtainable> pRewards, const std::string& pState = "") {
    auto data = std::make_shared<RewardListUIData>(std::move(pRewards));
    if (!pState.empty()) data->SetWindowState(pState);
    Stack()->ShuffleOpen(data);
    Settle();
    return Top<RewardListUI>(RewardListUIData::LAYER_NAME);
  }
  static std::vector<std::string> Counts(RewardListUI* pPopup) {
    std::vector<std::string> counts;
    for (engine::GameObject* item : pPopup->ItemCollection()->GetItems()) {
      counts.push_back(item->transform()->Find("Count")->gameObject()->GetComponent<engine::Text>()->text());
    }
    return counts;
  }
  static std::string State(RewardListUI* pPopup) { return gametest::Read<std::string>(pPopup->Context(), "State"); }
};

TEST_F(RewardListUITest, ShowsOneEntryPerRewardInOrderWithItsState) {
  struct Case {
    std::string windowState;
    std::string shown;
  };
  for (const Case& c : {Case{"", "AwardState"}, Case{"SavedState", "SavedState"}, Case{"Other", "Other"}}) {
    RewardListUI* popup = Open({{1, 0, 25000}, {1, 2, 3}, {0, 7, 1}}, c.windowState);
    ASSERT_NE(popup, nullptr) << c.windowState;
    EXPECT_EQ(Counts(popup), (std::vector<std::string>{"25k", "3", "1"})) << "the game's amount texts";
    EXPECT_EQ(State(popup), c.shown) << c.windowState;
    EXPECT_TRUE(popup->IsShowingWindow());
    popup->CloseWindow();
    Settle();
    EXPECT_EQ(Top<RewardListUI>(RewardListUIData::LAYER_NAME), nullptr);
  }
}

TEST_F(RewardListUITest, APopupWithoutRewardsClosesItself) {
  EXPECT_EQ(Open({}), nullptr);
  // The next popup is not held up by it.
  ASSERT_NE(Open({{1, 0, 5}}), nullptr);
}

// Each shown entry grows in and then reports its finish: when the last of three has, the popup
// raises its finished-animation event, once.
TEST_F(RewardListUITest, TheFinishedAnimationEventIsRaisedOnceWhenAllEntriesHaveGrownIn) {
  Stack()->ShuffleOpen(std::make_shared<RewardListUIData>(std::vector<data::Obtainable>{{1, 0, 1}, {1, 1, 2}, {1, 2, 3}}));
  RewardListUI* popup = nullptr;
  for (int frame = 0; frame < 12 && popup == nullptr; ++frame) {
    h.Frame();
    popup = Top<RewardListUI>(RewardListUIData::LAYER_NAME);
  }
  ASSERT_NE(popup, nullptr);
  int finished = 0;
  popup->OnRewardElementsFinishedTweening.AddListener([&] { ++finished; });
  const auto items = popup->ItemCollection()->GetItems();
  ASSERT_EQ(items.size(), 3U);
  EXPECT_EQ(finished, 0) << "still growing in";
  for (int frame = 0; frame < 20 && finished == 0; ++frame) h.Frame();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(popup->IsShowingWindow());
  for (engine::GameObject* item : items) EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0F);
  h.Frames(20);
  EXPECT_EQ(finished, 1) << "raised once";
}

TEST_F(RewardListUITest, AWindowOutIsAnnouncedAndTheTimerGoesWithTheWindow) {
  RewardListUI* popup = Open({{1, 0, 1}});
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsTimerRunning()) << "armed at window-in";
  int outs = 0;
  popup->OnWindowOut.AddListener([&] { ++outs; });
  const engine::Ref<RewardListUI> held = popup;
  popup->CloseWindow();
  h.Frame();
  EXPECT_EQ(outs, 1);
  // The closed popup is destroyed with its timer (it is not pooled); while it still exists, it
  // neither shows nor times.
  if (RewardListUI* still = held.Get()) {
    EXPECT_FALSE(still->IsShowingWindow());
    EXPECT_FALSE(still->IsTimerRunning());
  }
}

}  // namespace
}  // namespace vyk::quillon
