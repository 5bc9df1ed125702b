/*
 * Runs the first start, loading the job levels one at a time so that intro panels can be shown
 * between them. A stored intro save decides the path: with one, the levels run straight through to
 * the player base; without one, panels and levels alternate and the routine then hands over to the
 * battle replay. Each path to the base goes through the same closing routine, which is awaited by
 * the loading routine or started from outside when the battle ends. That routine also replaces
 * this flow with the default one. Limits and elapsed times are measured on the flow's own clock,
 * while the pauses are engine waits.
 */
#include "app/flow/FirstTimeGameFlow.h"

#include <typeinfo>
#include <utility>

#include "app/flow/DefaultGameFlow.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameFlowManager.h"
#include "app/services/LightmapDecoding.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {

namespace {
// Level 0 is not part of the level loops: LoadingRoutine runs it by itself before it reads the
// intro save.
constexpr int32_t FIRST_LEVEL_AFTER_BOOT = 1;
// Must stay equal to DefaultGameFlow::CLOSING_JOB_LEVEL, because RunLevel waits for the closing
// job only at this level.
constexpr int32_t LAST_LEVEL = 5;
}  // namespace

void FirstTimeGameFlow::Inject(di::Container& pContainer) {
  initializationManager = pContainer.TryResolve<IInitializationManager>();
  contextManager = pContainer.TryResolve<library::IGameContextManager>();
  gameFlowManager = pContainer.TryResolve<IGameFlowManager>();
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  gameScriptingManager = pContainer.TryResolve<IScriptingManager>();
  blobManager = pContainer.TryResolve<IBlobManager>();
  contextFactory = pContainer.TryResolve<IGameContextFactory>();
  conditionController = pContainer.TryResolve<IConditionSceneObjectController>();
  windowManager = pContainer.TryResolve<IWindowUIManager>();
}

// A clock set in utcClock takes the place of the system clock for each limit and elapsed time in
// this flow.
std::chrono::system_clock::time_point FirstTimeGameFlow::UtcNow() const {
  return utcClock ? utcClock() : std::chrono::system_clock::now();
}

float FirstTimeGameFlow::SecondsSince(std::chrono::system_clock::time_point pNoted) const {
  return std::chrono::duration<float>(UtcNow() - pNoted).count();
}

// The second test covers a closing job registered by another flow, whose body never sets this
// flow's flag.
bool FirstTimeGameFlow::BlockingJobsDone() const {
  return blockingJobsCompleted || (initializationManager && initializationManager->InitializationLoader().IsJobFinished(
                                                                std::string(IDependencyLoader::ALL_LOADING_LEVELS_COMPLETE)));
}

void FirstTimeGameFlow::SendScriptEvent(const char* pEventName) {
  if (gameScriptingManager) gameScriptingManager->SendGlobalEvent(pEventName, {});
}

engine::Routine FirstTimeGameFlow::StartGameLoading() { return LoadingRoutine(shared_from_this()); }

// The reference is tested again each frame, so a sequence destroyed while it plays ends the wait.
engine::Routine FirstTimeGameFlow::WaitWhilePlaying(engine::Ref<IIntroSequence> pSequence) {
  while (pSequence && pSequence->IsPlaying()) co_await engine::WaitForNextFrame{};
}

// Starts one level and waits for it. Levels below the last wait until the loader is Finished; the
// last waits only for the blocking jobs, so other jobs may still be running when it returns. The
// result goes out through pStarted, which must stay valid until the routine ends; the callers
// await it with a local variable. The caller must have checked the start-up manager.
engine::Routine FirstTimeGameFlow::RunLevel(std::shared_ptr<FirstTimeGameFlow> pSelf, int32_t pLevel,
                                            bool pLimitLevel5, bool* pStarted) {
  IDependencyLoader& loader = pSelf->initializationManager->InitializationLoader();
  *pStarted = loader.Start(pLevel);
  if (!*pStarted) co_return;
  if (pLevel == LAST_LEVEL) {
    const auto started = pSelf->UtcNow();
    while (!pSelf->BlockingJobsDone()) {
      // Only the path with an intro save sets pLimitLevel5. The intro path waits for the blocking
      // jobs without a limit.
      if (pLimitLevel5 && pSelf->SecondsSince(started) > BLOCKING_JOBS_LIMIT_SECONDS) {
        Debug::LogWarning(DEBUG_LOG_FILTER, "The blocking start-up jobs did not finish in 30 s: the game goes on.");
        co_return;
      }
      co_await engine::WaitForNextFrame{};
    }
    co_return;
  }
  while (loader.State() != DependencyLoaderState::Finished) co_await engine::WaitForNextFrame{};
}

