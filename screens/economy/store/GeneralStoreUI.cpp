#include "screens/economy/store/GeneralStoreUI.h"

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextKeepUpdated.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/IStorePurchases.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

namespace {

using StoreCallback = library::DataContainer<StoreGenericSharedData>::Callback;
using InventoryCallback = library::DataContainer<InventorySharedData>::Callback;
using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A row's label named pName showing pKey of the row (a text id shows its text); a number label
// shows the amount in the game's short form. Neither takes the taps meant for the row's buttons.
template <class View = UIModelLabelView>
View* AddLabel(engine::GameObject* pRow, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pRow, pName);
  auto* view = holder->AddComponent<View>();
  view->Key = pKey;
  view->TextComponent = holder->AddComponent<engine::Text>();
  view->TextComponent->SetRaycastTarget(false);
  return view;
}

// A row's image named pName showing the sprite that pKey of the row names.
void AddIcon(engine::GameObject* pRow, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pRow, pName);
  auto* view = holder->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  view->ImageComponent = holder->AddComponent<engine::Image>();
  view->ImageComponent->SetRaycastTarget(false);
}

// A row's part named pName whose child "Mark" shows while the boolean pKey of the row is true.
UIModelActiveView* AddMark(engine::GameObject* pRow, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pRow, pName);
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  view->Target = Child(holder, "Mark");
  return view;
}

// A list pName under pParent of the obtainables under pKey of the row (a price's costs, what an
// offer gives): one cell each, its icon and its amount.
void AddObtainableCells(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* list = Child(pParent, pName);
  engine::GameObject* cell = Child(list, GeneralStoreUI::OFFER_COST);
  auto* cellContext = cell->AddComponent<SceneModelContext>();
  AddIcon(cell, GeneralStoreUI::ROW_ICON, "Display/Icon");
  AddLabel<UIModelNumberLabelView>(cell, GeneralStoreUI::COST_AMOUNT, "Amount");
  auto* cells = list->AddComponent<GeneralStoreListView>();
  cells->Key = pKey;
  cells->ItemTemplate = cellContext;
}

// An offer row of a list bound to pKey under pList: the row's context gets the offer's entries and
// its buy button buys one (pBuy wires the button). The row shows the offer's name and icon (its
// item display package), what it gives (one cell per obtainable, its icon and amount), its price
// one cell per cost (the cost's icon and amount), the purchases its limit leaves, and marks for an
// affordable offer, a sold-out one and one on sale; on sale, the mark shows the price before the
// sale beside the price.
template <class Wire>
void AddOfferList(engine::GameObject* pList, const char* pKey, Wire pBuy) {
  engine::GameObject* offer = Child(pList, GeneralStoreUI::OFFER);
  auto* offerContext = offer->AddComponent<SceneModelContext>();
  AddLabel(offer, GeneralStoreUI::ROW_NAME, "ItemDisplayPackage/LocNameReference");
  AddIcon(offer, GeneralStoreUI::ROW_ICON, "ItemDisplayPackage/Icon");
  AddObtainableCells(offer, GeneralStoreUI::OFFER_OBTAINABLES, "Obtainables");
  AddObtainableCells(offer, GeneralStoreUI::OFFER_PRICE, "Price");
  AddLabel(offer, GeneralStoreUI::OFFER_LIMIT, "LimitRemaining");
  AddMark(offer, GeneralStoreUI::OFFER_AFFORDABLE, "Affordability");
  AddMark(offer, GeneralStoreUI::OFFER_SOLD_OUT, "LimitReached");
  UIModelActiveView* onSale = AddMark(offer, GeneralStoreUI::OFFER_ON_SALE, "SalesDiscount");
  onSale->KeyExistent = true;
  AddObtainableCells(onSale->Target.Get(), GeneralStoreUI::OFFER_ORIGINAL_PRICE, "OriginalPrice");
  engine::GameObject* buy = Child(offer, GeneralStoreUI::BUY_BUTTON);
  pBuy(buttonwiring::AddButton(buy), offerContext);
  auto* offers = pList->AddComponent<GeneralStoreListView>();
  offers->Key = pKey;
  offers->ItemTemplate = offerContext;
}

