/*
 * Moves a manager through its initialisation states and runs the callbacks that wait for the end
 * of it. The waiting callbacks sit in an immutable list behind an atomic pointer: adding one swaps
 * in a longer copy, and finishing takes the whole list away in one exchange.
 */
#include "app/startup/BaseGameManager.h"

namespace vyk::quillon {

void BaseGameManager::InvokeWhenInitialized(const Callback& pCallback) {
  if (IsInitialized()) {
    if (pCallback) pCallback();
    return;
  }
  if (!pCallback) return;
  std::shared_ptr<const CallbackList> expected = pendingCallbacks.load();
  // A failed exchange loads the list now current into expected, so the next pass copies that one
  // and no callback added meanwhile is lost.
  for (;;) {
    auto next = std::make_shared<CallbackList>(expected ? *expected : CallbackList{});
    next->push_back(pCallback);
    if (pendingCallbacks.compare_exchange_weak(expected, std::shared_ptr<const CallbackList>(std::move(next)))) return;
  }
}

void BaseGameManager::RunPendingCallbacks() {
  const std::shared_ptr<const CallbackList> callbacks = pendingCallbacks.exchange(nullptr);
  if (!callbacks) return;
  for (const Callback& callback : *callbacks) callback();
}

bool BaseGameManager::PrepareForInitialization(bool /*pIgnoreAssert*/, bool pInitializeOnlyOnce) {
  if (State() != InitializationState::NotInitialized) {
    ++initializationCount;
    return false;
  }
  initializationState.store(InitializationState::Initializing);
  if (pInitializeOnlyOnce && initializationCount >= 1) {
    initializationState.store(InitializationState::Initialized);
    RunPendingCallbacks();
    return false;
  }
  ++initializationCount;
  return true;
}

void BaseGameManager::FinishInitialization() {
  // The state changes first, so a callback that itself calls InvokeWhenInitialized is served at
  // once instead of joining a new waiting list.
  initializationState.store(InitializationState::Initialized);
  RunPendingCallbacks();
}

void BaseGameManager::Inject(di::Container& pContainer) {
  OnInjectionFinished(pContainer.TryResolve<IInitializationManager>());
}

void BaseGameManager::OnInjectionFinished(const std::shared_ptr<IInitializationManager>& pInitManager) {
  initManager = pInitManager;
  if (pInitManager) pInitManager->RegisterInitializingMethods(*this);
}

}  // namespace vyk::quillon
