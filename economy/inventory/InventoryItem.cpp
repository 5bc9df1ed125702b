/*
 * Fills one inventory row from the item's record and the held quantity, then turns slider and
 * button input into use requests. SetData must run first: it stores the item id, manager, callback
 * and usable maximum that the use and click methods rely on. Slider moves only update the
 * displayed amount; Use reads the slider itself when it is called. The slider listener captures
 * the row, so it is tied to the row's lifetime.
 */
#include "economy/inventory/InventoryItem.h"

#include <algorithm>
#include <limits>

#include "app/services/IGameData.h"
#include "core/SaturatingCast.h"
#include "core/StringFormat.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/ItemGameData.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

namespace {

// The obtainable type of inventory items.
constexpr int32_t INVENTORY_ITEM_TYPE = 0;

std::string N0(int64_t pValue) { return library::StringFormat::FormatValue(pValue, "N0"); }

void SetActive(const engine::Ref<engine::GameObject>& pPart, bool pActive) {
  if (engine::GameObject* part = pPart.Get()) part->SetActive(pActive);
}

}  // namespace

// The slider listener id and listened slider keep their defaults, so destroying a copy can't
// detach the source row's listener. The copy listens to nothing until its own SetData.
InventoryItem::InventoryItem(const InventoryItem& pOther)
    : engine::Cloneable<InventoryItem>(pOther),
      OwnedLabel(pOther.OwnedLabel),
      InfoRoot(pOther.InfoRoot),
      LayoutOrderChild(pOther.LayoutOrderChild),
      UsePanel(pOther.UsePanel),
      LeftOutline(pOther.LeftOutline),
      CentreOutline(pOther.CentreOutline),
      RightOutline(pOther.RightOutline),
      AmountSlider(pOther.AmountSlider),
      SliderRoot(pOther.SliderRoot),
      UseButton(pOther.UseButton) {}

// After the copy constructor the references still name the source row's parts. A part added to the
// class needs a line both there and here.
void InventoryItem::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(OwnedLabel, pMap);
  engine::RemapToCopy(InfoRoot, pMap);
  engine::RemapToCopy(LayoutOrderChild, pMap);
  engine::RemapToCopy(UsePanel, pMap);
  engine::RemapToCopy(LeftOutline, pMap);
  engine::RemapToCopy(CentreOutline, pMap);
  engine::RemapToCopy(RightOutline, pMap);
  engine::RemapToCopy(AmountSlider, pMap);
  engine::RemapToCopy(SliderRoot, pMap);
  engine::RemapToCopy(UseButton, pMap);
}

// The listener holds a raw pointer to this row and must not outlive it.
InventoryItem::~InventoryItem() { ListenToSlider(false); }

UIModelContextBase* InventoryItem::Context() const { return GetComponent<UIModelContextBase>(); }

// Detaches whatever was attached before, then optionally attaches again, so repeated calls never
// stack listeners. Removal goes through listenedSlider because AmountSlider is a public field and
// may name another slider by then.
void InventoryItem::ListenToSlider(bool pOn) {
  if (engine::Slider* slider = listenedSlider.Get(); slider != nullptr && sliderListener != 0) {
    slider->onValueChanged.RemoveListener(sliderListener);
  }
  sliderListener = 0;
  listenedSlider = nullptr;
  if (!pOn) return;
  if (engine::Slider* slider = AmountSlider.Get()) {
    sliderListener = slider->onValueChanged.AddListener([this](float pValue) { OnSliderChanged(pValue); });
    listenedSlider = slider;
  }
}

