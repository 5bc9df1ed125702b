/*
 * Lists the items that serve one purpose (VIP points, hero experience or a resource) and lets the
 * player use them, or buy and use them for gold. Setup stores the request and registers for
 * inventory changes; OnInventoryDataChanged then rebuilds the list and, depending on the mode,
 * registers for user or mercenary data and redraws the progress bar. Button presses come back
 * through the entry's model context, which carries the item id and the chosen count, and end in
 * OnUseItem. Listeners are guarded by flags, so that repeated refreshes register once and TearDown
 * or the destructor removes them once.
 */
#include "screens/economy/inventory/UseItemsUI.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/views/UIModelDynamicLabelView.h"
#include "binding/views/UIModelMultiEvalView.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/BoundStates.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "combat/report/MercenaryLevelConditions.h"
#include "core/UserSharedData.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/StoreGameData.h"
#include "data/text/GameText.h"
#include "economy/inventory/IInventoryManager.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/store/StoreManager.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"
#include "heroes/IMercenaryManager.h"
#include "log/Debug.h"
#include "logic/actions/IQuestActions.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* LOG_FILTER = "Inventory";
constexpr const char* INVENTORY_KEY = "InventorySharedData";

engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// Finds a part by its object name below the window. A missing object or component gives null, so
// the members filled from it are checked before use.
template <class T>
T* Part(const engine::Component& pWindow, const char* pName) {
  engine::Transform* found = pWindow.transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Reads the display package's "Rarity" text as a number. Without a package, or with text that does
// not start with a number, the result stays 0: "3" gives 3, "abc" gives 0. Such items sort behind
// those with a positive rarity.
int32_t RarityOf(const data::PlayerItemData& pItem) {
  const std::string text = pItem.DisplayPackage ? pItem.DisplayPackage->Get("Rarity") : std::string();
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Wires a button to a window method. The listener captures just the method pointer; the entry
// arrives as its argument and the window is looked up from that entry at press time, so the press
// acts on the entry it came from.
template <class Target>
void OnPressed(engine::GameObject* pButton, SceneModelContext* pContext, void (UseItemsUI::*pAction)(Target*)) {
  buttonwiring::AddButton(pButton)->onClick.AddPersistentListener(pContext, [pAction](UIModelContextBase& pEntry) {
    if (auto* window = pEntry.gameObject()->GetComponentInParent<UseItemsUI>(true)) (window->*pAction)(&pEntry);
  });
}

}  // namespace

UseItemsUI::~UseItemsUI() {
  // A window destroyed without its tear-down (a scene unloaded at shutdown) leaves no listener.
  try {
    // After a normal TearDown the flag is false and this is skipped; the two cleanups below check
    // flags of their own in the same way. An exception must not leave a destructor, as that would
    // end the program, hence the catch around all of it.
    if (listeningToInventory) {
      GameUtil::UnregisterOnDataChanged<InventorySharedData>(
          INVENTORY_KEY, library::DataContainer<InventorySharedData>::Callback::From(this, &UseItemsUI::OnInventoryDataChanged),
          dataCenter().get());
    }
    ResourceCleanup();
    HeroCleanup();
  } catch (const std::exception&) {
  }
}

namespace {
// The entry's and the hero panel's parts that show their context's values.
void AddSprite(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* view = holder->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  view->ImageComponent = holder->AddComponent<engine::Image>();
}
void AddNumber(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* view = holder->AddComponent<UIModelNumberLabelView>();
  view->Key = pKey;
  view->TextComponent = holder->AddComponent<engine::Text>();
}
void AddItemEntryParts(engine::GameObject* pItem) {
  // The item's name and description are text ids whose placeholders ("{Amount}", "{TimeAmount}",
  // a boost's "{Value}" ...) come from the item record under "Context".
  for (const auto& [name, key] : {std::pair{"Name", "LocNameReference"}, std::pair{"Description", "LocDescriptionReference"}}) {
    engine::GameObject* holder = Child(pItem, name);
    auto* view = holder->AddComponent<UIModelDynamicLabelView>();
    view->Key = key;
    view->TextComponent = holder->AddComponent<engine::Text>();
  }
  AddSprite(pItem, "Icon", "Icon");
  // How many the player owns, on a badge shown only while that is more than none; the gold price
  // of an item the player has none of.
  engine::GameObject* badge = Child(pItem, "OwnedBadge");
  AddNumber(badge, "Owned", "Owned");
  // The view sits on a sibling of the badge and not on the badge itself, so hiding the badge does
  // not switch off the view that has to show it again.
  auto* shown = Child(pItem, "OwnedBadgeView")->AddComponent<UIModelActiveMultiValueView>();
  shown->Target = badge;
  KeyValueEval owned;
  owned.EvaluationName = "Owned";
  owned.Key = "Owned";
  owned.HasValueThat = KeyValueEval::CheckType::IsGreaterThan;
  owned.Values = {"0"};
  // An entry that has no "Owned" value yet counts as owning none: missing or 0 hides the badge, 1
  // shows it.
  owned.IfKeyDoesntExistThen = KeyValueEval::DefaultType::False;
  shown->EvalGroup.Evaluations.push_back(owned);
  AddNumber(pItem, "GoldCost", "GoldCost");
}
}  // namespace

// Builds the window's object tree. The names "MainContext", "TitleBar", "AmountBar", "AmountLabel"
// and "ItemCollection" are the ones Setup looks up, and the keys given to the views are the ones
// the refresh methods write, so a renamed part or key must change on both sides.
void UseItemsUI::BuildTemplate(engine::GameObject* pRoot) {
  // A screen canvas drawn through its own camera: its use controls are the givers the icons of
  // their grants fly from, measured through it.
  ScreenCanvasCamera::AddTo(pRoot);
  engine::GameObject* main = Child(pRoot, "MainContext");
  main->AddComponent<SceneModelContext>();
  // The hero the experience goes to: its level and its icon.
  engine::GameObject* level = Child(main, "MercLevel");
  auto* levelView = level->AddComponent<UIModelLevelLabelView>();
  levelView->Key = "MercLevel";
  levelView->TextComponent = level->AddComponent<engine::Text>();
  // The key is a path: the "Icon" value inside the "MercDisplay" dictionary that
  // RefreshHeroProgress writes.
  AddSprite(main, "MercIcon", "MercDisplay/Icon");
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);
  Child(pRoot, "AmountBar")->AddComponent<engine::Slider>();
  Child(pRoot, "AmountLabel")->AddComponent<engine::Text>();
  engine::GameObject* list = Child(pRoot, "ItemCollection");
  engine::GameObject* item = Child(list, "Item");
  auto* context = item->AddComponent<SceneModelContext>();
  // The entry's controls by "UseButtonState": use one or several of those owned, buy one for gold
  // and use it, or the same control unpressable while the gold is short; an entry with no state (an
  // item neither owned nor sold in the main store) offers no control.
  engine::GameObject* buttons =
      AddBoundStates(item, BUTTONS, "UseButtonState", {NO_BUTTON_STATE, USE_BUTTON_STATE, BUY_AND_USE_BUTTON_STATE, DISABLED_BUTTON_STATE})
          ->gameObject();
  // The result of Find is used unchecked here and for the other states below; it relies on
  // AddBoundStates naming one child after each state in the list above.
  engine::GameObject* useState = buttons->transform()->Find(USE_BUTTON_STATE)->gameObject();
  // Each use control is also the giver the icons of the grant it asks for fly from.
  for (const auto& [parent, name, action] :
       {std::tuple{useState, "Use", &UseItemsUI::OnUseButton}, std::tuple{useState, "MultiUse", &UseItemsUI::OnMultiUseButton},
        std::tuple{buttons->transform()->Find(BUY_AND_USE_BUTTON_STATE)->gameObject(), "BuyAndUse", &UseItemsUI::OnUseButtonWithGold}}) {
    engine::GameObject* control = Child(parent, name);
    OnPressed<UIModelContextBase>(control, context, action);
    control->AddComponent<ResourceCollectingButton>();
  }
  // This control has the same name as the one in the buy state but no listener, and it cannot be
  // pressed.
  buttonwiring::AddButton(Child(buttons->transform()->Find(DISABLED_BUTTON_STATE)->gameObject(), "BuyAndUse"))->SetInteractable(false);
  // An owned item can also be bought once more for gold, kept for later.
  buttonwiring::AddButton(Child(useState, "Buy"))->onClick.AddPersistentListener(context, [](UIModelContextBase& pEntry) {
    if (auto* functions = pEntry.gameObject()->GetComponentInParent<UIModelContextFunctions>(true)) functions->BuyPlayerItem(&pEntry);
  });
  AddItemEntryParts(item);
  engine::GameObject* quantity = Child(useState, "Quantity");
  // The quantity runs over whole counts up to what the entry holds; its maximum view also names the
  // entry's model, which the chosen count is written into.
  auto* slider = quantity->AddComponent<engine::Slider>();
  // Whole steps matter because OnMultiUseQuantitySelected cuts the slider's float down to an
  // integer count.
  slider->SetWholeNumbers(true);
  auto* maximum = quantity->AddComponent<UIModelSliderMaximumView>();
  maximum->SliderComponent = slider;
  maximum->Key = "Owned";
  slider->onValueChanged.AddPersistentListener(slider, [](engine::Slider& pSlider, float) {
    if (auto* window = pSlider.gameObject()->GetComponentInParent<UseItemsUI>(true)) window->OnMultiUseQuantitySelected(&pSlider);
  });
  list->AddComponent<UIArray>();
  pRoot->AddComponent<UIModelContextFunctions>();
  pRoot->AddComponent<UseItemsUI>();
}

