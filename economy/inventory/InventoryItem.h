#pragma once
// InventoryItem: one row of an item list in an inventory window: the item's owned count, an
// amount slider from 1 up to what can be used at once (the owned count, at most 9999), and the
// use buttons.
//
//   - SetData reads the owned count from the inventory under "InventorySharedData" and fills the
//     row's model context: "Tree" (the item's probability tree, for probability-tree items),
//     "IsIndependent", the item's display package, the item record as context data,
//     "AmountSelected" ("1") and "AmountOwned" (the usable maximum, "N0"). The slider runs from
//     min(0, maximum) to the maximum and starts at 1.
//   - A slider change writes "AmountSelected" (the value, "N0").
//   - UseOne uses one item; Use uses the slider's amount (nothing at 0). Using everything that
//     can be used (one of one, or the slider at its maximum) first runs the body click, as the
//     row is about to go.
//   - The body click hands the row's list index and whether its use panel shows to the
//     window's callback.
//
// The row's parts are set on the row (the template of the window's list); a part left unset is
// passed over.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/IDataCenter.h"
#include "economy/inventory/IInventoryManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class IGameData;

class InventoryItem : public engine::Cloneable<InventoryItem> {
 public:
  static constexpr int32_t MAX_USE = 9999;
  static constexpr int32_t RAISED_SORTING_ORDER = 1;
  using BodyClickedCallback = std::function<void(int32_t pListIndex, bool pUseShown)>;

  // Parts, set on the row.
  engine::Ref<engine::Text> OwnedLabel;
  engine::Ref<engine::GameObject> InfoRoot;
  engine::Ref<engine::GameObject> LayoutOrderChild;
  engine::Ref<engine::GameObject> UsePanel;
  engine::Ref<engine::GameObject> LeftOutline;
  engine::Ref<engine::GameObject> CentreOutline;
  engine::Ref<engine::GameObject> RightOutline;
  engine::Ref<engine::Slider> AmountSlider;
  engine::Ref<engine::GameObject> SliderRoot;
  engine::Ref<engine::GameObject> UseButton;

  InventoryItem() = default;
  // A copy keeps the row's parts and no item, manager or callback of its own.
  InventoryItem(const InventoryItem& pOther);
  InventoryItem& operator=(const InventoryItem&) = delete;
  ~InventoryItem() override;

  // A copy (Instantiate) acts on the copies of the parts that were copied with it.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void SetData(int32_t pItemId, const std::shared_ptr<library::IDataCenter>& pDataCenter,
               const std::shared_ptr<IGameData>& pGameData, std::shared_ptr<IInventoryManager> pInventoryManager,
               BodyClickedCallback pBodyClickedCallback, int32_t pListIndex);
  void OnSliderChanged(float pValue);
  void UseOne();
  void Use();
  void BodyClicked();
  void ShowUse(bool pShown);
  float GetAproximateHeight() const;

  int32_t ItemId() const { return itemId; }
  int32_t MaximumUse() const { return maximumUse; }
  int32_t ListIndex() const { return listIndex; }
  // The draw priority of the row (raised while its use panel shows).
  int32_t SortingOrder() const { return sortingOrder; }

 private:
  UIModelContextBase* Context() const;
  void ListenToSlider(bool pOn);

  int32_t itemId = 0;
  int32_t maximumUse = 0;
  int32_t listIndex = 0;
  int32_t sortingOrder = 0;
  std::shared_ptr<IInventoryManager> inventoryManager;
  BodyClickedCallback bodyClickedCallback;
  engine::UIEvent<float>::ListenerId sliderListener = 0;
  engine::Ref<engine::Slider> listenedSlider;
};

}  // namespace vyk::quillon
