#pragma once
// The world map windows the named actions open, as their window data: the deployment window, the
// rally start and quick send windows, the radar and the bookmark creation window. The map entity
// they carry is the radial menu's target (IRadialMenuTarget, the world map's entity as the
// actions read it).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"
#include "core/Point2D.h"
#include "records/MercenariesData.h"
#include <vector>

#include "logic/actions/DeployReason.h"
#include "logic/actions/ICurrentMission.h"
#include "logic/actions/IRallyLookup.h"
#include "logic/actions/IStaticMissionEnemies.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/RadialMenu.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;

// A resource tile as the deployment window reads it (the map's resource entities implement it
// besides IRadialMenuTarget).
class IMapResourceTile {
 public:
  virtual ~IMapResourceTile() = default;
  virtual int32_t ResourceType() const = 0;
  virtual int64_t CurrentResourceAmount() const = 0;
  virtual int32_t Level() const = 0;
};

// The deployment window (scene "NewDeploymentUI", layer "HUD", the standard frame rate). An opener
// makes a new one and sets it up with one entry point; fields it does not set keep their defaults.
// A rescue has no entry point: its opener sets the reason, RescueMercData, RealmId and
// Destination itself.
//
// Guarantees:
//   - MercsCurrentlyReinforcing is -1 until the reinforcement scan answers (then the number of
//     mercenaries already at the target, 0 for a report without the scanned info); the answer is
//     written even when the window has closed.
//   - ScanTarget scans only for Deploy, Rally, RallyJoin and Collect; every other reason calls
//     back at once and sends nothing. A target that cannot be found sends nothing and never calls
//     back.
//   - A converted scan report lists the defenders, then the mercenaries of every reinforcement
//     army in order; an enemy at row Any takes its definition's preferred row.
struct NewDeploymentUIData final : WindowUIData, std::enable_shared_from_this<NewDeploymentUIData> {
  static constexpr const char* SCENE_NAME = "NewDeploymentUI";
  static constexpr const char* LAYER_NAME = "HUD";
  static constexpr const char* BASIC_INFO = "BasicInfo";
  NewDeploymentUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  std::string WindowSceneName() const override { return SCENE_NAME; }
  std::string WindowStackLayer() const override { return LAYER_NAME; }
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
  // To join a rally: the destination is its leader's base cell (the origin for a rally the
  // service does not hold).
  NewDeploymentUIData& SetRallyJoin(int32_t pRealmId, int64_t pRallyId, const IRallyLookup* pRallies) {
    DeployReason = DeployReason::RallyJoin;
    RealmId = pRealmId;
    RallyId = pRallyId;
    const auto rally = pRallies != nullptr ? pRallies->GetRallyInfo(pRallyId) : std::nullopt;
    if (rally) Destination = rally->LeaderLocation;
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

  // For a static mission: its reference and its current enemies (a copy of what the static
  // mission service gives; none without one).
  NewDeploymentUIData& SetStaticMission(std::string pMissionReference, std::vector<SimMercenary> pEnemies) {
    DeployReason = DeployReason::StaticMission;
    StaticMissionRef = std::move(pMissionReference);
    SimEnemies = std::move(pEnemies);
    return *this;
  }
  NewDeploymentUIData& SetStaticMission(std::string pMissionReference, IStaticMissionEnemies* pMissions) {
    std::vector<SimMercenary> enemies;
    if (pMissions != nullptr) enemies = pMissions->GetStaticMissionEnemies(pMissionReference);
    return SetStaticMission(std::move(pMissionReference), std::move(enemies));
  }

  // Without a map entity false; otherwise DeployTargetScanData is the entity's tile record (looked
  // up or created, nothing sent) and the answer is whether it holds the scanned info.
  bool CheckHasScanned(IScanRecordLookup* pScanManager, const IGameData* pGameData, library::IDataCenter* pDataCenter);
  // Scans the target (forced, costs authorised) and, once the report is converted, runs
  // pCompletion (see the guarantees above).
  void ScanTarget(IScanRecordLookup* pScanManager, const IGameData* pGameData, library::IDataCenter* pDataCenter,
                  const IRallyLookup* pRallies, std::function<void()> pCompletion);
  // Converts a scan report into SimEnemies, ScanData and cachedEnemyPower.
  void OnReceivedScanData(const std::shared_ptr<IScanData>& pScanData, const IGameData* pGameData);
  static void AddScannedMercs(std::vector<SimMercenary>& pList, const std::vector<data::ScanAssignedMercenaryData>& pScanned,
                              const IGameData* pGameData);
  // The logistics reference of the way from the player's base cell (the origin while it is
  // unknown) to pEnd; empty without the table.
  static std::string CostsConditionTo(library::Point2D pEnd, const IGameData* pGameData, library::IDataCenter* pDataCenter);

  bool DeploymentDoesHaveMarchTime = false;
  enum DeployReason DeployReason = DeployReason::Deploy;
  std::vector<SimMercenary> SimEnemies;
  int32_t RealmId = 0;
  std::shared_ptr<IRadialMenuTarget> MapEntity;
  library::Point2D Destination;
  std::shared_ptr<IScanData> DeployTargetScanData;
  std::shared_ptr<IScanData> ScanData;
  // Not read by the window.
  int32_t DefenseSquadID = -1;
  std::vector<int32_t> DefenseSquadMembers;
  int32_t RallyTime = -1;
  int64_t RallyId = -1;
  std::string StaticMissionRef;
  std::vector<MissionTroopSpot> PresetLoadoutSpots;
  std::optional<data::MercenaryData> RescueMercData;
  int64_t cachedEnemyPower = 0;

  // The reinforcement count as the scan answered it (tests and the scan's callback).
  void SetReinforcementCount(int32_t pCount) {
    reinforcementScan->MercsCurrentlyReinforcing = pCount;
    reinforcementScan->DidScanForReinforcements = true;
  }

 private:
  // Shared with the scan's callback, which may outlive the window and its data.
  struct ReinforcementScan {
    int32_t MercsCurrentlyReinforcing = -1;
    bool DidScanForReinforcements = false;
  };
  std::shared_ptr<ReinforcementScan> reinforcementScan = std::make_shared<ReinforcementScan>();
};

// The target snapshot the deployment window takes at set-up and sends from. For Collect the
// resource fields come from the target seen as a resource tile; otherwise they stay 0.
struct DeploymentMapDataContainer {
  DeploymentMapDataContainer() = default;
  explicit DeploymentMapDataContainer(const NewDeploymentUIData& pData)
      : DeploymentReason(pData.DeployReason),
        Destination(pData.Destination),
        MapEntity(pData.MapEntity),
        RealmID(pData.RealmId),
        RallyID(pData.RallyId),
        RallyTime(pData.RallyTime) {
    if (DeploymentReason != DeployReason::Collect) return;
    if (const auto* tile = dynamic_cast<const IMapResourceTile*>(MapEntity.get())) {
      ResourceType = tile->ResourceType();
      ResourceAmount = tile->CurrentResourceAmount();
      ResourceTileLevel = tile->Level();
    }
  }
  enum DeployReason DeploymentReason = DeployReason::Deploy;
  library::Point2D Destination;
  std::shared_ptr<IRadialMenuTarget> MapEntity;
  int32_t RealmID = 0;
  int64_t RallyID = -1;
  int32_t RallyTime = -1;
  int64_t ResourceAmount = 0;
  int32_t ResourceType = 0;
  int32_t ResourceTileLevel = 0;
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
