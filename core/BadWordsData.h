#pragma once
// BadWordsData: the list of words that the chat sanitiser filters for one language.
//
// File form ("BadWords_{0}.bytes", the language symbol in place of {0}): one
// Protocol Buffers message,
//   field 1, length-delimited: the language symbol (UTF-8), written only when present;
//   field 2, length-delimited, repeated, not packed: one word per entry, in list
//            order; absent words are not written.
// Reading takes the fields in any order, appends the words of every field-2
// entry in the order read, keeps the last field-1 value and skips unknown
// fields. A message without field 2 has no list (badWords is absent).
//
// Bad input never crashes: truncated data, a bad tag or varint, or a known
// field with the wrong wire type is a BadWordsFormatError naming what was
// wrong; nothing partial is returned.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vyk::library {

class BadWordsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BadWordsData {
 public:
  static constexpr uint32_t LANGUAGE_SYMBOL_FIELD = 1;
  static constexpr uint32_t BAD_WORDS_FIELD = 2;

  std::optional<std::string> languageSymbol;
  std::optional<std::vector<std::optional<std::string>>> badWords;

  BadWordsData() = default;
  BadWordsData(std::optional<std::string> pLanguageSymbol,
               std::optional<std::vector<std::optional<std::string>>> pBadWords)
      : languageSymbol(std::move(pLanguageSymbol)), badWords(std::move(pBadWords)) {}

  // The message bytes of the file form.
  std::string Serialize() const;
  // Reads one message; throws BadWordsFormatError for a corrupt one.
  static BadWordsData Deserialize(std::string_view pBytes);

  friend bool operator==(const BadWordsData&, const BadWordsData&) = default;
};

}  // namespace vyk::library
