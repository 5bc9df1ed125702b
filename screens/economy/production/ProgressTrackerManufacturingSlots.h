#pragma once
// ProgressTrackerManufacturingSlots: the production section of the tracker window. On every base
// record change it sorts the buildings whose current level has a shop into timed shops (a
// merchandise with a base time per order above 0: a manufacturing slot each) and instant ones
// (a repair slot each), and maps them onto pooled slots made from the templates: manufacturing
// slots at layout positions 0, 2, 4 ..., repair slots after them. A missing template gives no
// slots of its kind; a building without a type row, level row or shop gets none.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "binding/lists/UICollection.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "screens/economy/production/ProgressTrackerManufacturingSlot.h"
#include "screens/economy/production/ProgressTrackerRepairSlot.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class IGameData;
namespace data {
struct ManufacturingData;
}

class ProgressTrackerManufacturingSlots final : public engine::Cloneable<ProgressTrackerManufacturingSlots> {
 public:
  ProgressTrackerManufacturingSlots() = default;
  ProgressTrackerManufacturingSlots(const ProgressTrackerManufacturingSlots& pOther);
  ProgressTrackerManufacturingSlots& operator=(const ProgressTrackerManufacturingSlots&) = delete;
  ~ProgressTrackerManufacturingSlots() override;

  // Set in the scene.
  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<ProgressTrackerManufacturingSlot> ManufacturingSlotTemplate;
  engine::Ref<ProgressTrackerRepairSlot> RepairSlotTemplate;

  void OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pRecord);
  static bool ContainsTimedManufacturing(const data::ManufacturingData& pShop);

  std::vector<ProgressTrackerManufacturingSlot*> ManufacturingSlots() const;
  std::vector<ProgressTrackerRepairSlot*> RepairSlots() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void TearDown();

  std::shared_ptr<library::IDataCenter> datacenter;
  std::shared_ptr<IGameData> gameData;
  std::optional<UICollection<ProgressTrackerManufacturingSlot>> slotCollection;
  std::optional<UICollection<ProgressTrackerRepairSlot>> instantSlotCollection;
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> manufacturingBuildings;
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> instantManufacturingBuildings;
  library::DataContainer<PlayerBaseSharedData>::Callback listener;
  bool subscribed = false;
};

}  // namespace vyk::quillon
