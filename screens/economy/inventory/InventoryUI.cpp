/*
 * Shows the player's items as one list at a time, with tabs that choose the provider, a sorter,
 * and a breakdown mode in which rows can be ticked. BuildTemplate creates the named children,
 * Setup finds them again by name and subscribes to the provider, the sorter and the filter tree.
 * Their events lead to RefreshItemDisplay, which filters, sorts and maps the current provider's
 * rows into the layout named after its class. Ticks are kept by uid in selectedItemIDs, apart from
 * the reused rows, and ScreenStates decides whether they may change.
 */
#include "screens/economy/inventory/InventoryUI.h"

#include "screens/economy/inventory/ItemDetailsPopup.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/SortUI.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UIFilterTree.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "data/text/GameText.h"
#include "platform/engine/Button.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryDataProviders.h"
#include "screens/economy/inventory/ItemSelectorUI.h"
#include "screens/economy/inventory/JunkInventoryDataProvider.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

template <class T>
T* Part(const engine::Component& pWindow, const char* pName) {
  // Gives null both when the child is missing and when it lacks the component, so users of the
  // result need one check for both cases.
  engine::Transform* found = pWindow.transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The toggle of the current state object of an entry's stateful object.
engine::Toggle* CurrentToggle(engine::GameObject* pEntry) {
  // Only the toggle state's object has a toggle below it. For a row in its default or selected
  // state the result is therefore null, and a null check in a caller also answers whether the row
  // is in the breakdown look.
  auto* states = pEntry != nullptr ? pEntry->GetComponent<StatefulObject>() : nullptr;
  const StatefulObject::StateEntry* state = states != nullptr ? states->GetCurrentState() : nullptr;
  engine::GameObject* object = state != nullptr ? state->StateObject.Get() : nullptr;
  return object != nullptr ? object->GetComponentInChildren<engine::Toggle>(true) : nullptr;
}

std::string UidOf(UIModelContextBase* pContext) {
  // Stays empty for a null context. RefreshItemDisplay and SelectAllItems both take an empty
  // result to mean that the row cannot be selected.
  std::string uid;
  if (pContext != nullptr) pContext->SearchWithKey(InventoryUI::UID_KEY, uid, false);
  return uid;
}

// An entry of a provider's layout: a model context with a default state and a toggle state; its
// button selects it through the window's selector, its toggle ticks it in the breakdown mode.
void BuildEntry(engine::GameObject* pList, bool pGear) {
  engine::GameObject* item = Child(pList, "Item");
  auto* context = item->AddComponent<SceneModelContext>();
  engine::GameObject* plain = Child(item, "DefaultState");
  engine::GameObject* ticked = Child(item, InventoryUI::TOGGLE_STATE_NAME);
  // The new toggle value is ignored here, because SetItemSelected reads it back from the row's
  // current toggle. The window is looked up when the toggle changes, since it is added to the root
  // after the entries are built.
  Child(ticked, "Toggle")->AddComponent<engine::Toggle>()->onValueChanged.AddPersistentListener(
      context, [](UIModelContextBase& pContext, bool) {
        if (auto* window = pContext.gameObject()->GetComponentInParent<InventoryUI>(true)) window->SetItemSelected(&pContext);
      });
  auto* states = item->AddComponent<StatefulObject>();
  // These names are a contract: RefreshItemDisplay and SetEntriesState switch rows by the toggle
  // state's name, and go back through the default name set below.
  states->stateEntries = {{"DefaultState", plain}, {InventoryUI::TOGGLE_STATE_NAME, ticked},
                          {ItemSelectorUI::SELECTED_STATE, Child(item, ItemSelectorUI::SELECTED_STATE)}};
  states->defaultStateName = "DefaultState";
  // The condition badge: "True" (with "ConditionReason") while the item's condition fails.
  engine::GameObject* badge = Child(item, InventoryUI::CONDITION_BADGE_NAME);
  auto* badgeStates = badge->AddComponent<StatefulObject>();
  badgeStates->stateEntries = {{"False", Child(badge, "False")}, {"True", Child(badge, "True")}};
  badgeStates->defaultStateName = "False";
  auto* details = badge->AddComponent<ItemDetailsPopup>();
  // The badge gets the item's context, since it has none of its own, and its own states, so that
  // it changes without touching the row's state.
  details->modelContext = context;
  details->statefulObject = badgeStates;
  // What the entry shows: its item's name and icon (the entry's display package) and how many the
  // player owns (the junk list's "quantity"), or for a gear piece its level and whether a
  // mercenary wears it; none of them takes the taps meant for the entry.
  for (const auto& [name, key] : {std::pair{InventoryUI::ENTRY_NAME, "Display/LocNameReference"},
                                  pGear ? std::pair{InventoryUI::ENTRY_LEVEL, "Level"} : std::pair{InventoryUI::ENTRY_COUNT, "quantity"}}) {
    engine::GameObject* holder = Child(item, name);
    auto* label = holder->AddComponent<UIModelLabelView>();
    label->Key = key;
    label->TextComponent = holder->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
  }
  if (pGear) {
    // Its look as worn or not ("IsEquipped": "IsEquipped" or "NotEquipped").
    engine::GameObject* equipped = Child(item, InventoryUI::ENTRY_EQUIPPED);
    auto* worn = equipped->AddComponent<UIModelStateView>();
    worn->Key = "IsEquipped";
    auto* wornStates = equipped->AddComponent<StatefulObject>();
    wornStates->stateEntries = {{"NotEquipped", Child(equipped, "NotEquipped")}, {"IsEquipped", Child(equipped, "IsEquipped")}};
    wornStates->defaultStateName = "NotEquipped";
    // Joins the view, which reads the key, to the states that it switches; the state names must
    // equal the values of that key.
    worn->StateComponent = wornStates;
  }
  engine::GameObject* icon = Child(item, InventoryUI::ENTRY_ICON);
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "Display/Icon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  iconView->ImageComponent->SetRaycastTarget(false);
  buttonwiring::AddButton(Child(item, "Select"))->onClick.AddPersistentListener(context, [](UIModelContextBase& pContext) {
    auto* window = pContext.gameObject()->GetComponentInParent<InventoryUI>(true);
    // The selector is not a parent of the row, so it is reached by way of the window. Without a
    // window or selector the press does nothing.
    auto* selector = window != nullptr ? window->GetComponentInChildren<ItemSelectorUI>(true) : nullptr;
    if (selector != nullptr) selector->SetSelected(pContext.gameObject());
  });
}

}  // namespace

