/*
 * Fills one store entry from its good and then answers its clicks from what it kept. SetData must
 * run first: it stores the services, the item id, the price and the package texts, which the click
 * handlers read later. The owned count links both halves, since SetOwned writes it and
 * OnUseItemConfirmed tests it before using anything. A step whose service is null is skipped.
 */
#include "screens/economy/store/StoreItem.h"

#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "app/services/ScriptingTag.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/StringFormat.h"
#include "data/core/ItemGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StoreSharedData.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

using library::Value;

void StoreItem::Awake() {
  if (di::Container* container = library::GameContainer::Container()) windowUIManager = container->TryResolve<IWindowUIManager>();
}

// SetOwned, near the end, reads context and isIndependent, so both must belong to the new good by
// then; activation comes last so that the entry appears already filled. An item id unknown to the
// game data still gets a price and a count, but neither use root.
void StoreItem::SetData(const data::StoreGood& pStoreGood, std::shared_ptr<library::IDataCenter> pDataCenter,
                        std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                        std::shared_ptr<IInventoryManager> pInventoryManager, std::shared_ptr<StoreManager> pStoreManager) {
  context = GetComponent<UIModelContextBase>();
  itemID = pStoreGood.ItemId;
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
  notificationCenter = std::move(pNotificationCenter);
  inventoryManager = std::move(pInventoryManager);
  storeManager = std::move(pStoreManager);
  const auto items = gameData ? gameData->Items() : nullptr;
  const auto item = items ? items->GetItem(itemID) : nullptr;
  if (item) {
    auto* tag = GetComponent<ScriptingTag>();
    // An entry filled a second time keeps its one tag and only takes the new id.
    if (tag == nullptr) tag = gameObject()->AddComponent<ScriptingTag>();
    tag->LocalTagId = item->DebugName.value_or(std::string());
  }
  // Discount is the factor left to pay, not the part taken off: a price of 199 with Discount 0.5
  // gives 99.5, cut to 99.
  price = static_cast<int32_t>(std::trunc(static_cast<float>(pStoreGood.Price) * pStoreGood.Discount));
  isIndependent = item && item->IsIndependent;
  displayPackageData = item ? item->DisplayPackage : std::nullopt;
  isUseful = displayPackageData ? (*displayPackageData)["isUsable"] : std::nullopt;
  confirmOnUseText = displayPackageData ? (*displayPackageData)["confirmOnUse"] : std::nullopt;
  if (UIModelContextBase* entry = context.Get()) {
    // Written even without a value, so that a refilled entry does not keep the state of the good
    // before.
    entry->SetValue("State", isUseful ? Value(*isUseful) : Value());
    if (item) entry->SetContextData(Value::Record(item));
    if (displayPackageData) entry->SetValue("Display", Value(UIModelContextBase::ToDisplayableType(*displayPackageData)));
    entry->SetValue("Price", Value(library::StringFormat::Format("{0:N0}", price)));
  }
  // A missing inventory record counts as none owned.
  const auto inventory = dataCenter && dataCenter->FindContainer(InventorySharedData::KEY)
                             ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)
                             : nullptr;
  SetOwned(inventory ? static_cast<int32_t>(inventory->GetObtainableQuantity(0, itemID)) : 0);
  gameObject()->SetActive(true);
}

// For an independent item, 3 owned shows the use root and 0 shows the inactive one; they are never
// both on.
void StoreItem::SetOwned(int32_t pAmount) {
  ownedAmount = pAmount;
  if (UIModelContextBase* entry = context.Get()) entry->SetValue("Owned", Value(library::StringFormat::Format("{0:N0}", pAmount)));
  engine::GameObject* use = UseButtonRoot.Get();
  engine::GameObject* inactive = UseButtonInactiveRoot.Get();
  if (use != nullptr) use->SetActive(isIndependent && pAmount >= 1);
  if (inactive != nullptr) inactive->SetActive(isIndependent && pAmount < 1);
}

void StoreItem::OnInventoryUpdated(const std::shared_ptr<InventorySharedData>& pData) {
  if (pData) SetOwned(static_cast<int32_t>(pData->GetObtainableQuantity(0, itemID)));
}

void StoreItem::OnUseClicked() {
  if (!confirmOnUseText || confirmOnUseText->empty()) {
    OnUseItemConfirmed();
    return;
  }
  const float now = static_cast<float>(library::Time::Default().RealTime());
  // A prompt opened at 12.0 blocks clicks until 13.0. The stamp is set only after a prompt has
  // opened, so a click that found no window stack does not delay the next.
  if (now < nextClickTimeStamp) return;
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  const std::string name = displayPackageData ? GameText::Get(displayPackageData->Get("LocNameReference")) : std::string();
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("CONFIRM_TEXT"),
                                               GameText::GetSubstitution(*confirmOnUseText, {"{itemName}"}, {name}), true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
  // The entry can be destroyed while the prompt is open, so the button holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<StoreItem> self(this);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [self] {
    if (StoreItem* live = self.Get()) live->OnUseItemConfirmed();
  }));
  stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
  nextClickTimeStamp = now + 1.0F;
}

// The count is tested here, not when the prompt opens, so an inventory update in between is
// respected.
void StoreItem::OnUseItemConfirmed() {
  if (ownedAmount > 0 && inventoryManager) inventoryManager->UseItem(itemID, 1);
}

void StoreItem::OnBuyClicked() {
  if (!TransactionUtil::TestTransaction(std::string(TransactionUtil::RESOURCE_GOLD_REFERENCE), static_cast<int64_t>(price), true)) return;
  if (storeManager) {
    if (const auto purchase = storeManager->BuyItemRequest(itemID, 1, "Gold")) {
      // The purchase reports its own failure; nothing here waits for it.
      purchase->RecoverInMainThreadWith([](std::exception_ptr) {});
    }
  }
  // Sent without waiting for the purchase, and also when it later fails, so listeners must not
  // take it as proof of a new item.
  if (notificationCenter) notificationCenter->Notify(StoreNotifications::BUY_ITEM_REQUEST, itemID, int32_t{1});
}

}  // namespace vyk::quillon
