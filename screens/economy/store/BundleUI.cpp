/*
 * Builds and runs the bundle store window, its cards and the HUD widget that leads to it. Bundle
 * data arrives through the data centre: the window turns each bundle into a dictionary of values,
 * and the views built into the card template read those values by key. A press on a card's buy
 * control goes from the card to the window, then through a waiting prompt to the bundle service,
 * whose answer comes back to the window and closes the prompt. Window and widget both register
 * with the data centre by object and method, so both must unregister before they are destroyed.
 */
#include "screens/economy/store/BundleUI.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BundleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "net/startup/ITolvManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUI.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

namespace {

using library::Value;
using BundleCallback = library::DataContainer<BundleSharedData>::Callback;
using BaseCallback = library::DataContainer<PlayerBaseSharedData>::Callback;
using InventoryCallback = library::DataContainer<InventorySharedData>::Callback;
using BoostCallback = library::DataContainer<BoostSharedData>::Callback;

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// Answers null both when there is no such child and when the child lacks the component, so callers
// have one case to test.
template <class T>
UIModelContextBase* FoundContext(engine::Component& pOwner, const char* pName) {
  engine::Transform* found = pOwner.transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Copies every obtainable into a shared object of its own, so the pointers handed on do not reach
// into the definition's vector.
library::ValueListPtr DisplayList(const std::vector<data::Obtainable>& pList, const IGameData& pGameData) {
  std::vector<std::shared_ptr<data::Obtainable>> held;
  held.reserve(pList.size());
  for (const auto& obtainable : pList) held.push_back(std::make_shared<data::Obtainable>(obtainable));
  return UIModelViewUtils::ToDisplayableType(held, false, nullptr, nullptr, &pGameData);
}

Value TimeValue(const library::ElapsedTime& pTime) { return Value::Record(std::make_shared<const library::ElapsedTime>(pTime)); }

template <class T>
void Register(library::IDataCenter& pCenter, const char* pKey, const typename library::DataContainer<T>::Callback& pCallback) {
  pCenter.RegisterOnDataChanged<T>(pKey, pCallback);
}

// The exception is caught per call, so when one removal throws the caller still goes on to the
// next.
template <class T>
void Unregister(library::IDataCenter& pCenter, const char* pKey, const typename library::DataContainer<T>::Callback& pCallback) {
  try {
    pCenter.UnregisterOnDataChanged<T>(pKey, pCallback);
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

}  // namespace

// Covers a window destroyed without a tear-down; after a tear-down the subscribed flag is already
// false and this does nothing.
BundleUI::~BundleUI() { Unsubscribe(); }

// Setup finds the parts by the names given here ("TitleBar", "BundleScrollRect", "Content",
// "Context"), so a name changed here must change there too. One card is built in full and serves
// as the template for the list.
void BundleUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);
  engine::GameObject* scroll = Child(pRoot, "BundleScrollRect");
  auto* view = scroll->AddComponent<engine::ScrollRect>();
  engine::GameObject* content = Child(scroll, "Content");
  view->SetContent(dynamic_cast<engine::RectTransform*>(content->transform()));
  engine::GameObject* card = Child(content, "Card");
  auto* cardContext = card->AddComponent<SceneModelContext>();
  // A card: its look (the plain or the full card) and its buy control.
  engine::GameObject* looks = Child(card, BundleItem::STATES_NAME);
  auto* states = looks->AddComponent<StatefulObject>();
  states->stateEntries = {{BundleItem::PLAIN_STATE, Child(looks, BundleItem::PLAIN_STATE)},
                          {BundleItem::CARD_STATE, Child(looks, BundleItem::CARD_STATE)}};
  // A card starts plain; BundleItem::Start moves it to the card state once its context has been
  // filled.
  states->defaultStateName = BundleItem::PLAIN_STATE;
  auto* item = card->AddComponent<BundleItem>();
  item->modelContext = cardContext;
  item->statefulObject = states;
  Child(card, BundleItem::BUY_BUTTON_NAME)->AddComponent<AshButton>()->onClick.AddPersistentListener(item, [](BundleItem& pItem) {
    pItem.OnBuyClicked();
  });
  // What a card shows: the bundle's name and picture (its display package), its price (and the
  // regular price while on sale, with the sale's mark) and one cell per obtainable it gives (the
  // obtainable's icon and amount). None of the views takes the taps meant for the buy control.
  const auto label = [](engine::GameObject* pView, const char* pKey) {
    auto* view = pView->AddComponent<UIModelLabelView>();
    view->Key = pKey;
    view->TextComponent = pView->AddComponent<engine::Text>();
    view->TextComponent->SetRaycastTarget(false);
  };
  const auto icon = [](engine::GameObject* pView, const char* pKey) {
    auto* view = pView->AddComponent<UIModelSpriteView>();
    view->Key = pKey;
    view->ImageComponent = pView->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
  };
  // The keys must match those MakeCard writes. A path such as "Display/Icon" goes through the
  // nested dictionary stored under "Display".
  label(Child(card, BundleItem::NAME), "Display/LocNameReference");
  icon(Child(card, BundleItem::ICON), "Display/Icon");
  label(Child(card, BundleItem::PRICE), "Price");
  label(Child(card, BundleItem::ORIGINAL_PRICE), "OriginalPrice");
  engine::GameObject* sale = Child(card, BundleItem::SALE_MARK);
  auto* saleView = sale->AddComponent<UIModelActiveView>();
  saleView->Key = "HasSale";
  // The view sits on the outer object and its target is a child, so switching the mark does not
  // touch the object that carries the view.
  saleView->Target = Child(sale, "Mark");
  engine::GameObject* items = Child(card, BundleItem::ITEMS);
  engine::GameObject* cell = Child(items, BundleItem::ITEM);
  // The cell has a context of its own, so "Display/Icon" and "Amount" below mean the obtainable's
  // values and not the bundle's.
  auto* cellContext = cell->AddComponent<SceneModelContext>();
  icon(Child(cell, BundleItem::ICON), "Display/Icon");
  engine::GameObject* amount = Child(cell, BundleItem::AMOUNT);
  auto* amountView = amount->AddComponent<UIModelNumberLabelView>();
  amountView->Key = "Amount";
  amountView->TextComponent = amount->AddComponent<engine::Text>();
  amountView->TextComponent->SetRaycastTarget(false);
  auto* itemList = items->AddComponent<UICollectionModelView>();
  itemList->Key = "Obtainables";
  itemList->ItemTemplate = engine::Ref<UIModelContextBase>(cellContext);
  content->AddComponent<UIArray>()->Template = engine::Ref<engine::GameObject>(card);
  Child(pRoot, "Context")->AddComponent<SceneModelContext>();
  pRoot->AddComponent<BundleUI>();
}

void BundleUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BundleUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BundleUIData::SCENE_NAME));
  });
}

