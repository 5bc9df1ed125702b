#pragma once
// The world map windows the named actions open, as their window data: the deployment window, the
// rally start and quick send windows, the radar and the bookmark creation window. The map entity
// they carry is the radial menu's target (IRadialMenuTarget, the world map's entity as the
// actions read it).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"
#include "core/Point2D.h"
#include <vector>

#include "logic/actions/ICurrentMission.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/RadialMenu.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;

// Why the deployment window is open (the reasons the named actions and the map's selection
// windows give).
enum class DeployReason : int32_t {
  Deploy = 0,
  Encamp = 1,
  Rally = 2,
  Reinforce = 4,
  Collect = 6,
  Rescue = 9,
  Mission = 10,
  StaticMission = 11,
};

// The deployment window (scene "NewDeploymentUI", layer "HUD", the standard frame rate). An opener
// makes a new one and sets it up with one entry point; fields it does not set keep their defaults.
struct NewDeploymentUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "NewDeploymentUI";
  static constexpr const char* LAYER_NAME = "HUD";
  NewDeploymentUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  int32_t ScreenFPS() const override { return GameFrameRates::STANDARD_FPS; }

  // Against a map entity: Collect for a resource tile, else Deploy; the destination is its cell.
  NewDeploymentUIData& SetDeploy(int32_t pRealmId, std::shared_ptr<IRadialMenuTarget> pMapEntity) {
    DeployReason = pMapEntity && pMapEntity->IdType() == RadialTargetType::Resource ? DeployReason::Collect
                                                                                    : DeployReason::Deploy;
    RealmId = pRealmId;
    if (pMapEntity) Destination = pMapEntity->Location();
    MapEntity = std::move(pMapEntity);
    DeploymentDoesHaveMarchTime = true;
    return *this;
  }
  // A rally of pRallyTime seconds' gathering against the cell (after SetDeploy for its target).
  NewDeploymentUIData& SetRally(int32_t pRealmId, library::Point2D pDestination, int32_t pRallyTime) {
    DeployReason = DeployReason::Rally;
    RealmId = pRealmId;
    Destination = pDestination;
    RallyTime = pRallyTime;
    DeploymentDoesHaveMarchTime = true;
    return *this;
  }
  NewDeploymentUIData& SetEncamp(int32_t pRealmId, library::Point2D pDestination) {
    DeployReason = DeployReason::Encamp;
    RealmId = pRealmId;
    Destination = pDestination;
    DeploymentDoesHaveMarchTime = true;
    return *this;
  }
  // To reinforce the cell. Starts the reinforcement scan of the cell (the scanned and the basic
  // info, forced, costs not authorised, the logistics reference from the player's base cell,
  // the origin while the base is unknown): when it answers, MercsCurrentlyReinforcing is the
  // number of mercenaries already there (the defenders plus those of every reinforcement army)
  // and DidScanForReinforcements turns true. Without a scan service nothing is scanned and the
  // flag stays false. The answer may come after the window has closed; it is only written here.
  NewDeploymentUIData& SetReinforce(int32_t pRealmId, library::Point2D pDestination, const IGameData* pGameData,
                                    library::IDataCenter* pDataCenter, IScanRecordLookup* pScanManager);

  int32_t MercsCurrentlyReinforcing() const { return reinforcementScan->MercsCurrentlyReinforcing; }
  bool DidScanForReinforcements() const { return reinforcementScan->DidScanForReinforcements; }

  // For a marchless mission: its troop spots (a copy) and its enemies.
  NewDeploymentUIData& SetMission(std::vector<MissionTroopSpot> pPlayerTroops, std::vector<SimMercenary> pEnemies) {
    DeployReason = DeployReason::Mission;
    PresetLoadoutSpots = std::move(pPlayerTroops);
    SimEnemies = std::move(pEnemies);
    return *this;
  }

  // For a static mission: its reference and its current enemies.
  NewDeploymentUIData& SetStaticMission(std::string pMissionReference, std::vector<SimMercenary> pEnemies) {
    DeployReason = DeployReason::StaticMission;
    StaticMissionReference = std::move(pMissionReference);
    SimEnemies = std::move(pEnemies);
    return *this;
  }

  bool DeploymentDoesHaveMarchTime = false;
  enum DeployReason DeployReason = DeployReason::Deploy;
  std::string StaticMissionReference;
  int32_t RealmId = 0;
  std::shared_ptr<IRadialMenuTarget> MapEntity;
  library::Point2D Destination;
  int32_t RallyTime = -1;
  int64_t RallyId = -1;
  std::vector<MissionTroopSpot> PresetLoadoutSpots;
  std::vector<SimMercenary> SimEnemies;

 private:
  // Shared with the scan's callback, which may outlive the window and its data.
  struct ReinforcementScan {
    int32_t MercsCurrentlyReinforcing = 0;
    bool DidScanForReinforcements = false;
  };
  std::shared_ptr<ReinforcementScan> reinforcementScan = std::make_shared<ReinforcementScan>();
};

