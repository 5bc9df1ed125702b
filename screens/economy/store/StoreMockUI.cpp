/*
 * Builds and runs a shop window whose entries sell gold packages through ITolvManager.
 * MapStoreGoods ties an entry to its product and to the window; a click then disables the entry's
 * button and reaches StoreItemGetClick, which starts the purchase, and the result travels back
 * through the stored callbacks to enable the button again. IsInPurchaseProcess is shared by the
 * whole window and admits one purchase at a time. Entries and window hand out callbacks that may
 * outlive them, so these test a life token before touching the object.
 */
#include "screens/economy/store/StoreMockUI.h"

#include "app/runtime/GameContainer.h"
#include "core/StringFormat.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/widgets/UITab.h"

namespace vyk::quillon {

// The copied references still point at the source entry's parts, and the fixup below moves them to
// the copy's own. The click callback is not copied, so a copy ignores buy clicks until SetData
// gives it one.
StoreItemMock::StoreItemMock(const StoreItemMock& pOther)
    : Cloneable(pOther),
      ItemIcon(pOther.ItemIcon),
      NameLabel(pOther.NameLabel),
      GoldLabel(pOther.GoldLabel),
      OwnedLabel(pOther.OwnedLabel),
      PriceLabel(pOther.PriceLabel),
      UseButtonRoot(pOther.UseButtonRoot),
      UseButtonInactiveRoot(pOther.UseButtonInactiveRoot),
      BuyGoldButton(pOther.BuyGoldButton),
      CurrentStoreData(pOther.CurrentStoreData) {
  // The fixup runs after this constructor has returned, by which time the copy may already be
  // gone; the token catches that before any member is touched.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ItemIcon = pMap.CopyOfAs(ItemIcon.Get());
    NameLabel = pMap.CopyOfAs(NameLabel.Get());
    GoldLabel = pMap.CopyOfAs(GoldLabel.Get());
    OwnedLabel = pMap.CopyOfAs(OwnedLabel.Get());
    PriceLabel = pMap.CopyOfAs(PriceLabel.Get());
    UseButtonRoot = pMap.CopyOf(UseButtonRoot.Get());
    UseButtonInactiveRoot = pMap.CopyOf(UseButtonInactiveRoot.Get());
    BuyGoldButton = pMap.CopyOfAs(BuyGoldButton.Get());
  });
}

// Texts are shown as the product delivers them, and a missing one clears its label, so a refilled
// entry keeps nothing of the former product there. The owned label and the use roots are left to
// SetOwned. Activation is needed because entries are copied from an inactive template.
void StoreItemMock::SetData(sdk::TolvStoreData pStoreGood, ItemCallback pCallback) {
  CurrentStoreData = std::move(pStoreGood);
  callback = std::move(pCallback);
  if (engine::Text* name = NameLabel.Get()) name->SetText(CurrentStoreData.Name.value_or(""));
  if (engine::Text* gold = GoldLabel.Get()) gold->SetText(CurrentStoreData.Point.value_or(""));
  if (engine::Text* price = PriceLabel.Get()) price->SetText(CurrentStoreData.PriceUsd.value_or(""));
  gameObject()->SetActive(true);
}

// Unlike StoreItem, the count alone decides here: 1 or more shows the use root, 0 or less the
// inactive one.
void StoreItemMock::SetOwned(int32_t pAmount) {
  if (engine::Text* owned = OwnedLabel.Get()) owned->SetText(library::StringFormat::Format("{0:N0}", pAmount));
  if (engine::GameObject* use = UseButtonRoot.Get()) use->SetActive(pAmount > 0);
  if (engine::GameObject* inactive = UseButtonInactiveRoot.Get()) inactive->SetActive(pAmount < 1);
}

void StoreItemMock::OnBuyClicked() {
  if (!callback) return;
  // Disabled before the callback runs, because the purchase may answer at once; disabling
  // afterwards would then undo the enabling and leave the button dead.
  if (engine::Button* button = BuyGoldButton.Get()) button->SetInteractable(false);
  const std::weak_ptr<const void> self = LifeToken();
  auto enable = [this, self] {
    if (!self.expired()) ButtonClickCallBack();
  };
  // Success and failure get the same function, as the entry only needs to know that the purchase
  // has ended.
  callback(CurrentStoreData, enable, enable);
}

