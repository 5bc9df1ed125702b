#pragma once
// BadWordFilter: the process-wide sanitiser that masks the words of the
// loaded language's bad-word list in text the player writes. (The chat
// sanitiser of the feed and chat subsystem will own it; it lives here until
// that subsystem does.)
//
// The list arrives once, as the bytes of the language's "BadWords_{0}" file
// (a BadWordsData message), from the text loader. Each word is data from
// outside the program: it is matched as a literal (blanks around it trimmed;
// every character but the letters a-z stands for itself, regular-expression
// metacharacters included), with ASCII letters matching either case, as the
// list's words are written in lower case. Matching runs with PCRE2 match and
// depth limits, so no text can make it run away.
//
// What holds:
// - Initialize installs a list only once per process; later calls return at
//   once, so the first language's list stays in force after a switch. Missing
//   or empty data is logged ("No Bad word data won't be able to filter
//   anything") and leaves the filter uninitialised; data that does not decode
//   throws BadWordsFormatError and installs nothing.
// - ReplaceBadWords returns an empty text unchanged. Otherwise it pads the
//   text with one blank at each end; for each word in list order it collects
//   every match, then replaces every occurrence of each matched text (blanks
//   trimmed) by as many "*" as it has UTF-16 units; it returns the result with
//   the blanks at both ends trimmed (also when nothing was masked, or no list
//   is loaded). A later word sees the text as earlier words left it.
// - A word that cannot be made into a pattern (invalid UTF-8) is logged and
//   left out; the rest of the list still filters.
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

  static std::string ReplaceBadWords(std::string_view pData);

  // Forgets the list, back to the state at process start (tests, full reset).
  static void Clear();
};

}  // namespace vyk::library
