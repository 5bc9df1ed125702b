#pragma once
// IMapEntity and the kind interfaces: anything placed on the world map, as the tables, the
// selection and the windows see it. Entities are shared objects owned by the entity tables; the
// object stored under an id stays the same for the life of the id and takes newer values through
// UpdateEntity.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/Point2D.h"
#include "core/TypeName.h"
#include "map/model/MapEntityId.h"
#include "map/model/MarchIntent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace vyk::quillon::map {

class IMapEntity {
 public:
  virtual ~IMapEntity() = default;
  virtual MapEntityId Id() const = 0;
  virtual int32_t RealmId() const = 0;
  // The top-left cell (a marching army's origin).
  virtual library::Point2D Location() const = 0;
  // Where the camera centres on the entity: (x, y) with y the world z.
  virtual engine::Vector2 Focus() const = 0;
  virtual library::Point2D Size() const = 0;
  virtual bool Contains(library::Point2D pCell) const = 0;
  virtual bool IsMovingEntity() const = 0;
  // The object that shows the entity, none while it is not loaded.
  virtual engine::GameObject* SceneObject() const = 0;
};

class IAllianceDisplayData {
 public:
  virtual ~IAllianceDisplayData() = default;
  virtual int64_t Id() const = 0;
  virtual std::optional<std::string> Name() const = 0;
  virtual std::optional<std::string> Tag() const = 0;
  virtual int32_t BannerId() const = 0;
  virtual int32_t ColorId() const = 0;
};
using AllianceDisplayPtr = std::shared_ptr<const IAllianceDisplayData>;

class IMapBaseEntity : public virtual IMapEntity {
 public:
  virtual int64_t PlayerId() const = 0;
  virtual const std::string& PlayerName() const = 0;
  virtual int32_t BaseLevel() const = 0;
  virtual AllianceDisplayPtr AllianceDisplayData() const = 0;
};

class IMapMarchingArmyEntity : public virtual IMapEntity {
 public:
  virtual int64_t PlayerId() const = 0;
  virtual const std::string& PlayerName() const = 0;
  virtual int64_t ArmyId() const = 0;
  virtual int64_t RallyId() const = 0;
  virtual MarchIntent Intent() const = 0;
  virtual library::Point2D Origin() const = 0;
  virtual library::Point2D Destination() const = 0;
  virtual AllianceDisplayPtr AllianceDisplayData() const = 0;
  virtual bool IsMarkedForReturn() const = 0;
  virtual void MarkForReturn() = 0;
};

class IMapStationaryArmyEntity : public virtual IMapEntity {
 public:
  virtual int64_t PlayerId() const = 0;
  virtual const std::string& PlayerName() const = 0;
  virtual int64_t ArmyId() const = 0;
  virtual AllianceDisplayPtr AllianceDisplayData() const = 0;
};

class IMapResourceArmyInfo {
 public:
  virtual ~IMapResourceArmyInfo() = default;
  virtual int64_t ArmyId() const = 0;
  virtual int64_t PlayerId() const = 0;
  virtual const std::string& PlayerName() const = 0;
  virtual float LootingPercentage() const = 0;
  virtual float CurrentLootedAmount() const = 0;
  virtual float ExpectedLootedAmount() const = 0;
  virtual float RemainingOccupationTime() const = 0;
  virtual float TotalOccupationTime() const = 0;
};

class IMapResourceEntity : public virtual IMapEntity {
 public:
  virtual int32_t ResourceType() const = 0;
  virtual int32_t Level() const = 0;
  virtual int64_t CurrentResourceAmount() const = 0;
  virtual AllianceDisplayPtr AllianceDisplayData() const = 0;
  virtual std::shared_ptr<const IMapResourceArmyInfo> OccupyingArmyInfo() const = 0;
  virtual bool IsOccupied() const = 0;
};

class IMapNeutralArmyCampEntity : public virtual IMapEntity {
 public:
  virtual int64_t ArmyId() const = 0;
  virtual int32_t ArmyTypeId() const = 0;
  // The raiders' NPC level and health, as the map's records give them.
  virtual int32_t NpcLevel() const = 0;
  virtual float Health() const = 0;
};

class IMapRelicCityServerData {
 public:
  virtual ~IMapRelicCityServerData() = default;
  virtual int64_t ProtectedTimestamp() const = 0;
  virtual int32_t AllianceId() const = 0;
};

class IMapRelicCityEntity : public virtual IMapEntity {
 public:
  virtual int32_t RelicCityMapId() const = 0;
  virtual int32_t RelicCityReference() const = 0;
  virtual bool HasServerData() const = 0;
  virtual std::shared_ptr<const IMapRelicCityServerData> ServerData() const = 0;
};

using MapEntityPtr = std::shared_ptr<IMapEntity>;

VYK_TYPE_NAME(IMapEntity, "VYK.Quillon.Map.IMapEntity")

}  // namespace vyk::quillon::map
