#include "tools/import/tables/CollectedErrors.h"

#include <fmt/format.h>

#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

void CollectedErrors::Add(const std::string& pLine) {
  ImportLog::Error(pLine);
  ++count;
}

void CollectedErrors::Add(const std::string& pLine, const CSVData& pTable, std::string_view pHeader, int32_t pRow) {
  Add(std::string(pTable.Fault(pHeader, pRow, pLine).what()));
}

void CollectedErrors::ThrowIfAny(const std::string& pClosingMessage) const {
  if (count == 0) return;
  throw TableError(fmt::format("{} ({} error{} above)", pClosingMessage, count, count == 1 ? "" : "s"));
}

}  // namespace vyk::import
