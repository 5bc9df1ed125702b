/*
 * Answers a list row's questions about the march, rally or rally member army it wraps, reading the
 * record afresh on each call. Owners, leaders, targets and alliances may be absent and then read
 * as 0, empty text or a default, but the record itself is dereferenced untested, so a context must
 * be built with one. A rally's time, fraction, cell and time kind all turn on IsGathering, which
 * keeps them in the same phase. Lists order their rows with Earlier, which rests on
 * GetRemainingTime.
 */
#include "social/radar/DeploymentContext.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "net/messages/GenericAllianceData.h"
#include "app/services/GenericPlayerData.h"
#include "app/services/IGameData.h"
#include "data/core/CommanderGameData.h"

namespace vyk::quillon {

namespace {

// Drops the fraction on either side of zero: 3.7 gives 3 and -3.7 gives -3. The value must fit an
// int32_t, since a float outside that range has no defined conversion.
int32_t TruncatedTowardZero(float pValue) { return static_cast<int32_t>(std::trunc(pValue)); }

// The integer nearest to pValue, a half going to the even neighbour.
int32_t NearestEven(float pValue) { return static_cast<int32_t>(std::nearbyint(pValue)); }

}  // namespace

// Each time is read once into a local, so both tests compare the same two numbers even while the
// countdowns run. A row with 12.5 seconds left against one with 30 gives -1.
int IDeploymentContext::CompareTo(const IDeploymentContext& pOther) const {
  const float mine = GetRemainingTime();
  const float theirs = pOther.GetRemainingTime();
  if (mine < theirs) return -1;
  if (theirs < mine) return 1;
  return 0;
}

// Sort predicate. With a row missing, the answer is true only when a is there and b is not; two
// missing rows give false both ways, as a strict order requires.
bool IDeploymentContext::Earlier(const std::shared_ptr<IDeploymentContext>& a, const std::shared_ptr<IDeploymentContext>& b) {
  // Rows without a context go last; NaN times compare as unordered (never earlier).
  if (!a || !b) return a && !b;
  return a->CompareTo(*b) < 0;
}

// The table given at construction wins. Otherwise the bound game data is looked up on every call
// and not stored, so a service bound after the row was built is still found.
template <class T>
std::string DeploymentContext<T>::HeadShotOf(int32_t pAppearance) const {
  std::shared_ptr<const CommanderGameData> table = commanders;
  if (!table) {
    if (auto gameData = library::GameContainer::Resolve<IGameData>()) table = gameData->Commander();
  }
  return table ? table->GetHeadShotIconNameForCommander(pAppearance) : std::string();
}

// The body of HeadShotOf is in this source file, so a context over a further record type needs its
// own line here, or its users fail to link.
template class DeploymentContext<army::IArmyData>;
template class DeploymentContext<IRallyData>;
template class DeploymentContext<IRallyDetailedArmyData>;

// --- marches ---------------------------------------------------------------------------------------

int64_t ArmyDeploymentContext::GetOwnerID() const { return deployment->Owner() ? deployment->Owner()->Id : 0; }

std::string ArmyDeploymentContext::GetOwnerName() const {
  return deployment->Owner() ? deployment->Owner()->Name : std::string();
}

// A march names its target by the text of its destination, not by a player's name.
std::string ArmyDeploymentContext::GetTargetName() const { return deployment->ToLocation().ToString(); }

std::string ArmyDeploymentContext::GetOwnerAllianceTag() const {
  const auto& owner = deployment->Owner();
  return owner && owner->Alliance ? owner->Alliance->Tag : std::string();
}

// Without an owner, appearance 0 is still looked up, so the result is what the table holds for 0
// rather than necessarily an empty name.
std::string ArmyDeploymentContext::GetOwnerAvatar() const {
  return HeadShotOf(deployment->Owner() ? deployment->Owner()->Avatar : 0);
}

int64_t ArmyDeploymentContext::GetRallyMercCount() const {
  const auto& mercenaries = deployment->MercenaryData();
  return mercenaries ? static_cast<int64_t>(mercenaries->size()) : 0;
}

float ArmyDeploymentContext::GetRemainingTime() const { return deployment->ElapsedTime().Remaining(); }

float ArmyDeploymentContext::GetElapsePercentage() const { return deployment->ElapsedTime().ElapsedPercentage(); }

library::Point2D ArmyDeploymentContext::GetCurrentPosition() const {
  const army::MapVector at = deployment->CurrentLocation();
  return {TruncatedTowardZero(at.x), TruncatedTowardZero(at.y)};
}

RadarTimeType ArmyDeploymentContext::GetRemainingTimeType() const {
  using Status = army::ArmyJourneyStatus;
  switch (deployment->JourneyStatus()) {
    case Status::InProgress:
      // Tested before the march kinds, so an attack army on its way home reads as Return and not
      // as Attack.
      if (deployment->IsReturning()) return RadarTimeType::Return;
      if (Is<army::IAttackPlayerArmyData>() || Is<army::IAttackRaiderArmyData>()) return RadarTimeType::Attack;
      if (Is<army::IReinforcementArmyData>()) return RadarTimeType::Reinforce;
      return RadarTimeType::Move;
    case Status::ArrivedAndHandled:
    case Status::PendingRallyStart:
    case Status::Staying:
      return RadarTimeType::Encamp;
    case Status::Gathering:
      return RadarTimeType::Collect;
    default:
      return RadarTimeType::Move;
  }
}

// --- rallies ---------------------------------------------------------------------------------------

int64_t RallyDeploymentContext::GetOwnerID() const { return deployment->Leader() ? deployment->Leader()->Id() : 0; }

std::string RallyDeploymentContext::GetOwnerName() const {
  return deployment->Leader() ? deployment->Leader()->Name() : std::string();
}

// A target player takes precedence over a raider. GetTargetID and GetCurrentPosition use the same
// order, so name, ID and destination describe one target.
std::string RallyDeploymentContext::GetTargetName() const {
  if (const auto& player = deployment->TargetPlayer()) return player->Name();
  if (const auto& raider = deployment->TargetRaider()) return raider->Name();
  return "";
}

std::string RallyDeploymentContext::GetOwnerAllianceTag() const {
  const auto& alliance = deployment->AttackingAlliance();
  return alliance ? alliance->Tag() : std::string();
}

std::string RallyDeploymentContext::GetTargetAllianceTag() const {
  const auto& player = deployment->TargetPlayer();
  return player && player->Alliance() ? player->Alliance()->Tag() : std::string();
}

std::string RallyDeploymentContext::GetOwnerAvatar() const {
  return HeadShotOf(deployment->Leader() ? deployment->Leader()->Avatar() : 0);
}

// Unlike the owner's avatar, a missing target player skips the table and gives an empty name; a
// rally against a raider ends here too.
std::string RallyDeploymentContext::GetTargetAvatar() const {
  const auto& player = deployment->TargetPlayer();
  return player ? HeadShotOf(player->Avatar()) : std::string();
}

int64_t RallyDeploymentContext::GetRallyMercCount() const { return deployment->rallyMercCount(); }

int64_t RallyDeploymentContext::GetEnemyMercCount() const { return deployment->enemyMercCount(); }

int64_t RallyDeploymentContext::GetTargetID() const {
  if (const auto& player = deployment->TargetPlayer()) return player->Id();
  if (const auto& raider = deployment->TargetRaider()) return raider->Id();
  return 0;
}

// The second test covers a start countdown that has run out before an attack countdown exists. A
// false result therefore guarantees that AttackTime has a value, which the callers rely on when
// they dereference it.
bool RallyDeploymentContext::IsGathering() const {
  return deployment->StartTime().Remaining() > 0 || !deployment->AttackTime().has_value();
}

const library::ElapsedTime& RallyDeploymentContext::PhaseCountdown() const {
  return IsGathering() ? deployment->StartTime() : *deployment->AttackTime();
}

float RallyDeploymentContext::GetTotalTime() const { return PhaseCountdown().Total(); }

float RallyDeploymentContext::GetRemainingTime() const { return PhaseCountdown().Remaining(); }

float RallyDeploymentContext::GetElapsePercentage() const {
  const float total = GetTotalTime();
  // Avoids a division by zero. Otherwise, a total of 300 with 75 left gives 1 - 0.25 = 0.75, and
  // the clamp keeps a remainder outside 0 to the total from leaving the 0 to 1 range.
  if (total == 0) return 0;
  return 1.0f - std::clamp(GetRemainingTime() / total, 0.0f, 1.0f);
}

library::Point2D RallyDeploymentContext::GetCurrentPosition() const {
  const library::Point2D leader = deployment->Leader() ? deployment->Leader()->MapLocation() : library::Point2D();
  if (IsGathering()) return leader;
  library::Point2D destination;
  if (const auto& player = deployment->TargetPlayer()) {
    destination = player->MapLocation();
  } else if (const auto& raider = deployment->TargetRaider()) {
    destination = raider->MapLocation();
  } else {
    // Neither a player nor a raider: the rally's own target cell, not the realm's corner.
    const auto& target = deployment->TargetCoord().Coord;
    destination = {target.x, target.y};
  }
  // The gathering phase has already returned, so the attack countdown exists here.
  const float p = deployment->AttackTime()->ElapsedPercentage();
  // The offset is rounded before the leader's coordinate is added. From x 11 to 14 at half way,
  // 1.5 rounds to 2 and gives 13, whereas rounding the sum 12.5 would give 12.
  return {leader.x + NearestEven(p * static_cast<float>(destination.x - leader.x)),
          leader.y + NearestEven(p * static_cast<float>(destination.y - leader.y))};
}

RadarTimeType RallyDeploymentContext::GetRemainingTimeType() const {
  return IsGathering() ? RadarTimeType::RallyGather : RadarTimeType::RallyAttack;
}

// Points into the record, which this context keeps alive; a caller must not use the pointer after
// letting go of both.
const IDeploymentContext::RallyArmies* RallyDeploymentContext::GetRallyArmies() const { return &deployment->RallyArmies(); }

const IDeploymentContext::RallyArmies* RallyDeploymentContext::GetEnemyArmies() const { return &deployment->EnemyArmies(); }

// --- rally member armies ---------------------------------------------------------------------------

int64_t RallyArmyDeploymentContext::GetOwnerID() const { return deployment->Owner() ? deployment->Owner()->Id() : 0; }

std::string RallyArmyDeploymentContext::GetOwnerName() const {
  return deployment->Owner() ? deployment->Owner()->Name() : std::string();
}

std::string RallyArmyDeploymentContext::GetOwnerAvatar() const {
  return HeadShotOf(deployment->Owner() ? deployment->Owner()->Avatar() : 0);
}

int64_t RallyArmyDeploymentContext::GetRallyMercCount() const {
  return static_cast<int64_t>(deployment->MercArmies().size());
}

float RallyArmyDeploymentContext::GetRemainingTime() const { return deployment->ArriveTime().Remaining(); }

float RallyArmyDeploymentContext::GetElapsePercentage() const { return deployment->ArriveTime().ElapsedPercentage(); }

library::Point2D RallyArmyDeploymentContext::GetCurrentPosition() const {
  const auto [x, y] = deployment->GetCurrentCoord();
  return {TruncatedTowardZero(x), TruncatedTowardZero(y)};
}

// An army counts as joining until its arrival countdown reaches 0, and as encamped from then on.
RadarTimeType RallyArmyDeploymentContext::GetRemainingTimeType() const {
  return deployment->ArriveTime().Remaining() > 0 ? RadarTimeType::RallyJoin : RadarTimeType::Encamp;
}

}  // namespace vyk::quillon
