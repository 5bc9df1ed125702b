#pragma once
// MetricsDebugMenu: the "Metrics" page of the developer debug menu. It writes to the engine's log
// how many texts and display packages the loaded game data hold and how often each was looked up
// ("Game Data is not loaded" before the game data and texts are), resets either counter, and
// prints or resets the message serialization metrics of the game's real connection (nothing for
// any other connection).
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "app/runtime/DebugMenuController.h"

namespace vyk::quillon {
class IGameData;
namespace network {
class IQuillonServerConnection;
}
}  // namespace vyk::quillon

namespace vyk::quillon::debug {

class MetricsDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Metrics";
  static constexpr const char* NOT_LOADED = "Game Data is not loaded";

  // The line "Print Game Data Metrics" writes.
  std::string GameDataMetricsText() const;
  void Draw(float pScreenWidth) override;

 protected:
  void Start() override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
