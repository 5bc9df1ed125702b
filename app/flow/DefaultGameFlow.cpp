/*
 * Takes a start from the job graph to a visible player base, and separately brings the player back
 * to the base after the intro battle. Loading is one chain of awaited routines: the graph is
 * started, the wait for its closing job ends, and the kickoff pushes the base context and
 * announces it. The intro battle's end runs as a routine of its own on the main loop. Both paths
 * compare the current context with the dynamic type of a freshly made base context, and neither
 * announces anything before that type is current.
 */
#include "app/flow/DefaultGameFlow.h"

#include "app/flow/UnusedAssetSweep.h"

#include <typeinfo>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/TransitionNotifications.h"
#include "app/services/LightmapDecoding.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {

// TryResolve leaves a service empty when it is not bound, so each use in the routines tests its
// pointer first. A repeated call replaces all of them with what the container holds at that time.
void DefaultGameFlow::Inject(di::Container& pContainer) {
  initializationManager = pContainer.TryResolve<IInitializationManager>();
  contextManager = pContainer.TryResolve<library::IGameContextManager>();
  gameFlowManager = pContainer.TryResolve<IGameFlowManager>();
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  ashveldScriptingManager = pContainer.TryResolve<IScriptingManager>();
  notificationCenter = pContainer.TryResolve<library::INotificationCenter>();
  contextFactory = pContainer.TryResolve<IGameContextFactory>();
  conditionController = pContainer.TryResolve<IConditionSceneObjectController>();
  windowManager = pContainer.TryResolve<IWindowUIManager>();
}

engine::Routine DefaultGameFlow::StartGameLoading() { return LoadingRoutine(shared_from_this()); }

engine::Routine DefaultGameFlow::HandleJobCompletion() {
  blockingJobsCompleted = true;
  co_return;
}

// Pausing counts as well as Paused, so a kickoff stops as soon as a halt begins. Without a
// start-up manager the answer is false.
bool DefaultGameFlow::IsStartupInterrupted() const {
  if (!initializationManager) return false;
  const DependencyLoaderState state = initializationManager->InitializationLoader().State();
  return state == DependencyLoaderState::Pausing || state == DependencyLoaderState::Paused ||
         state == DependencyLoaderState::Reset;
}

void DefaultGameFlow::SendScriptEvent(const char* pEventName) {
  if (ashveldScriptingManager) ashveldScriptingManager->SendGlobalEvent(pEventName, {});
}

// The flow is passed by value on purpose: the coroutine frame keeps its own copy across each wait,
// and with it the object that self refers to.
engine::Routine DefaultGameFlow::LoadingRoutine(std::shared_ptr<DefaultGameFlow> pSelf) {
  DefaultGameFlow& self = *pSelf;
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(self);
  if (!self.initializationManager) {
    Debug::LogError(DEBUG_LOG_FILTER, "The default game flow has no start-up manager: nothing is loaded.");
    co_return;
  }
  IDependencyLoader& loader = self.initializationManager->InitializationLoader();
  const std::string closingJob(IDependencyLoader::ALL_LOADING_LEVELS_COMPLETE);
  if (!loader.GetJobData(closingJob)) {
    // The body keeps only a weak reference: the graph outlives any one flow.
    std::weak_ptr<DefaultGameFlow> weak = pSelf;
    loader.RegisterJob(
        closingJob,
        [weak]() -> engine::Routine {
          // If the flow that registered the job is gone, the job gets an empty routine and no flag
          // is set. The loop in LoadingRoutine then ends through the loader's own record of the
          // job.
          if (auto flow = weak.lock()) return flow->HandleJobCompletion();
          return engine::Routine();
        },
        CLOSING_JOB_LEVEL, self.initializationManager->GetRegisteredBlockingJobNames());
  }
  // Cleared before the graph starts, because a flag left true by an earlier run would end the wait
  // below at once.
  self.blockingJobsCompleted = false;
  loader.StartAll();
  // The flag alone is not enough: when an earlier flow registered the closing job, its body sets
  // that flow's flag and this one stays false. IsJobFinished covers that case.
  while (!self.blockingJobsCompleted && !loader.IsJobFinished(closingJob) &&
         loader.JobsFinishedCount() != loader.JobCount()) {
    co_await engine::WaitForNextFrame{};
  }
  co_await PerformGameKickoff(pSelf);
}

