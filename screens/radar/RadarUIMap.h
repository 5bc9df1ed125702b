#pragma once
// RadarUIMap: fills the radar's mini-map with markers from the published records (the player's
// base, the bases that the player's marches, incoming marches, rallies and alliance concern, the
// player's marches and incoming marches, encamped armies, departed rallies, resource tiles, raider
// camps, the wonder), keeps them current, publishes "resourceList" and "raiderList" into the
// window's context, finds the marker at a cell and hands the radar's pan and pinch to the view.
//
// Guarantees:
//   - Seven pools, one per kind: each layer update hands markers out from the start of its pool,
//     makes new ones from the kind's template only when the pool is short, and destroys the
//     surplus at the end of the pass.
//   - One base marker per player id, the player's own id first (never a second marker for the
//     player); earlier sources win: attacks, reinforcements, incoming marches, rallies (leader,
//     then target player), alliance members.
//   - One resource or camp marker per cell; the lists hold one entry per marked tile or camp.
//   - A rally shows a march marker only once it left (no start time left and an attack time);
//     one with neither a target player nor a raider gets none.
//   - Swipes are scaled to a 1920-pixel screen height; pinches pass unchanged.
//   - Every frame, after the updates, the cells are laid out on the screen as the radar camera sees
//     them: the view centre in the middle of the screen, the camera's height (twice its zoom value
//     in cells) over the screen's height, the cell axes diagonal (CELL_AXES_ANGLE). A marker's
//     point on the screen is where the camera shows its cell.
//   - Then each shown marker renderer under the entity root is reported seen exactly when it
//     overlaps the radar camera's view, so a marker's off-screen arrow shows only while the marker
//     is out of that view (hidden renderers keep their last report), and a marker takes taps only
//     while it is seen: one outside the view lies off the screen.
//   - The army markers (marches, rallies, encamped armies) stand in the ARMY_LAYER node, the entity
//     root's first child when the scene has one, below the places they travel between.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/MapPlayerSharedData.h"
#include "core/Point2D.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "map/model/MapSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "screens/radar/RadarEntities.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

class IFingerGesturesController;
class ISharedScriptingManager;
class MercenarySharedData;
class PinchGesture;
class SwipeGesture;
class UIModelContextBase;

class RadarUIMap final : public engine::Cloneable<RadarUIMap> {
 public:
  static constexpr int32_t REFERENCE_HEIGHT = 1920;
  static constexpr const char* RESOURCE_LIST_KEY = "resourceList";
  static constexpr const char* RAIDER_LIST_KEY = "raiderList";
  // The direction on the screen of the cells' x axis, in degrees counter-clockwise from the right.
  static constexpr float CELL_AXES_ANGLE = 45;
  static constexpr const char* ARMY_LAYER = "Armies";
  // The server quadrants' controls on the window's scene.
  static constexpr const char* TOP_LEFT_SERVER_BUTTON = "TopLeftServerButton";
  static constexpr const char* TOP_RIGHT_SERVER_BUTTON = "TopRightServerButton";
  static constexpr const char* BOTTOM_LEFT_SERVER_BUTTON = "BottomLeftServerButton";
  static constexpr const char* BOTTOM_RIGHT_SERVER_BUTTON = "BottomRightServerButton";

  // A pool of markers of one kind.
  template <class T>
  class RadarEntityFactory {
   public:
    RadarEntityFactory() = default;
    RadarEntityFactory(T* pTemplate, engine::Transform* pRoot, RadarViewHandler* pRadarView,
                       std::shared_ptr<library::INotificationCenter> pNc, std::shared_ptr<IWindowUIManager> pWm,
                       std::shared_ptr<map::IMapManager> pMm)
        : templateMarker(pTemplate), root(pRoot), radarView(pRadarView), nc(std::move(pNc)), wm(std::move(pWm)), mm(std::move(pMm)) {}

    T* GetNext() {
      ++index;
      while (static_cast<int32_t>(entityList.size()) <= index) {
        T* made = RadarBaseEntity::Create<T>(templateMarker.Get(), root.Get(), radarView.Get(), nc, wm, mm);
        if (made == nullptr) {
          --index;
          return nullptr;
        }
        entityList.emplace_back(made);
      }
      return entityList[static_cast<size_t>(index)].Get();
    }
    void Reset() { index = -1; }
    void End() {
      TrimEntityList(entityList, index + 1);
      Reset();
    }
    void Clear() { TrimEntityList(entityList, 0); }
    void GetEntities(std::vector<RadarBaseEntity*>& pEntityList) const {
      for (const auto& marker : entityList) {
        if (T* live = marker.Get()) pEntityList.push_back(live);
      }
    }
    static void TrimEntityList(std::vector<engine::Ref<T>>& pEntityList, int32_t pCount) {
      const size_t keep = pCount < 1 ? 0 : static_cast<size_t>(pCount);
      while (pEntityList.size() > keep) {
        if (T* marker = pEntityList.back().Get()) marker->Dispose();
        pEntityList.pop_back();
      }
    }
    size_t Count() const { return entityList.size(); }
    T* At(size_t pIndex) const { return pIndex < entityList.size() ? entityList[pIndex].Get() : nullptr; }

