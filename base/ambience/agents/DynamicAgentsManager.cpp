/*
 * Creates base agents from templates, addresses them by id, and separately feeds troop totals to
 * the registered initial player agents. The Spawn overloads narrow down to the one that takes a
 * template path, and the calls on an id go through a lookup that ignores unknown or destroyed
 * agents. The troop side listens for inventory and mercenary changes and then recomputes all
 * totals. Its listeners are guarded by one flag, so initialising, resetting, disposing and
 * destruction can follow each other without registering or unregistering twice.
 */
#include "base/ambience/agents/DynamicAgentsManager.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "platform/di/Container.h"
#include "app/services/ScriptingTag.h"
#include "base/ambience/agents/InitialPlayerAgent.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Resources.h"
#include "records/CSVToJSONUtil.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

// Any of the three services may be null: the methods below test for that and fall back to -1, zero
// totals or no listeners.
DynamicAgentsManager::DynamicAgentsManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter,
                                           std::shared_ptr<ISharedScriptingManager> pScriptingManager)
    : gameData(std::move(pGameData)), scriptingManager(std::move(pScriptingManager)), dataCenter(std::move(pDataCenter)) {}

// The listeners are bound to this object, so they must be gone before it is.
DynamicAgentsManager::~DynamicAgentsManager() { UnregisterInitialPlayerListeners(); }

const std::vector<MethodDeclaration<DynamicAgentsManager>>& DynamicAgentsManager::StartupMethods() {
  // Each row carries either an initializing or a resetting attribute, with nullopt for the other.
  // The initial player agents wait for SHARED_SCRIPTING_READY because their first update asks the
  // scripting manager for the unit assignment.
  static const std::vector<MethodDeclaration<DynamicAgentsManager>> table = {
      {"InitializeManager", &DynamicAgentsManager::InitializeManager,
       InitializingMethodAttribute("DYNAMIC_AGENTS_MANAGER_READY", InitializingFlag::DependOnData, 5), std::nullopt},
      {"ResetManager", &DynamicAgentsManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
      {"InitializeInitialPlayerAgents", &DynamicAgentsManager::InitializeInitialPlayerAgents,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"SHARED_SCRIPTING_READY"}), std::nullopt},
      {"ResetInitialPlayerAgents", &DynamicAgentsManager::ResetInitialPlayerAgents, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

StartupDeclarations DynamicAgentsManager::GetStartupDeclarations() { return DeclarationsOf(*this); }

void DynamicAgentsManager::ResetManager() {
  ResetInitialization();
  // Entries stay in the map while their objects are destroyed. Agents with auto despawn off live
  // through the reset and keep their ids.
  for (const auto& [id, entry] : dynamicAgents) {
    DynamicAgent* agent = entry.Get();
    if (agent != nullptr && agent->AutoDespawn() && !agent->IsDestroyed()) engine::Destroy(agent->gameObject());
  }
}

// A lookup that also drops a stale entry, which is why it is not const. Callers only need to test
// the result for null.
DynamicAgent* DynamicAgentsManager::Find(int32_t pId) {
  const auto found = dynamicAgents.find(pId);
  if (found == dynamicAgents.end()) return nullptr;
  DynamicAgent* agent = found->second.Get();
  if (agent == nullptr || agent->IsDestroyed()) {
    // Gone since a reset: forgotten at the first operation on its id.
    dynamicAgents.erase(found);
    return nullptr;
  }
  return agent;
}

// Answers as Find does but leaves a stale entry in place.
bool DynamicAgentsManager::HasAgent(int32_t pId) const {
  const auto found = dynamicAgents.find(pId);
  return found != dynamicAgents.end() && found->second.Get() != nullptr && !found->second->IsDestroyed();
}

// Sorted so that the result does not depend on the map's order. It can still list ids of destroyed
// agents that no Find or Despawn has dropped yet.
std::vector<int32_t> DynamicAgentsManager::RegisteredIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, agent] : dynamicAgents) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

int32_t DynamicAgentsManager::Spawn(const std::string& pTypeName, const std::string& pSubTypeName, engine::Transform* pSpawnPoint) {
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  if (!types) return -1;
  const int32_t type = types->GetIdFromTypeName(pTypeName);
  // The sub-type needs no table lookup, as its id is the hash of its name.
  const int32_t subType = CSVToJSONUtil::GetStringHash(pSubTypeName);
  return Spawn(type, subType, pSpawnPoint);
}

int32_t DynamicAgentsManager::Spawn(int32_t pType, int32_t pSubType, engine::Transform* pSpawnPoint) {
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (!packages) return -1;
  const data::DisplayPackageData& package = packages->GetFromObtainable(pType, pSubType);
  // The agent's own template is preferred and the general one is the fallback. If both are empty,
  // the path overload returns -1.
  std::string path = package.Get("DynamicAgentTemplate");
  if (path.empty()) path = package.Get("Template");
  return Spawn(path, pSpawnPoint, package.Get("BattleReplayTemplate"));
}

