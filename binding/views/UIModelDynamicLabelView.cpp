/*
 * Turns the text id carried by a blackboard event into the finished text of a label, filling
 * placeholders from the record in the view's model context. GetText decides whether the text is
 * shown as written, substituted or merely looked up, and applies TextFormat last. For
 * substitution, GenerateWildCards picks a generator by the record's type. The generators append to
 * two parallel lists in which the value at an index replaces the key at the same index, so both
 * must grow together. A record without a generator yields false, and the plain lookup is used.
 */
#include "binding/views/UIModelDynamicLabelView.h"

#include <typeinfo>

#include "app/services/IGameColorDefinition.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "records/BoostableNumber.h"
#include "records/ItemGameDataStorage.h"
#include "records/MercenariesData.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kNameReference = "LocNameReference";

// A record without a display package gives an empty id.
std::string NameId(const std::optional<data::DisplayPackageData>& pPackage) {
  return pPackage ? pPackage->Get(kNameReference) : std::string();
}

// An item row of the context, whatever record type it was stored under.
std::shared_ptr<data::PlayerItemData> ItemOf(const library::Value& pValue) {
  // The row is returned as its base type, and ItemWildCards recovers the exact type later. A new
  // item record type therefore needs a line here and a branch there.
  if (auto item = pValue.AsRecord<data::PlayerItemData>()) return item;
  if (auto item = pValue.AsRecord<data::PlayerConsumableItemData>()) return item;
  if (auto item = pValue.AsRecord<data::PlayerAmountItemData>()) return item;
  if (auto item = pValue.AsRecord<data::PlayerResourceItemData>()) return item;
  if (auto item = pValue.AsRecord<data::PlayerBoostItemData>()) return item;
  return nullptr;
}

// The name text of an item with the placeholders that follow it substituted, then those
// placeholders.
void NameAndPlaceholders(const data::PlayerItemData& pItem, std::vector<std::string> pKeys,
                         std::vector<std::string> pValues, std::vector<std::string>& pOutKeys,
                         std::vector<std::string>& pOutValues) {
  pOutKeys.emplace_back("{ItemName}");
  // The placeholders are filled inside the name first, then handed on for the surrounding text.
  // With an amount of 5, a name text of "{Amount} Coins" makes {ItemName} "5 Coins", while
  // {Amount} stays usable on its own.
  pOutValues.push_back(GameText::GetSubstitution(NameId(pItem.DisplayPackage), pKeys, pValues));
  pOutKeys.insert(pOutKeys.end(), pKeys.begin(), pKeys.end());
  pOutValues.insert(pOutValues.end(), pValues.begin(), pValues.end());
}

// The generators of the item rows, by the row's exact type (a derived type has none).
bool ItemWildCards(const data::PlayerItemData& pItem, std::vector<std::string>& pKeys, std::vector<std::string>& pValues) {
  // Comparing exact types is what makes the static casts below valid. It also means that a row of
  // an unlisted type returns false with both lists untouched.
  const std::type_info& type = typeid(pItem);
  if (type == typeid(data::PlayerItemData) || type == typeid(data::PlayerConsumableItemData)) {
    pKeys.emplace_back("{ItemName}");
    pValues.push_back(GameText::Get(NameId(pItem.DisplayPackage), true));
    return true;
  }
  if (type == typeid(data::PlayerAmountItemData)) {
    const int64_t amount = static_cast<const data::PlayerAmountItemData&>(pItem).Amount;
    NameAndPlaceholders(pItem, {"{Amount}", "{TimeAmount}"},
                        {library::FormatNumber(amount, "N0"), GameText::GetTimeAmountStringFrom(amount)}, pKeys, pValues);
    return true;
  }
  if (type == typeid(data::PlayerResourceItemData)) {
    const auto& resource = static_cast<const data::PlayerResourceItemData&>(pItem).Resource;
    // A row without a resource is shown with amount 0.
    const int64_t amount = resource ? resource->Amount : 0;
    NameAndPlaceholders(pItem, {"{Amount}"}, {library::FormatNumber(amount, "N0")}, pKeys, pValues);
    return true;
  }
  if (type == typeid(data::PlayerBoostItemData)) {
    const auto& temporary = static_cast<const data::PlayerBoostItemData&>(pItem).TemporaryBoost;
    // A missing boost is replaced by a default-constructed one, so the row still gets all its
    // placeholders.
    const data::Boost boost = temporary && temporary->Boost ? *temporary->Boost : data::Boost{};
    const auto a = static_cast<float>(boost.additive);
    const float p = boost.percent;
    const int64_t seconds = temporary ? temporary->DurationSeconds : 0;
    NameAndPlaceholders(pItem, {"{Value}", "{Additive}", "{Percentage}", "{TimeAmount}"},
                        {library::StringFormat::ToString(a + a * p), std::to_string(boost.additive),
                         library::FormatNumber(p * 100.0f, "N0"), GameText::GetTimeAmountStringFrom(seconds)},
                        pKeys, pValues);
    return true;
  }
  return false;
}