void UseItemsUI::RegisterScene() {
  engine::SceneManager::RegisterScene(UseItemsUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(UseItemsUIData::SCENE_NAME));
  });
}

// Services that cannot be resolved stay null. Their users check before calling, so a press then
// has no effect, except that a missing condition evaluator merely skips the simulation in
// UseHeroExperience.
void UseItemsUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  mercenaryManager = container->TryResolve<mercenary::IMercenaryManager>();
  inventoryManager = container->TryResolve<IInventoryManager>();
  storeManager = container->TryResolve<StoreManager>();
  conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  notificationPlayer = container->TryResolve<INotificationPlayer>();
}

void UseItemsUI::Setup(UseItemsUIData& pData) {
  mainContext = Part<UIModelContextBase>(*this, "MainContext");
  title = Part<TitleBar>(*this, "TitleBar");
  amountBar = Part<engine::Slider>(*this, "AmountBar");
  amountLabel = Part<engine::Text>(*this, "AmountLabel");
  itemCollection = Part<UIArray>(*this, "ItemCollection");
  target = pData.TargetID;
  mode = pData.UseType;
  itemReference = pData.ItemReference;
  isAlreadyClosing = false;
  // Numbers the openings of this window object. A purchase remembers the number it started under,
  // so OnUseButtonWithGold can tell a later opening from its own.
  ++setupCount;
  isOpen = true;
  if (TitleBar* bar = title.Get()) bar->SetData(GameText::Get("USE_ITEM"), [this] { CloseWindow(); });
  listeningToInventory = true;
  // Registered after the fields above are set: the handler reads the mode, target and item
  // reference, and it may call CloseWindow, which depends on isAlreadyClosing having been reset.
  GameUtil::RegisterOnDataChanged<InventorySharedData>(
      INVENTORY_KEY, library::DataContainer<InventorySharedData>::Callback::From(this, &UseItemsUI::OnInventoryDataChanged),
      true, dataCenter().get());
  AshveldUI::Setup(pData);
}

