#pragma once
// PlayerBaseContext: the game context of the player base ("MainBaseContext"). Starting, it opens
// the context cover (the base camera's still picture, which stands in for the base while windows
// cover the HUD) on the window manager's player-base stack unless one is there already.
//
// Main thread only.

#include <memory>

#include "app/flow/BasicContext.h"
#include "app/services/IWindowUIManager.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class PlayerBaseContext final : public library::BasicContext {
 public:
  static constexpr const char* NAME = "MainBaseContext";

  // Without a window manager the service container's, asked at every start.
  explicit PlayerBaseContext(std::shared_ptr<IWindowUIManager> pWindowUIManager = nullptr)
      : library::BasicContext(NAME), windowUIManager(std::move(pWindowUIManager)) {}

 protected:
  void OnStart() override;

 private:
  std::shared_ptr<IWindowUIManager> windowUIManager;
};
VYK_TYPE_NAME(PlayerBaseContext, "VYK.Quillon.PlayerBaseContext")

}  // namespace vyk::quillon
