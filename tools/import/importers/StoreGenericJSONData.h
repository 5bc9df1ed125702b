#pragma once
// StoreGenericJSONData: the import of the generic stores "StoreGeneric.bytes" (and its JSON
// view "StoreGeneric.json"): the stores by the id of their reference, each with its fixed
// entries, its randomized inventories and its refresh price, and the named lists of dynamic
// entries. Entries sell a list of obtainables for a list of costs, both named lists of
// StoreGeneric_Obtainables.tsv.
//
//   StoreGeneric_Obtainables.tsv            reference, type, subType, amount (empty: 0)
//   StoreGeneric_DynamicInventory.tsv       reference, obtainableReference, costReference,
//                                           saleCalendar (optional), saleDiscount (a
//                                           percentage, required), limit, limitBoosts,
//                                           displayPackageReference
//   StoreGeneric_StaticInventory.tsv        storeReference, obtainableReference, costReference,
//                                           condition (optional), saleCalendar (optional),
//                                           saleDiscount, displayPackageReference
//   StoreGeneric_RandomizedInventory.tsv    storeReference, randomizedInventoryTree,
//                                           randomizedInventoryCalendar (both required)
//   StoreGeneric_Definitions.tsv            reference (unique), calendar, condition,
//                                           costToRefreshDynamicInventory (all optional)
//
// Failures: every bad reference of the five tables is logged with its cell; then the import
// fails once. A repeated store id, a bad obtainable or boost group, an unreadable cell and a
// missing header stop at once.

#include <string>
#include <string_view>
#include <vector>

#include "records/StoreGenericStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CollectedErrors;

class StoreGenericJSONData : public quillon::data::StoreGenericStorage,
                             public IProtobufGameDataProvider,
                             public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "StoreGeneric_Definitions.tsv";
  static constexpr std::string_view STATIC_INVENTORY_SOURCE = "StoreGeneric_StaticInventory.tsv";
  static constexpr std::string_view RANDOMIZED_INVENTORY_SOURCE = "StoreGeneric_RandomizedInventory.tsv";
  static constexpr std::string_view DYNAMIC_INVENTORY_SOURCE = "StoreGeneric_DynamicInventory.tsv";
  static constexpr std::string_view OBTAINABLE_SOURCE = "StoreGeneric_Obtainables.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "StoreGeneric_DisplayPackage.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_INVENTORY = "StoreGeneric_InventoryDisplayPackage.tsv";
  static constexpr std::string_view OUTPUT_FILE = "StoreGeneric.json";
  static constexpr std::string_view OUTPUT_FILE_PROTOBUF = "StoreGeneric.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_STOREREFERENCE = "storeReference";
  static constexpr std::string_view COLUMN_CALENDAR = "calendar";
  static constexpr std::string_view COLUMN_CONDITION = "condition";
  static constexpr std::string_view COLUMN_RANDOMZIED_TREE = "randomizedInventoryTree";
  static constexpr std::string_view COLUMN_RANDOMIZED_CALENDAR = "randomizedInventoryCalendar";
  static constexpr std::string_view COLUMN_OBTAINABLES = "obtainableReference";
  static constexpr std::string_view COLUMN_COSTS = "costReference";
  static constexpr std::string_view COLUMN_SALECALENDAR = "saleCalendar";
  static constexpr std::string_view COLUMN_SALEDISCOUNT = "saleDiscount";
  static constexpr std::string_view COLUMN_LIMIT = "limit";
  static constexpr std::string_view BOOST_LIMIT = "limitBoosts";
  static constexpr std::string_view COLUMN_TYPE = "type";
  static constexpr std::string_view COLUMN_SUBTYPE = "subType";
  static constexpr std::string_view COLUMN_AMOUNT = "amount";
  static constexpr std::string_view COLUMN_DISPLAY_REF = "displayPackageReference";
  static constexpr std::string_view COLUMN_REFRESHCOST = "costToRefreshDynamicInventory";

  using ObtainableLists = quillon::data::Map<std::string, std::vector<quillon::data::Obtainable>>;
  template <class T>
  using ListsByName = quillon::data::Map<std::string, std::vector<T>>;

  StoreGenericJSONData() = default;
  explicit StoreGenericJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE), std::string(STATIC_INVENTORY_SOURCE),
            std::string(RANDOMIZED_INVENTORY_SOURCE), std::string(DYNAMIC_INVENTORY_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(OUTPUT_FILE_PROTOBUF); }
  const quillon::data::StoreGenericStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(OUTPUT_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  static ObtainableLists GenerateObtainables(CSVDataBag& pDataBag);
  static ListsByName<quillon::data::StoreDynamicInventory> GenerateDynamicInventory(CSVDataBag& pDataBag,
                                                                                   const ObtainableLists& pObtainables,
                                                                                   CollectedErrors& anyErrors);
  static ListsByName<quillon::data::StoreStaticInventory> GenerateStaticInventory(CSVDataBag& pDataBag,
                                                                                 const ObtainableLists& pObtainables,
                                                                                 CollectedErrors& anyErrors);
  static ListsByName<quillon::data::StoreRandomInventory> GenerateRandomInventory(CSVDataBag& pDataBag,
                                                                                 CollectedErrors& anyErrors);
};

}  // namespace vyk::import
