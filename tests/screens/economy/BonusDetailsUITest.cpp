// The bonus details popup opened on the current game stack: its sample rows under their headers,
// the row texts and gradient tints, and the row components on their own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "platform/engine/Random.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using boosts::BonusDetailsHeaderItem;
using boosts::BonusDetailsItem;
using boosts::BonusDetailsUI;
using boosts::BonusDetailsUIData;

// ValueText is called without a window here. The cases cover zero, which takes no sign, both
// signs, grouping in thousands and rounding to two places.
TEST(BonusDetailsItemText, TheValueHasTwoDecimalsAPercentSignAndAPlusAboveZero) {
  // Expected texts from python3: format(float32(v), ',.2f'), "+" for v > 0.
  struct Case {
    // The value is a float, so rounding works on the nearest binary number and not on the literal.
    // 999.995F is held as about 999.994995, which is why its text ends in .99 and not in 1,000.00.
    float value;
    const char* text;
  } cases[] = {
      {77.45F, "+77.45%"}, {0.0F, "0.00%"},  {-3.5F, "-3.50%"}, {100.0F, "+100.00%"},
      {0.005F, "+0.00%"},  // 0.004999999888... rounds down, yet it is above 0
      {12.345F, "+12.35%"},  // 12.345000267...
      // Group separators of the invariant number format.
      {1234.5F, "+1,234.50%"}, {-12345.678F, "-12,345.68%"}, {1000000.0F, "+1,000,000.00%"},
      {12.5F, "+12.50%"}, {-3.0F, "-3.00%"}, {999.995F, "+999.99%"},
  };
  for (const Case& c : cases) EXPECT_EQ(BonusDetailsItem::ValueText(c.value), c.text) << c.value;
}

class BonusDetailsUITest : public GameWindowFixture {
 protected:
  // The base fixture is set up first. The scenes and the text are in place before a test calls
  // Open.
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    // This is the one text the fixture supplies, so a label that reads "Idle" must have been
    // filled through this key.
    testing::UseTexts({{"MARCHING_ACTION_IDLE", "Idle"}});
  }
  // Undoes SetUp in reverse: the texts go first, then the base fixture, so that no text carries
  // over into the next test.
  void TearDown() override {
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Opens the popup and lets the stack settle before looking it up by its layer. Callers check the
  // result for null before they use it.
  BonusDetailsUI* Open() {
    Stack()->OpenWindow(std::make_shared<BonusDetailsUIData>());
    Settle();
    return Top<BonusDetailsUI>(BonusDetailsUIData::LAYER_NAME);
  }
  // The rows under the item root in sibling order, each a header (true) or a bonus row (false).
  static std::vector<engine::GameObject*> Rows(BonusDetailsUI* pWindow) {
    std::vector<engine::GameObject*> rows;
    engine::Transform* root = pWindow->ItemRoot();
    // Inactive children are taken as well. A hidden template left under this root would therefore
    // count as a row and fail the activeSelf check in the test below.
    for (int32_t i = 0; i < root->childCount(); ++i) rows.push_back(root->GetChild(i)->gameObject());
    return rows;
  }
};

TEST_F(BonusDetailsUITest, EachHeaderIsFollowedByItsSampleRowsWithAlternatingGradients) {
  // The seed is set before the window opens because the sample counts are drawn while it fills.
  // Seeding after Open would leave the layout to whatever state came before.
  engine::Random::InitState(7);
  BonusDetailsUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto rows = Rows(window);
  ASSERT_FALSE(rows.empty());
  ASSERT_NE(rows.front()->GetComponent<BonusDetailsHeaderItem>(), nullptr) << "a header comes first";
  size_t headers = 0;
  int32_t underHeader = 0;
  // A group's size is known only when the next header or the end of the list is reached. For
  // header, 3 rows, header, 4 rows, the second header stores 3 and the line after the loop stores
  // 4.
  std::vector<int32_t> groupSizes;
  for (engine::GameObject* row : rows) {
    EXPECT_TRUE(row->activeSelf());
    if (auto* header = row->GetComponent<BonusDetailsHeaderItem>()) {
      ++headers;
      EXPECT_EQ(header->BonusHeaderLabel()->text(), "Idle");
      // The first header has no group before it, so nothing is stored for it. Without this
      // condition a size of 0 would be stored and fail the lower bound.
      if (headers > 1) groupSizes.push_back(underHeader);
      underHeader = 0;
      continue;
    }
    auto* item = row->GetComponent<BonusDetailsItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->BonusNameLabel()->text(), "Idle");
    EXPECT_EQ(item->BonusValueLabel()->text(), "+77.45%");
    // underHeader still holds the number of rows already passed in this group. The first row (0)
    // expects 0.1567, the second (1) 0.3137, the third (2) 0.1567 again, and each header restarts
    // the pattern.
    const float alpha = underHeader % 2 == 1 ? 0.3137F : 0.1567F;
    for (engine::Image* gradient : {item->LeftGradient(), item->RightGradient()}) {
      const engine::Vector4 tint = gradient->color();
      EXPECT_EQ(tint.x, 1.0F);
      EXPECT_EQ(tint.y, 1.0F);
      EXPECT_EQ(tint.z, 1.0F);
      // The comparison is exact, so the window has to use the very same float constants. A value
      // that is merely close fails.
      EXPECT_EQ(tint.w, alpha) << "row " << underHeader;
    }
    ++underHeader;
  }
  // Stores the last group, which no further header closes.
  groupSizes.push_back(underHeader);
  EXPECT_GE(headers, 3u);
  EXPECT_LE(headers, 5u);
  for (int32_t size : groupSizes) {
    EXPECT_GE(size, 3);
    EXPECT_LE(size, 5);
  }
  EXPECT_EQ(window->HeaderCollection()->Count(), headers);
  EXPECT_FALSE(window->HeaderItemTemplate()->activeSelf()) << "the templates stay hidden";
  EXPECT_FALSE(window->ItemTemplate()->activeSelf());
}

