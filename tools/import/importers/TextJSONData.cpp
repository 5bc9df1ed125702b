#include "tools/import/importers/TextJSONData.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "app/services/GameColorDefinition.h"
#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVData.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using quillon::data::GameText;

bool LanguagesJSONData::IsPlainSymbol(std::string_view pSymbol) {
  return !pSymbol.empty() && std::all_of(pSymbol.begin(), pSymbol.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

LanguagesJSONData::LanguagesJSONData(const CSVData& pLanguageData) {
  std::vector<int32_t> rows;
  for (int32_t row = 1; row < pLanguageData.height(); ++row) {
    if (pLanguageData.IsCellEmpty("Supported_Language", row)) continue;
    GameText::LanguageData language;
    language.Name = pLanguageData.GetCell("Supported_Language", row);
    language.Text = pLanguageData.GetCell("Language_Name", row);
    const std::string symbol = pLanguageData.GetCell("Symbol", row);
    if (!IsPlainSymbol(symbol)) {
      throw pLanguageData.Fault("Symbol", row,
                                "Language symbol [" + symbol + "] may hold only letters, digits, \"-\" and \"_\"",
                                "letters, digits, \"-\" and \"_\", as en-US");
    }
    for (size_t i = 0; i < languages.size(); ++i) {
      if (languages[i].Symbol == symbol) {
        throw FormatError("Language symbol [" + symbol + "] is used by rows " + std::to_string(rows[i] + 1) + " and " +
                          std::to_string(row + 1) + " of " + pLanguageData.DisplayName() +
                          "; one text file would replace the other");
      }
    }
    language.Symbol = symbol;
    language.Image = pLanguageData.GetCell("Icon_Name", row);
    language.LanguageID = pLanguageData.GetCellAsInt("Server_ID", row);
    language.TranslateKey = pLanguageData.GetCell("Translate_Key", row);
    language.SysLangID = pLanguageData.GetCellAsInt("SysLang_ID", row);
    language.SysLang_Names = pLanguageData.GetCell("SysLang_Names", row);
    languages.push_back(std::move(language));
    rows.push_back(row);
  }
}

std::string LanguagesJSONData::SerializeJson() const {
  JsonView::Json list = JsonView::Json::array();
  for (const auto& language : languages) {
    JsonView::Json entry = JsonView::Json::object();
    entry["Name"] = language.Name.value_or("");
    entry["Text"] = language.Text.value_or("");
    entry["Symbol"] = language.Symbol.value_or("");
    entry["Image"] = language.Image.value_or("");
    entry["LanguageID"] = language.LanguageID;
    entry["TranslateKey"] = language.TranslateKey.value_or("");
    entry["SysLangID"] = language.SysLangID;
    entry["SysLang_Names"] = language.SysLang_Names.value_or("");
    list.push_back(std::move(entry));
  }
  // The game reads the list as the member of one object, as it reads its built-in list.
  JsonView::Json document = JsonView::Json::object();
  document["languageData"] = std::move(list);
  return JsonView::Text(document);
}

std::string TextJSONData::ConvertText(std::string_view pCell, quillon::GameColorDefinition& pColors) {
  std::string text;
  text.reserve(pCell.size());
  for (size_t i = 0; i < pCell.size(); ++i) {
    if (pCell[i] == '\\' && i + 1 < pCell.size() && pCell[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += pCell[i];
    }
  }
  return pColors.ReplaceColorCodes(text);
}

TextJSONData::TextJSONData(GameText::LanguageData pLanguage, const std::vector<const CSVData*>& pTextDatas,
                           quillon::GameColorDefinition& pColors)
    : language(std::move(pLanguage)) {
  const std::string symbol = language.Symbol.value_or("");
  std::unordered_set<std::string> seen;
  int32_t duplicates = 0;
  for (const CSVData* table : pTextDatas) {
    for (int32_t row = 1; row < table->height(); ++row) {
      if (table->IsCellEmpty(COLUMN_ID, row)) continue;
      const std::string id = table->GetCell(COLUMN_ID, row);
      texts.push_back({id, ConvertText(table->GetCell(symbol, row), pColors)});
      if (!seen.insert(id).second) {
        ImportLog::Error(
            table->Fault(COLUMN_ID, row, "Duplicate Key found! [" + id + "] please adjust.", CellExpectation::Unique)
                .what());
        ++duplicates;
      }
    }
  }
  if (duplicates > 0) throw FormatError("Duplicate Key Are Not Allowed!");
}

std::string TextJSONData::ProtobufFileName() const {
  std::string name(TEXT_OUTPUT_BASE);
  name.replace(name.find("{0}"), 3, language.Symbol.value_or(""));
  return name;
}

GameText::GameTextDataStorage TextJSONData::GetProtobufSerializableObject() const {
  GameText::GameTextDataStorage storage;
  storage.LanguageData = language;
  auto& byId = storage.TextData.emplace();
  for (const auto& text : texts) byId[*text.ID] = text;
  return storage;
}

std::string TextJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

}  // namespace vyk::import
