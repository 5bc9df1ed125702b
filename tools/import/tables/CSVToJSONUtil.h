#pragma once
// CSVToJSONUtil (data build): the reference id of the game data (inherited), and the helpers
// importers share on top of the design table reader: boost group ids, runs of rows with a
// prefix, key/value properties, presence tests, and the numbered key/value column pairs of
// building benefits ("Benefit_ID_<n>"/"Benefit_Value_<n>") and item values
// ("ValueType<n>"/"ValueAmount<n>").
//
// Every helper is static and stateless; failures are those of the design table reader, plus
// the messages stated below (TableError for properties, FormatError for column pairs).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/CSVToJSONUtil.h"
#include "records/Enumerations.h"
#include "records/Obtainable.h"
#include "tools/import/tables/CSVData.h"

namespace vyk::import {

class CSVDataBag;

class CSVToJSONUtil : public quillon::CSVToJSONUtil {
 public:
  static constexpr std::string_view BUILDING_BENEFIT_KEY_HEADER_BASE = "Benefit_ID_";
  static constexpr std::string_view BUILDING_BENEFIT_VALUE_HEADER_BASE = "Benefit_Value_";
  static constexpr std::string_view ITEM_VALUE_KEY_HEADER_BASE = "ValueType";
  static constexpr std::string_view ITEM_VALUE_AMOUNT_HEADER_BASE = "ValueAmount";
  static constexpr std::string_view ITEM_AMOUNT = "Amount";
  static constexpr std::string_view ITEM_TIME = "Time";
  static constexpr std::string_view ITEM_TREE = "Tree";
  static constexpr std::string_view ITEM_PERCENT = "Percent";
  static constexpr std::string_view ITEM_RESOURCETYPE = "ResourceType";
  static constexpr std::string_view ITEM_RESOURCEAMOUNT = "ResourceAmount";
  static constexpr std::string_view ITEM_BOOST = "Boost";
  static constexpr std::string_view ITEM_GEARBASEVALUE = "BaseValue";
  static constexpr std::string_view ITEM_GEARINCREMENT = "PerLevelValue";
  static constexpr std::string_view ITEM_MAXLEVEL = "MaxLevel";

  // A named stopwatch: an ordinary log line when it starts and one with the elapsed whole
  // milliseconds when stopped.
  class CSVDebugTimer {
   public:
    explicit CSVDebugTimer(std::string pText);
    void Stop();

   private:
    std::string text;
    std::chrono::steady_clock::time_point started;
    bool stopped = false;
  };

  // The ids of a boost group's boosts (BoostGroup.tsv), in row order.
  static std::vector<int32_t> GetBoostIds(const std::string& pBoostGroupName, CSVDataBag& pDataBag);

  // The first run of rows whose cell under pColumnName begins with pEntryPrefix (0 and 0 for none).
  static void GetFirstLastRowIndexes(std::string_view pColumnName, std::string_view pEntryPrefix,
                                     const CSVData& pCSVData, int32_t& pFirstRow, int32_t& pLastRow);
  static bool IsRowForPrefix(std::string_view pColumnName, std::string_view pPrefix, const CSVData& pLevelData,
                             int32_t pRow);
  // False (no stop) when the header is missing.
  static bool HasValueUnderHeader(const CSVData& pData, std::string_view pHeader, int32_t pRow);
  static bool HasValuesUnderHeaders(const CSVData& pData, const std::vector<std::string>& pHeaders, int32_t pRow);
  static void PrintCSVRow(const CSVData&, int32_t) {}

  // Key/value properties: the value of the row whose key column holds pEntryKeyName.
  template <class T>
  static T GetProperty(const CSVData& pData, std::string_view pColumnKeyName, std::string_view pColumnValueName,
                       std::string_view pEntryKeyName, T pDefaultValue, bool pThrowExceptionIfNotFound,
                       const std::function<T(std::string_view, int32_t)>& pReturnResult) {
    if (!pData.CellExistsUnderHeader(pColumnKeyName, pEntryKeyName, false)) {
      if (pThrowExceptionIfNotFound) {
        throw TableError("Could not find propety key [" + std::string(pEntryKeyName) + "] in Column [" +
                         std::string(pColumnKeyName) + "] in file [" + pData.DisplayName() + "]");
      }
      return pDefaultValue;
    }
    const int32_t row = pData.GetFirstRowOf(pColumnKeyName, pEntryKeyName);
    if (pData.IsCellEmpty(pColumnValueName, row)) {
      if (pThrowExceptionIfNotFound) {
        throw TableError("Could not find propety value under [" + std::string(pColumnValueName) + "] in row [" +
                         std::to_string(row) + "] in file [" + pData.DisplayName() + "]");
      }
      return pDefaultValue;
    }
    return pReturnResult(pColumnValueName, row);
  }
  static int32_t GetPropertyAsInt(const CSVData& pData, std::string_view pColumnKeyName,
                                  std::string_view pColumnValueName, std::string_view pEntryKeyName,
                                  int32_t pDefaultValue);
  static int32_t GetPropertyAsInt(const CSVData& pData, std::string_view pColumnKeyName,
                                  std::string_view pColumnValueName, std::string_view pEntryKeyName);
  static float GetPropertyAsFloat(const CSVData& pData, std::string_view pColumnKeyName,
                                  std::string_view pColumnValueName, std::string_view pEntryKeyName,
                                  float pDefaultValue);
  static float GetPropertyAsFloat(const CSVData& pData, std::string_view pColumnKeyName,
                                  std::string_view pColumnValueName, std::string_view pEntryKeyName);

