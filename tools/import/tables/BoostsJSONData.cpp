/*
 * Rejects a table in which a group lists the same boost twice, by putting the pairs in a set and
 * collecting those already there.
 */
#include "tools/import/tables/BoostsJSONData.h"

#include <set>
#include <string>

#include "tools/import/tables/CSVDataBag.h"

namespace vyk::import {

void BoostsJSONData::ValidateBoostsData(CSVDataBag& pDataBag) {
  const CSVData& groups = pDataBag.BoostGroups();
  if (groups.height() < 2) return;
  std::set<std::string> seen;
  std::string repeats;
  for (int32_t row = 1; row < groups.height(); ++row) {
    const std::string group = groups.GetCell(COLUMN_BOOST_REF, row);
    const std::string boost = groups.GetCell(COLUMN_BOOST, row);
    // Cells split at tabs hold none, so the joined key is unambiguous: ("ab", "c") and ("a", "bc")
    // stay different.
    if (!seen.insert(group + "\t" + boost).second) {
      repeats += " [" + group + ", " + boost + "] (line " + std::to_string(row + 1) + ")";
    }
  }
  if (!repeats.empty()) {
    throw TableError("Boosts Groups contain duplicate data!" + repeats + " in " + groups.DisplayName());
  }
}

}  // namespace vyk::import