// Services that cannot be resolved stay null, and the code below tests them before use: without
// them the window still opens, but shows missing prices, no countdown or no purchase.
void BundleUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) {
    currentBundleManager = container->TryResolve<IBundleManager>();
    currentTolvManager = container->TryResolve<ITolvManager>();
    serverTimeManager = container->TryResolve<servertime::IServerTimeManager>();
  }
}

// The order matters. The focus is reset and the scene parts are found before the bundle handler is
// registered, because that handler searches for the focus and fills the list, and it may run
// before this method ends.
void BundleUI::Setup(BundleUIData& pData) {
  Unsubscribe();
  isTornDown = false;
  isInPurchaseProcess = false;
  focus = pData.Focus;
  focusIndex = -1;
  scrolledToIndex = -1;
  engine::Transform* bar = transform()->Find("TitleBar");
  title = bar != nullptr ? bar->gameObject()->GetComponent<TitleBar>() : nullptr;
  context = FoundContext<UIModelContextBase>(*this, "Context");
  engine::Transform* scroll = transform()->Find("BundleScrollRect");
  bundleScrollRect = scroll != nullptr ? scroll->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  engine::Transform* content = transform()->Find("BundleScrollRect/Content");
  itemRootRect = content != nullptr ? dynamic_cast<engine::RectTransform*>(content) : nullptr;
  itemsArray = content != nullptr ? content->gameObject()->GetComponent<UIArray>() : nullptr;
  const auto& center = dataCenter();
  if (center) {
    center->RegisterOnDataChanged<BundleSharedData>(BundleSharedData::KEY, BundleCallback::From(this, &BundleUI::OnBundleSharedDataChanged));
    subscribed = true;
    // Data that is already there is shown at once instead of waiting for the next change.
    if (center->FindContainer(BundleSharedData::KEY)) OnBundleSharedDataChanged(center->GetData<BundleSharedData>(BundleSharedData::KEY));
  }
  if (TitleBar* titleBar = title.Get()) titleBar->SetData(GameText::Get("BUNDLE_TITLE"), [this] { CloseWindow(); });
  SetDelayedStartupTime(0.1F);
  // Asked for after the bundle handler is registered, so a change published by this call reaches
  // the window.
  if (currentBundleManager) currentBundleManager->SetupSharedData();
  if (center) {
    Register<PlayerBaseSharedData>(*center, PlayerBaseSharedData::KEY, BaseCallback::From(this, &BundleUI::OnPlayerBaseChanged));
    Register<InventorySharedData>(*center, InventorySharedData::KEY, InventoryCallback::From(this, &BundleUI::OnInventoryChanged));
    Register<BoostSharedData>(*center, BoostSharedData::KEY, BoostCallback::From(this, &BundleUI::OnBoostsChanged));
  }
  // The base set-up comes last, when parts, title and handlers are in place.
  AshveldUI::Setup(pData);
}