  // The value cell of the numbered pair whose key cell in pRow is pKey, read by pCellFuction;
  // stops with "could not Find Key [...]" when no pair holds the key.
  template <class T>
  static T GenericGetColumnPairCellAsType(std::string_view pIDHeaderBase, std::string_view pValueHeaderBase,
                                          const CSVData& pData,
                                          const std::function<T(int32_t, int32_t)>& pCellFuction,
                                          std::string_view pKey, int32_t pRow) {
    const int32_t column = pData.FindInColumnPairList(pKey, pIDHeaderBase, pValueHeaderBase, pRow);
    if (column < 0) {
      throw FormatError("could not Find Key [" + std::string(pKey) + "] under headers [" + std::string(pIDHeaderBase) +
                        "#] in row " + std::to_string(static_cast<int64_t>(pRow) + 1) + " of " + pData.DisplayName());
    }
    return pCellFuction(column, pRow);
  }
  template <class T>
  static T GenericGetColumnPairCellAsType(std::string_view pIDHeaderBase, std::string_view pValueHeaderBase,
                                          const CSVData& pData,
                                          const std::function<T(int32_t, int32_t)>& pCellFuction,
                                          std::string_view pKey, int32_t pRow, T pDefaultValue) {
    const int32_t column = pData.FindInColumnPairList(pKey, pIDHeaderBase, pValueHeaderBase, pRow);
    return column < 0 ? pDefaultValue : pCellFuction(column, pRow);
  }

  static bool HasBuildingBenefit(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow);
  static int32_t GetBuildingBenefitAsInt(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow,
                                         int32_t pDefaultValue);
  static float GetBuildingBenefitAsFloat(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow,
                                         float pDefaultValue);
  static float GetBuildingBenefitAsPercent(const CSVData& pData, std::string_view pBenefitKey, int32_t pRow,
                                           float pDefaultValue);

  static bool HasItemValue(const CSVData& pData, std::string_view pValueKey, int32_t pRow);
  static std::string GetItemValue(const CSVData& pData, std::string_view pValueKey, int32_t pRow);
  static int64_t GetItemValueAsLong(const CSVData& pData, std::string_view pValueKey, int32_t pRow);
  static float GetItemValueAsFloat(const CSVData& pData, std::string_view pValueKey, int32_t pRow);
  static int32_t GetItemValueAsTime(const CSVData& pData, std::string_view pValueKey, int32_t pRow);
  static int32_t GetItemValueAsResourceTypeID(const CSVData& pData, CSVDataBag& pBag, std::string_view pValueKey,
                                              int32_t pRow);
  static quillon::data::ItemValueType GetItemValueType(const CSVData& pData, int32_t pRow);
  static int64_t GetItemAmountValue(const CSVData& pData, int32_t pRow);
  // Stops, naming the cell, when the amount does not fit 32 bits.
  static quillon::data::ResourceAmount GetItemResourceValue(const CSVData& pData, CSVDataBag& pBag, int32_t pRow);
  static int32_t GetItemGearMaxLevel(const CSVData& pData, int32_t pRow);

  // The ids of the boost group a cell names; an empty list when the cell is empty.
  static std::vector<int32_t> GetOptionalBoostIds(const CSVData& pData, std::string_view pHeader, int32_t pRow,
                                                  CSVDataBag& pDataBag);
  // A boostable number (BoostableInt, BoostableLong or BoostableFloat) with its base value, the
  // ids of the boosts that raise it and whose boosts they are.
  template <class B>
  static std::shared_ptr<B> MakeBoostable(decltype(B::Value) pValue, std::vector<int32_t> pBoostIds,
                                          std::string pBoostableBy = "Player") {
    auto number = std::make_shared<B>();
    number->Value = pValue;
    number->boostIds = std::move(pBoostIds);
    number->BoostableBy = std::move(pBoostableBy);
    return number;
  }
  // Stops the import: pWhat (an entity's name) is keyed twice, the second time at pRow.
  [[noreturn]] static void ThrowListedTwice(const std::string& pWhat, const CSVData& pTable, int32_t pRow);
  // The obtainable of one row: its type word, subtype and amount (a 64-bit integer) under the
  // given headers, through CSVDataBag::GenerateObtainable.
  static quillon::data::Obtainable GenerateObtainableOfRow(CSVDataBag& pDataBag, const CSVData& pData, int32_t pRow,
                                                           std::string_view pTypeHeader,
                                                           std::string_view pSubTypeHeader,
                                                           std::string_view pAmountHeader);

  // Runs pRead, which reads the obtainable of row pRow from the type and subtype cells under
  // the given headers: a type word or subtype that names nothing fails at its cell.
  template <class F>
  static auto AtObtainableCells(const CSVData& pData, int32_t pRow, std::string_view pTypeHeader,
                                std::string_view pSubTypeHeader, F&& pRead) -> decltype(pRead()) {
    try {
      return pRead();
    } catch (const ObtainableError& failure) {
      throw pData.Fault(failure.inSubType ? pSubTypeHeader : pTypeHeader, pRow, failure.problem, failure.expected);
    }
  }
};

}  // namespace vyk::import
