#pragma once
// The client's read-only record of one march the server reported (IArmyData), its record
// classes by intent, and the factory that picks the class (ArmyDataFactory).
//
// Guarantees:
//   - A record never changes its journey, cells or times after it is built. A newer server
//     record of the same march makes a new record; the old one is marked Invalid
//     (InvalidateData), and an Invalid record never becomes Valid again. The only other
//     changes a record accepts are RetrieveTarget (reinforcement and player attack) and the
//     reference base cell (SetPlayerBaseLocation) of the player's own records.
//   - The countdown runs on the client's clock from the moment the record is built, seeded
//     with the remaining milliseconds the server sent, clamped into [0, total]. A journey of
//     total 0 reads as finished (fraction 1).
//   - CurrentLocation is the destination for the arrived, waiting, gathering and staying
//     statuses; for the others it moves from start to destination with the elapsed fraction,
//     recomputed on every call.
//   - The factory answers null for the intents that have no record (Standard, Scout, Supply,
//     and numbers this build does not know); an Attack with no target, or a target of id -1,
//     is a raider attack.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Time.h"
#include "app/services/GenericPlayerData.h"
#include "core/Point2D.h"
#include "core/TypeName.h"
#include "records/Obtainable.h"
#include "data/core/NewMercenaryData.h"
#include "net/messages/MarchesMessages.h"

namespace vyk::quillon::army {

using network::servermessages::ArmyJourneyStatus;
using network::servermessages::DetailedArmyData;
using network::servermessages::DetailedMercenaryData;
using network::servermessages::DetailedRaiderData;
using network::servermessages::MarchIntent;

enum class ArmyDataStatus : int32_t { Valid = 0, Invalid = 1 };

// Two floats, in cells.
struct MapVector {
  float x = 0.0F;
  float y = 0.0F;
  friend bool operator==(const MapVector&, const MapVector&) = default;
};

class IArmyData {
 public:
  virtual ~IArmyData() = default;
  virtual ArmyDataStatus DataStatus() const = 0;
  virtual int64_t ArmyId() const = 0;
  virtual bool IsOwnedByPlayer() const = 0;
  virtual bool IsReturning() const = 0;
  virtual const std::shared_ptr<GenericPlayerData>& Owner() const = 0;
  virtual const std::optional<std::vector<DetailedMercenaryData>>& DeprecatedMercenaryData() const = 0;
  // Null when the march carried no army.
  virtual const std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>>& MercenaryData() const = 0;
  virtual ArmyJourneyStatus JourneyStatus() const = 0;
  virtual library::Point2D FromLocation() const = 0;
  virtual library::Point2D ToLocation() const = 0;
  virtual MapVector CurrentLocation() const = 0;
  virtual MapVector Direction() const = 0;
  virtual const library::ElapsedTime& ElapsedTime() const = 0;
};

class IReinforcementArmyData : public virtual IArmyData {
 public:
  virtual const std::shared_ptr<GenericPlayerData>& Target() const = 0;
};
class IAttackPlayerArmyData : public virtual IArmyData {
 public:
  virtual const std::shared_ptr<GenericPlayerData>& Target() const = 0;
};
class IAttackRaiderArmyData : public virtual IArmyData {
 public:
  virtual const std::shared_ptr<DetailedRaiderData>& Target() const = 0;
};
class IResourceGatheringArmyData : public virtual IArmyData {
 public:
  virtual const data::ResourceAmount& Amount() const = 0;
};
class IStationaryArmyData : public virtual IArmyData {};
class IRallyArmyData : public virtual IArmyData {};
class IAttackRelicCity : public virtual IArmyData {};
// No record class implements it; readers may still select by it.
class IMercRescueArmyData : public virtual IArmyData {};

class ArmyData : public virtual IArmyData {
 public:
  ArmyData(const DetailedArmyData& pDetailedArmyData, bool pIsOwned, library::Point2D pPlayerBaseLocation,
           library::ITime& pTime = library::Time::Default());

