#pragma once
// BadWordFilter: the process-wide sanitiser that masks the words of the
// loaded language's bad-word list in text the player writes. (The chat
// sanitiser of the feed and chat subsystem will own it; it lives here until
// that subsystem does.)
//
// The list arrives once, as the bytes of the language's "BadWords_{0}" file
// (a BadWordsData message), from the text loader. Each entry becomes one
// pattern that also finds the word written with look-alike characters,
// repeated letters, or letters split by blanks, slashes, dots, underscores
// or hyphens:
// - the entry is trimmed and lower-cased; each "(s)" in it is removed and
//   makes the entry separated-only;
// - each letter a-z becomes its look-alike piece (GetLetterVarient); every
//   other character is inserted as it stands, with its pattern meaning (the
//   list is the game's own data);
// - the plain form is the pieces in a row (found anywhere, also inside a
//   word); the separated form needs a separator before the first letter,
//   lets each letter repeat with separators between, and needs exactly one
//   separator after the last; the pattern is "(plain)|(separated)", or the
//   separated form alone for a separated-only entry.
// Matching runs with PCRE2 match and depth limits, so no text can make it
// run away (a search the limits stop is logged and counts as no match).
//
// What holds:
// - Initialize installs a list only once per process; later calls return at
//   once, so the first language's list stays in force after a switch. Missing
//   or empty data is logged ("No Bad word data won't be able to filter
//   anything") and leaves the filter uninitialised; data that does not decode
//   throws BadWordsFormatError and installs nothing.
// - An entry empty after trimming would become "()|()" and flag every text:
//   it is left out, logged. An entry that does not make a valid pattern
//   (a lone bracket, invalid UTF-8) is left out, logged; the rest filters.
// - ContainsBadWords: false for an empty text; otherwise the text padded
//   with one blank at each end is searched with each pattern in list order.
// - ReplaceBadWords returns an empty text unchanged. Otherwise it pads the
//   text with one blank at each end; for each pattern in list order it
//   collects every match, then replaces every occurrence of each matched text
//   (blanks trimmed) by as many "*" as it has UTF-16 units; it returns the
//   result with the blanks at both ends trimmed (also when nothing was
//   masked, or no list is loaded). A later pattern sees the text as earlier
//   ones left it.
//
// Main thread only (the list is static data without a lock).
//
//   BadWordFilter::Initialize(bytesOfBadWordsFile);
//   label->SetText(BadWordFilter::ReplaceBadWords(typed));

#include <cstddef>
#include <string>
#include <string_view>

namespace vyk::library {

class BadWordFilter {
 public:
  BadWordFilter() = delete;

  static constexpr std::string_view NO_DATA_ERROR = "No Bad word data won't be able to filter anything";

  static void Initialize(std::string_view pData);
  static bool IsInitialized();
  // The number of words installed as patterns.
  static std::size_t PatternCount();

  static bool ContainsBadWords(std::string_view pData);
  static std::string ReplaceBadWords(std::string_view pData);

  // The pattern of one list entry, and the piece of one character (one
  // UTF-8 encoded character; a-z give their look-alike piece).
  static std::string ExpandBadWordToIncludeIntentionalMisspellings(std::string_view pWord);
  static std::string GetLetterVarient(std::string_view pCharacter);

  // Forgets the list, back to the state at process start (tests, full reset).
  static void Clear();
};

}  // namespace vyk::library
