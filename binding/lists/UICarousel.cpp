/*
 * Runs a provider's entries through an optional tab filter and sort script, maps them onto list
 * items and mirrors the chosen item in a main display. Setup subscribes to the provider, and both
 * a Setup with data and each later update go through RefreshContents. That ends by refilling the
 * display for a selection still present, or by selecting item 0. The cached selected context and
 * its position are shared by refreshing, selecting and stepping to the next item.
 */
#include "binding/lists/UICarousel.h"

#include "app/runtime/FrameRoutines.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using library::Value;

// Members not listed here start from their defaults, so a copy shares no provider, subscription or
// selection with its source and needs its own Setup.
UICarousel::UICarousel(const UICarousel& pOther)
    : Cloneable(),
      MainDisplayType(pOther.MainDisplayType),
      DefaultCameraReferenceName(pOther.DefaultCameraReferenceName),
      SortScript(pOther.SortScript) {}

const char* UICarousel::DisplayTypeName(DisplayType pType) {
  switch (pType) {
    case DisplayType::View2D: return "View2D";
    case DisplayType::View3D: return "View3D";
    case DisplayType::None: break;
  }
  return "None";
}

// The child is looked up on each call and never cached; callers must handle null when neither the
// field nor a fitting child exists.
UIArray* UICarousel::Items() const {
  if (UIArray* set = ItemsContainer.Get()) return set;
  engine::Transform* child = transform() != nullptr ? transform()->Find(ITEMS_NAME) : nullptr;
  return child != nullptr ? child->gameObject()->GetComponent<UIArray>() : nullptr;
}

UIModelContextBase* UICarousel::GetMainDisplay() const {
  if (UIModelContextBase* set = MainDisplay.Get()) return set;
  engine::Transform* child = transform() != nullptr ? transform()->Find(MAIN_DISPLAY_NAME) : nullptr;
  return child != nullptr ? child->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}

engine::Transform* UICarousel::GetContentRoot() const {
  UIArray* items = Items();
  return items != nullptr ? items->transform() : nullptr;
}

void UICarousel::Setup(const std::shared_ptr<ItemListDataProvider>& pData, DisplayType pDisplayType) {
  // Stored before the other overload runs, because that call may fill the main display at once and
  // write this type's name into it.
  MainDisplayType = pDisplayType;
  Setup(pData);
}

void UICarousel::Setup(const std::shared_ptr<ItemListDataProvider>& pData) {
  if (library::GameContainer::IsAvailable()) scriptingManager = library::GameContainer::Resolve<IScriptingManager>();
  dataProvider = pData;
  if (!pData) return;
  // The listener captures a Ref rather than the raw pointer, so an update arriving after this
  // object is destroyed is ignored.
  engine::Ref<UICarousel> self(this);
  const uint64_t id = pData->OnDisplayDataUpdated.AddListener([self] {
    if (UICarousel* live = self.Get(); live != nullptr && !live->IsDestroyed()) live->RefreshContents();
  });
  subscriptions.emplace_back(pData, id);
  if (!pData->FormattedDisplayData().empty()) {
    // The tabs are set up first because RefreshContents filters through them.
    if (UIFilterTree* tabs = TabFilters.Get()) tabs->Setup();
    RefreshContents();
    return;
  }
  if (UIModelContextBase* main = GetMainDisplay()) main->ClearValues();
  if (UIArray* items = Items()) items->PurgeData();
}

void UICarousel::SortWithScript(DisplayList& pItems) {
  if (!SortScript.IsLoadable() || !scriptingManager) return;
  auto values = std::make_shared<library::ValueList>();
  for (const library::ValueDictionaryPtr& item : pItems) values->push_back(Value(item));
  auto parameters = std::make_shared<library::ValueDictionary>();
  parameters->insert_or_assign(ITEMS_PARAMETER, Value(values));
  // Only a result delivered inside the start call reorders the list; a later one is ignored.
  auto accepting = std::make_shared<bool>(true);
  std::string startedId;
  const IScriptingManager::ProcessStartedListener onStarted(
      [&startedId](const std::string& pId, IScriptProcessor*) { startedId = pId; });
  scriptingManager->SubscribeOnProcessStarted(onStarted);
  scriptingManager->StartScriptProcess(
      SortScript.LoadablePath(), parameters, IScriptingManager::ReturnCallback([accepting, &pItems](const Value& pResult) {
        if (!*accepting) return;
        pItems.clear();
        if (const library::ValueListPtr& list = pResult.AsList()) {
          // An entry that is not a dictionary stays as a null pointer: it still takes up an item,
          // which gets an index but no entry values.
          for (const Value& entry : *list) pItems.push_back(entry.AsDictionary());
        } else if (const library::ValueDictionaryPtr& table = pResult.AsDictionary()) {
          for (const auto& [key, entry] : *table) pItems.push_back(entry.AsDictionary());
        }
      }));
  scriptingManager->UnsubscribeOnProcessStarted(onStarted);
  *accepting = false;
  if (startedId.empty()) return;
  // Held weakly so the delayed routine does not keep the manager alive.
  std::weak_ptr<IScriptingManager> manager = scriptingManager;
  auto loop = library::GameContainer::IsAvailable() ? library::GameContainer::Resolve<library::IMainLoopUtility>() : nullptr;
  if (!loop) return;
  loop->StartRoutine(library::FrameRoutines::DelayAfterOneFrame([manager, startedId] {
    if (auto live = manager.lock()) live->StopScriptProcess(startedId);
  }));
}

