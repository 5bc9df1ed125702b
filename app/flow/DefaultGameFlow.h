#pragma once
// DefaultGameFlow: the game flow of every start. Its loading routine makes sure the job graph
// has its closing job ALL_LOADING_LEVELS_COMPLETE, starts every job, waits for the blocking
// jobs, and then kicks the game off: it pushes a player-base context, closes the loading screen,
// enables the condition-driven scene objects and, once the player base is the current context,
// announces the end of start-up (STARTUP_RESUMED, the script event "bootloading_complete",
// TRANSITION_TO_BASE). This is the one start-up announcement of the base: the player base's
// buildings job raises none, so every listener (the game scripts among them, whose events start
// after that job) hears the base once, when it is shown.
//
// Guarantees:
//   - The closing job (a routine job at level 5 that depends on every registered blocking job) is
//     registered by the first run that finds it missing and kept afterwards; later runs only start
//     the graph and wait again. The wait ends when the closing job has run (whichever flow
//     registered it) or when every job of the graph has finished; its first check is made in the
//     frame that starts the graph.
//   - The kickoff runs inside the loading routine, so the start-up manager's stop of that routine
//     (restart, halt) ends it too. A kickoff also ends, announcing nothing, as soon as it sees the
//     job graph paused or reset (a restart or halt has begun and has not yet stopped the routine).
//     The three announcements are therefore made once per kickoff, only after the player-base
//     context this kickoff pushed has become current, and never by a kickoff that a restart
//     interrupted.
//   - Without a context factory (IGameContextFactory) the kickoff logs an error and ends: the game
//     stays on the loading screen.
//   - IntroBattleComplete closes the top windows of the battle stacks, replaces the current context
//     with a player-base context only when the current one is not already of that class, shows the
//     base view, and sends "first_time_flow_complete" once the player base is current, at least
//     0.2 s (scaled time) after it was called.
//   - The routines keep the flow alive while they run.
//
// Services are filled by the container at the start of each loading run (Inject); absent optional
// services (scripting, condition controller, window manager) are skipped.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/flow/IGameContextFactory.h"
#include "app/flow/IGameFlowManager.h"
#include "app/startup/IInitializationManager.h"
#include "app/services/IConditionSceneObjectController.h"
#include "app/flow/IGameContextManager.h"
#include "app/services/IScriptingManager.h"
#include "app/services/IWindowUIManager.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class DefaultGameFlow final : public IGameFlow, public std::enable_shared_from_this<DefaultGameFlow> {
 public:
  static constexpr const char* BOOTLOADING_COMPLETE_EVENT = "bootloading_complete";
  static constexpr const char* FIRST_TIME_FLOW_COMPLETE_EVENT = "first_time_flow_complete";
  static constexpr int32_t CLOSING_JOB_LEVEL = 5;
  static constexpr float INTRO_STEP_SECONDS = 0.1f;
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";

  void Inject(di::Container& pContainer);

  // Must be called on a flow owned by a std::shared_ptr.
  engine::Routine StartGameLoading() override;
  void IntroBattleComplete() override;
  std::string FlowName() const override { return "DefaultGameFlow"; }

  bool BlockingJobsCompleted() const { return blockingJobsCompleted; }

  // The body of the closing job: marks the blocking jobs done and ends at once.
  engine::Routine HandleJobCompletion();

 private:
  static engine::Routine LoadingRoutine(std::shared_ptr<DefaultGameFlow> pSelf);
  static engine::Routine PerformGameKickoff(std::shared_ptr<DefaultGameFlow> pSelf);
  static engine::Routine IntroBattleCompleteRoutine(std::shared_ptr<DefaultGameFlow> pSelf);
  bool IsStartupInterrupted() const;
  void SendScriptEvent(const char* pEventName);

  std::shared_ptr<IInitializationManager> initializationManager;
  std::shared_ptr<library::IGameContextManager> contextManager;
  // Weak: the selector holds this flow.
  std::weak_ptr<IGameFlowManager> gameFlowManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IScriptingManager> ashveldScriptingManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IGameContextFactory> contextFactory;
  std::shared_ptr<IConditionSceneObjectController> conditionController;
  std::shared_ptr<IWindowUIManager> windowManager;
  bool blockingJobsCompleted = false;
};

VYK_TYPE_NAME(DefaultGameFlow, "VYK.Quillon.DefaultGameFlow")

}  // namespace vyk::quillon
