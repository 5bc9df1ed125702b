#pragma once
// AllianceDonationRequestSharedData: the record of the alliance's open donation requests, under
// the data-centre key KEY (the plain class name). Its change re-counts the donation badges.
//
//   - A request is known by its complex key "<member>:<bucket>:<option>:<created>" (plain
//     decimal); a second record with the same four values replaces the first.
//   - A request expires on the client: its expiry is the real time at arrival plus the time to
//     expire the server gave. An expired request stays held (and counted) until a push or a full
//     list removes it, but the three queries no longer return it.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "net/messages/ApplicationsMessages.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

// One open request as the client keeps it.
class DonationRequestData {
 public:
  using ServerData = network::servermessages::AllianceDonationRequestServerData;
  // pNow: the real time (seconds) the record arrived at.
  DonationRequestData(std::shared_ptr<const ServerData> pData, float pNow);

  static std::string CreateComplexKey(int64_t pMemberId, int32_t pRequestId, int32_t pRequestIndex,
                                      int64_t pCreatedTime);

  std::string ComplexKey;
  std::shared_ptr<const ServerData> Data;
  std::vector<data::Obtainable> requestedObtainables;
  float ExpireTimestamp = 0.0F;
};

class AllianceDonationRequestSharedData {
 public:
  static constexpr const char* KEY = "AllianceDonationRequestSharedData";
  using RequestList = std::vector<std::shared_ptr<const DonationRequestData>>;
  virtual ~AllianceDonationRequestSharedData() = default;

  // The unexpired requests, in the record's order (the caller's list is emptied first).
  virtual void GetAllianceDonationRequests(RequestList& pList) const = 0;
  virtual void GetAllianceDonationRequestsForUser(int64_t pUserId, RequestList& pList) const = 0;
  virtual bool HasAllianceDonationRequestForUserAtTime(int64_t pUserId, int64_t pCreatedTime) const = 0;
};
VYK_TYPE_NAME(AllianceDonationRequestSharedData, "VYK.Quillon.AllianceDonationRequestSharedData")

// The writable form; only the donation service makes and writes it.
class AllianceDonationRequestSharedDataInternal final : public AllianceDonationRequestSharedData {
 public:
  // The real time in seconds (the engine's real-time clock in the client).
  using Clock = std::function<float()>;
  explicit AllianceDonationRequestSharedDataInternal(Clock pNow);

  void GetAllianceDonationRequests(RequestList& pList) const override;
  void GetAllianceDonationRequestsForUser(int64_t pUserId, RequestList& pList) const override;
  bool HasAllianceDonationRequestForUserAtTime(int64_t pUserId, int64_t pCreatedTime) const override;

  // Whether the key was held before.
  bool UpdateDonationRequest(std::shared_ptr<const DonationRequestData::ServerData> pServerData);
  void RemoveDonationRequest(int64_t pMemberId, int32_t pRequestId, int32_t pRequestIndex, int64_t pCreatedTime);
  void RemoveAllDonationsFromUser(int64_t pMemberId);
  // Held entries, expired ones included.
  int32_t GetDonationRequestCount() const { return static_cast<int32_t>(donationRequestDictionary.size()); }
  void Clear() { donationRequestDictionary.clear(); }

 private:
  bool Unexpired(const DonationRequestData& pRequest) const { return pRequest.ExpireTimestamp > now(); }

  Clock now;
  library::OrderedMap<std::string, std::shared_ptr<const DonationRequestData>> donationRequestDictionary;
};
VYK_TYPE_NAME(AllianceDonationRequestSharedDataInternal, "VYK.Quillon.AllianceDonationRequestSharedDataInternal")

}  // namespace vyk::quillon