void BundleUI::TearDown() {
  purchaseSuccessCallback = nullptr;
  purchaseFailedCallback = nullptr;
  // Set before the handlers are removed and the base tears down, so a purchase result arriving
  // from here on is ignored.
  isTornDown = true;
  Unsubscribe();
  AshveldUI::TearDown();
}

// One flag stands for all four registrations: Setup makes them together and this removes them
// together. It is cleared first, so a repeated call does nothing.
void BundleUI::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  const auto& center = dataCenter();
  if (!center) return;
  // No handle is kept from registering; the callback is built again from the same object and
  // method, so these pairs must stay the same as in Setup.
  Unregister<BundleSharedData>(*center, BundleSharedData::KEY, BundleCallback::From(this, &BundleUI::OnBundleSharedDataChanged));
  Unregister<PlayerBaseSharedData>(*center, PlayerBaseSharedData::KEY, BaseCallback::From(this, &BundleUI::OnPlayerBaseChanged));
  Unregister<InventorySharedData>(*center, InventorySharedData::KEY, InventoryCallback::From(this, &BundleUI::OnInventoryChanged));
  Unregister<BoostSharedData>(*center, BoostSharedData::KEY, BoostCallback::From(this, &BundleUI::OnBoostsChanged));
}

// Scrolls to the focused card after set-up, because a rebuild ends by jumping to the top and would
// undo an earlier scroll. When no card is found, scrolledToIndex keeps its -1.
void BundleUI::DelayedStartup() {
  UIArray* list = itemsArray.Get();
  UIModelContextBase* card = list != nullptr ? list->GetItem<UIModelContextBase>(focusIndex) : nullptr;
  if (card == nullptr) return;
  GameUtil::SetVerticalPositionOfScrollItemInView(0.0F, bundleScrollRect.Get(), itemRootRect.Get(),
                                                  dynamic_cast<engine::RectTransform*>(card->transform()), 1.0F);
  scrolledToIndex = focusIndex;
}

// The placeholder covers three cases: no platform service, no record for the id, and a record
// without a formatted price.
std::string BundleUI::PriceOf(const data::Text& pTolvId) const {
  if (!currentTolvManager) return MISSING_PRICE;
  const auto record = currentTolvManager->GetStoreData(pTolvId.value_or(""));
  return record && record->FormattedPrice ? *record->FormattedPrice : std::string(MISSING_PRICE);
}

