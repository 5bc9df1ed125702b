#pragma once
// IGameContextFactory: makes the game contexts the game flows put on the context stack. The
// contexts themselves belong to the features (the player base, the battle); the flows only push
// them, compare the current context's class with them and ask the player base to preload its
// windows.
//
// The flows find the factory in the service container; without one they cannot enter the game
// and say so in the log.
//
// Main thread only.

#include <memory>
#include <typeinfo>

#include "app/flow/IGameContext.h"

namespace vyk::quillon {

class IGameContextFactory {
 public:
  virtual ~IGameContextFactory() = default;
  // A new player-base context, its services filled in (never null).
  virtual std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() = 0;
  // A new map context, its services filled in; null from a factory that makes none.
  virtual std::shared_ptr<library::IGameContext> CreateMapContext() { return nullptr; }
  // The class of the battle context; null while there is none.
  virtual const std::type_info* BattleContextType() const { return nullptr; }
  // Lets a player-base context made here preload its windows.
  virtual void PreloadPlayerBaseUI(library::IGameContext& /*pContext*/) {}
};

}  // namespace vyk::quillon
