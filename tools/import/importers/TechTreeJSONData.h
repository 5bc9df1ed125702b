#pragma once
// TechTreeJSONData: the tech trees "TechTree.bytes" (and "TechTree.json").
//
//   TechTreeDefinitions.tsv     one tree per data row (none is skipped): "Reference", the
//                               graph's "XGMLFileName" (a plain file name: a folder part or a
//                               wildcard stops the import, naming the cell) and its "TechType"
//                               (TechData::GetTechIDFromName; the empty type stops)
//   TechTreeDisplayPackage.tsv  the trees' display packages by reference; a tree without one
//                               is logged and kept without a package

#include <string>
#include <string_view>
#include <vector>

#include "records/TechTreeDataStorage.h"
#include "tools/import/tables/StorageImporter.h"

namespace vyk::import {

class TechTreeJSONData : public StorageImporter<quillon::data::TechTreeDataStorage> {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "TechTreeDefinitions.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "TechTreeDisplayPackage.tsv";
  static constexpr std::string_view TECHTREE_OUTPUT = "TechTree.json";
  static constexpr std::string_view TECHTREE_OUTPUT_PROTO = "TechTree.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "Reference";
  static constexpr std::string_view COLUMN_XGMLFILENAME = "XGMLFileName";
  static constexpr std::string_view COLUMN_TECHTYPE = "TechType";

  TechTreeJSONData() = default;
  explicit TechTreeJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE), std::string(DISPLAY_PACKAGE_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(TECHTREE_OUTPUT_PROTO); }
  std::string JsonFileName() const override { return std::string(TECHTREE_OUTPUT); }
};

}  // namespace vyk::import