void UseItemsUI::TearDown() {
  isOpen = false;
  if (listeningToInventory) {
    // Must name the same object and method as the registration in Setup.
    GameUtil::UnregisterOnDataChanged<InventorySharedData>(
        INVENTORY_KEY, library::DataContainer<InventorySharedData>::Callback::From(this, &UseItemsUI::OnInventoryDataChanged),
        dataCenter().get());
    listeningToInventory = false;
  }
  if (cleanupCallback) {
    // The callback is moved out and the member emptied before the call, so the cleanup cannot be
    // run a second time through the member.
    const auto cleanup = std::move(cleanupCallback);
    cleanupCallback = nullptr;
    cleanup();
  }
  AshveldUI::TearDown();
}

// The flag is raised before the popups are closed, so a nested or repeated call does nothing.
// Repeats are normal: RefreshResourceProgress calls this on each data change once the target is
// reached.
void UseItemsUI::CloseWindow() {
  if (!isAlreadyClosing) {
    isAlreadyClosing = true;
    if (WindowUIStack* stack = Stack()) stack->CloseAll("Popup");
    AshveldUI::CloseWindow();
  }
  isAlreadyClosing = true;
}

// Reads the current quantity from the shared inventory. A missing data center, container or
// inventory counts as owning 0; the container is looked up first so that GetData is not asked for
// one that does not exist.
int64_t UseItemsUI::Owned(int32_t pType, int32_t pSubType) const {
  const auto& center = dataCenter();
  if (!center || !center->FindContainer(INVENTORY_KEY)) return 0;
  const auto inventory = center->GetData<InventorySharedData>(INVENTORY_KEY);
  return inventory ? inventory->GetObtainableQuantity(pType, pSubType) : 0;
}

