#include "tools/import/importers/TechTreeJSONData.h"

#include "records/TechDataStorage.h"
#include "tools/import/importers/XgmlData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

void TechTreeJSONData::Populate(CSVDataBag& pDataBag) {
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.TechTreeDisplayPackage());
  const CSVData& table = pDataBag.TechTreeDefinitions();
  for (int32_t row = 1; row < table.height(); ++row) {
    quillon::data::TechTreeData tree;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string graph = table.GetCell(COLUMN_XGMLFILENAME, row);
    if (!XgmlData::IsPlainName(graph)) {
      throw table.Fault(COLUMN_XGMLFILENAME, row, "The graph name [" + graph + "] is not a plain file name",
                        "a file name without a folder");
    }
    tree.TechType = quillon::data::TechData::GetTechIDFromName(table.GetCell(COLUMN_TECHTYPE, row));
    tree.Reference = reference;
    tree.XGMLFileName = graph;
    const auto package = packages.find(reference);
    if (package != packages.end()) {
      tree.DisplayPackage = package->second;
    } else {
      ImportLog::Warning("Tech: [" + reference + "] is missing Display Package Data. This is a critical miss for TechTrees");
    }
    techTrees.push_back(std::move(tree));
  }
}

}  // namespace vyk::import
