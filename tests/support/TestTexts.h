#pragma once
// Texts of a test's own: as a text table file, and as the loaded language (GameText::UseTexts).

#include <string>
#include <utility>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "records/GameText.h"
#include "data/text/GameText.h"

namespace vyk::quillon::testing {

// A text file of the given texts in the given language, as the import tool writes it.
inline std::string TextTableFile(const std::vector<std::pair<std::string, std::string>>& pTexts,
                                 data::GameText::LanguageData pLanguage) {
  data::GameText::GameTextDataStorage storage;
  storage.LanguageData = std::move(pLanguage);
  storage.TextData.emplace();
  for (const auto& [id, text] : pTexts) {
    data::GameText::TextData entry;
    entry.ID = id;
    entry.Text = text;
    storage.TextData->insert_or_assign(id, entry);
  }
  return codec::EncodeTable(storage);
}

inline void UseTexts(const std::vector<std::pair<std::string, std::string>>& pTexts) {
  data::GameText::LanguageData language;
  language.Name = "English";
  GameText::UseTexts(GameText::GameTextData::Create(TextTableFile(pTexts, std::move(language))));
}

}  // namespace vyk::quillon::testing
