/*
 * Reads table rows into packages, keyed by the first cell's text, by its hash, or by its hash with
 * the rows gathered in lists. For each kind of key, one overload fills a dictionary passed in and
 * does the work; the overloads for one table and for several start an empty dictionary and hand it
 * on. The key columns are looked up once per table and reused for its rows. A repeat in the text
 * and id readers throws midway, so a dictionary passed in keeps the entries added before it.
 */
#include "tools/import/tables/DisplayPackageReader.h"

#include <algorithm>

#include "tools/import/tables/CSVToJSONUtil.h"

namespace vyk::import {

std::vector<int32_t> DisplayPackageReader::KeyColumns(const CSVData& pData) {
  std::vector<int32_t> columns;
  // front() needs at least one row; a table without rows has no key columns.
  if (pData.height() < 1) return columns;
  const auto& headers = pData.GetRows().front();
  for (size_t x = 0; x < headers.size(); ++x) {
    if (!headers[x].empty()) columns.push_back(static_cast<int32_t>(x));
  }
  return columns;
}

DisplayPackageReader::Package DisplayPackageReader::FromRow(const CSVData& pData, int32_t pRow) {
  // Scans the header again on each call, so loops over rows use the overload that takes the
  // columns.
  return FromRow(pData, pRow, KeyColumns(pData));
}

DisplayPackageReader::Package DisplayPackageReader::FromRow(const CSVData& pData, int32_t pRow,
                                                            const std::vector<int32_t>& pColumns) {
  Package package;
  if (pData.height() < 1) return package;
  const auto& headers = pData.GetRows().front();
  // Of the columns that share a header, the first whose cell on the row is not empty counts: an
  // empty cell takes no key, so a later column of the same header may still fill it.
  for (const int32_t x : pColumns) {
    std::string cell = pData.GetCell(x, pRow);
    // With two columns headed "Name", the cells "" and "Hut" give "Hut", while "Inn" and "Hut"
    // give "Inn".
    if (cell.empty()) continue;
    package.contents.try_emplace(headers[static_cast<size_t>(x)], std::move(cell));
  }
  return package;
}

void DisplayPackageReader::ThrowDuplicate(const CSVData& pData, int32_t pRow, const std::string& pReference) {
  throw TableError("Duplicate Display Package References detected: [" + pReference +
                   "]\nJust like in Highlander, THERE CAN ONLY BE ONE (" + pData.DisplayName() + ", line " +
                   std::to_string(pRow + 1) + ")");
}

void DisplayPackageReader::DisplayPackageByFirstColumn(const CSVData& pData, ByText& pPackages) {
  const std::vector<int32_t> columns = KeyColumns(pData);
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.width() < 1 || pData.IsCellEmpty(0, row)) continue;
    std::string reference = pData.GetCell(0, row);
    // The second value is false when the key was already there, be it from this table or from one
    // merged earlier.
    if (!pPackages.try_emplace(reference, FromRow(pData, row, columns)).second) ThrowDuplicate(pData, row, reference);
  }
}

DisplayPackageReader::ByText DisplayPackageReader::DisplayPackageByFirstColumn(const CSVData& pData) {
  ByText packages;
  DisplayPackageByFirstColumn(pData, packages);
  return packages;
}

DisplayPackageReader::ByText DisplayPackageReader::DisplayPackageByFirstColumn(
    const std::vector<const CSVData*>& pTables) {
  ByText packages;
  // The pointers must not be null, and the order of the tables decides which one a duplicate is
  // reported in.
  for (const CSVData* table : pTables) DisplayPackageByFirstColumn(*table, packages);
  return packages;
}

void DisplayPackageReader::DisplayPackageByFirstColumnAsId(const CSVData& pData, ById& pPackages) {
  const std::vector<int32_t> columns = KeyColumns(pData);
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.width() < 1 || pData.IsCellEmpty(0, row)) continue;
    const std::string reference = pData.GetCell(0, row);
    // The hash is the key, so two different references with equal hashes also count as a
    // duplicate, and the error names the later one.
    if (!pPackages.try_emplace(CSVToJSONUtil::GetStringHash(reference), FromRow(pData, row, columns)).second) {
      ThrowDuplicate(pData, row, reference);
    }
  }
}

DisplayPackageReader::ById DisplayPackageReader::DisplayPackageByFirstColumnAsId(const CSVData& pData) {
  ById packages;
  DisplayPackageByFirstColumnAsId(pData, packages);
  return packages;
}

DisplayPackageReader::ById DisplayPackageReader::DisplayPackageByFirstColumnAsId(
    const std::vector<const CSVData*>& pTables) {
  ById packages;
  for (const CSVData* table : pTables) DisplayPackageByFirstColumnAsId(*table, packages);
  return packages;
}

void DisplayPackageReader::DisplayPackageGroupsByFirstColumnAsId(const CSVData& pData, GroupsById& pPackages) {
  const std::vector<int32_t> columns = KeyColumns(pData);
  for (int32_t row = 1; row < pData.height(); ++row) {
    if (pData.width() < 1 || pData.IsCellEmpty(0, row)) continue;
    auto& group = pPackages.try_emplace(CSVToJSONUtil::GetStringHash(pData.GetCell(0, row))).first->second;
    // A new entry starts without a list and gets one before its first row; later rows and tables
    // append to the same list.
    if (!group) group.emplace();
    group->push_back(FromRow(pData, row, columns));
  }
}

DisplayPackageReader::GroupsById DisplayPackageReader::DisplayPackageGroupsByFirstColumnAsId(const CSVData& pData) {
  GroupsById groups;
  DisplayPackageGroupsByFirstColumnAsId(pData, groups);
  return groups;
}

DisplayPackageReader::GroupsById DisplayPackageReader::DisplayPackageGroupsByFirstColumnAsId(
    const std::vector<const CSVData*>& pTables) {
  GroupsById groups;
  for (const CSVData* table : pTables) DisplayPackageGroupsByFirstColumnAsId(*table, groups);
  return groups;
}

}  // namespace vyk::import
