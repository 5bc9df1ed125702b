#pragma once
// ChatTextFilter: what a chat post goes through before it is sent, and what a received chat
// message goes through before anything keeps or shows it.
//
//   RemoveBBCode(text)   every "<size=N>" has N clamped to 30..80; other text unchanged.
//   RemoveEmojis(text)   drops every surrogate and every unassigned character, as in a UTF-16
//                        text: the characters above U+FFFF (surrogate pairs there), lone
//                        surrogates (ED A0..ED BF), and the unassigned characters of the basic
//                        plane (UnassignedCharacters.h). Bytes that are not UTF-8 become one
//                        U+FFFD per invalid sequence (core/Utf16.h's reading), so the result is
//                        always UTF-8.
//   Sanitize(text)       the loaded bad-word list's words masked (BadWordFilter, which also
//                        trims blanks at both ends), the two above, then the core escape of
//                        link mark-up, so a player's "<hyperlink:...>" never becomes a live
//                        link for any reader.
//   CleanReceived(text)  RemoveBBCode, then a word joiner (TextMarkup::WORD_JOINER) after the
//                        "<" of every tag but "<size=N>" and "</size>": another player's
//                        clamped size tags are the only mark-up of theirs that stays live (no
//                        links, colours or other tags). Applying it twice changes nothing more.
//
// Pure functions; any thread.

#include <string>
#include <string_view>

namespace vyk::quillon::feed {

struct ChatTextFilter {
  static std::string RemoveBBCode(std::string_view pText);
  static std::string RemoveEmojis(std::string_view pText);
  static std::string Sanitize(std::string_view pText);
  static std::string CleanReceived(std::string_view pText);
};

}  // namespace vyk::quillon::feed
