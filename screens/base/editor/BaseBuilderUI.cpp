/*
 * Builds the base editor's window tree in code and runs the window on top of it. BuildTemplate
 * creates objects that the accessors later find by name. Setup wires the cursor, states, filter
 * tree and scene tap override, and DelayedStartup then creates the data provider and fills the
 * tray. Buttons, tray taps and scene taps end up at the state machine's current state.
 * RefreshDisplay carries the provider's entries through filter and sort into the tray, on data
 * changes as well as filter changes. CloseWindow and TearDown undo the shared hooks, graph meshes
 * and cursor.
 */
#include "screens/base/editor/BaseBuilderUI.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

#include "assets/input/CameraFacing.h"
#include "app/runtime/GameContainer.h"
#include "base/MainHUDData.h"
#include "base/PlayerBaseBuilding.h"
#include "base/SceneObjectInputHandler.h"
#include "base/editor/BaseBuilderCollider.h"
#include "base/editor/GraphMap.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/IMoveableObject.h"
#include "base/scene/PlayerBaseBuildingInputHandler.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "binding/context/SceneModelContext.h"
#include "core/IMainLoopUtility.h"
#include "core/StringFormat.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Physics.h"
#include "records/BuildingDataStorage.h"
#include "screens/base/editor/BaseBuilderCursor.h"
#include "screens/base/editor/BaseBuilderItemUI.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelStateViews.h"
#include "platform/engine/Text.h"
#include "screens/economy/ShownValues.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/base/BuildingUpgradeRequirementsUI.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "records/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/base/LevelStatRows.h"
#include "screens/base/editor/BaseBuildingInventoryDataProvider.h"
#include "screens/economy/inventory/InventoryDataProviders.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

