#pragma once
// GameText: the records of a localised text file "Text_{0}.bytes": the
// file's language (`LanguageData`) and every text of that language under its
// text id (`TextData`). A fresh storage has both members absent. The text id
// inside a text and the key it is filed under are kept as the file has them;
// look-ups go by the key.

#include <cstdint>
#include <optional>
#include <string>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

// The nested records are defined after GameText itself, so that each one is
// complete (default member initialisers included) before another uses it.
struct GameText {
  struct TextData;
  struct LanguageData;
  struct GameTextDataStorage;
};

struct GameText::TextData {
  std::optional<std::string> ID;
  std::optional<std::string> Text;
};

struct GameText::LanguageData {
  std::optional<std::string> Name;
  std::optional<std::string> Text;
  std::optional<std::string> Symbol;
  std::optional<std::string> Image;
  int32_t LanguageID = 0;
  std::optional<std::string> TranslateKey;
  int32_t SysLangID = 0;
  std::optional<std::string> SysLang_Names;
};

struct GameText::GameTextDataStorage {
  std::optional<GameText::LanguageData> LanguageData;
  std::optional<Map<std::string, std::optional<GameText::TextData>>> TextData;
};

}  // namespace vyk::quillon::data
