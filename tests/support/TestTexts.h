#pragma once
// Texts of a test's own as the loaded language (GameText::UseTexts over an encoded text table).

#include <string>
#include <utility>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/GameText.h"
#include "data/text/GameText.h"

namespace vyk::quillon::testing {

inline void UseTexts(const std::vector<std::pair<std::string, std::string>>& pTexts) {
  data::GameText::GameTextDataStorage storage;
  storage.LanguageData = data::GameText::LanguageData{};
  storage.LanguageData->Name = "English";
  storage.TextData.emplace();
  for (const auto& [id, text] : pTexts) {
    data::GameText::TextData entry;
    entry.ID = id;
    entry.Text = text;
    storage.TextData->insert_or_assign(id, entry);
  }
  GameText::UseTexts(GameText::GameTextData::Create(codec::EncodeTable(storage)));
}

}  // namespace vyk::quillon::testing
