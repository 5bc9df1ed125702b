// The tech graph reader and the tech importer's graph paths, on any file content.
//
// Properties: loading fails only with FormatError; walking the node and edge paths and reading
// their values either answers or fails with FormatError; building the techs of a graph against
// small level tables fails only with the data build's errors (never a crash, never a stall).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/import/importers/TechsJSONData.h"
#include "tools/import/importers/XgmlData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/ImportLog.h"

using vyk::import::CSVData;
using vyk::import::CSVDataBag;
using vyk::import::FormatError;
using vyk::import::TableError;
using vyk::import::XgmlData;
using vyk::import::XgmlDataPath;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  static const bool quiet = [] {
    vyk::import::ImportLog::SetSink([](vyk::import::ImportLog::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
  XgmlData graph;
  try {
    graph.LoadFromText(text, "fuzz.xgml");
  } catch (const FormatError&) {
    return 0;
  }
  XgmlDataPath nodes;
  nodes.Add("section", "name", "graph");
  nodes.Add("section", "name", "node");
  XgmlDataPath label;
  label.Add("attribute", "key", "label");
  try {
    for (const auto& node : graph.GetElementsAtPath(graph.GetRootElement(), nodes)) {
      (void)vyk::import::TechsJSONData::getValueOf("Name_ID", graph.GetInnerValueAtPath(node, label));
    }
  } catch (const FormatError&) {
  }
  CSVDataBag bag;
  bag.Add("TechLevelData.tsv", CSVData::FromText("TechReference\tLevel\tTime\tPower\tConditionReference\tInstantPremiumCost\n"
                                                 "A\t1\t1\t1\t\t1\n", "TechLevelData.tsv"));
  bag.Add("TechBoosts.tsv", CSVData::FromText("TechReference\tLevel\tBoost\tAdditive\tPercent\n", "TechBoosts.tsv"));
  bag.Add("TechDisplayPackage.tsv", CSVData::FromText("Reference\tTechType\nA\tResearch_Combat\n", "TechDisplayPackage.tsv"));
  try {
    const vyk::import::TechsJSONData techs(bag, {graph});
    (void)techs.SerializeProtobuf();
  } catch (const FormatError&) {
  } catch (const TableError&) {
  } catch (const std::invalid_argument&) {  // an empty tech name has no id
  }
  return 0;
}
