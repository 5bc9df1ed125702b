// The rows of the hero tables as the import tool builds them from their references.
#include "records/CSVToJSONUtil.h"
#include "records/GearGameDataStorage.h"
#include "records/MarchlessPvEData.h"
#include "records/MercenariesData.h"

namespace vyk::quillon::data {

// An empty slot name throws ZeroHashError, so no slot row comes back without a usable id.
MercenaryGearSlotData MercenaryGearSlotData::FromFields(const std::string& pSlot, int32_t pLevelUnlocked,
                                                        Text pCondition) {
  // The values fill the members by position, with the hash ahead of the text it is made from.
  // Reordering the members of the record means reordering this list.
  return MercenaryGearSlotData{CSVToJSONUtil::GetStringHash(pSlot), pSlot, pLevelUnlocked, std::move(pCondition)};
}

// Four plain int32_t arguments stand side by side (role, preferred position, target position,
// rarity). Swapping two of them at a call still compiles, and the numbers are stored without a
// range check.
MercenaryData MercenaryData::FromFields(const std::string& pReference, const std::string& pProgressionReference,
                                        int32_t pVehicleRole, int32_t pPreferredPosition, int32_t pTargetPosition,
                                        int32_t pRarity, std::optional<DisplayPackageData> pDisplayPackage,
                                        std::vector<MercenaryGearSlotData> pGearSlots,
                                        std::optional<MercenaryAcquisitionData> pAcquisition,
                                        std::vector<MercenarySkillData> pSkills, Text pLootTree, Text pDefaultGearTree) {
  MercenaryData row;
  row.Reference = pReference;
  row.ProgressionReference = pProgressionReference;
  // Both ids come from the strict hash, so an empty reference or progression reference throws
  // before a row is returned. The texts are kept beside their hashes.
  row.Id = CSVToJSONUtil::GetStringHash(pReference);
  row.ProgressionId = CSVToJSONUtil::GetStringHash(pProgressionReference);
  row.VehicleRole = pVehicleRole;
  row.PreferredPosition = pPreferredPosition;
  row.TargetPosition = pTargetPosition;
  row.Rarity = pRarity;
  row.DisplayPackage = std::move(pDisplayPackage);
  row.gearSlots = std::move(pGearSlots);
  row.Acquisition = std::move(pAcquisition);
  row.skillData = std::move(pSkills);
  row.LootTree = std::move(pLootTree);
  row.DefaultGearTree = std::move(pDefaultGearTree);
  return row;
}

// A gear piece inherits a virtual destructor and so cannot be brace-initialised member by member;
// the row is filled by assignment instead.
GearData GearData::FromFields(const std::string& pReference, const std::string& pProgressionReference, int32_t pRarity,
                              std::vector<int32_t> pPropertyIds, const std::string& pGearSlot,
                              std::optional<DisplayPackageData> pDisplayPackage, std::vector<int32_t> pSkillIds,
                              Text pBreakdownTree) {
  GearData row;
  row.properties = std::move(pPropertyIds);
  row.Reference = pReference;
  row.Id = CSVToJSONUtil::GetStringHash(pReference);
  row.ProgressionReference = pProgressionReference;
  // This id is the outer key of levelDataByReference, so pieces given the same progression
  // reference share one set of level rows.
  row.ProgressionId = CSVToJSONUtil::GetStringHash(pProgressionReference);
  row.Rarity = pRarity;
  row.GearSlot = pGearSlot;
  // The same hash makes the slot id in MercenaryGearSlotData, so equal slot texts give equal ids
  // in both records.
  row.GearSlotId = CSVToJSONUtil::GetStringHash(pGearSlot);
  row.BreakdownTree = std::move(pBreakdownTree);
  row.DisplayPackage = std::move(pDisplayPackage);
  row.skillIds = std::move(pSkillIds);
  return row;
}

// Junk has one reference and thus one hashed id; an empty reference throws ZeroHashError.
JunkData JunkData::FromFields(const std::string& pReference, int32_t pRarity, int64_t pExperience,
                              std::vector<int32_t> pPropertyIds, std::optional<DisplayPackageData> pDisplayPackage) {
  JunkData row;
  row.properties = std::move(pPropertyIds);
  row.Reference = pReference;
  row.Id = CSVToJSONUtil::GetStringHash(pReference);
  row.Rarity = pRarity;
  row.Experience = pExperience;
  // An absent package stays absent in the row.
  row.DisplayPackage = std::move(pDisplayPackage);
  return row;
}

// The one name serves as both the reference and the source of its id, so the two cannot disagree.
GearPropertyData GearPropertyData::FromFields(const std::string& pName) {
  return GearPropertyData{pName, CSVToJSONUtil::GetStringHash(pName)};
}

// Only the hash of the progression reference is kept; the text cannot be read back from the row.
// The level modifier is a shared pointer, so the row refers to the caller's object and a null one
// stays null.
MarchlessTroopConfiguration MarchlessTroopConfiguration::FromFields(std::shared_ptr<BoostableInt> pLevelModifier,
                                                                    int32_t pTier,
                                                                    const std::string& pMercenaryProgressionReference) {
  return MarchlessTroopConfiguration{std::move(pLevelModifier), pTier,
                                     CSVToJSONUtil::GetStringHash(pMercenaryProgressionReference)};
}

}  // namespace vyk::quillon::data