void StoreItemMock::ButtonClickCallBack() {
  if (engine::Button* button = BuyGoldButton.Get()) button->SetInteractable(true);
}

// Makes the object tree first and adds the window component last, when the parts it refers to
// exist. The entry template hangs under the root and not under StoreItemRoot, so it is not part of
// the scrolled content.
void StoreMockUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* title = engine::GameObject::CreateUI("TitleBar");
  title->transform()->SetParent(pRoot->transform(), false);
  TitleBar::BuildInto(title);
  auto child = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* made = engine::GameObject::CreateUI(pName);
    made->transform()->SetParent(pParent->transform(), false);
    return made;
  };
  engine::GameObject* storeTab = child(pRoot, "StoreTab");
  engine::GameObject* inventoryTab = child(pRoot, "InventoryTab");
  engine::GameObject* scroll = child(pRoot, "StoreScrollRect");
  engine::GameObject* itemRoot = child(scroll, "StoreItemRoot");
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  scrollRect->SetContent(itemRoot->GetComponent<engine::RectTransform>());
  // The entry template: inactive until a product fills a copy.
  engine::GameObject* entry = child(pRoot, "StoreItemTemplate");
  entry->SetActive(false);
  auto* mock = entry->AddComponent<StoreItemMock>();
  mock->ItemIcon = entry->AddComponent<engine::Image>();
  mock->NameLabel = child(entry, "Name")->AddComponent<engine::Text>();
  mock->GoldLabel = child(entry, "Gold")->AddComponent<engine::Text>();
  mock->PriceLabel = child(entry, "Price")->AddComponent<engine::Text>();
  mock->OwnedLabel = child(entry, "Owned")->AddComponent<engine::Text>();
  mock->UseButtonRoot = child(entry, StoreItemMock::USE_BUTTON);
  mock->UseButtonInactiveRoot = child(entry, StoreItemMock::USE_BUTTON_INACTIVE);
  engine::Button* buy = buttonwiring::AddButton(child(entry, StoreItemMock::BUY_GOLD_BUTTON));
  // The listener receives its entry as an argument; a lambda capturing mock would be bound to the
  // template's entry for good.
  buy->onClick.AddPersistentListener(mock, [](StoreItemMock& pEntry) { pEntry.OnBuyClicked(); });
  mock->BuyGoldButton = buy;
  auto* window = pRoot->AddComponent<StoreMockUI>();
  window->StoreTab = storeTab->AddComponent<UITab>();
  window->InventoryTab = inventoryTab->AddComponent<UITab>();
  window->StoreScrollRect = scrollRect;
  window->StoreItemRoot = itemRoot->transform();
  window->StoreItemTemplate = mock;
}

// As with the entries, the references first name the source's parts until the fixup replaces them.
// A purchase under way stays with the source, since its callbacks are not copied.
StoreMockUI::StoreMockUI(const StoreMockUI& pOther)
    : engine::Cloneable<StoreMockUI, AshveldUI<StoreMockUIData>>(pOther),
      StoreTab(pOther.StoreTab),
      InventoryTab(pOther.InventoryTab),
      StoreScrollRect(pOther.StoreScrollRect),
      StoreItemRoot(pOther.StoreItemRoot),
      StoreItemTemplate(pOther.StoreItemTemplate) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    StoreTab = pMap.CopyOfAs(StoreTab.Get());
    InventoryTab = pMap.CopyOfAs(InventoryTab.Get());
    StoreScrollRect = pMap.CopyOfAs(StoreScrollRect.Get());
    StoreItemRoot = pMap.CopyOfAs(StoreItemRoot.Get());
    StoreItemTemplate = pMap.CopyOfAs(StoreItemTemplate.Get());
  });
}

void StoreMockUI::RegisterScene() {
  engine::SceneManager::RegisterScene(StoreMockUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(StoreMockUIData::SCENE_NAME));
  });
}

// The manager stays null when there is no container or nothing is registered for it, so each use
// of it is guarded.
void StoreMockUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) CurrentTolvManager = container->TryResolve<ITolvManager>();
}

