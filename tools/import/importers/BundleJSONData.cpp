/*
 * Turns the bundle tables of a CSVDataBag into the record lists inherited from the storage base,
 * which are then written out as protobuf bytes or JSON text. Populate runs one handler per list,
 * and each handler starts its list afresh, so a second run replaces the first. Rows are read from
 * 1, since row 0 holds the headers, and a row with an empty key cell is passed over. An exception
 * from one handler leaves the lists of the later handlers as they were.
 */
#include "tools/import/importers/BundleJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/ItemJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;
using quillon::CSVCellRules;

namespace {

constexpr std::string_view kReference = "Reference";
constexpr std::string_view kHours = "hrs";

// A period in whole hours ("12hrs", "12 hrs", "12"); an empty cell is 0, anything else stops.
int32_t ReadHours(const CSVData& pData, std::string_view pHeader, int32_t pRow) {
  const int32_t x = pData.HeaderToXValue(pHeader);
  std::string text = pData.GetCell(x, pRow);
  // The search resumes at the same index because the erase has moved the rest of the text there.
  // For "12 hrs" this leaves "12 ", which the trim below turns into "12".
  for (size_t at = text.find(kHours); at != std::string::npos; at = text.find(kHours, at)) text.erase(at, kHours.size());
  const std::string_view hours = CSVCellRules::Trim(text);
  // Nothing left means an empty cell or one with only the unit, and both give 0.
  if (hours.empty()) return 0;
  const auto value = CSVCellRules::TryParseInt(hours);
  if (!value) throw pData.Fault(x, pRow, "Bundle period is not a whole number of hours",
                                  "a whole number of hours, as 24 or 24hrs");
  return *value;
}

}  // namespace

// No handler reads another's list, so the order only settles which failure stops the import first:
// a bad rule value is met before an unknown calendar, and that before an unknown item. The
// definition handler takes the whole bag because it reads four tables and passes the bag on when
// it builds obtainables.
void BundleJSONData::Populate(CSVDataBag& pCsvDataBag) {
  handleBundleDisplayConditionData(pCsvDataBag.BundleDisplayConditions());
  handleBundleRuleData(pCsvDataBag.BundleRules());
  handleBundleDefinitionData(pCsvDataBag);
  handleBundleItemsData(pCsvDataBag.BundleItems(), pCsvDataBag.Items());
  handleBundleGoldStreakData(pCsvDataBag.BundleGoldStreakData());
  handleBundleTierPriceData(pCsvDataBag.BundleTierPrices());
}

// Compares exactly, so "Date" gives a type and "date" gives None. getBundleRuleData treats None as
// a rejected word, so a new rule type needs its row here before a rule can use it.
RuleConditionType BundleJSONData::GetConditionType(std::string_view pName) {
  static constexpr std::pair<std::string_view, RuleConditionType> kWords[] = {
      {"Building_ID", RuleConditionType::BuildingId},
      {"Frequent_Shield_Used", RuleConditionType::FrequentShieldUsed},
      {"Date", RuleConditionType::Date},
      {"PlayerLevel", RuleConditionType::PlayerLevel},
      {"GoldSpent", RuleConditionType::GoldSpent},
      {"PercentageTroopLostBattle", RuleConditionType::PercentageTroopLostBattle},
      {"Frequent_Shield_TimeFrame", RuleConditionType::FrequentShieldTimeFrame},
  };
  for (const auto& [word, type] : kWords) {
    if (word == pName) return type;
  }
  return RuleConditionType::None;
}

// An empty word also falls through to Permanent, so a new type needs its own line here to be told
// apart.
FrequencyType BundleJSONData::getFrequencyType(std::string_view pType) {
  if (pType == "Date") return FrequencyType::Date;
  if (pType == "PermanentCycle") return FrequencyType::PermanentCycle;
  if (pType == "Temporary") return FrequencyType::Temporary;
  return FrequencyType::Permanent;
}

// Reports trouble in two ways that the caller treats differently: an empty result for a rule to
// leave out, and a FormatError for a Building_ID value of the wrong shape, which ends the import.
// The word is checked first, so an unknown word never reaches the shape check.
std::optional<RuleConditionData> BundleJSONData::getBundleRuleData(std::string_view pConditionId,
                                                                   std::string_view pValue) {
  const RuleConditionType type = GetConditionType(pConditionId);
  if (type == RuleConditionType::None) return std::nullopt;
  std::string_view value = pValue;
  if (type == RuleConditionType::BuildingId) {
    const size_t cut = value.find('_');
    if (cut == std::string_view::npos) {
      throw FormatError("Bundle rule Building_ID value [" + std::string(pValue) +
                        "] must be written as <building>_<number>");
    }
    // Keeps the part between the first and second "_": "hall_12_3" becomes "12_3" and then "12".
    // With a single "_" the find gives npos and substr keeps the whole rest, so "hall_12" gives
    // "12" too.
    value = value.substr(cut + 1);
    value = value.substr(0, value.find('_'));
  }
  const auto number = CSVCellRules::TryParseInt(value);
  // -1 gives no rule, just like text that is no integer, while 0 is kept as a real value.
  if (!number || *number == -1) return std::nullopt;
  return RuleConditionData{type, *number};
}

