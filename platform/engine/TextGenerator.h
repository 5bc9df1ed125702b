#pragma once
// TextGenerator: the canvas's text generator as measuring code holds it: Populate lays a text out
// with a label's settings (Text::GenerateLayout) and keeps the result for reading.
//
// Main thread only.

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"

namespace vyk::engine {

class TextGenerator {
 public:
  const TextLayout& Populate(const Text& pLabel, std::string_view pText, Vector2 pExtents, float pScale) {
    layout_ = pLabel.GenerateLayout(pText, pExtents, pScale);
    return layout_;
  }
  const TextLayout& layout() const { return layout_; }
  int lineCount() const { return layout_.lineCount(); }
  int characterCount() const { return layout_.characterCount(); }

 private:
  TextLayout layout_;
};

}  // namespace vyk::engine
