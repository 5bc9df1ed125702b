#pragma once
// IGameSettings: the game settings as services see them: the server connection settings.
// The installer binds the settings record it was given under this contract; the server
// connection and its start-up read ServerConnection from it.
//
// Main thread only (read at installation).

#include <memory>

#include "net/ServerConnectionSettings.h"

namespace vyk::quillon {

class IGameSettings {
 public:
  virtual ~IGameSettings() = default;
  // Never null for the settings record of this client (GameSettings).
  virtual std::shared_ptr<IServerConnectionSettings> ServerConnection() const = 0;
};

}  // namespace vyk::quillon
