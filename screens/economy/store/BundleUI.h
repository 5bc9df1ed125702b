#pragma once
// BundleUI: the bundle store window (scene "BundleUI", layer "HUD"). One card per bundle on offer
// ("ItemList" of the window's context), rebuilt whenever the bundle list changes; any change of
// the player base, inventory or boosts asks the bundle service to rebuild the list. A card holds
// "BundleInfo", "Display", "HasItems", "HasPremiumItems", "HasSale", the two display lists when
// not empty, "Price" (the sale price on sale, then "OriginalPrice" is the regular one; "<??????>"
// without a platform record: the question-mark text) and the countdown "Time": the regular interval's when it ends within
// seven days ("HasTime"), the sale interval's on sale ("Hastime").
//
//   - The cards fill the pooled list under the scroll view; every rebuild scrolls it to its top.
//     Opened with a focus, the focused card's index is found once and kept across rebuilds; 0.1 s
//     after opening the list scrolls that card into view (a focus not on offer scrolls nothing).
//   - Buying opens a waiting prompt; once it is up the bundle service buys; success, failure and
//     cancel close the prompt. A second purchase while one runs is refused; results that arrive
//     after the window was torn down are dropped.
//
// PromotedBundleUI: the HUD widget of the bundle on sale ("HasBundle", its "Time"); its control
// opens the bundle window focused on it. With no bundle on sale only "HasBundle" changes.
// BuildInto(parent) places the widget on a HUD: the object "PromotedBundle" under parent with its
// model context, the widget and its control (a press opens the bundle window).
//
// BundleItem: a card's component; a card with "HasItems" or "HasPremiumItems" (any value) is put
// in its "BundleCard" state before its first frame. The card's control "BuyButton" buys its
// bundle (BundleUI::OnBuyClicked with the card's context).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "economy/bundles/BundleManager.h"
#include "economy/bundles/BundleUIData.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class BoostSharedData;
class InventorySharedData;
class UIArray;
class ITolvManager;
class PlayerBaseSharedData;
class StatefulObject;
class TitleBar;
class UIModelContextBase;
namespace servertime {
class IServerTimeManager;
}
}  // namespace vyk::quillon
namespace vyk::engine {
class RectTransform;
class ScrollRect;
}  // namespace vyk::engine
namespace vyk::quillon {

class BundleUI : public engine::Cloneable<BundleUI, AshveldUI<BundleUIData>> {
 public:
  static constexpr const char* MISSING_PRICE = "<?\?\?\?\?\?>";
  static constexpr int64_t TIME_SHOWN_BELOW_SECONDS = 604800;
  using TextAction = std::function<void(const std::string&)>;

  BundleUI() = default;
  BundleUI(const BundleUI& pOther) : Cloneable(pOther) {}
  ~BundleUI() override;

  void OnBundleSharedDataChanged(std::shared_ptr<BundleSharedData> pData);
  void OnPlayerBaseChanged(std::shared_ptr<PlayerBaseSharedData> pData);
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pData);
  void OnBoostsChanged(std::shared_ptr<BoostSharedData> pData);
  // The buy control of a card: pItemContext is the card's context (its parents searched).
  void OnBuyClicked(UIModelContextBase* pItemContext);
  void BundleItemGetClick(const BundleInfo& pBundle, TextAction pSuccessCallback, TextAction pFailedCallback);
  void OnPurchaseSuccessCallback(const std::string& pProductTolvId);
  void OnPurchaseFailedCallback(const std::string& pMessage);
  void ResetScrollRects();

  UIModelContextBase* Context() const { return context.Get(); }
  engine::ScrollRect* BundleScrollRect() const { return bundleScrollRect.Get(); }
  engine::RectTransform* ItemRootRect() const { return itemRootRect.Get(); }
  UIArray* ItemsArray() const { return itemsArray.Get(); }
  int32_t FocusIndex() const { return focusIndex; }
  // The card the list was last scrolled into view (-1: none) and how often it jumped to its top.
  int32_t ScrolledToIndex() const { return scrolledToIndex; }
  int32_t ScrollResets() const { return scrollResets; }
  bool IsInPurchaseProcess() const { return isInPurchaseProcess; }

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(BundleUIData& pData) override;
  void TearDown() override;
  void DelayedStartup() override;

 private:
  library::ValueDictionaryPtr MakeCard(const BundleInfo& pBundle) const;
  std::string PriceOf(const data::Text& pTolvId) const;
  void Unsubscribe();

  engine::Ref<TitleBar> title;
  engine::Ref<engine::ScrollRect> bundleScrollRect;
  engine::Ref<engine::RectTransform> itemRootRect;
  engine::Ref<UIArray> itemsArray;
  engine::Ref<UIModelContextBase> context;
  std::shared_ptr<IBundleManager> currentBundleManager;
  std::shared_ptr<ITolvManager> currentTolvManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<const BundleInfo> focus;
  int32_t focusIndex = -1;
  int32_t scrolledToIndex = -1;
  int32_t scrollResets = 0;
  bool isTornDown = false;
  bool subscribed = false;
  std::vector<library::ValueDictionaryPtr> bundleContexti;
  TextAction purchaseSuccessCallback;
  TextAction purchaseFailedCallback;
  bool isInPurchaseProcess = false;
};

class PromotedBundleUI : public engine::Cloneable<PromotedBundleUI> {
 public:
  PromotedBundleUI() = default;
  PromotedBundleUI(const PromotedBundleUI& pOther) : Cloneable(pOther) {}
  ~PromotedBundleUI() override;

  // Editor field (the object's own context when empty).
  engine::Ref<UIModelContextBase> Context;

  void Awake() override;
  void OnDestroy() override;
  void OnBundleDataChanged(std::shared_ptr<BundleSharedData> pData);
  void ItemGetClick();
  const std::shared_ptr<const BundleInfo>& CurrentBundle() const { return currentBundle; }

  static constexpr const char* OBJECT_NAME = "PromotedBundle";
  static constexpr const char* HAS_BUNDLE_KEY = "HasBundle";
  // The widget with its control under pParent; answers its object.
  static engine::GameObject* BuildInto(engine::GameObject* pParent);

 private:
  void Unsubscribe();
  std::shared_ptr<IBundleManager> bundleManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<const BundleInfo> currentBundle;
  bool subscribed = false;
};

class BundleItem : public engine::Cloneable<BundleItem> {
 public:
  static constexpr const char* CARD_STATE = "BundleCard";
  static constexpr const char* PLAIN_STATE = "PlainCard";
  static constexpr const char* STATES_NAME = "Looks";
  static constexpr const char* BUY_BUTTON_NAME = "BuyButton";
  // A card's views, and those of each of its obtainables' cells.
  static constexpr const char* NAME = "Name";
  static constexpr const char* ICON = "Icon";
  static constexpr const char* PRICE = "Price";
  static constexpr const char* ORIGINAL_PRICE = "OriginalPrice";
  static constexpr const char* SALE_MARK = "OnSale";
  static constexpr const char* ITEMS = "Items";
  static constexpr const char* ITEM = "Item";
  static constexpr const char* AMOUNT = "Amount";
  BundleItem() = default;
  // A copy points at the copies of its card's context and states.
  BundleItem(const BundleItem& pOther);

  engine::Ref<UIModelContextBase> modelContext;
  engine::Ref<StatefulObject> statefulObject;

  // The card's buy control.
  void OnBuyClicked();

  void Start() override;
};

}  // namespace vyk::quillon