TEST_F(BonusDetailsUITest, TheCountsAreDrawnFromThreeToFive) {
  // The header counts of many openings: the engine's draw with its upper end excluded.
  std::set<size_t> seen;
  // The seeds are fixed, so each run sees the same draws. A change in how many numbers are drawn
  // before the header count can change the set collected here.
  for (int32_t seed = 1; seed <= 24; ++seed) {
    engine::Random::InitState(seed);
    BonusDetailsUI* window = Open();
    ASSERT_NE(window, nullptr);
    seen.insert(window->HeaderCollection()->Count());
    // Each header brings 3 to 5 rows, so the total is bounded by the header count: 3 headers allow
    // 9 to 15 rows, 5 headers allow 15 to 25.
    EXPECT_GE(window->ItemCollection()->Count(), 3 * window->HeaderCollection()->Count());
    EXPECT_LE(window->ItemCollection()->Count(), 5 * window->HeaderCollection()->Count());
    // Each opening is closed and settled before the next seed, so that Open finds the new window
    // and not one left from the previous round.
    window->CloseWindow();
    Settle();
  }
  // The set must match exactly. A 6 would mean the upper end is included, and a missing value
  // would mean the range is narrower.
  EXPECT_EQ(seen, (std::set<size_t>{3, 4, 5}));
}

TEST_F(BonusDetailsUITest, TheRowCollectionAppendsInOrderAndClearDestroysRows) {
  engine::GameObject* container = engine::GameObject::CreateUI("Container");
  engine::GameObject* row = BonusDetailsHeaderItem::BuildTemplate(container->transform(), "Row");
  // The row is made inactive before anything is appended, so the state check below can tell that a
  // copy takes over the template's state.
  row->SetActive(false);
  UICollection<BonusDetailsHeaderItem> forward(row, container->transform());
  BonusDetailsHeaderItem* first = forward.AppendItem();
  BonusDetailsHeaderItem* second = forward.AppendItem();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "a row keeps the template's state; its component shows it";
  EXPECT_EQ(container->transform()->GetChild(container->transform()->childCount() - 1), second->transform());
  forward.Clear();
  EXPECT_EQ(forward.Count(), 0u);
  // Both rows are still read after Clear, so a destroyed object has to stay readable for at least
  // this long.
  EXPECT_TRUE(first->gameObject()->IsDestroyed());
  EXPECT_TRUE(second->gameObject()->IsDestroyed());

  // The third argument turns the order round: a new row goes to the front of the container instead
  // of the end.
  UICollection<BonusDetailsHeaderItem> reversed(row, container->transform(), true);
  BonusDetailsHeaderItem* front = reversed.AppendItem();
  EXPECT_EQ(container->transform()->GetChild(0), front->transform());
  // With no row to copy, AppendItem returns null, so callers must be ready for a null item.
  UICollection<BonusDetailsHeaderItem> empty(static_cast<engine::GameObject*>(nullptr), container->transform());
  EXPECT_EQ(empty.AppendItem(), nullptr);
  // The container was made outside the window stack, so the test has to destroy it itself.
  engine::DestroyImmediate(container);
}

}  // namespace
}  // namespace vyk::quillon::gametest
