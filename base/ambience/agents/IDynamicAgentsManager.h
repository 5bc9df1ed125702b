#pragma once
// IDynamicAgentsManager: the service that puts the walking and driving figures of the player base
// (dynamic agents, DynamicAgent.h) on the navigation mesh, addresses them by id and removes them.
// Ids are 1, 2, 3 ... from one counter for spawned and pre-placed agents, never reused; -1 is the
// result of a spawn that made no agent. Every operation on an id that names no agent does nothing.
// FinishMovementOfAllAgents raises OnArriveFinalDestination, which every initialised agent
// answers by despawning itself.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/LightweightAction.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class DynamicAgent;
class InitialPlayerAgent;

class IDynamicAgentsManager {
 public:
  virtual ~IDynamicAgentsManager() = default;
  virtual library::LightweightAction<>& OnArriveFinalDestination() = 0;
  virtual int32_t Spawn(const std::string& pTypeName, const std::string& pSubTypeName, engine::Transform* pSpawnPoint) = 0;
  virtual int32_t Spawn(int32_t pType, int32_t pSubType, engine::Transform* pSpawnPoint) = 0;
  virtual int32_t Spawn(const std::string& pTemplatePath, engine::Transform* pSpawnPoint, const std::string& pGraphicsName) = 0;
  virtual void LookAt(int32_t pId, engine::Transform* pTarget) = 0;
  virtual void Despawn(int32_t pId) = 0;
  virtual void MoveTo(int32_t pId, engine::Transform* pPoint) = 0;
  virtual void MoveTo(int32_t pId, const std::vector<engine::Transform*>& pPoints, bool pPatrol) = 0;
  virtual void FinishMovementOfAllAgents() = 0;
  virtual std::string GetWalkableArea() const = 0;
  virtual void SetWalkableAreas(int32_t pId, const std::vector<std::string>& pAreaNames) = 0;
  virtual void SetRandomMovement(int32_t pId, float pRange) = 0;
  virtual void SetAutoDespawWhenFinishPath(int32_t pId, bool pAutoDespawn) = 0;
  virtual void InitializePreSpawnedDynamicAgent(DynamicAgent* pAgent) = 0;
  virtual void SetDespanwIfPathNotFound(int32_t pId, bool pDespawn) = 0;
  virtual void RegisterInitialPlayerAgent(InitialPlayerAgent* pAgent) = 0;
  virtual void UnregisterInitialPlayerAgent(InitialPlayerAgent* pAgent) = 0;
};

}  // namespace vyk::quillon
