#pragma once
// The player's view of one mercenary (IPlayerMercenary) and the small records it is read
// through: where a mercenary stands in its squad, what it is doing, its level and experience,
// and the old server form of a mercenary that some messages still carry.
//
// The roster's mercenaries and the mercenaries of a march (NewMercenaryData) implement
// IPlayerMercenary; the tables, the simulated mercenary and the screens read it. Gear is keyed by
// slot index: the position of the slot in the definition's gear slot list.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "records/Enumerations.h"

namespace vyk::quillon {

enum class MercenaryStatus : int32_t { Idle = 0, Defending = 1, Marching = 2, Captured = 3, Rescued = 4, Hired = 5 };

struct LevelProgressData {
  int32_t Level = 0;
  int64_t Xp = 0;

  LevelProgressData() = default;
  LevelProgressData(int32_t pLevel, int64_t pXp) : Level(pLevel), Xp(pXp) {}
};

// The old server form of a mercenary.
struct MercenaryServerDataDEPRECATED {
  int32_t MercId = 0;
  LevelProgressData Progress;
  MercenaryStatus State = MercenaryStatus::Idle;
  std::map<int32_t, int64_t> Gear;
  std::map<int32_t, int32_t> SkillLevels;
};

class IPlayerMercenary {
 public:
  virtual ~IPlayerMercenary() = default;

  virtual int32_t MercenaryId() const = 0;
  virtual int64_t Experience() const = 0;
  virtual int32_t Level() const = 0;
  virtual MercenaryStatus Status() const = 0;
  virtual bool HasGearAssignedToSlotIndex(int32_t pSlotIndex) const = 0;
  // The unique id of the gear in the slot, -1 for an empty slot.
  virtual int64_t GetGearIdAssignedToSlotIndex(int32_t pSlotId) const = 0;
  virtual std::vector<int64_t> GetGearIDs() const = 0;
  virtual bool HasGearEquipped(int64_t pGearUniqueId) const = 0;
  // A read-only view (slot index -> gear unique id) that shows later changes of the record.
  virtual const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const = 0;
  // The slot index of the gear, -1 when it is not equipped.
  virtual int32_t GetSlotIndexOfGear(int64_t pGearUniqueId) const = 0;
  // The level of a skill, 0 when the mercenary lacks it.
  virtual int64_t GetSkillLevel(int32_t pSkill) const = 0;
  // Power and carry capacity with full troops of the best vehicle tier the player holds.
  virtual std::array<double, 2> GetPotentialStats() const = 0;
  virtual void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED* pData) = 0;
};

}  // namespace vyk::quillon