   private:
    int32_t index = -1;
    std::vector<engine::Ref<T>> entityList;
    engine::Ref<T> templateMarker;
    engine::Ref<engine::Transform> root;
    engine::Ref<RadarViewHandler> radarView;
    std::shared_ptr<library::INotificationCenter> nc;
    std::shared_ptr<IWindowUIManager> wm;
    std::shared_ptr<map::IMapManager> mm;
  };

  RadarUIMap() = default;
  RadarUIMap(const RadarUIMap& pOther);
  RadarUIMap& operator=(const RadarUIMap&) = delete;
  ~RadarUIMap() override;

  // Set in the scene.
  engine::Ref<engine::Text> ServerNameLabel;
  engine::Ref<engine::Text> ServerButtonLabelTL, ServerButtonLabelTR, ServerButtonLabelBL, ServerButtonLabelBR;
  engine::Ref<engine::Text> Ring1Label, Ring2Label, Ring3Label, Ring4Label, Ring5Label, Ring6Label;
  engine::Ref<RadarViewHandler> RadarView;
  engine::Ref<engine::Transform> EntityRoot;
  engine::Ref<RadarWonderEntity> wonderEntity;
  engine::Ref<RadarPlayerBaseEntity> PlayerBaseEntityTemplate;
  engine::Ref<RadarEmptyBookmarkEntity> EmptyBookmarkEntityTemplate;
  engine::Ref<RadarResourceEntity> ResourceEntityTemplate;
  engine::Ref<RadarRaiderEntity> RaiderEntityTemplate;
  engine::Ref<RadarStationaryArmyEntity> StationaryArmyEntityTemplate;
  engine::Ref<RadarMarchEntity> MarchEntityTemplate;
  engine::Ref<RadarRallyEntity> RallyEntityTemplate;
  engine::Ref<RadarBlobEntity> BlobEntityTemplate;
  engine::Ref<RadarRescueEntity> RescueEntityTemplate;
  std::string playerLevelVariableName = "PlayerLevel";
  engine::Ref<UIModelContextBase> modelContextBase;

  // Services (the game container's when unset at Init).
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<map::IMapManager> mapManager;
  std::shared_ptr<ISharedScriptingManager> sharedScriptingManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IFingerGesturesController> gestureController;
  library::ITime* time = &library::Time::Default();

  // The portraits a raider camp without a display package of its own takes, one picked at random.
  static const std::array<std::string, 6> raiderIcons;

  void Init();
  void OpenRadarTo(int32_t pX, int32_t pY);
  void SelectEntityAt(library::Point2D pLocation, bool pSetTo);
  void TearDown();
  RadarBaseEntity* GetEntityAt(library::Point2D pLocation) const;
  bool IsMarked(int32_t pX, int32_t pY) const;

