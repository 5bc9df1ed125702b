#pragma once
// RadialMenu: what the named actions need of the radial selection menu, the ring of buttons that
// opens over a selected building or slot of the player base, or over an entity or an empty tile of
// the world map. The menu window implements it; its window data is a RadialMenuData.
//
// IRadialMenuTarget is the map entity the menu was opened on, as the menu's actions read it: the
// entity's id type and place, and the values of the view of its kind (a marching army's ids and
// ends and intent, a resource tile's occupant, a relic city's owning alliance, a teleport placement's
// availability). A value the entity's view does not have is none. The world map wraps its entities
// in it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"
#include "core/Point2D.h"
#include "logic/conditions/IPlayerBaseSlot.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

// The id types of map entities.
enum class RadialTargetType : int32_t {
  PlayerBase = 0,
  MarchingArmy = 1,
  StationaryArmy = 2,
  Resource = 3,
  NeutralArmyCamp = 4,
  StaticTerrain = 5,
  TeleportPlacement = 6,
  RelicCity = 7,
};

class IRadialMenuTarget {
 public:
  struct Occupant {
    int64_t ArmyId = -1;
    int64_t PlayerId = -1;
  };

  virtual ~IRadialMenuTarget() = default;
  virtual RadialTargetType IdType() const = 0;
  virtual int32_t RealmId() const = 0;
  virtual library::Point2D Location() const = 0;
  // Where the camera centres on the entity: (x, y) with y the world z.
  virtual engine::Vector2 Focus() const = 0;
  virtual bool IsMovingEntity() const = 0;
  // The player of a base, marching army or stationary army.
  virtual std::optional<int64_t> PlayerId() const = 0;
  // The army of a marching or stationary army.
  virtual std::optional<int64_t> ArmyId() const = 0;
  // A marching army's rally (-1 or 0: none) and ends.
  virtual std::optional<int64_t> RallyId() const = 0;
  virtual std::optional<library::Point2D> Origin() const = 0;
  virtual std::optional<library::Point2D> Destination() const = 0;
  // A marching army's intent (the march vocabulary's MarchIntent value: Attack is 2); none for
  // any other entity and for a view that does not carry it.
  static constexpr int32_t ATTACK_INTENT = 2;
  virtual std::optional<int32_t> Intent() const { return std::nullopt; }
  // Marks a marching army for return; false for any other entity.
  virtual bool MarkForReturn() = 0;
  // A resource tile: whether an army occupies it, and that army.
  virtual bool IsOccupied() const = 0;
  virtual std::optional<Occupant> OccupyingArmy() const = 0;
  // A relic city with server data: the alliance that holds it.
  virtual std::optional<int32_t> RelicCityAllianceId() const = 0;
  // A teleport placement: whether the base may be moved there.
  virtual std::optional<bool> IsAvailableToTeleport() const = 0;
};

enum class RadialMenuInfoType : int32_t { Building = 0, Slot = 1, MapEntity = 2, EmptyTile = 3 };

// The menu's window data (scene "RadialMenu", layer "RadialMenu", pooled). The stack the menu was
// opened on is WindowStack(). Made for a slot (its id and type), a building (its unique id and
// type), a map entity (its place and realm; the zero cell and realm 0 for none) or an empty cell of
// a realm; the ids and types not given are -1.
struct RadialMenuData final : WindowUIData {
  using DataInfoType = RadialMenuInfoType;
  static constexpr const char* SCENE_NAME = "RadialMenu";
  static constexpr const char* LAYER_NAME = "RadialMenu";
  RadialMenuData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  explicit RadialMenuData(const IPlayerBaseSlot& pSlot) : RadialMenuData() {
    DataID = pSlot.SlotId();
    DataType = pSlot.SlotType();
    InfoType = RadialMenuInfoType::Slot;
  }
  RadialMenuData(int64_t pBuildingUniqueId, int32_t pBuildingType) : RadialMenuData() {
    DataID = pBuildingUniqueId;
    DataType = pBuildingType;
    InfoType = RadialMenuInfoType::Building;
  }
  explicit RadialMenuData(std::shared_ptr<IRadialMenuTarget> pEntity) : RadialMenuData() {
    InfoType = RadialMenuInfoType::MapEntity;
    if (pEntity) {
      Coord = pEntity->Location();
      RealmID = pEntity->RealmId();
    }
    MapEntity = std::move(pEntity);
  }
  RadialMenuData(library::Point2D pCell, int32_t pRealmId) : RadialMenuData() {
    InfoType = RadialMenuInfoType::EmptyTile;
    Coord = pCell;
    RealmID = pRealmId;
  }
  bool EnablePooling() const override { return true; }
  int64_t DataID = -1;
  int32_t DataType = -1;
  RadialMenuInfoType InfoType = RadialMenuInfoType::EmptyTile;
  int32_t RealmID = 0;
  std::shared_ptr<IRadialMenuTarget> MapEntity;
  library::Point2D Coord;
};

// A radial menu whose window data is not a RadialMenuData.
class RadialMenuDataError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class RadialMenu {
 public:
  virtual ~RadialMenu() = default;
  // The data the menu was opened with; null before it is set up.
  virtual std::shared_ptr<WindowUIData> WindowData() const = 0;
  // True once the menu's scene object has been destroyed.
  virtual bool IsDestroyed() const = 0;
  virtual void CloseWindow() = 0;
  // Expires when the menu object is destroyed.
  std::weak_ptr<int> Lifetime() const { return lifetime; }

 private:
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

// The scan window (scene "ScanUI", layer "RadialMenu", a world window following the map camera
// "VYK.Quillon.CameraSharedData.Map"): scans the target, starting with the logistics band the
// menu's cost came from; its buttons run their actions with the menu as context.
struct ScanUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "ScanUI";
  static constexpr const char* LAYER_NAME = "RadialMenu";
  static constexpr const char* CAMERA_SHARED_DATA_KEY = "VYK.Quillon.CameraSharedData.Map";
  ScanUIData(int32_t pRealmID, std::shared_ptr<IRadialMenuTarget> pMapEntity, std::optional<std::string> pLogisticsRef,
             RadialMenu* pFunctionContext)
      : RealmID(pRealmID), MapEntity(std::move(pMapEntity)), EntryScanLogisticsRef(std::move(pLogisticsRef)),
        FunctionContext(pFunctionContext) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const std::string CameraSharedDataKey = CAMERA_SHARED_DATA_KEY;
  int32_t RealmID;
  std::shared_ptr<IRadialMenuTarget> MapEntity;
  std::optional<std::string> EntryScanLogisticsRef;
  RadialMenu* FunctionContext;
};

}  // namespace vyk::quillon
