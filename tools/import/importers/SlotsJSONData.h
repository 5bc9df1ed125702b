#pragma once
// SlotsJSONData: the import of the base slots "SlotsData.bytes" (and its JSON view
// "SlotsData.json") from SlotsData.tsv, one slot per row with a "slotId", in row order: its
// number and its slot type ("slotType": 20 for exactly "ForwardOperatingBase", otherwise the
// reference id of the text). Numbers are not checked for repeats.
//
// The first failure stops the import (an empty slot type, a missing header).

#include <string>
#include <string_view>
#include <vector>

#include "records/SlotGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class SlotsJSONData : public quillon::data::SlotGameDataStorage,
                      public IProtobufGameDataProvider,
                      public IJSONDataProvider {
 public:
  static constexpr std::string_view SLOTS_INFO_SOURCE = "SlotsData.tsv";
  static constexpr std::string_view SLOTS_OUTPUT = "SlotsData.json";
  static constexpr std::string_view SLOTS_OUTPUT_PROTO = "SlotsData.bytes";
  static constexpr std::string_view COLUMN_SLOT_ID = "slotId";
  static constexpr std::string_view COLUMN_SLOT_TYPE = "slotType";
  static constexpr std::string_view FORWARD_OPERATING_BASE = "ForwardOperatingBase";
  static constexpr int32_t FORWARD_OPERATING_BASE_TYPE = 20;

  std::vector<std::string> RelevantImportedData() const override { return {std::string(SLOTS_INFO_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(SLOTS_OUTPUT_PROTO); }
  const quillon::data::SlotGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(SLOTS_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import
