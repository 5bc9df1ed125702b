#pragma once
// The radar's markers: one component per kind of thing the mini-map shows, on a scene object under
// the radar map's entity root, placed in cells (local x, y), scaled by the radar zoom, tinted by
// side, pointing an off-screen arrow at itself when asked, and selectable (a tap raises
// RADAR_ENTITY_SELECTED; the selected-entity panel then asks the marker to fill it).
//
//   auto* march = RadarBaseEntity::Create<RadarMarchEntity>(marchTemplate, root, view, bus, windows, map);
//   march->SetSelf(from, to, arrivalMoment, travelSeconds);
//
// Guarantees:
//   - SetZoom(z): local scale (z, z, 1); shown exactly while z <= ZoomShowThreshold.
//   - A travel line turns on the screen to the map angle of (end - start) + 225 degrees (east
//     225, west 45, north 315), so that from the marker on the end cell it points back at the start
//     cell while the cells' x axis lies at 45 degrees on the screen; its slider is the fraction of the travel time still to go (0 for a travel time
//     of 0 or less) and the line hides once the arrival moment is past (real time of the marker's
//     clock). A start equal to the end shows no line and leaves the marker where it stood.
//   - A march's go-to truncates its present point toward zero ((10.9, -3.7) goes to (10, -3));
//     a go-to without its record does nothing.
//   - GetZoomGoal clamps into [SelectedZoomMax, SelectedZoomMin].
//   - The wonder stands at (c, c), c = integer part of the tiled span halved toward zero, tinted
//     (0, 1, 1, 1) and dark (0, 0.4, 0.4, 1).
//   - Dispose unsubscribes from the view's zoom event and destroys the marker's object; a marker
//     destroyed otherwise unsubscribes too.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"
#include "core/INotificationCenter.h"
#include "core/Point2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "social/radar/DeploymentContext.h"
#include "social/radar/RadarLocationItem.h"

namespace vyk::quillon {

class IGameData;
class IWindowUIManager;
class RadarEntitySelected;
class RadarOffScreenArrowObject;
class RadarViewHandler;
namespace army {
class IArmyData;
class IStationaryArmyData;
}
namespace map {
class IMapManager;
class IMapEntity;
class IMapResourceEntity;
}

// Marker colours are plain RGBA vectors (UI colours); sprites take them as engine colours.
using RadarColor = engine::Vector4;

class RadarBaseEntity : public RadarLocationTarget {
 public:
  RadarBaseEntity() = default;
  RadarBaseEntity(const RadarBaseEntity& pOther);
  RadarBaseEntity& operator=(const RadarBaseEntity&) = delete;
  ~RadarBaseEntity() override;

  // Set on the template.
  std::vector<engine::Ref<engine::SpriteRenderer>> ColoredSprites;
  std::vector<engine::Ref<engine::SpriteRenderer>> ColoredSpritesDark;
  engine::Ref<engine::GameObject> BookMarkRoot;
  float ZoomShowThreshold = 1;
  float SelectedZoomMin = 1;
  float SelectedZoomMax = 1;
  engine::Ref<RadarOffScreenArrowObject> offScreenArrowObject;
  bool isBookMarked = false;

  // The clock of the travel lines and countdowns (the process-wide one unless a test gives another).
  library::ITime* time = &library::Time::Default();

  // A copy of the template under the root, initialised and shown.
  template <class T>
  static T* Create(const T* pTemplate, engine::Transform* pRoot, RadarViewHandler* pViewHandler,
                   std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                   std::shared_ptr<IWindowUIManager> pWindowUIManager, std::shared_ptr<map::IMapManager> pMapManager) {
    if (pTemplate == nullptr) return nullptr;
    T* marker = engine::Instantiate(pTemplate, pRoot, false);
    if (marker == nullptr) return nullptr;
    marker->Init(pViewHandler, std::move(pNotificationCenter), std::move(pWindowUIManager), std::move(pMapManager));
    marker->gameObject()->SetActive(true);
    return marker;
  }

