/*
 * Reads typed values out of design table rows for the importers. Most readers are thin: they pick
 * a header pair or key column and a cell reader, and leave the search to the GetProperty and
 * GenericGetColumnPairCellAsType templates, which also decide between a default and an error. Item
 * rows are meant to be classified by which value keys they carry, and the matching value getters
 * then read the cells. Boost groups, resource ids and obtainables need further tables, which come
 * from the CSVDataBag passed in, so those calls may load a table.
 */
#include "tools/import/tables/CSVToJSONUtil.h"

#include <cstdint>

#include <fmt/format.h>

#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

using quillon::data::ItemValueType;

// The clock is read before the start line is logged, so the time spent on that line counts as
// elapsed.
CSVToJSONUtil::CSVDebugTimer::CSVDebugTimer(std::string pText)
    : text(std::move(pText)), started(std::chrono::steady_clock::now()) {
  ImportLog::Info(fmt::format("<color=cyan>Starting: {}</color>", text));
}

void CSVToJSONUtil::CSVDebugTimer::Stop() {
  // Later calls do nothing, so the end line appears at most once. The class has no destructor that
  // stops it: without a call to Stop there is no end line.
  if (stopped) return;
  stopped = true;
  // steady_clock is unaffected by changes to the system time. The cast drops fractions, so 1.9 ms
  // is logged as 1.
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  ImportLog::Info(fmt::format("<color=cyan>{} ended at: {} milliseconds</color>", text, elapsed));
}

std::vector<int32_t> CSVToJSONUtil::GetBoostIds(const std::string& pBoostGroupName, CSVDataBag& pDataBag) {
  const CSVData& groups = pDataBag.BoostGroups();
  std::vector<int32_t> ids;
  // A group is spread over rows sharing one Reference, one boost per row. A boost listed twice in
  // the group gives its id twice.
  for (int32_t row : groups.GetAllRowsOf("Reference", pBoostGroupName)) {
    ids.push_back(GetStringHash(groups.GetCell("Boost", row)));
  }
  return ids;
}

void CSVToJSONUtil::GetFirstLastRowIndexes(std::string_view pColumnName, std::string_view pEntryPrefix,
                                           const CSVData& pCSVData, int32_t& pFirstRow, int32_t& pLastRow) {
  // Row 0 holds the headers, so 0 can stand for "no match" without clashing with a data row.
  pFirstRow = 0;
  pLastRow = 0;
  bool matched = false;
  for (int32_t row = 1; row < pCSVData.height(); ++row) {
    if (IsRowForPrefix(pColumnName, pEntryPrefix, pCSVData, row)) {
      if (!matched) pFirstRow = row;
      pLastRow = row;
      matched = true;
    } else if (matched) {
      // Only the first unbroken run counts. With cells A1, B1, B2, C1, B3 in rows 1 to 5 and
      // prefix "B", the result is 2 and 3, and row 5 is not looked at. An empty cell ends a run as
      // well.
      return;
    }
  }
}

bool CSVToJSONUtil::IsRowForPrefix(std::string_view pColumnName, std::string_view pPrefix, const CSVData& pLevelData,
                                   int32_t pRow) {
  const std::string cell = pLevelData.GetCell(pColumnName, pRow);
  // Every string starts with an empty prefix, so without the first test an empty prefix would
  // match blank cells too.
  return !cell.empty() && cell.starts_with(pPrefix);
}

bool CSVToJSONUtil::HasValueUnderHeader(const CSVData& pData, std::string_view pHeader, int32_t pRow) {
  // The header test has to come first: it keeps the cell look-up from running on a column the
  // table lacks.
  return pData.HasHeader(pHeader) && !pData.IsCellEmpty(pHeader, pRow);
}

bool CSVToJSONUtil::HasValuesUnderHeaders(const CSVData& pData, const std::vector<std::string>& pHeaders,
                                          int32_t pRow) {
  // Stops at the first header without a value; an empty header list gives true.
  for (const std::string& header : pHeaders) {
    if (!HasValueUnderHeader(pData, header, pRow)) return false;
  }
  return true;
}

