#pragma once
// Names players may choose that a label must show exactly as written: one spelled like a text id
// the test's texts hold, and ones carrying the label mark-up a text renderer would run (size,
// colour, bold, italic) and a link.
//
//   const WrittenNameTexts texts({{"HEADER_NAME_TEXT", "{0}"}});  // with TEXT_ID_NAME among them
//   for (const PlayerWrittenText& c : PlayerWrittenTexts()) {
//     ... give a player the name c.written, then ...
//     EXPECT_TRUE(ShowsAsWritten(label, c.written)) << c.what;
//   }
//
// AsWritten spells out, independently of the code under test, how an escaped text reads: a word
// joiner (U+2060, zero width) after every "<", so the text reads the same but no tag of it is a
// tag any more. ShowsAsWritten checks a label's text against that, that no tag in it is live (no
// "<" directly before a tag name or "/"), and that no link hitbox of the label is shown.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "tests/support/TestTexts.h"

namespace vyk::testing {

// A name spelled like a text id: the test loads that id with TEXT_ID_NAME_TEXT.
inline constexpr std::string_view TEXT_ID_NAME = "QUIT_TEXT";
inline constexpr std::string_view TEXT_ID_NAME_TEXT = "Leave the game";

// The loaded texts for one test: the given ones and TEXT_ID_NAME; cleared again when it ends.
class WrittenNameTexts {
 public:
  explicit WrittenNameTexts(std::vector<std::pair<std::string, std::string>> pTexts = {}) {
    pTexts.emplace_back(std::string(TEXT_ID_NAME), std::string(TEXT_ID_NAME_TEXT));
    quillon::testing::UseTexts(pTexts);
  }
  ~WrittenNameTexts() { quillon::GameText::Clear(); }
  WrittenNameTexts(const WrittenNameTexts&) = delete;
  WrittenNameTexts& operator=(const WrittenNameTexts&) = delete;
};

struct PlayerWrittenText {
  const char* what;
  std::string written;
};

inline std::vector<PlayerWrittenText> PlayerWrittenTexts() {
  return {
      {"a name like a text id", std::string(TEXT_ID_NAME)},
      {"a size tag", "<size=400>X</size>"},
      {"a colour tag", "<color=#ff0000>Red</color>"},
      {"bold", "<b>Bo</b>"},
      {"italic and bold", "<i><b>It</b></i>"},
      {"a link", "<hyperlink:Cheat>Free gold</hyperlink>"},
  };
}

// The text as a label reads it once escaped: a word joiner after every "<".
inline std::string AsWritten(std::string_view pWritten) {
  std::string shown;
  for (const char c : pWritten) {
    shown.push_back(c);
    if (c == '<') shown.append("\xE2\x81\xA0");
  }
  return shown;
}

// The first live tag of a text (a "<" directly before a letter or "/"), or npos.
inline size_t LiveTagAt(std::string_view pText) {
  for (size_t i = 0; i + 1 < pText.size(); ++i) {
    const char next = pText[i + 1];
    if (pText[i] == '<' && (next == '/' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) return i;
  }
  return std::string_view::npos;
}

// Whether a shown hitbox of a link lies under the label (HyperText places them as children named so).
inline bool HasShownLinkHitbox(const engine::Transform& pLabel) {
  for (int i = 0; i < pLabel.childCount(); ++i) {
    const engine::Transform* child = pLabel.GetChild(i);
    if (child->gameObject()->name() == "HyperTextHitbox" && child->gameObject()->activeSelf()) return true;
    if (HasShownLinkHitbox(*child)) return true;
  }
  return false;
}

// pShown (a label's text) holds pWritten as written, with pBefore and pAfter (the game's own text
// around it) unchanged, and no tag of pWritten live.
inline ::testing::AssertionResult ReadsAsWritten(const std::string& pShown, const std::string& pWritten,
                                                 const std::string& pBefore = {}, const std::string& pAfter = {}) {
  const std::string expected = pBefore + AsWritten(pWritten) + pAfter;
  if (pShown != expected) return ::testing::AssertionFailure() << "shows \"" << pShown << "\", not \"" << expected << "\"";
  const std::string_view own = std::string_view(pShown).substr(pBefore.size(), pShown.size() - pBefore.size() - pAfter.size());
  if (const size_t at = LiveTagAt(own); at != std::string_view::npos) {
    return ::testing::AssertionFailure() << "a live tag at " << at << " of \"" << pShown << "\"";
  }
  return ::testing::AssertionSuccess();
}

// The same for a label; a label that is missing, or shows a link hitbox, fails too.
inline ::testing::AssertionResult ShowsAsWritten(const engine::Text* pLabel, const std::string& pWritten,
                                                 const std::string& pBefore = {}, const std::string& pAfter = {}) {
  if (pLabel == nullptr) return ::testing::AssertionFailure() << "no label";
  if (HasShownLinkHitbox(*pLabel->gameObject()->transform())) return ::testing::AssertionFailure() << "a link of \"" << pLabel->text() << "\" is live";
  return ReadsAsWritten(pLabel->text(), pWritten, pBefore, pAfter);
}

}  // namespace vyk::testing
