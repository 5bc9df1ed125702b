/*
 * Builds the storage window's object tree in code and, at set-up, connects it to the game's data.
 * BuildTemplate creates three lists, each with its own context; lists and views meet through child
 * names and context keys, so a renamed key must change on both the writing and the reading side.
 * Setup finds the parts again by name, writes the slot filter rows and hangs MarkConsumable on the
 * consumables list before the base set-up runs. Presses in a gear row go from the row's context up
 * to the list or the function component among its parents. TearDown takes the gear list out of
 * breakdown mode.
 */
#include "screens/heroes/GearInventoryUI.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "binding/lists/Backpack.h"
#include "binding/lists/BackpackSelector.h"
#include "screens/armies/SceneRows.h"
#include "binding/lists/BackpackSorter.h"
#include "binding/lists/UICollectionModelView.h"
#include "data/core/ConditionGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/ItemGameData.h"
#include "data/text/GameText.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "heroes/cards/UIMercenaryViews.h"
#include "screens/heroes/GearBackpack.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// The rows of a list written under "Items" in the list's context: one item per dictionary.
UIModelContextBase* ItemRows(engine::GameObject* pList) {
  // The row is a template; its context is returned so that the caller can hang on it what each
  // item shows.
  engine::GameObject* rows = Child(pList, "Rows");
  auto* row = Child(rows, GearInventoryUI::ITEM_ROW)->AddComponent<SceneModelContext>();
  auto* view = rows->AddComponent<UICollectionModelView>();
  // The same key as the lists' ListKey below; with a different one the rows would watch a value
  // the list does not write.
  view->Key = "Items";
  view->ItemTemplate = engine::Ref<UIModelContextBase>(row);
  return row;
}

// Gives null both when the child is missing and when it lacks the component, so Setup stores the
// result unchecked and later users test the Ref.
template <class T>
T* Part(engine::Component& pWindow, const char* pName) {
  engine::Transform* found = pWindow.transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The obtainable under "Context", boxed or shared.
std::optional<data::Obtainable> ContextObtainable(const library::ValueDictionary& pItem) {
  const auto found = pItem.find("Context");
  if (found == pItem.end()) return std::nullopt;
  if (const auto* boxed = found->second.Unbox<data::Obtainable>()) return *boxed;
  if (const auto shared = found->second.AsRecord<data::Obtainable>()) return *shared;
  return std::nullopt;
}

}  // namespace