  ArmyDataStatus DataStatus() const override { return dataStatus; }
  int64_t ArmyId() const override { return armyId; }
  bool IsOwnedByPlayer() const override { return isOwnedByPlayer; }
  bool IsReturning() const override;
  const std::shared_ptr<GenericPlayerData>& Owner() const override { return owner; }
  const std::optional<std::vector<DetailedMercenaryData>>& DeprecatedMercenaryData() const override {
    return deprecatedMercenaryData;
  }
  const std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>>& MercenaryData() const override {
    return mercenaryData;
  }
  ArmyJourneyStatus JourneyStatus() const override { return journeyStatus; }
  library::Point2D FromLocation() const override { return fromLocation; }
  library::Point2D ToLocation() const override { return toLocation; }
  MapVector CurrentLocation() const override;
  MapVector Direction() const override;
  const library::ElapsedTime& ElapsedTime() const override { return elapsedTime; }

  MarchIntent Intent() const { return intent; }
  library::Point2D PlayerBaseLocation() const { return playerBaseLocation; }
  void SetPlayerBaseLocation(library::Point2D pLocation) { playerBaseLocation = pLocation; }
  void InvalidateData() { dataStatus = ArmyDataStatus::Invalid; }

 private:
  ArmyDataStatus dataStatus = ArmyDataStatus::Valid;
  int64_t armyId = 0;
  bool isOwnedByPlayer = false;
  std::shared_ptr<GenericPlayerData> owner;
  std::optional<std::vector<DetailedMercenaryData>> deprecatedMercenaryData;
  std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>> mercenaryData;
  ArmyJourneyStatus journeyStatus = ArmyJourneyStatus::Pending;
  library::Point2D fromLocation;
  library::Point2D toLocation;
  library::ElapsedTime elapsedTime;
  MarchIntent intent = MarchIntent::Standard;
  library::Point2D playerBaseLocation;
};

// A record class whose target is the server record's player target.
template <class Interface>
class PlayerTargetArmyData final : public ArmyData, public Interface {
 public:
  PlayerTargetArmyData(const DetailedArmyData& pData, bool pIsOwned, library::Point2D pBase,
                       library::ITime& pTime = library::Time::Default())
      : ArmyData(pData, pIsOwned, pBase, pTime), target(pData.Target) {}
  const std::shared_ptr<GenericPlayerData>& Target() const override { return target; }
  // Fills in a target learned later (from a player scan).
  void RetrieveTarget(std::shared_ptr<GenericPlayerData> pTarget) { target = std::move(pTarget); }

 private:
  std::shared_ptr<GenericPlayerData> target;
};
using ReinforcementArmyData = PlayerTargetArmyData<IReinforcementArmyData>;
using AttackPlayerArmyData = PlayerTargetArmyData<IAttackPlayerArmyData>;

class AttackRaiderArmyData final : public ArmyData, public IAttackRaiderArmyData {
 public:
  AttackRaiderArmyData(const DetailedArmyData& pData, bool pIsOwned, library::Point2D pBase,
                       library::ITime& pTime = library::Time::Default())
      : ArmyData(pData, pIsOwned, pBase, pTime), target(pData.Raider) {}
  const std::shared_ptr<DetailedRaiderData>& Target() const override { return target; }

 private:
  std::shared_ptr<DetailedRaiderData> target;
};

class ResourceGatheringArmyData final : public ArmyData, public IResourceGatheringArmyData {
 public:
  ResourceGatheringArmyData(const DetailedArmyData& pData, bool pIsOwned, library::Point2D pBase,
                            library::ITime& pTime = library::Time::Default())
      : ArmyData(pData, pIsOwned, pBase, pTime), amount(pData.GatheredResources) {}
  const data::ResourceAmount& Amount() const override { return amount; }

 private:
  data::ResourceAmount amount;
};

// A record class that adds nothing but its interface.
template <class Interface, int Tag>
class PlainArmyData final : public ArmyData, public Interface {
 public:
  using ArmyData::ArmyData;
};
using StationaryArmyData = PlainArmyData<IStationaryArmyData, 0>;
using MercRescueArmyData = PlainArmyData<IStationaryArmyData, 1>;
using RallyArmyData = PlainArmyData<IRallyArmyData, 0>;
using AttackRelicCityData = PlainArmyData<IAttackRelicCity, 0>;

class ArmyDataFactory {
 public:
  static constexpr int64_t DEFAULT_NPC_ID = -1;
  ArmyDataFactory() = delete;
  static std::shared_ptr<ArmyData> CreateData(const DetailedArmyData& pDetailedArmyData, bool pIsOwned,
                                              library::Point2D pPlayerBaseLocation,
                                              library::ITime& pTime = library::Time::Default());
};

}  // namespace vyk::quillon::army