// Only the base is copied. The class's own members start at their defaults, so a copy shares
// neither the provider nor listener ids with its source and needs its own Setup before it shows
// anything.
InventoryUI::InventoryUI(const InventoryUI& pOther) : Cloneable(pOther) {}

InventoryUI::~InventoryUI() {
  // The provider is shared and may live longer than the window, and its listener calls through a
  // raw this. TearDown leaves the pointer null, which makes this a no-op after a normal close.
  if (currentDataProvider) currentDataProvider->OnDisplayDataUpdated.RemoveListener(providerListener);
}

// Setup looks up "TitleBar", "LayoutStates", "Sort", "ScreenStates" and "FilterTree" by these
// exact names. Renaming one of them leaves the matching reference null, and the code that uses it
// is then skipped without an error.
void InventoryUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);

  engine::GameObject* layouts = Child(pRoot, "LayoutStates");
  auto* layoutStates = layouts->AddComponent<StatefulObject>();
  // Each name must equal what ClassNameOf returns for the provider, because RefreshItemDisplay
  // uses that string as the layout state.
  for (const char* provider : {JunkInventoryDataProvider::CLASS_NAME, "GearInventoryDataProvider"}) {
    engine::GameObject* state = Child(layouts, provider);
    engine::GameObject* list = Child(state, "List");
    // The string_view makes this a comparison of text, not of addresses. The junk layout gives
    // false and gets the count label; any other name gives true and gets the level label and the
    // worn look.
    BuildEntry(list, std::string_view(provider) != JunkInventoryDataProvider::CLASS_NAME);
    list->AddComponent<UIArray>();
    layoutStates->stateEntries.push_back({provider, state});
  }
  // Until the first refresh sets a state, this is the layout that CurrentList is meant to find.
  layoutStates->defaultStateName = JunkInventoryDataProvider::CLASS_NAME;

  engine::GameObject* sort = Child(pRoot, "Sort");
  engine::GameObject* options = Child(sort, "Options");
  engine::GameObject* option = Child(options, "Option");
  auto* optionContext = option->AddComponent<SceneModelContext>();
  option->AddComponent<engine::Toggle>();
  (void)optionContext;
  // The option's name.
  engine::GameObject* optionName = Child(option, SORT_OPTION_NAME);
  auto* optionLabel = optionName->AddComponent<UIModelLabelView>();
  optionLabel->Key = "SortName";
  optionLabel->TextComponent = optionName->AddComponent<engine::Text>();
  optionLabel->TextComponent->SetRaycastTarget(false);
  options->AddComponent<UIArray>();
  sort->AddComponent<SortUI>();

  engine::GameObject* screens = Child(pRoot, "ScreenStates");
  auto* screenStates = screens->AddComponent<StatefulObject>();
  engine::GameObject* plainScreen = Child(screens, "DefaultState");
  engine::GameObject* breakdownScreen = Child(screens, SCREEN_STATE_BREAKDOWN);
  screenStates->stateEntries = {{"DefaultState", plainScreen}, {SCREEN_STATE_BREAKDOWN, breakdownScreen}};
  screenStates->defaultStateName = "DefaultState";
  // The screen's controls: in the default screen the way into the breakdown and the manage
  // options' toggle; in the breakdown the ticking of every entry and the way back.
  const auto wire = [screenStates](engine::GameObject* pParent, const char* pName, void (InventoryUI::*pAction)()) {
    // The button stores a pointer to the member function and finds the window through the parents
    // of the screen states when pressed. It cannot hold the window itself, which does not exist
    // yet at this point.
    buttonwiring::AddButton(Child(pParent, pName))->onClick.AddPersistentListener(screenStates, [pAction](StatefulObject& pStates) {
      if (auto* window = pStates.gameObject()->GetComponentInParent<InventoryUI>(true)) (window->*pAction)();
    });
  };
  wire(plainScreen, BREAKDOWN_BUTTON, &InventoryUI::ShowBreakdownState);
  Child(plainScreen, MANAGE_OPTIONS_TOGGLE)->AddComponent<engine::Toggle>()->onValueChanged.AddPersistentListener(
      screenStates, [](StatefulObject& pStates, bool pIsOn) {
        // Unlike the wired buttons, this one passes its value on, because the window reacts only
        // to switching on.
        if (auto* window = pStates.gameObject()->GetComponentInParent<InventoryUI>(true)) window->OnManageOptionsToggled(pIsOn);
      });
  wire(breakdownScreen, SELECT_ALL_BUTTON, &InventoryUI::SelectAllItems);
  wire(breakdownScreen, DEFAULT_STATE_BUTTON, &InventoryUI::SetScreenToDefaultState);

  engine::GameObject* filters = Child(pRoot, "FilterTree");
  engine::GameObject* tabs = Child(filters, "Tabs");
  engine::GameObject* tab = Child(tabs, "Tab");
  tab->AddComponent<SceneModelContext>();
  // The tab's name (its filter's text id).
  engine::GameObject* tabName = Child(tab, TAB_NAME);
  auto* tabLabel = tabName->AddComponent<UIModelLabelView>();
  tabLabel->Key = "TabName";
  tabLabel->TextComponent = tabName->AddComponent<engine::Text>();
  tabLabel->TextComponent->SetRaycastTarget(false);
  engine::GameObject* on = Child(tab, "On");
  engine::GameObject* off = Child(tab, "Off");
  auto* tabStates = tab->AddComponent<StatefulObject>();
  tabStates->stateEntries = {{"On", on}, {"Off", off}};
  // A press on a tab selects it: the window shows the list of that tab's kind.
  UIFilterTree::SelectOnPress(buttonwiring::AddButton(tab)->onClick, tab->transform());
  auto* tabRow = tabs->AddComponent<UIArray>();
  auto* tree = filters->AddComponent<UIFilterTree>();
  tree->FilterSetupJson = R"({"subFilters":[{"ID":"GEAR_TAB","filterTag":"Gear"},{"ID":"JUNK_TAB","filterTag":"Junk"}]})";
  // One group for the single row of tabs. Setup replaces it with the arrays it finds below the
  // tree, so rows added to the template later are picked up there.
  tree->FilterGroups = {engine::Ref<UIArray>(tabRow)};

  Child(pRoot, "Selector")->AddComponent<ItemSelectorUI>();
  // Added when the whole tree stands; the handlers above search for it only when they are
  // triggered.
  pRoot->AddComponent<InventoryUI>();
}

