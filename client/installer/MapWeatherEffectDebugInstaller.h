#pragma once
// MapWeatherEffectDebugInstaller: the installer of the map weather tool scene. It makes the
// heartbeat as the other tool installers do, then subscribes its own per-frame step to the
// heartbeat before the main-loop utility (so, as the heartbeat calls the last subscriber first,
// the step runs after the utility's lists each frame), then the main-loop utility, the map's
// touch-gesture controller (under "map_gesture_controller", once the gesture controllers are
// part of this client) and the two centres.
//
// The per-frame step updates the map's gesture controller when there is one. The step leaves
// the heartbeat when the installer is destroyed.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>

#include "client/installer/BasicDebugInstaller.h"
#include "client/installer/GameSettings.h"
#include "assets/input/IFingerGesturesController.h"

namespace vyk::quillon {

class MapWeatherEffectDebugInstaller : public engine::Cloneable<MapWeatherEffectDebugInstaller, BasicDebugInstaller> {
 public:
  MapWeatherEffectDebugInstaller() = default;
  // A copy takes the scene's settings; it makes its own gesture set when it installs.
  MapWeatherEffectDebugInstaller(const MapWeatherEffectDebugInstaller& pOther)
      : Cloneable(pOther), gameSettings(pOther.gameSettings) {}

  static constexpr const char* MAP_GESTURE_CONTROLLER_ID = "map_gesture_controller";

  void SetGameSettings(std::shared_ptr<GameSettings> pGameSettings) { gameSettings = std::move(pGameSettings); }
  void InstallBindings() override;

  // Frames the per-frame step has run (diagnostics, tests).
  int64_t StepCount() const { return stepCount; }

 protected:
  void OnDestroy() override;

 private:
  void Step();

  std::shared_ptr<GameSettings> gameSettings;
  std::shared_ptr<IFingerGesturesController> mapFingerGesture;
  library::IHeartbeat::UpdateDelegate stepDelegate;
  int64_t stepCount = 0;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
