#pragma once
// UIPopupButton: opens an information prompt (a title and a message from the text tables, one
// confirming button labelled "CONFIRM_TEXT" that closes it, and the close button) on the current
// game stack of the window manager, which it looks up at each click. Nothing without a window
// manager or a current game stack.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class UIPopupButton final : public engine::Cloneable<UIPopupButton> {
 public:
  // Editor fields: text ids.
  std::string TitleLocID;
  std::string MessageLocID;

  // Wired to a button in the scene.
  void OnClick();
};

}  // namespace vyk::quillon