// A world-space window over a map target (on the radial menu's layer, following the map camera
// "VYK.Quillon.CameraSharedData.Map"): its realm, cell and entity (none for an empty cell).
struct MapTargetUIData : WindowUIData {
  static constexpr const char* CAMERA_SHARED_DATA_KEY = "VYK.Quillon.CameraSharedData.Map";
  MapTargetUIData(const char* pSceneName, int32_t pRealmID, library::Point2D pCoord,
                  std::shared_ptr<IRadialMenuTarget> pMapEntity)
      : RealmID(pRealmID), Coord(pCoord), MapEntity(std::move(pMapEntity)) {
    sceneName = pSceneName;
    layer = RadialMenuData::LAYER_NAME;
  }
  const std::string CameraSharedDataKey = CAMERA_SHARED_DATA_KEY;
  const int32_t RealmID;
  const library::Point2D Coord;
  const std::shared_ptr<IRadialMenuTarget> MapEntity;
};

// The rally start window (scene "RallyTimeUI") against a target.
struct RallyStartUIData final : MapTargetUIData {
  static constexpr const char* SCENE_NAME = "RallyTimeUI";
  RallyStartUIData(int32_t pRealmID, library::Point2D pCoord, std::shared_ptr<IRadialMenuTarget> pMapEntity)
      : MapTargetUIData(SCENE_NAME, pRealmID, pCoord, std::move(pMapEntity)) {}
};

// The quick send window (scene "QuickSendUI").
struct QuickSendUIData final : MapTargetUIData {
  static constexpr const char* SCENE_NAME = "QuickSendUI";
  QuickSendUIData(int32_t pRealmID, library::Point2D pCoord, std::shared_ptr<IRadialMenuTarget> pMapEntity)
      : MapTargetUIData(SCENE_NAME, pRealmID, pCoord, std::move(pMapEntity)) {}
};

// The radar window (scene "RadarUI", layer "HUD") centred on Coord ((-1, -1): no cell); with
// SelectCoord it selects the marker there once started.
struct RadarUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "RadarUI";
  static constexpr const char* LAYER_NAME = "HUD";
  explicit RadarUIData(library::Point2D pCoord = library::Point2D(-1, -1), bool pSelectCoord = false)
      : Coord(pCoord), SelectCoord(pSelectCoord) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const library::Point2D Coord;
  const bool SelectCoord;
};

// The bookmark creation window (scene "BookmarkCreateUI", layer "Popup") for an entity (at its
// cell) or for an empty cell.
struct BookmarkCreateUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BookmarkCreateUI";
  static constexpr const char* LAYER_NAME = "Popup";
  explicit BookmarkCreateUIData(std::shared_ptr<IRadialMenuTarget> pMapEntity)
      : MapEntity(std::move(pMapEntity)), Location(MapEntity ? MapEntity->Location() : library::Point2D()) {
    Name();
  }
  explicit BookmarkCreateUIData(library::Point2D pLocation) : Location(pLocation) { Name(); }

  const std::shared_ptr<IRadialMenuTarget> MapEntity;
  const library::Point2D Location;

 private:
  void Name() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

}  // namespace vyk::quillon
