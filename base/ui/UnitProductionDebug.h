#pragma once
// Developer components of the unit and building test scenes (developer builds only):
//
//   UnitProductionDebug: Initialize makes the injected game data load its tables, run on the
//     main-loop utility (nothing without either).
//   BuildingMenuDebug: adds each frame's time to a counter; past 5 seconds the counter restarts
//     and the phase steps 0, 1, 2, 3 and back to 0.
//
// Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class IGameData;

class UnitProductionDebug final : public engine::Cloneable<UnitProductionDebug> {
 public:
  std::shared_ptr<IGameData> gameData;
  // True when the load was started.
  bool Initialize();
};

class BuildingMenuDebug final : public engine::Cloneable<BuildingMenuDebug> {
 public:
  static constexpr float PHASE_SECONDS = 5.0F;
  static constexpr int32_t PHASE_COUNT = 4;

  void Step(float pDeltaTime);
  int32_t Phase() const { return phase; }
  float Counter() const { return counter; }

 protected:
  void Update() override;

 private:
  float counter = 0.0F;
  int32_t phase = 0;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
