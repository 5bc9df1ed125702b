#pragma once
// Text: a UI label. Headless: the text and its settings are held for the code
// and tests that read them; nothing is drawn or measured. The text is shown
// as it stands (no markup is interpreted here).
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Text final : public Cloneable<Text, Graphic> {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string pValue) { text_ = std::move(pValue); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int pValue) { fontSize_ = pValue; }

 private:
  std::string text_;
  int fontSize_ = 14;
};

}  // namespace vyk::engine
