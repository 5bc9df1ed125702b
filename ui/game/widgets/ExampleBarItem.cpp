/*
 * Answers focus changes with direct property writes, without animation or remembered state, so
 * each call fully replaces the effect of the one before.
 */
#include "ui/game/widgets/ExampleBarItem.h"

#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

ExampleBarItem::ExampleBarItem(const ExampleBarItem& pOther)
    : Cloneable(pOther), ContentRoot(pOther.ContentRoot), ItemCanvasGroup(pOther.ItemCanvasGroup) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ContentRoot = pMap.CopyOfAs(ContentRoot.Get());
    ItemCanvasGroup = pMap.CopyOfAs(ItemCanvasGroup.Get());
  });
}

void ExampleBarItem::SetInFocus(bool pIsInFocus, bool pAreAnyInFocus, int pDirection) {
  // The item's own focus is tested first, because pAreAnyInFocus may be true for the focused item
  // as well.
  if (engine::CanvasGroup* group = ItemCanvasGroup.Get()) group->SetAlpha(pIsInFocus ? 0.0f : (pAreAnyInFocus ? 0.4f : 1.0f));
  if (engine::Transform* content = ContentRoot.Get()) {
    const engine::Vector3 at = content->localPosition();
    // Sets x outright, so repeated calls do not add up: direction -1 gives -50, and 0 brings the
    // content back to 0.
    content->SetLocalPosition({static_cast<float>(pDirection) * 50.0f, at.y, at.z});
  }
}

void ExampleFocusItem::SetFocusedItem(IBarItem* pItem) { gameObject()->SetActive(pItem != nullptr); }

}  // namespace vyk::quillon
