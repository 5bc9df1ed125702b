#pragma once
// The radar's records: one per tracked deployment (a rally, an attack, a reinforcement, a scout,
// an occupation, a resource or raider attack, a returning army or scout), each with the players,
// units and commander involved and its countdowns, and the location records of the locate list.
// They are the element types of the radar record's lists (RadarSharedData); nothing in the
// client fills those lists today.
//
// Guarantees:
//   - A countdown (RadarTimeData) ends at the real-time clock's reading at creation plus the
//     remaining seconds; it reads max(0, end - now) and is expired only strictly after its end.
//   - Each deployment record expires with the countdown the record kind names: a rally with its
//     attack time, a resource attack with its collection (not its arrival), an occupation never.
//   - The prefix text id of a time kind outside the ten kinds is empty.
//
// Plain records: nothing is shared or locked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/runtime/Time.h"
#include "core/Point2D.h"
#include "data/text/GameTextID.h"
#include "map/model/RadarRecords.h"

namespace vyk::quillon {

using map::RadarHeroData;
using map::RadarUnitData;

struct RadarCommanderData {
  int32_t ID = 0;
  std::string Name;
  int32_t Level = 0;
  std::vector<RadarHeroData> Heroes;
};

// A countdown on the real-time clock, in seconds.
class RadarTimeData {
 public:
  using RadarTimeType = quillon::RadarTimeType;

  RadarTimeData() = default;
  RadarTimeData(float pTotalTime, float pTimeRemaining, RadarTimeType pType,
                library::ITime& pTime = library::Time::Default());

  float GetCurrentTime() const { return time->RealTime(); }
  float GetCurrentRemainingTime() const;
  bool IsExpired() const { return EndTimestamp < GetCurrentTime(); }

  float TotalTime = 0;
  float EndTimestamp = 0;
  std::string TimePrefixTextID;

 private:
  library::ITime* time = &library::Time::Default();
};

struct RadarPlayerData {
  RadarPlayerData() = default;
  RadarPlayerData(int64_t pId, std::string pName, int32_t pVip, int64_t pAllianceId, std::string pAllianceName,
                  int32_t pAllianceFlagId, int32_t pRank, int64_t pPower, library::Point2D pCoord)
      : ID(pId), Name(std::move(pName)), VIP(pVip), AllianceID(pAllianceId), AllianceName(std::move(pAllianceName)),
        AllianceFlagID(pAllianceFlagId), Rank(pRank), Power(pPower), Coord(pCoord) {}

  int64_t ID = 0;
  std::string Name;
  int32_t VIP = 0;
  int64_t AllianceID = 0;
  std::string AllianceName;
  int32_t AllianceFlagID = 0;
  int32_t Rank = 0;
  int64_t Power = 0;
  library::Point2D Coord;
};

struct RadarRallyArmyData {
  int64_t ID = 0;
  RadarPlayerData Player;
  std::vector<RadarUnitData> Units;
  RadarTimeData JoinTime;
};

struct RadarTileLocationData {
  int32_t LocationID = 0;
  library::Point2D Coord;
};

struct RadarLocationData {
  RadarTileLocationData TileLocation;
};

// The base of every deployment record.
class RadarBaseData {
 public:
  enum class RadarDataType : int32_t {
    Rally = 0, Attack = 1, Reenforce = 2, Scout = 3, OccupyEmpty = 4, AttackResource = 5, AttackNPC = 6,
    ReturningArmy = 7, ReturningScout = 8
  };
  enum class RadarDataListType : int32_t { Incoming = 0, Outgoing = 1 };

  RadarBaseData(int64_t pId, RadarDataType pType) : UniqueID(pId), type(pType) {}
  virtual ~RadarBaseData() = default;

  virtual bool IsExpired() const { return false; }
  RadarDataType GetItemType() const { return type; }
  void SetListType(RadarDataListType pType) { listType = pType; }

