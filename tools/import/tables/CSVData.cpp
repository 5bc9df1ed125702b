/*
 * Turns tab-separated text into rows of strings and answers look-ups by position, header and
 * content. Loading a text splits it into lines and cells, then SetRows sizes the table by its
 * first row and maps headers to columns. The typed readers take a trimmed, bounds-checked cell
 * from GetCell, pass it to CSVCellRules and turn a failure there into an error that locates the
 * cell. Searches by content go through Column to that column's index of row numbers, built on
 * demand. Columns point back at their table, so whatever moves the table has to rebind them.
 */
#include "tools/import/tables/CSVData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include "core/Utf16.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/ImportLog.h"

namespace vyk::import {

using quillon::CellFormatError;
using quillon::CSVCellRules;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The lines of a text: ends at CR LF, LF or CR; a line end after the last line adds none.
std::vector<std::string_view> SplitLines(std::string_view pText) {
  // The views point into pText, which must outlive them. "a\r\n\nb\n" gives "a", "" and "b".
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < pText.size()) {
    const char c = pText[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(pText.substr(start, i - start));
      // CR LF is stepped over as one line end; taken singly, the LF would add an empty row after
      // each line.
      i += (c == '\r' && i + 1 < pText.size() && pText[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < pText.size()) lines.push_back(pText.substr(start));
  return lines;
}

// A line with n tabs gives n + 1 cells, so "a\t\tb" gives "a", "" and "b", and a tab at the end
// adds an empty last cell.
std::vector<std::string> SplitCells(std::string_view pLine) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    const size_t tab = pLine.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.emplace_back(pLine.substr(start));
      return cells;
    }
    cells.emplace_back(pLine.substr(start, tab - start));
    start = tab + 1;
  }
}

// The line (from 1) of a byte position.
size_t LineOf(std::string_view pText, size_t pPosition) {
  size_t line = 1;
  for (size_t i = 0; i < pPosition && i < pText.size(); ++i) {
    if (pText[i] == '\n' || (pText[i] == '\r' && (i + 1 >= pText.size() || pText[i + 1] != '\n'))) ++line;
  }
  return line;
}

}  // namespace

// --- CellData / ColumnData ---

int32_t CSVData::CellData::GetRowId() const {
  // Sharing a name is logged and not thrown, so the caller still gets a row. With 12 rows the
  // message lists the first ten and then "... (12 rows in all)".
  if (appearanceRowIds.size() > 1) {
    // The first few rows name the clash; a name repeated on every row must not make each look-up
    // write the whole table into its message.
    constexpr size_t NAMED_ROWS = 10;
    std::string rows;
    for (size_t i = 0; i < appearanceRowIds.size() && i < NAMED_ROWS; ++i) {
      rows += (rows.empty() ? "" : ",") + std::to_string(appearanceRowIds[i]);
    }
    if (appearanceRowIds.size() > NAMED_ROWS) {
      rows += fmt::format(", ... ({} rows in all)", appearanceRowIds.size());
    }
    ImportLog::Error("Multiple cells illegally sharing a name in file: [" + columnData->parentData->DisplayName() +
                     "] name: [" + name + "], column: [" + columnData->name + "], row indecies: [" + rows + "]");
  }
  // Rows are indexed in ascending order, so the front is the topmost one. An index entry gets its
  // first row as soon as it is made, so the list is not empty here.
  return appearanceRowIds.front();
}

// Starts at row 1 to leave out the header. Content is the trimmed text from GetCell, and empty
// cells are indexed under "". A column of Food, Wood, Food gives Food rows 1 and 3 and Wood row 2.
std::map<std::string, CSVData::CellData, std::less<>> CSVData::ColumnData::GenerateCellsByContent() const {
  std::map<std::string, CellData, std::less<>> cells;
  for (int32_t row = 1; row < parentData->height(); ++row) {
    std::string content = parentData->GetCell(index, row);
    auto found = cells.find(content);
    if (found == cells.end()) found = cells.try_emplace(content, content, this).first;
    found->second.appearanceRowIds.push_back(row);
  }
  return cells;
}

