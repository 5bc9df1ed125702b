#pragma once
// BountyMissionInfoPanel: the squad panel of the deployment window for a bounty mission. The
// mission fixes a troop tier and amount per squad slot (or nothing); each slot shows its preset
// loadout ("Preset"), the mercenary put in it ("Assigned"), or that the mission has no loadout
// there ("Unavailable", and the slot leaves the panel). PresetSlot is one slot's loadout.
//
// Guarantees:
//   - Slot i shows loadout i (from 0), in mission order.
//   - A loadout amount of 0 or less gives a locked record; its slot still shows "Preset".
//   - ClearUI clears each slot's values as the base panel does, then writes the slot's preset
//     again, so a squad set after another one fills the slots from the first.
//   - Assigning when every slot holds a member, and removing or updating a mercenary not shown,
//     change nothing.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "heroes/deployment/SquadInfoPanel.h"
#include "logic/actions/ICurrentMission.h"

namespace vyk::quillon {

class PresetSlot {
 public:
  PresetSlot(int32_t pTier, int64_t pAmount) : PresetTroopTier(pTier), PresetTroopAmount(pAmount) {
    if (pAmount <= 0) {
      IsLocked = true;
    } else {
      IsPresetWithLoadout = true;
    }
  }
  bool IsPresetWithLoadout = false;
  bool IsLocked = false;
  int32_t PresetTroopTier = 0;
  int64_t PresetTroopAmount = 0;
  void Lock(bool pDesiredLockState = true) { IsLocked = pDesiredLockState; }
};

class BountyMissionInfoPanel final : public engine::Cloneable<BountyMissionInfoPanel, SquadInfoPanel> {
 public:
  static constexpr int32_t DEFAULT_ENTRIES = 5;
  static constexpr int32_t ASSAULT_ROLE = 1;

  BountyMissionInfoPanel() = default;
  BountyMissionInfoPanel(const BountyMissionInfoPanel& pOther) = default;

  std::optional<std::vector<std::shared_ptr<PresetSlot>>> BountyMissionSlots;

  void OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) override;
  void SetSquad(const std::vector<SimMercenaryPtr>& pSquad) override;
  void ClearUI() override;
  // -1: whether a slot is free; otherwise whether the index is one of the mission's slots.
  bool RequestMercAssignment(int32_t pIndex = -1) const override;
  void OnSelectMercSlot(UIModelContextBase* pContext) override;
  void UpdateTroopVisualizationForMerc(const SimMercenaryPtr& pMerc) override;
  using SquadInfoPanel::UpdateTroopVisualization;

  void SetMission(const std::vector<MissionTroopSpot>& pLoadouts);
  int32_t AvailableEntriesCount() const;
  void SetPresetLoadoutContext(UIModelContextBase* pEntry);
  std::shared_ptr<PresetSlot> GetPresetSlotOfEntry(UIModelContextBase* pEntry) const;
  std::shared_ptr<PresetSlot> GetSlotOfMerc(int32_t pMercId) const;
  std::map<int32_t, std::shared_ptr<PresetSlot>> GetAllPresetSlotsByMercID() const;
};

}  // namespace vyk::quillon
