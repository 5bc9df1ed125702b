#pragma once
// ItemJSONData: the import of the items "ItemData.bytes" (and its JSON view "ItemData.json").
//
//   Items.tsv                one item per row with a "Reference" (its id, the reference's
//                            hash, must differ from every other item's and from every resource
//                            Id of ResourceIDs.tsv): "UseCase" (an ItemUseCase member),
//                            "Independent" (Yes/No) and the value pairs "ValueType<n>" /
//                            "ValueAmount<n>", whose keys decide the item's kind (see
//                            CSVToJSONUtil::GetItemValueType): a consumable (its condition, when
//                            "ValueAmount1" names a set of Conditions.tsv), an amount, a
//                            resource amount (32 bits), a timed boost ("Boost" / boost,
//                            "Additive" or "Percent" / amount, "Time" / duration), a percentage
//                            or a probability tree (tree, condition).
//   ItemDisplayPackage.tsv   the items' display packages (an empty one and a warning without)
//   ObtainableCollecton.tsv  "reference", "majorType": the distinct type names of each
//                            obtainable collection, in first-seen order
//
// Failures: repeated item ids are logged with their cells and the import fails once after the
// whole table; every other fault (a gear item, a bad boost application, an unreadable cell, a
// resource amount outside 32 bits) stops at once, naming the file and line.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/ItemGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class ItemJSONData : public quillon::data::ItemGameDataStorage,
                     public IProtobufGameDataProvider,
                     public IJSONDataProvider {
 public:
  static constexpr std::string_view GlobalName = "InventoryItem";
  static constexpr std::string_view ITEMS_SOURCE = "Items.tsv";
  static constexpr std::string_view ITEM_DISPLAY_PACKAGE_SOURCE = "ItemDisplayPackage.tsv";
  static constexpr std::string_view OBTAINABLE_COLLECTION = "ObtainableCollecton.tsv";
  static constexpr std::string_view OBTAINABLE_COLLECTION_DISPLAY_PACKAGE_SOURCE =
      "ObtainableCollectonDisplayPackage.tsv";
  static constexpr std::string_view ITEM_OUTPUT = "ItemData.json";
  static constexpr std::string_view ITEM_OUTPUT_PROTO = "ItemData.bytes";
  static constexpr std::string_view COLUMN_REF_NAME = "Reference";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(ITEMS_SOURCE), std::string(ITEM_DISPLAY_PACKAGE_SOURCE), std::string(OBTAINABLE_COLLECTION),
            std::string(OBTAINABLE_COLLECTION_DISPLAY_PACKAGE_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(ITEM_OUTPUT_PROTO); }
  const quillon::data::ItemGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(ITEM_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

 private:
  static std::shared_ptr<quillon::data::PlayerItemData> MakeItem(CSVDataBag& pDataBag, const CSVData& pItems,
                                                                 int32_t pRow, const std::string& pReference,
                                                                 int32_t pId);
};

}  // namespace vyk::import
