#pragma once
// IRallyData: a rally as its displays read it: its leader, the attacking alliance, the target
// (a player, else a raider camp's commander, else none), the two countdowns, the armies on both
// sides with their mercenaries, and the counts and power. IRallyPlayerData, IRallyAllianceData,
// IRallyDetailedArmyData and IRallyMercenaryData are its parts. The rally service implements
// them over the server's rally records.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/Point2D.h"
#include "net/messages/MarchesMessages.h"
#include "net/messages/PlayerDocumentMessages.h"

namespace vyk::quillon::army {

class IRallyAllianceData {
 public:
  virtual ~IRallyAllianceData() = default;
  virtual int64_t Id() const = 0;
  // Whether the alliance's details came with the rally.
  virtual bool IsRetrieved() const = 0;
  virtual const std::string& Name() const = 0;
  virtual const std::string& Tag() const = 0;
};

class IRallyPlayerData {
 public:
  virtual ~IRallyPlayerData() = default;
  // 0 or less: a computer-controlled player.
  virtual int64_t Id() const = 0;
  virtual library::Point2D MapLocation() const = 0;
  virtual std::shared_ptr<const IRallyAllianceData> Alliance() const = 0;
  virtual const std::string& Name() const = 0;
  virtual int32_t Avatar() const = 0;
  virtual int32_t VipRank() const = 0;
};

class IRallyMercenaryData {
 public:
  using GearMap = std::shared_ptr<const std::map<int32_t, network::servermessages::DocumentGearData>>;
  using SkillLevelMap = std::shared_ptr<const std::map<int32_t, int32_t>>;
  virtual ~IRallyMercenaryData() = default;
  virtual int32_t MercId() const = 0;
  virtual int32_t Level() const = 0;
  // Skill id to level, and gear slot to gear record.
  virtual SkillLevelMap Skills() const = 0;
  virtual GearMap Gear() const = 0;
};

class IRallyDetailedArmyData {
 public:
  virtual ~IRallyDetailedArmyData() = default;
  virtual int64_t ArmyId() const = 0;
  virtual std::shared_ptr<const IRallyPlayerData> Owner() const = 0;
  virtual const library::ElapsedTime& ArriveTime() const = 0;
  virtual library::Point2D Origin() const = 0;
  virtual int64_t Power() const = 0;
  virtual const std::vector<std::shared_ptr<const IRallyMercenaryData>>& MercArmies() const = 0;
};

class IRallyData {
 public:
  using Armies = std::vector<std::shared_ptr<const IRallyDetailedArmyData>>;
  virtual ~IRallyData() = default;
  virtual int64_t RallyId() const = 0;
  virtual std::shared_ptr<const IRallyPlayerData> Leader() const = 0;
  virtual std::shared_ptr<const IRallyAllianceData> AttackingAlliance() const = 0;
  // The attacked player's id.
  virtual int64_t TargetID() const = 0;
  virtual const network::servermessages::MarchCoord& TargetCoord() const = 0;
  virtual std::shared_ptr<const IRallyPlayerData> TargetPlayer() const = 0;
  virtual std::shared_ptr<const IRallyPlayerData> TargetRaider() const = 0;
  virtual const library::ElapsedTime& StartTime() const = 0;
  virtual const library::ElapsedTime& AttackTime() const = 0;
  virtual const Armies& RallyArmies() const = 0;
  virtual const Armies& EnemyArmies() const = 0;
  virtual int32_t rallyMercCount() const = 0;
  virtual int32_t enemyMercCount() const = 0;
  virtual int64_t power() const = 0;
};

}  // namespace vyk::quillon::army
