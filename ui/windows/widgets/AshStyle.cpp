/*
 * Reads the look of an existing label into a reusable style, storing colours as the id and list
 * position of an equal game colour. The text colour and the effect colours use the same look-up,
 * and outlines are told from plain shadows by dynamic_cast because the component query returns
 * both.
 */
#include "ui/windows/widgets/AshStyle.h"

#include <vector>

#include "app/services/GameColorDefinition.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEffects.h"

namespace vyk::quillon {

namespace {
// The position of the first game colour equal to pColor; -1 for none.
int32_t IndexOfColor(const std::vector<GameColorEntry>& pColors, engine::Vector4 pColor) {
  // Where two entries have the same colour, at 2 and 5 say, the answer is 2.
  for (size_t i = 0; i < pColors.size(); ++i) {
    if (pColors[i].Color == pColor) return static_cast<int32_t>(i);
  }
  return -1;
}

void CaptureEffect(const std::vector<GameColorEntry>& pColors, const engine::Shadow& pEffect,
                   TextEffectParameters& pParameters) {
  pParameters.Size = pEffect.effectDistance;
  const int32_t index = IndexOfColor(pColors, pEffect.effectColor);
  // Id and index are written together so that they stay a pair; the size above is taken even when
  // no colour matches.
  if (index >= 0) {
    pParameters.EffectColorID = pColors[static_cast<size_t>(index)].ID;
    pParameters.EffectColorIndex = index;
  }
}
}  // namespace

void AshStyle::SetData(const engine::Text* textComponent) {
  if (textComponent == nullptr) return;
  Font = textComponent->font();
  FontStyle = textComponent->fontStyle();
  FontSize = textComponent->fontSize();
  LineSpacing = textComponent->lineSpacing();
  BestFit = textComponent->resizeTextForBestFit();
  MinFontSize = textComponent->resizeTextMinSize();
  MaxFontSize = textComponent->resizeTextMaxSize();
  const std::vector<engine::Shadow*> effects = textComponent->gameObject()->GetComponents<engine::Shadow>();
  HasShadow = !effects.empty();

  const std::vector<GameColorEntry>& colors = GameColorDefinition::Load()->GameColors;
  // An id set earlier wins over the label's colour, so a second capture from a differently
  // coloured label keeps the first id.
  if (ColorID.empty()) {
    const int32_t index = IndexOfColor(colors, textComponent->color());
    if (index >= 0) {
      ColorID = colors[static_cast<size_t>(index)].ID;
      ColorIndex = index;
    }
  } else {
    for (size_t i = 0; i < colors.size(); ++i) {
      if (colors[i].ID == ColorID) {
        ColorIndex = static_cast<int32_t>(i);
        break;
      }
    }
  }

  if (HasShadow) {
    const engine::Shadow* shadow = nullptr;
    for (const engine::Shadow* effect : effects) {
      // There is no break, so the last plain shadow wins, while the outline loop below stops at
      // the first. A label with just an outline leaves this null.
      if (dynamic_cast<const engine::Outline*>(effect) == nullptr) shadow = effect;
    }
    if (shadow != nullptr) CaptureEffect(colors, *shadow, ShadowParameters);
  }
  if (HasOutline) {
    for (const engine::Shadow* effect : effects) {
      if (const auto* outline = dynamic_cast<const engine::Outline*>(effect)) {
        CaptureEffect(colors, *outline, OutlineParameters);
        break;
      }
    }
  }
}

}  // namespace vyk::quillon
