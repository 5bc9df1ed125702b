#pragma once
// BaseGameManager: the base of every manager that has work to do before the game can be
// shown. It keeps the manager's initialisation state and the callbacks waiting for it, and
// registers the manager's start-up declarations with the start-up manager once the service
// container has injected it.
//
// States: NotInitialized -> (PrepareForInitialization) Initializing -> (FinishInitialization)
// Initialized -> (ResetInitialization) NotInitialized.
//
// Guarantees:
//   - PrepareForInitialization answers true (do the work now) only from NotInitialized; any
//     other state answers false and counts the attempt, so a job body never does its work
//     twice. With pInitializeOnlyOnce and an earlier accepted attempt, it goes straight to
//     Initialized (running the waiting callbacks) and answers false. pIgnoreAssert has no
//     effect.
//   - InvokeWhenInitialized runs the callback before returning when the manager is
//     Initialized; otherwise it runs exactly once, at the next FinishInitialization (or the
//     once-only shortcut), in the order callbacks were added. Reset keeps waiting callbacks.
//   - Adding a waiting callback is safe from any thread (the list is swapped atomically);
//     the callbacks run on the thread that finishes the initialisation (the main thread).
//
// Injection: a derived class with its own injection step calls BaseGameManager::Inject at
// its end. Inject resolves the start-up manager and hands it this manager's declarations
// (GetStartupDeclarations, usually DeclarationsOf(*this)), so the managers register in the
// order in which the container builds them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/IInitializationManager.h"
#include "app/startup/StartupDeclarations.h"
#include "core/Delegate.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

enum class InitializationState : int32_t { NotInitialized = 0, Initializing = 1, Initialized = 2 };

// The view other services have of any manager.
class IInitializableManager {
 public:
  using Callback = library::Delegate<void()>;
  virtual ~IInitializableManager() = default;
  virtual bool IsInitialized() const = 0;
  virtual void InvokeWhenInitialized(const Callback& pCallback) = 0;
};

class BaseGameManager : public IInitializableManager, public IDeclaresStartupMethods {
 public:
  BaseGameManager() = default;
  BaseGameManager(const BaseGameManager&) = delete;
  BaseGameManager& operator=(const BaseGameManager&) = delete;

  bool IsInitialized() const override { return State() == InitializationState::Initialized; }
  void InvokeWhenInitialized(const Callback& pCallback) override;

  InitializationState State() const { return initializationState.load(); }
  int32_t InitializationCount() const { return initializationCount; }
  std::shared_ptr<IInitializationManager> InitializationManager() const { return initManager.lock(); }

  // The namespace, "." and the class name of the manager's own class.
  std::string GetManagerFullName() { return GetStartupDeclarations().TypeFullName; }

  // Resolves the start-up manager and registers this manager's declarations with it.
  void Inject(di::Container& pContainer);
  // For managers made by hand (tests, tools): the same as Inject with the given manager.
  void OnInjectionFinished(const std::shared_ptr<IInitializationManager>& pInitManager);

 protected:
  bool PrepareForInitialization(bool pIgnoreAssert = false, bool pInitializeOnlyOnce = false);
  void FinishInitialization();
  void ResetInitialization() { initializationState.store(InitializationState::NotInitialized); }

 private:
  using CallbackList = std::vector<Callback>;
  void RunPendingCallbacks();

  std::weak_ptr<IInitializationManager> initManager;
  int32_t initializationCount = 0;
  std::atomic<InitializationState> initializationState{InitializationState::NotInitialized};
  std::atomic<std::shared_ptr<const CallbackList>> pendingCallbacks;
};

}  // namespace vyk::quillon