  virtual void Init(RadarViewHandler* pViewHandler, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                    std::shared_ptr<IWindowUIManager> pWindowUIManager, std::shared_ptr<map::IMapManager> pMapManager);
  virtual void SetColor(RadarColor pColor, RadarColor pColorDark);
  virtual void SetColor(RadarColor pColor, RadarColor pColorDark, RadarColor pOffScreenArrowColor,
                        RadarColor pOffScreenArrowGlowColor);
  virtual void SetArrowActive(bool pIsActive);
  virtual void SetBookmark(bool pIsBookmark);
  virtual void SetPosition(float pX, float pY);
  virtual void SetZoom(float pZoom);
  virtual void EntityClicked();
  // The tap on the marker's body (its button): EntityClicked.
  void OnBodyClicked() { EntityClicked(); }
  virtual engine::Vector2 GetOffScreenArrowObjectPos() const { return GetPos(); }
  // Fills the panel; the base writes a placeholder title naming the marker's class.
  virtual void SetSelectedUI(RadarEntitySelected* pSelectedUI);
  virtual void Dispose();
  void OnGoToClicked() override {}

  void OnZoomChanged(float pZoom) { SetZoom(pZoom); }
  engine::Vector2 GetPos() const;
  bool IsAt(float pX, float pY) const;
  bool IsAt(library::Point2D pCell) const { return IsAt(static_cast<float>(pCell.x), static_cast<float>(pCell.y)); }
  float GetZoomGoal(float pCurrentZoom) const;
  RadarColor MainColor() const { return mainColor; }
  RadarColor DarkColor() const { return darkColor; }
  RadarViewHandler* ViewHandler() const { return viewHandler.Get(); }

 protected:
  void OnDestroy() override;
  // The go-to of a cell: on the map, close to the HUD and move the map camera there; elsewhere
  // the transition to the map at that cell.
  void GoToCell(library::Point2D pCell) const;
  virtual const char* KindName() const { return "RadarBaseEntity"; }
  void UnsubscribeZoom();

  engine::Ref<RadarViewHandler> viewHandler;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<map::IMapManager> mapManager;

 private:
  RadarColor mainColor{1, 1, 1, 1};
  RadarColor darkColor{1, 1, 1, 1};
  bool zoomSubscribed = false;
};

// A marker with a travel line from a start cell to the end cell it stands on.
class RadarArmyBaseEntity : public RadarBaseEntity {
 public:
  RadarArmyBaseEntity() = default;
  RadarArmyBaseEntity(const RadarArmyBaseEntity& pOther);

  std::vector<engine::Ref<engine::Image>> ColoredUISprites;
  std::vector<engine::Ref<engine::Image>> ColoredUISpritesDark;
  engine::Ref<engine::RectTransform> ArmyRoot;
  engine::Ref<engine::Slider> ArmySlider;
  engine::Ref<engine::RectTransform> ArmySliderRect;
  RadarColor SelfColor{0, 1, 0, 1}, SelfColorDark{0, 0.4F, 0, 1};
  RadarColor AllyColor{0, 0, 1, 1}, AllyColorDark{0, 0, 0.4F, 1};
  RadarColor EnemyColor{1, 0, 0, 1}, EnemyColorDark{0.4F, 0, 0, 1};
  float LineLength = 0;
  float ArrivalTimeStamp = -1;
  float RelativeTravelTime = 0;
  library::Point2D distance;
  DeploymentAllegiance Allegiance = DeploymentAllegiance::NONE;

  void SetSelf(library::Point2D pStart, library::Point2D pEnd, float pArrivalTimeStamp, float pTravelTime);
  void SetOther(library::Point2D pStart, library::Point2D pEnd, float pArrivalTimeStamp, float pTravelTime, bool pIsAlly);
  void Set(library::Point2D pStart, library::Point2D pEnd, float pArrivalTimeStamp, float pTravelTime, RadarColor pColor,
           RadarColor pDarkColor);
  // The map angle of the travel vector + 225 degrees, in [0, 360).
  static float GetAngle(library::Point2D pTravelVector);
  void UpdateArmyProgress();

  using RadarBaseEntity::SetColor;
  void SetColor(RadarColor pColor, RadarColor pColorDark) override;
  void SetZoom(float pZoom) override;
  engine::Vector2 GetOffScreenArrowObjectPos() const override;

