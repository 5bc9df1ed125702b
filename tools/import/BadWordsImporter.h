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
// The list file name is made from the language symbol, which must therefore be a plain
// name: letters, digits, "-", "_" and inner "."; anything else (a path, "..") is refused
// with a FormatError, so no symbol can place a file outside the output folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BadWordsData.h"
#include "tools/import/tables/CSVData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

// The result of the import: one list per language, in column order.
class BadWordsJSONData {
 public:
  static constexpr std::string_view BAD_WORDS_DATA_NAME = "BadWords";
  static constexpr std::string_view BAD_WORDS_DATA_TSV = "BadWords.tsv";
  static constexpr std::string_view BAD_WORDS_DATA_JSON = "BadWords.json";
  static constexpr std::string_view BAD_WORDS_FILE_FORMAT = "BadWords_{0}.bytes";

  explicit BadWordsJSONData(const CSVData& pWordData);

  const std::vector<library::BadWordsData>& GetData() const { return badWordData; }
  // [{"languageSymbol": .., "badWords": [..]}, ...] in column order.
  std::string SerializeJson() const;
  // Whether a language symbol can name a file: see above.
  static bool IsPlainName(std::string_view pSymbol);

 private:
  std::vector<library::BadWordsData> badWordData;
};

// Presents one language's list to the data build.
class BadWordDataProvider : public IProtobufGameDataProvider {
 public:
  // No list: ProtobufFileName and SerializeProtobuf then fail with a FormatError.
  BadWordDataProvider() = default;
  explicit BadWordDataProvider(library::BadWordsData pData) : data(std::move(pData)) {}

  // "BadWords_{0}.bytes" with the language symbol in place of {0}; a symbol that is not a
  // plain name is a FormatError.
  std::string ProtobufFileName() const override;
  const library::BadWordsData& GetProtobufSerializableObject() const;
  std::string SerializeProtobuf() const override { return GetProtobufSerializableObject().Serialize(); }
  // False: the list files are written by the bad-word driver, not by the table build.
  bool ShouldGenerateProtobuf() const override { return false; }
  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(BadWordsJSONData::BAD_WORDS_DATA_TSV)};
  }
  // Nothing to do: the list is complete when the provider is made.
  void Populate(CSVDataBag&) override {}

 private:
  std::optional<library::BadWordsData> data;
};

}  // namespace vyk::import
