#pragma once
// BackpackSelector: the selection of a backpack list. Items are identified by their value
// under SelectByKey ("id"); the selection is the list of those values in selection order, so
// it survives rebuilds of the list. Each publication marks every item dictionary with
// SelectedStateKey ("Selected") and, with a SelectedContext, publishes the selection under
// SelectedContextKey ("SelectedItems": the dictionary in single selection, the list of
// dictionaries in multiple selection), SelectedCountKey ("SelectedCount") and
// SelectableTotalKey ("SelectableTotal").
//
// Guarantees:
//   - SelectFirst selects the first item at the first publication after each Setup only.
//   - In single selection, selecting the selected item again keeps it, or unselects it with
//     Unselectable; in multiple selection it unselects it.
//   - Empty SelectByKey or SelectedStateKey: nothing is marked or published.
//   - The typed reads convert each value as a model-context read does; a value that does not
//     convert reads as T's default.
//   - A copy made with its scene (a window copied from its template) publishes into the copied
//     SelectedContext, in a list of its own, and starts with the original's selection values.
//
// Main thread only.

#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class BackpackSelector : public engine::Cloneable<BackpackSelector> {
 public:
  BackpackSelector() = default;
  BackpackSelector(const BackpackSelector& pOther);

  // Editor fields.
  bool SelectFirst = false;
  bool SelectMultiple = false;
  bool Unselectable = false;
  std::string SelectByKey = "id";
  std::string SelectedStateKey = "Selected";
  engine::Ref<UIModelContextBase> SelectedContext;
  std::string SelectedContextKey = "SelectedItems";
  std::string SelectedCountKey = "SelectedCount";
  std::string SelectableTotalKey = "SelectableTotal";
  engine::UIEvent<> OnSelect;

  std::vector<library::Value> selected;

  void Setup();
  void ResetSelection();
  void ClearSelection();
  // A control's selection of an item (its context's values), then OnSelect.
  void Select(UIModelContextBase* pItem);
  // Marks the list's dictionaries and publishes the selection.
  void SetData(const std::vector<library::ValueDictionaryPtr>& pList);
  bool IsSetup() const { return isSetup; }
  const library::ValueListPtr& SelectedDictionaries() const { return selectedContexti; }

  // pDefaultValue when nothing is selected, else the first selected value as T.
  template <class T>
  T GetValue(const T& pDefaultValue) const {
    if (selected.empty()) return pDefaultValue;
    T value{};
    UIModelContextBase::ConvertTo(selected.front(), value);
    return value;
  }
  template <class T>
  std::vector<T> GetValueList() const {
    std::vector<T> values;
    values.reserve(selected.size());
    for (const library::Value& entry : selected) {
      T value{};
      UIModelContextBase::ConvertTo(entry, value);
      values.push_back(value);
    }
    return values;
  }

 private:
  void SelectValue(const library::Value& pValue);

  bool isSetup = false;
  bool hasSelectionOutput = false;
  library::ValueListPtr selectedContexti = std::make_shared<library::ValueList>();
};

}  // namespace vyk::quillon
