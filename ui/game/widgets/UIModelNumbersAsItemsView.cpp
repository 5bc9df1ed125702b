/*
 * Turns numbers in a model context into rows of cloned items. On a context change,
 * HandleContextChanged lets the keyed pairs spawn in list order, adding up their counts, and then
 * hands the sum to the filler, which makes up the rest. Both kinds end in MakeItems, which reuses
 * the copies in the pair's collection. The filler has to come last, since it needs the final
 * count.
 */
#include "ui/game/widgets/UIModelNumbersAsItemsView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

void KeyTemplatePairBase::MakeItems(UIModelContextBase* pModel, int32_t pAmount, engine::Transform* pRoot) {
  UIModelContextBase* source = ItemTemplate.Get();
  if (source == nullptr) return;
  if (!itemCollection) itemCollection = std::make_shared<UICollection<UIModelContextBase>>(source, pRoot, false);
  // The template itself stays hidden; only its copies are shown.
  source->gameObject()->SetActive(false);
  const int32_t count = std::max(0, pAmount);
  itemCollection->TrimItemList(count);
  for (int32_t i = 0; i < count; ++i) {
    UIModelContextBase* copy = itemCollection->GetItem(i, false);
    if (copy == nullptr) break;
    item = copy;
    // Moving each copy to the end, pair after pair, is what puts reused and new copies in the
    // right order.
    copy->transform()->SetAsLastSibling();
    // Cleared first so that a reused copy keeps no value that the new context lacks. It is
    // activated only once filled.
    copy->ClearValues();
    if (pModel != nullptr) copy->SetValues(pModel->Blackboard());
    copy->gameObject()->SetActive(true);
  }
}

int32_t KeyTemplatePair::Spawn(UIModelContextBase* pModel, engine::Transform* pRoot, int32_t pMax) {
  if (ItemTemplate.Get() == nullptr || AmountKey.empty() || pModel == nullptr || pRoot == nullptr) return 0;
  int32_t found = 0;
  if (!pModel->SearchWithKey(AmountKey, found, true)) found = 0;
  amount = std::max(0, found);
  // A negative pMax means no limit, while 0 means no items.
  if (pMax >= 0) amount = std::min(amount, pMax);
  MakeItems(pModel, amount, pRoot);
  return amount;
}

void FillerKeyTemplatePair::Spawn(UIModelContextBase* pModel, engine::Transform* pRoot, int32_t pKeyedItemCount) {
  if (ItemTemplate.Get() == nullptr || pModel == nullptr || pRoot == nullptr) return;
  // May go below 0, as with a total of 5 and 7 keyed items; MakeItems then treats -2 as none.
  amount = SpawnUntilTotalAmount - std::max(0, pKeyedItemCount);
  MakeItems(pModel, amount, pRoot);
}

UIModelNumbersAsItemsView::UIModelNumbersAsItemsView(const UIModelNumbersAsItemsView& pOther)
    : Cloneable(pOther),
      Items(pOther.Items),
      FillerItem(pOther.FillerItem),
      ClampTotalToFillerAmount(pOther.ClampTotalToFillerAmount),
      ItemRootOverride(pOther.ItemRootOverride) {
  // The copied pairs still share the original's collections; without the reset, both views would
  // trim and refill the same items.
  for (KeyTemplatePair& pair : Items) {
    pair.itemCollection.reset();
    pair.item = nullptr;
  }
  FillerItem.itemCollection.reset();
  FillerItem.item = nullptr;
  RemapOnCopy(this, [](UIModelNumbersAsItemsView& pCopy, const engine::CloneRemap& pMap) {
    for (KeyTemplatePair& pair : pCopy.Items) pair.ItemTemplate = CopyOf(pair.ItemTemplate, pMap);
    pCopy.FillerItem.ItemTemplate = CopyOf(pCopy.FillerItem.ItemTemplate, pMap);
    pCopy.ItemRootOverride = CopyOf(pCopy.ItemRootOverride, pMap);
  });
}

void UIModelNumbersAsItemsView::HandleContextChanged() {
  UIModelView<UIModelContextBase>::HandleContextChanged();
  itemCount = 0;
  root = ItemRootOverride.Get() != nullptr ? ItemRootOverride.Get() : transform();
  UIModelContextBase* context = GetModel();
  for (KeyTemplatePair& pair : Items) {
    // With a total of 5 and numbers 3 and 4, the first pair gets 3, the second is held to 2, and
    // no filler is made.
    const int32_t max = ClampTotalToFillerAmount ? std::max(0, FillerItem.SpawnUntilTotalAmount - itemCount) : -1;
    itemCount += pair.Spawn(context, root.Get(), max);
  }
  FillerItem.Spawn(context, root.Get(), itemCount);
}

}  // namespace vyk::quillon