void InventoryUI::RegisterScene() {
  engine::SceneManager::RegisterScene(InventoryUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(InventoryUIData::SCENE_NAME));
  });
}

// Follows the layout state to its object and that object's array, giving null if a link is
// missing. The answer changes whenever RefreshItemDisplay switches the layout, so it should be
// fetched anew and not kept.
UIArray* InventoryUI::CurrentList() const {
  StatefulObject* layouts = LayoutStates.Get();
  const StatefulObject::StateEntry* state = layouts != nullptr ? layouts->GetCurrentState() : nullptr;
  engine::GameObject* object = state != nullptr ? state->StateObject.Get() : nullptr;
  return object != nullptr ? object->GetComponentInChildren<UIArray>(true) : nullptr;
}

void InventoryUI::Setup(InventoryUIData& pData) {
  // Names are turned into providers only if no ready ones were handed over. The result is stored
  // in the window data, so a second Setup with the same data takes the existing providers and
  // makes no new ones.
  if (pData.DataProviders.empty() && !pData.providers.empty()) {
    pData.DataProviders = InventoryDataProviders::MakeAll(pData.providers);
  }
  if (pData.DataProviders.empty()) return;
  Title = Part<TitleBar>(*this, "TitleBar");
  LayoutStates = Part<StatefulObject>(*this, "LayoutStates");
  SortModule = Part<SortUI>(*this, "Sort");
  ScreenStates = Part<StatefulObject>(*this, "ScreenStates");
  FilterTree = Part<UIFilterTree>(*this, "FilterTree");
  TabGroups.clear();
  if (UIFilterTree* tree = FilterTree.Get()) {
    // Collects all arrays below the tree, each taken as a row of tabs; they are initialised
    // further down, before the tree's own Setup.
    for (UIArray* row : tree->gameObject()->GetComponentsInChildren<UIArray>(true)) TabGroups.emplace_back(row);
    tree->FilterGroups = TabGroups;
  }
  // Forgets the filters of an earlier showing; otherwise the first tab choice could equal the
  // cached one and be ignored by OnFilterChange.
  cachedActiveFilters.clear();
  // Drops a provider left from an earlier Setup together with its listener. The loop below can
  // then take the first usable one, as it assigns a provider only while there is none.
  SetDataProvider(nullptr);
  dataProviders.clear();
  for (const auto& provider : pData.DataProviders) {
    if (!provider) continue;
    // Must come before SetDataProvider, which asks the provider for its sort options. With a null,
    // a junk and a gear provider in that order, the null is skipped, junk becomes current and gear
    // is set up and kept for its tab.
    if (!provider->IsSetup()) provider->Setup(dataCenter(), gameData());
    dataProviders.push_back(provider);
    if (!currentDataProvider) SetDataProvider(provider);
  }
  SetTitleForDefaultState();
  itemSelector = GetComponentInChildren<ItemSelectorUI>(true);
  screenContext = GetComponent<UIModelContextBase>();
  if (SortModule) {
    // Also covers a window with no usable provider: SetDataProvider(nullptr) returns at once when
    // none was current, so the sorter would otherwise never be told that it has no options.
    SortModule->Setup(currentDataProvider ? currentDataProvider->SortOptions() : nullptr);
    if (auto* states = SortModule->GetComponent<StatefulObject>()) states->SetToDefaultState();
    // Added after the sorter's Setup, so an event raised while it is being prepared does not draw
    // the list early.
    sortListener = SortModule->SortChangedEvent.AddListener([this] { OnSortChanged(); });
  }
  if (ScreenStates) ScreenStates->SetToDefaultState();
  for (const auto& row : TabGroups) {
    if (UIArray* array = row.Get()) array->Initialize();
  }
  if (UIFilterTree* tree = FilterTree.Get()) {
    tree->Setup();
    // Likewise added after the tree's Setup. The first list comes from the provider chosen above,
    // and later tab changes arrive through this listener.
    filterListener = tree->OnFilterUpdate.AddListener([this] { OnFilterChange(); });
  }
  // Draws with everything in place: the selector, the context, the sorter and the tree are all
  // read by this call.
  RefreshItemDisplay(true);
  AshveldUI::Setup(pData);
}

