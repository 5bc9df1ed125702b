#pragma once
// The display package tables of the data build: the first column holds the reference of the
// entity a row describes (addressed by position, its header is free), every other column is a
// display key whose header is the key and whose cell on the row is the value. A row makes one
// package of every (header, cell) pair whose header is not empty and not already taken by an
// earlier column of the row, and whose cell is not empty (the first column included under its
// own header): so an empty cell leaves its key out, and of columns sharing a header the first
// one with a cell on the row gives the value. A row whose first cell is empty is skipped.
//
// A reference may appear once per package dictionary (within a table, and across the tables
// merged into one dictionary): a repeat fails with TableError "Duplicate Display Package
// References detected: [...]" naming the table and line. The group reader instead gathers the
// rows of one reference into a list in row order.

#include <cstdint>
#include <string>
#include <vector>

#include "records/DisplayPackageData.h"
#include "records/DisplayPackageDataStorage.h"
#include "records/RecordTypes.h"
#include "tools/import/tables/CSVData.h"

namespace vyk::import {

class DisplayPackageReader {
 public:
  using Package = quillon::data::DisplayPackageData;
  using ByText = quillon::data::Map<std::string, Package>;
  using ById = quillon::data::DisplayPackageDataStorage::Packages;
  using GroupsById = decltype(quillon::data::DisplayPackageDataStorage::generalPackageGroups);

  static Package FromRow(const CSVData& pData, int32_t pRow);
  // As above with the table's key columns (`KeyColumns`) looked up once.
  static Package FromRow(const CSVData& pData, int32_t pRow, const std::vector<int32_t>& pColumns);
  // Every column whose header is not empty, left to right (repeated headers included).
  static std::vector<int32_t> KeyColumns(const CSVData& pData);

  // Keyed by the first cell's text.
  static void DisplayPackageByFirstColumn(const CSVData& pData, ByText& pPackages);
  static ByText DisplayPackageByFirstColumn(const CSVData& pData);
  // The tables merged into one new dictionary, in order.
  static ByText DisplayPackageByFirstColumn(const std::vector<const CSVData*>& pTables);
  // Keyed by the reference id of the first cell.
  static void DisplayPackageByFirstColumnAsId(const CSVData& pData, ById& pPackages);
  static ById DisplayPackageByFirstColumnAsId(const CSVData& pData);
  static ById DisplayPackageByFirstColumnAsId(const std::vector<const CSVData*>& pTables);
  static void DisplayPackageGroupsByFirstColumnAsId(const CSVData& pData, GroupsById& pPackages);
  static GroupsById DisplayPackageGroupsByFirstColumnAsId(const CSVData& pData);
  static GroupsById DisplayPackageGroupsByFirstColumnAsId(const std::vector<const CSVData*>& pTables);

 private:
  [[noreturn]] static void ThrowDuplicate(const CSVData& pData, int32_t pRow, const std::string& pReference);
};

}  // namespace vyk::import
