#pragma once
// DisplayPackageGameData: the table of display packages ("DisplayPackages.bytes"), the
// presentation data of every entity by kind and id.
//
// Guarantees:
//   - A look-up that finds nothing answers the table's shared empty package (never null; the
//     same object every time, so callers can tell a miss with &p == &EmptyPackage()). Callers
//     never change a package.
//   - The by-name look-ups hash the name with the strict reference hash: an empty name throws
//     ZeroHashError.
//   - GetFromGroupNameThenIndex answers the empty package for a negative index or an empty
//     group (never an out-of-range read).
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode;
//     the loader keeps the previous table then.
//
// Built on a loader pool thread; read on the main thread only (the look-up counter is a plain
// integer).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "records/DisplayPackageData.h"
#include "records/DisplayPackageDataStorage.h"

namespace vyk::quillon {

class DisplayPackageGameData {
 public:
  using Packages = data::DisplayPackageDataStorage::Packages;

  explicit DisplayPackageGameData(data::DisplayPackageDataStorage pStorage) : storage(std::move(pStorage)) {}

  static std::shared_ptr<const DisplayPackageGameData> Create(const std::string& pBinaryData);

  const data::DisplayPackageDataStorage& Storage() const { return storage; }
  const data::DisplayPackageData& EmptyPackage() const { return emptyPackage; }

  // Counted look-ups in one map.
  const data::DisplayPackageData& GetFromId(const Packages& pPackages, int32_t pId) const;

  const data::DisplayPackageData& GetFromBuildingId(int32_t pId) const { return GetFromId(storage.buildingPackages, pId); }
  const data::DisplayPackageData& GetFromGearPropertyId(int32_t pId) const {
    return GetFromId(storage.gearPropertyPackages, pId);
  }
  const data::DisplayPackageData& GetFromGearSlotId(int32_t pId) const { return GetFromId(storage.gearSlotPackages, pId); }
  const data::DisplayPackageData& GetFromSkillId(int32_t pId) const { return GetFromId(storage.skillPackages, pId); }
  const data::DisplayPackageData& GetFromUnitId(int32_t pId) const { return GetFromId(storage.unitPackages, pId); }
  const data::DisplayPackageData& GetFromAllianceResearchId(int32_t pId) const {
    return GetFromId(storage.allianceResearchPackages, pId);
  }
  const data::DisplayPackageData& GetFromAllianceRequestId(int32_t pId) const {
    return GetFromId(storage.allianceRequestPackages, pId);
  }
  const data::DisplayPackageData& GetFromBoostId(int32_t pId) const { return GetFromId(storage.boostPackages, pId); }
  const data::DisplayPackageData& GetFromTechId(int32_t pId) const { return GetFromId(storage.techPackages, pId); }
  const data::DisplayPackageData& GetFromTechTreeId(int32_t pId) const { return GetFromId(storage.techTreePackages, pId); }
  const data::DisplayPackageData& GetFromAchievementId(int32_t pId) const {
    return GetFromId(storage.achievementPackages, pId);
  }
  const data::DisplayPackageData& GetFromCodexId(int32_t pId) const { return GetFromId(storage.codexPackages, pId); }
  const data::DisplayPackageData& GetFromRelicCityId(int32_t pId) const {
    return GetFromId(storage.relicCityPackages, pId);
  }

  // By the hash of a name.
  const data::DisplayPackageData& GetFromName(std::string_view pName) const;
  const data::DisplayPackageData& GetFromBundleName(std::string_view pName) const;
  const data::DisplayPackageData& GetFromObjectiveName(std::string_view pName) const;
  const data::DisplayPackageData& GetFromConditionName(std::string_view pName) const;
  const data::DisplayPackageData& GetFromGachaName(std::string_view pName) const;
  const data::DisplayPackageData& GetFromRelicCityName(std::string_view pName) const;

  // Not counted.
  const data::DisplayPackageData& GetFromObtainable(int32_t pType, int32_t pSubType) const;
  const data::DisplayPackageData& GetFromMercenaryId(int32_t pId) const { return GetFromObtainable(2, pId); }
  // The general package named by the code's decimal text ("24").
  const data::DisplayPackageData& GetFromErrorCode(int32_t pErrorCode) const;
  // The realm's package, else the one of "-1", else the empty package. Counted once.
  const data::DisplayPackageData& GetFromRealmId(int32_t pRealmId) const;
  const data::DisplayPackageData& GetFromGroupNameThenIndex(std::string_view pGroupName, int32_t pIndex,
                                                            bool pWrapIndex = true) const;

  int32_t GetDisplayPackageGetCount() const { return displayPackageGetCount; }
  void ResetDisplayPackageGetCount() const { displayPackageGetCount = 0; }
  int32_t GetTotalDisplayPackageCount() const;

 private:
  const data::DisplayPackageData& Find(const Packages& pPackages, int32_t pId) const;

  data::DisplayPackageDataStorage storage;
  mutable int32_t displayPackageGetCount = 0;
  data::DisplayPackageData emptyPackage;
};

}  // namespace vyk::quillon
