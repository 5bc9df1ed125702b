#pragma once
// The localised texts of the data build.
//
// LanguagesJSONData reads Language.tsv into the supported languages (rows without
// "Supported_Language" are skipped), written as "Resources/LanguageData.json". A language's
// "Symbol" names its column of Text_Localization.tsv and its file "Text_{Symbol}.bytes", so it
// must be letters, digits, "-" and "_" only (else FormatError naming the cell), and no two
// languages may share one (else FormatError naming both rows).
//
// TextJSONData builds the texts of one language from Text_Localization.tsv: one text per row
// with a "Text_ID", from the cell under the language's symbol, in which "\n" (a backslash and
// an n) becomes a line break and then every "{id}" of a known colour becomes "#RRGGBB" (other
// braces, such as "{0}", stay). Each repeated id is logged ("Duplicate Key found! [id] please
// adjust.") and the language then fails ("Duplicate Key Are Not Allowed!").

#include <string>
#include <string_view>
#include <vector>

#include "records/GameText.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::quillon {
class GameColorDefinition;
}

namespace vyk::import {

class CSVData;

class LanguagesJSONData {
 public:
  static constexpr std::string_view LANGUAGE_SOURCE = "Language.tsv";
  static constexpr std::string_view LANGUAGE_OUTPUT = "Resources/LanguageData.json";

  explicit LanguagesJSONData(const CSVData& pLanguageData);

  const std::vector<quillon::data::GameText::LanguageData>& GetData() const { return languages; }
  // [{"Name": .., "Text": .., "Symbol": .., "Image": .., "LanguageID": .., "TranslateKey": ..,
  //   "SysLangID": .., "SysLang_Names": ..}]
  std::string SerializeJson() const;
  // Whether a symbol can name a text column and a file.
  static bool IsPlainSymbol(std::string_view pSymbol);

 private:
  std::vector<quillon::data::GameText::LanguageData> languages;
};

class TextJSONData : public IProtobufGameDataProvider {
 public:
  static constexpr std::string_view LOCALIZATION_TEXT_SOURCE = "Text_Localization.tsv";
  static constexpr std::string_view TEXT_OUTPUT_BASE = "Text_{0}.bytes";
  static constexpr std::string_view COLUMN_ID = "Text_ID";

  TextJSONData() = default;
  TextJSONData(quillon::data::GameText::LanguageData pLanguage, const std::vector<const CSVData*>& pTextDatas,
               quillon::GameColorDefinition& pColors);

  std::vector<std::string> RelevantImportedData() const override { return {std::string(LOCALIZATION_TEXT_SOURCE)}; }
  // The work is done by the constructor with a language.
  void Populate(CSVDataBag&) override {}

  std::string ProtobufFileName() const override;
  quillon::data::GameText::GameTextDataStorage GetProtobufSerializableObject() const;
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return false; }

  // A cell's text as the game shows it: "\n" escapes, then the colour ids.
  static std::string ConvertText(std::string_view pCell, quillon::GameColorDefinition& pColors);

 private:
  quillon::data::GameText::LanguageData language;
  std::vector<quillon::data::GameText::TextData> texts;
};

}  // namespace vyk::import
