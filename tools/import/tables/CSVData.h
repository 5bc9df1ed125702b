#pragma once
// CSVData: one design table of the data build, a tab-separated UTF-8 text file "<Name>.tsv"
// kept by the designers below the data folder's "TSVs" folder, with the cell readers every
// importer reads it through and the messages that say where a bad cell is.
//
// The file format, as read here:
//   - UTF-8; a byte order mark is dropped; bytes that are not UTF-8 fail the read with the
//     file and line. Lines end at CR LF, LF or CR; a line end after the last line adds no row.
//   - Cells are the pieces between tabs, with no quoting and no escaping (a cell never holds
//     a tab or a line end); an empty line is a row of one empty cell.
//   - Row 0 holds the headers; `width` is the number of its cells and bounds the column index
//     of every row. A shorter row reads as empty past its end. A header names a column by its
//     exact text (case-sensitive, not trimmed); of two equal headers the leftmost names the
//     column. An empty header names none.
//   - A cell reads as its text with spaces trimmed at both ends (CSVCellRules).
//
// Guarantees:
//   - Every stop throws FormatError (the searches by content throw TableError) with the
//     message of its rule, and says where. A bad cell is a CellError, which reads
//       <path>:<line>:<column>: <what is wrong> (value "<cell>", expected <what>)
//     with the path from the data folder (the file name for a table made from a text), the
//     file's line (the header row is line 1) and the column by its header (the name the
//     designers know it by; its number, counted from 1, where it has none); the rest name the
//     file.
//   - LoadByName finds the table by its exact file name (case ignored) in any folder below
//     "TSVs", never directly in it; two files of that name fail, naming both. No file leaves
//     the table empty, without error (its first header look-up then stops).
//   - Content indexes are built once per column on its first search.
//
// Single-threaded: a table belongs to the import run (or to the caller that made it).
//
//   CSVData table = CSVData::FromText("Reference\tAmount\nFood\t1,500\n", "Costs.tsv");
//   int32_t amount = table.GetCellAsInt("Amount", 1);   // 1500

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/CSVCellRules.h"
#include "records/EnumNames.h"

namespace vyk::import {

// The "expected ..." part of a cell error: what a cell of each kind must hold.
struct CellExpectation {
  static constexpr std::string_view WholeNumber = "a whole number, as 1500 or 1,500";
  static constexpr std::string_view Number = "a number, as 2.5";
  static constexpr std::string_view Percent = "a number or a percentage, as 0.25 or 25%";
  static constexpr std::string_view Duration = "seconds, or amounts with the units d, h, m and s, as 1h 30m";
  static constexpr std::string_view DateTime = "a date, as 2024-01-31, or a date and time, as 2024-01-31 12:00:00";
  // References into the tables many others name.
  static constexpr std::string_view ConditionReference = "the Reference of a condition";
  static constexpr std::string_view CalendarReference = "the Reference of a calendar";
  static constexpr std::string_view TreeReference = "the Reference of a probability tree";
  static constexpr std::string_view ItemReference = "the Reference of an item";
  // A key that no two rows of a table may share.
  static constexpr std::string_view Unique = "a value no other row holds";
  // "one of A, B, C" (the first members of a long list, then "...").
  static std::string EnumMembers(const quillon::EnumMember* pMembers, size_t pCount);
};

// A bad design table: a cell that does not read, a header that is not there, a file that
// cannot be read.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A design table the import needs and the world does not have: what() names the table and the
// folder searched. However many importers need it, a run reports it once.
class MissingTableError : public FormatError {
 public:
  using FormatError::FormatError;
};

// A bad cell, located: what() leads with "<path>:<line>:<column>: " (see above).
class CellError : public FormatError {
 public:
  using FormatError::FormatError;
};

// A search by content that found nothing (a plain failure of the data build).
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A type word or subtype of an obtainable that names nothing, found before its cell is known:
// the reader of the row locates it (CSVToJSONUtil::AtObtainableCells).
class ObtainableError : public TableError {
 public:
  ObtainableError(bool pInSubType, std::string pProblem, std::string pExpected)
      : TableError(pProblem + " (expected " + pExpected + ")"),
        inSubType(pInSubType),
        problem(std::move(pProblem)),
        expected(std::move(pExpected)) {}
  bool inSubType;  // the subtype is wrong, not the type word
  std::string problem;
  std::string expected;
};

class CSVData {
 public:
  static constexpr std::string_view FolderName = "TSVs";