int32_t CSVToJSONUtil::GetPropertyAsInt(const CSVData& pData, std::string_view pColumnKeyName,
                                        std::string_view pColumnValueName, std::string_view pEntryKeyName,
                                        int32_t pDefaultValue) {
  // With the flag false, the default covers both a missing key and an empty value cell. A filled
  // cell goes to GetCellAsInt, and the default plays no part.
  return GetProperty<int32_t>(pData, pColumnKeyName, pColumnValueName, pEntryKeyName, pDefaultValue, false,
                              [&pData](std::string_view pHeader, int32_t pRow) { return pData.GetCellAsInt(pHeader, pRow); });
}

int32_t CSVToJSONUtil::GetPropertyAsInt(const CSVData& pData, std::string_view pColumnKeyName,
                                        std::string_view pColumnValueName, std::string_view pEntryKeyName) {
  // The 0 is never returned: with the flag true, GetProperty throws in both places where it would
  // use the default.
  return GetProperty<int32_t>(pData, pColumnKeyName, pColumnValueName, pEntryKeyName, 0, true,
                              [&pData](std::string_view pHeader, int32_t pRow) { return pData.GetCellAsInt(pHeader, pRow); });
}

float CSVToJSONUtil::GetPropertyAsFloat(const CSVData& pData, std::string_view pColumnKeyName,
                                        std::string_view pColumnValueName, std::string_view pEntryKeyName,
                                        float pDefaultValue) {
  // Float properties are read as percent cells, not through GetCellAsFloat, so the two kinds of
  // cell must not be swapped in the table.
  return GetProperty<float>(pData, pColumnKeyName, pColumnValueName, pEntryKeyName, pDefaultValue, false,
                            [&pData](std::string_view pHeader, int32_t pRow) { return pData.GetCellAsPercent(pHeader, pRow); });
}

float CSVToJSONUtil::GetPropertyAsFloat(const CSVData& pData, std::string_view pColumnKeyName,
                                        std::string_view pColumnValueName, std::string_view pEntryKeyName) {
  return GetProperty<float>(pData, pColumnKeyName, pColumnValueName, pEntryKeyName, 0.0F, true,
                            [&pData](std::string_view pHeader, int32_t pRow) { return pData.GetCellAsPercent(pHeader, pRow); });
}

bool CSVToJSONUtil::HasBuildingBenefit(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow) {
  // The search gives the column of the value cell in the matching pair, or a negative number when
  // no pair holds the key.
  return pData.FindInColumnPairList(pBenefitKey, BUILDING_BENEFIT_KEY_HEADER_BASE, BUILDING_BENEFIT_VALUE_HEADER_BASE,
                                    pRow) >= 0;
}

int32_t CSVToJSONUtil::GetBuildingBenefitAsInt(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow,
                                               int32_t pDefaultValue) {
  // The default replaces only a missing key. Unlike GetProperty, an empty value cell beside a
  // present key is still handed to the reader. The lambda takes the column first, then the row.
  return GenericGetColumnPairCellAsType<int32_t>(
      BUILDING_BENEFIT_KEY_HEADER_BASE, BUILDING_BENEFIT_VALUE_HEADER_BASE, pData,
      [&pData](int32_t x, int32_t y) { return pData.GetCellAsInt(x, y); }, pBenefitKey, pRow, pDefaultValue);
}

float CSVToJSONUtil::GetBuildingBenefitAsFloat(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow,
                                               float pDefaultValue) {
  return GenericGetColumnPairCellAsType<float>(
      BUILDING_BENEFIT_KEY_HEADER_BASE, BUILDING_BENEFIT_VALUE_HEADER_BASE, pData,
      [&pData](int32_t x, int32_t y) { return pData.GetCellAsFloat(x, y); }, pBenefitKey, pRow, pDefaultValue);
}

float CSVToJSONUtil::GetBuildingBenefitAsPercent(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow,
                                                 float pDefaultValue) {
  // Differs from GetBuildingBenefitAsFloat only in the cell reader, so the caller chooses by how
  // the benefit is written in the table.
  return GenericGetColumnPairCellAsType<float>(
      BUILDING_BENEFIT_KEY_HEADER_BASE, BUILDING_BENEFIT_VALUE_HEADER_BASE, pData,
      [&pData](int32_t x, int32_t y) { return pData.GetCellAsPercent(x, y); }, pBenefitKey, pRow, pDefaultValue);
}