engine::Routine DefaultGameFlow::PerformGameKickoff(std::shared_ptr<DefaultGameFlow> pSelf) {
  DefaultGameFlow& self = *pSelf;
  if (!self.contextFactory || !self.contextManager) {
    Debug::LogError(DEBUG_LOG_FILTER,
                    "The player-base context cannot be made (no context factory or context stack is bound): the "
                    "game stays on the loading screen.");
    co_return;
  }
  std::shared_ptr<library::IGameContext> playerBase = self.contextFactory->CreatePlayerBaseContext();
  if (!playerBase) {
    Debug::LogError(DEBUG_LOG_FILTER, "The context factory made no player-base context: the game stays on the loading screen.");
    co_return;
  }
  // The type is taken from the object, not from the interface, so the factory decides which class
  // counts as the player base. A type_info lives as long as the program, so its address stays
  // valid across the waits.
  const std::type_info& playerBaseType = typeid(*playerBase);
  LightmapDecoding::Apply();
  self.contextManager->PushContext(playerBase);
  co_await engine::WaitForNextFrame{};
  // A restart can begin during the frame just waited. Checking here keeps this kickoff from
  // finishing the loading of a start-up that is already being restarted.
  if (self.IsStartupInterrupted()) {
    Debug::Log(DEBUG_LOG_FILTER, "The start-up is being restarted: the kickoff ends.");
    co_return;
  }
  self.initializationManager->FinishLoading();
  if (self.conditionController) self.conditionController->EnableController(true);
  // This wait has no time limit; it ends when the context becomes current or the start-up is
  // interrupted.
  while (!self.contextManager->IsCurrentContextOfType(&playerBaseType)) {
    co_await engine::WaitForNextFrame{};
    if (self.IsStartupInterrupted()) {
      Debug::Log(DEBUG_LOG_FILTER, "The start-up is being restarted: the kickoff ends.");
      co_return;
    }
  }
  // What the start-up loaded and let go of is swept before the game is announced.
  UnusedAssetSweep::Force();
  // The game runs now: loading in the background gives way to the frame rate.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  // No wait lies between the three announcements, so a restart seen by the loop above cannot split
  // them across frames.
  if (self.notificationCenter) self.notificationCenter->Notify(LoadingNotifications::STARTUP_RESUMED);
  self.SendScriptEvent(BOOTLOADING_COMPLETE_EVENT);
  if (self.notificationCenter) self.notificationCenter->Notify(TransitionNotifications::TRANSITION_TO_BASE);
}

// Services are filled here too, since this can be called on a flow whose loading routine has not
// run. The call only starts the routine and returns before the base is shown.
void DefaultGameFlow::IntroBattleComplete() {
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
  if (!mainLoopUtility) {
    Debug::LogError(DEBUG_LOG_FILTER, "No main loop to end the intro battle on.");
    return;
  }
  mainLoopUtility->StartRoutine(IntroBattleCompleteRoutine(shared_from_this()));
}

engine::Routine DefaultGameFlow::IntroBattleCompleteRoutine(std::shared_ptr<DefaultGameFlow> pSelf) {
  DefaultGameFlow& self = *pSelf;
  if (!self.contextFactory || !self.contextManager) {
    Debug::LogError(DEBUG_LOG_FILTER, "The intro battle cannot end: no context factory or context stack is bound.");
    co_return;
  }
  std::shared_ptr<library::IGameContext> playerBase = self.contextFactory->CreatePlayerBaseContext();
  if (!playerBase) co_return;
  const std::type_info& playerBaseType = typeid(*playerBase);
  if (self.windowManager) self.windowManager->CloseTopOfAllBattleStacks();
  // When the base is already current, the context made above has served only to give its type and
  // is never handed to the stack.
  if (!self.contextManager->IsCurrentContextOfType(&playerBaseType)) self.contextManager->ReplaceContext(playerBase);
  co_await engine::WaitForSeconds{INTRO_STEP_SECONDS};
  if (self.windowManager) self.windowManager->ViewBase();
  co_await engine::WaitForSeconds{INTRO_STEP_SECONDS};
  while (!self.contextManager->IsCurrentContextOfType(&playerBaseType)) co_await engine::WaitForNextFrame{};
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  self.SendScriptEvent(FIRST_TIME_FLOW_COMPLETE_EVENT);
}

}  // namespace vyk::quillon