// Rebuilds the whole list on each inventory change. The argument is ignored, since amounts are
// read through Owned. The steps are: choose the items for the mode, sort them, fill the entries,
// then redraw the progress.
void UseItemsUI::OnInventoryDataChanged(std::shared_ptr<InventorySharedData> /*pInventory*/) {
  const auto items = gameData() ? gameData()->Items() : nullptr;
  const auto store = gameData() ? gameData()->Store() : nullptr;
  if (!items) return;
  std::vector<ItemGameData::Item> list;
  bool byRarity = false;
  switch (mode) {
    case UseItemsMode::AddVIP: {
      // VIP mode registers no further listener, so its cleanup is empty.
      cleanupCallback = [] {};
      const data::ItemUseCase uses[] = {data::ItemUseCase::AddVipPoints};
      list = items->GetItemsForUses(uses);
      break;
    }
    case UseItemsMode::AddHeroXp: {
      SetupHero();
      const data::ItemUseCase uses[] = {data::ItemUseCase::AddHeroXP};
      for (const auto& item : items->GetItemsForUses(uses)) {
        // Hero items need a rarity, as the list is sorted by it. They are listed when the player
        // owns some or the main store sells them; an item with neither would have no usable
        // control.
        if (!item || !item->DisplayPackage || !item->DisplayPackage->HasKey("Rarity")) continue;
        const data::StoreGood* good = store ? store->GetStoreGood(item->ItemId) : nullptr;
        if (Owned(item->ObtainableType, item->ItemId) > 0 || (good != nullptr && good->InMainStore)) list.push_back(item);
      }
      byRarity = true;
      break;
    }
    case UseItemsMode::AddResource: {
      SetupResource();
      const data::ItemUseCase uses[] = {data::ItemUseCase::AddResource};
      // An item reference narrows the list to its resource; without one the subtype passed is 0.
      list = items->GetItemsForUses(itemReference ? itemReference->SubType : 0, uses);
      break;
    }
    default:
      throw std::out_of_range("UseItemsUI: unknown use mode " + std::to_string(static_cast<int32_t>(mode)));
  }
  // Null entries must go before sorting, because both comparisons dereference the items.
  std::erase(list, nullptr);
  if (byRarity) {
    // Highest rarity first.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return RarityOf(*a) > RarityOf(*b); });
  } else {
    // Owned items come first, and within both groups the lower item id leads. With items 3 (none
    // owned), 5 and 7 (both owned) the order is 5, 7, 3.
    std::sort(list.begin(), list.end(), [this](const auto& a, const auto& b) {
      const bool ownedA = Owned(a->ObtainableType, a->ItemId) != 0;
      const bool ownedB = Owned(b->ObtainableType, b->ItemId) != 0;
      if (ownedA != ownedB) return ownedA;
      return a->ItemId < b->ItemId;
    });
  }
  data::Obtainable gold{};
  if (const auto types = gameData()->GlobalTypeGameData()) gold = types->CreateObtainableFromGlobalTypes("Resource", "Gold", 0);
  const int64_t ownedGold = Owned(gold.Type, gold.SubType);
  if (UIArray* collection = itemCollection.Get()) {
    collection->Initialize();
    collection->MapData<ItemGameData::Item, UIModelContextBase>(list, [&](UIModelContextBase* pEntry, const ItemGameData::Item& pItem, int32_t) {
      if (pEntry == nullptr) return;
      const data::StoreGood* good = store ? store->GetStoreGood(pItem->ItemId) : nullptr;
      if (good == nullptr) return;
      // Removes what an earlier fill left behind. Otherwise an item that has since been bought
      // could keep its old "GoldCost".
      pEntry->ClearValues();
      pEntry->SetValue(MODEL_KEY_ITEM_ID, Value(pItem->ItemId));
      pEntry->SetContextData(Value::Record(pItem));
      // The display package is written first, so the window's own values below win if a key occurs
      // in both.
      if (pItem->DisplayPackage) pEntry->SetValues(&*pItem->DisplayPackage);
      const int64_t owned = Owned(pItem->ObtainableType, pItem->ItemId);
      pEntry->SetValue("Owned", Value(owned));
      // Each rebuild sets the count back to one, until the quantity slider writes a new one.
      pEntry->SetValue("ItemUseCount", Value(int32_t{1}));
      if (owned > 0) {
        pEntry->SetValue("UseButtonState", Value(std::string(USE_BUTTON_STATE)));
      } else if (good->InMainStore) {
        pEntry->SetValue("GoldCost", Value(good->Price));
        // The exact price is enough: with a price of 100, 100 gold offers the purchase and 99
        // shows the disabled control. This branch is reached just for items the player has none
        // of.
        pEntry->SetValue("UseButtonState", Value(std::string(ownedGold >= good->Price ? BUY_AND_USE_BUTTON_STATE : DISABLED_BUTTON_STATE)));
      }
    });
  }
  // Comes after the list is filled, because reaching the target closes the window from in here.
  if (mode == UseItemsMode::AddResource) RefreshResourceProgress();
  if (mode == UseItemsMode::AddHeroXp) RefreshHeroProgress();
}