// An index is kept once built, so cells of a column are to be set before its first search.
void CSVData::ColumnData::ValidateCellsByContent() const {
  if (!cellsByContent) cellsByContent = GenerateCellsByContent();
}

bool CSVData::ColumnData::CellExists(std::string_view pCellName, bool pError) const {
  ValidateCellsByContent();
  const bool exists = cellsByContent->find(pCellName) != cellsByContent->end();
  if (!exists && pError) {
    throw TableError("Asked for a Cell that didn't exist in file: [" + parentData->DisplayName() + "] name: [" +
                     std::string(pCellName) + "], column: [" + name + "]");
  }
  return exists;
}

int32_t CSVData::ColumnData::GetCellRow(std::string_view pCellName) const { return GetCellData(pCellName).GetRowId(); }

// Unlike GetCellRow, this logs nothing when several rows hold the content. The reference is into
// the column's index and ends with it.
const std::vector<int32_t>& CSVData::ColumnData::GetCellRows(std::string_view pCellName) const {
  return GetCellData(pCellName).appearanceRowIds;
}

const CSVData::CellData& CSVData::ColumnData::GetCellData(std::string_view pCellName) const {
  ValidateCellsByContent();
  auto found = cellsByContent->find(pCellName);
  // The content was just missed in the same index, so with pError true this call throws and the
  // end iterator is never dereferenced.
  if (found == cellsByContent->end()) CellExists(pCellName, true);
  return found->second;
}

// --- loading ---

CSVData::CSVData(std::vector<std::vector<std::string>> pRows) { SetRows(std::move(pRows)); }

// The map hands its nodes over, so the columns keep their addresses and the columnData pointers
// inside built indexes stay valid. Their parentData still names the old table until RebindColumns
// runs.
CSVData::CSVData(CSVData&& pOther) noexcept
    : fileName(std::move(pOther.fileName)),
      shownPath(std::move(pOther.shownPath)),
      requestedName(std::move(pOther.requestedName)),
      tableWidth(pOther.tableWidth),
      data(std::move(pOther.data)),
      columnsByName(std::move(pOther.columnsByName)) {
  RebindColumns();
}

CSVData& CSVData::operator=(CSVData&& pOther) noexcept {
  fileName = std::move(pOther.fileName);
  shownPath = std::move(pOther.shownPath);
  requestedName = std::move(pOther.requestedName);
  tableWidth = pOther.tableWidth;
  data = std::move(pOther.data);
  columnsByName = std::move(pOther.columnsByName);
  RebindColumns();
  return *this;
}

// Needed after each move of columnsByName: without it a column would build its index and its
// messages from the table it was moved out of.
void CSVData::RebindColumns() {
  for (auto& [header, column] : columnsByName) column.parentData = this;
}

void CSVData::Reset() {
  fileName.reset();
  shownPath.clear();
  tableWidth = 0;
  data.clear();
  columnsByName.clear();
}

void CSVData::SetRows(std::vector<std::vector<std::string>> pRows) {
  data = std::move(pRows);
  columnsByName.clear();
  // The header row alone sets the width. Cells of a longer row past it stay in data, but CheckCell
  // refuses their column index.
  tableWidth = data.empty() ? 0 : static_cast<int32_t>(data.front().size());
  if (data.empty()) return;
  for (size_t i = 0; i < data.front().size(); ++i) {
    const std::string& header = data.front()[i];
    // Going left to right and skipping known names lets the leftmost of equal headers win.
    if (header.empty() || columnsByName.contains(header)) continue;
    columnsByName.try_emplace(header, static_cast<int32_t>(i), header, this);
  }
}