// Creates the whole hierarchy under pRoot. Names and nesting matter as much as the components,
// because FilterTree, TrayItems, DataListContext, BuildingInfo and BuildingRequirementsUI find
// their objects by path from the root and return null when a part is renamed or moved.
void BaseBuilderUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = engine::GameObject::CreateUI("TitleBar");
  bar->transform()->SetParent(pRoot->transform(), false);
  TitleBar::BuildInto(bar);
  engine::GameObject* tray = engine::GameObject::CreateUI(TRAY_CONTEXT);
  tray->transform()->SetParent(pRoot->transform(), false);
  // The tray gets its own context, apart from the screen's. RefreshDisplay clears this one on each
  // run, which would wipe the button and supply values if they were kept here too.
  tray->AddComponent<SceneModelContext>();
  // The tray's items, one per entry of its list: a tap on one picks it for placing.
  engine::GameObject* items = engine::GameObject::CreateUI(TRAY_ITEMS);
  items->transform()->SetParent(tray->transform(), false);
  engine::GameObject* item = engine::GameObject::CreateUI("Item");
  item->transform()->SetParent(items->transform(), false);
  item->AddComponent<SceneModelContext>();
  // OnDidClickBuildingItem looks for this component from the tapped context, first on the same
  // object and then among its parents, so it has to sit on the item or above it.
  item->AddComponent<BaseBuilderItemUI>();
  buttonwiring::AddButton(item);
  shownvalues::ShownLabel(item, ITEM_NAME, "Display/LocNameReference", true);
  shownvalues::ShownIcon(item, ITEM_ICON, "Display/Icon");
  shownvalues::ShownLabel(item, ITEM_COUNT, "InventoryLabel", false);
  shownvalues::ShownLabel(item, ITEM_BUILD_TIME, "BuildTime", false);
  engine::GameObject* selection = engine::GameObject::CreateUI(ITEM_SELECTION);
  selection->transform()->SetParent(item->transform(), false);
  auto* selectionStates = selection->AddComponent<StatefulObject>();
  for (const char* state : {"DefaultState", "DragState"}) {
    engine::GameObject* shown = engine::GameObject::CreateUI(state);
    shown->transform()->SetParent(selection->transform(), false);
    selectionStates->stateEntries.push_back({state, shown});
  }
  selectionStates->defaultStateName = "DefaultState";
  auto* selectionView = selection->AddComponent<UIModelStateView>();
  // The key and the two state names must match STATE_KEY, DRAG_STATE and DEFAULT_STATE of
  // BaseBuilderItemUI, whose SetSelectedState writes them into the item's context.
  selectionView->Key = "State";
  selectionView->StateComponent = selectionStates;
  items->AddComponent<UIArray>();
  // The supply: the screen's counts, coloured by the tray's colour (its views sit in the tray).
  engine::GameObject* supply = engine::GameObject::CreateUI(TRAY_SUPPLY);
  supply->transform()->SetParent(pRoot->transform(), false);
  engine::GameObject* supplyColour = engine::GameObject::CreateUI(SUPPLY_COLOUR);
  supplyColour->transform()->SetParent(tray->transform(), false);
  // Each pass makes one label bound to a count key and one colour view aimed at that label. Both
  // colour views read HasEnoughColorID, so the built and total counts change colour together.
  for (const auto& [name, key] : {std::pair{SUPPLY_BUILT, "BuiltSupply"}, std::pair{SUPPLY_TOTAL, "TotalSupply"}}) {
    engine::Text* count = shownvalues::ShownLabel(supply, name, key, false);
    auto* colour = supplyColour->AddComponent<UIModelColorView>();
    colour->Key = "HasEnoughColorID";
    colour->GraphicTarget = engine::Ref<engine::Graphic>(count);
  }
  engine::GameObject* treeObject = engine::GameObject::CreateUI(FILTER_TREE);
  treeObject->transform()->SetParent(pRoot->transform(), false);
  engine::GameObject* row = engine::GameObject::CreateUI("Tabs");
  row->transform()->SetParent(treeObject->transform(), false);
  engine::GameObject* tab = engine::GameObject::CreateUI("Tab");
  tab->transform()->SetParent(row->transform(), false);
  tab->AddComponent<SceneModelContext>();
  // Each tab shows whether it is the selected one, and a press on it selects it: the tray then
  // lists that tab's items.
  auto* tabStates = tab->AddComponent<StatefulObject>();
  for (const char* state : {"On", "Off"}) {
    engine::GameObject* shown = engine::GameObject::CreateUI(state);
    shown->transform()->SetParent(tab->transform(), false);
    tabStates->stateEntries.push_back({state, shown});
  }
  UIFilterTree::SelectOnPress(buttonwiring::AddButton(tab)->onClick, tab->transform());
  shownvalues::ShownLabel(tab, TAB_NAME, "TabName", true);
  // The tab's mark of something new to build under it.
  engine::GameObject* breadCrumb = engine::GameObject::CreateUI(TAB_BREAD_CRUMB);
  breadCrumb->transform()->SetParent(tab->transform(), false);
  auto* breadCrumbView = shownvalues::ShowingViews(tab)->AddComponent<UIModelActiveView>();
  // RefreshDisplay writes this key into each tab's context: false for all tabs first, then true
  // for those with something to build.
  breadCrumbView->Key = "BreadCrumbState";
  breadCrumbView->Target = breadCrumb;
  tab->SetActive(false);
  row->AddComponent<UIArray>();
  auto* tree = treeObject->AddComponent<UIFilterTree>();
  tree->QuickSetup();
  tree->FilterSetupJson = TRAY_TABS;
  engine::GameObject* camera = engine::GameObject::CreateUI(UI_CAMERA);
  camera->transform()->SetParent(pRoot->transform(), false);
  camera->AddComponent<engine::Camera>();
  engine::GameObject* info = engine::GameObject::CreateUI(BUILDING_INFO);
  info->transform()->SetParent(pRoot->transform(), false);
  info->AddComponent<SceneModelContext>();
  // The chosen building's stat rows: what its next level changes (BOOST_ITEM_LIST_KEY).
  levelstats::BuildStatRows(info->transform());
  shownvalues::ShownLabel(info, INFO_NAME, "Display/LocNameReference", true);
  shownvalues::ShownIcon(info, INFO_ICON, "Display/Icon");
  engine::GameObject* requirements = engine::GameObject::CreateUI(BUILDING_REQUIREMENTS);
  requirements->transform()->SetParent(pRoot->transform(), false);
  requirements->AddComponent<SceneModelContext>();
  // The panel's requirement rows, each with its go-to.
  engine::GameObject* rows = engine::GameObject::CreateUI(REQUIREMENT_ROWS);
  rows->transform()->SetParent(requirements->transform(), false);
  engine::GameObject* requirementRow = engine::GameObject::CreateUI("Row");
  requirementRow->transform()->SetParent(rows->transform(), false);
  // Kept in a variable because the go-to button, its listener and the list's item template below
  // all refer to this same row context.
  auto* rowContext = requirementRow->AddComponent<SceneModelContext>();
  engine::GameObject* goTo = engine::GameObject::CreateUI(REQUIREMENT_GO_TO_BUTTON);
  goTo->transform()->SetParent(requirementRow->transform(), false);
  ProductionWindowActions::AddRequirementGoTo(goTo, rowContext);
  buttonwiring::AddButton(goTo)->onClick.AddPersistentListener(rowContext, [](UIModelContextBase& pRow) {
    // The window is looked up from the row at the moment of the press, so the listener holds no
    // pointer to a window, which does not exist yet at this point of the build.
    auto* window = pRow.gameObject()->GetComponentInParent<BaseBuilderUI>(true);
    // The row stays owned by its scene object; the pointer only carries it through the call.
    if (window != nullptr) window->OnGoToClicked(std::shared_ptr<library::IUIModelContext>(std::shared_ptr<library::IUIModelContext>{}, &pRow));
  });
  auto* rowList = rows->AddComponent<UICollectionModelView>();
  rowList->Key = RequirementsUI::REQUIREMENTS_LIST_KEY;
  rowList->ItemTemplate = engine::Ref<UIModelContextBase>(rowContext);
  ResourcesForLocalCostsDisplayer::BuildCostCells(requirements, REQUIREMENT_COSTS, "CostsList", nullptr, nullptr);
  ResourcesForLocalCostsDisplayer::BuildCostCells(requirements, REQUIREMENT_PREMIUM_COSTS, "PremiumCostsList", nullptr, nullptr);
  // The cursor: a world-space panel whose touch area starts drags and whose marker shows while
  // an object is selected.
  engine::GameObject* cursorObject = engine::GameObject::CreateUI(CURSOR_OBJECT);
  cursorObject->transform()->SetParent(pRoot->transform(), false);
  cursorObject->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  // 100 canvas units span 4 world units: the touch area (100 x 100) covers a few cells around the
  // held object, not the whole base.
  cursorObject->transform()->SetLocalScale({CURSOR_SCALE, CURSOR_SCALE, CURSOR_SCALE});
  cursorObject->AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
  engine::GameObject* touchArea = engine::GameObject::CreateUI("InputTarget");
  touchArea->transform()->SetParent(cursorObject->transform(), false);
  auto* image = touchArea->AddComponent<engine::Image>();
  engine::GameObject* marker = engine::GameObject::CreateUI("Display");
  marker->transform()->SetParent(cursorObject->transform(), false);
  // The panel stands parallel to the base camera's picture (the camera marked as the 3D one).
  cursorObject->AddComponent<CameraFacing>();
  auto* cursor = cursorObject->AddComponent<BaseBuilderCursor>();
  cursor->InputTarget = image;
  cursor->DisplayRoots.emplace_back(marker);
  cursor->TargetLayer = engine::LayerMask::GetMask({GraphMap::GROUND_LAYER});
  // Added after the panels and the cursor but before the buttons, whose persistent listeners below
  // need the window as their target.
  auto* window = pRoot->AddComponent<BaseBuilderUI>();
  window->BlocksGestures = true;
  // The window's own buttons.
  engine::GameObject* buttons = engine::GameObject::CreateUI(BUTTONS);
  buttons->transform()->SetParent(pRoot->transform(), false);
  // Pairs each button name with the member function it calls. A new window button needs an entry
  // here, and an entry in the shownWhile calls below if it is to be hidden at times.
  const std::array<std::pair<const char*, void (BaseBuilderUI::*)()>, 5> controls{{
      {CONFIRM_BUTTON, &BaseBuilderUI::OnBuildConfirmation},
      {CANCEL_BUTTON, &BaseBuilderUI::OnBuildCancellation},
      {DEMOLISH_BUTTON, &BaseBuilderUI::DemolishButtonPressed},
      {EDIT_BASE_BUTTON, &BaseBuilderUI::OnEditBase},
      {END_EDIT_BASE_BUTTON, &BaseBuilderUI::OnEndEditBase},
  }};
  for (const auto& [name, action] : controls) {
    engine::GameObject* button = engine::GameObject::CreateUI(name);
    button->transform()->SetParent(buttons->transform(), false);
    // The init-capture copies the member pointer into the listener, so the call does not depend on
    // the loop variable, which ends with each pass. The listener receives the window as an
    // argument and does not capture it.
    buttonwiring::AddButton(button)->onClick.AddPersistentListener(window, [action = action](BaseBuilderUI& pWindow) { (pWindow.*action)(); });
  }
  // What the states show: confirm and cancel while something is being placed or moved, the
  // destroy control while the held object may be removed, the tray while nothing is held. Each
  // stays hidden until its key first arrives.
  const auto shownWhile = [](engine::GameObject* pViewHolder, engine::GameObject* pTarget, const char* pKey) {
    // The view sits on the holder and not on the target. The target is switched off right below,
    // while the holder stays active.
    auto* view = pViewHolder->AddComponent<UIModelActiveView>();
    view->Key = pKey;
    view->Target = engine::Ref<engine::GameObject>(pTarget);
    pTarget->SetActive(false);
  };
  for (const char* name : {CONFIRM_BUTTON, CANCEL_BUTTON}) shownWhile(buttons, buttons->transform()->Find(name)->gameObject(), ENABLE_BUTTONS_KEY);
  shownWhile(buttons, buttons->transform()->Find(DEMOLISH_BUTTON)->gameObject(), SHOW_DESTROY_BUTTON_KEY);
  // The tray has a context of its own, so its view sits with the buttons' views, under the screen's.
  shownWhile(buttons, tray, SHOW_TRAY_KEY);
}

