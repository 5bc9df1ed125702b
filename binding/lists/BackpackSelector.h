#pragma once
// BackpackSelector: the selection of a backpack list: the values under the selector's key of
// the selected item dictionaries, in selection order. The typed reads convert each value as a
// model-context read does (UIModelContextBase::ConvertTo); a value that does not convert reads
// as T's default.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Component.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

class BackpackSelector : public engine::Component {
 public:
  std::string SelectByKey;
  std::vector<library::Value> selected;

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
};

}  // namespace vyk::quillon
