#pragma once
// PlayerMercenary: one mercenary the player holds, mirrored from the server (the player
// document's mercenary record, then the MercsUpdatedNetMessage push). The client never edits it
// on its own; the roster refreshes it in place from each push.
//
// Guarantees:
//   - Gear slots and skills keep the order they were first added; the slot look-ups scan in
//     that order (a gear id in two slots answers the slot added first).
//   - A push refresh takes id, experience, level and status from the push, merges the skills
//     (skills the push does not name keep their level) and replaces the gear whole. A push
//     without "progress" keeps the level and experience.
//   - Empty slots answer -1, unknown skills 0.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "data/core/IPlayerMercenary.h"
#include "codec/records/PlayerDocMercenarySectionDTOProto.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon::mercenary {

class PlayerMercenary final : public IPlayerMercenary {
 public:
  PlayerMercenary() = default;
  explicit PlayerMercenary(const network::playerdocument::protobuf::MercenaryDTOProto& pRecord);
  static std::shared_ptr<PlayerMercenary> CreateFromDeprecatedData(
      const network::servermessages::MercenaryServerDataDEPRECATED& pData);

  int32_t MercenaryId() const override { return mercenaryId; }
  int64_t Experience() const override { return experience; }
  int32_t Level() const override { return level; }
  MercenaryStatus Status() const override { return status; }
  bool HasGearAssignedToSlotIndex(int32_t pSlotIndex) const override { return gears.contains(pSlotIndex); }
  int64_t GetGearIdAssignedToSlotIndex(int32_t pSlotIndex) const override;
  std::vector<int64_t> GetGearIDs() const override;
  bool HasGearEquipped(int64_t pGearUniqueId) const override { return GetSlotIndexOfGear(pGearUniqueId) != -1; }
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return gearView; }
  int32_t GetSlotIndexOfGear(int64_t pGearUniqueId) const override;
  int64_t GetSkillLevel(int32_t pSkill) const override;
  // Through the service container's game data, data centre and power calculator.
  std::array<double, 2> GetPotentialStats() const override;
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED* pData) override;
  // The push record as it arrives from the server.
  void UpdateWithDeprecatedData(const network::servermessages::MercenaryServerDataDEPRECATED& pData);

  const library::OrderedMap<int32_t, int32_t>& Skills() const { return skills; }

 private:
  int32_t mercenaryId = 0;
  int64_t experience = 0;
  int32_t level = 0;
  MercenaryStatus status = MercenaryStatus::Idle;
  library::OrderedMap<int32_t, int64_t> gears;
  library::OrderedMap<int32_t, int32_t> skills;
  // The gear by slot index, rewritten in place with every change of gears.
  std::map<int32_t, int64_t> gearView;
  void RefreshGearView();
};
VYK_TYPE_NAME(PlayerMercenary, "VYK.Quillon.Mercenary.PlayerMercenary")

}  // namespace vyk::quillon::mercenary
