#pragma once
// PlayerBaseSharedData: the shared-data record of the player's buildings, published in the data
// centre under DATA_KEY (also spelled KEY) by the player base service, which derives it.
// GetBuilding gives the building of a unique id, or null when the base has none;
// GetAllBuildings appends every building, in slot order, without clearing the output;
// GetNextCompletedBuilding is the building whose running upgrade ends first, or null;
// GetAllBusyBuildings appends, in slot order and each once, every building with an upgrade
// (construction included) or a demolition timer running (timestamp 0 or more). The record is
// the game data rules' busy-buildings view (data/core/PlayerActivityViews.h).
// The walks below read GetAllBuildings at the time of the call; output lists are appended to.
// Of equal timestamps, the next completion (demolition) is the one met first. Building
// requirements are judged by RequirementVerifier over OwnedBuildings (at least Quantity buildings
// of the type at Level or higher; a list stops at the first unmet entry, an empty one is met).
// The answers that need
// the game data (manufacturing, constructions, production) are neutral here; the base's own
// record gives them. The scripts call these by name ("PlayerData.Buildings").
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/TypeName.h"
#include "data/core/PlayerActivityViews.h"
#include "data/core/RequirementVerifier.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "records/Requirement.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class PlayerBaseSharedData : public IBusyBuildingsView {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.PlayerBaseSharedData";
  static constexpr const char* KEY = DATA_KEY;
  static_assert(std::string_view(DATA_KEY) == IBusyBuildingsView::KEY);

  virtual ~PlayerBaseSharedData() = default;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const = 0;
  virtual void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const = 0;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const = 0;
  virtual void GetAllBusyBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const {
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> all;
    GetAllBuildings(all);
    for (auto& building : all) {
      if (building && (building->UpgradeTimestamp() >= 0.0f || building->DemolitionTimestamp() >= 0.0f)) {
        pOutput.push_back(std::move(building));
      }
    }
  }
  virtual bool HasBuildingWithUniqueId(int64_t pUniqueId) const { return GetBuilding(pUniqueId) != nullptr; }
  virtual std::shared_ptr<IPlayerBaseBuilding> GetNextDemolishedBuilding() const {
    std::shared_ptr<IPlayerBaseBuilding> next;
    for (auto& building : GetAllBuildings()) {
      if (!building || building->DemolitionTimestamp() < 0.0f) continue;
      if (!next || next->DemolitionTimestamp() > building->DemolitionTimestamp()) next = building;
    }
    return next;
  }
  virtual void GetBuildingInstancesOfType(int32_t pBuildingTypeId, std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const {
    for (auto& building : GetAllBuildings()) {
      if (building && building->BuildingType() == pBuildingTypeId) pOutput.push_back(building);
    }
  }
  virtual void GetBuildingInstances(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const { GetAllBuildings(pOutput); }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> GetAllBuildings() const {
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> all;
    GetAllBuildings(all);
    return all;
  }
  virtual void GetAllBuildingsOfType(int32_t pTypeId, std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const {
    GetBuildingInstancesOfType(pTypeId, pOutput);
  }
  virtual void GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& /*pOutput*/,
                                         bool /*pIncludeRepair*/) const {}
  // The type and level of every building, as the requirement rule reads them.
  std::vector<RequirementVerifier::OwnedBuilding> OwnedBuildings() const {
    std::vector<RequirementVerifier::OwnedBuilding> owned;
    for (const auto& building : GetAllBuildings()) {
      if (building) owned.push_back({building->BuildingType(), building->BuildingLevel()});
    }
    return owned;
  }
  virtual bool AreRequirementsMet(const std::vector<data::requirement::Building>& pRequirements) const {
    if (pRequirements.empty()) return true;
    const auto owned = OwnedBuildings();
    RequirementVerifier::PlayerState state;
    state.buildings = &owned;
    return RequirementVerifier::AreMet(pRequirements, state);
  }
  virtual bool IsRequirementMet(const data::requirement::Building& pRequirement) const {
    const auto owned = OwnedBuildings();
    RequirementVerifier::PlayerState state;
    state.buildings = &owned;
    return RequirementVerifier::IsMet(pRequirement, state);
  }
  virtual int32_t GetConstructedBuildingCount(int32_t pTypeId) const { return GetBuildingCount(pTypeId, 1); }
  virtual int32_t GetBuildingCount(int32_t pTypeId, int32_t pMinimumLevel) const {
    int32_t count = 0;
    for (auto& building : GetAllBuildings()) {
      if (building && building->BuildingType() == pTypeId && building->BuildingLevel() >= pMinimumLevel) ++count;
    }
    return count;
  }
  virtual int32_t GetHighestBuildingLevel(int32_t pTypeId) const {
    int32_t highest = -1;
    for (auto& building : GetAllBuildings()) {
      if (building && building->BuildingType() == pTypeId && building->BuildingLevel() > highest) {
        highest = building->BuildingLevel();
      }
    }
    return highest;
  }
  virtual bool HasAnyBuildingForType(int32_t pTypeId) const { return GetHighestBuildingLevel(pTypeId) >= 0; }
  virtual float GetProductionRatePerHour(int32_t /*pResourceType*/) const { return 0.0f; }
  virtual int32_t GetBuildingCountForSlotType(int32_t /*pSlotType*/, library::IDataCenter* /*pDataCenter*/,
                                              int32_t /*pMinimumLevel*/) const {
    return 0;
  }
  virtual int32_t GetNumberOfAvailableConstructions(library::IDataCenter* /*pDataCenter*/) const { return 0; }

  int32_t GetBusyBuildingCount() const override {
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> busy;
    GetAllBusyBuildings(busy);
    return static_cast<int32_t>(busy.size());
  }
};
VYK_TYPE_NAME(PlayerBaseSharedData, "VYK.Quillon.PlayerBaseSharedData")

}  // namespace vyk::quillon
