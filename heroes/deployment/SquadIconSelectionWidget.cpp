/*
 * Keeps one emblem selected among option items that appear some time after the widget. Each
 * population of the backpack runs Init, whose coroutine waits for the first item, maps emblem ids
 * to their contexts and then repeats Setup with the squad stored meanwhile. Selections go through
 * SetIcon, which moves the mark, copies the option's values to the collapsed view and raises the
 * event last. Locked emblems are stored as a list of ids and reach the existing options through
 * LockIcons, which runs in Setup and when the options open.
 */
#include "heroes/deployment/SquadIconSelectionWidget.h"

#include <algorithm>

#include "data/core/IPlayerSquad.h"
#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/GameObject.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

using library::Value;

// The selection, the map, the locked list and the listeners of OnDidSelectIcon are not copied, so
// a clone starts uninitialized and its owner must subscribe anew.
SquadIconSelectionWidget::SquadIconSelectionWidget(const SquadIconSelectionWidget& pOther)
    : engine::Cloneable<SquadIconSelectionWidget>(pOther),
      SelectedContext(pOther.SelectedContext),
      OptionsCanvasGroup(pOther.OptionsCanvasGroup),
      OptionsArray(pOther.OptionsArray),
      Backpack(pOther.Backpack),
      OnExpandWidget(pOther.OnExpandWidget),
      OnCollapseWidget(pOther.OnCollapseWidget) {
  RemapRefsOnClone(*this, SelectedContext, OptionsCanvasGroup, OptionsArray, Backpack);
}

std::optional<int32_t> SquadIconSelectionWidget::IconOf(UIModelContextBase* pOption) {
  if (pOption == nullptr) return std::nullopt;
  const auto obtainable = pOption->GetContextData().AsRecord<data::Obtainable>();
  if (!obtainable) return std::nullopt;
  return obtainable->SubType;
}

bool SquadIconSelectionWidget::IsLocked(int32_t pIcon) const {
  if (!lockedOptions) return false;
  const bool listed = std::find(lockedOptions->begin(), lockedOptions->end(), pIcon) != lockedOptions->end();
  // With 3 and 5 listed and a current squad that uses 5, 3 is locked and 5 is free; with no
  // current squad both are locked.
  return listed && (!currentSquad || pIcon != currentSquad->GetSquadIcon());
}

void SquadIconSelectionWidget::OnEnable() {
  if (BackpackBase* backpack = Backpack.Get()) {
    populatedListener = backpack->OnDidPopulate.AddListener([this] { Init(); });
    backpack->SetCustomDataPopulation([this](const library::ValueDictionaryPtr& pItem) {
      if (!pItem) return;
      const auto found = pItem->find("Context");
      const auto obtainable = found != pItem->end() ? found->second.AsRecord<data::Obtainable>() : nullptr;
      if (!obtainable) return;
      pItem->insert_or_assign("IsLocked", Value(IsLocked(obtainable->SubType)));
      // 0 stands for no selection, so an item whose subtype is 0 must not show as selected while
      // nothing is chosen.
      pItem->insert_or_assign("IsSelected", Value(currentSelectedIcon != 0 && currentSelectedIcon == obtainable->SubType));
    });
  }
}

// Stops a pending WaitForOptions, which would otherwise run Setup on a disabled widget, and
// removes the listener, so that enabling again does not add a second one. The squad is forgotten
// too: it has to be passed to Setup again.
void SquadIconSelectionWidget::OnDisable() {
  StopAllCoroutines();
  currentSquad = nullptr;
  if (BackpackBase* backpack = Backpack.Get()) backpack->OnDidPopulate.RemoveListener(populatedListener);
  populatedListener = 0;
}

void SquadIconSelectionWidget::Init() {
  isEditing = false;
  currentSelectedIcon = 0;
  if (gameObject()->activeInHierarchy()) StartCoroutine(WaitForOptions());
}

engine::Routine SquadIconSelectionWidget::WaitForOptions() {
  while (OptionsArray.Get() == nullptr || OptionsArray->CollectionCount() < 1) co_await engine::WaitForNextFrame{};
  // Set before the call to Setup below, which just stores the squad while this is false.
  hasInitialized = true;
  // BuildIconCollection skips ids it already knows, so without this the map would keep contexts
  // from the previous population.
  IconSubTypeToContextMap.clear();
  BuildIconCollection();
  Setup(currentSquad);
}

