/*
 * Checks the texts that BuildText gives for boostable int, long and float records by running one
 * table of cases, with two player boosts in a shared record, then the reading without that record
 * and the hex form of a color.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/boosts/UIModelBoostableNumberView.h"

namespace vyk::quillon {
namespace {

using boosts::BoostColor;
using boosts::BoostedValueViewType;
using boosts::UIModelBoostableNumberView;

TEST(BoostableNumberViewTest, TextsByViewType) {
  BoostSharedData record;
  // Boost 1 adds 5 and half again, boost 2 adds 5 with no percentage. Each number names the boosts
  // it takes by id, so an empty id list stays at its base.
  record.SetPlayerBoost(data::Boost(1, 5, 0.5F));
  record.SetPlayerBoost(data::Boost(2, 5, 0.0F));
  const auto number = [](auto pRecord) { return library::Value::Record(pRecord); };
  const auto ten = number(std::make_shared<data::BoostableInt>(10, std::vector<int32_t>{1}, "Player"));
  const auto plusFive = number(std::make_shared<data::BoostableInt>(10, std::vector<int32_t>{2}, "Player"));
  const auto plain = number(std::make_shared<data::BoostableLong>(10, std::vector<int32_t>{}, "Player"));
  const auto single = number(std::make_shared<data::BoostableFloat>(2.5F, std::vector<int32_t>{1}, "Player"));
  struct Case {
    library::Value value;
    BoostedValueViewType type;
    std::string text;
  } cases[] = {
      {ten, BoostedValueViewType::FinalBoostedValue, "22"},  // (10 + 5) * 1.5 = 22.5
      {ten, BoostedValueViewType::BoostValue, "10"},
      {ten, BoostedValueViewType::AdditiveBonus, "5"},
      {ten, BoostedValueViewType::PercentageBonus, "0.5"},
      {plusFive, BoostedValueViewType::BaseValuePlusBoost, "10<color=#00FF00FF>(+5)</color>"},
      {plain, BoostedValueViewType::BaseValuePlusBoost, "10"},
      {single, BoostedValueViewType::FinalBoostedValue, "11.25"},  // (2.5 + 5) * 1.5
      {library::Value(int32_t{10}), BoostedValueViewType::FinalBoostedValue, ""},
      {library::Value(), BoostedValueViewType::BaseValuePlusBoost, ""},
  };
  // A bare int 10 and an empty value are no boostable records, so both give an empty text instead
  // of "10".
  for (const auto& c : cases) {
    EXPECT_EQ(UIModelBoostableNumberView::BuildText(c.value, &record, c.type, false, BoostColor{}), c.text)
        << static_cast<int>(c.type) << " " << c.text;
  }
  EXPECT_EQ(UIModelBoostableNumberView::BuildText(ten, nullptr, BoostedValueViewType::FinalBoostedValue, false, {}), "10")
      << "without a boost record the number reads unboosted";
  // Each channel is scaled to 255 and rounded: 0.5 gives 127.5, which reads 80.
  EXPECT_EQ(UIModelBoostableNumberView::ToHex(BoostColor{1.0F, 0.5F, 0.0F, 1.0F}), "FF8000FF");
}

}  // namespace
}  // namespace vyk::quillon
