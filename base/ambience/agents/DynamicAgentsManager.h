#pragma once
// DynamicAgentsManager: the dynamic agents service (IDynamicAgentsManager), also the agents view
// the game scripts' commands reach (IDynamicAgents). It spawns agents from templates of the
// built-in resources under the scene object tagged "DynamicAgentsParent" (the scene root without
// one), registers pre-placed agents, and feeds the initial player agents with the player's troop
// numbers and defending mercenaries.
//
//   Spawn(path, point, graphics)  -1 for an empty path or an instance off the navigation mesh
//                                 (which is destroyed again, using no id); else the next id, the
//                                 graphics template as a child at (0, 3.5, 0) when its name
//                                 contains "Flying", else at the origin
//   Spawn(type, subtype, point)   the obtainable's display package: "DynamicAgentTemplate", else
//                                 "Template", with "BattleReplayTemplate" as graphics
//   Spawn(names, point)           the type id of the global type name and the hash of the
//                                 subtype name (both fail for an unknown name or a 0 hash)
//   Despawn                       destroys the agent's object and forgets the id
//   ResetManager (any reset)      destroys the agents with auto-despawn on; their ids stay
//                                 registered until an operation on them forgets them
//   An operation on the id of an agent that is gone forgets the id and does nothing more.
//
// Dispose (the container's teardown) stops the initial player agents' listeners for good; the
// agents already spawned stay with their scene.
//
// Initial player agents: from the start-up job after "SHARED_SCRIPTING_READY" until the next
// reset (or the disposal), every registration and every change of the Unit obtainables, the mercenaries or the
// marches hands each registered agent the defending mercenaries (the unit assignment script with
// no arguments), the summed unit amounts and the mercenaries' summed troop capacity (0 without
// mercenaries).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/startup/StartupDeclarations.h"
#include "base/ambience/agents/DynamicAgent.h"
#include "base/ambience/agents/IDynamicAgentsManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/LightweightAction.h"
#include "core/OrderedMap.h"
#include "core/OrderedSet.h"
#include "core/TypeName.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "scripting/commands/IDynamicAgents.h"

namespace vyk::quillon {

class IGameData;
class ISharedScriptingManager;

class DynamicAgentsManager final : public BaseGameManager,
                                   public IDynamicAgentsManager,
                                   public IDynamicAgents,
                                   public di::IDisposable {
 public:
  static constexpr const char* DYNAMIC_AGENTS_PARENT_TAG = "DynamicAgentsParent";
  static constexpr const char* ARMY_SHARED_DATA_KEY = "VYK.Quillon.ArmySharedData";
  static constexpr float FLYING_HEIGHT = 3.5F;
  static constexpr int32_t UNIT_TYPE = 7;

  DynamicAgentsManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter,
                       std::shared_ptr<ISharedScriptingManager> pScriptingManager);
  ~DynamicAgentsManager() override;

  static const std::vector<MethodDeclaration<DynamicAgentsManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override;

  void InitializeManager() {}
  void ResetManager();
  void InitializeInitialPlayerAgents();
  void ResetInitialPlayerAgents();

  std::string WalkableTerrain = "Walkable";
  const std::string dynamicAgentsParentTag = DYNAMIC_AGENTS_PARENT_TAG;

  // IDynamicAgentsManager
  library::LightweightAction<>& OnArriveFinalDestination() override { return onArriveFinalDestination; }
  int32_t Spawn(const std::string& pTypeName, const std::string& pSubTypeName, engine::Transform* pSpawnPoint) override;
  int32_t Spawn(int32_t pType, int32_t pSubType, engine::Transform* pSpawnPoint) override;
  int32_t Spawn(const std::string& pTemplatePath, engine::Transform* pSpawnPoint, const std::string& pGraphicsName) override;
  void LookAt(int32_t pId, engine::Transform* pTarget) override { MoveTo(pId, pTarget); }
  void Despawn(int32_t pId) override;
  void MoveTo(int32_t pId, engine::Transform* pPoint) override;
  void MoveTo(int32_t pId, const std::vector<engine::Transform*>& pPoints, bool pPatrol) override;
  void FinishMovementOfAllAgents() override { onArriveFinalDestination.Invoke(); }
  std::string GetWalkableArea() const override { return WalkableTerrain; }
  void SetWalkableAreas(int32_t pId, const std::vector<std::string>& pAreaNames) override;
  void SetRandomMovement(int32_t pId, float pRange) override;
  void SetAutoDespawWhenFinishPath(int32_t pId, bool pAutoDespawn) override;
  void InitializePreSpawnedDynamicAgent(DynamicAgent* pAgent) override;
  void SetDespanwIfPathNotFound(int32_t pId, bool pDespawn) override;
  void RegisterInitialPlayerAgent(InitialPlayerAgent* pAgent) override;
  void UnregisterInitialPlayerAgent(InitialPlayerAgent* pAgent) override;
  void Dispose() override;
  bool IsDisposed() const { return disposed; }

