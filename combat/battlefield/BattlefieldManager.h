#pragma once
// BattlefieldManager: the battlefield of the replay scene, holding its environment controller and
// the entities of the fight. The director waits for SetupEnvironment during its set-up and
// disposes the manager when it is destroyed; SpawnEntities makes one entity per spawned fighter
// and places the entities on the group positioners of the road's first tile.
//
// Guarantees:
//   - SetupEnvironment lays the environment out through the controller; its failures (thrown by
//     the controller) reach the awaiting set-up. Without a controller it fails naming it.
//   - SpawnEntities walks the log in order, skips all but Spawned events and turrets' spawns,
//     creates an entity per unique id once (a later spawn of the id sets the same entity up
//     again and lists it again), yields one frame per spawn, then scatters each positioner's
//     entities on the replay's channel 1, positioners in the order they first received one. It
//     needs EntityTemplate; without one, or without a first tile, it fails naming it.
//   - An entity goes to the first positioner of its team and army position, else to the last of
//     its team, else stays where it is; a team id outside TeamEntityRoots puts it under the first
//     root, and a scene without roots keeps the entities under the manager.
//   - SetupAudio waits for the audio controller's initialisation (when the scene has one), then
//     for the audio service's database preload (when the service is up).
//   - SpawnEntity names a new entity after its mercenary's data Reference ("Mercenary <id>"
//     when the game data has no such mercenary); on every spawn the entity's model context is
//     emptied, "FacingCamera" is MainCamera and the team record's ModelContextData entries are
//     copied in; after the entity's Setup the world entity's allegiance colour is the team
//     record's TeamColor (a team without a record, or with no colour, keeps the colour of its
//     allegiance).
//   - MainCamera and the roots are the scene's: a scene without MainCamera gives the entities
//     an empty "FacingCamera".
//   - SetupEnvironment subscribes HandleCombatStart (which does nothing) to the director's combat
//     start when the environment has a first tile; Dispose unsubscribes it.
//   - Dispose destroys the controller's tiles and pools; it may run more than once.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "combat/report/CombatLog.h"
#include "records/DeviceScalerDataStorage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {
class Camera;
class GameObject;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class BattleReplayController;
class BattlefieldAudioController;
class BattlefieldEntity;
class BattlefieldGroupPositioner;
class IGameData;

class BattlefieldManager final : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<BattlefieldEnvironmentController> EnvironmentController;
  engine::Ref<BattlefieldAudioController> AudioController;
  // The stored entity every fighter copies (kept inactive).
  engine::Ref<BattlefieldEntity> EntityTemplate;
  // Indexed by team id (1 attacker, 2 defender); entry 0 is the fallback.
  std::vector<engine::Ref<engine::Transform>> TeamEntityRoots;
  // The camera the entities' world-space interface faces.
  engine::Ref<engine::Camera> MainCamera;
  static constexpr const char* FACING_CAMERA_KEY = "FacingCamera";

  engine::Routine SetupEnvironment(BattleReplayController* pDirector, BattlefieldEnvironmentSettings pSettings);
  engine::Routine SpawnEntities(const std::vector<CombatLog>& pLogs);
  engine::Routine SetupAudio(BattleReplayController* pDirector);
  BattlefieldEntity* SpawnEntity(const CombatLog& pLog);
  static bool MatchingSpawnPoint(const std::vector<BattlefieldGroupPositioner*>& pPositioners, int32_t pTeamId,
                                 int32_t pArmyPosition, BattlefieldGroupPositioner*& pBest);

  void HandleCombatStart() {}
  BattlefieldEntity* GetEntityObject(int64_t pUniqueId) const;
  // The entities ever created here for which the filter answers true.
  int32_t GetEntityCount(const std::function<bool(const BattlefieldEntity*)>& pFilter) const;
  const std::vector<BattlefieldEntity*>& GetEntities() const { return spawnedEntitiesList; }
  void GetEntities(int32_t pTeamId, std::vector<BattlefieldEntity*>& pList) const;
  BattlefieldEnvironmentController* GetEnvironmentController() const { return EnvironmentController.Get(); }
  BattlefieldAudioController* GetAudioController() const { return AudioController.Get(); }
  BattlefieldEntity* GetEntityTemplate() const { return EntityTemplate.Get(); }
  void Dispose();

  // Called at the end of every SpawnEntities run.
  std::function<void()> OnEntitySpawnComplete;
  // The services entities are set up with (the container's when unset).
  void SetServices(std::shared_ptr<const IGameData> pGameData, std::optional<data::DeviceScalerDataEntry> pScaling) {
    gameData = std::move(pGameData);
    scaling = std::move(pScaling);
    servicesSet = true;
  }

 protected:
  // A scene that sets no entity template gets the standard one.
  void Awake() override;

 private:
  void ResolveServices();

  BattleReplayController* battleReplayController = nullptr;
  std::map<int64_t, engine::Ref<BattlefieldEntity>> spawnedEntitiesByUniqueId;
  std::vector<BattlefieldEntity*> spawnedEntitiesList;
  std::shared_ptr<const IGameData> gameData;
  std::optional<data::DeviceScalerDataEntry> scaling;
  bool servicesSet = false;
  engine::Ref<BattleReplayController> combatStartDirector;
};

}  // namespace vyk::quillon
