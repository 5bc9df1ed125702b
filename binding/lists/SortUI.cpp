/*
 * Setup maps the option names onto pooled entries and records each entry's toggle twice, once with
 * its listener id for removal and once with its option name for lookup. The choice is not stored:
 * Sort reads it back from the toggles' on state. Setup and OnSortTypeChange share evaluatingSort,
 * which mutes the listeners while either of them sets toggles.
 */
#include "binding/lists/SortUI.h"

#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {
engine::Toggle* ToggleOf(engine::GameObject* pEntry) {
  if (pEntry == nullptr) return nullptr;
  if (auto* own = pEntry->GetComponent<engine::Toggle>()) return own;
  return pEntry->GetComponentInChildren<engine::Toggle>(true);
}
}  // namespace

SortUI::~SortUI() { ForgetToggles(); }

// Entries are reused by the next Setup, so a listener left on one would make a single press count
// twice. The listeners also capture this, so the destructor has to drop them too.
void SortUI::ForgetToggles() {
  for (auto& [toggle, id] : toggleListeners) {
    if (engine::Toggle* live = toggle.Get()) live->onValueChanged.RemoveListener(id);
  }
  toggleListeners.clear();
  sortTogglesByID.clear();
}

void SortUI::Setup(std::shared_ptr<SortOptionList> pSortOptions, const std::string* pDefaultSort) {
  sortFunctionsByID = std::move(pSortOptions);
  ForgetToggles();
  evaluatingSort = true;
  if (!sortFunctionsByID) {
    gameObject()->SetActive(false);
    evaluatingSort = false;
    return;
  }
  gameObject()->SetActive(true);
  if (!SortSelectionArray) SortSelectionArray = gameObject()->GetComponentInChildren<UIArray>(true);
  std::string defaultSort = pDefaultSort != nullptr ? *pDefaultSort : std::string();
  bool hasDefault = pDefaultSort != nullptr;
  if (UIArray* array = SortSelectionArray.Get()) {
    array->Initialize();
    std::vector<std::string> names;
    for (const auto& option : *sortFunctionsByID) names.push_back(option.first);
    array->MapData<std::string, UIModelContextBase>(names, [&](UIModelContextBase* pEntry, const std::string& pName, int32_t) {
      if (pEntry == nullptr) return;
      pEntry->SetValue(SORT_NAME_KEY, library::Value(GameText::Get(pName)));
      engine::Toggle* toggle = ToggleOf(pEntry->gameObject());
      // With options A and B and no default, A becomes the default on the first call and is
      // switched on, then B compares unequal and is switched off.
      if (!hasDefault) {
        defaultSort = pName;
        hasDefault = true;
      }
      if (toggle == nullptr) return;
      toggle->SetIsOn(pName == defaultSort);
      engine::Ref<engine::Toggle> ref(toggle);
      const uint64_t id = toggle->onValueChanged.AddListener([this, ref](bool) { OnSortTypeChange(ref.Get()); });
      toggleListeners.emplace_back(ref, id);
      sortTogglesByID.emplace_back(pName, ref);
    });
  }
  evaluatingSort = false;
}

void SortUI::OnSortTypeChange(engine::Toggle* pToggle) {
  if (evaluatingSort) return;
  evaluatingSort = true;
  if (UIArray* array = SortSelectionArray.Get()) {
    for (engine::GameObject* entry : array->GetItems()) {
      // A press on the lit toggle has just switched it off; this switches it back on.
      if (engine::Toggle* toggle = ToggleOf(entry)) toggle->SetIsOn(toggle == pToggle);
    }
  }
  evaluatingSort = false;
  // Raised after the toggles have settled, so a listener that calls Sort gets the new choice.
  SortChangedEvent.Invoke();
}

void SortUI::Sort(ItemListDataProvider::DisplayList& pList) const {
  if (!sortFunctionsByID) return;
  std::string chosen;
  for (const auto& [name, toggle] : sortTogglesByID) {
    if (const engine::Toggle* live = toggle.Get(); live != nullptr && live->isOn()) {
      chosen = name;
      break;
    }
  }
  if (chosen.empty()) return;
  for (const auto& [name, function] : *sortFunctionsByID) {
    if (name != chosen) continue;
    // The list is moved out, so the function's result replaces it entirely.
    if (function) pList = function(std::move(pList));
    return;
  }
}

}  // namespace vyk::quillon
