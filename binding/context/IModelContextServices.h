#pragma once
// The alliance and idle-march services as the model contexts' shared game systems hold them.
// The alliance service and the idle-march service implement these.
//
// IGameObjectConverters: the display dictionaries of the game's own records whose converters
// live above the binding (buildings, research, objectives, marches, rallies); the client binds
// the one of the game-object converters, and lower layers reach it through the shared game
// systems.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "data/core/IdleMarchSharedData.h"

namespace vyk::quillon {

class IAllianceManager {
 public:
  virtual ~IAllianceManager() = default;
  virtual bool IsLocalPlayerInAnAlliance() const = 0;
  // True when the local player is in an alliance and the player is one of its members.
  virtual bool IsPlayerAnAlly(int64_t pPlayerId) const = 0;
};

class IIdleMarchManager {
 public:
  virtual ~IIdleMarchManager() = default;
  // The reward tiers of an idle-march option, drawn anew on each call (empty for an unknown
  // option or one without rewards or times).
  virtual std::vector<IdleMarchRewards> GetRewards(const std::string& pReference) = 0;
  // The reference of the chosen option (empty before a choice).
  virtual const std::string& CurrentRewardId() const = 0;
};

class IGameObjectConverters {
 public:
  virtual ~IGameObjectConverters() = default;
  // The display dictionary of a shared record (a Value::Record), by the record's kind; null for
  // a value no converter takes.
  virtual library::ValueDictionaryPtr ToModelContext(const library::Value& pRecord) const = 0;
};

}  // namespace vyk::quillon
