/*
 * Drives one loading screen from scene load to unload. Start hands a component load to the scene
 * loader and returns a routine that polls the task once per frame; when the handler arrives, the
 * controller keeps a reference to it, activates its object and only then subscribes to the data
 * provider. From there each change goes provider, controller, handler. Finish sets a flag that the
 * waiting routine and OnHandlerFound both check, so finishing early and finding the handler late
 * cannot bring the screen back.
 */
#include "app/flow/LoadingController.h"

#include <utility>

#include "log/Debug.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

// The name is copied into sceneName before the loader's initializer moves it away; members are
// initialised in declaration order, so sceneName must stay declared before sceneLoader.
LoadingController::LoadingController(std::string pSceneName, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                     std::shared_ptr<ILoadingProcessDataProvider<std::string>> pDataProvider)
    : sceneName(pSceneName),
      sceneLoader(std::make_shared<library::SceneLoader>(std::move(pMainLoopUtility), std::move(pSceneName))),
      dataProvider(std::move(pDataProvider)) {}

LoadingController::LoadingController(std::shared_ptr<library::SceneLoader> pSceneLoader,
                                     std::shared_ptr<ILoadingProcessDataProvider<std::string>> pDataProvider)
    : sceneName(pSceneLoader ? pSceneLoader->SceneName() : std::string()),
      sceneLoader(std::move(pSceneLoader)),
      dataProvider(std::move(pDataProvider)) {}

// The provider's delegates point at this object without owning it, so they must be gone before it
// is. Unloading the scene is requested in Finish, not here.
LoadingController::~LoadingController() { StopListening(); }

LoadingControllerFactory LoadingController::Factory(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                                    std::shared_ptr<library::SceneLoader> pFirstLoader) {
  // The extra shared pointer is a holder common to all copies of the returned lambda, so the
  // loader is handed out once whichever copy is called first.
  auto firstLoader = std::make_shared<std::shared_ptr<library::SceneLoader>>(std::move(pFirstLoader));
  return [pMainLoopUtility, firstLoader](const std::string& pSceneName,
                                         std::shared_ptr<ILoadingProcessDataProvider<std::string>> pSource) {
    // The first call empties the holder even when the loader turns out not to fit (another scene
    // name, or already unloaded); the loader is then dropped and a new one is made below.
    std::shared_ptr<library::SceneLoader> loader = std::exchange(*firstLoader, nullptr);
    if (loader && loader->SceneName() == pSceneName && loader->State() != library::SceneLoader::InternalState::Unloaded) {
      return std::static_pointer_cast<ILoadingController>(std::make_shared<LoadingController>(loader, std::move(pSource)));
    }
    return std::static_pointer_cast<ILoadingController>(
        std::make_shared<LoadingController>(pSceneName, pMainLoopUtility, std::move(pSource)));
  };
}

engine::Routine LoadingController::Start() {
  if (!sceneLoader) {
    Debug::LogError(DEBUG_LOG_FILTER, "The loading controller has no scene loader: no loading screen is shown.");
    return engine::Routine();
  }
  // weak_from_this yields an expired pointer when no shared pointer owns the object; the routine
  // would then find no controller to lock and end silently, hence the error here.
  std::weak_ptr<LoadingController> self = weak_from_this();
  if (self.expired()) {
    Debug::LogError(DEBUG_LOG_FILTER, "The loading controller must be owned by a shared pointer to start.");
    return engine::Routine();
  }
  return StartRoutine(std::move(self), sceneLoader->LoadParentObjectComponent<LoadingSceneHandler>(true));
}

engine::Routine LoadingController::StartRoutine(std::weak_ptr<LoadingController> pController,
                                                std::shared_ptr<library::ITask<LoadingSceneHandler*>> pTask) {
  while (!pTask->IsFinished()) co_await engine::WaitForNextFrame{};
  // Locked only after the wait, so the routine does not prolong the controller's life while the
  // scene loads.
  const auto controller = pController.lock();
  // A controller dropped or finished meanwhile has nothing to show; the failure is expected then.
  if (!controller || controller->finished) co_return;
  if (pTask->Exception()) {
    try {
      std::rethrow_exception(pTask->Exception());
    } catch (const std::exception& e) {
      Debug::LogError(DEBUG_LOG_FILTER, std::string("The loading screen cannot be shown: ") + e.what());
    } catch (...) {
      Debug::LogError(DEBUG_LOG_FILTER, "The loading screen cannot be shown.");
    }
    co_return;
  }
  controller->OnHandlerFound(pTask->Result());
}

// sceneHandler must be set before StartListening, which pushes the current values through it at
// once; set later, those first values would be lost.
void LoadingController::OnHandlerFound(LoadingSceneHandler* pHandler) {
  if (finished || pHandler == nullptr) return;
  sceneHandler = pHandler;
  pHandler->gameObject()->SetActive(true);
  StartListening();
}

// Each subscription is followed by a read of the current value: a provider already at 0.4 shows
// 0.4 immediately instead of at its next change. The flag keeps a second call from subscribing
// twice.
void LoadingController::StartListening() {
  if (listening || !dataProvider) return;
  listening = true;
  dataProvider->SubscribeLoadingPercentageChanged(
      ILoadingProcessDataProvider<std::string>::PercentageDelegate::From(this, &LoadingController::OnPercentageChanged));
  OnPercentageChanged(dataProvider->LoadingPercentage());
  dataProvider->SubscribeFeedbackDataChanged(
      ILoadingProcessDataProvider<std::string>::FeedbackDelegate::From(this, &LoadingController::OnFeedbackChanged));
  OnFeedbackChanged(dataProvider->FeedbackData());
}

// Removal names the same object and method pairs as StartListening. The cleared flag makes the
// destructor's call after Finish do nothing.
void LoadingController::StopListening() {
  if (!listening || !dataProvider) return;
  listening = false;
  dataProvider->UnsubscribeLoadingPercentageChanged(
      ILoadingProcessDataProvider<std::string>::PercentageDelegate::From(this, &LoadingController::OnPercentageChanged));
  dataProvider->UnsubscribeFeedbackDataChanged(
      ILoadingProcessDataProvider<std::string>::FeedbackDelegate::From(this, &LoadingController::OnFeedbackChanged));
}

void LoadingController::OnPercentageChanged(float pPercentage) {
  if (LoadingSceneHandler* handler = sceneHandler.Get()) handler->SetLoadingPercentage(pPercentage);
}

void LoadingController::OnFeedbackChanged(const std::optional<std::string>& pMessage) {
  if (LoadingSceneHandler* handler = sceneHandler.Get()) handler->SetLoadingMessage(pMessage);
}

// Unsubscribes before unloading so that no value is sent towards a scene on its way out. Nothing
// resets the finished flag, so another start-up needs a new controller.
void LoadingController::Finish() {
  finished = true;
  StopListening();
  if (sceneLoader) sceneLoader->UnloadScene();
}

// Only toggles the object: the subscriptions stay, so a hidden screen keeps receiving values.
// Before the handler is found the call has no effect and is not remembered.
void LoadingController::HideLoadingOverlay(bool pHide) {
  if (LoadingSceneHandler* handler = sceneHandler.Get()) handler->gameObject()->SetActive(!pHide);
}

}  // namespace vyk::quillon
