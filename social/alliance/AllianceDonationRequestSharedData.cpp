/*
 * Files donation requests under a text key and answers queries that skip the expired ones.
 * UpdateDonationRequest stamps a server record with a local deadline, and the queries walk the
 * dictionary and compare that stamp with the clock at the time of the call. Nothing here announces
 * a change or drops an entry because it has expired; both are left to the owner.
 */
#include "social/alliance/AllianceDonationRequestSharedData.h"

#include <fmt/format.h>

namespace vyk::quillon {

DonationRequestData::DonationRequestData(std::shared_ptr<const ServerData> pData, float pNow) : Data(std::move(pData)) {
  // A null record leaves the other fields at their defaults.
  if (!Data) return;
  ComplexKey = CreateComplexKey(Data->UserId, Data->RequestId, Data->RequestIndex, Data->CreatedTime);
  if (Data->RequestedObtainable) {
    // Flattens the nested map into a list: {1: {7: 20, 8: 5}} becomes (1, 7, 20) and (1, 8, 5).
    for (const auto& [type, bySubType] : *Data->RequestedObtainable) {
      for (const auto& [subType, amount] : bySubType) requestedObtainables.push_back({type, subType, amount});
    }
  }
  // The server gives a duration, so the deadline counts from arrival: 30 seconds received at 100
  // give 130, and at exactly 130 the request is already expired.
  ExpireTimestamp = pNow + Data->TimeToExpire.Seconds();
}

std::string DonationRequestData::CreateComplexKey(int64_t pMemberId, int32_t pRequestId, int32_t pRequestIndex,
                                                  int64_t pCreatedTime) {
  // The separators keep neighbouring numbers apart: 1 and 23 do not read like 12 and 3.
  return fmt::format("{}:{}:{}:{}", pMemberId, pRequestId, pRequestIndex, pCreatedTime);
}

// Without a clock the time stands at 0, so a request with a positive time to expire stays
// unexpired.
AllianceDonationRequestSharedDataInternal::AllianceDonationRequestSharedDataInternal(Clock pNow)
    : now(pNow ? std::move(pNow) : Clock([] { return 0.0F; })) {}

void AllianceDonationRequestSharedDataInternal::GetAllianceDonationRequests(RequestList& pList) const {
  pList.clear();
  for (const auto& [key, request] : donationRequestDictionary) {
    if (Unexpired(*request)) pList.push_back(request);
  }
}

void AllianceDonationRequestSharedDataInternal::GetAllianceDonationRequestsForUser(int64_t pUserId,
                                                                                  RequestList& pList) const {
  pList.clear();
  for (const auto& [key, request] : donationRequestDictionary) {
    if (request->Data && request->Data->UserId == pUserId && Unexpired(*request)) pList.push_back(request);
  }
}

bool AllianceDonationRequestSharedDataInternal::HasAllianceDonationRequestForUserAtTime(int64_t pUserId,
                                                                                       int64_t pCreatedTime) const {
  for (const auto& [key, request] : donationRequestDictionary) {
    if (request->Data && request->Data->UserId == pUserId && request->Data->CreatedTime == pCreatedTime &&
        Unexpired(*request)) {
      return true;
    }
  }
  return false;
}

bool AllianceDonationRequestSharedDataInternal::UpdateDonationRequest(
    std::shared_ptr<const DonationRequestData::ServerData> pServerData) {
  if (!pServerData) return false;
  auto request = std::make_shared<const DonationRequestData>(std::move(pServerData), now());
  const bool existed = donationRequestDictionary.contains(request->ComplexKey);
  // Copied before the pointer is moved in the next call, so the key does not depend on who owns
  // the request by then.
  const std::string key = request->ComplexKey;
  donationRequestDictionary.insert_or_assign(key, std::move(request));
  return existed;
}

void AllianceDonationRequestSharedDataInternal::RemoveDonationRequest(int64_t pMemberId, int32_t pRequestId,
                                                                      int32_t pRequestIndex, int64_t pCreatedTime) {
  donationRequestDictionary.erase(DonationRequestData::CreateComplexKey(pMemberId, pRequestId, pRequestIndex, pCreatedTime));
}

void AllianceDonationRequestSharedDataInternal::RemoveAllDonationsFromUser(int64_t pMemberId) {
  // The keys are gathered first because erasing inside the range loop could invalidate the
  // iteration.
  std::vector<std::string> keys;
  for (const auto& [key, request] : donationRequestDictionary) {
    if (request->Data && request->Data->UserId == pMemberId) keys.push_back(key);
  }
  for (const std::string& key : keys) donationRequestDictionary.erase(key);
}

}  // namespace vyk::quillon