 protected:
  void Update() override { UpdateArmyProgress(); }
  float CurrentRadarZoom() const;
};

class RadarMarchEntity final : public engine::Cloneable<RadarMarchEntity, RadarArmyBaseEntity> {
 public:
  std::shared_ptr<army::IArmyData> army;
  void Set(std::shared_ptr<army::IArmyData> pArmy) { army = std::move(pArmy); }
  using RadarArmyBaseEntity::Set;
  void SetSelectedUI(RadarEntitySelected* pSelectedUI) override;
  void OnGoToClicked() override;
  // The cell the go-to selects: the march's present point truncated toward zero.
  std::optional<library::Point2D> GoToCellOfMarch() const;

 protected:
  const char* KindName() const override { return "RadarMarchEntity"; }
};

class RadarRallyEntity final : public engine::Cloneable<RadarRallyEntity, RadarArmyBaseEntity> {
 protected:
  const char* KindName() const override { return "RadarRallyEntity"; }
};

class RadarScoutEntity final : public engine::Cloneable<RadarScoutEntity, RadarArmyBaseEntity> {
 protected:
  const char* KindName() const override { return "RadarScoutEntity"; }
};

class RadarBlobEntity final : public engine::Cloneable<RadarBlobEntity, RadarBaseEntity> {
 public:
  RadarBlobEntity() = default;
  RadarBlobEntity(const RadarBlobEntity& pOther);
  engine::Ref<engine::Text> AmountLabel;
  void Set(int64_t pBlobAmount, float pX, float pY);
  void EntityClicked() override {}

 protected:
  const char* KindName() const override { return "RadarBlobEntity"; }
};

class RadarEmptyBookmarkEntity final : public engine::Cloneable<RadarEmptyBookmarkEntity, RadarBaseEntity> {
 public:
  void Set(float pX, float pY) { SetPosition(pX, pY); }

 protected:
  const char* KindName() const override { return "RadarEmptyBookmarkEntity"; }
};

class RadarPlayerBaseEntity final : public engine::Cloneable<RadarPlayerBaseEntity, RadarBaseEntity> {
 public:
  static constexpr const char* HEADQUARTERS_REFERENCE = "Headquarters";

  RadarColor SelfColor{0, 0.6F, 0, 1}, SelfColorHighlight{0, 1, 0, 1};
  RadarColor AllyColor{0, 0, 0.6F, 1}, AllyColorHighlight{0, 0, 1, 1}, AllyColorIdle{0.3F, 0.3F, 0.8F, 1};
  RadarColor EnemyColor{0.6F, 0, 0, 1}, EnemyColorHighlight{1, 0, 0, 1};
  std::shared_ptr<IGameData> gameData;
  DeploymentAllegiance allegiance = DeploymentAllegiance::NONE;
  int32_t playerVip = 0;
  std::string playerTag;
  std::string playerName;
  int32_t playerLevel = 0;
  int64_t playerPower = 0;
  library::Point2D gotoPoint;

  void SetSelf(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel, const std::string& pPlayerTag,
               int32_t pPlayerVip, int64_t pPlayerPower, std::shared_ptr<IGameData> pGameData);
  void SetIdleAlly(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel, const std::string& pPlayerTag,
                   int32_t pPlayerVip, int64_t pPlayerPower, std::shared_ptr<IGameData> pGameData);
  void Set(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel, const std::string& pPlayerTag,
           int32_t pPlayerVip, int64_t pPlayerPower, std::shared_ptr<IGameData> pGameData);
  void SetArmyEndPointPlayer(float pX, float pY, const std::string& pPlayerName, int32_t pPlayerLevel,
                             const std::string& pPlayerTag, int32_t pPlayerVip, int64_t pPlayerPower, bool pIsAlly,
                             std::shared_ptr<IGameData> pGameData, bool pIsMyArmyAndStayState);
  void SetSelectedUI(RadarEntitySelected* pSelectedUI) override;
  void OnGotoClicked() { GoToCell(gotoPoint); }
  std::string Header() const;

