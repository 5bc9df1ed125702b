#pragma once
// BattlefieldEntity: one fighter of the replay, a mercenary with its troops shown as a small
// column of vehicles. The battlefield manager makes one per spawned mercenary and sets it up; the
// timeline replaces its mercenary record before every event it takes part in; the effect handlers
// add and clear its statuses, which every vehicle's model effect shows.
//
// Guarantees:
//   - Setup stores the mercenary and team, makes the vehicle count follow the template's
//     VehicleCount scaled by the device's entity-count modifier (rounded to nearest, halves to
//     even; no scaling row: unscaled), creating vehicle copies only while short, so a second Setup
//     reuses them; it clears every status and makes the entity alive.
//   - An entity-count modifier that is not a decimal number is a data error: Setup throws
//     std::invalid_argument naming the text and changes nothing.
//   - Statuses keep the order in which they were first added. AddStatus hands the status table to
//     the model effect of every vehicle before it counts the new stack (a first stack is seen as
//     0); RemoveStatus takes one stack off and drops the status at 0; ClearStatus drops it
//     whatever its stacks. Every change updates the model effects.
//   - OnDeath ends the entity's life until its next Setup; its object goes inactive ten seconds
//     (scaled) later, unless it was already inactive.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/core/SimMercenary.h"
#include "records/DeviceScalerDataStorage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class IGameData;
class ChangePropPerObjectExp;

class BattlefieldEntity final : public engine::Cloneable<BattlefieldEntity> {
 public:
  struct StatusInstance {
    std::string statusId;
    int32_t stackCount = 0;
  };

  // Set in the entity template.
  int32_t VehicleCount = 5;
  // The vehicle every vehicle instance copies (kept inactive); its model effect is found on it.
  engine::Ref<engine::GameObject> VehicleTemplate;

  BattlefieldEntity() = default;
  BattlefieldEntity(const BattlefieldEntity& pOther);

  // The standard entity template (inactive, under pParent): one vehicle template carrying a
  // vehicle model controller and its model effect.
  static BattlefieldEntity* CreateTemplate(engine::Transform* pParent);

  // The vehicle count for a template count and a device's modifier text (empty: 1).
  static int32_t ScaledCount(int32_t pCount, const std::string& pModifier);
  static int32_t ScaledCount(int32_t pCount, const std::optional<data::DeviceScalerDataEntry>& pScaling);

  void Setup(const SimMercenary& pMercenary, int32_t pTeamId, std::shared_ptr<const IGameData> pGameData,
             const std::optional<data::DeviceScalerDataEntry>& pScaling);
  void UpdateSimMercenaryReference(const SimMercenary& pMercenary) { simMercenaryReference = pMercenary; }
  void InitializePosition() {}

  void AddStatus(const std::string& pStatusId);
  void RemoveStatus(const std::string& pStatusId);
  void ClearStatus(const std::string& pStatusId);
  void ClearAllStatus();
  int32_t GetStatusCount(const std::string& pStatusId) const;
  const std::vector<StatusInstance>& GetStatusList() const { return statusInstances; }

  const std::optional<SimMercenary>& GetSimMercenary() const { return simMercenaryReference; }
  int32_t GetTeamId() const { return teamId; }
  bool IsAlive() const { return isAlive; }
  // The fighter falls: it is no longer alive, and when its object is active it is deactivated
  // DEATH_HIDE_DELAY seconds of scaled time later.
  void OnDeath();
  static constexpr float DEATH_HIDE_DELAY = 10.0f;
  const std::vector<engine::GameObject*>& GetVehicleInstances() const { return vehicleInstances; }
  engine::GameObject* GetMainVehicle() const { return vehicleInstances.empty() ? nullptr : vehicleInstances.front(); }
  // Deactivate / activate the scene objects of all vehicle instances.
  void HideVehicles() { SetVehiclesActive(false); }
  void ShowVehicles() { SetVehiclesActive(true); }

 private:
  void UpdateModelEffects();
  void SetVehiclesActive(bool pActive);
  std::vector<StatusInstance>::iterator FindStatus(const std::string& pStatusId);
  engine::GameObject* OwnVehicleTemplate();

  std::vector<int> vehicleTemplatePath;
  std::optional<SimMercenary> simMercenaryReference;
  int32_t teamId = 0;
  bool isAlive = true;
  std::vector<engine::GameObject*> vehicleInstances;
  std::vector<StatusInstance> statusInstances;
  std::shared_ptr<const IGameData> gameData;
};

}  // namespace vyk::quillon