void InventoryUI::SetTitleForDefaultState() {
  // In the default screen the bar's action closes the window; ShowBreakdownState replaces it for
  // as long as the breakdown is shown.
  if (TitleBar* bar = Title.Get()) bar->SetData(GameText::Get(TITLE), [this] { CloseWindow(); });
}

void InventoryUI::Unsubscribe() {
  // Needs currentDataProvider still set, so TearDown calls this before letting the pointer go. The
  // ids are zeroed so that an old one is not used again.
  if (currentDataProvider) currentDataProvider->OnDisplayDataUpdated.RemoveListener(providerListener);
  providerListener = 0;
  if (SortUI* sort = SortModule.Get()) sort->SortChangedEvent.RemoveListener(sortListener);
  sortListener = 0;
  if (UIFilterTree* tree = FilterTree.Get()) tree->OnFilterUpdate.RemoveListener(filterListener);
  filterListener = 0;
}

void InventoryUI::TearDown() {
  // All providers are purged, not just the current one, since Setup set up every one of them for
  // the tabs.
  for (const auto& provider : dataProviders) provider->Purge();
  Unsubscribe();
  currentDataProvider.reset();
  dataProviders.clear();
  AshveldUI::TearDown();
}

void InventoryUI::SetDataProvider(const std::shared_ptr<ItemListDataProvider>& pProvider) {
  // Choosing the provider already shown changes nothing, so its listener is never added a second
  // time and the sorter keeps its state.
  if (pProvider == currentDataProvider) return;
  if (currentDataProvider) currentDataProvider->OnDisplayDataUpdated.RemoveListener(providerListener);
  providerListener = 0;
  currentDataProvider = pProvider;
  if (!pProvider) {
    // Without a provider there is nothing to sort by, so the old options are taken away.
    if (SortUI* sort = SortModule.Get()) sort->Setup(nullptr);
    return;
  }
  providerListener = pProvider->OnDisplayDataUpdated.AddListener([this] { OnDataChanged(); });
  // Each provider brings its own sort options. The rows are not redrawn here; the caller refreshes
  // once it has finished its other changes.
  if (SortUI* sort = SortModule.Get()) sort->Setup(pProvider->SortOptions());
}