// Builds a new dictionary on every call and changes nothing in the window. Without game data there
// is no definition, so the card gets no item lists and its prices are placeholders.
library::ValueDictionaryPtr BundleUI::MakeCard(const BundleInfo& pBundle) const {
  auto card = std::make_shared<library::ValueDictionary>();
  const IGameData* data = gameData().get();
  const data::BundleDefinitionData* definition = data != nullptr ? pBundle.GetGameData(*data) : nullptr;
  // The card holds its own copy of the bundle, so a purchase uses what the card shows even if the
  // shared list changes. It is stored as a pointer to const, the type OnBuyClicked asks for.
  card->insert_or_assign("BundleInfo", Value::Record(std::shared_ptr<const BundleInfo>(std::make_shared<BundleInfo>(pBundle))));
  const auto packages = data != nullptr ? data->DisplayPackages() : nullptr;
  // An empty dictionary stands in when the display packages are not there, so the key "Display"
  // exists on every card.
  card->insert_or_assign("Display", packages ? Value(UIModelContextBase::ToDisplayableType(packages->GetFromBundleName(pBundle.ServerData.BundleId)))
                                             : Value::NewDictionary());
  const bool hasItems = definition != nullptr && !definition->obtainables.empty();
  const bool hasPremium = definition != nullptr && !definition->premiumObtainables.empty();
  const bool onSale = pBundle.ServerData.OnSale;
  card->insert_or_assign("HasItems", Value(hasItems));
  card->insert_or_assign("HasPremiumItems", Value(hasPremium));
  card->insert_or_assign("HasSale", Value(onSale));
  // Dereferencing data needs no further test: hasItems is true only with a definition, and a
  // definition is looked up only when data is not null. The same holds for the premium list.
  if (hasItems) card->insert_or_assign("Obtainables", Value(DisplayList(definition->obtainables, *data)));
  if (hasPremium) card->insert_or_assign("PremiumObtainables", Value(DisplayList(definition->premiumObtainables, *data)));
  const std::string regularPrice = definition != nullptr ? PriceOf(definition->TolvId) : std::string(MISSING_PRICE);
  if (data != nullptr && serverTimeManager) {
    const auto regular = pBundle.GetBundleElapse(*data, *serverTimeManager, false);
    // 604800 seconds are 7 x 24 x 3600. With 3 days left (259200) the countdown is shown; with 8
    // days (691200), or exactly 604800, it is not.
    if (regular && regular->Remaining() < static_cast<float>(TIME_SHOWN_BELOW_SECONDS)) {
      card->insert_or_assign("Time", TimeValue(*regular));
      card->insert_or_assign("HasTime", Value(true));
    }
  }
  if (!onSale) {
    card->insert_or_assign("Price", Value(regularPrice));
  } else {
    // If the platform gives 9.99 for the regular id and 4.99 for the sale id, "Price" becomes 4.99
    // and "OriginalPrice" 9.99. Off sale "Price" is 9.99 and "OriginalPrice" is not set.
    card->insert_or_assign("Price", Value(definition != nullptr ? PriceOf(definition->SaleTolvId) : std::string(MISSING_PRICE)));
    card->insert_or_assign("OriginalPrice", Value(regularPrice));
    card->insert_or_assign("Hastime", Value(true));
    if (data != nullptr && serverTimeManager) {
      // Replaces a regular countdown written above, so on sale the sale's end wins. Without a sale
      // interval the earlier value, if there is one, stays.
      if (const auto sale = pBundle.GetBundleElapse(*data, *serverTimeManager, true)) card->insert_or_assign("Time", TimeValue(*sale));
    }
  }
  return card;
}

// Rebuilds all cards from nothing. Null data leaves no cards, and the empty list is still handed
// on, so the cards of the previous list do not linger in the context.
void BundleUI::OnBundleSharedDataChanged(std::shared_ptr<BundleSharedData> pData) {
  bundleContexti.clear();
  if (pData) {
    for (const auto& bundle : pData->GetBundles()) {
      if (!bundle) continue;
      bundleContexti.push_back(MakeCard(*bundle));
      // The index counts cards, not entries of the shared list, because null entries are skipped.
      // For A, null, B with the focus on B, the vector holds 2 cards after B is added and the
      // index is 1. The first match wins, since a found index is no longer negative.
      if (focusIndex < 0 && focus && focus->ServerData.BundleId == bundle->ServerData.BundleId) {
        focusIndex = static_cast<int32_t>(bundleContexti.size()) - 1;
      }
    }
  }
  if (UIModelContextBase* main = context.Get()) {
    auto list = std::make_shared<library::ValueList>();
    // The context's list and the card objects below share the same dictionaries; they are not
    // copied per use.
    for (const auto& card : bundleContexti) list->push_back(Value(card));
    main->SetValue("ItemList", Value(std::move(list)));
  }
  if (UIArray* list = itemsArray.Get()) {
    list->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
        bundleContexti, [](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pCard, int32_t) {
          if (pItem != nullptr && pCard) pItem->SetValues(pCard);
        });
  }
  ResetScrollRects();
}

