#pragma once
// GameTextInitializationManager: brings the localised texts in at start-up.
//
//   InitializeFromResources  job LANAGUAGE_DATA_INITIALIZE, routine, flags 8 (ignores the
//                            live update), level 0, no dependencies: the language list from
//                            the built-in resources
//   Initialize               job GAME_TEXT_INITIALIZE, routine, flags 8, level 0, after
//                            ASHVELD_ASSET_MANAGER: the language list and the texts of the
//                            chosen language from the asset bundles
//   Reset                    reset callback, both resets, priority 0
//
// Guarantees:
//   - InitializeFromResources always ends (a missing built-in list leaves the list unloaded)
//     and ends at once when the texts are already loaded.
//   - Initialize ends in its first frame when the texts are loaded; it fails with the text
//     service's error (naming the asset) when they cannot be loaded, and the manager is then
//     not initialised, so the next start-up tries again.
//   - Reset puts the manager back to not initialised; the text service keeps its state.
//
// As a service: the container makes it with the default constructor and calls Inject, which
// registers the declarations with the start-up manager.
//
// Main thread only.

#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/startup/StartupDeclarations.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class GameTextInitializationManager final : public BaseGameManager, public di::IDisposable {
 public:
  static constexpr const char* JOB_NAME = "LANAGUAGE_DATA_INITIALIZE";
  static constexpr const char* TEXT_JOB_NAME = "GAME_TEXT_INITIALIZE";
  static constexpr const char* DEBUG_FILTER = "GameText";

  static const std::vector<MethodDeclaration<GameTextInitializationManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine InitializeFromResources();
  engine::Routine Initialize();
  void Reset();
  void Dispose() override {}
};

VYK_TYPE_NAME(GameTextInitializationManager, "VYK.Quillon.GameTextInitializationManager")

}  // namespace vyk::quillon