// Parts are created before whatever refers to them: a list's context before the list, the item row
// before its buttons. The child names "TitleBar", "Consumables", "Junk" and "Gear" are the ones
// Setup looks up from the window's own transform, so these parts have to stay right under the
// root.
void GearInventoryUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);
  // The operations the lists' item buttons run (equip, take off, upgrade).
  pRoot->AddComponent<UIModelContextFunctions>();
  // The name serves as child name, as collection reference and as the stem of the backpack key,
  // for example "ConsumablesBackpack", so it cannot be changed for looks alone.
  for (const char* name : {"Consumables", "Junk"}) {
    engine::GameObject* list = Child(pRoot, name);
    auto* context = list->AddComponent<SceneModelContext>();
    // An item's row: its name (when its display package has one) and how many the player holds;
    // a consumable's row also shows the item's icon and marks an item whose use condition passes
    // (junk has names, no icons).
    engine::GameObject* row = ItemRows(list)->gameObject();
    scenerows::AddLabelWhenSet(row, ITEM_NAME, "Display/LocNameReference");
    scenerows::AddLabel(row, ITEM_AMOUNT, "Amount")->TextComponent->SetRaycastTarget(false);
    // string_view compares the text; comparing two char pointers would compare addresses.
    if (std::string_view(name) == "Consumables") {
      engine::GameObject* icon = Child(row, ITEM_ICON);
      auto* iconView = icon->AddComponent<UIModelSpriteView>();
      iconView->Key = "Display/Icon";
      iconView->ImageComponent = icon->AddComponent<engine::Image>();
      iconView->ImageComponent->SetRaycastTarget(false);
      // Reads the "conditionPassed" value that MarkConsumable writes into the item.
      scenerows::AddMark(row, CONDITION_PASSED_MARK, "conditionPassed");
    }
    auto* backpack = list->AddComponent<Backpack>();
    backpack->Context = context;
    backpack->CurrentBackpackKey = std::string(name) + "Backpack";
    backpack->ListKey = "Items";
    // The item collection of the item table named as the list: its obtainable types.
    backpack->CollectionReference = name;
    backpack->StartPopulatingOnStart = true;
  }
  engine::GameObject* gear = Child(pRoot, "Gear");
  auto* gearContext = gear->AddComponent<SceneModelContext>();
  auto* gearList = gear->AddComponent<GearBackpack>();
  gearList->Context = gearContext;
  gearList->CurrentBackpackKey = "GearBackpack";
  gearList->ListKey = "Items";
  gearList->StartPopulatingOnStart = true;
  auto* selector = gear->AddComponent<BackpackSelector>();
  selector->SelectMultiple = true;
  // Pieces of the same gear share "Id", and every build makes new dictionaries, so the selection
  // goes by the piece's own uid.
  selector->SelectByKey = "uid";
  selector->SelectedContext = gearContext;
  gearList->Selector = selector;
  auto* sorter = gear->AddComponent<BackpackSorter>();
  using Direction = BackpackSortByDirection;
  // The sort keys are names that GearBackpack writes into each item. With one piece of rarity 4,
  // level 1 and one of rarity 3, level 20, the first option puts the rarity 4 piece first and the
  // second the level 20 piece.
  sorter->SortOptionList = {
      {SORT_BY_RARITY_TEXT, "", {{"Rarity", Direction::Descending}, {"Level", Direction::Descending}}},
      {SORT_BY_LEVEL_TEXT, "", {{"Level", Direction::Descending}, {"Rarity", Direction::Descending}}},
  };
  sorter->SortOptionListContext = gearContext;
  sorter->CurrentSortOptionContext = gearContext;
  gearList->Sorter = sorter;
  engine::GameObject* sort = Child(gear, SORT_BUTTON);
  sort->AddComponent<engine::Image>();
  // The sort button names the order the list is in.
  scenerows::AddLabel(sort, SORT_NAME_LABEL, "CurrentSortOption/SortName")->TextComponent->SetRaycastTarget(false);
  buttonwiring::AddButton(sort)->onClick.AddPersistentListener(sorter, [](BackpackSorter& pSorter) { pSorter.NextSort(); });
  engine::GameObject* disassemble = Child(gear, DISASSEMBLE_BUTTON);
  disassemble->AddComponent<engine::Image>();
  auto* breakdownAction = disassemble->AddComponent<ExecuteModelContextFunctionMap>();
  breakdownAction->FunctionName = "GearBreakdown";
  // The action runs on the gear list's context because the selector puts the selection there.
  breakdownAction->Context = gearContext;
  buttonwiring::AddButton(disassemble)->onClick.AddPersistentListener(
      breakdownAction, [](ExecuteModelContextFunctionMap& pAction) { pAction.Execute(); });
  // One row per piece, with its equip, take-off and upgrade buttons.
  UIModelContextBase* piece = ItemRows(gear);
  UIModelScriptingTagView::PlaceOn(piece->gameObject());  // "InventoryGridItem_{gear id}"
  engine::GameObject* select = Child(piece->gameObject(), SELECT_BUTTON);
  select->AddComponent<engine::Image>();
  // The listener captures nothing and finds the list from the row it is given, so it holds no
  // pointer to the template's list. A row outside a GearBackpack, or a list without a selector,
  // ignores the press.
  buttonwiring::AddButton(select)->onClick.AddPersistentListener(piece, [](UIModelContextBase& pItem) {
    auto* list = pItem.gameObject()->GetComponentInParent<GearBackpack>(true);
    if (BackpackSelector* chosen = list != nullptr ? list->Selector.Get() : nullptr) chosen->Select(&pItem);
  });
  // A piece's name (its display package's text) and level; the texts leave taps to the buttons.
  for (const auto& [name, key] : {std::pair{"Name", "Display/LocNameReference"}, std::pair{"Level", "Level"}}) {
    scenerows::AddLabel(piece->gameObject(), name, key)->TextComponent->SetRaycastTarget(false);
  }
  // A piece's experience in its level ("Level", "Experience" of the row), and the mark of a
  // piece at its gear's maximum level.
  engine::GameObject* experience = Child(piece->gameObject(), EXPERIENCE_BAR);
  auto* experienceView = experience->AddComponent<UIModelExperienceBarView>();
  experienceView->SliderComponent = experience->AddComponent<engine::Slider>();
  experienceView->ExperienceTarget = ExperienceTarget::Gear;
  engine::GameObject* levelStates = Child(piece->gameObject(), LEVEL_STATE);
  auto* levelStateful = levelStates->AddComponent<StatefulObject>();
  for (const char* state : {"DefaultState", "ReachedMaxLevelState"}) {
    levelStateful->stateEntries.push_back(StatefulObject::StateEntry{state, Child(levelStates, state)});
  }
  levelStateful->defaultStateName = "DefaultState";
  auto* levelView = levelStates->AddComponent<UIModelLevelStateView>();
  levelView->Key = "Level";
  levelView->LevelTypeTarget = LevelTypeTarget::Gear;
  levelView->StatefulObjectComponent = levelStateful;
  // The selector's marks: a chosen piece's row shows its mark, the list how many are chosen.
  scenerows::AddMark(piece->gameObject(), "SelectedMark", "Selected");
  scenerows::AddLabel(gear, "SelectedCount", "SelectedCount");
  scenerows::AddLabel(gear, "SelectableTotal", "SelectableTotal")->TextComponent->SetRaycastTarget(false);
  // Whether a mercenary wears the piece ("IsEquipped": "IsEquipped" or "NotEquipped").
  engine::GameObject* worn = Child(piece->gameObject(), EQUIPPED_STATE);
  auto* wornView = worn->AddComponent<UIModelStateView>();
  // This is "IsEquipped", whose value names one of the states below, not the 0 or 1 that
  // GearBackpack writes under "Equipped".
  wornView->Key = "IsEquipped";
  auto* wornStates = worn->AddComponent<StatefulObject>();
  for (const char* state : {"NotEquipped", "IsEquipped"}) {
    wornStates->stateEntries.push_back(StatefulObject::StateEntry{state, Child(worn, state)});
  }
  wornStates->defaultStateName = "NotEquipped";
  wornView->StateComponent = wornStates;
  // Breakdown mode: the list shows that it is on, and each piece that it may be broken down.
  scenerows::AddMark(gear, "BreakdownMode", "GearBackpackContext/IsBreakDownMode");
  scenerows::AddMark(piece->gameObject(), "BreakdownMark", "IsBreakdown");
  for (const auto& [button, action] : {std::pair{EQUIP_BUTTON, &UIModelContextFunctions::EquipGearWithMercenarySelection},
                                       std::pair{UNEQUIP_BUTTON, &UIModelContextFunctions::UnequipGear},
                                       std::pair{UPGRADE_BUTTON, &UIModelContextFunctions::UpgradeGear}}) {
    engine::GameObject* control = Child(piece->gameObject(), button);
    control->AddComponent<engine::Image>();
    // The init-capture copies the member pointer out of the structured binding, which C++17 does
    // not let a lambda capture by name.
    control->AddComponent<AshButton>()->onClick.AddPersistentListener(piece, [action = action](UIModelContextBase& pItem) {
      // The function component sits on the window's root, so the search climbs out of the list.
      // The row's context is passed as the item to act on.
      if (auto* functions = pItem.gameObject()->GetComponentInParent<UIModelContextFunctions>(true)) (functions->*action)(&pItem);
    });
  }
  // The gear list's controls: breakdown mode on and off, and every slot shown again.
  engine::GameObject* breakdown = Child(gear, BREAKDOWN_BUTTON);
  breakdown->AddComponent<engine::Image>();
  breakdown->AddComponent<AshButton>()->onClick.AddPersistentListener(gearList, [](GearBackpack& pList) {
    pList.ToggleBreakdownState();
  });
  engine::GameObject* every = Child(gear, ALL_SLOTS_BUTTON);
  every->AddComponent<engine::Image>();
  every->AddComponent<AshButton>()->onClick.AddPersistentListener(gearList, [](GearBackpack& pList) {
    pList.SetGearFilter(GearBackpack::ALL_FILTER);
  });
  // The slot filter: one control per gear slot of the gear table ("SlotFilters" of the list's
  // context, written at every opening), each showing its slot's pieces only; the list names the
  // slot it shows ("All" for every slot).
  engine::GameObject* filters = Child(gear, SLOT_FILTERS);
  auto* filterRow = Child(filters, SLOT_FILTER_ROW)->AddComponent<SceneModelContext>();
  auto* filterView = filters->AddComponent<UICollectionModelView>();
  filterView->Key = SLOT_FILTERS;
  filterView->ItemTemplate = engine::Ref<UIModelContextBase>(filterRow);
  engine::GameObject* filterButton = Child(filterRow->gameObject(), SLOT_FILTER_BUTTON);
  filterButton->AddComponent<engine::Image>();
  filterButton->AddComponent<AshButton>()->onClick.AddPersistentListener(filterRow, [](UIModelContextBase& pRow) {
    auto* list = pRow.gameObject()->GetComponentInParent<GearBackpack>(true);
    std::string slot;
    // Without a "Slot" value in the row the filter stays as it was; passing the empty string on
    // would show every slot instead.
    if (list != nullptr && pRow.SearchWithKey("Slot", slot, false)) list->SetGearFilter(slot);
  });
  scenerows::AddLabel(filterRow->gameObject(), "SlotName", "Slot")->TextComponent->SetRaycastTarget(false);
  // The path starts with the default of GearBackpackContextKey, so a list given another key would
  // leave this label and the breakdown mark without a value.
  scenerows::AddLabel(gear, "ShownSlot", "GearBackpackContext/SlotFilter")->TextComponent->SetRaycastTarget(false);
  pRoot->AddComponent<GearInventoryUI>();
}

