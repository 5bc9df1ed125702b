#pragma once
// TextMarkup: the one escape of link mark-up in texts that come from outside the game's own
// texts (a player's name, a chat line, any value a bound label shows as given).
//
// EscapeLinks puts a word joiner (U+2060, zero width) after the "<" of every "<hyperlink:" and
// "</hyperlink>" in any letter case, so the text reads the same but no link parser sees a tag
// in it. Every other character stays as it is; applying it twice changes nothing more.
//
// EscapeTags does the same after every "<", so no rich-text tag (colour, size, bold) nor link
// of the text is live, for a player's text placed inside the game's own mark-up.
//
// Pure functions; any thread.

#include <string>
#include <string_view>

namespace vyk::library {

struct TextMarkup {
  static constexpr std::string_view WORD_JOINER = "\xE2\x81\xA0";
  static std::string EscapeLinks(std::string_view pText);
  static std::string EscapeTags(std::string_view pText);
};

}  // namespace vyk::library