engine::Routine FirstTimeGameFlow::LoadingRoutine(std::shared_ptr<FirstTimeGameFlow> pSelf) {
  FirstTimeGameFlow& self = *pSelf;
  // Written and saved before anything is loaded, so the mark stays even if this run is cut short.
  engine::PlayerPrefs::SetInt(GameFlowManager::FIRST_TIME_GAME_FLOW_COMPLETE_KEY, 1);
  engine::PlayerPrefs::Save();
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(self);
  if (!self.initializationManager) {
    Debug::LogError(DEBUG_LOG_FILTER, "The first-time game flow has no start-up manager: nothing is loaded.");
    co_return;
  }
  IInitializationManager& startup = *self.initializationManager;
  IDependencyLoader& loader = startup.InitializationLoader();
  const std::string closingJob(IDependencyLoader::ALL_LOADING_LEVELS_COMPLETE);
  // A closing job that is already registered is kept. The new body holds the flow weakly, so the
  // graph does not keep a finished flow alive.
  if (!loader.GetJobData(closingJob)) {
    std::weak_ptr<FirstTimeGameFlow> weak = pSelf;
    loader.RegisterJob(
        closingJob,
        [weak]() -> engine::Routine {
          if (auto flow = weak.lock()) flow->blockingJobsCompleted = true;
          return engine::Routine();
        },
        DefaultGameFlow::CLOSING_JOB_LEVEL, startup.GetRegisteredBlockingJobNames());
  }
  // Must come before the first level starts; a value left from an earlier run would make the wait
  // at the last level pass at once.
  self.blockingJobsCompleted = false;
  if (loader.Start(0)) {
    while (loader.State() != DependencyLoaderState::Finished) co_await engine::WaitForNextFrame{};
  }

  // Empty stands for no save as well as for a failed read or an absent store, so each of these
  // leads to the intro.
  std::string tutorialSave;
  if (self.blobManager) {
    const auto task = self.blobManager->GetStringData(TUTORIAL_SAVE_KEY);
    while (task && !task->IsFinished()) co_await engine::WaitForNextFrame{};
    if (task && !task->Exception()) {
      tutorialSave = task->Result();
    } else {
      Debug::LogWarning(DEBUG_LOG_FILTER, "The intro save could not be read: the intro is played.");
    }
  } else {
    Debug::LogWarning(DEBUG_LOG_FILTER, "No blob store: the intro is played.");
  }

  // With a save, the base is brought up before the loading is finished. The closing routine sends
  // its own event at its end, so here "first_time_flow_complete" goes out before
  // "bootloading_complete"; on the intro path the order is the reverse.
  if (!tutorialSave.empty()) {
    for (int32_t level = FIRST_LEVEL_AFTER_BOOT; level <= LAST_LEVEL; ++level) {
      bool started = false;
      co_await RunLevel(pSelf, level, true, &started);
    }
    co_await IntroBattleCompleteRoutine(pSelf);
    startup.FinishLoading();
    self.SendScriptEvent(DefaultGameFlow::BOOTLOADING_COMPLETE_EVENT);
    co_return;
  }

  startup.HideLoadingOverlay(true);
  // Looked up before loading, so that a sequence already in a loaded scene is used and the scene
  // is not added a second time.
  engine::Ref<IIntroSequence> sequence = FindInLoadedScenes<IIntroSequence>();
  if (!sequence) {
    const engine::AsyncOperationPtr load =
        engine::SceneManager::LoadSceneAsync(INTRO_SEQUENCE_NAME, engine::LoadSceneMode::Additive);
    while (!load->isDone() && !(sequence = FindInLoadedScenes<IIntroSequence>())) co_await engine::WaitForNextFrame{};
    // The loop above skips its search once the load is done, so a sequence that appeared with the
    // last step of the load is picked up here.
    if (!sequence) sequence = FindInLoadedScenes<IIntroSequence>();
  }
  if (sequence) {
    // The sequence belongs to its scene and not to this flow, so its listeners must not keep the
    // flow alive.
    std::weak_ptr<FirstTimeGameFlow> weak = pSelf;
    sequence->onShowNext.AddListener([weak] {
      if (auto flow = weak.lock(); flow && flow->initializationManager) flow->initializationManager->HideLoadingOverlay(true);
    });
    sequence->onSkipAll.AddListener([weak] {
      if (auto flow = weak.lock(); flow && flow->initializationManager) flow->initializationManager->HideLoadingOverlay(false);
    });
  } else {
    Debug::LogError(DEBUG_LOG_FILTER, "The intro scene holds no intro sequence: the intro is skipped.");
  }

  co_await engine::WaitForNextFrame{};
  // A panel plays to its end before the next level starts. Without a sequence the levels still
  // run, each with its minimum time.
  for (int32_t level = FIRST_LEVEL_AFTER_BOOT; level <= LAST_LEVEL; ++level) {
    if (sequence && sequence->ShowNext() && sequence->IsPlaying()) co_await WaitWhilePlaying(sequence);
    const auto noted = self.UtcNow();
    bool started = false;
    co_await RunLevel(pSelf, level, false, &started);
    const float elapsed = self.SecondsSince(noted);
    // Only the missing part of the minimum is waited, and a level that did not start adds no
    // pause.
    if (started && elapsed < MINIMUM_LEVEL_SECONDS) co_await engine::WaitForSeconds{MINIMUM_LEVEL_SECONDS - elapsed};
  }
  // Stops while one panel is left, so that the last one is shown without the pause after it. If
  // each ShowNext uses up one panel, 3 remaining panels give two passes here and one panel below.
  while (sequence && sequence->RemainingPanels() >= 2) {
    if (sequence->ShowNext()) co_await WaitWhilePlaying(sequence);
    co_await engine::WaitForSeconds{PANEL_PAUSE_SECONDS};
  }
  if (sequence && sequence->ShowNext() && sequence->IsPlaying()) co_await WaitWhilePlaying(sequence);

  startup.HideLoadingOverlay(false);
  const auto loadingDone = self.UtcNow();
  self.SendScriptEvent(DefaultGameFlow::BOOTLOADING_COMPLETE_EVENT);
  startup.FinishLoading();

  engine::Ref<IBattleReplayController> replay = FindInLoadedScenes<IBattleReplayController>();
  // The limit counts from the end of loading, and the search is repeated once per frame until a
  // replay appears.
  while (!replay && self.SecondsSince(loadingDone) <= REPLAY_LIMIT_SECONDS) {
    co_await engine::WaitForNextFrame{};
    replay = FindInLoadedScenes<IBattleReplayController>();
  }
  if (!replay) {
    Debug::LogWarning(DEBUG_LOG_FILTER, "No intro battle came within 120 s: the player base is shown.");
    co_await IntroBattleCompleteRoutine(pSelf);
    // Hidden first, because the unload below takes further frames during which the panels would
    // otherwise still be active.
    if (sequence) sequence->gameObject()->SetActive(false);
    if (engine::SceneManager::GetSceneByName(INTRO_SEQUENCE_NAME).IsValid()) {
      const engine::AsyncOperationPtr unload = engine::SceneManager::UnloadSceneAsync(INTRO_SEQUENCE_NAME);
      while (!unload->isDone()) co_await engine::WaitForNextFrame{};
    }
    co_return;
  }
  // The matching RequestCombatPlayExecutionStart comes only after the leftover panels, the
  // replay's own loading and the start delay.
  replay->YieldCombatPlayExecutionStart();
  const float sinceDone = self.SecondsSince(loadingDone);
  if (sinceDone < MINIMUM_LEVEL_SECONDS) co_await engine::WaitForSeconds{MINIMUM_LEVEL_SECONDS - sinceDone};
  while (sequence && sequence->ShowNext()) {
    co_await WaitWhilePlaying(sequence);
    co_await engine::WaitForSeconds{PANEL_PAUSE_SECONDS};
  }
  while (replay && replay->IsLoading()) co_await engine::WaitForNextFrame{};
  co_await engine::WaitForSeconds{REPLAY_START_DELAY_SECONDS};
  if (engine::SceneManager::GetSceneByName(INTRO_SEQUENCE_NAME).IsValid()) {
    // Not awaited, unlike the unload on the path without a replay: the battle start does not
    // depend on it.
    engine::SceneManager::UnloadSceneAsync(INTRO_SEQUENCE_NAME);
  }
  // The replay may have been destroyed during the waits above, so it is tested again before use.
  // From here the routine ends with the battle playing, and the base follows only when
  // IntroBattleComplete is called.
  if (!replay) co_return;
  replay->RequestCombatPlayExecutionStart();
  while (replay && !replay->IsCombatPlaying()) co_await engine::WaitForNextFrame{};
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
}