void SquadIconSelectionWidget::BuildIconCollection() {
  if (OptionsArray.Get() == nullptr) return;
  for (UIModelContextBase* option : OptionsArray->GetItems<UIModelContextBase>()) {
    const auto icon = IconOf(option);
    // When two options carry the same emblem, the first one represents it in the map.
    if (!icon || IconSubTypeToContextMap.contains(*icon)) continue;
    IconSubTypeToContextMap[*icon] = option;
    option->SetValue("IsLocked", Value(IsLocked(*icon)));
  }
}

void SquadIconSelectionWidget::LockIcons() {
  if (!hasInitialized || OptionsArray.Get() == nullptr) return;
  for (UIModelContextBase* option : OptionsArray->GetItems<UIModelContextBase>()) {
    if (const auto icon = IconOf(option)) option->SetValue("IsLocked", Value(IsLocked(*icon)));
  }
}

void SquadIconSelectionWidget::Setup(const std::shared_ptr<IPlayerSquad>& pSquad) {
  // Stored ahead of everything else, because IsLocked compares against this squad's emblem.
  currentSquad = pSquad;
  if (!hasInitialized) return;
  Toggle(false);
  currentSelectedIcon = 0;
  // Must precede SelectFirstAvailable, which goes by the "IsLocked" values written here.
  LockIcons();
  if (pSquad && pSquad->GetSquadIcon() != 0) {
    SetIcon(pSquad->GetSquadIcon());
  } else {
    SelectFirstAvailable();
  }
  Toggle(false);
}

// Replaces the list without touching the options. A null squad adds 0, and even an empty vector
// counts as a list that has been set.
void SquadIconSelectionWidget::SetLockedSquadIcons(const std::vector<std::shared_ptr<IPlayerSquad>>& pSquads) {
  std::vector<int32_t> icons;
  for (const auto& squad : pSquads) icons.push_back(squad ? squad->GetSquadIcon() : 0);
  lockedOptions = std::move(icons);
}

void SquadIconSelectionWidget::DeselectIcon() {
  if (currentSelectedIcon == 0) return;
  const auto found = IconSubTypeToContextMap.find(currentSelectedIcon);
  if (found == IconSubTypeToContextMap.end()) return;
  if (found->second.Get() != nullptr) found->second->SetValue("IsSelected", Value(false));
  currentSelectedIcon = 0;
}

void SquadIconSelectionWidget::SetIcon(int32_t pIcon) {
  DeselectIcon();
  const auto found = IconSubTypeToContextMap.find(pIcon);
  if (found == IconSubTypeToContextMap.end() || found->second.Get() == nullptr) return;
  UIModelContextBase* option = found->second.Get();
  option->SetValue("IsSelected", Value(true));
  if (UIModelContextBase* selected = SelectedContext.Get()) {
    library::ValueDictionary values;
    option->CopyBlackboardTo(values);
    selected->SetValues(values);
  }
  // Updated before the event, so that a listener asking for CurrentSelectedIcon gets the new
  // emblem.
  currentSelectedIcon = pIcon;
  OnDidSelectIcon.Invoke(pIcon);
}

void SquadIconSelectionWidget::SelectFirstAvailable() {
  if (currentSquad && currentSquad->GetSquadIcon() != 0) return;
  if (OptionsArray.Get() == nullptr) return;
  for (UIModelContextBase* option : OptionsArray->GetItems<UIModelContextBase>()) {
    // An option without the flag counts as locked. If no option is free, nothing is selected.
    bool locked = true;
    if (option->SearchWithKey("IsLocked", locked) && !locked) {
      OnSelectIcon(option);
      return;
    }
  }
}

// The test for the same emblem sits here and not in SetIcon, so a direct SetIcon of the selected
// emblem raises the event again. The map is built on demand for a choice made before
// initialization.
void SquadIconSelectionWidget::OnSelectIcon(UIModelContextBase* pOption) {
  if (IconSubTypeToContextMap.empty()) BuildIconCollection();
  const auto icon = IconOf(pOption);
  if (icon && *icon != currentSelectedIcon) SetIcon(*icon);
}

void SquadIconSelectionWidget::Toggle(bool pDoShow) {
  // Refreshes the marks before the options become visible, since the locked list may have changed
  // while they were hidden.
  if (pDoShow) LockIcons();
  isEditing = pDoShow;
  if (engine::CanvasGroup* group = OptionsCanvasGroup.Get()) {
    group->SetAlpha(pDoShow ? 1.0f : 0.0f);
    // An alpha of 0 just hides the options; they must also stop taking input, or they would catch
    // clicks meant for what lies behind them.
    group->SetInteractable(pDoShow);
    group->SetBlocksRaycasts(pDoShow);
  }
  if (pDoShow) {
    OnExpandWidget.Invoke();
  } else {
    OnCollapseWidget.Invoke();
  }
}

}  // namespace vyk::quillon
