/*
 * Declares three start-up methods in a table and implements them on top of the static GameText
 * service. Initialize brackets its load with the base class's state calls:
 * PrepareForInitialization decides whether it runs, then either FinishInitialization or
 * ResetInitialization closes the attempt.
 */
#include "data/text/GameTextInitializationManager.h"

#include "data/text/GameText.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<GameTextInitializationManager>>& GameTextInitializationManager::StartupMethods() {
  static const std::vector<MethodDeclaration<GameTextInitializationManager>> table = {
      {"InitializeFromResources", &GameTextInitializationManager::InitializeFromResources,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::ForceIgnoreLiveUpdate, 0), std::nullopt},
      {"Initialize", &GameTextInitializationManager::Initialize,
       InitializingMethodAttribute(TEXT_JOB_NAME, InitializingFlag::ForceIgnoreLiveUpdate, 0, {"ASHVELD_ASSET_MANAGER"}),
       std::nullopt},
      {"Reset", &GameTextInitializationManager::Reset, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

engine::Routine GameTextInitializationManager::InitializeFromResources() {
  if (GameText::IsInitialized()) co_return;
  co_await GameText::LoadGameLanguageDataFromResources();
  while (!GameText::IsLanguageDataInitialized()) co_await engine::WaitForNextFrame{};
}

engine::Routine GameTextInitializationManager::Initialize() {
  if (!PrepareForInitialization()) co_return;
  try {
    co_await GameText::InitFromAssetBundles();
    // Another caller may be loading them: wait for its end.
    while (GameText::IsInitializing()) co_await engine::WaitForNextFrame{};
    // The load can end without an exception and still leave no texts, for example when the loop
    // above waited for another caller's load. Throwing here sends that case through the same
    // handler as a direct failure.
    if (!GameText::IsInitialized()) throw GameTextLoadError("The texts did not load");
  } catch (...) {
    // The state is put back before the rethrow, so the caller still receives the original error.
    ResetInitialization();
    throw;
  }
  FinishInitialization();
}

void GameTextInitializationManager::Reset() { ResetInitialization(); }

}  // namespace vyk::quillon
