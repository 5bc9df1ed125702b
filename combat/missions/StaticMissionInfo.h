#pragma once
// StaticMissionInfo: the scene marker of a static mission in the player base: the camp's
// visuals, portrait and health bar on its world entity. At start it resolves the static mission
// service, sets its visuals, registers and listens to its object's selection; a selection opens
// the preview window (StaticMissionPreviewUIData) on the player-base stack. The service makes it
// active while its mission is open and destroys its object once the mission is complete.
//
//   SetVisuals        once: the display package of missionRef into the world entity, and a
//                     one-element display list of it as the entity's portraits
//   UpdateTroopsInfo  the health bar: the current enemies' troops over the sum of their
//                     maximum unit capacities at their levels
//
// Main thread only.

#include <memory>
#include <string>

#include "combat/missions/IStaticMissionManager.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class ISceneObjectInputHandler;
class WorldEntity;

class StaticMissionInfo final : public engine::Cloneable<StaticMissionInfo, engine::Component>, public IStaticMissionInfo {
 public:
  StaticMissionInfo() = default;
  StaticMissionInfo(const StaticMissionInfo& pOther)
      : Cloneable(pOther), missionRef(pOther.missionRef), worldEntity(pOther.worldEntity) {}

  void Start() override;
  void OnDestroy() override;

  const std::string& MissionRef() const override { return missionRef; }
  void SetActive(bool pActive, const IGameData& pGameData) override;
  void UpdateTroopsInfo(const IGameData& pGameData) override;
  bool VisualsSet() const { return visualsSet; }

  std::string missionRef;
  WorldEntity* worldEntity = nullptr;

 private:
  void SetVisuals(const IGameData& pGameData);
  void SetExtraInfo(const IGameData& pGameData);
  void OnSelected(ISceneObjectInputHandler* pHandler);

  std::shared_ptr<IStaticMissionManager> staticMissionManager;
  ISceneObjectInputHandler* inputHandler = nullptr;
  bool visualsSet = false;
};

}  // namespace vyk::quillon
