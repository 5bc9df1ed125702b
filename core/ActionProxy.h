#pragma once
// ActionProxy<Args...>: a callable wrapper that can be switched off. Lives in core so the
// bus can use it. Invoke calls the wrapped callable while IsEnabled is true and does
// nothing otherwise; errors of the callable reach the caller.

#include <functional>
#include <utility>

namespace vyk::library {

template <class... Args>
class ActionProxy {
 public:
  explicit ActionProxy(std::function<void(Args...)> pActionToCall) : actionToCall(std::move(pActionToCall)) {}

  bool IsEnabled() const { return isEnabled; }
  void SetIsEnabled(bool pEnabled) { isEnabled = pEnabled; }

  void Invoke(Args... pArgs) const {
    if (isEnabled && actionToCall) actionToCall(pArgs...);
  }

 private:
  std::function<void(Args...)> actionToCall;
  bool isEnabled = true;
};

}  // namespace vyk::library
