/*
 * Runs the injected loader as a coroutine and draws its progress as a label.
 */
#include "data/core/GameDataDebugger.h"

#if defined(VYK_DEBUG)

#include "platform/engine/GUI.h"

namespace vyk::quillon {

void GameDataDebugger::Start() {
  message = "Start Loading";
  if (!gameData) {
    message = "No game data";
    return;
  }
  StartCoroutine(gameData->Load());
  message = "Wait Loading";
}

void GameDataDebugger::OnGUI() {
  // Polled at each draw, so a load that ends at once still replaces the waiting text.
  if (gameData && gameData->AreMainDataLoaded()) message = "Loading finished";
  engine::GUI::Label("Status: " + message);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
