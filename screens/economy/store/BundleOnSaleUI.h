#pragma once
// BundleOnSaleUI: the sale popup (scene "BundleOnSaleUI", layer "Popup"). No opener of this
// client opens it. Set-up and tear-down follow the bundle list with a handler that does nothing;
// tear-down also forgets the kept callbacks.
//
//   - BundleItemGetClick buys one product straight from the account platform (not through the
//     bundle service): refused while a purchase runs; its success clears the running mark and
//     calls the kept success callback with the product id, its failure and its cancel clear the
//     mark and call the kept failure callback. A result that arrives after tear-down (or after
//     the pooled popup was set up again) changes and calls nothing.
//   - CloseButtonGetClick closes the popup.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/DataContainer.h"
#include "economy/bundles/BundleManager.h"
#include "economy/bundles/BundleUIData.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {

class ITolvManager;

class BundleOnSaleUI : public engine::Cloneable<BundleOnSaleUI, AshveldUI<BundleOnSaleUIData>> {
 public:
  using SuccessAction = std::function<void(const std::string&)>;
  using FailedAction = std::function<void()>;

  BundleOnSaleUI() = default;
  BundleOnSaleUI(const BundleOnSaleUI& pOther) : Cloneable(pOther) {}
  ~BundleOnSaleUI() override;

  // Scene part (found by name at set-up).
  engine::Ref<engine::Text> BundleName;
  std::shared_ptr<IBundleManager> CurrentBundleManager;
  std::shared_ptr<ITolvManager> CurrentTolvManager;
  SuccessAction PurchaseSuccessCallback;
  FailedAction PurchaseFailedCallback;
  bool IsInPurchaseProcess = false;

  void CloseButtonGetClick() { CloseWindow(); }
  void BundleItemGetClick(const std::string& pTolvId, int64_t pGoldAmount, SuccessAction pSuccessCallback,
                          FailedAction pFailedCallback);
  void BundleTimerCallback() {}
  void OnBundleSharedDataChanged(std::shared_ptr<BundleSharedData> /*pData*/) {}
  void WhenDisabledPurchaseButton() {}

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(BundleOnSaleUIData& pData) override;
  void TearDown() override;

 private:
  void OnPurchaseSucceeded(uint64_t pPurchase, const std::string& pProductTolvId);
  void OnPurchaseFailed(uint64_t pPurchase);
  void Unsubscribe();
  bool subscribed = false;
  // Counts purchases and tear-downs: a result answers only the purchase that is still current.
  uint64_t currentPurchase = 0;
};

}  // namespace vyk::quillon
