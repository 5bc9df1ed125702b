#pragma once
// GameTextInitializationManager: loads the texts the client can show before the game data
// (the built-in text tables) and drops them on every reset.
//
//   InitializeFromResources  job LANAGUAGE_DATA_INITIALIZE, routine, flags 8 (ignores the
//                            live update), level 0, no dependencies
//   Reset                    reset callback, both resets, priority 0
//
// Guarantees:
//   - InitializeFromResources always ends the job: with no built-in text table authored for
//     this client it logs that once per run and finishes; the account platform start-up
//     (VYK_SDK_INITIALIZED) waits on it.
//   - Reset (and Dispose, at teardown) forgets the loaded texts and the initialisation state, so the next start-up pass
//     loads them again.
//
// As a service: the container makes it with the default constructor and calls Inject, which
// registers the declarations with the start-up manager.
//
// Main thread only.

#include <map>
#include <string>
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
  static constexpr const char* DEBUG_FILTER = "GameText";

  static const std::vector<MethodDeclaration<GameTextInitializationManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine InitializeFromResources();
  void Reset();
  // At teardown: drops the loaded texts.
  void Dispose() override;

  // The built-in texts loaded, by table name and text id (none in a headless client).
  const std::map<std::string, std::map<std::string, std::string>>& BuiltInTexts() const { return builtInTexts; }

 private:
  std::map<std::string, std::map<std::string, std::string>> builtInTexts;
};

VYK_TYPE_NAME(GameTextInitializationManager, "VYK.Quillon.GameTextInitializationManager")

}  // namespace vyk::quillon