void GearInventoryUI::RegisterScene() {
  engine::SceneManager::RegisterScene(GearInventoryUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(GearInventoryUIData::SCENE_NAME));
  });
}

// The parts are looked up first, since the steps after work on them. The condition evaluator and
// the item hook are in place before the base set-up runs, so items populated from then on are
// marked.
void GearInventoryUI::Setup(GearInventoryUIData& pData) {
  title = Part<TitleBar>(*this, "TitleBar");
  consumablesBackpack = Part<Backpack>(*this, "Consumables");
  junkBackpack = Part<Backpack>(*this, "Junk");
  gearBackpack = Part<GearBackpack>(*this, "Gear");
  if (TitleBar* bar = title.Get()) bar->SetData(GameText::Get(GEAR_STORAGE_NAME_TEXT), [this] { CloseWindow(); });
  if (di::Container* container = library::GameContainer::Container()) {
    conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  }
  WriteSlotFilters();
  if (Backpack* consumables = consumablesBackpack.Get()) {
    consumables->SetCustomDataPopulation([this](const library::ValueDictionaryPtr& pItem) { MarkConsumable(pItem); });
  }
  AshveldUI::Setup(pData);
}

// Setup calls this once gearBackpack is found; without that list or its context nothing is
// written. Table slots A, B, A and an empty one give two rows, A and B. Without a gear table an
// empty list is written, which replaces the rows of an earlier opening.
void GearInventoryUI::WriteSlotFilters() {
  GearBackpack* list = gearBackpack.Get();
  UIModelContextBase* context = list != nullptr ? list->Context.Get() : nullptr;
  if (context == nullptr) return;
  // The gear table's slots, each once, in the table's order.
  auto slots = std::make_shared<library::ValueList>();
  std::vector<std::string> seen;
  const auto table = gameData() ? gameData()->Gear() : nullptr;
  for (const auto& row : table ? table->GetGearList() : std::vector<std::shared_ptr<const data::GearData>>{}) {
    const std::string slot = row && row->GearSlot ? *row->GearSlot : std::string();
    // A slot literally named "All" is left out because GearBackpack would read it as no filter.
    if (slot.empty() || slot == GearBackpack::ALL_FILTER || std::find(seen.begin(), seen.end(), slot) != seen.end()) continue;
    seen.push_back(slot);
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("Slot", Value(slot));
    slots->emplace_back(std::move(entry));
  }
  context->SetValue(SLOT_FILTERS, Value(std::move(slots)));
}

