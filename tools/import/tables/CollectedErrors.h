#pragma once
// CollectedErrors: the faults an importer reports one by one before it fails once. Each fault
// is written to the import log as an error line at once; a fault found in a cell carries the
// cell's location text (file, line, column, the cell's value and what it should hold), so every line of a failed
// run says where to look. After the last row, ThrowIfAny fails the importer with its closing
// message when any fault was added.
//
//   CollectedErrors errors;
//   if (!known) errors.Add("Shop Cost doesn't exist: [" + cost + "]", table, "costReference", row,
//                          "a Reference of ShopCosts.tsv");
//   errors.ThrowIfAny("Bad Shop Data - please see above errors and fix. JSON failed");
//
// Single-threaded, like the whole data build.

#include <cstdint>
#include <string>
#include <string_view>
#include <set>
#include <vector>

#include "tools/import/tables/CSVData.h"

namespace vyk::import {

// The closing failure of an importer whose faults were each written already: it says how many.
class ReportedErrors : public TableError {
 public:
  using TableError::TableError;
};

class CollectedErrors {
 public:
  // A fault not tied to one cell.
  void Add(const std::string& pLine);
  // A fault of a cell: its place, the line, then the cell's value and what the cell should hold
  // (pExpected, never empty: "file:line:column: what is wrong (value "...", expected ...)").
  void Add(const std::string& pLine, const CSVData& pTable, std::string_view pHeader, int32_t pRow,
           std::string_view pExpected);

  // A reference of a cell that names no row of the table it points into (pTarget, whose names are
  // pKnown): the cell's place and value, and the known names nearest the value.
  void AddUnknownReference(const CSVData& pTable, std::string_view pHeader, int32_t pRow, const CSVData& pTarget,
                           const std::set<std::string, std::less<>>& pKnown);
  // The same for a cell that names the row within a longer text ("Farm_2"): pName is the name it
  // gives, pForm how the cell is written ("and _<level>").
  void AddUnknownReference(const CSVData& pTable, std::string_view pHeader, int32_t pRow, const CSVData& pTarget,
                           const std::set<std::string, std::less<>>& pKnown, std::string_view pName, std::string_view pForm);
  // The names the rows of a table give in one column (its non-empty cells below the header).
  static std::set<std::string, std::less<>> NamesOf(const CSVData& pTable, std::string_view pHeader);
  // The names of pKnown nearest pValue (fewest edits; at most pCount, nearest first, ties by name).
  static std::vector<std::string> NearestNames(std::string_view pValue, const std::set<std::string, std::less<>>& pKnown,
                                               size_t pCount = 3);

  bool Any() const { return count > 0; }
  int32_t Count() const { return count; }
  // Throws ReportedErrors with the closing message (and the number of faults) when any was added.
  void ThrowIfAny(const std::string& pClosingMessage) const;

 private:
  int32_t count = 0;
};

}  // namespace vyk::import