void InventoryItem::SetData(int32_t pItemId, const std::shared_ptr<library::IDataCenter>& pDataCenter,
                            const std::shared_ptr<IGameData>& pGameData,
                            std::shared_ptr<IInventoryManager> pInventoryManager, BodyClickedCallback pBodyClickedCallback,
                            int32_t pListIndex) {
  itemId = pItemId;
  bodyClickedCallback = std::move(pBodyClickedCallback);
  inventoryManager = std::move(pInventoryManager);
  listIndex = pListIndex;
  const auto inventory = pDataCenter ? pDataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // Saturated to 32 bits: a count beyond the range still caps at the use maximum.
  const int64_t held = inventory ? inventory->GetObtainableQuantity(INVENTORY_ITEM_TYPE, itemId) : 0;
  const auto owned = static_cast<int32_t>(std::clamp<int64_t>(held, std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max()));
  // The cap limits use, not the display: with 12000 held, the owned label shows 12000 while the
  // slider and "AmountOwned" stop at 9999.
  maximumUse = std::min(owned, MAX_USE);
  // The row's place in the list: the left outline only, and its order among the rows.
  SetActive(LeftOutline, true);
  SetActive(CentreOutline, false);
  SetActive(RightOutline, false);
  if (engine::GameObject* order = LayoutOrderChild.Get()) order->transform()->SetSiblingIndex(listIndex);

  UIModelContextBase* context = Context();
  const auto items = pGameData ? pGameData->Items() : nullptr;
  const ItemGameData::Item item = items ? items->GetItem(itemId) : nullptr;
  // Without an item record only this block is skipped; the label, slider and amounts below are
  // still filled.
  if (context != nullptr && item) {
    if (const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(item.get())) {
      context->SetValue("Tree", library::Value(tree->ProbabilityTree.value_or(std::string())));
    }
    context->SetValue("IsIndependent", library::Value(item->IsIndependent));
    context->SetContextData(library::Value::Record(item));
    if (item->DisplayPackage) context->SetValues(&*item->DisplayPackage);
  }
  if (engine::Text* label = OwnedLabel.Get()) label->SetText(N0(owned));
  // Detached while the limits change, so a change event they might raise can't write
  // "AmountSelected" halfway through the fill. Attaching again afterwards also picks up the
  // current AmountSlider.
  ListenToSlider(false);
  if (engine::Slider* slider = AmountSlider.Get()) {
    slider->SetMinValue(static_cast<float>(std::min(0, maximumUse)));
    slider->SetMaxValue(static_cast<float>(maximumUse));
    slider->SetValueWithoutNotify(1.0F);
  }
  ListenToSlider(true);
  if (context != nullptr) {
    // Written directly because the slider was set to 1 without notifying, so OnSliderChanged has
    // not run.
    context->SetValue("AmountSelected", library::Value(std::string("1")));
    context->SetValue("AmountOwned", library::Value(N0(maximumUse)));
  }
  // Shown last, once its contents are in place.
  gameObject()->SetActive(true);
}

void InventoryItem::OnSliderChanged(float pValue) {
  if (UIModelContextBase* context = Context()) {
    context->SetValue("AmountSelected", library::Value(N0(library::SaturatingCast<int64_t>(pValue))));
  }
}

// With a maximum of 3 this only sends the request; with a maximum of 1 the body click runs before
// it. The maximum comes from the last SetData and is not lowered here.
void InventoryItem::UseOne() {
  if (maximumUse == 1) BodyClicked();
  if (inventoryManager) inventoryManager->UseItem(itemId, 1);
}

void InventoryItem::Use() {
  const engine::Slider* slider = AmountSlider.Get();
  // A missing slider counts as amount 0, for which no request is sent.
  const int32_t quantity = slider != nullptr ? library::SaturatingCast<int32_t>(slider->value()) : 0;
  // At a maximum of 5, choosing 5 runs the body click and then sends 5, while choosing 3 only
  // sends 3.
  if (quantity == maximumUse) BodyClicked();
  if (quantity > 0 && inventoryManager) inventoryManager->UseItem(itemId, quantity);
}

void InventoryItem::BodyClicked() {
  const engine::GameObject* panel = UsePanel.Get();
  // The callback gets the panel's state as it is before the click is handled; an unset panel
  // reports false.
  if (bodyClickedCallback) bodyClickedCallback(listIndex, panel != nullptr && panel->activeSelf());
}

void InventoryItem::ShowUse(bool pShown) {
  SetActive(UsePanel, pShown);
  // The order is stored even when the row has no canvas, so SortingOrder still reports it.
  sortingOrder = pShown ? RAISED_SORTING_ORDER : 0;
  if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingOrder(sortingOrder);
}

// Gives 0 when the row's transform is not a RectTransform.
float InventoryItem::GetAproximateHeight() const {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
  return rect != nullptr ? rect->rect().height : 0.0F;
}

}  // namespace vyk::quillon