void InventoryUI::OnDataChanged() {
  // Set before the refresh, which reads the screen state to decide whether rows get toggles. New
  // data therefore appears as plain rows, even if it arrives during the breakdown.
  if (ScreenStates) ScreenStates->SetToDefaultState();
  RefreshItemDisplay(false);
}

void InventoryUI::OnFilterChange() {
  UIFilterTree* tree = FilterTree.Get();
  // The tree may report an update without a real change; comparing with the cached filters avoids
  // switching and redrawing for nothing.
  if (tree == nullptr || tree->ActiveFilters() == cachedActiveFilters) return;
  cachedActiveFilters = tree->ActiveFilters();
  for (const std::string& filter : cachedActiveFilters) {
    if (filter.empty()) continue;
    // The first active filter that equals a provider's DataType wins and the rest are not looked
    // at. With the filters "" and "Junk", the empty one is skipped and a provider whose DataType
    // is "Junk" is chosen. If none matches, the current list stays.
    const auto found = std::find_if(dataProviders.begin(), dataProviders.end(),
                                    [&](const auto& pProvider) { return pProvider->DataType() == filter; });
    if (found == dataProviders.end()) continue;
    SetDataProvider(*found);
    // Leaves the breakdown before drawing, so the new tab starts with plain rows.
    if (ScreenStates) ScreenStates->SetToDefaultState();
    RefreshItemDisplay(true);
    return;
  }
}

