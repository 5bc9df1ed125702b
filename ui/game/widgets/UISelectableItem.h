#pragma once
// UISelectableItem: a selectable item that swaps its image between a normal and a highlighted
// sprite (the normal name followed by a highlight suffix) through the window system's sprite
// look-up. SetImage records both names, shows the normal sprite, clears the selection and shows or
// hides the item; a click (bound in the scene) shows the highlight and selects it; Reset returns
// it to normal.
//
// Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UISelectableItem final : public engine::Cloneable<UISelectableItem> {
 public:
  engine::Ref<engine::Image> ImageSource;

  UISelectableItem() = default;
  // A copy shows its sprites in its own image when the original's was inside the copy.
  UISelectableItem(const UISelectableItem& pOther);

  bool IsSelected() const { return isSelected; }
  void SetIsSelected(bool pValue) { isSelected = pValue; }
  const std::string& NormalImageName() const { return normalImageName; }
  const std::string& HighlightImageName() const { return hightlightImageName; }

  void SetImage(const std::string& pImageName, const std::string& pHighlightSuffix, bool pEnable);
  void Reset();
  void OnButtonClicked();

 private:
  bool isSelected = false;
  std::string normalImageName;
  std::string hightlightImageName;
};

}  // namespace vyk::quillon