// The spawn that the other overloads end in. A missing path, spawn point, agent component or place
// on the mesh gives -1, while a template that cannot be loaded throws, so callers have two kinds
// of failure to handle.
int32_t DynamicAgentsManager::Spawn(const std::string& pTemplatePath, engine::Transform* pSpawnPoint, const std::string& pGraphicsName) {
  // 1.
  if (pTemplatePath.empty() || pSpawnPoint == nullptr) return -1;
  // 2.
  if (!dynamicAgentsParent || dynamicAgentsParent->IsDestroyed()) {
    std::vector<engine::Transform*> parents;
    dynamicAgentsParent = ScriptingTag::TryGet(dynamicAgentsParentTag, parents) ? parents.front() : nullptr;
  }
  // 3.
  engine::GameObject* original = engine::Resources::LoadTemplate(pTemplatePath);
  if (original == nullptr) throw std::runtime_error("The dynamic agent template '" + pTemplatePath + "' could not be loaded");
  // Only the position comes from the spawn point; its rotation is not used.
  engine::GameObject* instance =
      engine::Instantiate(original, pSpawnPoint->position(), engine::Quaternion::identity(), dynamicAgentsParent.Get());
  // Has to come before Initialize, which terminates an agent whose object is not active in the
  // hierarchy.
  instance->SetActive(true);
  // 4. Off the mesh: no agent and no id; the instance goes again.
  auto* navigation = instance->GetComponent<engine::NavMeshAgent>();
  auto* agent = instance->GetComponent<DynamicAgent>();
  if (navigation == nullptr || !navigation->isOnNavMesh() || agent == nullptr) {
    engine::Destroy(instance);
    return -1;
  }
  // 5.
  const int32_t id = ++agentUniqueID;
  // 6.
  if (!pGraphicsName.empty()) {
    // Graphics that cannot be loaded are left out, and the agent is spawned without them.
    if (engine::GameObject* graphicsTemplate = engine::Resources::LoadTemplate(pGraphicsName)) {
      engine::GameObject* graphics = engine::Instantiate(graphicsTemplate, instance->transform(), false);
      graphics->SetActive(true);
      graphics->transform()->SetLocalRotation(engine::Quaternion::identity());
      // Decided by a case-sensitive search in the name. Only the graphics child is raised, so the
      // agent itself stays on the mesh for its path finding.
      const bool flying = pGraphicsName.find("Flying") != std::string::npos;
      graphics->transform()->SetLocalPosition(engine::Vector3(0, flying ? FLYING_HEIGHT : 0, 0));
    }
  }
  // 7.
  agent->Initialize(id, nullptr);
  dynamicAgents.insert_or_assign(id, engine::Ref<DynamicAgent>(agent));
  // 8.
  return id;
}

// Also the end of DynamicAgent::Terminate. The entry is erased here, so a second call for the same
// id does nothing.
void DynamicAgentsManager::Despawn(int32_t pId) {
  const auto found = dynamicAgents.find(pId);
  if (found == dynamicAgents.end()) return;
  if (DynamicAgent* agent = found->second.Get(); agent != nullptr && !agent->IsDestroyed()) engine::Destroy(agent->gameObject());
  dynamicAgents.erase(found);
}

void DynamicAgentsManager::MoveTo(int32_t pId, engine::Transform* pPoint) {
  // An unknown id is ignored without a message, here and in the other calls on an id below. A null
  // point is passed on and handled by the agent as a path not found.
  if (DynamicAgent* agent = Find(pId)) agent->MoveTo(pPoint);
}

void DynamicAgentsManager::MoveTo(int32_t pId, const std::vector<engine::Transform*>& pPoints, bool pPatrol) {
  if (DynamicAgent* agent = Find(pId)) agent->MoveTo(pPoints, pPatrol);
}

void DynamicAgentsManager::SetWalkableAreas(int32_t pId, const std::vector<std::string>& pAreaNames) {
  if (DynamicAgent* agent = Find(pId)) agent->SetWalkableAreas(pAreaNames);
}

void DynamicAgentsManager::SetRandomMovement(int32_t pId, float pRange) {
  if (DynamicAgent* agent = Find(pId)) agent->SetRandomMovement(pRange);
}

void DynamicAgentsManager::SetAutoDespawWhenFinishPath(int32_t pId, bool pAutoDespawn) {
  if (DynamicAgent* agent = Find(pId)) agent->SetAutoDespawn(pAutoDespawn);
}