void BaseBuilderUI::RegisterScene() {
  // The callback makes a new root each time it is called, so one opened window shares no objects
  // with another.
  engine::SceneManager::RegisterScene(BaseBuilderUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BaseBuilderUIData::SCENE_NAME));
  });
}

// Maps a class name from the window data to a provider. The comparison is exact and
// case-sensitive, and names other than the two handled here are left to InventoryDataProviders.
std::shared_ptr<ItemListDataProvider> BaseBuilderUI::MakeProvider(const std::string& pClassName) {
  if (pClassName == "BaseBuildingInventoryDataProvider") return std::make_shared<BaseBuildingInventoryDataProvider>();
  if (pClassName == "BasePropsInventoryDataProvider") return std::make_shared<BasePropsInventoryDataProvider>();
  // The builder's mercenary, draw and junk modes list the inventory providers of those names.
  return InventoryDataProviders::Make(pClassName);
}

BaseBuilderUI* BaseBuilderUI::Instance() { return instance.Get(); }

UIModelContextBase* BaseBuilderUI::GetScreenModelContext() const { return GetComponent<UIModelContextBase>(); }

UIFilterTree* BaseBuilderUI::FilterTree() const {
  // Find runs on every call and nothing is cached. A missing object gives null, which the callers
  // check for.
  engine::Transform* tree = transform()->Find(FILTER_TREE);
  return tree != nullptr ? tree->gameObject()->GetComponent<UIFilterTree>() : nullptr;
}

UIArray* BaseBuilderUI::TrayItems() const {
  engine::Transform* items = transform()->Find(std::string(TRAY_CONTEXT) + "/" + TRAY_ITEMS);
  return items != nullptr ? items->gameObject()->GetComponent<UIArray>() : nullptr;
}