// Runs as a routine of its own, since the loading routine may have ended long before the battle
// does.
void FirstTimeGameFlow::IntroBattleComplete() {
  if (library::GameContainer::IsAvailable()) library::GameContainer::Inject(*this);
  if (!mainLoopUtility) {
    Debug::LogError(DEBUG_LOG_FILTER, "No main loop to end the intro battle on.");
    return;
  }
  mainLoopUtility->StartRoutine(IntroBattleCompleteRoutine(shared_from_this()));
}

engine::Routine FirstTimeGameFlow::IntroBattleCompleteRoutine(std::shared_ptr<FirstTimeGameFlow> pSelf) {
  FirstTimeGameFlow& self = *pSelf;
  if (!self.contextFactory || !self.contextManager) {
    Debug::LogError(DEBUG_LOG_FILTER, "The intro battle cannot end: no context factory or context stack is bound.");
    co_return;
  }
  LightmapDecoding::Apply();
  std::shared_ptr<library::IGameContext> playerBase = self.contextFactory->CreatePlayerBaseContext();
  if (!playerBase) co_return;
  const std::type_info& playerBaseType = typeid(*playerBase);
  if (self.windowManager) self.windowManager->CloseTopOfAllBattleStacks();
  while (!self.contextManager->IsIdle()) co_await engine::WaitForNextFrame{};
  // Read only once the context stack is idle, so the choice does not rest on a transition in
  // progress. A battle context is replaced, a player base is kept, and anything else gets the base
  // pushed on top. A null battle type rules out the first case.
  const std::type_info* battleType = self.contextFactory->BattleContextType();
  if (battleType != nullptr && self.contextManager->IsCurrentContextOfType(battleType)) {
    self.contextManager->ReplaceContext(playerBase);
  } else if (!self.contextManager->IsCurrentContextOfType(&playerBaseType)) {
    // A player base already current is kept: a second one on top of it would leave two.
    self.contextManager->PushContext(playerBase);
  }
  co_await engine::WaitForSeconds{INTRO_STEP_SECONDS};
  if (self.windowManager) self.windowManager->ViewBase();
  co_await engine::WaitForSeconds{INTRO_STEP_SECONDS};
  if (self.conditionController) self.conditionController->EnableController(true);
  while (!self.contextManager->IsCurrentContextOfType(&playerBaseType)) co_await engine::WaitForNextFrame{};
  self.contextFactory->PreloadPlayerBaseUI(*playerBase);
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  co_await engine::WaitForNextFrame{};
  // The manager may drop its hold on this flow here. pSelf keeps it alive for the event below,
  // which goes out when the default flow has already been handed over.
  if (const auto flows = self.gameFlowManager.lock()) flows->ChangeFlow(std::make_shared<DefaultGameFlow>());
  self.SendScriptEvent(DefaultGameFlow::FIRST_TIME_FLOW_COMPLETE_EVENT);
}

}  // namespace vyk::quillon