bool CSVToJSONUtil::HasItemValue(const CSVData& pData, std::string_view pValueKey, int32_t pRow) {
  return pData.FindInColumnPairList(pValueKey, ITEM_VALUE_KEY_HEADER_BASE, ITEM_VALUE_AMOUNT_HEADER_BASE, pRow) >= 0;
}

std::string CSVToJSONUtil::GetItemValue(const CSVData& pData, std::string_view pValueKey, int32_t pRow) {
  // No default is passed, which selects the overload that throws FormatError for a missing key;
  // the item getters below do the same. Call HasItemValue first where the key may be absent.
  return GenericGetColumnPairCellAsType<std::string>(
      ITEM_VALUE_KEY_HEADER_BASE, ITEM_VALUE_AMOUNT_HEADER_BASE, pData,
      [&pData](int32_t x, int32_t y) { return pData.GetCell(x, y); }, pValueKey, pRow);
}

int64_t CSVToJSONUtil::GetItemValueAsLong(const CSVData& pData, std::string_view pValueKey, int32_t pRow) {
  return GenericGetColumnPairCellAsType<int64_t>(
      ITEM_VALUE_KEY_HEADER_BASE, ITEM_VALUE_AMOUNT_HEADER_BASE, pData,
      [&pData](int32_t x, int32_t y) { return pData.GetCellAsLong(x, y); }, pValueKey, pRow);
}

float CSVToJSONUtil::GetItemValueAsFloat(const CSVData& pData, std::string_view pValueKey, int32_t pRow) {
  return GenericGetColumnPairCellAsType<float>(
      ITEM_VALUE_KEY_HEADER_BASE, ITEM_VALUE_AMOUNT_HEADER_BASE, pData,
      [&pData](int32_t x, int32_t y) { return pData.GetCellAsFloat(x, y); }, pValueKey, pRow);
}

int32_t CSVToJSONUtil::GetItemValueAsTime(const CSVData& pData, std::string_view pValueKey, int32_t pRow) {
  return GenericGetColumnPairCellAsType<int32_t>(
      ITEM_VALUE_KEY_HEADER_BASE, ITEM_VALUE_AMOUNT_HEADER_BASE, pData,
      [&pData](int32_t x, int32_t y) { return pData.GetCellAsTimeInSeconds(x, y); }, pValueKey, pRow);
}

int32_t CSVToJSONUtil::GetItemValueAsResourceTypeID(const CSVData& pData, CSVDataBag& pBag,
                                                    std::string_view pValueKey, int32_t pRow) {
  // The cell holds a resource's Type, which is turned into its Id from ResourceIDs.tsv.
  // ValidateObtainable is not run on this path.
  return pBag.GetIdFromReference("Resource", GetItemValue(pData, pValueKey, pRow));
}

ItemValueType CSVToJSONUtil::GetItemValueType(const CSVData& pData, int32_t pRow) {
  const auto has = [&](std::string_view pKind) { return HasItemValue(pData, pKind, pRow); };
  // The order of the tests matters. Boost with Time must be caught before the Amount test, which
  // accepts Time alone. A row with Boost and Time is Boost, one with only Time is Amount, and one
  // with only Boost matches nothing and ends as Consumable.
  if (has(ITEM_BOOST) && has(ITEM_TIME)) return ItemValueType::Boost;
  if (has(ITEM_BOOST) && has(ITEM_GEARBASEVALUE) && has(ITEM_GEARINCREMENT) && has(ITEM_MAXLEVEL)) {
    return ItemValueType::Gear;
  }
  if (has(ITEM_AMOUNT) || has(ITEM_TIME)) return ItemValueType::Amount;
  // Both keys are required, since GetItemResourceValue reads both; a row with just one of them
  // falls through to the tests below.
  if (has(ITEM_RESOURCETYPE) && has(ITEM_RESOURCEAMOUNT)) return ItemValueType::Resource;
  if (has(ITEM_PERCENT)) return ItemValueType::Percent;
  if (has(ITEM_TREE)) return ItemValueType::ProbabilityTree;
  return ItemValueType::Consumable;
}

