/*
 * Builds a rally record from the server's rally data and later fills in the names, avatars and
 * banners that the data lacks. The constructor works out the countdowns, the joined armies and the
 * totals at once, with unretrieved players and alliances as placeholders. LazyLoadPlayerInfo then
 * runs in a fixed order: leader profile, scan of the target tile, classification of the target,
 * since the scan can change who owns the target. The load steps hold the rally only weakly, so a
 * load does not keep it alive, and the task still completes when a step finds it gone.
 */
#include "map/armies/RallyData.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "map/armies/IScanManager.h"
#include "net/startup/IServerTimeManager.h"
#include "player/IUserProfileManager.h"

namespace vyk::quillon::rally {

using namespace network::servermessages;

namespace {

using Clock = servertime::IServerTimeManager::Clock;

// Negative when pTo lies before pFrom. The conversion to float is applied to the difference, so
// fractions survive: 1,500 ms gives 1.5.
float SecondsBetween(Clock::time_point pFrom, Clock::time_point pTo) {
  return std::chrono::duration<float>(pTo - pFrom).count();
}

// Without a time manager the server's milliseconds are taken as client time unchanged, with no
// correction between the two clocks.
Clock::time_point ClientTime(const servertime::IServerTimeManager* pServerTime, int64_t pEpochMs) {
  if (pServerTime) return pServerTime->GetClientTimeFromServerEpoch(pEpochMs);
  return Clock::time_point(std::chrono::milliseconds(pEpochMs));
}

// A march without a coordinate yields a default point, so callers need no null check of their own.
library::SerializablePoint2D CellOf(const std::shared_ptr<MarchCoord>& pCoord) {
  return pCoord ? pCoord->Coord : library::SerializablePoint2D();
}

// Between start and completion, or finished when the march takes no time.
library::ElapsedTime Countdown(const servertime::IServerTimeManager* pServerTime, int64_t pStartMs, int64_t pEndMs,
                               Clock::time_point pNow, library::ITime& pTime) {
  const auto start = ClientTime(pServerTime, pStartMs);
  const auto end = ClientTime(pServerTime, pEndMs);
  const float total = SecondsBetween(start, end);
  // The arguments are the total and the remaining seconds. A march from second 10 to second 40,
  // seen at second 25, gives 30 and 15. A zero or negative span becomes 1 and 0, which keeps the
  // total above zero.
  if (total > 0) return library::ElapsedTime(total, SecondsBetween(pNow, end), pTime);
  return library::ElapsedTime(1.0F, 0.0F, pTime);
}

// The result points into pData.Marches, so it is valid only while the server record lives. It is
// null when the leader has no march in the list, and callers must check for that.
const MarchData* LeaderMarch(const ServerRallyData& pData) {
  if (!pData.Marches) return nullptr;
  for (const auto& march : *pData.Marches) {
    if (march.UserId == pData.LeaderId) return &march;
  }
  return nullptr;
}

library::ElapsedTime GatheringTime(const ServerRallyData& pData, const servertime::IServerTimeManager* pServerTime,
                                   Clock::time_point pNow, library::ITime& pTime) {
  // Gathering is over in every state but Pending, so the departure time is then ignored. While
  // pending, a rally created at second 0 that departs at second 300 has 180 of 300 seconds left at
  // second 120.
  if (pData.State != RallyState::Pending) return library::ElapsedTime(1.0F, 0.0F, pTime);
  const auto created = ClientTime(pServerTime, pData.CreationTime);
  const auto departs = ClientTime(pServerTime, pData.DepartureTime);
  return library::ElapsedTime(SecondsBetween(created, departs), SecondsBetween(pNow, departs), pTime);
}

}  // namespace

// --- companions ---

void RallyAllianceData::RetrieveProfile(const IScanData& pScanData) {
  // Reads from both sections, so the scan has to be requested with BASIC_INFO and BANNER_INFO, as
  // RetrieveRallyPlayerData does.
  name = pScanData.GetData<std::string>(RallyData::BASIC_INFO, "Name");
  tag = pScanData.GetData<std::string>(RallyData::BASIC_INFO, "Tag");
  bannerId = pScanData.GetData<int32_t>(RallyData::BANNER_INFO, "BannerId");
  bannerColor = pScanData.GetData<int32_t>(RallyData::BANNER_INFO, "BannerColor");
  retrieved = true;
}

void RallyAllianceData::RetrieveProfile(std::string pName, std::string pTag, int32_t pBannerId, int32_t pColorId) {
  name = std::move(pName);
  tag = std::move(pTag);
  bannerId = pBannerId;
  bannerColor = pColorId;
  retrieved = true;
}

RallyPlayerData::RallyPlayerData(int64_t pId, library::SerializablePoint2D pMapLocation,
                                 std::shared_ptr<IRallyAllianceData> pAlliance, std::string pName)
    : id(pId), location(pMapLocation.x, pMapLocation.y), alliance(std::move(pAlliance)), name(std::move(pName)) {}

// Replaces the name given at construction; the id, location and alliance stay as they were.
void RallyPlayerData::RetrieveProfile(const PlayerProfileData& pProfile) {
  retrieved = true;
  name = pProfile.Name;
  avatar = pProfile.Avatar;
  vipRank = pProfile.VipRank;
}

// The gear is never null: an entry without gear gets a default one.
RallyMercenaryData::RallyMercenaryData(const MarchingMercenaryData& pData)
    : gear(std::make_shared<const Gear>(pData.Gear.value_or(Gear()))), valid(pData.Mercenary != nullptr) {
  if (!valid) return;
  mercId = pData.Mercenary->Id;
  level = pData.Mercenary->Level;
  // Created before the check below, so a valid mercenary without skills has an empty map, while
  // one without mercenary data leaves before this point.
  skills.emplace();
  if (pData.Mercenary->Skills) {
    for (const auto& [skill, record] : *pData.Mercenary->Skills) (*skills)[skill] = static_cast<int32_t>(record.Level);
  }
}

RallyDetailedArmyData::RallyDetailedArmyData(int64_t pArmyId, std::shared_ptr<IRallyPlayerData> pOwner,
                                             library::ElapsedTime pTime, Mercenaries pMercArmies,
                                             library::SerializablePoint2D pOrigin,
                                             library::SerializablePoint2D pDestination, int64_t pPower)
    : armyId(pArmyId),
      owner(std::move(pOwner)),
      arriveTime(pTime),
      mercArmies(std::move(pMercArmies)),
      origin(pOrigin.x, pOrigin.y),
      destination(pDestination.x, pDestination.y),
      power(pPower) {}

std::pair<float, float> RallyDetailedArmyData::GetCurrentCoord() const {
  // The clamp keeps the army on the line between the two cells when the countdown overshoots. From
  // (100, 200) to (140, 180) at 0.25 the result is (110, 195).
  const float f = std::clamp(arriveTime.ElapsedPercentage(), 0.0F, 1.0F);
  return {static_cast<float>(origin.x) + static_cast<float>(destination.x - origin.x) * f,
          static_cast<float>(origin.y) + static_cast<float>(destination.y - origin.y) * f};
}

// --- the record ---

RallyData::RallyData(const ServerRallyData& pServerData, library::ITime& pTime,
                     const servertime::IServerTimeManager* pServerTimeManager)
    : rallyId(pServerData.RallyId),
      attackingAlliance(std::make_shared<RallyAllianceData>(pServerData.AllianceId)),
      startTime(1.0F, 0.0F, pTime) {
  // One reading of the clock serves all countdowns below, so they agree with each other.
  const auto now = Clock::now();
  const MarchData* leaderMarch = LeaderMarch(pServerData);
  // The leader shares the attackingAlliance object, so loading the leader's profile fills in the
  // attacking alliance too. Without a leader march the location is the default point and the name
  // is empty.
  leader = std::make_shared<RallyPlayerData>(pServerData.LeaderId,
                                             leaderMarch ? CellOf(leaderMarch->Origin) : library::SerializablePoint2D(),
                                             attackingAlliance, leaderMarch ? leaderMarch->PlayerName : std::string());
  startTime = GatheringTime(pServerData, pServerTimeManager, now, pTime);
  // The attack countdown follows the leader's march and stays unset while the rally is pending or
  // when that march is absent.
  if (pServerData.State != RallyState::Pending && leaderMarch) {
    const auto start = ClientTime(pServerTimeManager, leaderMarch->StartTime);
    const auto end = ClientTime(pServerTimeManager, leaderMarch->CompletionTime);
    attackTime.emplace(SecondsBetween(start, end), SecondsBetween(now, end), pTime);
  }
  if (pServerData.Marches) {
    for (const auto& march : *pServerData.Marches) {
      // A separate object from leader, even for the leader's own march, so the profile loaded for
      // the leader does not reach this owner.
      auto owner = std::make_shared<RallyPlayerData>(march.UserId, CellOf(march.Origin),
                                                     std::make_shared<RallyAllianceData>(march.AllianceId),
                                                     march.PlayerName);
      IRallyDetailedArmyData::Mercenaries mercenaries;
      if (march.Armies) {
        for (const auto& army : *march.Armies) {
          // Only the first army belonging to the march's own player is used; the search stops
          // there even if that army lists no mercenaries.
          if (army.PlayerId != march.UserId) continue;
          if (army.Mercenaries) {
            for (const auto& mercenary : *army.Mercenaries) {
              mercenaries.push_back(std::make_shared<RallyMercenaryData>(mercenary));
            }
          }
          break;
        }
      }
      mercCount += static_cast<int32_t>(mercenaries.size());
      totalPower += march.Power;
      rallyArmies.push_back(std::make_shared<RallyDetailedArmyData>(
          march.Id, std::move(owner), Countdown(pServerTimeManager, march.StartTime, march.CompletionTime, now, pTime),
          std::move(mercenaries), CellOf(march.Origin), CellOf(march.Destination), march.Power));
    }
  }
  if (pServerData.Destination) targetCoord = *pServerData.Destination;
  targetId = targetCoord.PlayerId;
}

// The task yields the same player object in every outcome handled here: no profile service, no
// profile, no alliance or scan service, or a failed request. The player then simply keeps the
// values it already had, so a caller cannot read success from completion.
std::shared_ptr<RallyData::PlayerTask> RallyData::RetrieveRallyPlayerData(
    library::ITaskRunner& pTaskRunner, const std::shared_ptr<IUserProfileManager>& pProfiles,
    const std::shared_ptr<IScanManager>& pScans, std::shared_ptr<IRallyPlayerData> pPlayer) {
  auto done = pTaskRunner.CreateDummyTask<std::shared_ptr<IRallyPlayerData>>();
  auto profile = pPlayer && pProfiles ? pProfiles->GetPlayerProfile(pPlayer->Id(), false) : nullptr;
  if (!profile) {
    done->Set(pPlayer);
    return done;
  }
  // The scan service is held weakly while the profile is pending; if it has gone by then, the
  // alliance step is skipped.
  std::weak_ptr<IScanManager> weakScans = pScans;
  profile
      ->ThenRunInMainThread([done, pPlayer, weakScans](const std::optional<PlayerProfileData>& pProfile) {
        if (!pProfile) {
          done->Set(pPlayer);
          return;
        }
        pPlayer->RetrieveProfile(*pProfile);
        const auto scans = weakScans.lock();
        const auto& alliance = pPlayer->Alliance();
        if (!alliance || !scans) {
          done->Set(pPlayer);
          return;
        }
        const std::vector<std::string> keys = {BASIC_INFO, BANNER_INFO};
        auto scan = scans->ScanAlliance(alliance->Id(), keys, false, false, "");
        scans->WaitForScanData(scan, keys, [done, pPlayer](const std::shared_ptr<IScanData>& pScan) {
          if (pPlayer->Alliance()) pPlayer->Alliance()->RetrieveProfile(*pScan);
          done->Set(pPlayer);
        });
      })
      ->RecoverInMainThreadWith([done, pPlayer](std::exception_ptr) { done->Set(pPlayer); });
  return done;
}

// Updates the target's owner from the tile scan and returns whether the tile is a relic. Values
// the scan lacks keep what the server's destination gave, and the coordinates do not change.
bool RallyData::ApplyTargetScan(const IScanData& pScan) {
  if (pScan.HasInfo(BASIC_INFO) && pScan.HasInfoLoaded(BASIC_INFO)) {
    if (pScan.HasData(BASIC_INFO, "OwnerId")) targetId = pScan.GetData<int64_t>(BASIC_INFO, "OwnerId");
    const int64_t allianceId = pScan.HasData(BASIC_INFO, "OwnerAllianceID")
                                   ? pScan.GetData<int64_t>(BASIC_INFO, "OwnerAllianceID")
                                   : targetCoord.AllianceId;
    targetCoord = MarchCoord(targetId, allianceId, targetCoord.Coord.x, targetCoord.Coord.y);
  }
  if (!pScan.HasData(BASIC_INFO, "TileType")) return false;
  std::string type = pScan.GetData<std::string>(BASIC_INFO, "TileType");
  // Lower case makes the search ignore case, so "RelicCity" and "relic" both match.
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
  return type.find("relic") != std::string::npos;
}

// Relies on ApplyTargetScan having run first when there is a scan, because it decides by the
// player id in targetCoord. Each branch completes pDone.
void RallyData::ClassifyTarget(library::ITaskRunner& pTaskRunner, const std::shared_ptr<IUserProfileManager>& pProfiles,
                               const std::shared_ptr<IScanManager>& pScans, bool pIsRelicCity,
                               const std::shared_ptr<library::IDummyTask<void>>& pDone) {
  // Tested before the relic flag, so a relic tile with player id 0 becomes a raider with the
  // default name, while one held by a player ends with neither a player nor a raider.
  if (targetCoord.PlayerId <= 0) {
    targetRaider = std::make_shared<RallyPlayerData>(targetCoord.PlayerId, targetCoord.Coord, nullptr,
                                                     GameText::Get(GameTextID::DEFAULT_NPC_LOC_ID));
    pDone->Done();
    return;
  }
  if (pIsRelicCity) {
    targetPlayer = nullptr;
    targetRaider = nullptr;
    pDone->Done();
    return;
  }
  // Alliance id 0 means no alliance here, and a null alliance makes the profile load skip the
  // alliance scan. The id serves as the name until a profile arrives: player 42 is shown as "42".
  auto alliance = targetCoord.AllianceId != 0 ? std::make_shared<RallyAllianceData>(targetCoord.AllianceId) : nullptr;
  auto target = std::make_shared<RallyPlayerData>(targetCoord.PlayerId, targetCoord.Coord, std::move(alliance),
                                                  std::to_string(targetCoord.PlayerId));
  std::weak_ptr<RallyData> weak = weak_from_this();
  RetrieveRallyPlayerData(pTaskRunner, pProfiles, pScans, std::move(target))
      ->ThenRunInMainThread([weak, pDone](const std::shared_ptr<IRallyPlayerData>& pPlayer) {
        if (auto self = weak.lock()) self->targetPlayer = pPlayer;
        pDone->Done();
      });
}

// The rally must be owned by a shared_ptr, otherwise the weak pointer is empty and the task
// completes without storing anything. The task runner is kept as a plain pointer and has to
// outlive the load.
std::shared_ptr<IRallyData::LoadTask> RallyData::LazyLoadPlayerInfo(
    library::ITaskRunner& pTaskRunner, std::shared_ptr<IUserProfileManager> pUserProfileManager,
    std::shared_ptr<IScanManager> pScanManager, int32_t pRealmId) {
  auto done = pTaskRunner.CreateDummyTask<void>();
  std::weak_ptr<RallyData> weak = weak_from_this();
  library::ITaskRunner* runner = &pTaskRunner;
  RetrieveRallyPlayerData(pTaskRunner, pUserProfileManager, pScanManager, leader)
      ->ThenRunInMainThread([weak, done, runner, pUserProfileManager, pScanManager,
                             pRealmId](const std::shared_ptr<IRallyPlayerData>& pLeader) {
        auto self = weak.lock();
        if (!self) {
          done->Done();
          return;
        }
        if (pLeader) self->leader = pLeader;
        // Without a scan service the relic question cannot be answered, so the target is
        // classified from the server's destination alone.
        if (!pScanManager) {
          self->ClassifyTarget(*runner, pUserProfileManager, pScanManager, false, done);
          return;
        }
        const std::vector<std::string> keys = {BASIC_INFO};
        const library::Point2D cell(self->targetCoord.Coord.x, self->targetCoord.Coord.y);
        auto scan = pScanManager->ScanMapTile(pRealmId, cell, keys, false, false, "");
        pScanManager->WaitForScanData(scan, keys, [weak, done, runner, pUserProfileManager,
                                                   pScanManager](const std::shared_ptr<IScanData>& pScan) {
          auto rally = weak.lock();
          if (!rally) {
            done->Done();
            return;
          }
          const bool relic = rally->ApplyTargetScan(*pScan);
          rally->ClassifyTarget(*runner, pUserProfileManager, pScanManager, relic, done);
        });
      });
  return done;
}

}  // namespace vyk::quillon::rally
