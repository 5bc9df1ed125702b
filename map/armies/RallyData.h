#pragma once
// RallyData: the read-only record of one rally mirrored from the server, rebuilt whole from
// each server rally record (the rally service replaces the old record of the same id).
//
//   - The leader's march is the first march whose owner is the leader; without it the leader
//     has the empty name at (0, 0) and a departed rally has no attack countdown.
//   - A pending rally counts down its gathering time (creation to departure, from the server
//     clock at construction, then on the given time source); a departed one has a finished
//     gathering time and counts down the leader's march.
//   - Only the mercenaries of each march owner's own army count; enemy armies are always empty.
//   - LazyLoadPlayerInfo is the only writer after construction: the leader's profile (and its
//     alliance's scan), a basic scan of the target tile, and then the target: a raider (owner
//     id 0 or less), a relic city (no target), or a player with its profile. A profile or scan
//     that fails ends that step with what was loaded; the returned task always completes.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "core/Point2D.h"
#include "net/messages/MarchesMessages.h"
#include "net/messages/ProfilesMessages.h"
#include "net/messages/RalliesMessages.h"

namespace vyk::quillon {

class IScanData;
class IScanManager;
class IUserProfileManager;

namespace servertime {
class IServerTimeManager;
}

class IRallyAllianceData {
 public:
  virtual ~IRallyAllianceData() = default;
  virtual int64_t Id() const = 0;
  virtual bool IsRetrieved() const = 0;
  virtual const std::string& Name() const = 0;
  virtual const std::string& Tag() const = 0;
  virtual int32_t BannerId() const = 0;
  virtual int32_t BannerColor() const = 0;
  // From an alliance scan: "Name" and "Tag" of "BasicInfo", "BannerId" and "BannerColor" of
  // "BannerInfo".
  virtual void RetrieveProfile(const IScanData& pScanData) = 0;
};

class IRallyPlayerData {
 public:
  virtual ~IRallyPlayerData() = default;
  virtual int64_t Id() const = 0;
  virtual library::Point2D MapLocation() const = 0;
  virtual const std::shared_ptr<IRallyAllianceData>& Alliance() const = 0;
  virtual bool IsRetrieved() const = 0;
  virtual const std::string& Name() const = 0;
  virtual int32_t Avatar() const = 0;
  virtual int32_t VipRank() const = 0;
  virtual void RetrieveProfile(const network::servermessages::PlayerProfileData& pProfile) = 0;
};

class IRallyMercenaryData {
 public:
  using Gear = library::OrderedMap<int32_t, network::servermessages::DocumentGearData>;
  virtual ~IRallyMercenaryData() = default;
  virtual int32_t MercId() const = 0;
  virtual int32_t Level() const = 0;
  // Absent when the server record carried no details.
  virtual const std::optional<std::map<int32_t, int32_t>>& Skills() const = 0;
  virtual const std::shared_ptr<const Gear>& GearBySlot() const = 0;
  virtual bool isValid() const = 0;
};

class IRallyDetailedArmyData {
 public:
  using Mercenaries = std::vector<std::shared_ptr<IRallyMercenaryData>>;
  virtual ~IRallyDetailedArmyData() = default;
  virtual int64_t ArmyId() const = 0;
  virtual const std::shared_ptr<IRallyPlayerData>& Owner() const = 0;
  virtual const library::ElapsedTime& ArriveTime() const = 0;
  virtual library::Point2D Origin() const = 0;
  virtual int64_t Power() const = 0;
  virtual const Mercenaries& MercArmies() const = 0;
  // Origin + (destination - origin) x the arrival countdown's elapsed fraction in [0, 1].
  virtual std::pair<float, float> GetCurrentCoord() const = 0;
};

class IRallyData {
 public:
  using Armies = std::vector<std::shared_ptr<IRallyDetailedArmyData>>;
  using LoadTask = library::ITask<void>;
  virtual ~IRallyData() = default;
  virtual int64_t RallyId() const = 0;
  virtual const std::shared_ptr<IRallyPlayerData>& Leader() const = 0;
  virtual const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const = 0;
  virtual int64_t TargetID() const = 0;
  virtual const network::servermessages::MarchCoord& TargetCoord() const = 0;
  virtual const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const = 0;
  virtual const std::shared_ptr<IRallyPlayerData>& TargetRaider() const = 0;
  virtual const library::ElapsedTime& StartTime() const = 0;
  // Absent while the rally is pending.
  virtual const std::optional<library::ElapsedTime>& AttackTime() const = 0;
  virtual const Armies& RallyArmies() const = 0;
  virtual const Armies& EnemyArmies() const = 0;
  virtual int32_t rallyMercCount() const = 0;
  virtual int32_t enemyMercCount() const = 0;
  virtual int64_t power() const = 0;
  virtual std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner& pTaskRunner,
                                                       std::shared_ptr<IUserProfileManager> pUserProfileManager,
                                                       std::shared_ptr<IScanManager> pScanManager, int32_t pRealmId) = 0;
};

namespace rally {

class RallyAllianceData final : public IRallyAllianceData {
 public:
  explicit RallyAllianceData(int64_t pId) : id(pId) {}
  int64_t Id() const override { return id; }
  bool IsRetrieved() const override { return retrieved; }
  const std::string& Name() const override { return name; }
  const std::string& Tag() const override { return tag; }
  int32_t BannerId() const override { return bannerId; }
  int32_t BannerColor() const override { return bannerColor; }
  void RetrieveProfile(const IScanData& pScanData) override;
  // From an alliance's name, tag, banner and colour ids.
  void RetrieveProfile(std::string pName, std::string pTag, int32_t pBannerId, int32_t pColorId);

