#pragma once
// ILoadingController: what the start-up manager needs of the loading screen's controller.
// The controller itself (loading the "LoadingScreen" scene, its handler, the bar) belongs
// to the loading scene; the start-up manager makes one through a factory.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/flow/ILoadingProcessDataProvider.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class ILoadingController {
 public:
  virtual ~ILoadingController() = default;
  // Loads the loading scene, starts following the source; ends once the screen is up.
  virtual engine::Routine Start() = 0;
  // Unloads the loading scene and stops following the source.
  virtual void Finish() = 0;
  // Hides (true) or shows again (false) the loading screen's view.
  virtual void HideLoadingOverlay(bool pHide) = 0;
};

// Makes the controller for a scene name and a progress and message source.
using LoadingControllerFactory = std::function<std::shared_ptr<ILoadingController>(
    const std::string& pSceneName, std::shared_ptr<ILoadingProcessDataProvider<std::string>> pSource)>;

}  // namespace vyk::quillon