  class ColumnData;

  class CellData {
   public:
    CellData(std::string pName, const ColumnData* pColumnData) : name(std::move(pName)), columnData(pColumnData) {}
    // The first row holding the content; logs an error when more rows hold it.
    int32_t GetRowId() const;
    const std::vector<int32_t>& GetRowIds() const { return appearanceRowIds; }

    std::string name;
    std::vector<int32_t> appearanceRowIds;
    const ColumnData* columnData;
  };

  class ColumnData {
   public:
    ColumnData(int32_t pIndex, std::string pName, const CSVData* pParentData)
        : index(pIndex), name(std::move(pName)), parentData(pParentData) {}

    std::map<std::string, CellData, std::less<>> GenerateCellsByContent() const;
    void ValidateCellsByContent() const;
    // Whether a data row of the column holds the content; without it and with pError, throws.
    bool CellExists(std::string_view pCellName, bool pError) const;
    int32_t GetCellRow(std::string_view pCellName) const;
    const std::vector<int32_t>& GetCellRows(std::string_view pCellName) const;
    const CellData& GetCellData(std::string_view pCellName) const;

    int32_t index;
    std::string name;
    mutable std::optional<std::map<std::string, CellData, std::less<>>> cellsByContent;
    const CSVData* parentData;
  };

  CSVData() = default;
  // A table of the given rows (no file).
  explicit CSVData(std::vector<std::vector<std::string>> pRows);
  CSVData(const CSVData&) = delete;
  CSVData& operator=(const CSVData&) = delete;
  CSVData(CSVData&& pOther) noexcept;
  CSVData& operator=(CSVData&& pOther) noexcept;

  // The table of a file's text; pFileName names it in messages.
  static CSVData FromText(std::string_view pText, std::string pFileName = {});

  // Loads "<name>.tsv" from the design table folders below pDataFolder/TSVs (see above).
  void LoadByName(std::string pFileName, const std::string& pDataFolder);
  void LoadByPath(const std::string& pFilePath);
  // A two-row table: the keys as headers, the values below them, in the given order.
  void LoadByStringDictionary(const std::vector<std::pair<std::string, std::string>>& pStringDictionary);
  // Appends the extension when the name does not hold it anywhere.
  static void CheckFileExtension(std::string& pFileName, std::string_view pExtension);
  static std::set<std::string> GetDelimiterSet(const std::vector<std::string>& pLines);

  // The file name with its extension and no folders; none without a file.
  const std::optional<std::string>& FileName() const { return fileName; }
  int32_t width() const { return tableWidth; }
  int32_t height() const { return static_cast<int32_t>(data.size()); }
  const std::vector<std::vector<std::string>>& GetRows() const { return data; }

  bool HasHeader(std::string_view pHeader) const;
  int32_t HeaderToXValue(std::string_view pHeader) const;
  std::string GetHeaderFromX(int32_t x) const;

  std::string GetCell(int32_t x, int32_t y) const;
  std::string GetCell(std::string_view pHeader, int32_t y) const { return GetCell(HeaderToXValue(pHeader), y); }
  void SetCell(int32_t x, int32_t y, std::string pContent);
  bool IsCellEmpty(int32_t x, int32_t y) const { return GetCell(x, y).empty(); }
  bool IsCellEmpty(std::string_view pHeader, int32_t y) const { return IsCellEmpty(HeaderToXValue(pHeader), y); }

