#pragma once
// zones::RequirementVerifier: the rubble zones' watch over the records their requirements read:
// it answers building, resource and technology requirements from the published player base,
// inventory and research records as they are at the call, and raises StateChange when one of
// them changes and the mask selects it.
//
// What holds:
//   - At construction it takes the technology, inventory and player-base containers from the
//     data centre, in that order, listens to their changes, then stores the mask (default Tech).
//   - A change raises StateChange once: the player base with Buildings (1) when Mask & 1, the
//     inventory with Resources (2) when Mask & 2, research with Tech (3) when Mask & 3. Tech is
//     the union of the other two bits, so any mask but None hears research.
//   - A check whose record is not initialised yet answers false, even for an empty list. Once the
//     records have arrived, every check (single requirement, list or bundle) is the requirement
//     rule's (data/core/RequirementVerifier.h) over the records as they are at the call: an empty
//     or absent list is met, resource lists are merged by type and met when the player holds
//     every merged amount.
//   - Dispose unsubscribes, drops the containers and every StateChange subscriber; the checks
//     answer false after it. The destructor disposes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/LightweightAction.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/di/IDisposable.h"
#include "records/BuildingDataStorage.h"
#include "records/Requirement.h"
#include "records/SlotZoneGameDataStorage.h"

namespace vyk::quillon::zones {

enum class TriggerMask : int32_t { None = 0, Buildings = 1, Resources = 2, Tech = 3 };

class RequirementVerifier final : public di::IDisposable {
 public:
  using StateChangeEvent = library::LightweightAction<RequirementVerifier&, TriggerMask>;

  explicit RequirementVerifier(const std::shared_ptr<library::IDataCenter>& pDataCenter, TriggerMask pMask = TriggerMask::Tech);
  ~RequirementVerifier() override;
  RequirementVerifier(const RequirementVerifier&) = delete;
  RequirementVerifier& operator=(const RequirementVerifier&) = delete;

  TriggerMask Mask = TriggerMask::Tech;
  StateChangeEvent StateChange;

  bool IsRequirementMet(const data::requirement::Building& pBuilding) const;
  bool IsRequirementMet(const data::requirement::Resource& pResource) const;
  bool IsRequirementMet(const data::requirement::Technology& pTech) const;
  bool AreRequirementsMet(const std::vector<data::requirement::Building>& pBuildings) const;
  bool AreRequirementsMet(const std::vector<data::requirement::Technology>& pTech) const;
  bool AreRequirementsMet(const std::vector<data::requirement::Resource>& pResources) const;
  bool IsUpgradeRequirementMet(const data::UpgradeRequirement& pRequirement) const;
  bool IsSlotZoneUnlockRequirementMet(const data::UnlockRequirement& pRequirement) const;

  void Dispose() override;

 private:
  void OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pData);
  void OnInventoryChanged(const std::shared_ptr<InventorySharedData>& pData);
  void OnTechChanged(const std::shared_ptr<TechSharedData>& pData);
  void Raise(TriggerMask pTrigger);

  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> playerBaseDataContainer;
  std::shared_ptr<library::DataContainer<TechSharedData>> techDataContainer;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryDataContainer;
};

}  // namespace vyk::quillon::zones
