#pragma once
// ManufacturingJSONData: the import of the manufacturing shops "Manufacturing.bytes" (and its
// JSON view "Manufacturing.json").
//
//   Manufacturing.tsv       one merchandise per row; the rows of one "reference" form a shop
//                           (merchandise indexes 0, 1, 2 ... in row order; shops in the order
//                           of their first rows): what one order makes ("type", "subType",
//                           amount 1), its cost and premium cost lists ("costReference",
//                           "costPremiumReference", lists of ManufacturingCosts.tsv), the time
//                           per item ("costTimeInSecondsPerSingle", a number or percentage)
//                           and the bulk order limit ("bulkOrderLimit") with their optional
//                           boost groups ("costTimeBoosts", "bulkOrderBoosts"), how many items
//                           one premium payment covers ("numPerPremium") and an optional
//                           condition ("condition", a set of Conditions.tsv)
//   ManufacturingCosts.tsv  "reference", "type", "subType", "amount": named cost lists
//
// In a merchandise's premium cost, a damaged-unit obtainable (global type 9) takes the row's
// "numPerPremium" as its amount; the shared list keeps its own amounts.
//
// Failures: bad cost, premium cost and condition references are logged with their cells, then
// the import fails once; a bad obtainable or boost group, an unreadable cell or a missing
// header stops at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/ManufacturingDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class ManufacturingJSONData : public quillon::data::ManufacturingDataStorage,
                              public IProtobufGameDataProvider,
                              public IJSONDataProvider {
 public:
  static constexpr std::string_view MANUFACTURING_DEFINITIONS = "Manufacturing.tsv";
  static constexpr std::string_view MANUFACTURING_COSTS = "ManufacturingCosts.tsv";
  static constexpr std::string_view FILE_NAME = "Manufacturing";
  static constexpr std::string_view PROTOBUF_FILE = "Manufacturing.bytes";
  static constexpr std::string_view OUTPUT_FILE = "Manufacturing.json";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_TYPE = "type";
  static constexpr std::string_view COLUMN_SUBTYPE = "subType";
  static constexpr std::string_view COLUMN_COST_REF = "costReference";
  static constexpr std::string_view COLUMN_COST_PREMIUM_REF = "costPremiumReference";
  static constexpr std::string_view COLUMN_COSTTIME = "costTimeInSecondsPerSingle";
  static constexpr std::string_view COLUMN_ORDERLIMIT = "bulkOrderLimit";
  static constexpr std::string_view COLUMN_TIMEBOOSTS = "costTimeBoosts";
  static constexpr std::string_view COLUMN_ORDERBOOSTS = "bulkOrderBoosts";
  static constexpr std::string_view COLUMN_AMOUNT = "amount";
  static constexpr std::string_view COLUMN_NUMFOR_PREMIUM = "numPerPremium";
  static constexpr std::string_view COLUMN_CONDITION = "condition";
  static constexpr int32_t DAMAGED_TYPE = 9;

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(MANUFACTURING_DEFINITIONS), std::string(MANUFACTURING_COSTS)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTOBUF_FILE); }
  const quillon::data::ManufacturingDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(OUTPUT_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