void DynamicAgentsManager::SetDespanwIfPathNotFound(int32_t pId, bool pDespawn) {
  if (DynamicAgent* agent = Find(pId)) agent->SetDespanwIfPathNotFound(pDespawn);
}

void DynamicAgentsManager::InitializePreSpawnedDynamicAgent(DynamicAgent* pAgent) {
  if (pAgent == nullptr) return;
  const int32_t id = ++agentUniqueID;
  // Registered before Initialize, because Initialize may terminate the agent at once and Despawn
  // can only act on an id it finds in the map.
  dynamicAgents.insert_or_assign(id, engine::Ref<DynamicAgent>(pAgent));
  pAgent->Initialize(id, nullptr);
  pAgent->SetAutoDespawn(false);
}

// --- the scripts' view ------------------------------------------------------------------------

int32_t DynamicAgentsManager::Spawn(int32_t pType, int32_t pSubType, engine::GameObject* pPoint) {
  // A null object becomes a null transform, which ends as -1 in the path overload.
  return Spawn(pType, pSubType, pPoint != nullptr ? pPoint->transform() : nullptr);
}

int32_t DynamicAgentsManager::Spawn(const std::string& pTypeName, const std::string& pSubTypeName, engine::GameObject* pPoint) {
  return Spawn(pTypeName, pSubTypeName, pPoint != nullptr ? pPoint->transform() : nullptr);
}

int32_t DynamicAgentsManager::Spawn(const std::string& pTemplatePath, engine::GameObject* pPoint, const std::string& pGraphicsName) {
  return Spawn(pTemplatePath, pPoint != nullptr ? pPoint->transform() : nullptr, pGraphicsName);
}

void DynamicAgentsManager::MoveTo(int32_t pId, engine::GameObject* pPoint) {
  MoveTo(pId, pPoint != nullptr ? pPoint->transform() : nullptr);
}

void DynamicAgentsManager::MoveTo(int32_t pId, const std::vector<engine::GameObject*>& pPoints, bool pPatrol) {
  std::vector<engine::Transform*> points;
  // Null entries are kept, so the other points hold their places in the list and the agent treats
  // the gap as a point without a path.
  for (engine::GameObject* point : pPoints) points.push_back(point != nullptr ? point->transform() : nullptr);
  MoveTo(pId, points, pPatrol);
}

int32_t DynamicAgentsManager::GetAgentId(engine::GameObject* pObject) const {
  const DynamicAgent* agent = pObject != nullptr ? pObject->GetComponent<DynamicAgent>() : nullptr;
  // -1 is also what a failed spawn returns. An agent that was never initialised reports its
  // default id 0.
  return agent != nullptr ? agent->uniqueID : -1;
}

bool DynamicAgentsManager::InitializePreSpawnedDynamicAgent(engine::GameObject* pObject) {
  DynamicAgent* agent = pObject != nullptr ? pObject->GetComponent<DynamicAgent>() : nullptr;
  if (agent == nullptr) return false;
  InitializePreSpawnedDynamicAgent(agent);
  return true;
}

// --- initial player agents --------------------------------------------------------------------

void DynamicAgentsManager::InitializeInitialPlayerAgents() {
  // Dispose is final and blocks any later initialisation, whereas ResetInitialPlayerAgents leaves
  // the way open for another run.
  if (disposed) return;
  RegisterInitialPlayerListeners();
  // Feeds the agents registered so far. Once the flag below is set, RegisterInitialPlayerAgent
  // feeds each newcomer itself.
  UpdateInitialPlayerAgents();
  isInitialAgentSystemInitialized = true;
}

void DynamicAgentsManager::Dispose() {
  UnregisterInitialPlayerListeners();
  isInitialAgentSystemInitialized = false;
  disposed = true;
}

void DynamicAgentsManager::ResetInitialPlayerAgents() {
  UnregisterInitialPlayerListeners();
  isInitialAgentSystemInitialized = false;
}

void DynamicAgentsManager::RegisterInitialPlayerAgent(InitialPlayerAgent* pAgent) {
  if (pAgent == nullptr) return;
  // Held as a bare pointer, so an agent must unregister before it is destroyed; the next update
  // would otherwise call into a dead object.
  initialPlayerAgents.insert(pAgent);
  if (isInitialAgentSystemInitialized) UpdateInitialPlayerAgent(pAgent);
}

void DynamicAgentsManager::UnregisterInitialPlayerAgent(InitialPlayerAgent* pAgent) { initialPlayerAgents.erase(pAgent); }