// Walks the rows from the top until one matches exactly, then returns a hash of the reference
// text, not a number read from the table. Rows that repeat a reference would therefore give the
// same id. The walk is made once per bundle item, so the work grows with both tables.
std::optional<int32_t> BundleJSONData::getItemIdByName(const std::string& pName, const CSVData& pStoreData) {
  for (int32_t row = 1; row < pStoreData.height(); ++row) {
    if (pStoreData.IsCellEmpty(ItemJSONData::COLUMN_REF_NAME, row)) continue;
    const std::string reference = pStoreData.GetCell(ItemJSONData::COLUMN_REF_NAME, row);
    if (reference == pName) return CSVToJSONUtil::GetStringHash(reference);
  }
  return std::nullopt;
}

void BundleJSONData::handleBundleDisplayConditionData(const CSVData& pData) {
  // emplace makes the list present even when no row follows, and drops what an earlier run put
  // there.
  bundleDisplayCondition.emplace();
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.IsCellEmpty(kReference, row)) continue;
    BundleDisplayConditionData condition;
    condition.BundleId = pData.GetCell(kReference, row);
    condition.RuleId = pData.GetCell("ServerCondition", row);
    // The words for true and false are passed with each call because the tables differ: 1 and 0
    // here, true and false in the obtainables.
    condition.IsEnable = pData.GetCellAsBool("IsEnabled", row, "1", "0");
    condition.DisplayType = getFrequencyType(pData.GetCell("Frequency", row));
    condition.StartDate = pData.GetCell("StartDate", row);
    condition.EndDate = pData.GetCell("EndDate", row);
    condition.OffPeriod = ReadHours(pData, "OffPeriod", row);
    condition.OnPeriod = ReadHours(pData, "OnPeriod", row);
    condition.ExternalCoolDown = ReadHours(pData, "ExternalCooldown", row);
    condition.PurchaseLimit = pData.GetCellAsInt("PurchaseLimit", row);
    // The headers and the field names differ here: the promotional tier is the internal one and
    // the regular price the external one. Keep the pairs when editing.
    condition.InternalTier = pData.GetCell("PromotionalPriceTier", row);
    condition.ExternalTier = pData.GetCell("RegularPrice", row);
    condition.Priority = pData.GetCellAsInt("Priority", row);
    bundleDisplayCondition->push_back(std::move(condition));
  }
}

void BundleJSONData::handleBundleRuleData(const CSVData& pData) {
  bundleRule.emplace();
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.IsCellEmpty("RuleReference", row)) continue;
    const std::string rule = pData.GetCell("RuleReference", row);
    const std::string word = pData.GetCell("ConditionReference", row);
    const int32_t valueColumn = pData.HeaderToXValue("ConditionValue");
    const std::string value = pData.GetCell(valueColumn, row);
    std::optional<RuleConditionData> data;
    try {
      // getBundleRuleData sees only the word and the value, so its FormatError is caught here and
      // thrown again as a fault built with the column and row.
      data = getBundleRuleData(word, value);
    } catch (const FormatError& failure) {
      throw pData.Fault(valueColumn, row, failure.what(), "a value in the form its rule word takes");
    }
    if (!data) {
      // The fault is built only for its text and is not thrown, so this row is dropped and the
      // import goes on.
      ImportLog::Warning(pData.Fault(valueColumn, row, "Bundle rule [" + rule + "] is left out: [" + word + "] [" + value +
                         "] is no rule word with an integer value",
                                     "a rule word with a whole number")
                             .what());
      continue;
    }
    bundleRule->push_back(BundleRuleData{rule, data->RuleType, data->Value});
  }
}

