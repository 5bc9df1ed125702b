/*
 * Keeps the local player's alliance record and answers look-ups on it: the alliance, its members
 * by player id, and the research list. The Receive, Update and Reset methods change the stored
 * state, and the read methods only search it. "My" look-ups first resolve the local player's id
 * from the user record, then take the same path as a look-up for any player.
 * UpdateAllianceResearch discards the previous research list and builds new entries, numbering
 * them through OrderGenerator before sorting.
 */
#include "social/alliance/AllianceSharedDataInternal.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/IDataCenter.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {
constexpr const char* LOG_FILTER = "Alliance";

// The local player's id from the user record, or nothing.
std::optional<int64_t> LocalPlayerId(library::IDataCenter& pDataCenter) {
  // A missing container, a null record and a record without current user information all count as
  // an unknown player, which callers turn into null or None.
  if (!pDataCenter.FindContainer(UserSharedData::KEY)) return std::nullopt;
  auto user = pDataCenter.GetData<UserSharedData>(UserSharedData::KEY);
  if (!user || !user->CurrentUserInfo()) return std::nullopt;
  return user->CurrentUserInfo()->Id();
}
}  // namespace

RelicCityIdList AllianceSharedData::GetOwnedRelicCities(library::IDataCenter& pDataCenter) {
  if (!pDataCenter.FindContainer(KEY)) return {};
  const auto record = pDataCenter.GetData<AllianceSharedData>(KEY);
  const auto info = record ? record->MyAllianceInfo() : nullptr;
  if (!info || !info->OwnedRelicCityIds) return {};
  // Returns a copy, so the caller's list does not follow later changes to the alliance
  // information.
  return *info->OwnedRelicCityIds;
}

// Counts upwards from the last number handed out, so numbers never repeat between two Clear calls.
// With 0 and 2 used, successive calls give 1, 3, 4.
int32_t AllianceSharedDataInternal::OrderGenerator::GetNext() {
  do {
    ++increment;
  } while (std::find(usedList.begin(), usedList.end(), increment) != usedList.end());
  return increment;
}

std::shared_ptr<AllianceMemberInfo> AllianceSharedDataInternal::GetMyMemberInfo(library::IDataCenter& pDataCenter) const {
  auto id = LocalPlayerId(pDataCenter);
  return id ? GetMemberInfo(*id) : nullptr;
}

std::shared_ptr<AllianceMemberInfo> AllianceSharedDataInternal::GetMemberInfo(int64_t pPlayerId) const {
  auto it = myAllianceMemberInfo.find(pPlayerId);
  return it == myAllianceMemberInfo.end() ? nullptr : it->second;
}

AllianceMemberRank AllianceSharedDataInternal::GetMyRank(library::IDataCenter& pDataCenter) const {
  auto id = LocalPlayerId(pDataCenter);
  return id ? GetMemberRank(*id) : AllianceMemberRank::None;
}

AllianceMemberRank AllianceSharedDataInternal::GetMemberRank(int64_t pPlayerId) const {
  auto member = GetMemberInfo(pPlayerId);
  return member ? static_cast<AllianceMemberRank>(member->Rank) : AllianceMemberRank::None;
}

std::shared_ptr<AllianceResearchData> AllianceSharedDataInternal::GetAllianceResearch(int32_t pResearchId) const {
  for (const auto& research : allianceResearchList) {
    if (research->Id == pResearchId) return research;
  }
  return nullptr;
}

// Drops the alliance and its members without invoking OnAllianceInfoChangedEvent; the research
// list is left as it is.
void AllianceSharedDataInternal::ResetMyAllianceInfo() {
  myAllianceId = -1;
  myAllianceInfo.reset();
  myAllianceMemberInfo.clear();
}

void AllianceSharedDataInternal::ReceiveMyAllianceInfo(std::shared_ptr<AllianceInfo> pInfo) {
  if (!pInfo || pInfo->AllianceId <= 0) return;
  myAllianceId = pInfo->AllianceId;
  myAllianceInfo = std::move(pInfo);
  // The event comes after both fields are set, so a listener that reads the record back already
  // sees the new alliance.
  if (OnAllianceInfoChangedEvent) OnAllianceInfoChangedEvent(myAllianceInfo);
}

void AllianceSharedDataInternal::ReceiveMyAllianceMemberInfo(std::shared_ptr<AllianceMemberInfo> pMember) {
  if (!pMember) return;
  // The id is read before the pointer is moved from; within one call the order of evaluating the
  // arguments is not fixed.
  const int64_t id = pMember->UserId;
  myAllianceMemberInfo.insert_or_assign(id, std::move(pMember));
}

void AllianceSharedDataInternal::UpdateMemberRank(int64_t pPlayerId, int32_t pRank) {
  auto it = myAllianceMemberInfo.find(pPlayerId);
  if (it == myAllianceMemberInfo.end()) return;
  // The rank is changed on a copy that then replaces the map entry, so anyone still holding the
  // earlier member object keeps the old rank.
  auto copy = std::make_shared<AllianceMemberInfo>(*it->second);
  copy->Rank = pRank;
  it->second = std::move(copy);
}

void AllianceSharedDataInternal::UpdateAllianceResearch(
    const network::servermessages::AllianceResearchServerData& pResearchData, const IGameData* pGameData) {
  allianceResearchList.clear();
  ResearchIds.clear();
  if (pGameData && pGameData->Alliance()) pGameData->Alliance()->GetAllianceResearchIDs(ResearchIds);
  keyValueReversedOrderDictionary.clear();
  // Restarts numbering at 0. Every server number must be marked used before the first GetNext
  // below, or a generated number could collide with one read later.
  orderGenerator.Clear();
  if (pResearchData.Order) {
    for (const auto& [order, researchId] : *pResearchData.Order) {
      // The server maps order to research; this inverts it, so the loop below can look up a number
      // by research id.
      if (!keyValueReversedOrderDictionary.try_emplace(researchId, order).second) {
        Debug::LogWarning(LOG_FILTER, fmt::format("The research order names research {} twice; order {} is kept, {} "
                                                  "is ignored.",
                                                  researchId, keyValueReversedOrderDictionary[researchId], order));
      }
      orderGenerator.SetUsed(order);
    }
  }
  for (int32_t id : ResearchIds) {
    auto research = std::make_shared<AllianceResearchData>();
    research->Id = id;
    if (pResearchData.Items) {
      if (auto it = pResearchData.Items->find(id); it != pResearchData.Items->end()) {
        research->Level = it->second.Level;
        if (it->second.Contributions) research->Points = *it->second.Contributions;
      }
    }
    auto order = keyValueReversedOrderDictionary.find(id);
    // Example: with server orders 0 for research 7 and 2 for research 9, and table order 7, 8, 9,
    // 10, research 8 gets 1 and 10 gets 3. The sorted list is then 10, 9, 8, 7.
    research->SortOrder = order != keyValueReversedOrderDictionary.end() ? order->second : orderGenerator.GetNext();
    allianceResearchList.push_back(std::move(research));
  }
  std::stable_sort(allianceResearchList.begin(), allianceResearchList.end(),
                   [](const auto& a, const auto& b) { return a->SortOrder > b->SortOrder; });
}

}  // namespace vyk::quillon
