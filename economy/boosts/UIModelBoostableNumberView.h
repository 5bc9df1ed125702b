#pragma once
// UIModelBoostableNumberView: a bound label that shows a boostable number (a BoostableInt,
// BoostableFloat or BoostableLong record in its model key) raised by the published boost record.
//
//   ValueViewType      BoostValue: the base value; FinalBoostedValue: the boosted value;
//                      AdditiveBonus / PercentageBonus: the sums that apply (the percentage as
//                      a fraction, 0.25); BaseValuePlusBoost: base + "<color=#RRGGBBAA>(+bonus)
//                      </color>", the base alone when the bonus text is "0".
//   Shorten            the numbers as short amount texts.
//   boostValuePlusColor the bonus colour (green by default).
//
// A value that is not a boostable number shows an empty text, with no TextFormat applied.
// Without a published boost record a number reads unboosted. The text of a boostable number
// then goes into TextFormat as {0} when one is set (a text id is localised first).
//
// Main thread only.

#include <memory>
#include <string>

#include "core/Value.h"
#include "data/core/BoostSharedData.h"
#include "binding/views/UIModelTextView.h"

namespace vyk::quillon::boosts {

enum class BoostedValueViewType : int32_t {
  BoostValue = 0,
  FinalBoostedValue = 1,
  AdditiveBonus = 2,
  PercentageBonus = 3,
  BaseValuePlusBoost = 4,
};

struct BoostColor {
  float r = 0, g = 1, b = 0, a = 1;
};

class UIModelBoostableNumberView : public engine::Cloneable<UIModelBoostableNumberView, UIModelLabelView> {
 public:
  BoostedValueViewType ValueViewType = BoostedValueViewType::FinalBoostedValue;
  bool Shorten = true;
  BoostColor boostValuePlusColor;

  std::string GetText(const BlackboardValueEventData& pEventData) override;

  // The text of one value (before TextFormat); a null record reads every number unboosted.
  static std::string BuildText(const library::Value& pValue, const BoostSharedData* pBoosts,
                               BoostedValueViewType pType, bool pShorten, const BoostColor& pColor);
  // Eight upper-case hexadecimal digits RRGGBBAA, each channel rounded from [0, 1].
  static std::string ToHex(const BoostColor& pColor);
};

}  // namespace vyk::quillon::boosts
