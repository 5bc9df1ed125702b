/*
 * Turns a bound number into label text and, when AnimationTime is set, counts from the old number
 * to the new one over several frames. GetText records start and goal when a value arrives and
 * returns the starting text; Update then advances the count and sets the text itself. Both build
 * their text with Written and Formatted and share the same timer.
 */
#include "binding/views/UIModelNumberLabelView.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/Time.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "records/StringUtil.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

std::string UIModelNumberLabelView::Written(double pNumber) const {
  const double scaled = pNumber * static_cast<double>(Multiplier) + static_cast<double>(OffsetToAddAfterMultiply);
  return Shorten ? GameText::GetAmountStringOf(scaled) : library::Value(scaled).ToString();
}

std::string UIModelNumberLabelView::Formatted(const std::string& pNumber, std::optional<double> pSeconds) const {
  if (TextFormat.empty()) return pNumber;
  UIModelContextBase* context = GetModel();
  if (context != nullptr && context->HasLocID(TextFormat)) return context->GetSubstitutedLocText(TextFormat, {"{0}"}, {pNumber});
  if (TextFormat.find("{0}") != std::string::npos) return StringUtil::SubstituteString(TextFormat, "{0}", pNumber, nullptr);
  if (TextFormat.find("{0AsTime}") != std::string::npos) {
    // The time form uses the number before Multiplier and offset, cut to whole seconds: 90.7
    // counts as 90, and text that is no number as 0.
    const auto seconds = static_cast<int64_t>(std::trunc(pSeconds.value_or(0.0)));
    return StringUtil::SubstituteString(TextFormat, "{0AsTime}", GameText::GetTimeAmountStringFrom(seconds), nullptr);
  }
  return "Bad Loc Reference: [" + TextFormat + "]";
}

std::string UIModelNumberLabelView::GetText(const BlackboardValueEventData& pEventData) {
  std::string text;
  if (!pEventData.UnBoxValueAs(text)) return {};
  const std::optional<double> parsed = library::TryParseDouble(text);
  std::string number = library::TextMarkup::EscapeLinks(text);  // as it came
  if (AnimationTime > 0) {
    if (parsed) {
      // A value arriving mid-count restarts from the previous goal: while 100 to 150 is running, a
      // new 200 counts from 150.
      if (animationTimer > 0) fromNumber = toNumber;
      toNumber = *parsed;
      if (!fromNumber) fromNumber = *parsed;
      if (*fromNumber != *toNumber) animationTimer = 0;
      number = Written(*fromNumber);
    }
  } else if (Shorten && parsed) {
    number = Written(*parsed);
  }
  return Formatted(number, parsed);
}

void UIModelNumberLabelView::Update() {
  if (AnimationTime <= 0 || !toNumber || !fromNumber || *toNumber == *fromNumber) return;
  animationTimer += library::Time::Default().DeltaTime();
  const double progress = std::clamp(static_cast<double>(animationTimer / AnimationTime), 0.0, 1.0);
  // Halfway through AnimationTime, a count from 100 to 150 shows 125 before scaling.
  const double n = std::ceil(*fromNumber + (*toNumber - *fromNumber) * progress);
  SetText(Formatted(Written(n), n));
  if (animationTimer >= AnimationTime) {
    animationTimer = 0;
    fromNumber = toNumber;
  }
}

void UIModelNumberLabelView::OnEnable() {
  // The next number received then counts up from zero instead of from the last goal.
  if (AnimateFromZero) fromNumber = 0.0;
  animationTimer = 0;
  UIModelLabelView::OnEnable();
}

void UIModelNumberLabelView::OnDisable() {
  if (AnimateFromZero) fromNumber = 0.0;
  animationTimer = 0;
  UIModelLabelView::OnDisable();
}

}  // namespace vyk::quillon
