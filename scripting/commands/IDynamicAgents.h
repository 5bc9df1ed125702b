#pragma once
// IDynamicAgents: the walking agents of the player base, as the game scripts drive them: spawning
// at a point (by obtainable numbers, by names, or by template path), moves, flags, walkable areas
// and the adoption of agents placed in the scene. Ids count up from 1 and are never reused; -1 is
// no agent. Operations on an id of no agent are ignored. The base ambience implements it and the
// installer binds it.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class IDynamicAgents {
 public:
  virtual ~IDynamicAgents() = default;
  virtual int32_t Spawn(int32_t pType, int32_t pSubType, engine::GameObject* pPoint) = 0;
  virtual int32_t Spawn(const std::string& pTypeName, const std::string& pSubTypeName, engine::GameObject* pPoint) = 0;
  virtual int32_t Spawn(const std::string& pTemplatePath, engine::GameObject* pPoint, const std::string& pGraphicsName) = 0;
  virtual void Despawn(int32_t pId) = 0;
  virtual void MoveTo(int32_t pId, engine::GameObject* pPoint) = 0;
  virtual void MoveTo(int32_t pId, const std::vector<engine::GameObject*>& pPoints, bool pPatrol) = 0;
  // True when the id names a registered agent.
  virtual bool HasAgent(int32_t pId) const = 0;
  virtual void SetWalkableAreas(int32_t pId, const std::vector<std::string>& pAreaNames) = 0;
  virtual void SetAutoDespawnWhenFinishPath(int32_t pId, bool pAutoDespawn) = 0;
  virtual void SetDespawnIfPathNotFound(int32_t pId, bool pDespawn) = 0;
  // The id of the agent on the object (its unique id), -1 when the object carries no agent.
  virtual int32_t GetAgentId(engine::GameObject* pObject) const = 0;
  // Adopts the agent on the object: the next id, registered, auto-despawn off. False when the
  // object carries no agent.
  virtual bool InitializePreSpawnedDynamicAgent(engine::GameObject* pObject) = 0;
};

}  // namespace vyk::quillon
