#pragma once
// AshStyle: a shared text style (font, style, size, line spacing, colour by game colour id, best
// fit and its bounds, shadow and outline) that the standardized text component applies to labels.
// SetData captures a style from an existing label.
//
// SetData:
// - copies the font, font style, size, line spacing and best fit with its bounds; HasShadow is
//   whether the label carries a shadow effect (an outline counts as one);
// - the colour: without a ColorID, the first game colour (GameColorDefinition::Load) equal to the
//   label's colour gives ColorID and ColorIndex (its position in the list); none equal leaves
//   both as they were. With a ColorID, ColorIndex becomes the position of the entry of that id
//   (unchanged when none has it);
// - with HasShadow: the label's last shadow that is not an outline gives ShadowParameters.Size
//   and, from the first game colour equal to its colour, the colour id and index; with HasOutline
//   (as set on the style), the label's outline does the same for OutlineParameters. Parameters
//   without such an effect stay as they were.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

struct TextEffectParameters {
  std::string EffectColorID;
  int32_t EffectColorIndex = 0;
  engine::Vector2 Size;
};

class AshStyle {
 public:
  std::shared_ptr<engine::Font> Font;
  engine::FontStyle FontStyle = engine::FontStyle::Normal;
  std::string ColorID;
  int32_t ColorIndex = 0;
  int32_t FontSize = 14;
  float LineSpacing = 1;
  bool HasShadow = true;
  bool HasOutline = false;
  bool BestFit = false;
  int32_t MinFontSize = 24;
  int32_t MaxFontSize = 72;
  TextEffectParameters ShadowParameters;
  TextEffectParameters OutlineParameters;

  void SetData(const engine::Text* textComponent);
};

}  // namespace vyk::quillon
