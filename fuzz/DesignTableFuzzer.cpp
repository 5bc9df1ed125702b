// The design table reader of the data build and its cell readers, on any file content.
//
// Properties: reading a text fails only with FormatError (bad UTF-8); every cell reader and
// every search either answers or fails with FormatError / TableError (or the zero-id error of
// an empty reference); a cell's text never starts or ends with a space; the header row gives
// the width.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/EnumerationNames.h"
#include "fuzz/FuzzSupport.h"
#include "tools/import/tables/CSVData.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"

using vyk::import::CSVData;
using vyk::import::FormatError;
using vyk::import::TableError;

namespace {

template <class F>
void Guarded(F&& pRead) {
  try {
    pRead();
  } catch (const FormatError&) {
  } catch (const TableError&) {
  } catch (const vyk::quillon::ZeroHashError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  static const bool quiet = [] {
    vyk::import::ImportLog::SetSink([](vyk::import::ImportLog::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
  CSVData table;
  try {
    table = CSVData::FromText(text, "Fuzz.tsv");
  } catch (const FormatError&) {
    return 0;
  }
  VYK_FUZZ_CHECK(table.height() == 0 || table.width() == static_cast<int32_t>(table.GetRows().front().size()),
                 "the width is not the header row's");
  // A budget of cells: every failed read is an exception, and those are slow under the sanitizers.
  const int32_t width = std::min(table.width(), 6);
  const int32_t height = std::min(table.height(), 4);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const std::string cell = table.GetCell(x, y);
      VYK_FUZZ_CHECK(cell.empty() || (cell.front() != ' ' && cell.back() != ' '), "a cell keeps a space at an end");
      Guarded([&] { table.GetCellAsInt(x, y); });
      Guarded([&] { table.GetCellAsLong(x, y); });
      Guarded([&] { table.GetCellAsFloat(x, y); });
      Guarded([&] { table.GetCellAsPercent(x, y); });
      Guarded([&] { table.GetCellAsTimeInSeconds(x, y); });
      Guarded([&] { table.GetCellAsBool(x, y, "true", "false"); });
      Guarded([&] { table.GetCellAsEnum<vyk::quillon::data::UnitRole>(x, y); });
      Guarded([&] { (void)table.Fault(x, y, "fault", "expected"); });
      if (y > 0) {
        const std::string header = table.GetRows().front()[static_cast<size_t>(x)];
        Guarded([&] { table.GetFirstRowOf(header, cell); });
        Guarded([&] { table.CellExistsUnderHeader(header, cell, true); });
        Guarded([&] { table.FindInColumnPairList(cell, "Key", "Value", y); });
      }
    }
  }
  Guarded([&] { vyk::import::DisplayPackageReader::DisplayPackageByFirstColumnAsId(table); });
  Guarded([&] {
    int32_t first = 0;
    int32_t last = 0;
    vyk::import::CSVToJSONUtil::GetFirstLastRowIndexes(table.GetHeaderFromX(0), "a", table, first, last);
  });
  return 0;
}
