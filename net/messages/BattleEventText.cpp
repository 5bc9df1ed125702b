// The text forms of the battle events (net/schema/battles.msg): integers in decimal, flags as
// "True"/"False", a position as "(x, y)" with one decimal each, the base text "Tick: <tick>"
// last.
#include <fmt/format.h>

#include "net/messages/BattlesMessages.h"

namespace vyk::quillon::network::servermessages {

namespace {
// The fmt library writes a bool as lower-case "true" or "false", so flags go through this to get
// the capitalised form.
const char* Flag(bool pValue) { return pValue ? "True" : "False"; }
}  // namespace

// The other events append this text by calling it with the BattleEvent:: qualifier; an unqualified
// call inside their own ToString would call itself without end.
std::string BattleEvent::ToString() const { return fmt::format("Tick: {}", Tick); }

std::string BattleAcquire::ToString() const {
  return fmt::format("Acquire Source: {} Target {} {}", Source, Target, BattleEvent::ToString());
}

std::string BattleReach::ToString() const {
  // A position of 12 and 7.5 prints as "(12.0, 7.5)".
  return fmt::format("Reach Source: {} Position ({:.1f}, {:.1f}) {}", Source, Position.x, Position.y,
                     BattleEvent::ToString());
}

std::string BattleProjectileFired::ToString() const {
  return fmt::format("Attack Source: {} Target {} Projectile {} {}", Source, Target, Projectile,
                     BattleEvent::ToString());
}

std::string BattleProjectileHit::ToString() const {
  // Fired, hit and blocked projectiles share the "Attack Source:" opening, so a reader of the text
  // tells them apart by the fields after Projectile.
  return fmt::format("Attack Source: {} Target {} Projectile {} Damage {} {}", Source, Target, Projectile, Damage,
                     BattleEvent::ToString());
}

std::string BattleProjectileBlocked::ToString() const {
  // A depleted blocker 4 at tick 50 ends the line with "Blocker 4 IsBlockerDepleted True Tick:
  // 50".
  return fmt::format("Attack Source: {} Target {} Projectile {} Blocker {} IsBlockerDepleted {} {}", Source, Target,
                     Projectile, Blocker, Flag(IsBlockerDepleted), BattleEvent::ToString());
}

std::string BattleDestroy::ToString() const {
  return fmt::format("Destroy Source: {} Target {} {}", Source, Target, BattleEvent::ToString());
}

std::string BattleComplete::ToString() const {
  return fmt::format("Winner: {} {}", Winner, BattleEvent::ToString());
}

}  // namespace vyk::quillon::network::servermessages
