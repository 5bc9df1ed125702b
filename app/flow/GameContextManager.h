#pragma once
// GameContextManager: the stack of game contexts, advanced at most one step per late
// update (the heartbeat's OnLateUpdate).
//
// A push deactivates the top context, starts the new one, then commits; a pop removes the
// top context at once, finishes it, activates the uncovered one, then commits; a replace
// finishes the top context (which stays on top until the commit), starts the new one,
// then swaps them. Among contexts that complete at once each operation therefore takes
// three late updates from the request to its callback. Requests made while an operation is
// in progress are dropped silently; there is no queue.
//
// ForcePopAll (restart and halt) finishes every context, top first, and makes the manager
// idle at once; an operation in progress is abandoned and its callback never runs. Done
// callbacks of an abandoned operation that arrive later are ignored, so they cannot move a
// newer operation along.
//
// An exception from a context or an event subscriber inside a step releases the lock and
// reaches the heartbeat; the operation stays in the state it had reached.
//
// Main thread only (the re-entrant lock is held by every request and by the whole step).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "core/IHeartbeat.h"

namespace vyk::library {

class GameContextManager : public IGameContextManager, public std::enable_shared_from_this<GameContextManager> {
 public:
  static constexpr std::string_view DEBUG_FILTER = "ContextManager";

  enum class InternalState { Pushing = 0, Popping = 1, Replacing = 2, Idle = 3 };
  enum class PushState {
    Begin = 0,
    DeactivatingPreviousState = 1,
    PreviousStateDeactivated = 2,
    StartingStateToBePushed = 3,
    StateToBePushedStarted = 4,
    End = 5
  };
  enum class PopState {
    Begin = 0,
    FinishingCurrentState = 1,
    CurrentStateFinished = 2,
    ActivatingPreviousState = 3,
    PreviousStateActivated = 4,
    End = 5
  };
  enum class ReplaceState {
    Begin = 0,
    FinishingPreviousState = 1,
    PreviousStateFinished = 2,
    StartingStateToBePushed = 3,
    StateToBePushedStarted = 4,
    End = 5
  };

  // Subscribes the step to the heartbeat's late update; the heartbeat must outlive the
  // manager or Dispose must be called first.
  explicit GameContextManager(IHeartbeat* pHeartbeat);
  ~GameContextManager() override;

  static std::shared_ptr<GameContextManager> Instance();
  static void SetInstance(std::shared_ptr<GameContextManager> pInstance);
  static bool HasInstance();
  static void Create(IHeartbeat* pHeartbeat);
  static void Inject(std::shared_ptr<GameContextManager> pGameContextManager);
  static void Destroy();

  void SubscribeOnContextStarted(const ContextEventDelegate& pSubscriber) override {
    OnContextStarted.Subscribe(pSubscriber);
  }
  void UnsubscribeOnContextStarted(const ContextEventDelegate& pSubscriber) override {
    OnContextStarted.Unsubscribe(pSubscriber);
  }
  void SubscribeOnContextFinished(const ContextEventDelegate& pSubscriber) override {
    OnContextFinished.Subscribe(pSubscriber);
  }
  void UnsubscribeOnContextFinished(const ContextEventDelegate& pSubscriber) override {
    OnContextFinished.Unsubscribe(pSubscriber);
  }
  void SubscribeOnContextActivated(const ContextEventDelegate& pSubscriber) override {
    OnContextActivated.Subscribe(pSubscriber);
  }
  void UnsubscribeOnContextActivated(const ContextEventDelegate& pSubscriber) override {
    OnContextActivated.Unsubscribe(pSubscriber);
  }
  void SubscribeOnContextDeactivated(const ContextEventDelegate& pSubscriber) override {
    OnContextDeactivated.Subscribe(pSubscriber);
  }
  void UnsubscribeOnContextDeactivated(const ContextEventDelegate& pSubscriber) override {
    OnContextDeactivated.Unsubscribe(pSubscriber);
  }

  int32_t ContextCount() const override;
  using IGameContextManager::IsCurrentContextOfType;
  bool IsCurrentContextOfType(const std::type_info* pType) const override;
  std::optional<std::string> GetCurrentContextName() const override;
  std::optional<std::string> GetStartingContextName() const override;
  void PushContext(std::shared_ptr<IGameContext> pContext, OperationCallback pCallback = nullptr) override;
  void ReplaceContext(std::shared_ptr<IGameContext> pContext, OperationCallback pCallback = nullptr) override;
  bool IsIdle() const override;
  void PopContext(OperationCallback pCallback = nullptr) override;
  void ForcePopAll() override;
  void Dispose() override;

  // The late-update step (public so tests and tool scenes can drive it by hand).
  void Step();

 private:
  void StepPush();
  void StepPop();
  void StepReplace();
  void EndOperation();
  // A done callback that acts only while the operation that made it is current.
  IGameContext::DoneCallback Done(std::function<void(IGameContext&)> pAction);

  IHeartbeat* heartbeat;
  std::vector<std::shared_ptr<IGameContext>> contextStack;
  mutable std::recursive_mutex lockObj;
  InternalState mainState = InternalState::Idle;
  PushState pushState = PushState::End;
  PopState popState = PopState::End;
  ReplaceState replaceState = ReplaceState::End;
  std::shared_ptr<IGameContext> contextToPush;
  std::shared_ptr<IGameContext> poppedContext;
  OperationCallback contextOperationCallback;
  uint64_t operation = 0;

  ContextEvent OnContextStarted;
  ContextEvent OnContextFinished;
  ContextEvent OnContextActivated;
  ContextEvent OnContextDeactivated;
};

}  // namespace vyk::library
