#pragma once
// GameDataDebugger: a component of developer scenes that loads the game data on its own and
// shows how far the load has come ("Status: Wait Loading", then "Status: Loading finished") as
// an immediate-mode label (engine::GUI). Developer builds only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "app/services/IGameData.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class GameDataDebugger : public engine::Cloneable<GameDataDebugger> {
 public:
  // Injected before Start; without game data the component only reports that.
  std::shared_ptr<IGameData> gameData;
  std::string message;

  void Start() override;
  void OnGUI() override;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
