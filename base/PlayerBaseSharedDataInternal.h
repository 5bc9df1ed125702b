#pragma once
// PlayerBaseSharedDataInternal and PlayerBaseSlotSharedDataInternal: the published base records
// (PlayerBaseSharedData, PlayerBaseSlotSharedData) as the base service makes them: live views of
// the service's building and slot maps, so every answer is computed from the maps at the moment
// it is asked and never goes stale; the service decides when listeners are told of a change. The
// records never add or remove entries.
//
// Walks follow the maps' order (the order in which entries were first stored).
//   - GetManufacturingBuildings: buildings whose current level row names a manufacturing shop
//     the table has; unless asked for, those whose display package "Reference" contains "repair"
//     (any case) are left out. Buildings without a row are skipped.
//   - GetNumberOfAvailableConstructions: the boosted player variable "BaseSupply" plus one for
//     each building row that is not movable, whose construction is open (no level-1 row, or its
//     condition holds) and whose slot type has a free slot.
//   - GetProductionRatePerHour: over buildings of level 1 or more, the boosted amount of the first
//     per-hour production entry of that resource, raised by the boosts of the data centre.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/services/IGameData.h"
#include "base/PlayerBaseBuilding.h"
#include "base/scene/PlayerBaseSlot.h"
#include "core/OrderedMap.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"

namespace vyk::quillon {

class IConditionEvaluator;

using PlayerBaseBuildingMap = library::OrderedMap<int64_t, std::shared_ptr<PlayerBaseBuilding>>;
using PlayerBaseSlotMap = library::OrderedMap<int32_t, std::shared_ptr<PlayerBaseSlot>>;

class PlayerBaseSharedDataInternal final : public PlayerBaseSharedData {
 public:
  PlayerBaseSharedDataInternal(std::shared_ptr<const PlayerBaseBuildingMap> pBuildings,
                               std::shared_ptr<IGameData> pGameData = nullptr)
      : buildings(std::move(pBuildings)), gameData(std::move(pGameData)) {}

  // Used to tell which constructions are open.
  void SetConditionEvaluator(std::shared_ptr<IConditionEvaluator> pEvaluator) { conditionEvaluator = std::move(pEvaluator); }
  // Where the production rates find the player's boosts (held weakly: the centre holds this
  // record); without one, or once it is gone, the rates are unboosted.
  void SetDataCenter(const std::shared_ptr<library::IDataCenter>& pDataCenter) { dataCenter = pDataCenter; }

  bool HasBuildingWithUniqueId(int64_t pUniqueId) const override { return buildings->contains(pUniqueId); }
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const override;
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override;
  using PlayerBaseSharedData::GetAllBuildings;
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override;
  void GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput, bool pIncludeRepair) const override;
  int32_t GetBuildingCountForSlotType(int32_t pSlotType, library::IDataCenter* pDataCenter, int32_t pMinimumLevel) const override;
  int32_t GetNumberOfAvailableConstructions(library::IDataCenter* pDataCenter) const override;
  float GetProductionRatePerHour(int32_t pResourceType) const override;

 private:
  std::shared_ptr<const PlayerBaseBuildingMap> buildings;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  std::weak_ptr<library::IDataCenter> dataCenter;
};

class PlayerBaseSlotSharedDataInternal final : public PlayerBaseSlotSharedData {
 public:
  PlayerBaseSlotSharedDataInternal(std::shared_ptr<const PlayerBaseSlotMap> pSlots, std::shared_ptr<IGameData> pGameData)
      : baseSlots(std::move(pSlots)), gameData(std::move(pGameData)) {}

  std::shared_ptr<IPlayerBaseSlot> GetSlot(int32_t pSlotId) const override;
  void GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>& pOutput) const override;
  std::shared_ptr<IPlayerBaseSlot> GetSlotOfType(int32_t pSlotType) const override;
  std::vector<std::shared_ptr<IPlayerBaseSlot>> GetSlotsOfType(int32_t pSlotType) const override;
  int32_t GetAvailableSlotOfType(int32_t pSlotType) const override;
  int32_t GetAvailableSlotCountForType(int32_t pSlotType) const override;
  int32_t GetUsedSlotsCountForType(int32_t pSlotType) const;

 private:
  std::shared_ptr<const PlayerBaseSlotMap> baseSlots;
  std::shared_ptr<IGameData> gameData;
};

}  // namespace vyk::quillon