int64_t CSVToJSONUtil::GetItemAmountValue(const CSVData& pData, int32_t pRow) {
  // Time wins when a row has both keys, and the result is then in seconds. With neither key, the
  // read of Amount throws.
  if (HasItemValue(pData, ITEM_TIME, pRow)) return GetItemValueAsTime(pData, ITEM_TIME, pRow);
  return GetItemValueAsLong(pData, ITEM_AMOUNT, pRow);
}

quillon::data::ResourceAmount CSVToJSONUtil::GetItemResourceValue(const CSVData& pData, CSVDataBag& pBag,
                                                                  int32_t pRow) {
  quillon::data::ResourceAmount amount;
  amount.ResourceType = GetItemValueAsResourceTypeID(pData, pBag, ITEM_RESOURCETYPE, pRow);
  // The game keeps the amount of a resource item as a 32-bit value: a larger one is refused
  // rather than cut to its low bits.
  const int64_t value = GetItemValueAsLong(pData, ITEM_RESOURCEAMOUNT, pRow);
  if (value < INT32_MIN || value > INT32_MAX) {
    // The column is searched again only to name the cell in the error. It cannot be negative here,
    // because the read above would have thrown on a missing key.
    const int32_t column =
        pData.FindInColumnPairList(ITEM_RESOURCEAMOUNT, ITEM_VALUE_KEY_HEADER_BASE, ITEM_VALUE_AMOUNT_HEADER_BASE, pRow);
    throw pData.Fault(column, pRow, "Resource amount does not fit a 32-bit INT!",
                      "a whole number from -2,147,483,648 to 2,147,483,647");
  }
  amount.Amount = value;
  return amount;
}

int32_t CSVToJSONUtil::GetItemGearMaxLevel(const CSVData& pData, int32_t pRow) {
  // Keeps the low 32 bits of the 64-bit cell, without the range check of GetItemResourceValue: 5
  // stays 5, and 4,294,967,301 also gives 5.
  return static_cast<int32_t>(static_cast<uint32_t>(GetItemValueAsLong(pData, ITEM_MAXLEVEL, pRow)));
}

std::vector<int32_t> CSVToJSONUtil::GetOptionalBoostIds(const CSVData& pData, std::string_view pHeader, int32_t pRow,
                                                        CSVDataBag& pDataBag) {
  // An empty cell means no boosts, so it must not be looked up as a group name. The header itself
  // is not tested, unlike in HasValueUnderHeader.
  if (pData.IsCellEmpty(pHeader, pRow)) return {};
  return GetBoostIds(pData.GetCell(pHeader, pRow), pDataBag);
}

quillon::data::Obtainable CSVToJSONUtil::GenerateObtainableOfRow(CSVDataBag& pDataBag, const CSVData& pData,
                                                                 int32_t pRow, std::string_view pTypeHeader,
                                                                 std::string_view pSubTypeHeader,
                                                                 std::string_view pAmountHeader) {
  const std::string type = pData.GetCell(pTypeHeader, pRow);
  const std::string subType = pData.GetCell(pSubTypeHeader, pRow);
  // The amount is read before the pair is checked, so an unreadable amount is reported ahead of an
  // unknown type or subtype.
  const int64_t amount = pData.GetCellAsLong(pAmountHeader, pRow);
  // The builder knows only the words, not where they stand. For "Gear" with a subtype missing from
  // its table, it throws with the subtype flag set, and the wrapper rethrows that as a fault at
  // the pSubTypeHeader cell of this row.
  return AtObtainableCells(pData, pRow, pTypeHeader, pSubTypeHeader,
                           [&] { return pDataBag.GenerateObtainable(type, subType, amount); });
}

void CSVToJSONUtil::ThrowListedTwice(const std::string& pWhat, const CSVData& pTable, int32_t pRow) {
  throw TableError(pWhat + " is listed twice in " + pTable.DisplayName() + " (line " +
                   std::to_string(static_cast<int64_t>(pRow) + 1) + ")");
}

}  // namespace vyk::import
