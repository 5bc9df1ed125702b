/*
 * Turns faults found by an importer into error lines in the import log and a running count, so
 * that checking can go on past the first bad cell. The overloads for cells build their text from
 * the table's own fault object and end in the plain Add, the one place that logs and counts.
 * NamesOf collects the names a reference may use and NearestNames ranks them as suggestions.
 * ThrowIfAny belongs after the last check: it turns a count above zero into one exception.
 */
#include "tools/import/tables/CollectedErrors.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

void CollectedErrors::Add(const std::string& pLine) {
  ImportLog::Error(pLine);
  ++count;
}

void CollectedErrors::Add(const std::string& pLine, const CSVData& pTable, std::string_view pHeader, int32_t pRow,
                          std::string_view pExpected) {
  // The fault object is built for its text and not thrown here, so the importer carries on with
  // the next cell.
  Add(std::string(pTable.Fault(pHeader, pRow, pLine, pExpected).what()));
}

void CollectedErrors::AddUnknownReference(const CSVData& pTable, std::string_view pHeader, int32_t pRow,
                                          const CSVData& pTarget, const std::set<std::string, std::less<>>& pKnown) {
  const std::string value = pTable.GetCell(pHeader, pRow);
  std::string expected = "a name of " + pTarget.DisplayName();
  const std::vector<std::string> nearest = NearestNames(value, pKnown);
  if (!nearest.empty()) expected += ", nearest: " + fmt::format("{}", fmt::join(nearest, ", "));
  Add(std::string(pTable.Fault(pHeader, pRow, "names no row of " + pTarget.DisplayName(), expected).what()));
}

void CollectedErrors::AddUnknownReference(const CSVData& pTable, std::string_view pHeader, int32_t pRow,
                                          const CSVData& pTarget, const std::set<std::string, std::less<>>& pKnown,
                                          std::string_view pName, std::string_view pForm) {
  std::string expected = "a name of " + pTarget.DisplayName() + " " + std::string(pForm);
  // Ranks against pName, not the whole cell: for "Farm_2" the suffix would otherwise count as
  // edits.
  const std::vector<std::string> nearest = NearestNames(pName, pKnown);
  if (!nearest.empty()) expected += ", nearest: " + fmt::format("{}", fmt::join(nearest, ", "));
  Add(std::string(
      pTable.Fault(pHeader, pRow, fmt::format("names no row of {} (\"{}\")", pTarget.DisplayName(), pName), expected).what()));
}

std::set<std::string, std::less<>> CollectedErrors::NamesOf(const CSVData& pTable, std::string_view pHeader) {
  std::set<std::string, std::less<>> names;
  // Row 0 is the header, so starting at 1 keeps the column's title out of the names.
  for (int32_t row = 1; row < pTable.height(); ++row) {
    if (!pTable.IsCellEmpty(pHeader, row)) names.insert(pTable.GetCell(pHeader, row));
  }
  return names;
}

std::vector<std::string> CollectedErrors::NearestNames(std::string_view pValue,
                                                       const std::set<std::string, std::less<>>& pKnown, size_t pCount) {
  // Edit distance (case ignored), one row at a time; names are cut to a bound so the cost stays small.
  constexpr size_t kLongest = 64;
  const auto lower = [](std::string_view pText) {
    // The cut keeps both texts within the 65 entries of the distance rows below.
    std::string text(pText.substr(0, kLongest));
    // std::tolower takes unsigned char values; a negative char passed directly would be undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string value = lower(pValue);
  std::vector<std::pair<size_t, std::string>> ranked;
  std::vector<size_t> previous(kLongest + 1);
  std::vector<size_t> current(kLongest + 1);
  for (const std::string& name : pKnown) {
    const std::string other = lower(name);
    // Making the first j letters of the name from an empty text takes j insertions.
    for (size_t j = 0; j <= other.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= value.size(); ++i) {
      current[0] = i;
      for (size_t j = 1; j <= other.size(); ++j) {
        // A matching letter is free: "farm" against "fern" ends at 2, for a to e and m to n.
        const size_t change = previous[j - 1] + (value[i - 1] == other[j - 1] ? 0 : 1);
        current[j] = std::min({previous[j] + 1, current[j - 1] + 1, change});
      }
      std::swap(previous, current);
    }
    // The swap leaves the finished row in previous. For an empty value the loop is skipped and the
    // distance is the length of the cut name.
    ranked.emplace_back(previous[other.size()], name);
  }
  // Pairs compare by distance first and then by name, which settles ties.
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> nearest;
  for (size_t i = 0; i < ranked.size() && i < pCount; ++i) nearest.push_back(ranked[i].second);
  return nearest;
}

void CollectedErrors::ThrowIfAny(const std::string& pClosingMessage) const {
  if (count == 0) return;
  throw ReportedErrors(fmt::format("{} ({} error{} above)", pClosingMessage, count, count == 1 ? "" : "s"));
}

}  // namespace vyk::import
