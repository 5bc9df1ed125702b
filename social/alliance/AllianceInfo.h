#pragma once
// AllianceInfo, AllianceMemberInfo, AllianceResearchData: how the client holds an alliance, one
// of its members and its progress on one research. Plain records, shared by reference: a new
// server state puts new objects in place of the old ones, so a reader that kept an old object
// keeps the old values (only the member count changes in place on the current information).
//
// FromServer builds them from the server records: powers (sent as floats) are rounded to the
// nearest whole number, halves to the even neighbour, and saturate at the 64-bit range.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/Point2D.h"
#include "core/TypeName.h"
#include "data/text/GameTextID.h"
#include "net/messages/AlliancesMessages.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

using RelicCityIdList = std::vector<network::servermessages::RelicCityId>;

class AllianceInfo {
 public:
  AllianceInfo() = default;
  AllianceInfo(int64_t pAllianceId, std::string pTag, std::string pName, std::string pDescription, int64_t pLeaderId,
               std::string pLeaderName, int32_t pKingdomId, int32_t pBannerId, int32_t pColorId, int32_t pStyleId,
               ::vyk::quillon::RecruitType pRecruitType, int32_t pLanguageID, int32_t pLevel, int32_t pAlliancePoint,
               int32_t pMemberCount, int32_t pMaxPlayerCapacity, int64_t pAlliancePower, int64_t pPowerRequired,
               std::shared_ptr<RelicCityIdList> pOwnedRelicCityIds)
      : AllianceId(pAllianceId), Tag(std::move(pTag)), Name(std::move(pName)), Description(std::move(pDescription)),
        LeaderId(pLeaderId), LeaderName(std::move(pLeaderName)), KingdomId(pKingdomId), BannerId(pBannerId),
        ColorId(pColorId), StyleId(pStyleId), RecruitType(pRecruitType), LanguageID(pLanguageID), Level(pLevel),
        AlliancePoint(pAlliancePoint), MemberCount(pMemberCount), MaxPlayerCapacity(pMaxPlayerCapacity),
        AlliancePower(pAlliancePower), PowerRequired(pPowerRequired), OwnedRelicCityIds(std::move(pOwnedRelicCityIds)) {}

  // The client's record of a server alliance (the Part of the mapping above).
  static std::shared_ptr<AllianceInfo> FromServer(const network::servermessages::AllianceData& pData);

  void UpdateMemberCount(int32_t pCount) { MemberCount = pCount; }

  int64_t AllianceId = 0;
  std::string Tag;
  std::string Name;
  std::string Description;
  int64_t LeaderId = 0;
  std::string LeaderName;
  int32_t KingdomId = 0;
  int32_t BannerId = 0;
  int32_t ColorId = 0;
  int32_t StyleId = 0;
  ::vyk::quillon::RecruitType RecruitType = ::vyk::quillon::RecruitType::Public;
  int32_t LanguageID = 0;
  int32_t Level = 0;
  int32_t AlliancePoint = 0;
  int32_t MemberCount = 0;
  int32_t MaxPlayerCapacity = 0;
  int64_t AlliancePower = 0;
  int64_t PowerRequired = 0;
  std::shared_ptr<RelicCityIdList> OwnedRelicCityIds;
};

class AllianceMemberInfo {
 public:
  AllianceMemberInfo() = default;
  AllianceMemberInfo(int64_t pUserId, std::string pUserName, int32_t pUserIconId, library::Point2D pUserLocation,
                     int32_t pUserLevel, int32_t pUserVip, int64_t pUserPower, int64_t pUserLastLogin,
                     int32_t pUserAllianceCrystal, int32_t pRank, bool pIsPending)
      : UserId(pUserId), UserName(std::move(pUserName)), UserIconId(pUserIconId), UserLocation(pUserLocation),
        UserLevel(pUserLevel), UserVip(pUserVip), UserPower(pUserPower), UserLastLogin(pUserLastLogin),
        UserAllianceCrystal(pUserAllianceCrystal), Rank(pRank), IsPending(pIsPending) {}

  // The member record of a server member; pUserId overrides the record's own id when given.
  static std::shared_ptr<AllianceMemberInfo> FromServer(const network::servermessages::AllianceMemberData& pData,
                                                        std::optional<int64_t> pUserId = std::nullopt);

  int64_t UserId = 0;
  std::string UserName;
  int32_t UserIconId = 0;
  library::Point2D UserLocation;
  int32_t UserLevel = 0;
  int32_t UserVip = 0;
  int64_t UserPower = 0;
  int64_t UserLastLogin = 0;
  int32_t UserAllianceCrystal = 0;
  int32_t Rank = 0;
  bool IsPending = false;
};

class AllianceResearchData {
 public:
  int32_t Id = 0;
  int32_t Level = 0;
  // Points toward each cost entry of the level being researched; absent when none were given.
  std::optional<library::OrderedMap<int32_t, int64_t>> Points;
  int32_t SortOrder = 0;

  int64_t GetTotalPoints() const;
  int64_t GetPointsForIndex(int32_t pIndex) const;
};

VYK_TYPE_NAME(AllianceInfo, "VYK.Quillon.AllianceInfo")
VYK_TYPE_NAME(AllianceMemberInfo, "VYK.Quillon.AllianceMemberInfo")
VYK_TYPE_NAME(RecruitType, "VYK.Quillon.Network.ServerMessages.RecruitType")

// Rounds a server power (a float or double) as the records above do.
int64_t RoundPower(double pPower);

}  // namespace vyk::quillon
