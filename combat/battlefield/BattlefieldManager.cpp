/*
 * Builds the fighters' side of the replay scene: it lays out the environment, turns the log's
 * spawn events into entities and places those on the first tile. SetupEnvironment has to finish
 * first, since SpawnEntities throws unless the controller already has a first tile. SpawnEntities
 * makes or reuses an entity through SpawnEntity, picks its positioner with MatchingSpawnPoint, and
 * scatters and initialises the entities once all are made. Entities are held twice: in a map by
 * unique id that lasts beyond a run, and in a list of the latest run's spawns in log order.
 */
#include "combat/battlefield/BattlefieldManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/device/IDeviceScalerManager.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/MercenariesGameData.h"
#include "assets/audio/VYKAudio.h"
#include "combat/battlefield/BattlefieldAudioController.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldGroupPositioner.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldMovementController.h"
#include "combat/battlefield/BattlefieldVehicle.h"
#include "combat/battlefield/ModelManifest.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/WorldEntity.h"
#include "platform/engine/Camera.h"
#include "records/CSVToJSONUtil.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

#if defined(VYK_DEBUG)
#include <fmt/format.h>

#include "log/Debug.h"
#endif

namespace vyk::quillon {

namespace {

using CombatStartAction = library::ActionSet<>::Action;

// The entity's own model context (its world entity's), made when it has none.
UIModelContextBase* EntityContext(BattlefieldEntity* pEntity) {
  if (WorldEntity* display = pEntity->AsWorldEntity()) {
    if (UIModelContextBase* context = display->GetModelContext()) return context;
  }
  UIModelContextBase* context = pEntity->GetComponent<UIModelContextBase>();
  if (context == nullptr) context = pEntity->gameObject()->AddComponent<UIModelContextBase>();
  // A context found or added as a component is handed to the world entity too, so both work on the
  // same one.
  if (WorldEntity* display = pEntity->AsWorldEntity()) display->ModelContext = context;
  return context;
}

}  // namespace

engine::Routine BattlefieldManager::SetupEnvironment(BattleReplayController* pDirector,
                                                     BattlefieldEnvironmentSettings pSettings) {
  // Stored before the controller check and the wait, so spawning uses this director rather than
  // the global instance even while the layout is still running.
  battleReplayController = pDirector;
  BattlefieldEnvironmentController* controller = EnvironmentController.Get();
  if (!controller) throw BattlefieldEnvironmentError("battlefield: no environment controller");
  co_await controller->Setup(pDirector, std::move(pSettings));
  // Checked after the wait, since the layout decides whether there is a first tile. The comparison
  // with combatStartDirector keeps a repeated set-up with the same director from subscribing the
  // handler twice.
  if (!controller->GetFirstInstance() || !pDirector || combatStartDirector.Get() == pDirector) co_return;
  pDirector->OnCombatStart = pDirector->OnCombatStart + CombatStartAction::From(this, &BattlefieldManager::HandleCombatStart);
  combatStartDirector = pDirector;
}

engine::Routine BattlefieldManager::SetupAudio(BattleReplayController* pDirector) {
  if (BattlefieldAudioController* audio = AudioController.Get()) co_await audio->Initialize(pDirector);
  if (VYKAudio* service = VYKAudio::instance()) co_await service->PreloadDatabase();
}

void BattlefieldManager::Awake() {
  if (!EntityTemplate.Get()) EntityTemplate = BattlefieldEntity::CreateTemplate(transform());
}

void BattlefieldManager::ResolveServices() {
  // Only SetServices raises this flag, so without it every spawn asks the container again.
  // gameData takes whatever the container answers, while scaling keeps its value when no scaler is
  // found.
  if (servicesSet) return;
  if (di::Container* container = library::GameContainer::Container()) {
    gameData = container->TryResolve<IGameData>();
    if (auto scaler = container->TryResolve<IDeviceScalerManager>()) scaling = scaler->CurrentSettings();
  }
}

// The return value tells only whether the army position matched; on false, pBest may still hold a
// usable fallback, and it is null when the team has no positioner. For a team with positioners at
// 2, 5 and 3, in that order, position 5 returns true with the second, while position 4 returns
// false with the third.
bool BattlefieldManager::MatchingSpawnPoint(const std::vector<BattlefieldGroupPositioner*>& pPositioners, int32_t pTeamId,
                                            int32_t pArmyPosition, BattlefieldGroupPositioner*& pBest) {
  pBest = nullptr;
  for (BattlefieldGroupPositioner* positioner : pPositioners) {
    if (!positioner || positioner->GetTeamId() != pTeamId) continue;
    pBest = positioner;
    if (static_cast<int32_t>(positioner->GetPosition()) == pArmyPosition) return true;
  }
  return false;
}

BattlefieldEntity* BattlefieldManager::SpawnEntity(const CombatLog& pLog) {
  if (!pLog.Source()) return nullptr;
  BattlefieldEntity* entityTemplate = EntityTemplate.Get();
  if (!entityTemplate) throw std::runtime_error("battlefield: no entity template");
  ResolveServices();
  const SimMercenary& mercenary = *pLog.Source();
  BattlefieldEntity* entity = GetEntityObject(mercenary.uniqueId);
  if (!entity) {
    entity = engine::Instantiate(entityTemplate);
    if (!entity) throw std::runtime_error("battlefield: the entity template cannot be copied");
    std::string name = "Mercenary " + std::to_string(mercenary.mercenaryId);
    if (const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr) {
      if (const data::MercenaryData* row = mercenaries->GetMercenaryFromId(mercenary.mercenaryId); row && row->Reference) {
        name = *row->Reference;
      }
    }
    entity->gameObject()->SetName(name);
    entity->gameObject()->SetActive(true);
    spawnedEntitiesByUniqueId[mercenary.uniqueId] = engine::Ref<BattlefieldEntity>(entity);
  }
  const int32_t team = pLog.Team();
  // Falls back to the global instance when SetupEnvironment has not stored a director or Dispose
  // has cleared it. With neither, teamData stays null and the team's values and colour are
  // skipped.
  BattleReplayController* director = battleReplayController ? battleReplayController : BattleReplayController::Instance();
  const BattleReplayController::BattleTeamData* teamData = director ? director->GetTeamData(team) : nullptr;
  UIModelContextBase* context = EntityContext(entity);
  // Emptied key by key: the entity's listeners hear of it at the next delivery, together with
  // the values written below, rather than of an empty context at once.
  std::vector<std::string> stale;
  // The keys are copied first, because clearing values while walking the blackboard could
  // invalidate the loop's iterator.
  for (const auto& [key, value] : context->Blackboard()) stale.push_back(key);
  for (const std::string& key : stale) context->ClearValue(key);
  context->SetValue(FACING_CAMERA_KEY,
                    library::Value::Record(std::make_shared<const engine::Ref<engine::Camera>>(MainCamera)));
  if (teamData && teamData->ModelContextData) context->SetValues(teamData->ModelContextData);
  entity->Setup(mercenary, team, gameData, scaling);
  if (WorldEntity* display = entity->AsWorldEntity(); display && teamData && !teamData->TeamColor.empty()) {
    display->SetAllegianceColor(teamData->TeamColor);
  }
  engine::Transform* root = nullptr;
  // With three roots, team 2 takes entry 2, and team 7 or -1 takes entry 0. A team within range
  // whose own entry is empty does not fall back to entry 0: root stays null and the entity goes
  // under the manager.
  if (team >= 0 && static_cast<size_t>(team) < TeamEntityRoots.size()) {
    root = TeamEntityRoots[static_cast<size_t>(team)].Get();
  } else if (!TeamEntityRoots.empty()) {
    root = TeamEntityRoots.front().Get();
  }
  // Without team roots the entities stay with the battlefield (and go with its scene).
  entity->transform()->SetParent(root ? root : transform(), true);
  return entity;
}

// pLogs is a reference used across the waits, so the caller has to keep the vector alive and
// unchanged until the routine ends. The first tile and its positioners are also held as raw
// pointers across frames and must outlive the run.
engine::Routine BattlefieldManager::SpawnEntities(const std::vector<CombatLog>& pLogs) {
  BattlefieldEnvironmentController* controller = EnvironmentController.Get();
  BattlefieldEnvironmentTile* firstTile = controller ? controller->GetFirstInstance() : nullptr;
  if (!firstTile) throw std::runtime_error("battlefield: no first tile to spawn the entities on");
  if (!EntityTemplate.Get()) throw std::runtime_error("battlefield: no entity template");
  std::vector<BattlefieldGroupPositioner*> positioners;
  for (const auto& marker : firstTile->GetPositioners()) {
    if (marker.marker) {
      if (auto* group = marker.marker->gameObject()->GetComponent<BattlefieldGroupPositioner>()) positioners.push_back(group);
    }
  }
  // The placed map is keyed by pointer, so walking it would follow memory addresses, which can
  // differ between runs. This vector records first use instead and keeps the random draws below in
  // a repeatable sequence.
  std::vector<BattlefieldGroupPositioner*> order;
  std::map<BattlefieldGroupPositioner*, std::vector<engine::GameObject*>> placed;
  spawnedEntitiesList.clear();
  const int32_t turret = CSVToJSONUtil::GetStringHash("turret");
  for (const CombatLog& log : pLogs) {
    if (log.LogType() != CombatLogType::Spawned || !log.Source()) continue;
    if (log.Source()->unit.unitId == turret) continue;
    if (BattlefieldEntity* entity = SpawnEntity(log)) {
      spawnedEntitiesList.push_back(entity);
      BattlefieldGroupPositioner* best = nullptr;
      MatchingSpawnPoint(positioners, entity->GetTeamId(), entity->GetSimMercenary()->position, best);
      if (best) {
        auto& list = placed[best];
        if (list.empty()) order.push_back(best);
        list.push_back(entity->gameObject());
        entity->transform()->SetPosition(best->GetWorldPosition());
        if (auto* follower = entity->GetComponent<BattlefieldPathFollower>(); follower && !best->GetPreferredPath().empty()) {
          follower->AddPreferredPathTag(best->GetPreferredPath());
        }
      }
    }
    co_await engine::WaitForNextFrame{};
  }
  BattleReplayController* director = battleReplayController ? battleReplayController : BattleReplayController::Instance();
  for (BattlefieldGroupPositioner* positioner : order) {
    // The scatter draws from the director's random channel; without a director the entities stay
    // stacked at their positioner's position.
    if (director) {
      positioner->RandomlyPositionObjects(placed[positioner], director->GetRandom(1));
    }
  }
  // Runs after the scatter, when the positioners no longer move anything. An id spawned twice in
  // the run is listed twice and passes through here twice.
  for (BattlefieldEntity* entity : spawnedEntitiesList) {
    if (auto* follower = entity->GetComponent<BattlefieldPathFollower>()) follower->SetupOnTile(firstTile);
    entity->InitializePosition();
  }
#if defined(VYK_DEBUG)
  // The developer run says how the fighters move and where their effects sit.
  size_t vehicles = 0;
  size_t rules = 0;
  size_t markers = 0;
  for (BattlefieldEntity* entity : spawnedEntitiesList) {
    for (engine::GameObject* vehicle : entity->GetVehicleInstances()) {
      const auto* movement = vehicle != nullptr ? vehicle->GetComponent<BattlefieldMovementController>() : nullptr;
      if (movement == nullptr || movement->GetPathFollower() == nullptr) continue;
      ++vehicles;
      rules += movement->Rules.size();
      if (const auto* manifest = vehicle->GetComponentInChildren<ModelManifest>(true)) markers += manifest->Markers.size();
    }
  }
  Debug::Log("Battlefield", fmt::format("Battlefield: {} fighters, {} vehicles following their paths with {} steering rules, "
                                        "{} effect markers",
                                        spawnedEntitiesList.size(), vehicles, rules, markers));
#endif
  if (OnEntitySpawnComplete) OnEntitySpawnComplete();
  if (director && director->OnEntitySpawnComplete) director->OnEntitySpawnComplete->Invoke();
}

BattlefieldEntity* BattlefieldManager::GetEntityObject(int64_t pUniqueId) const {
  auto found = spawnedEntitiesByUniqueId.find(pUniqueId);
  return found == spawnedEntitiesByUniqueId.end() ? nullptr : found->second.Get();
}

// Appends to pList without clearing it, and covers only the latest SpawnEntities run.
void BattlefieldManager::GetEntities(int32_t pTeamId, std::vector<BattlefieldEntity*>& pList) const {
  for (BattlefieldEntity* entity : spawnedEntitiesList) {
    if (entity && entity->GetTeamId() == pTeamId) pList.push_back(entity);
  }
}

// Counts from the map, so each unique id counts once: after a first run that spawns ids 7, 8 and 7
// the list has three entries but the count is 2. An empty filter accepts every entity whose
// reference is still set.
int32_t BattlefieldManager::GetEntityCount(const std::function<bool(const BattlefieldEntity*)>& pFilter) const {
  int32_t count = 0;
  for (const auto& [id, entity] : spawnedEntitiesByUniqueId) {
    if (entity.Get() && (!pFilter || pFilter(entity.Get()))) ++count;
  }
  return count;
}

void BattlefieldManager::Dispose() {
  if (BattlefieldEnvironmentController* controller = EnvironmentController.Get()) controller->Purge();
  // The reference is emptied below, so a second call unsubscribes nothing. The removal builds its
  // action from the same object and method as the subscription did, so the two must be changed
  // together.
  if (BattleReplayController* director = combatStartDirector.Get()) {
    director->OnCombatStart = director->OnCombatStart - CombatStartAction::From(this, &BattlefieldManager::HandleCombatStart);
  }
  combatStartDirector = nullptr;
  battleReplayController = nullptr;
}

}  // namespace vyk::quillon