 private:
  int64_t id;
  bool retrieved = false;
  std::string name = "<Alliance>";
  std::string tag = "<TAG>";
  int32_t bannerId = 0;
  int32_t bannerColor = 0;
};

class RallyPlayerData final : public IRallyPlayerData {
 public:
  RallyPlayerData(int64_t pId, library::SerializablePoint2D pMapLocation, std::shared_ptr<IRallyAllianceData> pAlliance,
                  std::string pName);
  int64_t Id() const override { return id; }
  library::Point2D MapLocation() const override { return location; }
  const std::shared_ptr<IRallyAllianceData>& Alliance() const override { return alliance; }
  bool IsRetrieved() const override { return retrieved; }
  const std::string& Name() const override { return name; }
  int32_t Avatar() const override { return avatar; }
  int32_t VipRank() const override { return vipRank; }
  void RetrieveProfile(const network::servermessages::PlayerProfileData& pProfile) override;

 private:
  int64_t id;
  library::Point2D location;
  std::shared_ptr<IRallyAllianceData> alliance;
  bool retrieved = false;
  std::string name;
  int32_t avatar = 0;
  int32_t vipRank = 0;
};

class RallyMercenaryData final : public IRallyMercenaryData {
 public:
  explicit RallyMercenaryData(const network::servermessages::MarchingMercenaryData& pData);
  int32_t MercId() const override { return mercId; }
  int32_t Level() const override { return level; }
  const std::optional<std::map<int32_t, int32_t>>& Skills() const override { return skills; }
  const std::shared_ptr<const Gear>& GearBySlot() const override { return gear; }
  bool isValid() const override { return valid; }

 private:
  int32_t mercId = 0;
  int32_t level = 0;
  std::optional<std::map<int32_t, int32_t>> skills;
  std::shared_ptr<const Gear> gear;
  bool valid = false;
};

class RallyDetailedArmyData final : public IRallyDetailedArmyData {
 public:
  RallyDetailedArmyData(int64_t pArmyId, std::shared_ptr<IRallyPlayerData> pOwner, library::ElapsedTime pTime,
                        Mercenaries pMercArmies, library::SerializablePoint2D pOrigin,
                        library::SerializablePoint2D pDestination, int64_t pPower);
  int64_t ArmyId() const override { return armyId; }
  const std::shared_ptr<IRallyPlayerData>& Owner() const override { return owner; }
  const library::ElapsedTime& ArriveTime() const override { return arriveTime; }
  library::Point2D Origin() const override { return origin; }
  library::Point2D Destination() const { return destination; }
  int64_t Power() const override { return power; }
  const Mercenaries& MercArmies() const override { return mercArmies; }
  std::pair<float, float> GetCurrentCoord() const override;

 private:
  int64_t armyId;
  std::shared_ptr<IRallyPlayerData> owner;
  library::ElapsedTime arriveTime;
  Mercenaries mercArmies;
  library::Point2D origin;
  library::Point2D destination;
  int64_t power;
};

class RallyData final : public IRallyData, public std::enable_shared_from_this<RallyData> {
 public:
  static constexpr const char* BASIC_INFO = "BasicInfo";
  static constexpr const char* BANNER_INFO = "BannerInfo";

  RallyData(const network::servermessages::ServerRallyData& pServerData, library::ITime& pTime,
            const servertime::IServerTimeManager* pServerTimeManager);

  int64_t RallyId() const override { return rallyId; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return attackingAlliance; }
  int64_t TargetID() const override { return targetId; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return targetCoord; }
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return targetPlayer; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return targetRaider; }
  const library::ElapsedTime& StartTime() const override { return startTime; }
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attackTime; }
  const Armies& RallyArmies() const override { return rallyArmies; }
  const Armies& EnemyArmies() const override { return enemyArmies; }
  int32_t rallyMercCount() const override { return mercCount; }
  int32_t enemyMercCount() const override { return 0; }
  int64_t power() const override { return totalPower; }
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner& pTaskRunner,
                                               std::shared_ptr<IUserProfileManager> pUserProfileManager,
                                               std::shared_ptr<IScanManager> pScanManager, int32_t pRealmId) override;

 private:
  using PlayerTask = library::ITask<std::shared_ptr<IRallyPlayerData>>;
  std::shared_ptr<PlayerTask> RetrieveRallyPlayerData(library::ITaskRunner& pTaskRunner,
                                                      const std::shared_ptr<IUserProfileManager>& pProfiles,
                                                      const std::shared_ptr<IScanManager>& pScans,
                                                      std::shared_ptr<IRallyPlayerData> pPlayer);
  // Applies a basic tile scan to the target; whether the tile is a relic city.
  bool ApplyTargetScan(const IScanData& pScan);
  void ClassifyTarget(library::ITaskRunner& pTaskRunner, const std::shared_ptr<IUserProfileManager>& pProfiles,
                      const std::shared_ptr<IScanManager>& pScans, bool pIsRelicCity,
                      const std::shared_ptr<library::IDummyTask<void>>& pDone);

  int64_t rallyId;
  std::shared_ptr<IRallyPlayerData> leader;
  std::shared_ptr<IRallyAllianceData> attackingAlliance;
  int64_t targetId = 0;
  network::servermessages::MarchCoord targetCoord;
  std::shared_ptr<IRallyPlayerData> targetPlayer;
  std::shared_ptr<IRallyPlayerData> targetRaider;
  library::ElapsedTime startTime;
  std::optional<library::ElapsedTime> attackTime;
  Armies rallyArmies;
  Armies enemyArmies;
  int32_t mercCount = 0;
  int64_t totalPower = 0;
};

}  // namespace rally
}  // namespace vyk::quillon
