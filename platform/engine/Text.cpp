/*
 * Turns a string and font size into geometry through LayOutText, then reads the result back as
 * sizes or vertices. The mesh uses the label's own rectangle, while the preferred sizes go through
 * GenerateLayout, whose area is passed in and hangs from the origin. No layout is kept, so each
 * size query or mesh build lays the text out again from the current settings.
 */
#include "platform/engine/Text.h"

#include <algorithm>

namespace vyk::engine {

TextLayout Text::GetLayout() const { return GetLayoutOf(text_); }

TextLayout Text::GetLayoutOf(std::string_view pText) const {
  Rect rect;
  if (const auto* rectTransform = gameObject() ? dynamic_cast<const RectTransform*>(gameObject()->transform()) : nullptr) {
    rect = rectTransform->rect();
  }
  return LayOutText(pText, static_cast<float>(fontSize_), rect);
}

TextLayout Text::GenerateLayout(std::string_view pText, Vector2 pExtents, float pScale) const {
  // LayOutText takes y plus height as the top, so y is minus the height to put the first line at
  // 0. Extents 200 x 50 at scale 2 give {0, -100, 400, 100}; font size 14 becomes 28, each
  // character is 14 wide, and 28 fit on a line.
  const Rect area{0, -pExtents.y * pScale, pExtents.x * pScale, pExtents.y * pScale};
  // The generator lays out nothing for an empty text: no characters and no lines.
  if (pText.empty()) {
    TextLayout empty;
    empty.extents = area;
    return empty;
  }
  return LayOutText(pText, static_cast<float>(fontSize_) * pScale, area);
}

float Text::WidestLine(const TextLayout& pLayout) {
  float widest = 0;
  const int lines = pLayout.lineCount();
  for (int i = 0; i < lines; ++i) {
    const int start = pLayout.lines[static_cast<size_t>(i)].startCharIdx;
    // A line ends where the next one starts; the last ends at the character count.
    const int end = i + 1 < lines ? pLayout.lines[static_cast<size_t>(i) + 1].startCharIdx : pLayout.characterCount();
    float width = 0;
    for (int c = start; c < end && c < pLayout.characterCount(); ++c) width += pLayout.characters[static_cast<size_t>(c)].charWidth;
    widest = std::max(widest, width);
  }
  return widest;
}

float Text::preferredWidth() const { return WidestLine(GenerateLayout(text_, {0, 0}, 1)); }

float Text::preferredHeight() const {
  float width = 0;
  if (const auto* rectTransform = gameObject() ? dynamic_cast<const RectTransform*>(gameObject()->transform()) : nullptr) {
    width = rectTransform->rect().width;
  }
  // Unlike GetLayout, this yields no lines for an empty text, so the height is 0.
  const TextLayout layout = GenerateLayout(text_, {width, 0}, 1);
  float height = 0;
  for (const UILineInfo& line : layout.lines) height += line.height;
  return height;
}

void Text::AppendQuads(const TextLayout& pLayout, float pFontSize, Color32 pColor, VertexHelper& pHelper) {
  constexpr float CELL = 1.0f / 16.0f;
  for (const UICharInfo& info : pLayout.characters) {
    const float left = info.cursorPos.x;
    const float right = left + info.charWidth;
    const float top = info.cursorPos.y;
    const float bottom = top - pFontSize;
    // Code point 65 gives column 1, row 4, so u is 0.0625 and v is 0.25.
    const auto cell = static_cast<uint32_t>(info.codePoint) & 0xFFu;
    const float u = static_cast<float>(cell % 16) * CELL;
    const float v = static_cast<float>(cell / 16) * CELL;
    UIVertex quad[4];
    const Vector3 corners[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
    const Vector4 uvs[4] = {{u, v + CELL, 0, 0}, {u + CELL, v + CELL, 0, 0}, {u + CELL, v, 0, 0}, {u, v, 0, 0}};
    for (int k = 0; k < 4; ++k) {
      quad[k].position = corners[k];
      quad[k].color = pColor;
      quad[k].uv0 = uvs[k];
    }
    pHelper.AddUIVertexQuad(quad);
  }
}

void Text::OnPopulateMesh(VertexHelper& pHelper) {
  AppendQuads(GetLayout(), static_cast<float>(fontSize_), Color32::From(color()), pHelper);
}

}  // namespace vyk::engine
