/*
 * Runs push, pop and replace on a stack of game contexts as small state machines that the
 * heartbeat's late update moves on. A request only records the context, the callback and a Begin
 * state; Step picks the machine by mainState, and a machine that has called into a context waits
 * until the done callback changes its sub-state. EndOperation closes all three machines alike.
 * Requests and steps share a recursive lock, so a context may call back into the manager during a
 * step.
 */
#include "app/flow/GameContextManager.h"

#include <typeinfo>
#include <utility>

namespace vyk::library {

namespace {
std::shared_ptr<GameContextManager> instance;
}  // namespace

GameContextManager::GameContextManager(IHeartbeat* pHeartbeat) : heartbeat(pHeartbeat) {
  if (heartbeat) heartbeat->SubscribeOnLateUpdate(IHeartbeat::UpdateDelegate::From(this, &GameContextManager::Step));
}

GameContextManager::~GameContextManager() { Dispose(); }

std::shared_ptr<GameContextManager> GameContextManager::Instance() { return instance; }
void GameContextManager::SetInstance(std::shared_ptr<GameContextManager> pInstance) { instance = std::move(pInstance); }
bool GameContextManager::HasInstance() { return instance != nullptr; }
void GameContextManager::Create(IHeartbeat* pHeartbeat) {
  if (!instance) instance = std::make_shared<GameContextManager>(pHeartbeat);
}
void GameContextManager::Inject(std::shared_ptr<GameContextManager> pGameContextManager) {
  if (!instance) instance = std::move(pGameContextManager);
}
// Empties the slot first, so HasInstance is already false while Dispose runs. Dispose is called
// explicitly because another holder of the shared pointer would otherwise keep the object alive
// and subscribed.
void GameContextManager::Destroy() {
  std::shared_ptr<GameContextManager> old = std::move(instance);
  instance = nullptr;
  if (old) old->Dispose();
}

int32_t GameContextManager::ContextCount() const {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  return static_cast<int32_t>(contextStack.size());
}

bool GameContextManager::IsCurrentContextOfType(const std::type_info* pType) const {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  if (contextStack.empty()) return pType == nullptr;
  if (pType == nullptr) return false;
  // typeid needs a reference to the object here: applied to the shared pointer it would name the
  // pointer type.
  const IGameContext& top = *contextStack.back();
  return typeid(top) == *pType;
}

std::optional<std::string> GameContextManager::GetCurrentContextName() const {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  if (contextStack.empty()) return std::nullopt;
  return contextStack.back()->GetName();
}

std::optional<std::string> GameContextManager::GetStartingContextName() const {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  // From its start until the step that puts it on the stack (the frame after its start ends).
  const bool starting =
      (mainState == InternalState::Pushing && (pushState == PushState::StartingStateToBePushed ||
                                               pushState == PushState::StateToBePushedStarted)) ||
      (mainState == InternalState::Replacing && (replaceState == ReplaceState::StartingStateToBePushed ||
                                                 replaceState == ReplaceState::StateToBePushedStarted));
  if (!starting || !contextToPush) return std::nullopt;
  return contextToPush->GetName();
}

bool GameContextManager::IsIdle() const {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  return mainState == InternalState::Idle;
}

// Touches no context yet; the next Step does. A null context or a busy manager drops the request
// with its callback, so a caller waiting for that callback waits forever.
void GameContextManager::PushContext(std::shared_ptr<IGameContext> pContext, OperationCallback pCallback) {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  if (mainState != InternalState::Idle || !pContext) return;
  ++operation;
  contextToPush = std::move(pContext);
  contextOperationCallback = std::move(pCallback);
  mainState = InternalState::Pushing;
  pushState = PushState::Begin;
}

void GameContextManager::ReplaceContext(std::shared_ptr<IGameContext> pContext, OperationCallback pCallback) {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  if (mainState != InternalState::Idle || !pContext) return;
  ++operation;
  contextToPush = std::move(pContext);
  contextOperationCallback = std::move(pCallback);
  mainState = InternalState::Replacing;
  replaceState = ReplaceState::Begin;
}

void GameContextManager::PopContext(OperationCallback pCallback) {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  if (mainState != InternalState::Idle) return;
  ++operation;
  contextOperationCallback = std::move(pCallback);
  mainState = InternalState::Popping;
  popState = PopState::Begin;
}

// Stamps the callback with the operation number. If request 4 is still deactivating when
// ForcePopAll raises the counter to 5, its callback carries 4 and changes nothing.
IGameContext::DoneCallback GameContextManager::Done(std::function<void(IGameContext&)> pAction) {
  const uint64_t madeFor = operation;
  return [this, madeFor, action = std::move(pAction)](IGameContext& pContext) {
    if (operation != madeFor) return;  // an abandoned operation's late callback
    action(pContext);
  };
}

void GameContextManager::Step() {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  switch (mainState) {
    case InternalState::Pushing: StepPush(); break;
    case InternalState::Popping: StepPop(); break;
    case InternalState::Replacing: StepReplace(); break;
    case InternalState::Idle: break;
  }
}

// Resets everything to Idle before running the callback, so that the callback may request the next
// operation; run earlier, that request would be refused. The result is picked while mainState
// still tells a pop from the others.
void GameContextManager::EndOperation() {
  OperationCallback callback = std::move(contextOperationCallback);
  contextOperationCallback = nullptr;
  std::shared_ptr<IGameContext> result = mainState == InternalState::Popping ? std::move(poppedContext) : contextToPush;
  contextToPush = nullptr;
  poppedContext = nullptr;
  pushState = PushState::End;
  popState = PopState::End;
  replaceState = ReplaceState::End;
  mainState = InternalState::Idle;
  if (callback) callback(result);
}

// Sets each waiting state before calling the context, because the done callback may run inside
// that call; set afterwards, the state would overwrite that progress and the push would never end.
// With contexts that complete at once, update 1 deactivates, update 2 starts and update 3 commits.
void GameContextManager::StepPush() {
  switch (pushState) {
    case PushState::Begin:
      if (contextStack.empty()) {
        pushState = PushState::PreviousStateDeactivated;
        return;
      }
      pushState = PushState::DeactivatingPreviousState;
      contextStack.back()->Deactivate(Done([this](IGameContext& pContext) {
        pushState = PushState::PreviousStateDeactivated;
        OnContextDeactivated.Invoke(pContext.GetName());
      }));
      return;
    case PushState::PreviousStateDeactivated:
      pushState = PushState::StartingStateToBePushed;
      contextToPush->Start(Done([this](IGameContext& pContext) {
        pushState = PushState::StateToBePushedStarted;
        OnContextStarted.Invoke(pContext.GetName());
      }));
      return;
    case PushState::StateToBePushedStarted:
      // Joins the stack only now: while the context is starting, ContextCount and
      // GetCurrentContextName still describe the old top.
      contextStack.push_back(contextToPush);
      EndOperation();
      return;
    default:
      return;
  }
}

void GameContextManager::StepPop() {
  switch (popState) {
    case PopState::Begin: {
      if (contextStack.empty()) {
        contextOperationCallback = nullptr;  // nothing to pop: no callback
        EndOperation();
        return;
      }
      poppedContext = contextStack.back();
      contextStack.pop_back();
      popState = PopState::FinishingCurrentState;
      // Keeps the context alive through its own Finish, since a ForcePopAll made from inside it
      // clears poppedContext.
      std::shared_ptr<IGameContext> popped = poppedContext;
      popped->Finish(Done([this](IGameContext& pContext) {
        popState = PopState::CurrentStateFinished;
        OnContextFinished.Invoke(pContext.GetName());
      }));
      return;
    }
    case PopState::CurrentStateFinished:
      // After the last context there is nothing to activate; no activated event is raised and the
      // next update ends the pop.
      if (contextStack.empty()) {
        popState = PopState::PreviousStateActivated;
        return;
      }
      popState = PopState::ActivatingPreviousState;
      contextStack.back()->Activate(Done([this](IGameContext& pContext) {
        popState = PopState::PreviousStateActivated;
        OnContextActivated.Invoke(pContext.GetName());
      }));
      return;
    case PopState::PreviousStateActivated:
      EndOperation();
      return;
    default:
      return;
  }
}

void GameContextManager::StepReplace() {
  switch (replaceState) {
    case ReplaceState::Begin:
      if (contextStack.empty()) {
        replaceState = ReplaceState::PreviousStateFinished;
        return;
      }
      replaceState = ReplaceState::FinishingPreviousState;
      contextStack.back()->Finish(Done([this](IGameContext& pContext) {
        replaceState = ReplaceState::PreviousStateFinished;
        OnContextFinished.Invoke(pContext.GetName());
      }));
      return;
    case ReplaceState::PreviousStateFinished:
      replaceState = ReplaceState::StartingStateToBePushed;
      contextToPush->Start(Done([this](IGameContext& pContext) {
        replaceState = ReplaceState::StateToBePushedStarted;
        OnContextStarted.Invoke(pContext.GetName());
      }));
      return;
    case ReplaceState::StateToBePushedStarted:
      // Old top and new one change places in one step, so a count of 2 stays 2. On an empty stack
      // nothing is removed and the count goes from 0 to 1, as with a push.
      if (!contextStack.empty()) contextStack.pop_back();
      contextStack.push_back(contextToPush);
      EndOperation();
      return;
    default:
      return;
  }
}

// Calls Finish on the whole stack without waiting for completion, and activates no uncovered
// context. Raising the counter before the loop gives these callbacks the new number, so one that
// arrives after the reset still raises the finished event, unless a newer request has come in.
void GameContextManager::ForcePopAll() {
  ++operation;  // abandons the operation in progress
  while (!contextStack.empty()) {
    std::shared_ptr<IGameContext> top = contextStack.back();
    contextStack.pop_back();
    top->Finish(Done([this](IGameContext& pContext) {
      popState = PopState::CurrentStateFinished;
      OnContextFinished.Invoke(pContext.GetName());
    }));
  }
  contextToPush = nullptr;
  poppedContext = nullptr;
  contextOperationCallback = nullptr;
  pushState = PushState::End;
  popState = PopState::End;
  replaceState = ReplaceState::End;
  mainState = InternalState::Idle;
}

// Drops the contexts without calling Finish. Clearing heartbeat lets a second call, such as the
// destructor's after Destroy, skip the unsubscribing.
void GameContextManager::Dispose() {
  std::lock_guard<std::recursive_mutex> guard(lockObj);
  contextStack.clear();
  if (heartbeat) {
    heartbeat->UnsubscribeOnLateUpdate(IHeartbeat::UpdateDelegate::From(this, &GameContextManager::Step));
    heartbeat = nullptr;
  }
}

}  // namespace vyk::library