// Changes the item dictionary in place. An item without an obtainable, with a Type other than 0 or
// with no row in the item table is left unmarked.
void GearInventoryUI::MarkConsumable(const library::ValueDictionaryPtr& pItem) const {
  if (!pItem) return;
  const auto obtainable = ContextObtainable(*pItem);
  if (!obtainable || obtainable->Type != 0) return;
  const auto items = gameData() ? gameData()->Items() : nullptr;
  const auto row = items ? items->GetItem(obtainable->SubType) : nullptr;
  if (!row) return;
  pItem->insert_or_assign("IsIndependent", Value(row->IsIndependent));
  pItem->insert_or_assign("localOwned", Value(true));
  // Only a probability-tree row has its condition tested here; another item passes outright.
  const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(row.get());
  if (tree == nullptr) {
    pItem->insert_or_assign("conditionPassed", Value(true));
    return;
  }
  pItem->insert_or_assign("Tree", Value(tree->ProbabilityTree.value_or("")));
  const std::string condition = tree->Condition.value_or("");
  // Without an evaluator the condition counts as passed and is not evaluated.
  if (!conditionEvaluator || conditionEvaluator->EvaluateCondition(condition, nullptr)) {
    pItem->insert_or_assign("conditionPassed", Value(true));
    return;
  }
  pItem->insert_or_assign("conditionPassed", Value(false));
  // gameData() needs no check here, as the row found above came from it.
  const auto set = gameData()->GetConditionData(condition);
  pItem->insert_or_assign("conditionFailedDesc", Value(set ? ConditionGameData::GetLocalizedDescription(*set) : std::string()));
}

// The gear list goes first, before the base class takes the window down. Its TearDown rebuilds if
// breakdown mode was on; a pooled window would otherwise reopen in that mode.
void GearInventoryUI::TearDown() {
  if (GearBackpack* gear = gearBackpack.Get()) gear->TearDown();
  AshveldUI::TearDown();
}

}  // namespace vyk::quillon
