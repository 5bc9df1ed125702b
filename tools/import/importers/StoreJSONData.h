#pragma once
// StoreJSONData: the import of the item store "StoreData.bytes" (and its JSON view
// "StoreData.json"): one tab per store category from Account to Currency (in that order, every
// one even without goods), each with the inventory items it sells for premium currency, in the
// row order of Items.tsv. An item is sold when StoreItems.tsv holds its reference; its first
// row there gives the good:
//
//   Reference       an item of Items.tsv (rows naming no item are ignored)
//   InMainStore     Y or N
//   StoreCategory   a StoreCategory member (Invalid stops)
//   price, Discount (a percentage; empty: 1), Sticker, UnlockLevel
//
// Failures stop at once: a bad flag, category or discount, a missing header.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/StoreGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class StoreJSONData : public quillon::data::StoreGameDataStorage,
                      public IProtobufGameDataProvider,
                      public IJSONDataProvider {
 public:
  static constexpr std::string_view STORE_SOURCE = "StoreItems.tsv";
  static constexpr std::string_view STORE_OUTPUT = "StoreData.json";
  static constexpr std::string_view STORE_OUTPUT_PROTO = "StoreData.bytes";

  StoreJSONData() = default;
  explicit StoreJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(STORE_SOURCE), "Items.tsv", "ItemDisplayPackage.tsv"};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(STORE_OUTPUT_PROTO); }
  const quillon::data::StoreGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(STORE_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // Every item reference of Items.tsv with its id, in row order; a repeated reference stops.
  static quillon::data::Map<std::string, int32_t> GetAllItemsNameId(CSVDataBag& pDataBag);
};

}  // namespace vyk::import