  // The record as record class T, or none when it is of another class.
  template <class T>
  T* Cast() {
    return dynamic_cast<T*>(this);
  }
  template <class T>
  const T* Cast() const {
    return dynamic_cast<const T*>(this);
  }

  int64_t UniqueID = 0;
  RadarDataType type;
  RadarDataListType listType = RadarDataListType::Incoming;
};

class RadarRallyData final : public RadarBaseData {
 public:
  RadarRallyData(int64_t pId, RadarPlayerData pAttackingPlayer, RadarPlayerData pDefendingPlayer,
                 std::vector<RadarRallyArmyData> pRallyArmies, int32_t pJoinMax, RadarCommanderData pCommander,
                 int32_t pTotalBonus, float pLastHelpRequestTimestamp, RadarTimeData pRallyDepartTime,
                 RadarTimeData pRallyAttackTime)
      : RadarBaseData(pId, RadarDataType::Rally), AttackingPlayer(std::move(pAttackingPlayer)),
        DefendingPlayer(std::move(pDefendingPlayer)), RallyArmies(std::move(pRallyArmies)), JoinMax(pJoinMax),
        Commander(std::move(pCommander)), TotalBonus(pTotalBonus), LastHelpRequestTimestamp(pLastHelpRequestTimestamp),
        RallyDepartTime(std::move(pRallyDepartTime)), RallyAttackTime(std::move(pRallyAttackTime)) {}
  bool IsExpired() const override { return RallyAttackTime.IsExpired(); }

  RadarPlayerData AttackingPlayer;
  RadarPlayerData DefendingPlayer;
  std::vector<RadarRallyArmyData> RallyArmies;
  int32_t JoinMax = 0;
  RadarCommanderData Commander;
  int32_t TotalBonus = 0;
  float LastHelpRequestTimestamp = 0;
  RadarTimeData RallyDepartTime;
  RadarTimeData RallyAttackTime;
};

class RadarAttackData final : public RadarBaseData {
 public:
  RadarAttackData(int64_t pId, RadarPlayerData pOpponent, std::vector<RadarUnitData> pUnits, RadarCommanderData pCommander,
                  int32_t pTotalBonus, RadarTimeData pArriveTime)
      : RadarBaseData(pId, RadarDataType::Attack), Opponent(std::move(pOpponent)), Units(std::move(pUnits)),
        Commander(std::move(pCommander)), TotalBonus(pTotalBonus), ArriveTime(std::move(pArriveTime)) {}
  bool IsExpired() const override { return ArriveTime.IsExpired(); }

  RadarPlayerData Opponent;
  std::vector<RadarUnitData> Units;
  RadarCommanderData Commander;
  int32_t TotalBonus = 0;
  RadarTimeData ArriveTime;
};

class RadarReenforceData final : public RadarBaseData {
 public:
  RadarReenforceData(int64_t pId, RadarPlayerData pAlly, std::vector<RadarUnitData> pUnits, RadarTimeData pArriveTime)
      : RadarBaseData(pId, RadarDataType::Reenforce), Ally(std::move(pAlly)), Units(std::move(pUnits)),
        ArriveTime(std::move(pArriveTime)) {}
  bool IsExpired() const override { return ArriveTime.IsExpired(); }

  RadarPlayerData Ally;
  std::vector<RadarUnitData> Units;
  RadarTimeData ArriveTime;
};

class RadarScoutData final : public RadarBaseData {
 public:
  RadarScoutData(int64_t pId, RadarPlayerData pOpponent, RadarTimeData pArriveTime)
      : RadarBaseData(pId, RadarDataType::Scout), Opponent(std::move(pOpponent)), ArriveTime(std::move(pArriveTime)) {}
  bool IsExpired() const override { return ArriveTime.IsExpired(); }