void BundleJSONData::handleBundleDefinitionData(CSVDataBag& pDataBag) {
  // Obtainables are grouped by bundle reference first, so that the definition loop finds the
  // contents of a bundle by lookup and not by a scan per row. A group whose reference matches no
  // definition row is left unused.
  Map<std::string, std::vector<Obtainable>> regular;
  Map<std::string, std::vector<Obtainable>> premium;
  const CSVData& obtainables = pDataBag.BundleObtainables();
  for (int32_t row = 1; row < obtainables.height(); ++row) {
    if (obtainables.IsCellEmpty("bundleReference", row)) continue;
    const std::string bundle = obtainables.GetCell("bundleReference", row);
    auto obtainable = CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, obtainables, row, "type", "subType", "amount");
    const bool isPremium = obtainables.GetCellAsBool("premium", row, "true", "false");
    (isPremium ? premium : regular)[bundle].push_back(obtainable);
  }
  const CSVData& table = pDataBag.BundleDefinition();
  const CSVData& calendars = pDataBag.Calendar();
  const CSVData& conditions = pDataBag.Conditions();
  bundleDefinition.clear();
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(kReference, row)) continue;
    BundleDefinitionData bundle;
    const std::string reference = table.GetCell(kReference, row);
    bundle.BundleId = reference;
    bundle.BundleName = reference;
    bundle.TolvId = table.GetCell("TOLVID", row);
    bundle.SaleTolvId = table.GetCell("SaleTOLVID", row);
    bundle.Condition = table.GetCell("Condition", row);
    bundle.Calendar = table.GetCell("Calendar", row);
    bundle.RegularPriceTier = table.GetCell("RegularPriceTier", row);
    bundle.SalePriceTier = table.GetCell("SalePriceTier", row);
    bundle.SaleCalendar = table.GetCell("SaleCalendar", row);
    bundle.SaleCondition = table.GetCell("SaleCondition", row);
    // Each entry ties a column of the bundle row to the table and column that must hold its value.
    // The header finds the cell, the kind words the message, and the array order decides which
    // cell is reported when several are bad. A further cross-reference needs one more entry.
    const struct {
      std::string_view header;
      std::string_view kind;
      const CSVData& target;
      std::string_view column;
    } checks[] = {
        {"Calendar", "Calendar", calendars, CalendarJSONData::COLUMN_REFERENCE},
        {"SaleCalendar", "Sale Calendar", calendars, CalendarJSONData::COLUMN_REFERENCE},
        {"Condition", "Condition", conditions, ConditionJSONData::COLUMN_REFERENCE},
        {"SaleCondition", "Sale Condition", conditions, ConditionJSONData::COLUMN_REFERENCE},
    };
    for (const auto& check : checks) {
      const int32_t x = table.HeaderToXValue(check.header);
      const std::string cell = table.GetCell(x, row);
      if (!check.target.CellExistsUnderHeader(check.column, cell, false)) {
        throw table.Fault(x, row, "Bundle [" + reference + "] Error. Invalid <b>" + std::string(check.kind) + "</b> data: [" +
                         cell + "] does not exist",
                          "the Reference of a row of " + check.target.DisplayName());
      }
    }
    // The lists are copied, not moved out, so a repeated reference gets the same contents again. A
    // bundle with no obtainables keeps the field's default.
    if (auto found = regular.find(reference); found != regular.end()) bundle.obtainables = found->second;
    if (auto found = premium.find(reference); found != premium.end()) bundle.premiumObtainables = found->second;
    bundle.Gold = BUNDLE_GOLD;
    bundleDefinition.push_back(std::move(bundle));
  }
}

void BundleJSONData::handleBundleItemsData(const CSVData& pData, const CSVData& pStoreData) {
  bundleItems.clear();
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.IsCellEmpty(kReference, row)) continue;
    BundleItemData item;
    item.BundleId = pData.GetCell(kReference, row);
    const int32_t x = pData.HeaderToXValue("ItemReference");
    const std::string reference = pData.GetCell(x, row);
    const auto id = getItemIdByName(reference, pStoreData);
    if (!id) {
      // BundleId is set a few lines above, which is what allows it to be dereferenced for the
      // message.
      throw pData.Fault(x, row,
                        "Bundle [" + *item.BundleId + "] Error. Invalid <b>Item</b> data: [" + reference +
                            "] is not an item of " + pStoreData.DisplayName(),
                        "the Reference of an item");
    }
    item.ItemId = *id;
    item.ItemQuantity = pData.GetCellAsInt("Quantity", row);
    bundleItems.push_back(std::move(item));
  }
}

void BundleJSONData::handleBundleGoldStreakData(const CSVData& pData) {
  // Present but empty when there are no levels, like the display conditions and the rules. The
  // definitions, items and tier prices are cleared instead.
  bundleGoldStreak.emplace();
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.IsCellEmpty("GoldStreakLevel", row)) continue;
    BundleGoldStreakData level;
    level.Level = pData.GetCellAsInt("GoldStreakLevel", row);
    level.Point = pData.GetCellAsInt("GoldStreakPointsRequired", row);
    level.Gift = pData.GetCell("GoldStreakGift", row);
    bundleGoldStreak->push_back(std::move(level));
  }
}

void BundleJSONData::handleBundleTierPriceData(const CSVData& pData) {
  bundleTierPrice.clear();
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.IsCellEmpty("TierReference", row)) continue;
    BundleTierPriceData tier;
    tier.TierId = pData.GetCell("TierReference", row);
    tier.PriceUsd = pData.GetCellAsPercent("BundlePriceValueUSD", row);
    tier.GoldStreakPoint = TIER_GOLD_STREAK_POINT;
    bundleTierPrice.push_back(std::move(tier));
  }
}

// The bytes and the JSON are both made from the storage base of this object, so they describe the
// same records. Populate has to run before either.
std::string BundleJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string BundleJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import