CSVData CSVData::FromText(std::string_view pText, std::string pFileName) {
  CSVData table;
  // Set before the UTF-8 check so that its error can name the table.
  if (!pFileName.empty()) table.fileName = pFileName;
  const bool hadBom = pText.substr(0, kBom.size()) == kBom;
  // Left in place, the mark would become part of the first header, and look-ups of that header by
  // its exact text would fail.
  if (hadBom) pText.remove_prefix(kBom.size());
  const auto invalid = utf8::find_invalid(pText.begin(), pText.end());
  if (invalid != pText.end()) {
    const auto position = static_cast<size_t>(invalid - pText.begin());
    // The position was counted after the mark was removed, so its 3 bytes are added back to give
    // the offset in the file: position 7 is reported as byte 10.
    throw FormatError(fmt::format("Design table [{}] is not valid UTF-8 at line {} (byte {})", table.DisplayName(),
                                  LineOf(pText, position), position + (hadBom ? kBom.size() : 0)));
  }
  std::vector<std::vector<std::string>> rows;
  for (std::string_view line : SplitLines(pText)) rows.push_back(SplitCells(line));
  table.SetRows(std::move(rows));
  return table;
}

void CSVData::LoadByName(std::string pFileName, const std::string& pDataFolder) {
  namespace fs = std::filesystem;
  CSVToJSONUtil::CSVDebugTimer loading("Loading File: " + pFileName);
  CheckFileExtension(pFileName, ".tsv");
  Reset();
  // Kept for DisplayName: when no file is found the table stays empty, and later errors can still
  // say which table was asked for.
  requestedName = pFileName;
  std::vector<fs::path> found;
  const fs::path root = fs::path(pDataFolder) / FolderName;
  std::error_code error;
  if (!pDataFolder.empty() && fs::is_directory(root, error)) {
    // Folder links are not followed, so the walk ends.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      // Depth 0 is the root folder itself, whose own files do not count; a table has to lie in a
      // folder below it.
      if (it.depth() == 0 || !it->is_regular_file(error)) continue;
      if (library::EqualsIgnoreCaseAscii(it->path().filename().string(), pFileName)) found.push_back(it->path());
    }
    if (error) throw FormatError("Could not list the design tables below [" + root.string() + "]: " + error.message());
  }
  // Directory order is unspecified, so sorting makes the two paths named in the error the same on
  // each run.
  std::sort(found.begin(), found.end());
  if (found.size() > 1) {
    throw FormatError("Design table [" + pFileName + "] exists twice: [" + found[0].generic_string() + "] and [" +
                      found[1].generic_string() + "]");
  }
  CSVToJSONUtil::CSVDebugTimer creating("Creating CSV Data: " + pFileName);
  if (!found.empty()) {
    LoadByPath(found.front().string());
    // Has to follow LoadByPath, which replaces the whole table and leaves shownPath empty.
    shownPath = found.front().lexically_relative(fs::path(pDataFolder)).generic_string();
  }
  creating.Stop();
  loading.Stop();
}

void CSVData::LoadByPath(const std::string& pFilePath) {
  // Binary mode passes line ends on unchanged, so SplitLines sees the same bytes on each platform
  // and byte offsets in errors match the file.
  std::ifstream file(pFilePath, std::ios::binary);
  if (!file) throw FormatError("Could not open design table [" + pFilePath + "]");
  std::ostringstream bytes;
  bytes << file.rdbuf();
  // An empty file sets the fail state of the string stream, not the bad state of the file, so it
  // passes and gives a table without rows.
  if (file.bad()) throw FormatError("Could not read design table [" + pFilePath + "]");
  // The assignment below overwrites each member, including requestedName, so the name asked for is
  // carried across it.
  std::string requested = std::move(requestedName);
  *this = FromText(bytes.str(), std::filesystem::path(pFilePath).filename().string());
  requestedName = std::move(requested);
}