void StoreMockUI::Setup(StoreMockUIData& pData) {
  // Clears a flag left from an earlier showing, which would otherwise make StoreItemGetClick turn
  // down every purchase.
  IsInPurchaseProcess = false;
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) title->SetData(TITLE, [this] { CloseWindow(); });
  if (pData.CallBack) pData.CallBack();
  // WindowStart selects the store tab, so the tab callbacks have to be in place by then.
  if (UITab* tab = StoreTab.Get()) tab->SetCallback([this] { OnStoreClicked(); });
  if (UITab* tab = InventoryTab.Get()) tab->SetCallback([this] { OnInventoryClicked(); });
  AshveldUI<StoreMockUIData>::Setup(pData);
}

void StoreMockUI::WindowStart() {
  // The product list is asked for and not shown; a failure changes nothing.
  if (UITab* tab = StoreTab.Get()) tab->SelectTab();
  if (CurrentTolvManager) CurrentTolvManager->RequestShopPromotion();
  AshveldUI<StoreMockUIData>::WindowStart();
}

void StoreMockUI::TearDown() {
  // Leaves the item store record's change list (the window never shows its changes).
  if (dataCenter() && dataCenter()->FindContainer(StoreSharedData::KEY)) {
    dataCenter()->UnregisterOnDataChanged<StoreSharedData>(
        StoreSharedData::KEY, library::DataContainer<StoreSharedData>::Callback::From(this, &StoreMockUI::OnStoreChanged));
  }
  AshveldUI<StoreMockUIData>::TearDown();
}

void StoreMockUI::ResetScrollRects() {
  // A normalized position of 1 is the top of the list, 0 the bottom.
  if (engine::ScrollRect* scroll = StoreScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0F);
}

// The entry takes its own copy of the product, so pData need not outlive this call. The index is
// ignored, as nothing shown depends on the row.
void StoreMockUI::MapStoreGoods(StoreItemMock* pItem, const sdk::TolvStoreData& pData, int /*pIndex*/) {
  if (pItem == nullptr) return;
  const std::weak_ptr<const void> self = LifeToken();
  pItem->SetData(pData, [this, self](const sdk::TolvStoreData& pProduct, std::function<void()> pSuccess,
                                     std::function<void()> pFailure) {
    if (!self.expired()) StoreItemGetClick(pProduct, std::move(pSuccess), std::move(pFailure));
  });
}

void StoreMockUI::StoreItemGetClick(const sdk::TolvStoreData& pData, std::function<void()> pSuccessCallback,
                                    std::function<void()> pFailedCallback) {
  if (IsInPurchaseProcess || !CurrentTolvManager) return;
  // Callbacks and flag are stored before BuyGoldPackage is called, since it may report before it
  // returns. Set afterwards, the flag would stay on with no result left to clear it.
  PurchaseSuccessCallback = std::move(pSuccessCallback);
  PurchaseFailedCallback = std::move(pFailedCallback);
  IsInPurchaseProcess = true;
  int32_t gold = 0;
  try {
    // A Point of "500" gives 500 and a missing one gives 0. Text without a leading number, or a
    // number too large for int, makes stoi throw and also ends as 0, so the purchase still goes
    // on.
    gold = std::stoi(pData.Point.value_or("0"));
  } catch (const std::exception&) {
    gold = 0;
  }
  const std::weak_ptr<const void> self = LifeToken();
  CurrentTolvManager->BuyGoldPackage(
      pData.Id.value_or(""), gold,
      [this, self](const std::string& pProductId) {
        if (!self.expired()) OnPurchaseSuccessCallback(pProductId);
      },
      [this, self](const std::string& pMessage) {
        if (!self.expired()) OnPurchaseFailedCallback(pMessage);
      });
}

void StoreMockUI::OnPurchaseSuccessCallback(const std::string& /*productId*/) {
  // The flag is cleared before the callback runs, so that a callback may start the next purchase.
  // Moving the callback into a local keeps it alive while it runs, even if that purchase stores
  // new ones in the members.
  IsInPurchaseProcess = false;
  if (auto done = std::move(PurchaseSuccessCallback)) done();
}

// Same order as on success; the message is dropped, and the entry merely gets its button back.
void StoreMockUI::OnPurchaseFailedCallback(const std::string&) {
  IsInPurchaseProcess = false;
  if (auto done = std::move(PurchaseFailedCallback)) done();
}

}  // namespace vyk::quillon