UIModelContextBase* BaseBuilderUI::DataListContext() const {
  engine::Transform* tray = transform()->Find(TRAY_CONTEXT);
  return tray != nullptr ? tray->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

// Handles three stages of the window's life. With no window the tag waits in
// CachedInitialFilterTab, between Setup and DelayedStartup it goes into the window's data, and
// once didInitialize is true it is applied to the filter tree at once.
void BaseBuilderUI::ShowFilterTab(const std::string& pFilterTag) {
  BaseBuilderUI* window = Instance();
  if (window == nullptr) {
    CachedInitialFilterTab = pFilterTag;
    return;
  }
  if (!window->didInitialize) {
    if (BaseBuilderUIData* data = window->Data()) data->SetInitialTab(pFilterTag);
    return;
  }
  if (UIFilterTree* tree = window->FilterTree()) tree->FilterSelected(pFilterTag, 0);
}

// Returns the entries by descending key. The key is the entry's InventoryCount, or pBaseSupply
// when there is no usable count, and props are shifted far down to follow the buildings. With a
// supply of 4, a building counted 7, one without a count and a prop counted 9 come out in that
// order.
std::vector<library::ValueDictionaryPtr> BaseBuilderUI::SortTray(std::vector<library::ValueDictionaryPtr> pItems, int32_t pBaseSupply) {
  const auto keyOf = [pBaseSupply](const library::ValueDictionaryPtr& pItem) {
    int32_t key = pBaseSupply;
    // A null entry is kept in the list and sorted by the supply value.
    if (!pItem) return key;
    if (const auto count = pItem->find("InventoryCount"); count != pItem->end()) {
      const std::string text = count->second.ToString();
      int32_t parsed = 0;
      // The count goes through text, so a number and a numeric string give the same key. The end
      // check demands that the whole text is used: "12" gives 12, while "12a" or an empty text
      // leaves the fallback in place.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
      if (error == std::errc() && end == text.data() + text.size() && !text.empty()) key = parsed;
    }
    if (const auto tag = pItem->find("FilterTag"); tag != pItem->end()) {
      const std::string* text = tag->second.GetIf<std::string>();
      // The lengths are compared first because std::equal with three iterators takes its length
      // from the first range alone. The tag then matches in any letter case.
      if (text != nullptr && text->size() == std::string_view(PROP_FILTER_TAG).size() &&
          std::equal(text->begin(), text->end(), PROP_FILTER_TAG, [](char pA, char pB) {
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF, and a plain char may be negative.
            return std::tolower(static_cast<unsigned char>(pA)) == std::tolower(static_cast<unsigned char>(pB));
          })) {
        // Shifts a prop's key down by 2147483647, so a count of 3 becomes -2147483644 and falls
        // behind any building with a count of zero or more. Props keep their order by count among
        // themselves. The subtraction is done unsigned, where wrapping is defined.
        key = static_cast<int32_t>(static_cast<uint32_t>(key) - 2147483647U);
      }
    }
    return key;
  };
  std::vector<std::pair<int32_t, library::ValueDictionaryPtr>> keyed;
  keyed.reserve(pItems.size());
  // The keys are worked out once before sorting, so the text parsing is not repeated for each
  // comparison. keyOf takes the item by reference, which means that the move in the same call
  // cannot empty it before the key is read: std::move alone changes nothing, and the pair is built
  // only after both arguments are evaluated.
  for (auto& item : pItems) keyed.emplace_back(keyOf(item), std::move(item));
  // The sort is stable, so entries with equal keys stay in the order the provider gave them and do
  // not swap places between refreshes.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& pA, const auto& pB) { return pA.first > pB.first; });
  std::vector<library::ValueDictionaryPtr> sorted;
  sorted.reserve(keyed.size());
  for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
  return sorted;
}

// Rebuilds the supply counts, tray list and tab marks from the provider's current data. It runs
// from the provider's update event, from the filter tree's update event and once directly in
// DelayedStartup, so it must cope with any part being absent.
void BaseBuilderUI::RefreshDisplay() {
  // 4. (read first: the sort falls back on it)
  int64_t remaining = 0;
  // Without game data or a data centre the remaining supply stays 0, which shows the negative
  // colour below.
  if (gameData() && dataCenter()) remaining = PlayerVariableUtil::GetValue(BASE_SUPPLY_VARIABLE, *gameData(), *dataCenter());
  const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  const int64_t built = base ? base->GetBuildingCountForSlotType(StringUtil::GetStringHash(FLEXIBLE_SLOT_TYPE), dataCenter().get(), 0) : 0;
  // 1. and 2.
  std::vector<library::ValueDictionaryPtr> items = provider ? provider->FormattedDisplayData() : std::vector<library::ValueDictionaryPtr>{};
  UIFilterTree* tree = FilterTree();
  // Filter's result is left in items itself, so the sort and both tray outputs below see the
  // entries that passed the active tab.
  if (tree != nullptr) tree->Filter(items);
  // The casts keep the low 32 bits of the 64-bit supply; values within the int32_t range come
  // through unchanged.
  items = SortTray(std::move(items), static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(remaining))));
  // 3.
  std::string shownTab = GameText::Get(GameTextID::ALL_TEXT);
  // A tab's own name is shown when exactly one non-empty filter is active and it matches a direct
  // child of the root. With no filter, several filters or a deeper match the general "all" text
  // stays.
  if (tree != nullptr && tree->ActiveFilters().size() == 1 && !tree->ActiveFilters()[0].empty() && tree->FilterRoot()) {
    for (const auto& filter : tree->FilterRoot()->subFilters) {
      if (filter && filter->filterTag == tree->ActiveFilters()[0]) shownTab = filter->ID;
    }
  }
  UIModelContextBase* list = DataListContext();
  if (list != nullptr) {
    // Clearing comes first and removes the old DataList as well, which is why the list is written
    // again further down, after the supply values.
    list->ClearValues();
    list->SetValue("FilterTag", library::Value(shownTab));
    // A remaining supply of 0 or less gives NegativeColor, and 1 or more gives PositiveColor.
    list->SetValue("HasEnoughColorID", library::Value(std::string(remaining < 1 ? "NegativeColor" : "PositiveColor")));
  }
  if (UIModelContextBase* screen = GetScreenModelContext()) {
    screen->SetValue("BuiltSupply", library::Value(built));
    // The variable holds what is still free, so the total is the sum: 3 remaining and 5 built show
    // as 5 of 8.
    screen->SetValue("TotalSupply", library::Value(remaining + built));
  }
  // 5.
  if (list != nullptr) {
    auto dataList = std::make_shared<library::ValueList>();
    for (const auto& item : items) dataList->emplace_back(item);
    list->SetValue("DataList", library::Value(dataList));
    list->SetValue("HasConstructablesInCurrentTab", library::Value(!items.empty()));
  }
  if (UIArray* shown = TrayItems()) {
    // Binds one item view to each entry. The lambda captures the window to wire the tap.
    shown->MapData<library::ValueDictionaryPtr, UIModelContextBase>(items, [this](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pEntry, int32_t) {
      if (pItem == nullptr) return;
      // Cleared before filling, so a key the new entry lacks does not keep a value from an earlier
      // one.
      pItem->ClearValues();
      if (pEntry) pItem->SetValues(pEntry);
      buttonwiring::WireItemMember(*this, pItem, nullptr, &BaseBuilderUI::OnDidClickBuildingItem);
    });
  }
  // 6.
  if (tree == nullptr) return;
  // All marks are reset before any is set, so a tab that has nothing left to build loses its mark.
  tree->RunActionOnTabsContexts([](UIModelContextBase* pTab) {
    if (pTab != nullptr) pTab->SetValue("BreadCrumbState", library::Value(false));
  });
  // The marks exist for the building inventory provider alone. With another provider, or none, the
  // tabs stay unmarked after the reset above.
  const auto* inventory = dynamic_cast<const BaseBuildingInventoryDataProvider*>(provider.get());
  if (inventory == nullptr) return;
  for (const std::string& tag : inventory->FilterTagsWithConstructables()) {
    engine::Transform* tab = tree->TryGetTabOfFilterTag(tag, 0);
    // A tag without a tab, or a tab without a context, is skipped and the remaining tags are still
    // handled.
    auto* context = tab != nullptr ? tab->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
    if (context != nullptr) context->SetValue("BreadCrumbState", library::Value(true));
  }
}

