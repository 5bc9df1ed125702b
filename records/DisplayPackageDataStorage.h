#pragma once
// DisplayPackageDataStorage: the root of "DisplayPackages.bytes", one map per
// kind of entity from an id (the hash of a reference name, or a kind then an
// id for obtainables) to its display package. A fresh storage has all 21 maps
// empty. A key may map to an absent package (or an absent inner map or list),
// exactly as the file says.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/DisplayPackageData.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct DisplayPackageDataStorage {
  using Packages = Map<int32_t, std::optional<DisplayPackageData>>;

  Map<int32_t, std::optional<Packages>> obtainablePackages;
  Packages buildingPackages;
  Packages bundlePackages;
  Packages gearPropertyPackages;
  Packages gearSlotPackages;
  Packages objectivePackages;
  Packages skillPackages;
  Packages unitPackages;
  Packages conditionPackages;
  Packages generalPackages;
  Packages boostPackages;
  Packages techPackages;
  Packages gachaPackages;
  Packages achievementPackages;
  Packages allianceResearchPackages;
  Packages allianceRequestPackages;
  Map<int32_t, std::optional<std::vector<DisplayPackageData>>> generalPackageGroups;
  Packages codexPackages;
  Packages techTreePackages;
  Packages relicCityPackages;
  Packages realmPackages;

  // Takes every map of pStorage (records are values here, so "sharing" them is copying).
  void ShallowCopy(const DisplayPackageDataStorage& pStorage) { *this = pStorage; }
};

}  // namespace vyk::quillon::data