void InventoryUI::RefreshItemDisplay(bool pPlayTween) {
  if (ItemSelectorUI* selector = itemSelector.Get()) selector->ClearSelected();
  if (!currentDataProvider || currentDataProvider->FormattedDisplayData().empty()) return;
  ItemListDataProvider::DisplayList list = currentDataProvider->FormattedDisplayData();
  // Filtering comes first, so the sorter orders only the rows that remain, and the row index
  // counts the filtered, sorted list.
  if (UIFilterTree* tree = FilterTree.Get()) tree->Filter(list);
  if (SortUI* sort = SortModule.Get()) sort->Sort(list);
  const std::string state = InventoryDataProviders::ClassNameOf(*currentDataProvider);
  if (UIModelContextBase* screen = screenContext.Get()) screen->SetValue(SCREEN_STATE_KEY, Value(state));
  StatefulObject* layouts = LayoutStates.Get();
  if (layouts == nullptr) return;
  layouts->SetState(state);
  const StatefulObject::StateEntry* current = layouts->GetCurrentState();
  engine::GameObject* object = current != nullptr ? current->StateObject.Get() : nullptr;
  if (object == nullptr) return;
  // Switching the layout off here and on again at the end makes it activate afresh. Tab changes
  // and the first showing ask for this, data updates do not. Nothing in between leaves the method,
  // so the layout cannot stay switched off.
  if (pPlayTween) object->SetActive(false);
  if (UIArray* array = object->GetComponentInChildren<UIArray>(true)) {
    // Read once before mapping, so all rows of one pass get the same look.
    const bool breakdown = ScreenStates && ScreenStates->CurrentStateName() == SCREEN_STATE_BREAKDOWN;
    array->Initialize();
    array->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
        list, [&](UIModelContextBase* pEntry, const library::ValueDictionaryPtr& pValues, int32_t pIndex) {
          if (pEntry == nullptr) return;
          // Clears what the reused row showed before, since the new dictionary may lack some of
          // its keys. The index is written last, so it wins over an equal key in the item's
          // values.
          pEntry->ClearValues();
          if (pValues) pEntry->SetValues(pValues);
          pEntry->SetValue(LIST_INDEX_KEY, Value(pIndex));
          auto* states = pEntry->GetComponent<StatefulObject>();
          if (states == nullptr) return;
          if (!breakdown) {
            states->SetToDefaultState();
            return;
          }
          // Must come before CurrentToggle below, which searches only the object of the current
          // state and would find no toggle in the default one.
          states->SetState(TOGGLE_STATE_NAME);
          // A pooled row keeps the tick of the entry it showed before: an entry without a uid
          // is never selected, so its tick goes off.
          const std::string uid = UidOf(pEntry);
          if (engine::Toggle* toggle = CurrentToggle(pEntry->gameObject())) {
            // The tick comes from the uid list, so it follows the item when sorting moves it to
            // another row. With "a" and "b" selected, a row now showing "b" is ticked and one
            // showing "c" is not. Should this change trigger SetItemSelected, the context already
            // holds the new uid, so the list stays as it was.
            toggle->SetIsOn(!uid.empty() && std::find(selectedItemIDs.begin(), selectedItemIDs.end(), uid) != selectedItemIDs.end());
          }
        });
  }
  object->SetActive(true);
}

void InventoryUI::SetEntriesState(bool pBreakdown) {
  // Changes the look of the rows already there, without mapping the data again; their values and
  // order stay.
  UIArray* list = CurrentList();
  if (list == nullptr) return;
  for (engine::GameObject* entry : list->GetItems()) {
    auto* states = entry != nullptr ? entry->GetComponent<StatefulObject>() : nullptr;
    if (states == nullptr) continue;
    if (pBreakdown) {
      states->SetState(TOGGLE_STATE_NAME);
    } else {
      states->SetToDefaultState();
    }
  }
}

