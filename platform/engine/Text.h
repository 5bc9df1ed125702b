#pragma once
// Text: a UI label. Headless: the text and its settings are held for the code
// and tests that read them; nothing is drawn. The text is shown as it stands
// (no markup is interpreted here). Its layout (TextLayout.h) is the fixed-width
// layout of the text in the label's rectangle, computed when asked for.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"
#include "platform/engine/TextLayout.h"

namespace vyk::engine {

class Text final : public Cloneable<Text, Graphic> {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string pValue) { text_ = std::move(pValue); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int pValue) { fontSize_ = pValue; }
  // The laid-out text in the label's rectangle (no wrapping on an object without one).
  TextLayout GetLayout() const;

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace vyk::engine