// Builds a complete snapshot: current is the sum of the owned units, maximum the sum of the
// assigned mercenaries' capacities. Capacities of 100 and 250 give a maximum of 350. A source that
// is not there leaves its part at zero.
DynamicAgentsManager::TroopData DynamicAgentsManager::GetTroopData() {
  TroopData troops;
  // 1.
  if (dataCenter) {
    if (const auto inventory = dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY)) {
      std::unordered_map<int32_t, int64_t> units;
      inventory->GetObtainablesForType(UNIT_TYPE, units);
      for (const auto& [id, amount] : units) {
        // The builtin stores the wrapped sum on overflow, so it is replaced by the limit:
        // INT64_MAX - 5 plus 10 becomes INT64_MAX and not a negative total.
        if (__builtin_add_overflow(troops.current, amount, &troops.current)) troops.current = INT64_MAX;
      }
    }
  }
  // 2.
  std::optional<std::vector<SimMercenary>> defenders = scriptingManager ? scriptingManager->RequestUnitAssignment() : std::nullopt;
  // 3.
  if (defenders) {
    // Set even for an empty list, so agents can tell an assignment without mercenaries, passed as
    // an empty list, from no answer, passed as null.
    troops.hasMercenaries = true;
    const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
    for (const SimMercenary& mercenary : *defenders) {
      const int64_t capacity = mercenaries ? mercenaries->GetMaxUnitCapacityForMercenary(mercenary.mercenaryId, mercenary.level) : 0;
      if (__builtin_add_overflow(troops.maximum, capacity, &troops.maximum)) troops.maximum = INT64_MAX;
    }
    // Moved only after the loop, which still reads the list.
    troops.mercenaries = std::move(*defenders);
  }
  return troops;
}

void DynamicAgentsManager::UpdateInitialPlayerAgents() {
  if (initialPlayerAgents.empty()) return;
  const TroopData troops = GetTroopData();
  // Runs over a copy, because an agent that registers or unregisters during SetTroopData would
  // change the set while it is being walked.
  for (InitialPlayerAgent* agent : std::vector<InitialPlayerAgent*>(initialPlayerAgents.begin(), initialPlayerAgents.end())) {
    // The pointer leads to the local snapshot and is valid only during the call, so an agent that
    // needs the list later has to copy it.
    agent->SetTroopData(troops.hasMercenaries ? &troops.mercenaries : nullptr, troops.current, troops.maximum);
  }
}

// The caller has already ruled out null.
void DynamicAgentsManager::UpdateInitialPlayerAgent(InitialPlayerAgent* pAgent) {
  const TroopData troops = GetTroopData();
  pAgent->SetTroopData(troops.hasMercenaries ? &troops.mercenaries : nullptr, troops.current, troops.maximum);
}

void DynamicAgentsManager::RegisterInitialPlayerListeners() {
  if (listening) return;
  listening = true;
  if (di::Container* container = library::GameContainer::Container()) {
    // The container's current game data replaces the constructor's; if none resolves, the earlier
    // pointer stays in use.
    if (auto resolved = container->TryResolve<IGameData>()) gameData = resolved;
  }
  if (dataCenter) {
    // Both delegates are kept in members because unregistering has to pass the same ones again.
    inventoryListener = decltype(inventoryListener)::From(this, &DynamicAgentsManager::OnInventorySharedDataChanged);
    mercenaryListener = decltype(mercenaryListener)::From(this, &DynamicAgentsManager::OnMercenarySharedDataChanged);
    InventoryUtil::RegisterForDataChange(UNIT_TYPE, *dataCenter, inventoryListener);
    dataCenter->RegisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, mercenaryListener);
  }
  if (marchListenerHook) marchListenerHook(true);
}

void DynamicAgentsManager::UnregisterInitialPlayerListeners() {
  if (!listening) return;
  // Cleared first, so that a later call from Dispose, a reset or the destructor returns at once.
  listening = false;
  if (dataCenter) {
    try {
      InventoryUtil::UnregisterForDataChange(UNIT_TYPE, *dataCenter, inventoryListener);
      dataCenter->UnregisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, mercenaryListener);
    } catch (const std::logic_error&) {
      // A data centre disposed first (at shutdown) holds no listener any more.
    }
  }
  // A try of its own, so the hook is still told to stop after the data centre has thrown. The
  // destructor also runs this method, and an exception leaving it there would end the process.
  try {
    if (marchListenerHook) marchListenerHook(false);
  } catch (const std::logic_error&) {
    // The same for the marches' listener.
  }
}

// Both handlers ignore the changed data and recompute everything, since SetTroopData takes the
// list, the current amount and the maximum together.
void DynamicAgentsManager::OnInventorySharedDataChanged(const std::shared_ptr<InventorySharedData>&) { UpdateInitialPlayerAgents(); }
void DynamicAgentsManager::OnMercenarySharedDataChanged(const std::shared_ptr<MercenarySharedData>&) { UpdateInitialPlayerAgents(); }

}  // namespace vyk::quillon