void UseItemsUI::SetupResource() {
  cleanupCallback = [this] { ResourceCleanup(); };
  TargetResourceType = itemReference ? itemReference->SubType : 0;
  // OnInventoryDataChanged calls this on each change, so the flag keeps the user listener to a
  // single registration. The resource type above is set first because the listener's refresh reads
  // it.
  if (listeningToUser) return;
  listeningToUser = true;
  GameUtil::RegisterOnDataChanged<UserSharedData>(
      UserSharedData::KEY, library::DataContainer<UserSharedData>::Callback::From(this, &UseItemsUI::OnUserDataChanged), true,
      dataCenter().get());
}

void UseItemsUI::ResourceCleanup() {
  if (!listeningToUser) return;
  listeningToUser = false;
  GameUtil::UnregisterOnDataChanged<UserSharedData>(
      UserSharedData::KEY, library::DataContainer<UserSharedData>::Callback::From(this, &UseItemsUI::OnUserDataChanged),
      dataCenter().get());
}

void UseItemsUI::OnUserDataChanged(std::shared_ptr<UserSharedData> /*pUser*/) {
  if (mode == UseItemsMode::AddResource) RefreshResourceProgress();
}

// Shows how much of the target amount the player owns and closes the window once it is reached.
// Runs on inventory changes and on user data changes.
void UseItemsUI::RefreshResourceProgress() {
  // Handled apart because the division below needs a target above zero.
  if (target <= 0) {
    // Nothing to make up: a full bar, and the window has done its work.
    if (engine::Slider* bar = amountBar.Get()) bar->SetValue(1.0F);
    if (engine::Text* label = amountLabel.Get()) label->SetText(GameText::FormatGet("DIVIDE_SYMBOL", GameText::GetAmountStringOf(int64_t{0}), GameText::GetAmountStringOf(target)));
    CloseWindow();
    return;
  }
  // Capped at the target, so the bar never passes 1 and the comparison at the end can test for
  // equality. With a target of 2000, 1500 owned gives 0.75; 2500 owned counts as 2000, fills the
  // bar and closes the window.
  const int64_t amount = std::min(Owned(1, TargetResourceType), target);
  // Divided as doubles and narrowed to float afterwards, which keeps more precision for large
  // amounts.
  if (engine::Slider* bar = amountBar.Get()) bar->SetValue(static_cast<float>(static_cast<double>(amount) / static_cast<double>(target)));
  if (engine::Text* label = amountLabel.Get()) {
    label->SetText(GameText::FormatGet("DIVIDE_SYMBOL", GameText::GetAmountStringOf(amount), GameText::GetAmountStringOf(target)));
  }
  if (amount == target) CloseWindow();
}