// This handler and the two after it ignore the data they are given. They only ask the service for
// a new list, which comes back through OnBundleSharedDataChanged.
void BundleUI::OnPlayerBaseChanged(std::shared_ptr<PlayerBaseSharedData> /*pData*/) {
  if (currentBundleManager) currentBundleManager->SetupSharedData();
}
void BundleUI::OnInventoryChanged(std::shared_ptr<InventorySharedData> /*pData*/) {
  if (currentBundleManager) currentBundleManager->SetupSharedData();
}
void BundleUI::OnBoostsChanged(std::shared_ptr<BoostSharedData> /*pData*/) {
  if (currentBundleManager) currentBundleManager->SetupSharedData();
}

void BundleUI::ResetScrollRects() {
  // Counted even when there is no scroll view to move.
  ++scrollResets;
  if (engine::ScrollRect* scroll = bundleScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0F);
}

// Starts no purchase itself: it finds the bundle, then opens the prompt whose callback starts it.
// Without a context, a bundle or a window stack the press has no effect.
void BundleUI::OnBuyClicked(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  std::shared_ptr<const BundleInfo> bundle;
  if (!pItemContext->SearchWithKey("BundleInfo", bundle, true) || !bundle) return;
  IWindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  engine::Ref<BundleUI> self(this);
  auto config = std::make_shared<PromptConfig>(
      PromptType::Normal, GameText::Get("PURCHASE_TITLE"), GameText::Get("WAITING_FOR_PURCHASE"), false, nullptr,
      [self, bundle](IWindowUI* pPrompt) {
        BundleUI* live = self.Get();
        if (live == nullptr) return;
        WindowRef prompt(pPrompt);
        const auto closePrompt = [prompt](const std::string&) {
          // The prompt may already be gone when the result arrives. Its reference is then null,
          // the cast of null gives null, and nothing is closed.
          if (auto* window = dynamic_cast<WindowUIBase*>(prompt.Get())) window->CloseWindow();
        };
        live->BundleItemGetClick(*bundle, closePrompt, closePrompt);
      });
  stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
}

void BundleUI::BundleItemGetClick(const BundleInfo& pBundle, TextAction pSuccessCallback, TextAction pFailedCallback) {
  if (isInPurchaseProcess || !currentBundleManager) return;
  purchaseSuccessCallback = std::move(pSuccessCallback);
  purchaseFailedCallback = std::move(pFailedCallback);
  // The callbacks and the mark are set before the service is called, so an answer given during the
  // call itself finds them ready.
  isInPurchaseProcess = true;
  engine::Ref<BundleUI> self(this);
  currentBundleManager->PurchaseBundle(
      pBundle,
      [self](const std::string& pId) {
        if (BundleUI* live = self.Get()) live->OnPurchaseSuccessCallback(pId);
      },
      [self](const std::string& pMessage) {
        if (BundleUI* live = self.Get()) live->OnPurchaseFailedCallback(pMessage);
      },
      [self] {
        // A cancel is treated as a failure with an empty message.
        if (BundleUI* live = self.Get()) live->OnPurchaseFailedCallback(std::string());
      });
}

void BundleUI::OnPurchaseSuccessCallback(const std::string& pProductTolvId) {
  if (isTornDown) return;
  isInPurchaseProcess = false;
  // Calls a local copy, so the action may tear the window down or start a new purchase, both of
  // which replace the member, without destroying the function that is running.
  if (auto action = purchaseSuccessCallback) action(pProductTolvId);
}

void BundleUI::OnPurchaseFailedCallback(const std::string& pMessage) {
  if (isTornDown) return;
  isInPurchaseProcess = false;
  if (auto action = purchaseFailedCallback) action(pMessage);
}

PromotedBundleUI::~PromotedBundleUI() { Unsubscribe(); }

