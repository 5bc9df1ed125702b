/*
 * Keeps the selection as a list of id values and turns it into marks and context values at each
 * publication. Select changes the values and raises OnSelect; the backpack answers by rebuilding
 * its list and calling SetData, which does the marking and publishing. Setup must come before the
 * first SetData of a run, because it empties the selection, arms SelectFirst and decides whether
 * there is an output context.
 */
#include "binding/lists/BackpackSelector.h"

#include <algorithm>

#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

using library::Value;

BackpackSelector::BackpackSelector(const BackpackSelector& pOther)
    : Cloneable(pOther),
      SelectFirst(pOther.SelectFirst),
      SelectMultiple(pOther.SelectMultiple),
      Unselectable(pOther.Unselectable),
      SelectByKey(pOther.SelectByKey),
      SelectedStateKey(pOther.SelectedStateKey),
      SelectedContext(pOther.SelectedContext),
      SelectedContextKey(pOther.SelectedContextKey),
      SelectedCountKey(pOther.SelectedCountKey),
      SelectableTotalKey(pOther.SelectableTotalKey),
      OnSelect(pOther.OnSelect),
      selected(pOther.selected) {
  // Outside a scene copy there is no map to follow, so the copy keeps the original's
  // SelectedContext.
  if (!engine::CloneRemap::IsCopying()) return;
  // The fix-up runs after this constructor, when the copy may already be destroyed; the life token
  // tells.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) SelectedContext = pMap.CopyOfAs(SelectedContext.Get());
  });
}

void BackpackSelector::Setup() {
  isSetup = true;
  hasSelectionOutput = SelectedContext.Get() != nullptr && !SelectedContextKey.empty();
  ResetSelection();
}

// Raises no OnSelect, so a backpack that resets the selection while ending does not trigger a
// rebuild.
void BackpackSelector::ResetSelection() {
  selected.clear();
  if (UIModelContextBase* output = SelectedContext.Get(); output != nullptr && !SelectedContextKey.empty()) {
    output->ClearValue(SelectedContextKey);
  }
}

void BackpackSelector::ClearSelection() {
  selected.clear();
  selectedContexti->clear();
}

// Works as a toggle in multiple selection: with 3 and 5 selected, choosing 3 leaves 5, and
// choosing 3 again gives 5, 3. In single selection a new value replaces the old one.
void BackpackSelector::SelectValue(const Value& pValue) {
  const auto at = std::find(selected.begin(), selected.end(), pValue);
  if (at == selected.end()) {
    if (!SelectMultiple) selected.clear();
    selected.push_back(pValue);
    return;
  }
  if (Unselectable || SelectMultiple) selected.erase(at);
}

void BackpackSelector::Select(UIModelContextBase* pItem) {
  Value value;
  // An item without a usable id leaves the selection alone, yet OnSelect is still raised and
  // listeners rebuild.
  if (pItem != nullptr && pItem->SearchWithKey(SelectByKey, value, false) && !value.IsNull()) SelectValue(value);
  OnSelect.Invoke();
}

void BackpackSelector::SetData(const std::vector<library::ValueDictionaryPtr>& pList) {
  if (SelectByKey.empty() || SelectedStateKey.empty()) return;
  // SelectValue could unselect a value already chosen; here it selects because Setup has just
  // emptied the selection. An empty first publication uses up the chance, as isSetup is cleared
  // below.
  if (isSetup && SelectFirst && !pList.empty() && pList.front()) {
    if (const auto found = pList.front()->find(SelectByKey); found != pList.front()->end()) SelectValue(found->second);
  }
  selectedContexti->clear();
  // Matching goes by value, so items that share an id are all marked. Selected values with no item
  // in this list stay in the selection but are not published.
  for (const library::ValueDictionaryPtr& item : pList) {
    if (!item) continue;
    const auto found = item->find(SelectByKey);
    const bool isSelected =
        found != item->end() && std::find(selected.begin(), selected.end(), found->second) != selected.end();
    item->insert_or_assign(SelectedStateKey, Value(isSelected));
    if (isSelected && hasSelectionOutput) selectedContexti->push_back(Value(item));
  }
  UIModelContextBase* output = SelectedContext.Get();
  // The context is tested again because it may have been destroyed since Setup.
  if (!hasSelectionOutput || output == nullptr) {
    isSetup = false;
    return;
  }
  const int32_t total = static_cast<int32_t>(pList.size());
  // With 2 of 5 items selected in multiple selection the output is the list, 2 and 5; in single
  // selection it is the one dictionary, 1 and 1. With nothing found the key is cleared and the
  // count is 0.
  if (SelectMultiple && !selectedContexti->empty()) {
    output->SetValue(SelectedContextKey, Value(selectedContexti));
    output->SetValue(SelectedCountKey, Value(static_cast<int32_t>(selectedContexti->size())));
    output->SetValue(SelectableTotalKey, Value(total));
  } else if (!SelectMultiple && !selectedContexti->empty()) {
    output->SetValue(SelectedContextKey, selectedContexti->front());
    output->SetValue(SelectedCountKey, Value(1));
    output->SetValue(SelectableTotalKey, Value(1));
  } else {
    output->ClearValue(SelectedContextKey);
    output->SetValue(SelectedCountKey, Value(0));
    output->SetValue(SelectableTotalKey, Value(SelectMultiple ? total : 1));
  }
  isSetup = false;
}

}  // namespace vyk::quillon