  void MapPlayerDataChanged(const std::shared_ptr<MapPlayerSharedData>& pData);
  void AllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData);
  void OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pData);
  void OnMapDataChanged(const std::shared_ptr<map::MapSharedData>& pData);
  void OnMercenaryDataChanged(const std::shared_ptr<MercenarySharedData>&) {}
  void OnDeploymentsOrAlliesChanged(const std::shared_ptr<AllianceSharedData>& pAllianceData,
                                    const std::shared_ptr<army::ArmySharedData>& pArmyData,
                                    const std::shared_ptr<RallySharedData>& pRallyData) {
    UpdateAdditionalPlayerBases(pAllianceData, pArmyData, pRallyData);
  }

  void UpdatePlayerBase(const std::shared_ptr<MapPlayerSharedData>& pData);
  void UpdateArmies(const std::shared_ptr<army::ArmySharedData>& pData);
  void UpdateRallies(const std::shared_ptr<RallySharedData>& pData);
  void UpdateAdditionalPlayerBases(const std::shared_ptr<AllianceSharedData>& pAllianceData,
                                   const std::shared_ptr<army::ArmySharedData>& pArmyData,
                                   const std::shared_ptr<RallySharedData>& pRallyData);
  void UpdateResources(const std::shared_ptr<army::ArmySharedData>& pArmyData,
                       const std::shared_ptr<map::MapSharedData>& pMapData);
  void UpdateRaiders(const std::shared_ptr<army::ArmySharedData>& pArmyData,
                     const std::shared_ptr<map::MapSharedData>& pMapData);
  void UpdateRescue(const std::shared_ptr<MercenarySharedData>&) {}

  void OnPinchChange(float pDelta);
  void OnSwipeChange(engine::Vector3 pDelta);
  void OnTopLeftServerClicked() { UnderConstruction(); }
  void OnTopRightServerClicked() { UnderConstruction(); }
  void OnBottomLeftServerClicked() { UnderConstruction(); }
  void OnBottomRightServerClicked() { UnderConstruction(); }

  // Read views for the window and tests.
  RadarPlayerBaseEntity* OwnBase() const { return ownBaseEntity.Get(); }
  const RadarEntityFactory<RadarMarchEntity>& Marches() const { return marchEntityFactory; }
  const RadarEntityFactory<RadarStationaryArmyEntity>& Encampments() const { return encampEntityFactory; }
  const RadarEntityFactory<RadarRallyEntity>& Rallies() const { return rallyEntityFactory; }
  const RadarEntityFactory<RadarPlayerBaseEntity>& PlayerBases() const { return playerBaseEntityFactory; }
  const RadarEntityFactory<RadarRaiderEntity>& Raiders() const { return raiderEntityFactory; }
  const RadarEntityFactory<RadarResourceEntity>& Resources() const { return resourceEntityFactory; }
  const RadarEntityFactory<RadarRescueEntity>& Rescues() const { return rescueEntityFactory; }
  library::Point2D BaseLocation() const { return baseLocation; }
  float ConstantHeightPixelScaler() const { return constantHeightPixelScaler; }
  bool IsInitialized() const { return initialized; }

 protected:
  void Update() override;
  // After the frame's view steps: what the radar camera sees now (the markers' arrows hear it).
  void LateUpdate() override;
  void OnDestroy() override { TearDown(); }

 private:
  void ResolveServices();
  void UnderConstruction() const;
  void SetArmyEndPointBase(RadarPlayerBaseEntity* pEntity, const AllianceSharedData* pSharedData,
                           const GenericPlayerData& pPlayerData, library::Point2D pLoc, bool pIsMyArmyAndStay);
  void SetRallyEndPointBase(RadarPlayerBaseEntity* pEntity, const AllianceSharedData* pSharedData,
                            const IRallyPlayerData& pPlayerData, bool pIsMyAllianceAndStay);
  std::string DistanceText(library::Point2D pCell) const;
  int64_t CurrentUserId() const;
  std::shared_ptr<army::ArmySharedData> CurrentArmies() const;
  std::shared_ptr<RallySharedData> CurrentRallies() const;
  std::shared_ptr<AllianceSharedData> CurrentAlliance() const;
  std::shared_ptr<map::MapSharedData> CurrentMap() const;
  void StoreList(const char* pKey, const library::ValueListPtr& pList);
  void ShowCameraView();

  library::Point2D baseLocation;
  float constantHeightPixelScaler = 1;
  engine::Ref<RadarPlayerBaseEntity> ownBaseEntity;
  RadarEntityFactory<RadarMarchEntity> marchEntityFactory;
  RadarEntityFactory<RadarStationaryArmyEntity> encampEntityFactory;
  RadarEntityFactory<RadarRallyEntity> rallyEntityFactory;
  RadarEntityFactory<RadarPlayerBaseEntity> playerBaseEntityFactory;
  RadarEntityFactory<RadarRaiderEntity> raiderEntityFactory;
  RadarEntityFactory<RadarResourceEntity> resourceEntityFactory;
  RadarEntityFactory<RadarRescueEntity> rescueEntityFactory;
  engine::Ref<PinchGesture> pinch;
  engine::Ref<SwipeGesture> swipe;
  library::DataContainer<MapPlayerSharedData>::Callback mapPlayerListener;
  library::DataContainer<AllianceSharedData>::Callback allianceListener;
  library::DataContainer<map::MapSharedData>::Callback mapListener;
  library::DataContainer<army::ArmySharedData>::Callback armyListener;
  library::DataContainer<RallySharedData>::Callback rallyListener;
  library::DataContainer<MercenarySharedData>::Callback mercenaryListener;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
  bool initialized = false;
};

}  // namespace vyk::quillon
