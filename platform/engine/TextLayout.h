#pragma once
// TextLayout: the headless text generator of UI labels: a fixed-width layout that gives code
// the per-character and per-line geometry a real text renderer would (cursor positions,
// advances, line starts and heights, extents).
//
// The rules (one font for everything, no kerning):
//   - Every character is fontSize x 0.5 wide and every line fontSize high. A character is one
//     UTF-16 unit of the text, as the engine's string indices count: a character outside the
//     basic plane takes two entries, the second zero wide. A line feed is an entry too, zero
//     wide, at the end of its line.
//   - Text starts at the upper-left corner of the label's rectangle. A line feed starts a new
//     line. When a character other than a blank would end beyond the rectangle's width, the line
//     is wrapped after the last blank of the line (the blank stays at the end of the line); a
//     line without a blank is wrapped before that character. Blanks never wrap. A width of 0
//     or less means no wrapping.
//   - Positions are in the label's local space, measured from its pivot, y up: a character's
//     cursor position is its upper-left corner; a line's top is its upper edge.
//   - The extents are the label's rectangle (its generation rectangle), so that a point's
//     offset from the rectangle's centre is cursor + extents x (pivot - 0.5).
//   - Visible characters: every entry except line feeds and blanks.
//
// Plain values; computing a layout touches nothing else.

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

struct UICharInfo {
  Vector2 cursorPos;  // upper-left corner
  float charWidth = 0;
  // The character's code point (0 for the second entry of a character outside the basic plane).
  char32_t codePoint = 0;
};

struct UILineInfo {
  int startCharIdx = 0;
  float height = 0;
  float topY = 0;
};

struct TextLayout {
  std::vector<UICharInfo> characters;
  std::vector<UILineInfo> lines;
  Rect extents;
  int characterCountVisible = 0;

  int characterCount() const { return static_cast<int>(characters.size()); }
  int lineCount() const { return static_cast<int>(lines.size()); }
};

// The layout of a UTF-8 text in a rectangle (local space, from the pivot) at a font size.
// Invalid UTF-8 bytes count as one character each.
TextLayout LayOutText(std::string_view pText, float pFontSize, const Rect& pRect);

}  // namespace vyk::engine