void UseItemsUI::SetupHero() {
  cleanupCallback = [this] { HeroCleanup(); };
  // In this mode the 64-bit target carries the mercenary id in its low 32 bits; the casts drop the
  // upper half. It is set before the listener is registered, since the hero refresh looks the
  // mercenary up by it.
  mercID = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(target)));
  if (registeredToMercenaryChanges) return;
  registeredToMercenaryChanges = true;
  GameUtil::RegisterOnDataChanged<MercenarySharedData>(
      MercenarySharedData::KEY,
      library::DataContainer<MercenarySharedData>::Callback::From(this, &UseItemsUI::OnMercenaryDataChanged), true,
      dataCenter().get());
}

// Besides removing the listener this empties the main context, so a later opening in another mode
// does not show the previous hero's level and icon.
void UseItemsUI::HeroCleanup() {
  if (!registeredToMercenaryChanges) return;
  GameUtil::UnregisterOnDataChanged<MercenarySharedData>(
      MercenarySharedData::KEY,
      library::DataContainer<MercenarySharedData>::Callback::From(this, &UseItemsUI::OnMercenaryDataChanged),
      dataCenter().get());
  if (UIModelContextBase* main = mainContext.Get()) main->ClearValues();
  registeredToMercenaryChanges = false;
}

void UseItemsUI::OnMercenaryDataChanged(std::shared_ptr<MercenarySharedData> /*pMercenaries*/) {
  if (mode == UseItemsMode::AddHeroXp) RefreshHeroProgress();
}

