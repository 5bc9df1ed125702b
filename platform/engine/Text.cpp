#include "platform/engine/Text.h"

namespace vyk::engine {

TextLayout Text::GetLayout() const { return GetLayoutOf(text_); }

TextLayout Text::GetLayoutOf(std::string_view pText) const {
  Rect rect;
  if (const auto* rectTransform = gameObject() ? dynamic_cast<const RectTransform*>(gameObject()->transform()) : nullptr) {
    rect = rectTransform->rect();
  }
  return LayOutText(pText, static_cast<float>(fontSize_), rect);
}

void Text::AppendQuads(const TextLayout& pLayout, float pFontSize, Color32 pColor, VertexHelper& pHelper) {
  constexpr float CELL = 1.0f / 16.0f;
  for (const UICharInfo& info : pLayout.characters) {
    const float left = info.cursorPos.x;
    const float right = left + info.charWidth;
    const float top = info.cursorPos.y;
    const float bottom = top - pFontSize;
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
