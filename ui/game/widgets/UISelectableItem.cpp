#include "ui/game/widgets/UISelectableItem.h"

#include "platform/engine/GameObject.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

void UISelectableItem::SetImage(const std::string& pImageName, const std::string& pHighlightSuffix, bool pEnable) {
  normalImageName = pImageName;
  hightlightImageName = pImageName + pHighlightSuffix;
  UIUtils::ChangeImageSprite(ImageSource.Get(), normalImageName);
  isSelected = false;
  gameObject()->SetActive(pEnable);
}

void UISelectableItem::Reset() {
  UIUtils::ChangeImageSprite(ImageSource.Get(), normalImageName);
  isSelected = false;
}

void UISelectableItem::OnButtonClicked() {
  UIUtils::ChangeImageSprite(ImageSource.Get(), hightlightImageName);
  isSelected = true;
}

}  // namespace vyk::quillon
