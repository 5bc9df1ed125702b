/*
 * Checks the arithmetic behind a resource entry's two sliders and its unprotected amount, then
 * runs a live entry against a fake clock. The arithmetic is called through static functions with
 * plain numbers. The live test publishes an inventory, activates the entry and reads back the keys
 * that the entry writes into its model context. A changed inventory is not enough to change those
 * keys: the fake time must pass a second and a frame must run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/DataCenter.h"
#include "data/core/GameVariablesGameData.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "screens/economy/inventory/PlayerResourceUI.h"
#include "tests/app/FakeTime.h"
#include "tests/binding/BindingFixture.h"
#include "tests/economy/InventoryTestSupport.h"

namespace vyk::quillon {
namespace {

// The protected slider is amount / protected, capped at 1; the overflow slider is the excess
// divided by protected times the multiplier. With 1000 protected and 0.2, an amount of 1500 gives
// 500 / 200 = 2.5. The passed default comes back when the amount sits exactly at the protected one
// or when nothing is protected.
TEST(PlayerResourceUITest, SlidersAgainstTheProtectedAmount) {
  constexpr int64_t P = 1000;
  struct Case {
    int64_t amount;
    int64_t protectedAmount;
    float overflowDefault;
    float protectedValue;
    float overflowValue;
  };
  const Case cases[] = {
      {P, P, 1.0F, 1.0F, 1.0F},              // at P, first shown: the default
      {P, P, 0.0F, 1.0F, 0.0F},              // at P, refreshed
      {1200, P, 0.0F, 1.0F, 1.0F},           // 1.2 P
      {1500, P, 0.0F, 1.0F, 2.5F},           // 1.5 P: not clamped
      {500, P, 0.0F, 0.5F, 0.0F},            // below P
      {500, 0, 0.0F, 0.0F, 0.0F},            // no protection
      {500, 0, 1.0F, 0.0F, 1.0F},            // no protection, first shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    const auto sliders = PlayerResourceUI::SliderValues(c.amount, c.protectedAmount, 0.2F, c.overflowDefault);
    EXPECT_FLOAT_EQ(sliders.protectedValue, c.protectedValue);
    EXPECT_FLOAT_EQ(sliders.overflowValue, c.overflowValue);
  }
  // A zero multiplier would make the divisor 0, so the result must be a plain 0 rather than
  // infinity.
  EXPECT_FLOAT_EQ(PlayerResourceUI::SliderValues(1500, P, 0.0F, 0.0F).overflowValue, 0.0F) << "no multiplier";
}

TEST(PlayerResourceUITest, UnprotectedAmountsStayWholeIn64Bits) {
  EXPECT_EQ(PlayerResourceUI::UnprotectedAmount(400, 1000), 0);
  EXPECT_EQ(PlayerResourceUI::UnprotectedAmount(1000, 1000), 0);
  // Above 2^24 a float would round; the amount stays exact.
  EXPECT_EQ(PlayerResourceUI::UnprotectedAmount(16'777'217 + 1000, 1000), 16'777'217);
  // A negative protected amount must not be subtracted, since max - (-1) would overflow int64_t.
  EXPECT_EQ(PlayerResourceUI::UnprotectedAmount(std::numeric_limits<int64_t>::max(), -1), std::numeric_limits<int64_t>::max());
}

// The economy data with "ProtectedFood" 1000.
class ProtectedData final : public economytest::EconomyGameData {
 public:
  ProtectedData() {
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "ProtectedFood",
        data::PlayerVariable("ProtectedFood", 1, std::make_shared<data::BoostableLong>(1000, std::vector<int32_t>{}, "")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
};

class PlayerResourceEntryTest : public testing::BindingFixture {};

TEST_F(PlayerResourceEntryTest, TheEntryWritesOnChangeAtMostOnceASecond) {
  auto center = std::make_shared<library::DataCenter>();
  auto inventory = std::make_shared<InventorySharedDataInternal>();
  inventory->UpdateObtainable(1, 0, 1200, 0.0F, 0.0F);
  auto published = center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY,
                                                                    std::shared_ptr<InventorySharedData>(inventory));
  library::testing::FakeTime time;
  engine::GameObject* object = MakeUI("Food");
  // Stays inactive until its context, data and clock are assigned, so activation already finds
  // them and writes the first values before a frame runs.
  object->SetActive(false);
  auto* context = object->AddComponent<UIModelContextBase>();
  auto* entry = object->AddComponent<PlayerResourceUI>();
  entry->modelContextBase = context;
  entry->ResourceTypeReference = "Food";
  entry->DataCenter = center;
  entry->gameData = std::make_shared<ProtectedData>();
  entry->timeControl = &time;
  object->SetActive(true);
  const auto read = [&](const char* pKey) {
    library::Value value;
    context->SearchWithKey(pKey, value, false);
    return value;
  };
  EXPECT_EQ(read("calculatedValue").ToInt64(), 1200);
  EXPECT_FLOAT_EQ(static_cast<float>(read("ProtectedSliderValue").ToDouble()), 1.0F);
  EXPECT_FLOAT_EQ(static_cast<float>(read("OverFlowSliderValue").ToDouble()), 1.0F) << "1.2 P with the multiplier 0.2";

  // The first frame refreshes (the entry starts a second behind); the amount has not moved.
  time.time = 0.1F;
  Frame();
  inventory->UpdateObtainable(1, 0, 1500, 0.0F, 0.0F);
  published->NotifyChange();
  // The last refresh ran at 0.1, so 0.6 is only 0.5 s later, while 1.2 is 1.1 s later.
  time.time = 0.6F;
  Frame();
  EXPECT_EQ(read("calculatedValue").ToInt64(), 1200) << "not before a second has passed";
  time.time = 1.2F;
  Frame();
  EXPECT_EQ(read("calculatedValue").ToInt64(), 1500);
  EXPECT_FLOAT_EQ(static_cast<float>(read("OverFlowSliderValue").ToDouble()), 2.5F);
  // The -1 marks the key: the frames at 2.5 and 3.6 each come over a second after the previous
  // refresh, so a rewrite of 1500 would erase it.
  context->SetValue("calculatedValue", library::Value(int64_t{-1}));
  time.time = 2.5F;
  Frame();
  time.time = 3.6F;
  Frame();
  EXPECT_EQ(read("calculatedValue").ToInt64(), -1) << "an unchanged amount writes nothing";
}

}  // namespace
}  // namespace vyk::quillon
