/*
 * Builds the object tree of a one-list picker in code and fills its rows from a provider.
 * BuildTemplate names one layout state after each of two provider classes, and Refresh later picks
 * the layout by the class name of the provider in hand, so both sides must use the same names.
 * Setup stores the provider and callbacks, listens for updates and draws the first list. TearDown
 * undoes this in reverse, and the popup can then be destroyed without touching the provider again.
 */
#include "screens/economy/inventory/InventoryPopupUI.h"

#include <string>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryDataProviders.h"
#include "screens/economy/inventory/InventoryUI.h"
#include "screens/economy/inventory/ItemSelectorUI.h"
#include "screens/economy/inventory/JunkInventoryDataProvider.h"
#include "screens/heroes/MercenaryCenterUI.h"
#include "screens/heroes/MercenaryInventoryDataProvider.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {
engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}
}  // namespace

InventoryPopupUI::~InventoryPopupUI() {
  // The provider is shared and can outlive the popup, while its listener holds a raw this. After
  // TearDown the pointer is already null, so nothing is removed twice.
  if (dataProvider) dataProvider->OnDisplayDataUpdated.RemoveListener(providerListener);
}

void InventoryPopupUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* layouts = Child(pRoot, "LayoutStates");
  auto* states = layouts->AddComponent<StatefulObject>();
  // Each state name is the provider's class name, the same string that Refresh passes to SetState.
  // Supporting another provider here means adding its class name to this list, or Refresh finds no
  // layout made for it.
  for (const char* provider : {MercenaryInventoryDataProvider::CLASS_NAME, JunkInventoryDataProvider::CLASS_NAME}) {
    engine::GameObject* state = Child(layouts, provider);
    engine::GameObject* list = Child(state, "List");
    engine::GameObject* item = Child(list, "Item");
    auto* context = item->AddComponent<SceneModelContext>();
    auto* itemStates = item->AddComponent<StatefulObject>();
    itemStates->stateEntries = {{ItemSelectorUI::DEFAULT_STATE, Child(item, ItemSelectorUI::DEFAULT_STATE)},
                                {ItemSelectorUI::SELECTED_STATE, Child(item, ItemSelectorUI::SELECTED_STATE)}};
    itemStates->defaultStateName = ItemSelectorUI::DEFAULT_STATE;
    // The handler captures nothing and gets the entry's context as its argument, then looks for
    // the popup among the parents at press time. That is why it can be wired here although the
    // popup component joins the root only near the end of this method.
    buttonwiring::AddButton(Child(item, "Action"))->onClick.AddPersistentListener(context, [](UIModelContextBase& pContext) {
      if (auto* popup = pContext.gameObject()->GetComponentInParent<InventoryPopupUI>(true)) popup->OnActionButtonPressed(&pContext);
    });
    buttonwiring::AddButton(Child(item, "Select"))->onClick.AddPersistentListener(context, [](UIModelContextBase& pContext) {
      auto* popup = pContext.gameObject()->GetComponentInParent<InventoryPopupUI>(true);
      // The selector sits in another branch of the tree, so the search goes up to the popup and
      // down again.
      auto* selector = popup != nullptr ? popup->GetComponentInChildren<ItemSelectorUI>(true) : nullptr;
      if (selector != nullptr) selector->SetSelected(pContext.gameObject());
    });
    // The loop variable is a plain character pointer; wrapping it in a string compares the text
    // and not the addresses.
    if (std::string(provider) == MercenaryInventoryDataProvider::CLASS_NAME) {
      // A mercenary's entry: its name, and its card's row of gear indicators (which the caller's
      // set-up may refresh).
      engine::GameObject* name = Child(item, "Name");
      auto* label = name->AddComponent<UIModelLabelView>();
      label->Key = "LocNameReference";
      label->TextComponent = name->AddComponent<engine::Text>();
      label->TextComponent->SetRaycastTarget(false);
      // Its head-shot in its rarity's border.
      for (const char* part : {"Border", "Icon"}) {
        engine::GameObject* holder = Child(item, part);
        auto* sprite = holder->AddComponent<UIModelSpriteView>();
        // The object's name doubles as the model key, so renaming the child also changes which
        // value its image reads.
        sprite->Key = part;
        sprite->ImageComponent = holder->AddComponent<engine::Image>();
        sprite->ImageComponent->SetRaycastTarget(false);
      }
      engine::GameObject* indicators = Child(item, "GearIndicators");
      engine::GameObject* indicator = Child(indicators, "Indicator");
      indicator->AddComponent<SceneModelContext>();
      // A gear slot's indicator: worn, empty or not yet open to the mercenary.
      engine::GameObject* slotState = Child(indicator, "SlotState");
      auto* slotView = slotState->AddComponent<UIModelStateView>();
      slotView->Key = "State";
      auto* slotStates = slotState->AddComponent<StatefulObject>();
      for (const char* look : {"Default", "EmptyState", "RequirementNotMetState"}) {
        slotStates->stateEntries.push_back({look, Child(slotState, look)});
      }
      slotStates->defaultStateName = "Default";
      slotView->StateComponent = slotStates;
      item->AddComponent<HeroCenterItemUI>()->GearIndicatorArray = indicators->AddComponent<UIArray>();
    }
    list->AddComponent<UIArray>();
    states->stateEntries.push_back({provider, state});
  }
  // The popup's title, as its caller gave it.
  engine::GameObject* title = Child(pRoot, TITLE_LABEL);
  auto* titleView = title->AddComponent<UIModelLabelView>();
  titleView->Key = TITLE_KEY;
  // The title arrives as finished text, so the label must not try it as a localisation key.
  titleView->AttemptLocalizeKey = false;
  titleView->TextComponent = title->AddComponent<engine::Text>();
  titleView->TextComponent->SetRaycastTarget(false);
  Child(pRoot, "Selector")->AddComponent<ItemSelectorUI>();
  auto* window = pRoot->AddComponent<InventoryPopupUI>();
  buttonwiring::AddButton(Child(pRoot, "Close"))->onClick.AddPersistentListener(
      window, [](InventoryPopupUI& pPopup) { pPopup.OnClosePressed(); });
}

