#pragma once
// A mercenary the player holds, for tests: an id, a level and an experience, idle, with no gear and
// no potential; its skills at the levels skillLevels gives (0 for the others).

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "data/core/IPlayerMercenary.h"

namespace vyk::quillon::testing {

class OwnedMercenary final : public IPlayerMercenary {
 public:
  OwnedMercenary(int32_t pId, int32_t pLevel, int64_t pExperience = 0) : id(pId), level(pLevel), experience(pExperience) {}
  int32_t MercenaryId() const override { return id; }
  int64_t Experience() const override { return experience; }
  int32_t Level() const override { return level; }
  MercenaryStatus Status() const override { return MercenaryStatus::Idle; }
  bool HasGearAssignedToSlotIndex(int32_t) const override { return false; }
  int64_t GetGearIdAssignedToSlotIndex(int32_t) const override { return -1; }
  std::vector<int64_t> GetGearIDs() const override { return {}; }
  bool HasGearEquipped(int64_t) const override { return false; }
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return noGear; }
  int32_t GetSlotIndexOfGear(int64_t) const override { return -1; }
  int64_t GetSkillLevel(int32_t pSkill) const override {
    const auto found = skillLevels.find(pSkill);
    return found == skillLevels.end() ? 0 : found->second;
  }
  std::array<double, 2> GetPotentialStats() const override { return {0, 0}; }
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED*) override {}

  std::map<int32_t, int64_t> noGear;
  std::map<int32_t, int64_t> skillLevels;
  int32_t id;
  int32_t level;
  int64_t experience;
};

}  // namespace vyk::quillon::testing
