#pragma once
// IInitializationManager: the start-up manager as the rest of the client sees it. See
// app/flow/InitializationManager.h for what it guarantees.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/IDependencyLoader.h"
#include "app/runtime/ITask.h"
#include "app/startup/StartupDeclarations.h"

namespace vyk::quillon {

class IInitializationManager {
 public:
  // Called once the client is torn down by a halt; the halt waits for the task it returns.
  using HaltTaskFactory = std::function<std::shared_ptr<library::ITask<void>>()>;

  virtual ~IInitializationManager() = default;

  virtual IDependencyLoader& InitializationLoader() = 0;
  // Registers the object's start-up jobs and reset callbacks (app/startup/InitializationUtil.h).
  virtual void RegisterInitializingMethods(IDeclaresStartupMethods& pInstance) = 0;
  // Restarts with the reason (10000 server disconnection, -1000 game-data update).
  virtual void HandleServerDisconnection(int32_t pErrorId) = 0;
  virtual void HaltGameStartupForGameUpdate(HaltTaskFactory pOnStartupHalted) = 0;
  // Restarts with the current reason.
  virtual void RestartGame() = 0;
  virtual void ShutdownGame() = 0;
  // The names of the registered jobs declared with BlockLoadingScreen, in registration order,
  // each once; the second form only those of one loading level.
  virtual std::vector<std::string> GetRegisteredBlockingJobNames() const = 0;
  virtual std::vector<std::string> GetRegisteredBlockingJobNames(int32_t pLevel) const = 0;
  // Declares the load finished: closes the loading screen.
  virtual void FinishLoading() = 0;
  virtual void HideLoadingOverlay(bool pHide) = 0;
};

}  // namespace vyk::quillon
