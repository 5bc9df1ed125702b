#pragma once
// UIModelContext<T>: a model context that carries one typed record as its subject. Setting the
// subject writes it under "Context" and delivers every pending change of the context at once,
// instead of waiting for the late update. The context is valid while a subject is set.
//
// Main thread only.

#include <memory>

#include "core/Value.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {

template <class T>
class UIModelContext : public UIModelContextBase {
 public:
  const std::shared_ptr<T>& Context() const { return context; }
  void SetContext(std::shared_ptr<T> pValue) {
    context = std::move(pValue);
    SetContextData(library::Value::Record(context));
    SetDirtyFlag();
    NotifyContextChange();
  }
  bool IsValid() const override { return context != nullptr; }

 private:
  std::shared_ptr<T> context;
};

}  // namespace vyk::quillon
