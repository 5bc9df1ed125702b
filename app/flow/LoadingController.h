#pragma once
// LoadingController: shows the loading scene for one start-up. Start loads the scene (additively,
// asynchronously, through a SceneLoader), finds its LoadingSceneHandler on the scene's root
// objects, activates it and makes it follow the progress source: each percentage becomes the
// bar's target and each message the loading text, the current ones at once. Finish unloads the
// scene and stops following the source.
//
// Guarantees:
//   - Nothing of the source reaches the handler before it is found, and nothing after Finish:
//     the controller (not the scene object) is the source's subscriber, and it unsubscribes in
//     Finish and in its destructor, so the source never calls into an unloaded scene.
//   - A scene without a handler fails the load task with the scene loader's component message,
//     which is logged as an error; nothing is shown and Finish still unloads the scene.
//   - Finish before the handler is found unloads the scene; the handler found later (if any) is
//     neither activated nor fed.
//   - Start's routine holds the controller weakly: a controller dropped while the scene loads is
//     simply forgotten. Start therefore needs the controller owned by a std::shared_ptr.
//
// Main thread only.
//
//   auto controller = std::make_shared<LoadingController>("LoadingScreen", mainLoop, feedback);
//   mainLoop->StartRoutine(controller->Start());
//   ...
//   controller->Finish();

#include <memory>
#include <optional>
#include <string>

#include "app/flow/ILoadingController.h"
#include "app/flow/ILoadingProcessDataProvider.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/flow/SceneLoader.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class LoadingController final : public ILoadingController, public std::enable_shared_from_this<LoadingController> {
 public:
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";

  LoadingController(std::string pSceneName, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                    std::shared_ptr<ILoadingProcessDataProvider<std::string>> pDataProvider);
  LoadingController(std::shared_ptr<library::SceneLoader> pSceneLoader,
                    std::shared_ptr<ILoadingProcessDataProvider<std::string>> pDataProvider);
  ~LoadingController() override;
  LoadingController(const LoadingController&) = delete;
  LoadingController& operator=(const LoadingController&) = delete;

  // The factory the start-up manager makes its controllers with. pFirstLoader (may be null) is the
  // loader that already brought the loading scene up (the installer's): the first controller for
  // its scene takes it over, so the scene is not loaded a second time; every later controller (a
  // restart) loads the scene with a loader of its own.
  static LoadingControllerFactory Factory(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                          std::shared_ptr<library::SceneLoader> pFirstLoader = nullptr);

  engine::Routine Start() override;
  void Finish() override;
  void HideLoadingOverlay(bool pHide) override;

  const std::string& SceneName() const { return sceneName; }
  // The handler once found and while its scene is loaded; else null.
  LoadingSceneHandler* SceneHandler() const { return sceneHandler.Get(); }
  bool IsFinished() const { return finished; }

 private:
  static engine::Routine StartRoutine(std::weak_ptr<LoadingController> pController,
                                      std::shared_ptr<library::ITask<LoadingSceneHandler*>> pTask);
  void OnHandlerFound(LoadingSceneHandler* pHandler);
  void StartListening();
  void StopListening();
  void OnPercentageChanged(float pPercentage);
  void OnFeedbackChanged(const std::optional<std::string>& pMessage);

  std::string sceneName;
  std::shared_ptr<library::SceneLoader> sceneLoader;
  std::shared_ptr<ILoadingProcessDataProvider<std::string>> dataProvider;
  engine::Ref<LoadingSceneHandler> sceneHandler;
  bool listening = false;
  bool finished = false;
};

}  // namespace vyk::quillon
