#pragma once
// BundleItemsUI: the contents popup of one bundle (scene "BundleItemsUI", layer "Popup"). No
// opener of this client opens it and most of its handlers do nothing: the set-up titles it
// "<temp>BundleItemsUI<temp>" (the back control closes it) and follows the bundle list with a
// handler that does nothing, removed at tear-down; the buy control only marks a purchase as
// running, which either purchase result clears; ResetScrollRects scrolls the list to its top.
//
// Main thread only.

#include <memory>
#include <string>

#include "core/DataContainer.h"
#include "economy/bundles/BundleManager.h"
#include "economy/bundles/BundleUIData.h"
#include "ui/game/AshveldUI.h"

namespace vyk::engine {
class Button;
class ScrollRect;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {

class ITolvManager;
class TitleBar;
class UIArray;

class BundleItemsUI : public engine::Cloneable<BundleItemsUI, AshveldUI<BundleItemsUIData>> {
 public:
  static constexpr const char* TITLE_TEXT = "<temp>BundleItemsUI<temp>";

  BundleItemsUI() = default;
  // A copy finds its parts by name at set-up.
  BundleItemsUI(const BundleItemsUI& pOther) : Cloneable(pOther) {}
  ~BundleItemsUI() override;

  // Scene parts (found by name at set-up).
  engine::Ref<TitleBar> Title;
  engine::Ref<engine::ScrollRect> BundleScrollRect;
  engine::Ref<UIArray> BundleItemsArray;
  engine::Ref<engine::Text> BundleGold;
  engine::Ref<engine::Text> BundlePrice;
  engine::Ref<engine::Button> ButtonPurchased;
  std::shared_ptr<IBundleManager> CurrentBundleManager;
  std::shared_ptr<ITolvManager> CurrentTolvManager;
  bool IsInPurchaseProcess = false;

  void BundleItemPurchasedButtonGetClick();
  void OnPurchaseSuccessCallback(const std::string& pProductTolvId);
  void OnPurchaseFailedCallback(const std::string& pMessage);
  void ResetScrollRects();
  void UpdateUI() {}
  void OnBundleSharedDataChanged(std::shared_ptr<BundleSharedData> /*pData*/) {}
  void BundleTimerCallback() {}

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(BundleItemsUIData& pData) override;
  void TearDown() override;

 private:
  void Unsubscribe();
  bool subscribed = false;
};

}  // namespace vyk::quillon
