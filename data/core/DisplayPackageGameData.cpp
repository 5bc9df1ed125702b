/*
 * Decodes the display package table and answers look-ups in it by id, by hashed name, by
 * obtainable type and by position in a group. The look-ups return references into the table's
 * storage, or to its one emptyPackage member when nothing matches. Name look-ups hash the name and
 * go through GetFromId, which raises the counter before Find searches the chosen map. The
 * references live only as long as the table, so a caller has to hold the shared pointer from
 * Create while using one.
 */
#include "data/core/DisplayPackageGameData.h"

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"
#include "records/CSVToJSONUtil.h"
#include "records/StringUtil.h"

namespace vyk::quillon {

std::shared_ptr<const DisplayPackageGameData> DisplayPackageGameData::Create(const std::string& pBinaryData) {
  auto decoded = codec::DecodeTable<data::DisplayPackageDataStorage>(pBinaryData);
  if (!decoded) throw GameDataLoadError(decoded.error().message);
  return std::make_shared<const DisplayPackageGameData>(std::move(decoded).value());
}

// A key that is present without a package is a miss just like an absent key.
const data::DisplayPackageData& DisplayPackageGameData::Find(const Packages& pPackages, int32_t pId) const {
  auto found = pPackages.find(pId);
  return found != pPackages.end() && found->second ? *found->second : emptyPackage;
}

const data::DisplayPackageData& DisplayPackageGameData::GetFromId(const Packages& pPackages, int32_t pId) const {
  ++displayPackageGetCount;
  return Find(pPackages, pId);
}

const data::DisplayPackageData& DisplayPackageGameData::GetFromName(std::string_view pName) const {
  return GetFromId(storage.generalPackages, CSVToJSONUtil::GetStringHash(pName));
}
const data::DisplayPackageData& DisplayPackageGameData::GetFromBundleName(std::string_view pName) const {
  return GetFromId(storage.bundlePackages, CSVToJSONUtil::GetStringHash(pName));
}
const data::DisplayPackageData& DisplayPackageGameData::GetFromObjectiveName(std::string_view pName) const {
  return GetFromId(storage.objectivePackages, CSVToJSONUtil::GetStringHash(pName));
}
const data::DisplayPackageData& DisplayPackageGameData::GetFromConditionName(std::string_view pName) const {
  return GetFromId(storage.conditionPackages, CSVToJSONUtil::GetStringHash(pName));
}
const data::DisplayPackageData& DisplayPackageGameData::GetFromGachaName(std::string_view pName) const {
  return GetFromId(storage.gachaPackages, CSVToJSONUtil::GetStringHash(pName));
}
const data::DisplayPackageData& DisplayPackageGameData::GetFromRelicCityName(std::string_view pName) const {
  return GetFromId(storage.relicCityPackages, CSVToJSONUtil::GetStringHash(pName));
}

// The type selects an inner map and the sub type a package in it; a miss at either step gives the
// same empty package.
const data::DisplayPackageData& DisplayPackageGameData::GetFromObtainable(int32_t pType, int32_t pSubType) const {
  auto type = storage.obtainablePackages.find(pType);
  if (type == storage.obtainablePackages.end() || !type->second) return emptyPackage;
  return Find(*type->second, pSubType);
}

// Goes through GetFromName, so the look-up raises the counter once.
const data::DisplayPackageData& DisplayPackageGameData::GetFromErrorCode(int32_t pErrorCode) const {
  return GetFromName(std::to_string(pErrorCode));
}

const data::DisplayPackageData& DisplayPackageGameData::GetFromRealmId(int32_t pRealmId) const {
  // Counted here, with Find called directly below, because going through GetFromId would count a
  // fallback as two look-ups.
  ++displayPackageGetCount;
  const data::DisplayPackageData& realm =
      Find(storage.realmPackages, StringUtil::GetStringHash(std::to_string(pRealmId)));
  if (&realm != &emptyPackage) return realm;
  return Find(storage.realmPackages, StringUtil::GetStringHash("-1"));
}

const data::DisplayPackageData& DisplayPackageGameData::GetFromGroupNameThenIndex(std::string_view pGroupName,
                                                                                  int32_t pIndex,
                                                                                  bool pWrapIndex) const {
  auto group = storage.generalPackageGroups.find(CSVToJSONUtil::GetStringHash(pGroupName));
  if (group == storage.generalPackageGroups.end() || !group->second || group->second->empty()) return emptyPackage;
  // Tested before the cast: -1 as a std::size_t is a huge number that the modulo would turn into
  // an arbitrary valid position.
  if (pIndex < 0) return emptyPackage;
  const auto size = group->second->size();
  const auto index = static_cast<std::size_t>(pIndex);
  if (!pWrapIndex && index >= size) return emptyPackage;
  // In a group of 3, index 4 wraps to 4 % 3 = 1. Without wrapping the index is already below size
  // and the modulo leaves it unchanged. The empty-group test above also rules out a division by
  // zero.
  return (*group->second)[index % size];
}

int32_t DisplayPackageGameData::GetTotalDisplayPackageCount() const {
  // Adds one for each obtainable type, not for each package under it. Two types, 10 packages in
  // the maps below and one group of 3 give 15.
  std::size_t total = storage.obtainablePackages.size();
  for (const Packages* packages :
       {&storage.buildingPackages, &storage.bundlePackages, &storage.gearPropertyPackages, &storage.gearSlotPackages,
        &storage.objectivePackages, &storage.skillPackages, &storage.unitPackages, &storage.conditionPackages,
        &storage.generalPackages, &storage.boostPackages, &storage.techPackages, &storage.techTreePackages,
        &storage.gachaPackages, &storage.achievementPackages, &storage.allianceResearchPackages,
        &storage.allianceRequestPackages, &storage.codexPackages}) {
    total += packages->size();
  }
  for (const auto& [key, group] : storage.generalPackageGroups) {
    if (group) total += group->size();
  }
  return static_cast<int32_t>(total);
}

}  // namespace vyk::quillon