// Fills the table without SetRows, so an empty key does get a column entry here. Of equal keys the
// first names the column, as try_emplace leaves an existing entry alone. No pairs give two empty
// rows and width 0.
void CSVData::LoadByStringDictionary(const std::vector<std::pair<std::string, std::string>>& pStringDictionary) {
  Reset();
  std::vector<std::string> headers;
  std::vector<std::string> values;
  for (const auto& [key, value] : pStringDictionary) {
    headers.push_back(key);
    values.push_back(value);
  }
  data.push_back(std::move(headers));
  data.push_back(std::move(values));
  tableWidth = static_cast<int32_t>(pStringDictionary.size());
  for (size_t i = 0; i < pStringDictionary.size(); ++i) {
    columnsByName.try_emplace(pStringDictionary[i].first, static_cast<int32_t>(i), pStringDictionary[i].first, this);
  }
}

void CSVData::CheckFileExtension(std::string& pFileName, std::string_view pExtension) {
  if (pFileName.find(pExtension) == std::string::npos) pFileName += pExtension;
}

std::set<std::string> CSVData::GetDelimiterSet(const std::vector<std::string>&) { return {"\t"}; }

// The requested name matters after a LoadByName that found no file. A table made from rows, or
// from a text without a name, shows as an empty string.
std::string CSVData::DisplayName() const {
  if (fileName) return *fileName;
  if (!requestedName.empty()) return "(no design table " + requestedName + " below " + std::string(FolderName) + ")";
  return {};
}

// --- shape and cells ---

std::vector<int32_t> CSVData::HeaderColumns() const {
  std::vector<int32_t> columns;
  columns.reserve(columnsByName.size());
  for (const auto& [header, column] : columnsByName) {
    // SetRows adds no empty header, but LoadByStringDictionary can.
    if (!header.empty()) columns.push_back(column.index);
  }
  // The map is ordered by header text, not by position: for the headers Zed, Amount it yields 1,
  // 0, which the sort turns into 0, 1.
  std::sort(columns.begin(), columns.end());
  return columns;
}

bool CSVData::HasHeader(std::string_view pHeader) const { return columnsByName.find(pHeader) != columnsByName.end(); }

int32_t CSVData::HeaderToXValue(std::string_view pHeader) const {
  auto found = columnsByName.find(pHeader);
  if (found == columnsByName.end()) {
    throw FormatError("Could not find header : " + std::string(pHeader) + " in " + DisplayName());
  }
  return found->second.index;
}

// Only a table without rows gives "n/a"; in any other, an x outside the width throws from
// CheckCell.
std::string CSVData::GetHeaderFromX(int32_t x) const {
  if (height() < 1) return "n/a";
  return GetCell(x, 0);
}

std::string CSVData::ShownPath() const { return shownPath.empty() ? DisplayName() : shownPath; }

std::string CSVData::Location(int32_t x, int32_t y) const {
  // The column by its header, as the designers name it; by its number where it has none.
  std::string column;
  // Reads data directly and not through GetCell: CheckCell calls Location for cells outside the
  // table, so going through it would recurse without end.
  if (x >= 0 && x < tableWidth && !data.empty()) column = std::string(CSVCellRules::Trim(data.front()[x]));
  if (column.empty()) column = std::to_string(static_cast<int64_t>(x) + 1);
  // Widened before adding 1, so the largest int32_t does not overflow. Cell (1, 1) of Costs.tsv
  // with the header Amount reads "Costs.tsv:2:Amount".
  return fmt::format("{}:{}:{}", ShownPath(), static_cast<int64_t>(y) + 1, column);
}

