#pragma once
// RichText: a UI label that renders its text's mark-up (colour, bold, size tags). Headless: the
// text is held for the code and tests that read it; nothing is drawn or parsed.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"

namespace vyk::engine {

class RichText final : public Cloneable<RichText, Graphic> {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string pValue) { text_ = std::move(pValue); }

 private:
  std::string text_;
};

}  // namespace vyk::engine
