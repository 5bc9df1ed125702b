/*
 * Turns each headed column of a table into one list in badWordData, which SerializeJson then
 * writes out as JSON. BadWordDataProvider wraps a single list and derives its file name from the
 * language symbol. IsPlainName stands between the two: a name is built only from a symbol that has
 * passed it.
 */
#include "tools/import/BadWordsImporter.h"

#include "tools/import/tables/JsonView.h"

#include <fmt/format.h>

namespace vyk::import {

BadWordsJSONData::BadWordsJSONData(const CSVData& pWordData) {
  for (int32_t x = 0; x < pWordData.width(); ++x) {
    if (pWordData.height() < 1 || pWordData.IsCellEmpty(x, 0)) continue;
    std::vector<std::optional<std::string>> words;
    for (int32_t y = 1; y < pWordData.height(); ++y) {
      std::string cell = pWordData.GetCell(x, y);
      if (!cell.empty()) words.emplace_back(std::move(cell));
    }
    // A column with a header but no words below it still adds a list, so its language is not lost.
    badWordData.emplace_back(pWordData.GetCell(x, 0), std::move(words));
  }
}

std::string BadWordsJSONData::SerializeJson() const {
  JsonView::Json lists = JsonView::Json::array();
  for (const auto& list : badWordData) {
    JsonView::Json entry = JsonView::Json::object();
    // An unset field leaves its key out of the entry.
    if (list.languageSymbol) entry["languageSymbol"] = *list.languageSymbol;
    if (list.badWords) {
      JsonView::Json words = JsonView::Json::array();
      for (const auto& word : *list.badWords) words.push_back(word ? JsonView::Json(*word) : JsonView::Json());
      entry["badWords"] = std::move(words);
    }
    lists.push_back(std::move(entry));
  }
  return JsonView::Text(lists);
}

bool BadWordsJSONData::IsPlainName(std::string_view pSymbol) {
  if (pSymbol.empty() || pSymbol.front() == '.' || pSymbol.back() == '.') return false;
  for (char c : pSymbol) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    if (!plain) return false;
  }
  // Single inner dots pass: v1.2 is accepted, while a..b is refused here and .en at the top.
  return pSymbol.find("..") == std::string_view::npos;
}

const library::BadWordsData& BadWordDataProvider::GetProtobufSerializableObject() const {
  if (!data) throw FormatError("The bad-word provider holds no list.");
  return *data;
}

std::string BadWordDataProvider::ProtobufFileName() const {
  std::string name(BadWordsJSONData::BAD_WORDS_FILE_FORMAT);
  const std::string symbol = GetProtobufSerializableObject().languageSymbol.value_or("");
  if (!BadWordsJSONData::IsPlainName(symbol)) {
    throw FormatError("Bad-word language symbol [" + symbol + "] is not a plain name; it cannot name a file");
  }
  // The 3 is the length of {0}: the symbol en gives BadWords_en.bytes.
  name.replace(name.find("{0}"), 3, symbol);
  return name;
}

}  // namespace vyk::import