// Does the later half of the opening, after the delay set at the end of Setup. didInitialize makes
// further calls return at once until Setup resets it.
void BaseBuilderUI::DelayedStartup() {
  const BaseBuilderUIData* data = Data();
  if (didInitialize || data == nullptr) return;
  // 1.
  if (!provider) {
    provider = MakeProvider(data->provider);
    if (provider) {
      // Subscribed before the provider's Setup, so an update raised during that call already
      // reaches the tray. The listener captures the bare window pointer; TearDown removes it
      // before letting go of the provider.
      provider->OnDisplayDataUpdated.AddListener([this] { RefreshDisplay(); });
      provider->Setup(dataCenter(), gameData());
    }
  }
  // 2. to 4.
  GraphMap::RunActionOnGraphs([](GraphMap* pGraph) { pGraph->ShowMesh(true); });
  // Hides both the info and the requirements panel, which BuildTemplate leaves active.
  ShowBuildingConditions(false);
  BaseBuilderCollider::SetupInstances();
  // 5.
  if (data->DoOpenInEditMode) {
    // Each step may come up empty: no manager, an unknown id, a building of another class or one
    // without a handler. The window then opens in edit mode with no object picked.
    const auto building = playerBaseManagerValue ? playerBaseManagerValue->TryGetConstructedBuildingByUniqueID(data->BuildingIDToOpenTo) : nullptr;
    const auto* record = dynamic_cast<const PlayerBaseBuilding*>(building.get());
    SceneObjectInputHandler* handler = record != nullptr ? record->InputHandler() : nullptr;
    if (handler != nullptr) {
      // The state hears about the object first and the cursor takes it afterwards. EditObject can
      // still turn the handler away, for example a slot with no building attached.
      EditObject(handler);
      if (BaseBuilderCursor* cursor = GetCursor()) cursor->SetSelectedObject(handler);
    }
    OptimizeScreenView(true);
  }
  // 6. and 7.
  RefreshDisplay();
  UIFilterTree* tree = FilterTree();
  // No requested tab means that the first tab of the tree is opened, and its ID is also written to
  // the screen as ActiveTab. A requested tab is passed to the tree by its tag.
  if (CachedInitialFilterTab.empty()) {
    const auto root = tree != nullptr ? tree->FilterRoot() : nullptr;
    if (root && !root->subFilters.empty() && root->subFilters.front()) {
      if (UIModelContextBase* screen = GetScreenModelContext()) screen->SetValue("ActiveTab", library::Value(root->subFilters.front()->ID));
      tree->FilterSelected(root->subFilters.front()->filterTag, 0);
    }
  } else if (tree != nullptr) {
    tree->FilterSelected(CachedInitialFilterTab, 0);
  }
  // 8.
  CachedInitialFilterTab.clear();
  // From here on ShowFilterTab drives the filter tree directly and no longer stores the tag for
  // later.
  didInitialize = true;
  AshveldUI<BaseBuilderUIData>::DelayedStartup();
}

void BaseBuilderUI::SelfInject() {
  AshveldUI<BaseBuilderUIData>::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Stays null when there is no container or no registered manager, so users of
  // playerBaseManagerValue check it first.
  playerBaseManagerValue = container != nullptr ? container->TryResolve<IPlayerBaseManager>() : nullptr;
}

BaseBuilderUI::~BaseBuilderUI() {
  // The override is one static hook for all windows. It is cleared if this window is the current
  // instance or there is none; if a newer window has taken over as instance, its hook is left
  // alone.
  if (instance.Get() == this || instance.Get() == nullptr) SceneObjectInputHandler::OnHandlerSelectedFunctionOverride = nullptr;
}

namespace {

void HideGraphMeshes() {
  GraphMap::RunActionOnGraphs([](GraphMap* pGraph) { pGraph->ShowMesh(false); });
}

}  // namespace

// Releases what Setup and DelayedStartup acquired. The listener id and the provider are reset on
// the way, so a later Setup can subscribe again and DelayedStartup can create a new provider.
void BaseBuilderUI::TearDown() {
  // An id of 0 stands for "not subscribed", both here and in Setup.
  if (UIFilterTree* tree = FilterTree(); tree != nullptr && filterListener != 0) {
    tree->OnFilterUpdate.RemoveListener(filterListener);
    filterListener = 0;
  }
  if (provider) {
    // Listeners go before Purge, so an update raised while the provider empties itself cannot
    // start a refresh of a window being taken down.
    provider->OnDisplayDataUpdated.RemoveAllListeners();
    provider->Purge();
    provider.reset();
  }
  SceneObjectInputHandler::OnHandlerSelectedFunctionOverride = nullptr;
  HideGraphMeshes();
  if (BaseBuilderCursor* cursor = GetCursor()) {
    cursor->Clean();
    cursor->EnableCursor(false);
  }
  if (IsBlockingGestures()) UnblockGestures();
  AshveldUI<BaseBuilderUIData>::TearDown();
}

// Leaves the editor in a fixed order: the view goes back, the state closes, the cursor lets go of
// its object, and only then are the states, the hook and the meshes cleared. The base class closes
// the window after that, and the HUD check comes last.
void BaseBuilderUI::CloseWindow() {
  OptimizeScreenView(false);
  // Fetched before ClearStates because it is needed once more after it. The pointer stays valid,
  // since the state objects belong to the states vector and ClearStates only empties the state
  // machine.
  BaseBuilderUIState* state = CurrentState();
  if (state != nullptr) state->CloseWindow();
  BaseBuilderCursor* cursor = GetCursor();
  if (cursor != nullptr) cursor->SetSelectedObject(nullptr);
  statemachine.ClearStates();
  SceneObjectInputHandler::OnHandlerSelectedFunctionOverride = nullptr;
  HideGraphMeshes();
  if (state != nullptr) state->OnItemListSelectionCancelled();
  if (cursor != nullptr) {
    cursor->Clean();
    cursor->EnableCursor(false);
  }
  if (IsBlockingGestures()) UnblockGestures();
  AshveldUI<BaseBuilderUIData>::CloseWindow();
  ReopenHudIfClosed();
}

// The builder opened from the HUD's build controls closes the HUD under it: leaving the builder
// in the base brings the HUD back, as entering the base does, so the player is never left without
// one. A HUD kept open under the builder stays as it is.
void BaseBuilderUI::ReopenHudIfClosed() {
  const auto& windows = windowUIManager();
  IWindowUIStack* stack = windows ? windows->PlayerBaseGameStack() : nullptr;
  // Opens the HUD only if the base game stack is the current one and holds no HUD yet. This
  // prevents a HUD from opening over another game mode and a second one from being stacked on the
  // first.
  if (stack == nullptr || windows->CurrentGameStack() != stack || windows->HasWindow(stack, MainHUDData::SCENE_NAME)) return;
  stack->OpenWindow(std::make_shared<MainHUDData>());
}

