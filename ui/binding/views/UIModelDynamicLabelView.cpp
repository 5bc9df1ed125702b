/*
 * Produces the text of a label from a text id and, when the bound model carries a boost, fills
 * that boost's numbers into placeholders. GetText picks one of three sources: the raw id with
 * links escaped, the text with wildcards substituted, or the plain game text. The result then goes
 * through the optional TextFormat.
 */
#include "ui/binding/views/UIModelDynamicLabelView.h"

#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "data/BoostableNumber.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

namespace {
// Keys and values are matched by position, so the pushes below must stay in the order of the key
// list.
bool BoostWildCards(const data::Boost& pBoost, std::vector<std::string>& pKeys, std::vector<std::string>& pValues) {
  const auto a = static_cast<float>(pBoost.additive);
  const float p = pBoost.percent;
  // The percentage scales a positive additive part and otherwise stands alone: additive 10 with
  // percent 0.5 gives 10 + 10 * 0.5 = 15, while additive 0 with percent 0.25 gives 0.25.
  const float m = pBoost.additive > 0 ? a : 1.0f;
  const float value = a + m * p;
  auto amount = [](double pNumber) { return GameText::GetAmountStringOf(pNumber); };
  pKeys.insert(pKeys.end(), {"{Value}", "{Boost:Additive}", "{Boost:Percentage}", "{Boost:AdditiveShowOperation}",
                             "{Boost:PercentShowOperation}"});
  pValues.push_back(amount(value));
  pValues.push_back(amount(static_cast<double>(pBoost.additive)));
  pValues.push_back(amount(static_cast<double>(p * 100.0f)));
  pValues.push_back(pBoost.additive > 0 ? std::string(UIModelDynamicLabelView::positiveOperation)
                                        : std::string(UIModelDynamicLabelView::negativeOperation) +
                                              amount(static_cast<double>(pBoost.additive)));
  pValues.push_back(p > 0 ? std::string(UIModelDynamicLabelView::positiveOperation)
                          : std::string(UIModelDynamicLabelView::negativeOperation) + amount(static_cast<double>(p * 100.0f)));
  return true;
}
}  // namespace

bool UIModelDynamicLabelView::GenerateWildCards(std::vector<std::string>& pKeys, std::vector<std::string>& pValues) {
  pKeys.reserve(8);
  pValues.reserve(8);
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return false;
  if (auto boost = context->GetContextData<std::shared_ptr<data::Boost>>()) return BoostWildCards(*boost, pKeys, pValues);
  return false;
}

std::string UIModelDynamicLabelView::GetText(const BlackboardValueEventData& pEventData) {
  std::string textId;
  if (!pEventData.UnBoxValueAs(textId)) return {};
  UIModelContextBase* context = GetModel();
  std::string text;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  if (context != nullptr && !context->HasLocID(textId)) {
    text = library::TextMarkup::EscapeLinks(GameText::Get(textId, true));  // not one of the game's texts
  } else if (GenerateWildCards(keys, values) && !keys.empty() && !values.empty()) {
    // The context is not null here, since GenerateWildCards answers false without a model.
    text = context->GetSubstitutedLocText(textId, keys, values);
  } else {
    text = GameText::Get(textId, true);
  }
  if (TextFormat.empty()) return text;
  // TextFormat may itself be a text id, in which case its localized text serves as the format.
  const std::string format =
      context != nullptr && context->HasLocID(TextFormat) ? context->GetLocText(TextFormat, true) : TextFormat;
  try {
    return library::StringFormat::Format(format, text);
  } catch (const library::FormatException&) {
    return text;  // a format with braces other than {0}: the text alone
  }
}

}  // namespace vyk::quillon
