/*
 * Renders a boostable number as text, either plain, boosted, as one of its bonuses, or as base
 * plus a coloured bonus. GetText fetches the current boost record and lets BuildText produce the
 * number, then places it in the view's format. BuildText works from its arguments alone, and Read
 * settles which of the three number kinds it handles.
 */
#include "economy/boosts/UIModelBoostableNumberView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/SaturatingCast.h"
#include "records/StringUtil.h"
#include "data/core/BoostableUtil.h"
#include "data/text/GameText.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::boosts {

namespace {

// The number in the value with its kind; null when the value holds none.
struct Number {
  // Read fills at most one of these three pointers.
  std::shared_ptr<data::BoostableInt> asInt;
  std::shared_ptr<data::BoostableFloat> asFloat;
  std::shared_ptr<data::BoostableLong> asLong;
  // The returned pointer is borrowed and stays valid only as long as this Number holds the record.
  const data::IBoostable* boostable() const {
    if (asInt) return asInt.get();
    if (asFloat) return asFloat.get();
    if (asLong) return asLong.get();
    return nullptr;
  }
};

Number Read(const library::Value& pValue) {
  Number number;
  number.asInt = pValue.AsRecord<data::BoostableInt>();
  if (!number.asInt) number.asFloat = pValue.AsRecord<data::BoostableFloat>();
  if (!number.asInt && !number.asFloat) number.asLong = pValue.AsRecord<data::BoostableLong>();
  return number;
}

std::string FloatText(float pValue) { return library::Value(pValue).ToString(); }

std::string Short(const std::string& pText) {
  if (pText.empty()) return pText;
  float parsed = 0;
  // Text that does not convert to a number is returned unchanged. The value passes through a
  // float, so whole numbers above 16,777,216 may be rounded before they are shortened.
  if (!library::Value(pText).TryConvertTo(parsed)) return pText;
  return GameText::GetAmountStringOf(static_cast<double>(parsed));
}

}  // namespace

std::string UIModelBoostableNumberView::ToHex(const BoostColor& pColor) {
  const auto channel = [](float pChannel) {
    // Clamping keeps each channel within two hex digits: (1, 0.5, 0, 1) gives FF8000FF, as 127.5
    // rounds up to 128, and a channel of 1.2 counts as 1.
    return static_cast<unsigned>(std::lround(std::clamp(pChannel, 0.0F, 1.0F) * 255.0F));
  };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", channel(pColor.r), channel(pColor.g), channel(pColor.b), channel(pColor.a));
}

std::string UIModelBoostableNumberView::BuildText(const library::Value& pValue, const BoostSharedData* pBoosts,
                                                  BoostedValueViewType pType, bool pShorten, const BoostColor& pColor) {
  const Number number = Read(pValue);
  const data::IBoostable* boostable = number.boostable();
  if (boostable == nullptr) return {};
  // An empty record stands in for a missing one, so the branches below need no null checks.
  const BoostSharedData empty;
  const BoostSharedData& boosts = pBoosts != nullptr ? *pBoosts : empty;
  const auto base = [&]() -> std::string {
    if (number.asInt) return std::to_string(number.asInt->Value);
    if (number.asFloat) return FloatText(number.asFloat->Value);
    // The long needs no test of its own, because the early return above guarantees that one of the
    // three kinds is set.
    return std::to_string(number.asLong->Value);
  };
  const auto boosted = [&]() -> std::string {
    if (number.asInt) return std::to_string(boosts.GetBoostedNumber(*number.asInt));
    if (number.asFloat) return FloatText(boosts.GetBoostedNumber(*number.asFloat));
    return std::to_string(boosts.GetBoostedNumber(*number.asLong));
  };
  std::string text;
  switch (pType) {
    case BoostedValueViewType::BoostValue:
      text = base();
      break;
    case BoostedValueViewType::FinalBoostedValue:
      text = boosted();
      break;
    case BoostedValueViewType::AdditiveBonus:
    case BoostedValueViewType::PercentageBonus: {
      int64_t additive = 0;
      float percent = 0;
      boosts.GetBoostedValues(*boostable, additive, percent);
      text = pType == BoostedValueViewType::AdditiveBonus ? std::to_string(additive) : FloatText(percent);
      break;
    }
    case BoostedValueViewType::BaseValuePlusBoost: {
      std::string baseText;
      std::string bonusText;
      if (number.asInt) {
        baseText = std::to_string(number.asInt->Value);
        // Widening to 64 bits before subtracting keeps the difference of two distant ints from
        // overflowing.
        bonusText = std::to_string(static_cast<int64_t>(boosts.GetBoostedNumber(*number.asInt)) - number.asInt->Value);
      } else if (number.asFloat) {
        baseText = FloatText(number.asFloat->Value);
        bonusText = FloatText(boosts.GetBoostedNumber(*number.asFloat) - number.asFloat->Value);
      } else {
        baseText = std::to_string(number.asLong->Value);
        // Longs have no wider type to move to, so the subtraction is done unsigned, where wrapping
        // is defined, and then cast back.
        const auto difference = static_cast<uint64_t>(boosts.GetBoostedNumber(*number.asLong)) -
                                static_cast<uint64_t>(number.asLong->Value);
        bonusText = std::to_string(static_cast<int64_t>(difference));
      }
      // Both parts are shortened here, one by one, because Short could not read the combined text
      // with its colour tag as a number.
      if (pShorten) {
        baseText = Short(baseText);
        bonusText = Short(bonusText);
      }
      // A base of 100 boosted to 120 shows 100 followed by a coloured (+20); a bonus whose text is
      // 0 shows the base alone.
      if (bonusText == "0") return baseText;
      return fmt::format("{}<color=#{}>(+{})</color>", baseText, ToHex(pColor), bonusText);
    }
  }
  return pShorten ? Short(text) : text;
}

std::string UIModelBoostableNumberView::GetText(const BlackboardValueEventData& pEventData) {
  std::shared_ptr<BoostSharedData> boosts;
  // Without game systems or a data center, boosts stays null, which BuildText accepts.
  if (auto* systems = UIModelContextBase::GameSystems(); systems != nullptr && systems->DataCenter()) {
    boosts = BoostableUtil::GetBoostData(*systems->DataCenter());
  }
  // A value that is not a boostable number shows nothing at all: not even the format's own words.
  if (Read(pEventData.value).boostable() == nullptr) return {};
  const std::string text = BuildText(pEventData.value, boosts.get(), ValueViewType, Shorten, boostValuePlusColor);
  if (TextFormat.empty()) return text;
  UIModelContextBase* context = GetModel();
  // TextFormat may be a localization id or the pattern itself. Without a model, or when the model
  // does not know the id, it is used literally: "{0}/h" with 120 gives "120/h".
  const std::string format =
      context != nullptr && context->HasLocID(TextFormat) ? context->GetLocText(TextFormat, false) : TextFormat;
  return StringUtil::SubstituteString(format, "{0}", text, nullptr);
}

}  // namespace vyk::quillon::boosts
