#pragma once
// ChatTextFilter: what a chat post goes through before it is sent.
//
//   RemoveBBCode(text)   every "<size=N>" has N clamped to 30..80; other text unchanged.
//   RemoveEmojis(text)   drops every character outside the basic multilingual plane (those
//                        UTF-16 writes as surrogate pairs) and every byte that is not UTF-8.
//   Sanitize(text)       the loaded bad-word list's words masked (BadWordFilter, which also
//                        trims blanks at both ends), the two above, then the core escape of
//                        link mark-up, so a player's "<hyperlink:...>" never becomes a live
//                        link for any reader.
//
// Pure functions; any thread.

#include <string>
#include <string_view>

namespace vyk::quillon::feed {

struct ChatTextFilter {
  static std::string RemoveBBCode(std::string_view pText);
  static std::string RemoveEmojis(std::string_view pText);
  static std::string Sanitize(std::string_view pText);
};

}  // namespace vyk::quillon::feed
