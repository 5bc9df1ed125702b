#pragma once
// StoreMockUI: the developer store mock window (StoreMockUIData): asks the account platform for its
// product list when it starts (the list is not shown) and buys a gold package through the
// platform, one purchase at a time.
//
//   - StoreItemGetClick(product, success, failure): ignored while a purchase runs; otherwise the
//     platform's gold purchase of the product's id and gold amount starts, and its success or
//     failure ends the purchase and runs the entry's matching action.
//   - StoreItemMock: one product entry (name, gold, price, owned count); its buy button
//     ("BuyGoldButton" on the entry template) is disabled from its press until the purchase ends.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/store/StoreMockUIData.h"
#include "economy/store/StoreSharedData.h"
#include "platform/sdk/TolvTypes.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class Button;
class Image;
class ScrollRect;
class Text;
class Transform;
}

namespace vyk::quillon {

class ITolvManager;
class InventorySharedData;
class UITab;

class StoreItemMock final : public engine::Cloneable<StoreItemMock> {
 public:
  using ItemCallback = std::function<void(const sdk::TolvStoreData&, std::function<void()>, std::function<void()>)>;

  // The entry template's parts.
  static constexpr const char* BUY_GOLD_BUTTON = "BuyGoldButton";
  static constexpr const char* USE_BUTTON = "UseButton";
  static constexpr const char* USE_BUTTON_INACTIVE = "UseButtonInactive";

  StoreItemMock() = default;
  // A copy refers to its own labels, roots and button.
  StoreItemMock(const StoreItemMock& pOther);

  engine::Ref<engine::Image> ItemIcon;
  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Text> GoldLabel;
  engine::Ref<engine::Text> OwnedLabel;
  engine::Ref<engine::Text> PriceLabel;
  engine::Ref<engine::GameObject> UseButtonRoot;
  engine::Ref<engine::GameObject> UseButtonInactiveRoot;
  engine::Ref<engine::Button> BuyGoldButton;

  void SetData(sdk::TolvStoreData pStoreGood, ItemCallback pCallback);
  void SetOwned(int32_t pAmount);
  void OnBuyClicked();
  void ButtonClickCallBack();
  void OnInventoryUpdated(const InventorySharedData& /*pData*/) {}
  void OnUseClicked() {}

  sdk::TolvStoreData CurrentStoreData;

 private:
  ItemCallback callback;
};

class StoreMockUI final : public engine::Cloneable<StoreMockUI, AshveldUI<StoreMockUIData>> {
 public:
  static constexpr const char* TITLE = "Store Mock UI";

  StoreMockUI() = default;
  // A copy (the window made from its scene) refers to its own tabs, list and entry template.
  StoreMockUI(const StoreMockUI& pOther);

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void StoreItemGetClick(const sdk::TolvStoreData& pData, std::function<void()> pSuccessCallback,
                         std::function<void()> pFailedCallback);
  void OnPurchaseSuccessCallback(const std::string& productId);
  // Both tabs scroll the list back to its top.
  void OnStoreClicked() { ResetScrollRects(); }
  void OnInventoryClicked() { ResetScrollRects(); }
  void ResetScrollRects();
  // The product list is asked for and not shown.
  void StorePromotionDataSuccessCallback(const std::vector<sdk::TolvStoreData>& /*pProducts*/) {}
  // Fills an entry with a product; its buy button buys through this window.
  void MapStoreGoods(StoreItemMock* pItem, const sdk::TolvStoreData& pData, int pIndex);
  // Changes of the item store record are not shown.
  void OnStoreChanged(const std::shared_ptr<StoreSharedData>& /*pData*/) {}

  engine::Ref<UITab> StoreTab;
  engine::Ref<UITab> InventoryTab;
  engine::Ref<engine::ScrollRect> StoreScrollRect;
  engine::Ref<engine::Transform> StoreItemRoot;
  engine::Ref<StoreItemMock> StoreItemTemplate;
  void OnPurchaseFailedCallback(const std::string& pMessage);
  bool IsInPurchaseProcess = false;
  // The account platform the window buys through (the container's by default).
  void SetTolvManager(std::shared_ptr<ITolvManager> pManager) { CurrentTolvManager = std::move(pManager); }

 protected:
  void SelfInject() override;
  void Setup(StoreMockUIData& pData) override;
  void WindowStart() override;
  void TearDown() override;

 private:
  std::shared_ptr<ITolvManager> CurrentTolvManager;
  std::function<void()> PurchaseSuccessCallback;
  std::function<void()> PurchaseFailedCallback;
};

}  // namespace vyk::quillon