void InventoryUI::ShowBreakdownState() {
  // The screen state goes first, because SetItemSelected ignores ticks until it reads the
  // breakdown state.
  if (ScreenStates) ScreenStates->SetState(SCREEN_STATE_BREAKDOWN);
  SetEntriesState(true);
  if (TitleBar* bar = Title.Get()) {
    // The bar's action now leads back to the default screen; after using it once,
    // SetTitleForDefaultState makes it close the window again.
    bar->SetData(GameText::Get(TITLE), [this] {
      if (ScreenStates) ScreenStates->SetToDefaultState();
      SetTitleForDefaultState();
    });
  }
}

void InventoryUI::SetItemSelected(UIModelContextBase* pContext) {
  // Toggles can also change outside the breakdown, for example while rows are reused; such changes
  // must not alter the selection.
  if (!ScreenStates || ScreenStates->CurrentStateName() != SCREEN_STATE_BREAKDOWN || pContext == nullptr) return;
  const std::string uid = UidOf(pContext);
  engine::Toggle* toggle = CurrentToggle(pContext->gameObject());
  if (toggle == nullptr) return;
  const auto found = std::find(selectedItemIDs.begin(), selectedItemIDs.end(), uid);
  // Brings the list into line with the toggle and does not flip an entry. With "a" selected,
  // ticking "b" gives "a" and "b", a repeated report of "b" changes nothing, and unticking "a"
  // leaves "b".
  if (toggle->isOn()) {
    if (found == selectedItemIDs.end()) selectedItemIDs.push_back(uid);
  } else if (found != selectedItemIDs.end()) {
    selectedItemIDs.erase(found);
  }
}

void InventoryUI::SelectAllItems() {
  UIArray* list = CurrentList();
  if (list == nullptr) return;
  // Goes through the rows of the current layout's list, so items that the filter removed are not
  // selected with them.
  for (engine::GameObject* entry : list->GetItems()) {
    auto* context = entry != nullptr ? entry->GetComponent<UIModelContextBase>() : nullptr;
    const std::string uid = UidOf(context);
    // Also catches a null entry: it gives a null context, and that gives an empty uid.
    if (uid.empty()) continue;
    if (engine::Toggle* toggle = CurrentToggle(entry)) toggle->SetIsOn(true);
    // Searched after the toggle is set, because that change may already have added the uid through
    // SetItemSelected. Checking earlier and adding here could enter it twice.
    if (std::find(selectedItemIDs.begin(), selectedItemIDs.end(), uid) == selectedItemIDs.end()) selectedItemIDs.push_back(uid);
  }
}

void InventoryUI::SetScreenToDefaultState() {
  // Done before the rows change, so from here on toggle events no longer edit the selection that
  // is cleared below.
  if (ScreenStates) ScreenStates->SetToDefaultState();
  SetEntriesState(false);
  selectedItemIDs.clear();
  SetTitleForDefaultState();
}

void InventoryUI::OnManageOptionsToggled(bool pIsOn) {
  // Switching the options off needs no work. Switching them on drops both kinds of selection, the
  // highlighted row and the ticked uids, and returns the rows to their plain look.
  if (!pIsOn) return;
  if (ItemSelectorUI* selector = itemSelector.Get()) selector->ClearSelected();
  SetEntriesState(false);
  selectedItemIDs.clear();
}

std::vector<engine::Transform*> InventoryUI::GetSelectedItemsList() const {
  // Built from the toggles on the rows and not from selectedItemIDs, so the two can differ: with
  // three uids selected and a filter that leaves one of them in the list, one transform is
  // returned. Outside the toggle state the result is empty. The transforms belong to reused rows,
  // so use them before the next refresh gives those rows other items.
  std::vector<engine::Transform*> selected;
  UIArray* list = CurrentList();
  if (list == nullptr) return selected;
  for (engine::GameObject* entry : list->GetItems()) {
    engine::Toggle* toggle = CurrentToggle(entry);
    // A toggle was found, so entry is not null here; CurrentToggle returns null for a null entry.
    if (toggle != nullptr && toggle->isOn()) selected.push_back(entry->transform());
  }
  return selected;
}

}  // namespace vyk::quillon
