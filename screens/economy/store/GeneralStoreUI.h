#pragma once
// GeneralStoreUI: the general store window (scene "GeneralStoreUI", layer "HUD"). It copies the
// generic store tree ("StoresModelContext") into its main context and keeps it current: a change
// of the store record refreshes it, a change of the inventory asks the store service to rebuild
// the tree (which then refreshes it), and leaving the alliance returns the window to its
// "StoreFront" state and rebuilds. Opened with the name of an open store, it shows that store's
// details ("StoreDetailsPopup", in a content window on the "StackablePopup" layer) at once.
//
//   - Before the first store map arrived the main context stays empty.
//   - Joining an alliance (or any change while in one) changes nothing.
//   - From TearDown on no change of the three records reaches the window.
//
// StoreGenericBuyItem: the buy button of one offer. It reads "StoreId", "DynamicIndex" and
// "StoreItemIndex" (parents searched; any missing: nothing) and "IsPremiumPurchase"; a premium
// offer asks for the gold confirmation while confirmations are on and buys one after
// "CONFIRM_TEXT"; any other offer buys one at once. Affordability is the server's to judge.
//
// StoreItemListDataProvider: the provider type of the store item lists ("StoreItems"); it
// prepares no list of its own.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIStack.h"
#include "app/services/ItemListDataProvider.h"
#include "binding/lists/UICollectionModelView.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class AllianceSharedData;
class IStorePurchases;
class StatefulObject;
class TitleBar;
class UIModelContextBase;

class GeneralStoreUI : public engine::Cloneable<GeneralStoreUI, AshveldUI<GeneralStoreUIData>> {
 public:
  static constexpr const char* STORE_DETAILS_POPUP_RESOURCE = "StoreDetailsPopup";
  static constexpr const char* STORE_FRONT_STATE = "StoreFront";
  // The scene's parts: the store front's list of stores ("MainContext/Stores", an entry per
  // store with its open button) and of deals ("MainContext/Deals"); the details content's list
  // of offers ("Offers"); an offer row's buy button.
  static constexpr const char* STORE_LIST = "Stores";
  static constexpr const char* STORE_ENTRY = "Store";
  static constexpr const char* OPEN_BUTTON = "Open";
  static constexpr const char* DEALS_LIST = "Deals";
  static constexpr const char* OFFER_LIST = "Offers";
  static constexpr const char* OFFER = "Offer";
  static constexpr const char* BUY_BUTTON = "Buy";
  // The views of a store's entry and of an offer's row.
  static constexpr const char* ROW_NAME = "Name";
  static constexpr const char* ROW_ICON = "Icon";
  static constexpr const char* OFFER_PRICE = "Price";
  static constexpr const char* OFFER_COST = "Cost";
  static constexpr const char* COST_AMOUNT = "Amount";
  static constexpr const char* OFFER_LIMIT = "LimitRemaining";
  static constexpr const char* OFFER_AFFORDABLE = "Affordable";
  static constexpr const char* OFFER_SOLD_OUT = "SoldOut";
  static constexpr const char* OFFER_ON_SALE = "OnSale";
  // An offer's cells of what it gives, and (under the on-sale mark) of its price before the sale.
  static constexpr const char* OFFER_OBTAINABLES = "Obtainables";
  static constexpr const char* OFFER_ORIGINAL_PRICE = "OriginalPrice";

  GeneralStoreUI() = default;
  GeneralStoreUI(const GeneralStoreUI& pOther) : Cloneable(pOther) {}
  ~GeneralStoreUI() override;

  void SetStore(const std::string& pStoreName);
  void Refresh();
  void HandleStoreGenericDataChanged(std::shared_ptr<StoreGenericSharedData> pData);
  void HandleInventoryDataChanged(std::shared_ptr<InventorySharedData> pData);
  void OnAllianceDataChanged(std::shared_ptr<AllianceSharedData> pData);

  UIModelContextBase* MainContext() const { return mainContext.Get(); }
  StatefulObject* States() const { return statefulObject.Get(); }

  static void BuildTemplate(engine::GameObject* pRoot);
  // The window's scene and the store details content template.
  static void RegisterScene();

 protected:
  void SelfInject() override;
  void Setup(GeneralStoreUIData& pData) override;
  void TearDown() override;

 private:
  void Unsubscribe();

  engine::Ref<TitleBar> title;
  engine::Ref<UIModelContextBase> mainContext;
  engine::Ref<StatefulObject> statefulObject;
  std::shared_ptr<IStoreGenericManager> storeGenericManager;
  bool subscribed = false;
};

// GeneralStoreListView: a list of the store tree ("StoresModelContext/Stores", a store's
// "StoreInventory"), mapped again at every change of its context; each row's context gets the
// element's entries (a store's "StoreReference", an offer's "StoreId", "Cost", ...).
class GeneralStoreListView final
    : public engine::Cloneable<GeneralStoreListView, UICollectionArrayModelViewGeneric<library::Value, library::ValueDictionaryPtr>> {
 public:
  void MapData(UIModelContextBase* pItem, const library::ValueDictionaryPtr& pData, int32_t pIndex) override;
};

// GeneralStoreEntry: the open button of one store of the store front. It reads the entry's
// "StoreReference" (parents searched; missing or empty: nothing) and shows that store's details
// (GeneralStoreUI::SetStore of the window above it).
class GeneralStoreEntry : public engine::Cloneable<GeneralStoreEntry> {
 public:
  void Open();
};

class StoreGenericBuyItem : public engine::Cloneable<StoreGenericBuyItem> {
 public:
  // Editor field (the offer's context on the button's object or above when empty).
  engine::Ref<UIModelContextBase> itemModelContext;

  StoreGenericBuyItem() = default;
  // A copy buys the copied offer when the offer's context was copied with it.
  StoreGenericBuyItem(const StoreGenericBuyItem& pOther);

  void BuyItem();
};

class StoreItemListDataProvider final : public ItemListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "StoreItems";
  std::string DataType() const override { return DATA_TYPE; }
  std::string ClassName() const override { return "StoreItemListDataProvider"; }
};

}  // namespace vyk::quillon