CellError CSVData::Fault(int32_t x, int32_t y, std::string_view pWhat, std::string_view pExpected) const {
  constexpr size_t kShownValue = 80;
  // Checked here because GetCell would throw its own error for a cell outside the table, in place
  // of the fault being described.
  const bool inside = x >= 0 && y >= 0 && x < tableWidth && y < height();
  std::string text = Location(x, y);
  text += ": ";
  while (!pWhat.empty() && pWhat.back() == ' ') pWhat.remove_suffix(1);
  text += pWhat;
  if (inside) {
    std::string value = GetCell(x, y);
    if (value.size() > kShownValue) {
      // The cut steps back over UTF-8 continuation bytes (10xxxxxx). If a three-byte character
      // starts at byte 79, byte 80 is inside it and the cut moves to 79, dropping the character
      // whole.
      size_t cut = kShownValue;
      while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
      value = value.substr(0, cut) + "...";
    }
    text += fmt::format(" (value \"{}\"", value);
    if (!pExpected.empty()) text += fmt::format(", expected {}", pExpected);
    text += ")";
  } else if (!pExpected.empty()) {
    text += fmt::format(" (expected {})", pExpected);
  }
  return CellError(text);
}

void CSVData::CheckCell(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= tableWidth || y >= height()) {
    throw CellError(fmt::format("{}: this cell is outside the table ({} lines, {} columns)", Location(x, y),
                                height(), tableWidth));
  }
}

std::string CSVData::GetCell(int32_t x, int32_t y) const {
  CheckCell(x, y);
  const auto& row = data[static_cast<size_t>(y)];
  // A row may be shorter than the header row; inside the width its missing cells read as empty.
  if (static_cast<size_t>(x) >= row.size()) return {};
  return std::string(CSVCellRules::Trim(row[static_cast<size_t>(x)]));
}

void CSVData::SetCell(int32_t x, int32_t y, std::string pContent) {
  CheckCell(x, y);
  auto& row = data[static_cast<size_t>(y)];
  // Grows a short row just far enough to hold x. The text is stored as given, and GetCell trims it
  // on reading.
  if (static_cast<size_t>(x) >= row.size()) row.resize(static_cast<size_t>(x) + 1);
  row[static_cast<size_t>(x)] = std::move(pContent);
}

std::string CellExpectation::EnumMembers(const quillon::EnumMember* pMembers, size_t pCount) {
  constexpr size_t kShownMembers = 12;
  std::string text = "one of ";
  for (size_t i = 0; i < pCount && i < kShownMembers; ++i) {
    if (i > 0) text += ", ";
    text += pMembers[i].name;
  }
  // With 13 members the first 12 are listed and ", ..." stands for the last.
  if (pCount > kShownMembers) text += ", ...";
  return text;
}

// Declared [[noreturn]], which is why the readers below need no return after their catch.
void CSVData::ThrowCellFailure(const CellFormatError& pFailure, int32_t x, int32_t y, std::string_view pExpected) const {
  throw Fault(x, y, pFailure.what(), pExpected);
}

int32_t CSVData::GetCellAsInt(int32_t x, int32_t y) const {
  // Read outside the try: a cell outside the table already throws a located CellError, which needs
  // no second wrapping. The other typed readers keep this order.
  const std::string cell = GetCell(x, y);
  try {
    return CSVCellRules::ReadInt(cell);
  } catch (const CellFormatError& failure) {
    ThrowCellFailure(failure, x, y, CellExpectation::WholeNumber);
  }
}

int64_t CSVData::GetCellAsLong(int32_t x, int32_t y) const {
  const std::string cell = GetCell(x, y);
  try {
    return CSVCellRules::ReadLong(cell);
  } catch (const CellFormatError& failure) {
    ThrowCellFailure(failure, x, y, CellExpectation::WholeNumber);
  }
}

float CSVData::GetCellAsFloat(int32_t x, int32_t y) const {
  const std::string cell = GetCell(x, y);
  try {
    return CSVCellRules::ReadFloat(cell);
  } catch (const CellFormatError& failure) {
    ThrowCellFailure(failure, x, y, CellExpectation::Number);
  }
}

float CSVData::GetCellAsPercent(int32_t x, int32_t y) const {
  const std::string cell = GetCell(x, y);
  try {
    return CSVCellRules::ReadPercent(cell);
  } catch (const CellFormatError& failure) {
    ThrowCellFailure(failure, x, y, CellExpectation::Percent);
  }
}