// Shows the hero's level, icon and experience towards the next level. It combines the player's
// live mercenary, which has level and experience, with the game data row, which has the
// progression and display package.
void UseItemsUI::RefreshHeroProgress() {
  const auto& center = dataCenter();
  const auto roster = center && center->FindContainer(MercenarySharedData::KEY)
                          ? center->GetData<MercenarySharedData>(MercenarySharedData::KEY)
                          : nullptr;
  const auto live = roster ? roster->GetMercenaryInstance(mercID) : nullptr;
  const auto table = gameData() ? gameData()->Mercenaries() : nullptr;
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(mercID) : nullptr;
  const int32_t level = live ? live->Level() : 0;
  const data::MercenaryLevelData* levelRow = row != nullptr ? table->GetLevelDataFromProgessionId(row->ProgressionId, level) : nullptr;
  engine::Slider* bar = amountBar.Get();
  engine::Text* label = amountLabel.Get();
  UIModelContextBase* main = mainContext.Get();
  // An unknown hero or level shows a full bar without text and drops the hero's values. Past this
  // check the table and row are also known to exist, since a level row cannot be found without
  // them.
  if (levelRow == nullptr || !live) {
    if (bar != nullptr) bar->SetValue(1.0F);
    if (label != nullptr) label->SetText(std::string());
    if (main != nullptr) {
      main->ClearValue("MercLevel");
      main->ClearValue("MercDisplay");
    }
    return;
  }
  // At the highest level there is no next level to measure against, so the bar is full and the
  // label empty.
  if (level >= table->GetMaxLevelFromMerc(*row)) {
    if (bar != nullptr) bar->SetValue(1.0F);
    if (label != nullptr) label->SetText(std::string());
  } else {
    const int64_t next = levelRow->expForNextLevel;
    // A next level that costs 0 gives an empty bar instead of a division by zero. Otherwise 150
    // experience out of 600 gives 0.25.
    const float ratio = next == 0 ? 0.0F : static_cast<float>(live->Experience()) / static_cast<float>(next);
    if (bar != nullptr) bar->SetValue(ratio);
    if (label != nullptr) {
      label->SetText(GameText::FormatGet("DIVIDE_SYMBOL", GameText::GetAmountStringOf(live->Experience()), GameText::GetAmountStringOf(next)));
    }
  }
  if (main != nullptr) {
    main->SetValue("MercLevel", Value(level));
    // Without a display package an empty dictionary is written, which replaces the one shown
    // before.
    main->SetValue("MercDisplay", row->DisplayPackage ? Value(UIModelContextBase::ToDisplayableType(*row->DisplayPackage))
                                                      : Value::NewDictionary());
  }
}

void UseItemsUI::OnUseButton(UIModelContextBase* pContext) {
  int32_t itemId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey(MODEL_KEY_ITEM_ID, itemId, true)) return;
  OnUseItem(itemId, 1);
}

// Uses the count that OnMultiUseQuantitySelected or the list fill left in the entry. If none is
// found, count keeps its initial 1.
void UseItemsUI::OnMultiUseButton(UIModelContextBase* pContext) {
  int32_t itemId = 0;
  int32_t count = 1;
  if (pContext == nullptr || !pContext->SearchWithKey(MODEL_KEY_ITEM_ID, itemId, true)) return;
  pContext->SearchWithKey("ItemUseCount", count, true);
  OnUseItem(itemId, count);
}

// Stores the slider's value in the entry's model, where OnMultiUseButton reads it. The model is
// reached through the slider's maximum view; without that view or model the selection is ignored.
void UseItemsUI::OnMultiUseQuantitySelected(engine::Slider* pSlider) {
  if (pSlider == nullptr) return;
  auto* view = pSlider->GetComponent<UIModelSliderMaximumView>();
  UIModelContextBase* model = view != nullptr ? view->GetModelBase() : nullptr;
  if (model == nullptr) return;
  model->SetValue("ItemUseCount", Value(static_cast<int32_t>(pSlider->value())));
}

void UseItemsUI::OnUseItem(int32_t pItemId, int32_t pCount) {
  if (mode == UseItemsMode::AddHeroXp) {
    UseHeroExperience(pItemId, pCount);
    return;
  }
  // One item per press in the resource and VIP modes, whatever the entry's count.
  if (inventoryManager) inventoryManager->UseItem(pItemId, 1);
}