void UICarousel::RefreshContents() {
  if (!dataProvider) return;
  // Filtering and sorting reorder or shrink this local vector only, though the dictionaries in it
  // are shared.
  DisplayList items = dataProvider->FormattedDisplayData();
  if (UIFilterTree* tabs = TabFilters.Get()) tabs->Filter(items);
  SortWithScript(items);
  UIArray* list = Items();
  if (list == nullptr) return;
  list->Initialize();
  list->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
      items, [](UIModelContextBase* pItem, const library::ValueDictionaryPtr& pEntry, int32_t pIndex) {
        if (pItem == nullptr) return;
        if (pEntry) pItem->SetValues(*pEntry);
        // Written after the entry's values, so the position replaces any "Index" the entry
        // carries.
        pItem->SetValue(INDEX_KEY, Value(pIndex));
      });
  if (SelectionExists()) {
    FillMainDisplay(cachedSelected.Get());
    OnRefreshMainDisplay.Invoke();
    return;
  }
  HandleItemSelected(0);
}

// Matches by equal "Context" values, not by item identity or position; a missing or null context
// counts as no selection.
bool UICarousel::SelectionExists() const {
  UIModelContextBase* selected = cachedSelected.Get();
  UIArray* list = Items();
  if (selected == nullptr || list == nullptr) return false;
  Value selectedContext;
  if (!selected->SearchWithKey(CONTEXT_KEY, selectedContext, false) || selectedContext.IsNull()) return false;
  for (UIModelContextBase* item : list->GetItems<UIModelContextBase>()) {
    Value itemContext;
    if (item != nullptr && item->SearchWithKey(CONTEXT_KEY, itemContext, false) && itemContext == selectedContext) return true;
  }
  return false;
}

void UICarousel::FillMainDisplay(UIModelContextBase* pFrom) {
  UIModelContextBase* main = GetMainDisplay();
  if (main == nullptr || pFrom == nullptr) return;
  // Clearing first drops keys the previous item had and this one lacks.
  main->ClearValues();
  main->SetValue(MAIN_DISPLAY_STATE_KEY, Value(std::string(DisplayTypeName(MainDisplayType))));
  main->SetValue(CAMERA_REFERENCE_KEY, Value(DefaultCameraReferenceName));
  auto values = std::make_shared<library::ValueDictionary>(pFrom->Blackboard());
  main->CopyBlackboardFrom(values);
}

void UICarousel::HandleItemSelected(int32_t pIndex) {
  UIArray* list = Items();
  if (list == nullptr || pIndex < 0) return;
  std::vector<UIModelContextBase*> contexts;
  for (UIModelContextBase* context : list->GetItems<UIModelContextBase>()) {
    // Positions count live contexts only: with items A, null, B, index 1 picks B. The other
    // overload counts the same way, keeping cachedSelectedIndex usable here.
    if (context != nullptr) contexts.push_back(context);
  }
  if (static_cast<size_t>(pIndex) >= contexts.size()) return;
  HandleItemSelected(contexts[static_cast<size_t>(pIndex)]);
}

void UICarousel::HandleItemSelected(UIModelContextBase* pContext) {
  if (pContext == nullptr || GetMainDisplay() == nullptr || pContext == cachedSelected.Get()) return;
  cachedSelected = pContext;
  int32_t position = 0;
  if (UIArray* list = Items()) {
    for (UIModelContextBase* item : list->GetItems<UIModelContextBase>()) {
      if (item == nullptr) continue;
      // Every live item gets the flag, which also clears it on the previously selected one.
      item->SetValue(SELECTED_STATE_KEY, Value(item == pContext));
      if (item == pContext) cachedSelectedIndex = position;
      ++position;
    }
  }
  // Filled before the event, so listeners already see the new item's values.
  FillMainDisplay(pContext);
  OnItemSelected.Invoke();
}

void UICarousel::SelectNextItem() {
  UIArray* list = Items();
  if (list == nullptr || list->CollectionCount() == 0) return;
  // With five live items and index 4, min(5, 4) gives 4 again; that item is already selected, so
  // no event is raised.
  HandleItemSelected(std::min(cachedSelectedIndex + 1, list->CollectionCount() - 1));
}

void UICarousel::Unsubscribe() {
  for (auto& [provider, id] : subscriptions) {
    if (auto live = provider.lock()) live->OnDisplayDataUpdated.RemoveListener(id);
  }
  subscriptions.clear();
}

void UICarousel::ReleaseProvider() {
  Unsubscribe();
  dataProvider.reset();
}

void UICarousel::OnDestroy() {
  // Unsubscribing comes first so that an update raised during Purge cannot reach this object.
  // ReleaseProvider, by contrast, lets go of the provider without purging it.
  Unsubscribe();
  if (dataProvider) dataProvider->Purge();
}

}  // namespace vyk::quillon