// The store details content: the store's context and one row per offer of its "StoreInventory";
// an offer's buy button runs the server action "BuyGeneralStoreItem", which asks for the gold
// confirmation only above the player's gold threshold.
engine::GameObject* BuildDetailsTemplate() {
  engine::GameObject* root = engine::GameObject::CreateUI(GeneralStoreUI::STORE_DETAILS_POPUP_RESOURCE);
  auto* context = root->AddComponent<SceneModelContext>();
  // The content window takes a template only with its content component.
  root->AddComponent<VariableContentAsset>()->ModelContext = context;
  // The details follow the store record: each change rebuilds this store's dictionary (by its
  // "StoreReference") into the popup's context, so its offers stay current after a purchase.
  auto* current = root->AddComponent<UIModelContextKeepUpdated>();
  current->updateType = UIModelContextKeepUpdated::UpdateType::StoreGeneric;
  current->targetContext = context;
  AddOfferList(Child(root, GeneralStoreUI::OFFER_LIST), "StoreInventory", [](engine::Button* pButton, UIModelContextBase* pOffer) {
    auto* buyer = pButton->gameObject()->AddComponent<ExecuteServerMessageFunction>();
    buyer->FunctionName = "BuyGeneralStoreItem";
    buyer->Context = pOffer;
    pButton->onClick.AddPersistentListener(buyer, [](ExecuteServerMessageFunction& pBuyer) { pBuyer.Execute(); });
  });
  root->SetActive(false);
  return root;
}

}  // namespace

GeneralStoreUI::~GeneralStoreUI() { Unsubscribe(); }

void GeneralStoreUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);
  engine::GameObject* main = Child(pRoot, "MainContext");
  main->AddComponent<SceneModelContext>();
  // The store front: one entry per open store, whose button shows that store's details.
  engine::GameObject* stores = Child(main, STORE_LIST);
  engine::GameObject* store = Child(stores, STORE_ENTRY);
  auto* storeContext = store->AddComponent<SceneModelContext>();
  // The store's name and icon: its display package, named like the store.
  AddLabel(store, ROW_NAME, "DisplayPackage/LocNameReference");
  AddIcon(store, ROW_ICON, "DisplayPackage/Icon");
  engine::GameObject* open = Child(store, OPEN_BUTTON);
  auto* entry = open->AddComponent<GeneralStoreEntry>();
  buttonwiring::AddButton(open)->onClick.AddPersistentListener(entry, [](GeneralStoreEntry& pEntry) { pEntry.Open(); });
  auto* storeList = stores->AddComponent<GeneralStoreListView>();
  storeList->Key = "StoresModelContext/Stores";
  storeList->ItemTemplate = storeContext;
  // The deals: offers whose buy button asks for the gold confirmation for every gold price.
  AddOfferList(Child(main, DEALS_LIST), "StoresModelContext/DealsInventory", [](engine::Button* pButton, UIModelContextBase* pOffer) {
    auto* buyer = pButton->gameObject()->AddComponent<StoreGenericBuyItem>();
    buyer->itemModelContext = pOffer;
    pButton->onClick.AddPersistentListener(buyer, [](StoreGenericBuyItem& pBuyer) { pBuyer.BuyItem(); });
  });
  engine::GameObject* states = Child(pRoot, "States");
  auto* stateful = states->AddComponent<StatefulObject>();
  stateful->stateEntries = {{STORE_FRONT_STATE, Child(states, STORE_FRONT_STATE)}, {"StoreDetails", Child(states, "StoreDetails")}};
  stateful->defaultStateName = STORE_FRONT_STATE;
  pRoot->AddComponent<GeneralStoreUI>();
}

void GeneralStoreUI::RegisterScene() {
  engine::SceneManager::RegisterScene(GeneralStoreUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(GeneralStoreUIData::SCENE_NAME));
  });
  if (engine::Resources::LoadTemplate(STORE_DETAILS_POPUP_RESOURCE) == nullptr) {
    engine::GameObject* details = BuildDetailsTemplate();
    engine::DontDestroyOnLoad(details);
    engine::Resources::RegisterTemplate(STORE_DETAILS_POPUP_RESOURCE, details);
  }
}

void GeneralStoreUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) storeGenericManager = container->TryResolve<IStoreGenericManager>();
}

void GeneralStoreUI::Setup(GeneralStoreUIData& pData) {
  Unsubscribe();
  engine::Transform* bar = transform()->Find("TitleBar");
  title = bar != nullptr ? bar->gameObject()->GetComponent<TitleBar>() : nullptr;
  engine::Transform* main = transform()->Find("MainContext");
  mainContext = main != nullptr ? main->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
  engine::Transform* states = transform()->Find("States");
  statefulObject = states != nullptr ? states->gameObject()->GetComponent<StatefulObject>() : nullptr;
  if (TitleBar* titleBar = title.Get()) titleBar->SetData(GameText::Get("GENERAL_STORE_TITLE"), [this] { CloseWindow(); });
  if (const auto& center = dataCenter()) {
    center->RegisterOnDataChanged<StoreGenericSharedData>(StoreGenericSharedData::KEY,
                                                          StoreCallback::From(this, &GeneralStoreUI::HandleStoreGenericDataChanged));
    center->RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY,
                                                       InventoryCallback::From(this, &GeneralStoreUI::HandleInventoryDataChanged));
    center->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, AllianceCallback::From(this, &GeneralStoreUI::OnAllianceDataChanged));
    subscribed = true;
  }
  if (storeGenericManager) storeGenericManager->RefreshStores();
  AshveldUI::Setup(pData);
  SetStore(pData.storeName);
}

