#pragma once
// CenterItemInScrollRect: scrolls so that a chosen item (bound in the scenes to item clicks)
// sits at a chosen place of the view: the item's point ItemAnchor (fraction of its size) comes to
// ItemNormalPositionOnClick (fraction of the view), horizontally and then vertically as set, as
// far as the content allows (the game-wide scroll rules, GameUtil).
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

class CenterItemInScrollRect final : public engine::Cloneable<CenterItemInScrollRect> {
 public:
  engine::Ref<engine::ScrollRect> ScrollRect;
  engine::Ref<engine::RectTransform> ItemRoot;
  float ItemNormalPositionOnClick = 0.5f;
  float ItemAnchor = 0.5f;
  bool Horizontal = false;
  bool Vertical = false;

  CenterItemInScrollRect() = default;
  CenterItemInScrollRect(const CenterItemInScrollRect& pOther)
      : Cloneable(pOther),
        ScrollRect(pOther.ScrollRect),
        ItemRoot(pOther.ItemRoot),
        ItemNormalPositionOnClick(pOther.ItemNormalPositionOnClick),
        ItemAnchor(pOther.ItemAnchor),
        Horizontal(pOther.Horizontal),
        Vertical(pOther.Vertical) {
    RemapOnCopy(this, [](CenterItemInScrollRect& pCopy, const engine::CloneRemap& pMap) {
      pCopy.ScrollRect = CopyOf(pCopy.ScrollRect, pMap);
      pCopy.ItemRoot = CopyOf(pCopy.ItemRoot, pMap);
    });
  }

  void CenterItem(engine::RectTransform* pItem);
};

}  // namespace vyk::quillon
