#pragma once
// FirstTimeGameFlow: the alternative flow for a player's very first start. It runs loading level 0,
// then either (intro played before: the blob "tutorialSave" is not empty) loads levels 1 to 5 and
// goes straight to the player base, or (first start) interleaves levels 1 to 5 with the panels of
// the intro scene "IntroSequence", declares loading finished, and hands over to the intro battle.
// When the intro battle is over (IntroBattleComplete) the player base is entered and a new
// DefaultGameFlow becomes the current flow. Nothing in the client selects this flow: it runs only
// when a caller passes it to IGameFlowManager::ChangeFlow.
//
// Guarantees:
//   - The local preference "FirstTimeGameFlow" is set to 1 and saved at the start of every run.
//   - The closing job ALL_LOADING_LEVELS_COMPLETE is registered when missing (as by the default
//     flow); level 5 is done when it has run.
//   - Intro played before: level 5 waits at most 30 s (wall clock) for the blocking jobs; the intro
//     scene is never loaded; the player base is pushed (or replaces a battle context) before loading
//     is declared finished.
//   - First start: the blocking jobs are awaited without limit; each started level of 1 to 5 takes
//     at least one second; a level that cannot be started is skipped. If no battle replay exists
//     120 s (wall clock) after loading was declared finished, the player base is shown and the intro
//     scene unloaded.
//   - Entering the player base replaces a battle context, pushes onto anything else, and keeps a
//     player base that is already current (never two on the stack).
//   - A blob store that is missing or fails counts as "never played" (logged).
//   - An intro scene that cannot be loaded is logged; the intro's waits are then skipped.
//
// The fixed waits (1, 0.1 and 0.25 s) are scaled game time; elapsed times since a noted moment are
// read from the UTC clock (SetUtcClock in tests).
//
// Main thread only.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/services/IBlobManager.h"
#include "app/services/IConditionSceneObjectController.h"
#include "app/flow/IGameContextFactory.h"
#include "app/flow/IGameContextManager.h"
#include "app/flow/IGameFlowManager.h"
#include "app/startup/IInitializationManager.h"
#include "app/flow/IIntroSequence.h"
#include "app/services/IScriptingManager.h"
#include "app/services/IWindowUIManager.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class FirstTimeGameFlow final : public IGameFlow, public std::enable_shared_from_this<FirstTimeGameFlow> {
 public:
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* INTRO_SEQUENCE_NAME = "IntroSequence";
  static constexpr const char* TUTORIAL_SAVE_KEY = "tutorialSave";
  static constexpr float BLOCKING_JOBS_LIMIT_SECONDS = 30.0f;
  static constexpr float REPLAY_LIMIT_SECONDS = 120.0f;
  static constexpr float MINIMUM_LEVEL_SECONDS = 1.0f;
  static constexpr float PANEL_PAUSE_SECONDS = 1.0f;
  static constexpr float INTRO_STEP_SECONDS = 0.1f;
  static constexpr float REPLAY_START_DELAY_SECONDS = 0.25f;
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";

  void Inject(di::Container& pContainer);
  void SetUtcClock(UtcClock pClock) { utcClock = std::move(pClock); }

  // Must be called on a flow owned by a std::shared_ptr.
  engine::Routine StartGameLoading() override;
  void IntroBattleComplete() override;
  std::string FlowName() const override { return "FirstTimeGameFlow"; }

  bool BlockingJobsCompleted() const { return blockingJobsCompleted; }

 private:
  static engine::Routine LoadingRoutine(std::shared_ptr<FirstTimeGameFlow> pSelf);
  static engine::Routine IntroBattleCompleteRoutine(std::shared_ptr<FirstTimeGameFlow> pSelf);
  // Starts a level and waits for it as the path asks; false when the level did not start.
  static engine::Routine RunLevel(std::shared_ptr<FirstTimeGameFlow> pSelf, int32_t pLevel, bool pLimitLevel5,
                                  bool* pStarted);
  static engine::Routine WaitWhilePlaying(engine::Ref<IIntroSequence> pSequence);
  bool BlockingJobsDone() const;
  float SecondsSince(std::chrono::system_clock::time_point pNoted) const;
  std::chrono::system_clock::time_point UtcNow() const;
  void SendScriptEvent(const char* pEventName);

  std::shared_ptr<IInitializationManager> initializationManager;
  std::shared_ptr<library::IGameContextManager> contextManager;
  // Weak: the selector holds this flow.
  std::weak_ptr<IGameFlowManager> gameFlowManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IScriptingManager> gameScriptingManager;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<IGameContextFactory> contextFactory;
  std::shared_ptr<IConditionSceneObjectController> conditionController;
  std::shared_ptr<IWindowUIManager> windowManager;
  UtcClock utcClock;
  bool blockingJobsCompleted = false;
};

VYK_TYPE_NAME(FirstTimeGameFlow, "VYK.Quillon.FirstTimeGameFlow")

}  // namespace vyk::quillon