  int32_t GetCellAsInt(int32_t x, int32_t y) const;
  int32_t GetCellAsInt(std::string_view pHeader, int32_t y) const { return GetCellAsInt(HeaderToXValue(pHeader), y); }
  int64_t GetCellAsLong(int32_t x, int32_t y) const;
  int64_t GetCellAsLong(std::string_view pHeader, int32_t y) const { return GetCellAsLong(HeaderToXValue(pHeader), y); }
  float GetCellAsFloat(int32_t x, int32_t y) const;
  float GetCellAsFloat(std::string_view pHeader, int32_t y) const { return GetCellAsFloat(HeaderToXValue(pHeader), y); }
  float GetCellAsPercent(int32_t x, int32_t y) const;
  float GetCellAsPercent(std::string_view pHeader, int32_t y) const {
    return GetCellAsPercent(HeaderToXValue(pHeader), y);
  }
  int32_t GetCellAsTimeInSeconds(int32_t x, int32_t y) const;
  int32_t GetCellAsTimeInSeconds(std::string_view pHeader, int32_t y) const {
    return GetCellAsTimeInSeconds(HeaderToXValue(pHeader), y);
  }
  bool GetCellAsBool(int32_t x, int32_t y, std::string_view pTrue, std::string_view pFalse,
                     bool pUseFalseInsteadOfFail = false) const;
  bool GetCellAsBool(std::string_view pHeader, int32_t y, std::string_view pTrue, std::string_view pFalse,
                     bool pUseFalseInsteadOfFail = false) const {
    return GetCellAsBool(HeaderToXValue(pHeader), y, pTrue, pFalse, pUseFalseInsteadOfFail);
  }
  template <class E>
  E GetCellAsEnum(int32_t x, int32_t y) const {
    const std::string cell = GetCell(x, y);
    try {
      return quillon::CSVCellRules::ReadEnum<E>(cell);
    } catch (const quillon::CellFormatError& failure) {
      throw Fault(x, y, failure.what(),
                  CellExpectation::EnumMembers(quillon::EnumNames<E>::kMembers.data(), quillon::EnumNames<E>::kMembers.size()));
    }
  }
  template <class E>
  E GetCellAsEnum(std::string_view pHeader, int32_t y) const {
    return GetCellAsEnum<E>(HeaderToXValue(pHeader), y);
  }

  // "<path>:<line>:<column>" of cell (x, y): the line counts from 1, the column is its header
  // (its number from 1 where it has none).
  std::string Location(int32_t x, int32_t y) const;
  // The fault of a cell, to throw or to log:
  //   <path>:<line>:<column>: <what> (value "<cell>"[, expected <expected>])
  // A long value is cut; a cell outside the table names no value.
  [[nodiscard]] CellError Fault(int32_t x, int32_t y, std::string_view pWhat, std::string_view pExpected) const;
  [[nodiscard]] CellError Fault(std::string_view pHeader, int32_t y, std::string_view pWhat,
                                std::string_view pExpected) const {
    return Fault(HeaderToXValue(pHeader), y, pWhat, pExpected);
  }
  // The path messages name the table by: from the data folder when it was loaded from one.
  std::string ShownPath() const;

  void VerifyHeader(std::string_view pHeader, std::string_view pCellContent) const;
  bool CellExistsUnderHeader(std::string_view pHeader, std::string_view pCellContent, bool pError) const;
  int32_t GetFirstRowOf(std::string_view pHeader, std::string_view pCellContent) const;
  const std::vector<int32_t>& GetAllRowsOf(std::string_view pHeader, std::string_view pCellContent) const;

  // Numbered column pairs (<base>1, <base>2, ... without a gap).
  int32_t FindInColumnPairList(std::string_view pKey, std::string_view pKeyHeaderBase,
                               std::string_view pValueHeaderBase, int32_t pRow) const;
  std::vector<std::string> GetColumnPairListKeys(std::string_view pKeyHeaderBase, int32_t pRow) const;

  static void StopIf(bool pCheck, const std::string& pReason) {
    if (pCheck) throw FormatError(pReason);
  }
  [[noreturn]] static void Stop(const std::string& pReason) { throw FormatError(pReason); }

  // The name messages show for the table: its file name, or what was asked for.
  std::string DisplayName() const;
  // The column of every distinct non-empty header (its first column), in column order.
  std::vector<int32_t> HeaderColumns() const;

 private:
  void Reset();
  void SetRows(std::vector<std::vector<std::string>> pRows);
  const ColumnData& Column(std::string_view pHeader, std::string_view pCellContent) const;
  void CheckCell(int32_t x, int32_t y) const;
  [[noreturn]] void ThrowCellFailure(const quillon::CellFormatError& pFailure, int32_t x, int32_t y,
                                     std::string_view pExpected) const;
  void RebindColumns();

  std::optional<std::string> fileName;
  std::string shownPath;  // the file's path from the data folder, when loaded from one
  std::string requestedName;
  int32_t tableWidth = 0;
  std::vector<std::vector<std::string>> data;
  std::map<std::string, ColumnData, std::less<>> columnsByName;
};

}  // namespace vyk::import
