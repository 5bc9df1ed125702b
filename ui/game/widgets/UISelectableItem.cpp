/*
 * Swaps an image between a normal and a highlighted sprite and remembers which is shown. SetImage
 * stores both names, and the click handler and Reset then switch between them, so it should run
 * before either.
 */
#include "ui/game/widgets/UISelectableItem.h"

#include "platform/engine/GameObject.h"
#include "ui/windows/library/UIUtils.h"

#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

UISelectableItem::UISelectableItem(const UISelectableItem& pOther)
    : Cloneable(pOther),
      ImageSource(pOther.ImageSource),
      isSelected(pOther.isSelected),
      normalImageName(pOther.normalImageName),
      hightlightImageName(pOther.hightlightImageName) {
  RemapOnCopy(this, [](UISelectableItem& pCopy, const engine::CloneRemap& pMap) { pCopy.ImageSource = CopyOf(pCopy.ImageSource, pMap); });
}

void UISelectableItem::SetImage(const std::string& pImageName, const std::string& pHighlightSuffix, bool pEnable) {
  normalImageName = pImageName;
  // The highlighted name is the plain one with the suffix appended: "star" and "_on" give
  // "star_on".
  hightlightImageName = pImageName + pHighlightSuffix;
  UIUtils::ChangeImageSprite(ImageSource.Get(), normalImageName);
  isSelected = false;
  gameObject()->SetActive(pEnable);
}

void UISelectableItem::Reset() {
  UIUtils::ChangeImageSprite(ImageSource.Get(), normalImageName);
  isSelected = false;
}

// Selects but does not toggle: a second click leaves the item selected until Reset or SetImage.
void UISelectableItem::OnButtonClicked() {
  UIUtils::ChangeImageSprite(ImageSource.Get(), hightlightImageName);
  isSelected = true;
}

}  // namespace vyk::quillon
