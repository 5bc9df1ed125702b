#pragma once
// IPlayerBaseManager: the base service as other features call it.
//   - Look-ups: the building standing on a slot (null when the slot is empty, unknown, or its
//     building's model has not loaded), the building of a unique id.
//   - Commands (see PlayerBaseManager): construction on a slot or at the layout editor's cursor,
//     demolition, relocation and speed-ups with items; each sends its request and raises its
//     notification at once; the buildings change when the replies say so.
//   - Layout (the blob "base_prefs"): slot and prop placements, props of the scene.
//   - Events: the buildings of the document are in the model; a model was set and attached; a
//     constructed or upgraded building's model arrived; a prop was registered or unregistered.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/LightweightAction.h"
#include "logic/conditions/IBaseBuildingEvents.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "net/NetCallbacks.h"
#include "records/Obtainable.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon::data {
struct BuildingData;
}

namespace vyk::quillon {

class BasePropHandler;
class SceneObjectInputHandler;
struct MoveableObjectPrefs;

class IPlayerBaseManager : public IBaseBuildingEvents {
 public:
  using BuildingEvent = IBaseBuildingEvents::BuildingEvent;
  using BuildingTask = library::ITask<std::shared_ptr<IPlayerBaseBuilding>>;

  ~IPlayerBaseManager() override = default;

  virtual library::LightweightAction<>& BuildingsDataLoaded() { return noEvent; }
  virtual BuildingEvent& BuildingObjectLoaded() { return noBuildingEvent; }
  BuildingEvent& BuildingConstructed() override { return noBuildingEvent; }
  virtual BuildingEvent& BuildingUpgraded() { return noBuildingEvent; }
  virtual library::LightweightAction<>& PropInstanceRegistered() { return noEvent; }
  virtual library::LightweightAction<>& PropInstanceUnregistered() { return noEvent; }

  virtual std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t pSlotId) const = 0;
  virtual std::shared_ptr<IPlayerBaseBuilding> TryGetConstructedBuildingByUniqueID(int64_t /*pUniqueId*/) const {
    return nullptr;
  }
  virtual std::shared_ptr<network::ResponseTask> ConstructBuilding(int32_t /*pBuildingTypeId*/, int32_t /*pSlotId*/,
                                                                   bool /*pInstant*/) {
    return nullptr;
  }
  virtual std::shared_ptr<BuildingTask> ConstructDynamicBuilding(const data::BuildingData& /*pBuilding*/, int32_t /*pSlotId*/,
                                                                 engine::GameObject* /*pReference*/) {
    return nullptr;
  }
  virtual void SaveBuildingPrefs(int32_t /*pSlotId*/, engine::GameObject* /*pReference*/) {}
  virtual std::shared_ptr<MoveableObjectPrefs> GetBuildingPref(int32_t /*pSlotId*/) const { return nullptr; }
  virtual void RemoveBuildingPrefs(int32_t /*pSlotId*/) {}
  virtual void RegisterProp(BasePropHandler* /*pProp*/) {}
  virtual void UnregisterProp(BasePropHandler* /*pProp*/) {}
  virtual SceneObjectInputHandler* InstantiateProp(const std::string& /*pTemplateName*/) { return nullptr; }
  virtual int64_t SaveNewProp(int32_t /*pDefinitionId*/, const std::string& /*pTemplateName*/, engine::GameObject* /*pObject*/,
                              const std::string& /*pGraphId*/) {
    return 0;
  }
  virtual void EditProp(int64_t /*pPropId*/, engine::GameObject* /*pObject*/, const std::string& /*pGraphId*/) {}
  virtual void RemoveProp(int64_t /*pPropId*/) {}
  virtual std::shared_ptr<MoveableObjectPrefs> GetPropPref(int64_t /*pPropId*/) const { return nullptr; }
  virtual std::vector<BasePropHandler*> GetBasePropInstances() const { return {}; }
  virtual void DemolishBuilding(int64_t /*pUniqueId*/, bool /*pInstant*/) {}
  virtual void RelocateBuilding(int64_t /*pUniqueId*/, int32_t /*pDestinationSlotId*/) {}
  virtual void SpeedUpBuilding(int64_t /*pUniqueId*/, const std::vector<data::ItemAmount>& /*pItems*/) {}
  virtual void SpeedUpBuilding(int64_t pUniqueId, const data::ItemAmount& pItem) {
    SpeedUpBuilding(pUniqueId, std::vector<data::ItemAmount>{pItem});
  }
  virtual void GetManufacturingBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& /*pOutput*/,
                                         bool /*pIncludeRepair*/) const {}

 private:
  library::LightweightAction<> noEvent;
  BuildingEvent noBuildingEvent;
};

}  // namespace vyk::quillon