  RadarPlayerData Opponent;
  RadarTimeData ArriveTime;
};

class RadarOccupyTileData final : public RadarBaseData {
 public:
  RadarOccupyTileData(int64_t pId, std::vector<RadarUnitData> pUnits, RadarCommanderData pCommander, int32_t pTotalBonus,
                      RadarTimeData pArriveTime, RadarTileLocationData pTileLocation)
      : RadarBaseData(pId, RadarDataType::OccupyEmpty), TileLocation(pTileLocation), Units(std::move(pUnits)),
        Commander(std::move(pCommander)), TotalBonus(pTotalBonus), ArriveTime(std::move(pArriveTime)) {}
  // An occupation never expires.
  bool IsExpired() const override { return false; }

  RadarTileLocationData TileLocation;
  std::vector<RadarUnitData> Units;
  RadarCommanderData Commander;
  int32_t TotalBonus = 0;
  RadarTimeData ArriveTime;
};

class RadarAttackResourceData final : public RadarBaseData {
 public:
  RadarAttackResourceData(int64_t pId, std::vector<RadarUnitData> pUnits, RadarCommanderData pCommander,
                          int32_t pTotalBonus, RadarTimeData pArriveTime, RadarTimeData pCollectTime,
                          RadarTileLocationData pTileLocation)
      : RadarBaseData(pId, RadarDataType::AttackResource), TileLocation(pTileLocation), Units(std::move(pUnits)),
        Commander(std::move(pCommander)), TotalBonus(pTotalBonus), ArriveTime(std::move(pArriveTime)),
        CollectTime(std::move(pCollectTime)) {}
  // Expires with the collection, not the arrival.
  bool IsExpired() const override { return CollectTime.IsExpired(); }

  RadarTileLocationData TileLocation;
  std::vector<RadarUnitData> Units;
  RadarCommanderData Commander;
  int32_t TotalBonus = 0;
  RadarTimeData ArriveTime;
  RadarTimeData CollectTime;
};

class RadarAttackNPCData final : public RadarBaseData {
 public:
  RadarAttackNPCData(int64_t pId, RadarTileLocationData pTileLocation, std::vector<RadarUnitData> pUnits,
                     RadarCommanderData pCommander, int32_t pTotalBonus, RadarTimeData pArriveTime)
      : RadarBaseData(pId, RadarDataType::AttackNPC), TileLocation(pTileLocation), Units(std::move(pUnits)),
        Commander(std::move(pCommander)), TotalBonus(pTotalBonus), ArriveTime(std::move(pArriveTime)) {}
  bool IsExpired() const override { return ArriveTime.IsExpired(); }

  RadarTileLocationData TileLocation;
  std::vector<RadarUnitData> Units;
  RadarCommanderData Commander;
  int32_t TotalBonus = 0;
  RadarTimeData ArriveTime;
};

class RadarReturningArmyData final : public RadarBaseData {
 public:
  RadarReturningArmyData(int64_t pId, std::vector<RadarUnitData> pUnits, RadarCommanderData pCommander,
                         int32_t pTotalBonus, RadarTimeData pArriveTime)
      : RadarBaseData(pId, RadarDataType::ReturningArmy), Units(std::move(pUnits)), Commander(std::move(pCommander)),
        TotalBonus(pTotalBonus), ArriveTime(std::move(pArriveTime)) {}
  bool IsExpired() const override { return ArriveTime.IsExpired(); }

  std::vector<RadarUnitData> Units;
  RadarCommanderData Commander;
  int32_t TotalBonus = 0;
  RadarTimeData ArriveTime;
};

class RadarReturningScoutData final : public RadarBaseData {
 public:
  RadarReturningScoutData(int64_t pId, RadarTimeData pArriveTime)
      : RadarBaseData(pId, RadarDataType::ReturningScout), ArriveTime(std::move(pArriveTime)) {}
  bool IsExpired() const override { return ArriveTime.IsExpired(); }

  RadarTimeData ArriveTime;
};

}  // namespace vyk::quillon
