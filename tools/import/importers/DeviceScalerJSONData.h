#pragma once
// DeviceScalerJSONData: the device scaling rows "Devices.bytes" (and "Devices.json"): one entry
// per data row of Devices.tsv (none is skipped, nothing is checked), each of its 21 columns kept
// as text; the game fills an entry's empty values from its "ParentReference" chain.

#include <string>
#include <string_view>
#include <vector>

#include "records/DeviceScalerDataStorage.h"
#include "tools/import/tables/StorageImporter.h"

namespace vyk::import {

class DeviceScalerJSONData : public StorageImporter<quillon::data::DeviceScalerDataStorage> {
 public:
  static constexpr std::string_view TSV_SOURCE = "Devices.tsv";
  static constexpr std::string_view JSON_OUTPUT = "Devices.json";
  static constexpr std::string_view PROTO_FILE = "Devices.bytes";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(TSV_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  std::string JsonFileName() const override { return std::string(JSON_OUTPUT); }
};

}  // namespace vyk::import
