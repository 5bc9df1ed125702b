#pragma once
// StoreMockUI: the developer store mock window (StoreMockUIData): asks the account platform for its
// product list when it starts (the list is not shown) and buys a gold package through the
// platform, one purchase at a time.
//
//   - StoreItemGetClick(product, success, failure): ignored while a purchase runs; otherwise the
//     platform's gold purchase of the product's id and gold amount starts, and its success or
//     failure ends the purchase and runs the entry's matching action.
//   - StoreItemMock: one product entry (name, gold, price, owned count); its buy button is
//     disabled from its press until the purchase ends.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "economy/store/StoreMockUIData.h"
#include "platform/sdk/TolvTypes.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class Button;
class Text;
}

namespace vyk::quillon {

class ITolvManager;

class StoreItemMock final : public engine::Cloneable<StoreItemMock> {
 public:
  using ItemCallback = std::function<void(const sdk::TolvStoreData&, std::function<void()>, std::function<void()>)>;

  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Text> GoldLabel;
  engine::Ref<engine::Text> OwnedLabel;
  engine::Ref<engine::Text> PriceLabel;
  engine::Ref<engine::GameObject> UseButtonRoot;
  engine::Ref<engine::GameObject> UseButtonInactiveRoot;
  engine::Ref<engine::Button> BuyGoldButton;

  void SetData(sdk::TolvStoreData pData, ItemCallback pCallback);
  void SetOwned(int32_t pAmount);
  void OnBuyClicked();
  void ButtonClickCallBack();

  sdk::TolvStoreData CurrentStoreData;

 private:
  ItemCallback callback;
};

class StoreMockUI final : public engine::Cloneable<StoreMockUI, AshveldUI<StoreMockUIData>> {
 public:
  static constexpr const char* TITLE = "Store Mock UI";

  StoreMockUI() = default;
  StoreMockUI(const StoreMockUI& pOther) : engine::Cloneable<StoreMockUI, AshveldUI<StoreMockUIData>>(pOther) {}

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void StoreItemGetClick(const sdk::TolvStoreData& pData, std::function<void()> pSuccessCallback,
                         std::function<void()> pFailedCallback);
  void OnPurchaseSuccessCallback(const std::string& pProductId);
  void OnPurchaseFailedCallback(const std::string& pMessage);
  bool IsInPurchaseProcess = false;
  // The account platform the window buys through (the container's by default).
  void SetTolvManager(std::shared_ptr<ITolvManager> pManager) { CurrentTolvManager = std::move(pManager); }

 protected:
  void SelfInject() override;
  void Setup(StoreMockUIData& pData) override;
  void WindowStart() override;

 private:
  std::shared_ptr<ITolvManager> CurrentTolvManager;
  std::function<void()> PurchaseSuccessCallback;
  std::function<void()> PurchaseFailedCallback;
};

}  // namespace vyk::quillon