// Plays the use of the items through on a simulated mercenary first and then asks the manager for
// just the number that went through. The live mercenary supplies the starting level and
// experience.
void UseItemsUI::UseHeroExperience(int32_t pItemId, int32_t pCount) {
  const auto items = gameData() ? gameData()->Items() : nullptr;
  // The cast gives null for an item that is not an amount item, which then ends in the warning
  // below like an unknown id.
  const auto item = items ? std::dynamic_pointer_cast<const data::PlayerAmountItemData>(items->GetItem(pItemId)) : nullptr;
  const auto table = gameData()->Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(mercID) : nullptr;
  const auto& center = dataCenter();
  const auto roster = center && center->FindContainer(MercenarySharedData::KEY)
                          ? center->GetData<MercenarySharedData>(MercenarySharedData::KEY)
                          : nullptr;
  const auto live = roster ? roster->GetMercenaryInstance(mercID) : nullptr;
  if (!item || row == nullptr || !live) {
    Debug::LogWarning(LOG_FILTER, "Experience item " + std::to_string(pItemId) + " or mercenary " + std::to_string(mercID) + " is unknown.");
    return;
  }
  SimMercenary simulated(*row, live->Level(), *gameData(), live.get(), false);
  // The simulation must start from the experience already gained, or it would level up later than
  // the real hero.
  simulated.exp = live->Experience();
  int32_t completed = 0;
  if (conditionEvaluator) {
    MercenaryLevelConditions conditions(*conditionEvaluator, *gameData(), nullptr);
    for (int32_t i = 0; i < pCount; ++i) {
      // Taken afresh from the item on each pass, so each simulated use starts with the full amount
      // whatever AddExp does to its argument.
      int64_t amount = item->Amount;
      std::string failure;
      simulated.AddExp(amount, *gameData(), conditions, failure);
      // The first refusal ends the run and its text is shown to the player. If five are requested
      // and the third is refused, completed is 2 and two items are used.
      if (!failure.empty()) {
        if (notificationPlayer) notificationPlayer->PlayNotificationRaw(failure, std::nullopt, true);
        break;
      }
      ++completed;
    }
  } else {
    // Without an evaluator the level conditions cannot be tested here, so the full count is
    // requested.
    completed = pCount;
  }
  if (mercenaryManager) mercenaryManager->AddExperience(mercID, pItemId, completed);
}

// Buys one item for gold and uses it once the purchase has succeeded. The item id is copied into
// the callbacks, so a list rebuilt in the meantime does not change which item is used.
void UseItemsUI::OnUseButtonWithGold(UIModelContextBase* pContext) {
  int32_t itemId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey(MODEL_KEY_ITEM_ID, itemId, true)) return;
  const auto store = gameData() ? gameData()->Store() : nullptr;
  const data::StoreGood* good = store ? store->GetStoreGood(itemId) : nullptr;
  if (good == nullptr) return;
  // The gold is tested before anything is requested; a failed test ends the press here.
  if (!TransactionUtil::TestTransaction(std::string("Gold"), static_cast<int64_t>(good->Price), true)) return;
  if (!storeManager) return;
  const auto purchase = storeManager->BuyItemRequest(itemId, 1, "Gold");
  if (!purchase) return;
  // The reply arrives later, when this window may be gone. The callback therefore holds an engine
  // reference it can test, not a plain pointer.
  engine::Ref<UseItemsUI> self(this);
  const uint64_t session = setupCount;
  purchase
      ->ThenRunInMainThread([self, itemId, session] {
        // A purchase that ends after the window was torn down uses nothing.
        UseItemsUI* window = self.Get();
        // The count check covers a window object that was torn down and set up again: started
        // under opening 3 and answered under 4, the purchase uses nothing, though isOpen is true
        // again.
        if (window == nullptr || window->IsDestroyed() || !window->isOpen || window->setupCount != session) return;
        window->OnUseItem(itemId, 1);
      })
      ->RecoverInMainThreadWith([itemId](std::exception_ptr) {
        Debug::Log(LOG_FILTER, "The purchase of item " + std::to_string(itemId) + " ended without success; nothing is used.");
      });
}

}  // namespace vyk::quillon
