#pragma once
// NewMercenaryData: the player-mercenary view of a mercenary that travels in a march, built by
// the march record from the server's march data (its id, the level the march reports with no
// experience, the march entry's gear by slot index, the skill levels, status Marching). The march
// displays treat it like a roster mercenary.
//
// Guarantees:
//   - It keeps the maps it is given (no copy); an empty slot answers -1, an absent skill level 0.
//   - GetPotentialStats is (power, carry capacity) with full troops of the best vehicle tier the
//     player holds: the tiers 1 to 4 of the definition's role are tried in turn and the first one
//     the player lacks ends the walk (a player holding none still gets tier 1). It needs the
//     unit table to know every tier it tries (UnitLookupError otherwise) and the definition
//     (GameDataKeyNotFoundError naming it otherwise). Without a published inventory every tier
//     counts as not held; without a gear record no gear is equipped.
//   - UpdateWithDeprecatedData of a null record throws std::invalid_argument before changing
//     anything; the gear map is left as it is.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/IDataCenter.h"
#include "data/core/IPlayerMercenary.h"
#include "net/messages/PlayerDocumentMessages.h"

namespace vyk::quillon {

class IGameData;
class IArmyPowerCalculator;

class NewMercenaryData final : public IPlayerMercenary {
 public:
  using GearMap = std::shared_ptr<std::map<int32_t, network::servermessages::DocumentGearData>>;
  using SkillLevelMap = std::shared_ptr<std::map<int32_t, int32_t>>;

  NewMercenaryData(int32_t pMercId, LevelProgressData pProgress, GearMap pGear, SkillLevelMap pSkillLevels,
                   MercenaryStatus pState);

  int32_t MercId = 0;
  LevelProgressData Progress;
  MercenaryStatus State = MercenaryStatus::Idle;
  GearMap Gear;
  SkillLevelMap SkillLevels;

  int32_t MercenaryId() const override { return MercId; }
  int64_t Experience() const override { return Progress.Xp; }
  int32_t Level() const override { return Progress.Level; }
  MercenaryStatus Status() const override { return State; }
  bool HasGearAssignedToSlotIndex(int32_t pSlotIndex) const override;
  int64_t GetGearIdAssignedToSlotIndex(int32_t pSlotId) const override;
  std::vector<int64_t> GetGearIDs() const override;
  bool HasGearEquipped(int64_t pGearUniqueId) const override;
  // Rewritten in place from Gear on every call, so a held view shows the record as last asked.
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override;
  int32_t GetSlotIndexOfGear(int64_t pGearUniqueId) const override;
  int64_t GetSkillLevel(int32_t pSkill) const override;
  // Through the service container's game data, data centre and power calculator.
  std::array<double, 2> GetPotentialStats() const override;
  std::array<double, 2> GetPotentialStats(const IGameData& pGameData, library::IDataCenter& pDataCenter,
                                          IArmyPowerCalculator* pPowerCalculator = nullptr) const;
  // The same estimate for any player mercenary (the roster's mercenaries use it too).
  static std::array<double, 2> PotentialStatsOf(const IPlayerMercenary& pMercenary, const IGameData& pGameData,
                                                library::IDataCenter& pDataCenter,
                                                IArmyPowerCalculator* pPowerCalculator = nullptr);
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED* pData) override;

 private:
  mutable std::map<int32_t, int64_t> gearView;
};

}  // namespace vyk::quillon
