#pragma once
// The mercenary table ("Mercenaries.bytes"): every mercenary row, the level
// table of each progression, and the named enemy parties. The ids of a row
// (`Id`, `ProgressionId`, `SlotId`) are stored as the file has them; nothing
// here derives them from the references.
//
// Fresh state: the root has both maps and its list empty; a row has empty
// `gearSlots` and `skillData` arrays; a skill has an empty `unlockCost`; a
// party has an empty `members` list; everything else is 0 or absent.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct MercenaryAcquisitionData {
  int32_t requiredIntel = 0;
  int32_t suggestedSpawnDistance = 0;
};

struct MercenaryGearSlotData {
  int32_t SlotId = 0;
  Text Slot;
  int32_t LevelUnlocked = 0;
  Text Condition;

  // The row the import tool builds: SlotId is the strict reference hash of the slot.
  static MercenaryGearSlotData FromFields(const std::string& pSlot, int32_t pLevelUnlocked, Text pCondition);
};

struct MercenarySkillData {
  int32_t SkillId = 0;
  int32_t LevelUnlocked = 0;
  std::vector<Obtainable> unlockCost;
  Text NPCUnlockCondition;

  const std::vector<Obtainable>& GetUnlockCost() const { return unlockCost; }
};

struct MercenaryData {
  Text Reference;
  Text ProgressionReference;
  int32_t Id = 0;
  int32_t ProgressionId = 0;
  int32_t VehicleRole = 0;
  int32_t PreferredPosition = 0;
  int32_t TargetPosition = 0;
  int32_t Rarity = 0;
  std::optional<DisplayPackageData> DisplayPackage;
  Text LootTree;
  Text DefaultGearTree;
  std::optional<MercenaryAcquisitionData> Acquisition;
  std::vector<MercenaryGearSlotData> gearSlots;
  std::vector<MercenarySkillData> skillData;

  // Copies: a caller may keep or change them without touching the table.
  std::vector<MercenarySkillData> GetSkillData() const { return skillData; }
  std::vector<MercenaryGearSlotData> GetGearSlotData() const { return gearSlots; }

  // The row the import tool builds: Id and ProgressionId are the strict reference hashes of the
  // references (an empty one throws ZeroHashError).
  static MercenaryData FromFields(const std::string& pReference, const std::string& pProgressionReference,
                                  int32_t pVehicleRole, int32_t pPreferredPosition, int32_t pTargetPosition,
                                  int32_t pRarity, std::optional<DisplayPackageData> pDisplayPackage,
                                  std::vector<MercenaryGearSlotData> pGearSlots,
                                  std::optional<MercenaryAcquisitionData> pAcquisition,
                                  std::vector<MercenarySkillData> pSkills, Text pLootTree, Text pDefaultGearTree);
};

struct MercenaryLevelData {
  int64_t expForNextLevel = 0;
  int64_t troopLimit = 0;
  Text condition;
};

struct MercenaryPartyMemberData {
  int32_t Count = 0;
  Text MercenaryTree;
  Text GearTree;
  int32_t MercenaryLevelModifier = 0;
  int32_t SkillLevelModifier = 0;
  int32_t GearLevelModifier = 0;
  int32_t TroopTier = 0;
  int32_t ArmyGroup = 0;
};

struct MercenaryPartyData {
  Text PartyName;
  std::vector<MercenaryPartyMemberData> members;

  const std::vector<MercenaryPartyMemberData>& GetMembers() const { return members; }
  void AddMember(MercenaryPartyMemberData pMember) { members.push_back(std::move(pMember)); }
};

struct MercenariesData {
  Map<int32_t, std::optional<Map<int32_t, std::optional<MercenaryLevelData>>>> levelDataByProgressionId;
  std::vector<MercenaryData> mercenaries;
  Map<std::string, std::optional<MercenaryPartyData>> partyData;
};

}  // namespace vyk::quillon::data