// Prepares the window for one opening and may run again on the same object. The states, cover
// reference and filter subscription are therefore made only if absent, while the state machine,
// hook and didInitialize are set anew. The tray's content is left to DelayedStartup.
void BaseBuilderUI::Setup(BaseBuilderUIData& pData) {
  // 1. and 2.
  AshveldUI<BaseBuilderUIData>::Setup(pData);
  instance = this;
  // Must be false again for each opening, or DelayedStartup would return early and the tray would
  // get no provider.
  didInitialize = false;
  const auto& centre = dataCenter();
  cameraSharedData = centre ? centre->GetData<CameraSharedData>(CameraSharedData::BASE_KEY) : nullptr;
  // 3.
  if (Placement().UICameras.empty()) Placement().FindCameraInChildren(gameObject());
  // Without a living UI camera the setup ends here: no state is entered, no hook is installed and
  // no delayed startup is scheduled.
  if (Placement().UICameras.empty() || Placement().UICameras.front().Get() == nullptr) return;
  // 4.
  if (!hasStates) {
    // The order is fixed, because the AddState calls below pick the states by index: 0 for
    // default, 1 for create and 2 for edit.
    states.push_back(std::make_unique<BaseBuilderUIState_Default>(this));
    states.push_back(std::make_unique<BaseBuilderUIState_Create>(this));
    states.push_back(std::make_unique<BaseBuilderUIState_Edit>(this));
    hasStates = true;
  }
  // Emptied before the states are added again, so a repeated Setup does not register them twice.
  // The machine receives plain pointers; the states vector keeps ownership.
  statemachine.ClearStates();
  statemachine.AddState(BaseBuilderUIState::DEFAULT_STATE, states[0].get());
  statemachine.AddState(BaseBuilderUIState::CREATE_STATE, states[1].get());
  statemachine.AddState(BaseBuilderUIState::EDIT_STATE, states[2].get());
  if (BaseBuilderCursor* cursor = GetCursor()) cursor->SetWindow(this);
  // 5.
  if (coverContext.Get() == nullptr) {
    const auto& manager = windowUIManager();
    const WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr;
    if (stack != nullptr) {
      // The reference stays empty if the cover window is not in the current stack.
      // OptimizeScreenView then changes the camera alone, and the next Setup searches again.
      coverContext = dynamic_cast<CoverContextUI*>(WindowUIStackHelper::FindWindow(CoverContextUIData::SCENE_NAME, stack->GetStackLayers()));
    }
  }
  // 6.
  if (pData.DoOpenInEditMode) {
    statemachine.SetState(BaseBuilderUIState::EDIT_STATE);
  } else {
    if (!IsBlockingGestures()) BlockGestures(true);
    statemachine.SetState(BaseBuilderUIState::DEFAULT_STATE);
  }
  // 7.
  if (TitleBar* title = GetComponentInChildren<TitleBar>(true)) {
    // The title bar's close action goes through CloseWindow, so it gets the same cleanup as other
    // ways of closing.
    title->SetData(GameText::Get(BaseBuilderUIData::TITLE), [this] { CloseWindow(); });
  }
  // 8.
  if (UIFilterTree* tree = FilterTree(); tree != nullptr && filterListener == 0) {
    tree->Setup();
    filterListener = tree->OnFilterUpdate.AddListener([this] { RefreshDisplay(); });
  }
  // 9.
  if (pData.DoOpenToSpecificTab) CachedInitialFilterTab = pData.InitialFilterTag;
  // 10.
  engine::Ref<BaseBuilderUI> self = this;
  SceneObjectInputHandler::OnHandlerSelectedFunctionOverride = [self](SceneObjectInputHandler* pHandler, bool pSelected) {
    if (BaseBuilderUI* window = self.Get()) window->SceneObjectInputHandlerOverride(pHandler, pSelected);
  };
  // 11.
  SetDelayedStartupTime(WindowStartupDelayToContentPopulation);
}

// --- the editor's operations ---

BaseBuilderCursor* BaseBuilderUI::GetCursor() const { return GetComponentInChildren<BaseBuilderCursor>(true); }

