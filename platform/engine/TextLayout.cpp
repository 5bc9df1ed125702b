#include "platform/engine/TextLayout.h"

#include <cstdint>

namespace vyk::engine {

namespace {
// The UTF-16 unit count of each code point of the text, in order; 0 marks a line feed and
// 1 a blank, both of which take one unit.
struct Glyph {
  int units = 1;
  char32_t codePoint = 0;
};

std::vector<Glyph> Decode(std::string_view pText) {
  std::vector<Glyph> glyphs;
  glyphs.reserve(pText.size());
  size_t i = 0;
  while (i < pText.size()) {
    const auto lead = static_cast<unsigned char>(pText[i]);
    int length = 1;
    char32_t cp = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      cp = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0x80) {
      length = 0;  // a stray byte: one character of its own
    }
    bool valid = length > 0 && i + static_cast<size_t>(length) <= pText.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(pText[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!valid) {
      glyphs.push_back({1, 0xFFFD});
      ++i;
      continue;
    }
    glyphs.push_back({cp > 0xFFFF ? 2 : 1, cp});
    i += static_cast<size_t>(length);
  }
  return glyphs;
}
}  // namespace

TextLayout LayOutText(std::string_view pText, float pFontSize, const Rect& pRect) {
  TextLayout layout;
  layout.extents = pRect;
  const float advance = pFontSize * 0.5f;
  const float left = pRect.x;
  const float top = pRect.y + pRect.height;
  const bool wraps = pRect.width > 0;

  const std::vector<Glyph> glyphs = Decode(pText);
  // Columns of each glyph within its line, the glyph index where each line starts.
  std::vector<int> lineStartGlyph{0};
  std::vector<int> column(glyphs.size(), 0);
  int col = 0;
  int lastBlank = -1;  // glyph index of the last blank in the current line
  for (size_t g = 0; g < glyphs.size(); ++g) {
    const char32_t cp = glyphs[g].codePoint;
    if (cp == U'\n') {
      column[g] = col;
      lineStartGlyph.push_back(static_cast<int>(g) + 1);
      col = 0;
      lastBlank = -1;
      continue;
    }
    const bool blank = cp == U' ';
    if (!blank && wraps && (static_cast<float>(col) + 1) * advance > pRect.width && col > 0) {
      const int lineStart = lineStartGlyph.back();
      int restart = lastBlank >= lineStart ? lastBlank + 1 : static_cast<int>(g);
      lineStartGlyph.push_back(restart);
      col = 0;
      for (int k = restart; k < static_cast<int>(g); ++k) column[static_cast<size_t>(k)] = col++;
      lastBlank = -1;
    }
    column[g] = col++;
    if (blank) lastBlank = static_cast<int>(g);
  }

  size_t line = 0;
  for (size_t g = 0; g < glyphs.size(); ++g) {
    while (line + 1 < lineStartGlyph.size() && static_cast<int>(g) >= lineStartGlyph[line + 1]) ++line;
    if (layout.lines.size() <= line) {
      while (layout.lines.size() <= line) {
        UILineInfo info;
        info.startCharIdx = layout.characterCount();
        info.height = pFontSize;
        info.topY = top - static_cast<float>(layout.lines.size()) * pFontSize;
        layout.lines.push_back(info);
      }
    }
    const float y = top - static_cast<float>(line) * pFontSize;
    const char32_t cp = glyphs[g].codePoint;
    const float width = cp == U'\n' ? 0.0f : advance;
    layout.characters.push_back({{left + static_cast<float>(column[g]) * advance, y}, width, cp});
    if (glyphs[g].units == 2) layout.characters.push_back({{left + static_cast<float>(column[g] + 1) * advance, y}, 0, 0});
    if (cp != U'\n' && cp != U' ') ++layout.characterCountVisible;
  }
  // A text that ends in a line feed (or is empty) still has its last, empty line.
  while (layout.lines.size() < lineStartGlyph.size()) {
    UILineInfo info;
    info.startCharIdx = layout.characterCount();
    info.height = pFontSize;
    info.topY = top - static_cast<float>(layout.lines.size()) * pFontSize;
    layout.lines.push_back(info);
  }
  return layout;
}

}  // namespace vyk::engine
