#pragma once
// CollectedErrors: the faults an importer reports one by one before it fails once. Each fault
// is written to the import log as an error line at once; a fault found in a cell carries the
// cell's location text (file, line, column and the cell's value), so every line of a failed
// run says where to look. After the last row, ThrowIfAny fails the importer with its closing
// message when any fault was added.
//
//   CollectedErrors errors;
//   if (!known) errors.Add("Shop Cost doesn't exist: [" + cost + "]", table, "costReference", row);
//   errors.ThrowIfAny("Bad Shop Data - please see above errors and fix. JSON failed");
//
// Single-threaded, like the whole data build.

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/import/tables/CSVData.h"

namespace vyk::import {

class CollectedErrors {
 public:
  // A fault not tied to one cell.
  void Add(const std::string& pLine);
  // A fault of a cell: the line, then the cell's location text.
  void Add(const std::string& pLine, const CSVData& pTable, std::string_view pHeader, int32_t pRow);

  bool Any() const { return count > 0; }
  int32_t Count() const { return count; }
  // Throws TableError with the closing message (and the number of faults) when any was added.
  void ThrowIfAny(const std::string& pClosingMessage) const;

 private:
  int32_t count = 0;
};

}  // namespace vyk::import