UIModelContextBase* BaseBuilderUI::BuildingInfo() const {
  engine::Transform* info = transform()->Find(BUILDING_INFO);
  return info != nullptr ? info->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

engine::GameObject* BaseBuilderUI::BuildingRequirementsUI() const {
  engine::Transform* panel = transform()->Find(BUILDING_REQUIREMENTS);
  return panel != nullptr ? panel->gameObject() : nullptr;
}

void BaseBuilderUI::BlockGestures(bool pBlock) {
  // Does nothing if the wanted state already holds, so callers may repeat a call without blocking
  // or unblocking twice.
  if (pBlock == IsBlockingGestures()) return;
  if (pBlock) {
    AshveldUI<BaseBuilderUIData>::BlockGestures();
  } else {
    UnblockGestures();
  }
}

// Fills and shows the panels for a building, or hides them. Filling needs pShow, a building and
// the info panel. The visibility at the end follows pShow alone, so a call with false and no
// further arguments is enough to hide both.
void BaseBuilderUI::ShowBuildingConditions(bool pShow, const data::BuildingData* pBuilding, const data::BuildingLevelData* pLevelData) {
  UIModelContextBase* info = BuildingInfo();
  engine::GameObject* requirements = BuildingRequirementsUI();
  if (pShow && pBuilding != nullptr && info != nullptr) {
    // The context gets its own copy of the record, so the panel does not depend on how long the
    // caller's pBuilding lives.
    info->SetContextData(library::Value::Record(std::make_shared<const data::BuildingData>(*pBuilding)));
    if (gameData() && gameData()->DisplayPackages()) info->SetValues(&gameData()->DisplayPackages()->GetFromBuildingId(pBuilding->Type));
    auto boosts = std::make_shared<library::ValueList>();
    // The rows compare the given level with the one after it: for LevelID 3 that is level 4. At
    // the last level, or with no level given, next is null and the list stays empty.
    const data::BuildingLevelData* next = pLevelData != nullptr ? pBuilding->GetLevelData(pLevelData->LevelID + 1) : nullptr;
    if (pLevelData != nullptr && next != nullptr) {
      for (auto& row : GameUtil::GetStatDifferentialValues(*pLevelData, *next)) boosts->emplace_back(row);
    }
    // Written even when empty, so that the rows of a building shown before do not remain.
    info->SetValue(BOOST_ITEM_LIST_KEY, library::Value(boosts));
    if (requirements != nullptr) {
      if (auto* context = requirements->GetComponent<UIModelContextBase>()) {
        context->ClearValues();
        context->SetContextData(library::Value::Record(std::make_shared<const data::BuildingData>(*pBuilding)));
        // The level's requirement, cost and queue rows.
        if (pLevelData != nullptr) BuildingUpgradeRequirementsUI(context).Setup(*pBuilding, *pLevelData);
      }
    }
  }
  if (requirements != nullptr) requirements->SetActive(pShow);
  if (info != nullptr) info->gameObject()->SetActive(pShow);
}

// The counterpart for props. They have no levels, so no stat rows are made, and the requirements
// come from the prop alone.
void BaseBuilderUI::ShowBuildingConditions(bool pShow, const data::Obtainable& pProp) {
  UIModelContextBase* info = BuildingInfo();
  engine::GameObject* requirements = BuildingRequirementsUI();
  if (pShow && info != nullptr) {
    // Clearing also removes the stat rows that a building shown earlier left under
    // BOOST_ITEM_LIST_KEY, since nothing below writes that key.
    info->ClearValues();
    info->SetContextData(library::Value::Record(std::make_shared<data::Obtainable>(pProp)));
    info->SetValues(&ObtainableExtensions::GetDisplayPackage(pProp, gameData().get()));
    if (requirements != nullptr) {
      if (auto* context = requirements->GetComponent<UIModelContextBase>()) {
        context->ClearValues();
        context->SetContextData(library::Value::Record(std::make_shared<data::Obtainable>(pProp)));
        // A prop waits only for the construction queue.
        BuildingUpgradeRequirementsUI(context).Setup(pProp);
      }
    }
  }
  if (requirements != nullptr) requirements->SetActive(pShow);
  if (info != nullptr) info->gameObject()->SetActive(pShow);
}

// Starts construction of the building selected in the tray, at the object the cursor holds.
// Returns null if no building is selected, the manager is missing or no slot of the building's
// type is available; otherwise the manager's task is returned for the caller to follow.
std::shared_ptr<IPlayerBaseManager::BuildingTask> BaseBuilderUI::ConstructBuildingAtCursor() {
  const auto building = SelectedItemBuilding();
  if (!building || !playerBaseManagerValue) return nullptr;
  const auto slots = dataCenter() ? dataCenter()->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY) : nullptr;
  // Slot ids below 1 count as "none available", which also covers missing slot data.
  const int32_t slotId = slots ? slots->GetAvailableSlotOfType(building->SlotType) : 0;
  if (slotId < 1) return nullptr;
  SceneObjectInputHandler* selected = BaseBuilderCursor::SelectedObject();
  return playerBaseManagerValue->ConstructDynamicBuilding(*building, slotId, selected != nullptr ? selected->gameObject() : nullptr);
}

// Passes the object to the current state, which decides what editing means. A slot handler is
// accepted only if a building is attached to its slot; other handlers go through unchecked.
void BaseBuilderUI::EditObject(SceneObjectInputHandler* pTarget) {
  if (auto* slot = dynamic_cast<PlayerBaseSlotHandler*>(pTarget); slot != nullptr) {
    if (!playerBaseManagerValue || playerBaseManagerValue->GetBuildingAttachedToSlot(slot->SlotId()) == nullptr) return;
  }
  if (BaseBuilderUIState* state = CurrentState()) state->OnEditObject(pTarget);
}

// Receives scene taps through the static hook from Setup. Deselections are dropped, and so are
// objects that do not implement IMoveableObject, because the editor has nothing to move there.
void BaseBuilderUI::SceneObjectInputHandlerOverride(SceneObjectInputHandler* pHandler, bool pSelected) {
  if (!pSelected || pHandler == nullptr) return;
  // While a new object is being placed, a tap on an existing one must not take over the cursor.
  if (dynamic_cast<BaseBuilderUIState_Create*>(CurrentState()) != nullptr) return;
  if (dynamic_cast<IMoveableObject*>(pHandler) == nullptr) return;
  EditObject(pHandler);
}

void BaseBuilderUI::OnBuildConfirmation() {
  BaseBuilderCursor* cursor = GetCursor();
  // The placement is checked again at the press, so confirming does not rely on the button state
  // that LateUpdate last wrote.
  if (cursor == nullptr || cursor->IsValidPlacement() != BaseBuilderCursor::ValidPlacementLevel::Valid) return;
  if (BaseBuilderUIState* state = CurrentState()) state->OnConfirmButtonPressed();
}

void BaseBuilderUI::OnBuildCancellation() {
  if (BaseBuilderUIState* state = CurrentState()) state->OnCancelButtonPressed();
}

// Asks before anything is removed. The prompt's text depends on whether a building or a prop is
// held, and with any other selection no prompt opens. The answer comes back through
// DemolishSelectedBuilding or DemolishRescinded.
void BaseBuilderUI::DemolishButtonPressed() {
  SceneObjectInputHandler* selected = BaseBuilderCursor::SelectedObject();
  std::string content;
  if (auto* building = dynamic_cast<PlayerBaseBuildingInputHandler*>(selected); building != nullptr) {
    const auto record = building->Building();
    // Stays empty if the record or the display data is missing, in which case the prompt opens
    // without a name.
    std::string name;
    if (record && gameData() && gameData()->DisplayPackages()) {
      name = GameText::Get(gameData()->DisplayPackages()->GetFromBuildingId(record->BuildingType()).Get(LOC_NAME_KEY));
    }
    content = library::StringFormat::Format(GameText::Get(GameTextID::DEMOLISH_PROMPT_CONTENT), name);
  } else if (dynamic_cast<BasePropHandler*>(selected) != nullptr) {
    content = GameText::Get(GameTextID::DEMOLISH_PROMPT_NAMELESS_CONTENT);
  } else {
    return;
  }
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(GameTextID::DEMOLISH_PROMPT_TITLE), content, true);
  // The prompt is a window of its own and may outlast this one. Its buttons therefore hold a Ref
  // and do nothing once the window is destroyed.
  engine::Ref<BaseBuilderUI> self = this;
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get(GameTextID::CANCEL_TEXT), [self] {
    if (BaseBuilderUI* window = self.Get()) window->DemolishRescinded();
  }));
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get(GameTextID::DEMOLISH_PROMPT_BUTTON), [self] {
    if (BaseBuilderUI* window = self.Get()) window->DemolishSelectedBuilding();
  }));
  const auto& manager = windowUIManager();
  if (WindowUIStack* stack = manager ? manager->CurrentStack() : nullptr) stack->OpenWindow(std::make_shared<PromptUIData>(config));
}

