#pragma once
// NewsJSONData: the news list "News.bytes" (and "News.json"): the text ids of News.tsv's
// "orderedLocID" in row order (empty rows skipped, repeats kept), each of which must be a
// "Text_ID" of Text_Localization.tsv (the first unknown one stops the import).

#include <string>
#include <string_view>
#include <vector>

#include "records/NewsGameDataStorage.h"
#include "tools/import/tables/StorageImporter.h"

namespace vyk::import {

class NewsJSONData : public StorageImporter<quillon::data::NewsGameDataStorage> {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "News.tsv";
  static constexpr std::string_view JSON_FILE = "News.json";
  static constexpr std::string_view PROTO_FILE = "News.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "orderedLocID";

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;
  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
};

}  // namespace vyk::import