void GeneralStoreUI::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

void GeneralStoreUI::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  const auto& center = dataCenter();
  if (!center) return;
  try {
    center->UnregisterOnDataChanged<StoreGenericSharedData>(StoreGenericSharedData::KEY,
                                                            StoreCallback::From(this, &GeneralStoreUI::HandleStoreGenericDataChanged));
    center->UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY,
                                                         InventoryCallback::From(this, &GeneralStoreUI::HandleInventoryDataChanged));
    center->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, AllianceCallback::From(this, &GeneralStoreUI::OnAllianceDataChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

void GeneralStoreUI::SetStore(const std::string& pStoreName) {
  if (pStoreName.empty() || !storeGenericManager) return;
  library::ValueDictionaryPtr store = storeGenericManager->GetModelContextForStore(pStoreName);
  if (!store) return;
  IWindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, STORE_DETAILS_POPUP_RESOURCE, std::move(store)));
}

void GeneralStoreUI::Refresh() {
  UIModelContextBase* main = mainContext.Get();
  const auto& center = dataCenter();
  if (main == nullptr || !center || !center->FindContainer(StoreGenericSharedData::KEY)) return;
  const auto record = center->GetData<StoreGenericSharedData>(StoreGenericSharedData::KEY);
  if (!record) return;
  main->ClearValues();
  main->SetValues(record->ModelContext());
}

void GeneralStoreUI::HandleStoreGenericDataChanged(std::shared_ptr<StoreGenericSharedData> /*pData*/) { Refresh(); }

void GeneralStoreUI::HandleInventoryDataChanged(std::shared_ptr<InventorySharedData> /*pData*/) {
  if (storeGenericManager) storeGenericManager->RefreshStores();
}

void GeneralStoreUI::OnAllianceDataChanged(std::shared_ptr<AllianceSharedData> pData) {
  if (pData && pData->MyAllianceInfo()) return;
  if (StatefulObject* states = statefulObject.Get()) states->SetState(STORE_FRONT_STATE);
  if (storeGenericManager) storeGenericManager->RefreshStores();
  Refresh();
}

void GeneralStoreListView::MapData(UIModelContextBase* pItem, const library::ValueDictionaryPtr& pData, int32_t /*pIndex*/) {
  UICollectionModelView::MapEntries(pItem, pData);
}

void GeneralStoreEntry::Open() {
  auto* context = gameObject()->GetComponentInParent<UIModelContextBase>(true);
  std::string reference;
  if (context == nullptr || !context->SearchWithKey("StoreReference", reference, true) || reference.empty()) return;
  if (auto* window = gameObject()->GetComponentInParent<GeneralStoreUI>(true)) window->SetStore(reference);
}

StoreGenericBuyItem::StoreGenericBuyItem(const StoreGenericBuyItem& pOther) : Cloneable(pOther), itemModelContext(pOther.itemModelContext) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) itemModelContext = pMap.CopyOfAs(itemModelContext.Get());
  });
}

void StoreGenericBuyItem::BuyItem() {
  UIModelContextBase* context = itemModelContext.Get();
  if (context == nullptr) context = gameObject()->GetComponentInParent<UIModelContextBase>(true);
  if (context == nullptr) return;
  int32_t storeId = 0;
  int32_t dynamicIndex = 0;
  int32_t itemIndex = 0;
  if (!context->SearchWithKey("StoreId", storeId, true) || !context->SearchWithKey("DynamicIndex", dynamicIndex, true) ||
      !context->SearchWithKey("StoreItemIndex", itemIndex, true)) {
    return;
  }
  bool premium = false;
  context->SearchWithKey("IsPremiumPurchase", premium, true);
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  const auto purchases = container->TryResolve<IStorePurchases>();
  const auto stores = container->TryResolve<IStoreGenericManager>();
  const auto buy = [purchases, storeId, dynamicIndex, itemIndex] {
    if (purchases) purchases->BuyItem(storeId, dynamicIndex, itemIndex, 1);
  };
  if (premium && (!stores || !stores->DontShowGoldConfirmPopup())) {
    const auto windows = container->TryResolve<IWindowUIManager>();
    IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
    if (stack == nullptr) return;
    auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                                 GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), buy));
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
    stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
    return;
  }
  buy();
}

}  // namespace vyk::quillon