void BaseBuilderUI::DemolishSelectedBuilding() {
  // The state is fetched when the player answers, so the one that is current then handles it, not
  // the one from when the prompt opened.
  if (BaseBuilderUIState* state = CurrentState()) state->OnDestroyButtonConfirmed();
}

void BaseBuilderUI::DemolishRescinded() {
  if (BaseBuilderUIState* state = CurrentState()) state->OnDestroyButtonRescinded();
}

// Handles a tap on a tray item: it selects the item and lets the current state place it. An item
// whose count is missing, 0 or negative is ignored before anything changes, so the view and the
// selection stay as they were.
void BaseBuilderUI::OnDidClickBuildingItem(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  int32_t count = 0;
  if (!pContext->SearchWithKey("InventoryCount", count, true) || count <= 0) return;
  OptimizeScreenView(true);
  auto* item = pContext->gameObject()->GetComponent<BaseBuilderItemUI>();
  if (item == nullptr) item = pContext->gameObject()->GetComponentInParent<BaseBuilderItemUI>(true);
  // Called on the item itself, so the scroll lock is set on that same item. The call also reports
  // OnItemListSelectionChanged to the state, ahead of the automatic placement below.
  if (item != nullptr) item->SetSelectedItem(item);
  if (BaseBuilderItemUI::SelectedItem() == nullptr) return;
  // The state is fetched only now, because the selection change just reported may have led to a
  // different current state.
  if (BaseBuilderUIState* state = CurrentState()) state->OnItemListSelectionAutoPlace();
}

// OnEditBase and OnEndEditBase mirror each other: each sets the view first and then enters its
// state.
void BaseBuilderUI::OnEditBase() {
  OptimizeScreenView(true);
  statemachine.SetState(BaseBuilderUIState::EDIT_STATE);
}

void BaseBuilderUI::OnEndEditBase() {
  OptimizeScreenView(false);
  statemachine.SetState(BaseBuilderUIState::DEFAULT_STATE);
}

void BaseBuilderUI::OnGoToClicked(const std::shared_ptr<library::IUIModelContext>& pContext) {
  // A requirement row goes by its go-to button's GoToAccess.
  if (auto* row = dynamic_cast<UIModelContextBase*>(pContext.get())) {
    ProductionWindowActions::HandleRequirementGoTo(row);
    return;
  }
  GameUtil::HandleGoTo(pContext);
}

// Gives the text "True" or "False" for the confirm control. An invalid placement is refused in
// every state. A valid one passes if the construction queue is free, and in the edit state even
// with a busy queue, since moving something does not start a construction.
std::string BaseBuilderUI::ConfirmationValue() const {
  const BaseBuilderCursor* cursor = GetCursor();
  if (cursor == nullptr || cursor->IsValidPlacement() != BaseBuilderCursor::ValidPlacementLevel::Valid) return "False";
  if (GameUtil::IsConstructionQueueFree(gameData().get(), dataCenter().get())) return "True";
  return dynamic_cast<const BaseBuilderUIState_Edit*>(CurrentState()) != nullptr ? "True" : "False";
}

void BaseBuilderUI::LateUpdate() {
  if (!IsSetup()) return;
  // Written every frame after the updates, because the placement can change with each cursor move
  // and the queue can become free without any event reaching this window.
  if (UIModelContextBase* screen = GetScreenModelContext()) screen->SetValue(CAN_BUILD_AT_LOCATION_KEY, library::Value(ConfirmationValue()));
}

void BaseBuilderUI::PerformWindowIn() {
  const BaseBuilderUIData* data = Data();
  // Enters the starting state again as the window comes in. Missing data counts as the default
  // mode.
  statemachine.SetState(data != nullptr && data->DoOpenInEditMode ? BaseBuilderUIState::EDIT_STATE : BaseBuilderUIState::DEFAULT_STATE);
  AshveldUI<BaseBuilderUIData>::PerformWindowIn();
}

void BaseBuilderUI::PerformWindowOut() {
  // Going back to the default state makes the machine leave the create or edit state before the
  // base class plays the exit.
  statemachine.SetState(BaseBuilderUIState::DEFAULT_STATE);
  AshveldUI<BaseBuilderUIData>::PerformWindowOut();
}

// Runs the routine on the program's main loop if that service is available, and otherwise on this
// window's own coroutines.
void BaseBuilderUI::StartCursorRoutine(engine::Routine pRoutine) {
  di::Container* container = library::GameContainer::Container();
  const auto mainLoop = container != nullptr ? container->TryResolve<library::IMainLoopUtility>() : nullptr;
  if (mainLoop) {
    mainLoop->StartRoutine(std::move(pRoutine));
    // The return is required: pRoutine has been moved from and must not be started a second time
    // below.
    return;
  }
  StartCoroutine(std::move(pRoutine));
}

// Switches the main camera's object and the cover in opposite directions: true turns the camera on
// and the cover off, false does the reverse. Either one may be missing, and the other is still
// switched.
void BaseBuilderUI::OptimizeScreenView(bool pEnable) {
  engine::Camera* camera = cameraSharedData ? cameraSharedData->MainCamera() : nullptr;
  if (camera != nullptr) camera->gameObject()->SetActive(pEnable);
  if (CoverContextUI* cover = coverContext.Get()) cover->Enable(!pEnable);
}

}  // namespace vyk::quillon
