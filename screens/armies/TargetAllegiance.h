#pragma once
// TargetAllegiance: who a world window's map target belongs to, as the world windows show it:
// the owner id (-1 for none), self, ally (a relic city of the player's own alliance counts as
// both), ownerless (no owner, raider camps excepted), and the word and colour code of that.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/IDataCenter.h"
#include "logic/actions/RadialMenu.h"

namespace vyk::quillon {

struct TargetAllegiance {
  int64_t owner = -1;
  bool self = false;
  bool ally = false;
  bool ownerless = true;

  static int64_t OwnerOf(const IRadialMenuTarget& pTarget);
  static TargetAllegiance Of(const IRadialMenuTarget* pTarget, library::IDataCenter* pDataCenter);
  // The localised word: self, ally, no allegiance, else enemy.
  std::string Text() const;
  // "PlayerSelf", "PlayerAlly", "PlayerNeutral" or "PlayerEnemy".
  std::string Color() const;
};

}  // namespace vyk::quillon
