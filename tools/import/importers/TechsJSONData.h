#pragma once
// TechsJSONData: the techs "TechsData.bytes", built from the tech tree graphs and the level
// tables (the file is written although its flag is off: the client loads it).
//
// Each node of a graph (section "graph" / section "node") is a tech: its "id" attribute is the
// node number, its "label" holds "@Name_ID:" followed by the tech name, its section
// "graphics" holds "x" and "y". Each edge (section "graph" / section "edge") makes its
// "target" tech require its "source" tech at the level after "@level:" in its "label" (1 when
// absent or not a number). A tech met in several graphs is made once: its position is the last
// node's, its requirements gather the edges of every graph in graph order.
//
//   TechLevelData.tsv       the levels of a tech (rows whose "TechReference" is its name):
//                           "Level", "Time", "Power" (capped to the 32-bit range),
//                           "ConditionReference", "InstantPremiumCost", and the cost triples
//                           "CostType"/"CostSubType"/"CostAmount" 1, 2, ... up to the first
//                           missing or empty one (resource costs are kept, others checked)
//   TechBoosts.tsv          "Level", "Boost", "Additive", "Percent" per boost of a level
//   TechDisplayPackage.tsv  the techs' display packages, which must hold "TechType"
//
// Numbers of a graph are read without the process locale (std::from_chars); a node number,
// coordinate or edge end that does not read stops the import naming the file, line, node and
// value; so do a repeated node number, an edge to a missing node and a label without a name.
// A tech without a display package is logged and the graph fails after its last edge
// ("XGML error. JSON not created, please see above errors."); a tech without level rows is
// logged and stops the import at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/RecordTypes.h"
#include "records/TechDataStorage.h"
#include "tools/import/importers/XgmlData.h"
#include "tools/import/tables/CSVData.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class TechsJSONData : public IProtobufGameDataProvider {
 public:
  static constexpr std::string_view BOOSTS_SOURCE = "TechBoosts.tsv";
  static constexpr std::string_view LEVELDATA_SOURCE = "TechLevelData.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "TechDisplayPackage.tsv";
  static constexpr std::string_view OUTPUT_FILE = "TechsData.json";
  static constexpr std::string_view PROTOBUF_FILE = "TechsData.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "TechReference";
  static constexpr std::string_view COLUMN_LEVEL = "Level";
  static constexpr std::string_view COLUMN_TIME = "Time";
  static constexpr std::string_view COLUMN_CONDITION = "ConditionReference";
  static constexpr std::string_view COLUMN_INSTANTCOST = "InstantPremiumCost";
  static constexpr std::string_view COLUMN_COSTTYPE = "CostType";
  static constexpr std::string_view COLUMN_COSTSUBTYPE = "CostSubType";
  static constexpr std::string_view COLUMN_COSTAMOUNT = "CostAmount";
  static constexpr std::string_view COLUMN_BOOST = "Boost";
  static constexpr std::string_view COLUMN_ADD = "Additive";
  static constexpr std::string_view COLUMN_PERCENT = "Percent";
  static constexpr std::string_view COLUMN_POWER = "Power";
  static constexpr std::string_view NAME_MARKER = "Name_ID";
  static constexpr std::string_view LEVEL_MARKER = "level";

  TechsJSONData() = default;
  TechsJSONData(CSVDataBag& pCSVBag, const std::vector<XgmlData>& pTechTreeDependencies);

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(BOOSTS_SOURCE), std::string(LEVELDATA_SOURCE), std::string(DISPLAY_PACKAGE_SOURCE)};
  }
  // The work is done by the constructor with the graphs.
  void Populate(CSVDataBag&) override {}

  std::string ProtobufFileName() const override { return std::string(PROTOBUF_FILE); }
  quillon::data::TechDataStorage GetProtobufSerializableObject() const;
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return false; }

  // What follows the marker "@pID:" in pContents (its first occurrence) to the end, without
  // trailing line ends; empty when the marker is absent.
  static std::string getValueOf(std::string_view pID, std::string_view pContents);

  // Helpers over a tech table keyed by "TechReference" (the import itself does not need them):
  // the last data row whose non-empty reference is pReferenceId, or -1.
  static int32_t GetRowForTechReference(const CSVData& pData, const std::string& pReferenceId);
  // The "ID" cell of that row; throws FormatError "Could not find Tech with reference Id '<ref>'"
  // when there is none.
  static int32_t GetTechIdForReference(const CSVData& pData, const std::string& pReferenceId);
  // pDefaultValue for an empty cell, else the cell as an integer.
  static int32_t TryReadCellAsInt(const CSVData& pData, std::string_view pColumnName, int32_t pRowIndex,
                                  int32_t pDefaultValue);
  // The resource id of a resource reference (ResourceIDs.tsv).
  static int32_t GetResourceTypeID(const std::string& pResourceRef, CSVDataBag& pCSVBag);

  // The techs in creation order.
  std::vector<quillon::data::TechData> techs;

 private:
  void AddGraphData(quillon::data::Map<std::string, size_t>& pTechDataMap, const XgmlData& pTechTreeDependency,
                    CSVDataBag& pDataBag);
  quillon::data::TechData& CreateTechData(CSVDataBag& pDataBag, const std::string& pName, bool& pAnyErrors);

  std::optional<DisplayPackageReader::ByText> packages;
};

}  // namespace vyk::import