bool MercenaryWildCards(const data::MercenaryData& pMercenary, std::vector<std::string>& pKeys,
                        std::vector<std::string>& pValues) {
  pKeys.emplace_back("{mercenaryName}");
  pValues.push_back(GameText::Get(NameId(pMercenary.DisplayPackage), true));
  pKeys.emplace_back("{mercenaryRarityColor}");
  // Stays empty when the game systems or the colour definition are absent. It is pushed even then,
  // which keeps keys and values aligned.
  std::string colour;
  if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) {
    if (const auto& colours = systems->GameColorDefinition()) {
      colour = colours->GetHexColorOfColorID(pMercenary.DisplayPackage ? pMercenary.DisplayPackage->Get("Rarity") : "");
    }
  }
  pValues.push_back(std::move(colour));
  return true;
}

bool BoostWildCards(const data::Boost& pBoost, std::vector<std::string>& pKeys, std::vector<std::string>& pValues) {
  const auto a = static_cast<float>(pBoost.additive);
  const float p = pBoost.percent;
  // With no positive additive part the factor is 1, so the percentage counts by itself. Additive
  // 20 and percent 0.5 give 20 + 20 * 0.5 = 30; additive 0 and percent 0.25 give 0.25.
  const float m = pBoost.additive > 0 ? a : 1.0f;
  const float value = a + m * p;
  auto amount = [](double pNumber) { return GameText::GetAmountStringOf(pNumber); };
  pKeys.insert(pKeys.end(), {"{Value}", "{Boost:Additive}", "{Boost:Percentage}", "{Boost:AdditiveShowOperation}",
                             "{Boost:PercentShowOperation}"});
  pValues.push_back(amount(value));
  pValues.push_back(amount(static_cast<double>(pBoost.additive)));
  // The fraction is scaled for display: 0.25 is passed on as 25.
  pValues.push_back(amount(static_cast<double>(p * 100.0f)));
  pValues.push_back(pBoost.additive > 0 ? std::string(UIModelDynamicLabelView::positiveOperation)
                                        : std::string(UIModelDynamicLabelView::negativeOperation) +
                                              amount(static_cast<double>(pBoost.additive)));
  pValues.push_back(p > 0 ? std::string(UIModelDynamicLabelView::positiveOperation)
                          : std::string(UIModelDynamicLabelView::negativeOperation) + amount(static_cast<double>(p * 100.0f)));
  return true;
}
}  // namespace

// Appends to the lists without clearing them, so the caller passes empty ones. False means that
// there is no context or that its record has no generator, and nothing has been added then.
bool UIModelDynamicLabelView::GenerateWildCards(std::vector<std::string>& pKeys, std::vector<std::string>& pValues) {
  pKeys.reserve(8);
  pValues.reserve(8);
  UIModelContextBase* context = GetModel();
  if (context == nullptr) return false;
  const library::Value object = context->GetContextData();
  if (auto boost = object.AsRecord<data::Boost>()) return BoostWildCards(*boost, pKeys, pValues);
  if (auto mercenary = object.AsRecord<data::MercenaryData>()) return MercenaryWildCards(*mercenary, pKeys, pValues);
  if (auto item = ItemOf(object)) return ItemWildCards(*item, pKeys, pValues);
  return false;
}

std::string UIModelDynamicLabelView::GetText(const BlackboardValueEventData& pEventData) {
  std::string textId;
  // A value that does not convert to text gives an empty label, and TextFormat is not applied to
  // it.
  if (!pEventData.UnBoxValueAs(textId)) return {};
  UIModelContextBase* context = GetModel();
  std::string text;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  // Tested first, so that a player's text is never looked up as an id, even if it equals one, and
  // never has placeholders filled in.
  if (pEventData.value.IsLiteralText()) {
    text = library::TextMarkup::EscapeLinks(textId);  // a player's text: shown as written
  } else if (context != nullptr && !context->HasLocID(textId)) {
    text = library::TextMarkup::EscapeLinks(GameText::Get(textId, true));  // not one of the game's texts
  } else if (GenerateWildCards(keys, values) && !keys.empty() && !values.empty()) {
    text = context->GetSubstitutedLocText(textId, keys, values);
  } else {
    // Reached without a context, or when the record offers no placeholders.
    text = GameText::Get(textId, true);
  }
  if (TextFormat.empty()) return text;
  // TextFormat may be the id of a game text or the pattern itself: "Level {0}" is not an id in the
  // usual case, so it is used directly and turns "7" into "Level 7". Without a context it is taken
  // as the pattern.
  const std::string format =
      context != nullptr && context->HasLocID(TextFormat) ? context->GetLocText(TextFormat, true) : TextFormat;
  try {
    return library::StringFormat::Format(format, text);
  } catch (const library::FormatException&) {
    return text;  // a format with braces other than {0}: the text alone
  }
}

}  // namespace vyk::quillon
