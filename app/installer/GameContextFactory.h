#pragma once
// GameContextFactory: the game contexts of this client, made with the services of the container
// they are bound in. The flows push the player-base context it makes; the map context it makes
// (for the base/map switch and the developer start context) is filled with the main-loop
// utility, the map's gesture controller ("map_gesture_controller"), the map asset service, the
// map service, the data centre and the game data, and opens the map HUD, the notification
// overlay and the context cover on the map stack when it starts. A service that is not bound is
// left empty (the context skips what needs it).
//
// The container must outlive the factory (the installer binds it there).
//
// Main thread only.

#include <memory>

#include "app/flow/IGameContextFactory.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

class GameContextFactory final : public IGameContextFactory {
 public:
  explicit GameContextFactory(di::Container& pContainer) : container(&pContainer) {}

  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override;
  std::shared_ptr<library::IGameContext> CreateMapContext() override;

 private:
  di::Container* container;
};

}  // namespace vyk::quillon