int32_t CSVData::GetCellAsTimeInSeconds(int32_t x, int32_t y) const {
  const std::string cell = GetCell(x, y);
  try {
    return CSVCellRules::ReadTimeInSeconds(cell);
  } catch (const CellFormatError& failure) {
    ThrowCellFailure(failure, x, y, CellExpectation::Duration);
  }
}

bool CSVData::GetCellAsBool(int32_t x, int32_t y, std::string_view pTrue, std::string_view pFalse,
                            bool pUseFalseInsteadOfFail) const {
  const std::string cell = GetCell(x, y);
  try {
    return CSVCellRules::ReadBool(cell, pTrue, pFalse, pUseFalseInsteadOfFail);
  } catch (const CellFormatError& failure) {
    // The expectation is built from the caller's own words, so "yes" and "no" give: expected "yes"
    // or "no". The temporary string lives until the throw, and the error holds its own copy.
    ThrowCellFailure(failure, x, y, fmt::format("\"{}\" or \"{}\"", pTrue, pFalse));
  }
}

// --- searches ---

const CSVData::ColumnData& CSVData::Column(std::string_view pHeader, std::string_view pCellContent) const {
  auto found = columnsByName.find(pHeader);
  if (found == columnsByName.end()) {
    throw TableError("Asked for a Cell in a Header that didn't exist! FileName: [" + DisplayName() + "], Header: [" +
                     std::string(pHeader) + "], CellName: [" + std::string(pCellContent) + "]");
  }
  return found->second;
}

void CSVData::VerifyHeader(std::string_view pHeader, std::string_view pCellContent) const {
  Column(pHeader, pCellContent);
}

// pError covers missing content only. A missing header throws in either case.
bool CSVData::CellExistsUnderHeader(std::string_view pHeader, std::string_view pCellContent, bool pError) const {
  return Column(pHeader, pCellContent).CellExists(pCellContent, pError);
}

// Throws when no row holds the content. When several do, GetRowId logs them and the topmost is
// returned.
int32_t CSVData::GetFirstRowOf(std::string_view pHeader, std::string_view pCellContent) const {
  return Column(pHeader, pCellContent).GetCellRow(pCellContent);
}

const std::vector<int32_t>& CSVData::GetAllRowsOf(std::string_view pHeader, std::string_view pCellContent) const {
  return Column(pHeader, pCellContent).GetCellRows(pCellContent);
}

int32_t CSVData::FindInColumnPairList(std::string_view pKey, std::string_view pKeyHeaderBase,
                                      std::string_view pValueHeaderBase, int32_t pRow) const {
  for (int32_t n = 1;; ++n) {
    const std::string keyHeader = std::string(pKeyHeaderBase) + std::to_string(n);
    const std::string valueHeader = std::string(pValueHeaderBase) + std::to_string(n);
    // The first number that lacks either header ends the list, so a pair after a gap is not
    // reached.
    if (!HasHeader(keyHeader) || !HasHeader(valueHeader)) return -1;
    // Returns the column of the value, not the value itself. With Key1, Value1, Key2, Value2 and
    // pKey in the row's Key2 cell, the result is the column of Value2. The lowest matching number
    // wins.
    if (GetCell(keyHeader, pRow) == pKey) return HeaderToXValue(valueHeader);
  }
}

std::vector<std::string> CSVData::GetColumnPairListKeys(std::string_view pKeyHeaderBase, int32_t pRow) const {
  std::vector<std::string> keys;
  for (int32_t n = 1;; ++n) {
    const std::string keyHeader = std::string(pKeyHeaderBase) + std::to_string(n);
    if (!HasHeader(keyHeader)) return keys;
    // Empty keys are kept, so the key of number n is at index n - 1. Value headers are not looked
    // at, so the list can run further than FindInColumnPairList searches.
    keys.push_back(GetCell(keyHeader, pRow));
  }
}

}  // namespace vyk::import
