#pragma once
// The import of the bad-word design table "BadWords.tsv" into one list per
// language, and the provider that hands one list to the data build, which
// writes it as "BadWords_{0}.bytes" (the record's Protocol Buffers form).
//
// The table has one column per language: row 0 holds the language symbol, the
// rows below hold that language's words, one per cell; columns may be of
// different lengths. A column with an empty header is skipped; empty cells are
// skipped without leaving gaps.
//
// This header also carries the least of the data build that the import needs
// (CSVData, CSVDataBag and the two importer interfaces); the rest of the data
// build owns their full form.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/BadWordsData.h"

namespace vyk::import {

// A cell position outside a table, or a table text that cannot be read.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One tab-separated design table as the data build reads it.
class CSVData {
 public:
  CSVData() = default;
  // Rows of cells; width is the longest row, shorter rows read as empty cells.
  explicit CSVData(std::vector<std::vector<std::string>> pRows);
  // Tab-separated text: rows end with "\n" (an optional "\r" before it is dropped).
  static CSVData FromText(std::string_view pText);

  int32_t width() const { return tableWidth; }
  // Number of rows, the header row included.
  int32_t height() const { return static_cast<int32_t>(rows.size()); }

  // The text of column x, row y with blanks trimmed at both ends; a position
  // outside the table is a FormatError "cell [x:y] doesn't exist!".
  std::string GetCell(int32_t x, int32_t y) const;
  bool IsCellEmpty(int32_t x, int32_t y) const { return GetCell(x, y).empty(); }

 private:
  std::vector<std::vector<std::string>> rows;
  int32_t tableWidth = 0;
};

// The design tables the data build has read, by file name.
class CSVDataBag {
 public:
  void Add(const std::string& pFileName, std::shared_ptr<CSVData> pData) { tables[pFileName] = std::move(pData); }
  std::shared_ptr<CSVData> Get(const std::string& pFileName) const {
    auto it = tables.find(pFileName);
    return it == tables.end() ? nullptr : it->second;
  }

 private:
  std::map<std::string, std::shared_ptr<CSVData>> tables;
};

class IAshveldGameDataProvider {
 public:
  virtual ~IAshveldGameDataProvider() = default;
  // The design table file names the importer reads.
  virtual std::vector<std::string> RelevantImportedData() const = 0;
  // Fills the importer's data from the tables.
  virtual void Populate(const CSVDataBag& pDataBag) = 0;
};

class IProtobufGameDataProvider : public IAshveldGameDataProvider {
 public:
  // The name of the binary data file to write.
  virtual std::string ProtobufFileName() const = 0;
  // The bytes of the record to write as one Protocol Buffers message.
  virtual std::string SerializeProtobuf() const = 0;
  virtual bool ShouldGenerateProtobuf() const = 0;
};

// The result of the import: one list per language, in column order.
class BadWordsJSONData {
 public:
  static constexpr std::string_view BAD_WORDS_DATA_NAME = "BadWords";
  static constexpr std::string_view BAD_WORDS_DATA_TSV = "BadWords.tsv";
  static constexpr std::string_view BAD_WORDS_DATA_JSON = "BadWords.json";
  static constexpr std::string_view BAD_WORDS_FILE_FORMAT = "BadWords_{0}.bytes";

  explicit BadWordsJSONData(const CSVData& pWordData);

  const std::vector<library::BadWordsData>& GetData() const { return badWordData; }

 private:
  std::vector<library::BadWordsData> badWordData;
};

// Presents one language's list to the data build.
class BadWordDataProvider : public IProtobufGameDataProvider {
 public:
  // No list: ProtobufFileName and SerializeProtobuf then fail with a FormatError.
  BadWordDataProvider() = default;
  explicit BadWordDataProvider(library::BadWordsData pData) : data(std::move(pData)) {}

  // "BadWords_{0}.bytes" with the language symbol in place of {0}.
  std::string ProtobufFileName() const override;
  const library::BadWordsData& GetProtobufSerializableObject() const;
  std::string SerializeProtobuf() const override { return GetProtobufSerializableObject().Serialize(); }
  // False: the list files are written by the bad-word driver, not by the table build.
  bool ShouldGenerateProtobuf() const override { return false; }
  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(BadWordsJSONData::BAD_WORDS_DATA_TSV)};
  }
  // Nothing to do: the list is complete when the provider is made.
  void Populate(const CSVDataBag&) override {}

 private:
  std::optional<library::BadWordsData> data;
};

}  // namespace vyk::import
