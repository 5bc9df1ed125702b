/*
 * Turns server alliance and member records into the client's own objects and reads research
 * points. Both FromServer functions build a fresh object per call and send powers through
 * RoundPower, so the two kinds of record round alike.
 */
#include "social/alliance/AllianceInfo.h"

#include "core/SaturatingCast.h"

namespace vyk::quillon {

using namespace network::servermessages;

// For example, 2.5 gives 2 and 3.5 gives 4.
int64_t RoundPower(double pPower) { return library::RoundToInt<int64_t>(pPower); }

std::shared_ptr<AllianceInfo> AllianceInfo::FromServer(const AllianceData& pData) {
  const double required = pData.Requirements ? pData.Requirements->PlayerPower : 0.0;
  std::shared_ptr<RelicCityIdList> relics;
  // A null list means that the server sent none, as opposed to an empty one.
  if (pData.OwnedRelicCityIds) relics = std::make_shared<RelicCityIdList>(*pData.OwnedRelicCityIds);
  // Arguments go by position and many are plain integers, so a swapped pair would still compile.
  return std::make_shared<AllianceInfo>(
      pData.AllianceId, pData.Tag, pData.Name, pData.Description, pData.LeaderId, pData.LeaderName, pData.RealmId,
      pData.BannerId, pData.ColorId, pData.StyleId, static_cast<::vyk::quillon::RecruitType>(pData.AllianceType),
      pData.LanguageId, pData.Level, pData.AlliancePoints, pData.MemberCount, pData.MemberCapacity,
      RoundPower(pData.AlliancePower), RoundPower(required), std::move(relics));
}

std::shared_ptr<AllianceMemberInfo> AllianceMemberInfo::FromServer(const AllianceMemberData& pData,
                                                                   std::optional<int64_t> pUserId) {
  return std::make_shared<AllianceMemberInfo>(pUserId.value_or(pData.UserId), pData.UserName, pData.UserIconId,
                                              pData.UserLocation, pData.UserLevel, pData.UserVip,
                                              RoundPower(pData.UserPower), pData.UserLastLogin,
                                              pData.UserAllianceCrystal, pData.Rank, pData.IsPending);
}

int64_t AllianceResearchData::GetTotalPoints() const {
  // Absent points total 0; entries of 300 and 200 give 500.
  int64_t total = 0;
  if (Points) {
    for (const auto& [index, points] : *Points) total += points;
  }
  return total;
}

int64_t AllianceResearchData::GetPointsForIndex(int32_t pIndex) const {
  if (!Points) return 0;
  auto it = Points->find(pIndex);
  // An index without an entry reads as 0.
  return it == Points->end() ? 0 : it->second;
}

}  // namespace vyk::quillon