// The widget is not a window and resolves its services itself. Without a data centre it registers
// nothing and shows nothing.
void PromotedBundleUI::Awake() {
  if (di::Container* container = library::GameContainer::Container()) {
    bundleManager = container->TryResolve<IBundleManager>();
    dataCenter = container->TryResolve<library::IDataCenter>();
    gameData = container->TryResolve<IGameData>();
    serverTimeManager = container->TryResolve<servertime::IServerTimeManager>();
    windowUIManager = container->TryResolve<IWindowUIManager>();
  }
  // Must come before the registration, because the handler called below writes into this context.
  if (Context.Get() == nullptr) Context = gameObject()->GetComponent<UIModelContextBase>();
  if (!dataCenter) return;
  dataCenter->RegisterOnDataChanged<BundleSharedData>(BundleSharedData::KEY, BundleCallback::From(this, &PromotedBundleUI::OnBundleDataChanged));
  subscribed = true;
  if (dataCenter->FindContainer(BundleSharedData::KEY)) OnBundleDataChanged(dataCenter->GetData<BundleSharedData>(BundleSharedData::KEY));
}

void PromotedBundleUI::OnDestroy() { Unsubscribe(); }

// Called from OnDestroy and again from the destructor; the cleared flag makes the second call do
// nothing.
void PromotedBundleUI::Unsubscribe() {
  if (!subscribed || !dataCenter) return;
  subscribed = false;
  Unregister<BundleSharedData>(*dataCenter, BundleSharedData::KEY, BundleCallback::From(this, &PromotedBundleUI::OnBundleDataChanged));
}

void PromotedBundleUI::OnBundleDataChanged(std::shared_ptr<BundleSharedData> pData) {
  // Kept before the context is tested, so a press opens the window on the right bundle even when
  // the widget has no context.
  currentBundle = pData ? pData->GetOnSaleBundle() : nullptr;
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  context->SetValue(HAS_BUNDLE_KEY, Value(currentBundle != nullptr));
  if (!currentBundle) return;
  context->SetContextData(Value::Record(currentBundle));
  if (gameData && serverTimeManager) {
    if (const auto time = currentBundle->GetBundleElapse(*gameData, *serverTimeManager, true)) context->SetValue("Time", TimeValue(*time));
  }
}

void PromotedBundleUI::ItemGetClick() {
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  // Without a bundle on sale the focus is null, and the window opens without looking for a card to
  // scroll to.
  if (stack != nullptr) stack->ShuffleOpen(std::make_shared<BundleUIData>(currentBundle));
}

engine::GameObject* PromotedBundleUI::BuildInto(engine::GameObject* pParent) {
  engine::GameObject* widget = Child(pParent, OBJECT_NAME);
  auto* context = widget->AddComponent<SceneModelContext>();
  // Added after the context, so that Awake finds the context on the object even if it runs before
  // the next line assigns it.
  auto* promoted = widget->AddComponent<PromotedBundleUI>();
  promoted->Context = context;
  widget->AddComponent<AshButton>()->onClick.AddPersistentListener(promoted, [](PromotedBundleUI& pWidget) {
    pWidget.ItemGetClick();
  });
  return widget;
}

// The members first point at the source's context and states. The fix-up later swaps them for
// their copies, as by then the whole cloned tree is known to the map. The life token guards
// against this copy being destroyed before the fix-up runs.
BundleItem::BundleItem(const BundleItem& pOther)
    : Cloneable(pOther), modelContext(pOther.modelContext), statefulObject(pOther.statefulObject) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    modelContext = pMap.CopyOfAs(modelContext.Get());
    statefulObject = pMap.CopyOfAs(statefulObject.Get());
  });
}

// The card does not store its window but looks for it among its parents, so a card outside a
// BundleUI ignores the press.
void BundleItem::OnBuyClicked() {
  if (auto* window = gameObject()->GetComponentInParent<BundleUI>(true)) window->OnBuyClicked(modelContext.Get());
}

void BundleItem::Start() {
  UIModelContextBase* context = modelContext.Get();
  StatefulObject* states = statefulObject.Get();
  if (context == nullptr || states == nullptr) return;
  for (const char* key : {"HasItems", "HasPremiumItems"}) {
    Value found;
    // Only the presence of the key counts; the value found is not read, so a stored false selects
    // the card state as well.
    if (context->SearchWithKey(key, found, true)) states->SetState(CARD_STATE);
  }
}

}  // namespace vyk::quillon