void InventoryPopupUI::RegisterScene() {
  engine::SceneManager::RegisterScene(InventoryPopupUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(InventoryPopupUIData::SCENE_NAME));
  });
}

void InventoryPopupUI::Setup(InventoryPopupUIData& pData) {
  // This return comes before any field changes and also skips the base Setup.
  if (!pData.DataProvider) return;
  // The old listener goes while dataProvider still points to the provider it was added to; after
  // the next assignment that provider could no longer be reached from here.
  if (dataProvider) dataProvider->OnDisplayDataUpdated.RemoveListener(providerListener);
  dataProvider = pData.DataProvider;
  if (!dataProvider->IsSetup()) dataProvider->Setup(dataCenter(), gameData());
  action = pData.Action;
  customSetup = pData.CustomSetup;
  engine::Transform* layouts = transform()->Find("LayoutStates");
  LayoutStates = layouts != nullptr ? layouts->gameObject()->GetComponent<StatefulObject>() : nullptr;
  itemSelector = GetComponentInChildren<ItemSelectorUI>(true);
  screenModelContext = GetComponent<UIModelContextBase>();
  if (UIModelContextBase* screen = screenModelContext.Get()) screen->SetValue(TITLE_KEY, Value(pData.TitleText));
  // Listening starts after the provider's own setup, so updates raised during that setup do not
  // draw a half-prepared popup; the direct Refresh below draws the first list instead.
  providerListener = dataProvider->OnDisplayDataUpdated.AddListener([this] { Refresh(); });
  Refresh();
  AshveldUI::Setup(pData);
}

void InventoryPopupUI::Refresh() {
  // Rows are about to be given other items, so a selection made on the old contents would point at
  // the wrong one.
  if (ItemSelectorUI* selector = itemSelector.Get()) selector->ClearSelected();
  if (!dataProvider) return;
  const ItemListDataProvider::DisplayList list = dataProvider->FormattedDisplayData();
  const std::string state = InventoryDataProviders::ClassNameOf(*dataProvider);
  // Written before the layout checks, so the context learns the provider's class name even when no
  // layout object exists.
  if (UIModelContextBase* screen = screenModelContext.Get()) screen->SetValue(InventoryUI::SCREEN_STATE_KEY, Value(state));
  StatefulObject* layouts = LayoutStates.Get();
  if (layouts == nullptr) return;
  layouts->SetState(state);
  const StatefulObject::StateEntry* current = layouts->GetCurrentState();
  engine::GameObject* object = current != nullptr ? current->StateObject.Get() : nullptr;
  // The list is searched for under the current state only, because each layout has an array of its
  // own.
  UIArray* array = object != nullptr ? object->GetComponentInChildren<UIArray>(true) : nullptr;
  if (array == nullptr) return;
  array->Initialize();
  array->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
      list, [&](UIModelContextBase* pEntry, const library::ValueDictionaryPtr& pValues, int32_t pIndex) {
        if (pEntry == nullptr) return;
        // A reused row may hold keys that the new dictionary lacks, and these would stay visible
        // without the clearing. With a null dictionary the row ends up with just its index.
        pEntry->ClearValues();
        if (pValues) pEntry->SetValues(pValues);
        // Set after the dictionary, so the row's position wins over an equal key in the item's
        // values.
        pEntry->SetValue(InventoryUI::LIST_INDEX_KEY, Value(pIndex));
        if (auto* states = pEntry->GetComponent<StatefulObject>()) states->SetToDefaultState();
        // Runs last, so the caller's set-up sees the finished values and default state and may
        // override them.
        if (customSetup) customSetup(pEntry, pIndex);
      });
}

void InventoryPopupUI::OnActionButtonPressed(UIModelContextBase* pContext) {
  // Calling an empty std::function throws, so a press with no action given, or after TearDown,
  // must be stopped here.
  if (action) action(pContext);
}

void InventoryPopupUI::TearDown() {
  if (dataProvider) {
    // Detached before the purge, so an update raised by Purge cannot refresh a popup that is
    // closing.
    dataProvider->OnDisplayDataUpdated.RemoveListener(providerListener);
    dataProvider->Purge();
  }
  providerListener = 0;
  dataProvider.reset();
  // Dropping both callbacks releases whatever the caller's closures captured, even if the popup
  // object itself lives on.
  action = nullptr;
  customSetup = nullptr;
  AshveldUI::TearDown();
}

}  // namespace vyk::quillon