  // IDynamicAgents (the scripts' commands)
  int32_t Spawn(int32_t pType, int32_t pSubType, engine::GameObject* pPoint) override;
  int32_t Spawn(const std::string& pTypeName, const std::string& pSubTypeName, engine::GameObject* pPoint) override;
  int32_t Spawn(const std::string& pTemplatePath, engine::GameObject* pPoint, const std::string& pGraphicsName) override;
  void MoveTo(int32_t pId, engine::GameObject* pPoint) override;
  void MoveTo(int32_t pId, const std::vector<engine::GameObject*>& pPoints, bool pPatrol) override;
  bool HasAgent(int32_t pId) const override;
  void SetAutoDespawnWhenFinishPath(int32_t pId, bool pAutoDespawn) override { SetAutoDespawWhenFinishPath(pId, pAutoDespawn); }
  void SetDespawnIfPathNotFound(int32_t pId, bool pDespawn) override { SetDespanwIfPathNotFound(pId, pDespawn); }
  int32_t GetAgentId(engine::GameObject* pObject) const override;
  bool InitializePreSpawnedDynamicAgent(engine::GameObject* pObject) override;

  // The marches' record lives above the base: whoever binds the manager listens to it. The hook
  // is called with true when the initial-agent listeners start and false when they stop; each
  // change of the marches it hears runs OnMarchDataChanged.
  std::function<void(bool pListen)> marchListenerHook;
  void OnMarchDataChanged() { UpdateInitialPlayerAgents(); }

  // The registered ids, ascending (also those of agents gone since a reset).
  std::vector<int32_t> RegisteredIds() const;
  bool IsInitialAgentSystemInitialized() const { return isInitialAgentSystemInitialized; }

 private:
  // The live agent of the id; an id whose agent is gone is forgotten (null).
  DynamicAgent* Find(int32_t pId);
  void UpdateInitialPlayerAgents();
  void UpdateInitialPlayerAgent(InitialPlayerAgent* pAgent);
  struct TroopData {
    std::vector<SimMercenary> mercenaries;
    bool hasMercenaries = false;
    int64_t current = 0;
    int64_t maximum = 0;
  };
  TroopData GetTroopData();
  void RegisterInitialPlayerListeners();
  void UnregisterInitialPlayerListeners();
  void OnInventorySharedDataChanged(const std::shared_ptr<InventorySharedData>& pData);
  void OnMercenarySharedDataChanged(const std::shared_ptr<MercenarySharedData>& pData);

  library::LightweightAction<> onArriveFinalDestination;
  engine::Ref<engine::Transform> dynamicAgentsParent;
  int32_t agentUniqueID = 0;
  std::shared_ptr<IGameData> gameData;
  std::unordered_map<int32_t, engine::Ref<DynamicAgent>> dynamicAgents;
  library::OrderedSet<InitialPlayerAgent*> initialPlayerAgents;
  std::shared_ptr<ISharedScriptingManager> scriptingManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  bool isInitialAgentSystemInitialized = false;
  bool listening = false;
  bool disposed = false;
  library::DataContainer<InventorySharedData>::Callback inventoryListener;
  library::DataContainer<MercenarySharedData>::Callback mercenaryListener;
};
VYK_TYPE_NAME(DynamicAgentsManager, "VYK.Quillon.DynamicAgents.DynamicAgentsManager")

}  // namespace vyk::quillon