 protected:
  const char* KindName() const override { return "RadarPlayerBaseEntity"; }
};

class RadarRaiderEntity final : public engine::Cloneable<RadarRaiderEntity, RadarBaseEntity> {
 public:
  std::shared_ptr<map::IMapEntity> mapEntity;
  int32_t level = 0;
  std::shared_ptr<IGameData> gameData;
  void Set(std::shared_ptr<map::IMapEntity> pMapEntity, int32_t pLevel, bool pIsArrowActive);
  void SetSelectedUI(RadarEntitySelected* pSelectedUI) override;
  void OnGoToClicked() override;

 protected:
  const char* KindName() const override { return "RadarRaiderEntity"; }
};

class RadarResourceEntity final : public engine::Cloneable<RadarResourceEntity, RadarBaseEntity> {
 public:
  RadarResourceEntity() = default;
  RadarResourceEntity(const RadarResourceEntity& pOther);

  engine::Ref<engine::GameObject> FoodIcon, MetalIcon, OilIcon, EnergyIcon, MoneyIcon;
  std::shared_ptr<map::IMapResourceEntity> mapEntity;
  library::Point2D mapLocation;
  std::shared_ptr<IGameData> gameData;

  void SetNeutral(std::shared_ptr<map::IMapResourceEntity> pMapEntity, RadarColor backgroundColor);
  void SetNeutralNoResourceType(library::Point2D pLocation);
  void SetResourceIcon(int32_t pResourceType);
  void SetSelectedUI(RadarEntitySelected* pSelectedUI) override;
  void OnGoToClicked() override { GoToCell(mapLocation); }
  // The panel's title: the tile's name and level (type 0 at level 1 without a map entity).
  std::string Title() const;

 protected:
  const char* KindName() const override { return "RadarResourceEntity"; }

 private:
  void ShowOnly(const engine::GameObject* pIcon);
};

class RadarRescueEntity final : public engine::Cloneable<RadarRescueEntity, RadarBaseEntity> {
 public:
  void Set(const std::vector<int32_t>& pMercs, library::Point2D pLocation, int32_t pHighestRarity, bool pIsArrowActive);
  void SetSelectedUI(RadarEntitySelected* pSelectedUI) override;

 protected:
  const char* KindName() const override { return "RadarRescueEntity"; }
};

class RadarStationaryArmyEntity final : public engine::Cloneable<RadarStationaryArmyEntity, RadarBaseEntity> {
 public:
  std::shared_ptr<army::IStationaryArmyData> army;
  void Set(std::shared_ptr<army::IStationaryArmyData> pArmy);
  void SetSelectedUI(RadarEntitySelected* pSelectedUI) override;
  void OnGoToClicked() override;

 protected:
  const char* KindName() const override { return "RadarStationaryArmyEntity"; }
};

class RadarWonderEntity final : public engine::Cloneable<RadarWonderEntity, RadarBaseEntity> {
 public:
  static constexpr RadarColor MAIN_COLOR{0, 1, 1, 1};
  static constexpr RadarColor DARK_COLOR{0, 0.4F, 0.4F, 1};
  library::Point2D gotoPoint;
  void SetUp(RadarViewHandler* pViewHandler, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
             std::shared_ptr<IWindowUIManager> pWindowUIManager, std::shared_ptr<map::IMapManager> pMapManager);
  void SetSelectedUI(RadarEntitySelected* pSelectedUI) override;
  void OnGotoClicked() { GoToCell(gotoPoint); }

 protected:
  const char* KindName() const override { return "RadarWonderEntity"; }
};

// The ring outline drawn on the mini-map: four sides and a label.
class RadarMapRing final : public engine::Cloneable<RadarMapRing> {
 public:
  RadarMapRing() = default;
  RadarMapRing(const RadarMapRing& pOther);
  engine::Ref<engine::SpriteRenderer> Line1, Line2, Line3, Line4;
  engine::Ref<engine::RectTransform> LabelCanvas, LabelRoot;
  int32_t RingOuterBound = 0;
  int32_t RingWidth = 0;
  float LineWidth = 0;
  float LabelPosition = 0;
  void SetLines();
  static void SetLine(engine::SpriteRenderer* pLine, float pX, float pY, float pW, float pH);
};

}  // namespace vyk::quillon
