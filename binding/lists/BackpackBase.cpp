/*
 * Runs the life cycle of a published item list. A start ends the backpack registered under the
 * same key, registers this one, publishes its display package, subscribes to selector and sorter,
 * and then calls OnStartPopulating, where a kind builds its list for SetData. Selector and sorter
 * events come back through OnSetCustomDataPopulation, so the kind can rebuild and publish again.
 * The isListening flag ties both ends together: it guards the subscriptions, the rebuilds and the
 * end hook.
 */
#include "binding/lists/BackpackBase.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

using library::Value;

BackpackBase::BackpackBase(const BackpackBase& pOther)
    : Cloneable(pOther),
      Context(pOther.Context),
      CurrentBackpackKey(pOther.CurrentBackpackKey),
      ListKey(pOther.ListKey),
      StartPopulatingOnStart(pOther.StartPopulatingOnStart),
      Selector(pOther.Selector),
      Sorter(pOther.Sorter),
      DisplayPackageName(pOther.DisplayPackageName),
      DisplayPackageKey(pOther.DisplayPackageKey),
      customDataPopulationPerItem(pOther.customDataPopulationPerItem) {
  // A backpack copied with its window publishes into the copy's context and follows the copy's
  // selector and sorter; two open copies never share them.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    Context = pMap.CopyOfAs(Context.Get());
    Selector = pMap.CopyOfAs(Selector.Get());
    Sorter = pMap.CopyOfAs(Sorter.Get());
  });
}

void BackpackBase::StartPopulating() {
  UIModelContextBase* context = Context.Get();
  if (CurrentBackpackKey.empty() || ListKey.empty() || context == nullptr) return;
  std::shared_ptr<BackpackRegistration> previous;
  if (context->SearchWithKey(CurrentBackpackKey, previous, true) && previous) {
    // The registered backpack can be this one: a second start then ends it first and starts it
    // afresh, with its selection reset.
    if (BackpackBase* running = previous->backpack.Get(); running != nullptr && !running->IsDestroyed()) {
      running->EndPopulating();
    }
  }
  auto registration = std::make_shared<BackpackRegistration>();
  registration->backpack = this;
  context->SetValue(CurrentBackpackKey, Value::Record(registration));
  if (!DisplayPackageName.empty() && !DisplayPackageKey.empty() && library::GameContainer::IsAvailable()) {
    if (const auto gameData = library::GameContainer::Resolve<IGameData>()) {
      if (const auto packages = gameData->DisplayPackages()) {
        context->SetValue(DisplayPackageKey, UIModelContextBase::RawContents(packages->GetFromName(DisplayPackageName)));
      }
    }
  }
  // Still listening here means no registration led back to this backpack; its subscriptions stay
  // as they are, since adding them again would rebuild twice per event and lose the first ids.
  if (isListening) return;
  // The listener holds a weak reference and tests isListening, so an event that arrives after the
  // end or the destruction does nothing.
  engine::Ref<BackpackBase> self(this);
  const auto rebuild = [self] {
    if (BackpackBase* live = self.Get(); live != nullptr && live->isListening) live->OnSetCustomDataPopulation();
  };
  if (BackpackSelector* selector = Selector.Get()) {
    selector->Setup();
    selectSubscription = selector->OnSelect.AddListener(rebuild);
    // Remembered because Selector is a public field: if it is reassigned while running,
    // EndPopulating must still unsubscribe from the component that holds the listener.
    subscribedSelector = selector;
  }
  if (BackpackSorter* sorter = Sorter.Get()) {
    sortSubscription = sorter->SortChanged.AddListener(rebuild);
    subscribedSorter = sorter;
  }
  // Set before the hook, so that a rebuild or an EndPopulating raised from inside it takes effect.
  isListening = true;
  OnStartPopulating();
}

void BackpackBase::EndPopulating() {
  if (!isListening) return;
  if (BackpackSelector* selector = subscribedSelector.Get()) {
    selector->ResetSelection();
    selector->OnSelect.RemoveListener(selectSubscription);
  }
  if (BackpackSorter* sorter = subscribedSorter.Get()) sorter->SortChanged.RemoveListener(sortSubscription);
  subscribedSelector = nullptr;
  subscribedSorter = nullptr;
  // Cleared before the hook, so a nested EndPopulating returns at once and OnEndPopulating runs
  // once per start.
  isListening = false;
  OnEndPopulating();
}

void BackpackBase::SetCustomDataPopulation(ItemPopulation pPopulation) {
  customDataPopulationPerItem = std::move(pPopulation);
  if (isListening) OnSetCustomDataPopulation();
}

void BackpackBase::SetData(std::vector<library::ValueDictionaryPtr> pList) {
  // Marking comes before sorting, so SelectFirst takes the front item of the list as built, not as
  // sorted. The marks reach the published list because both share the same dictionaries.
  if (BackpackSelector* selector = Selector.Get()) selector->SetData(pList);
  if (BackpackSorter* sorter = Sorter.Get()) sorter->SortDataList(pList);
  auto list = std::make_shared<library::ValueList>();
  list->reserve(pList.size());
  for (const library::ValueDictionaryPtr& item : pList) list->push_back(Value(item));
  SetDataToRoot(ListKey, Value(list));
  OnDidPopulate.Invoke();
}

void BackpackBase::SetDataToRoot(const std::string& pKey, const Value& pValue) {
  UIModelContextBase* context = Context.Get();
  if (pKey.empty() || context == nullptr) return;
  context->SetValue(pKey, pValue);
}

}  // namespace vyk::quillon
