/*
 * Keeps a local record of the alliance's open donation requests in step with the server and turns
 * it into badge counts. A full list goes through ApplyFullList, whether it was asked for or
 * pushed; the smaller pushes edit the record, and both paths end in Announce. The player's own
 * operations just send, so the record moves when the matching push comes back. The message
 * listeners point at this object and must be off before it is destroyed; the alive token does the
 * same job for a reply that is still under way.
 */
#include "social/alliance/AllianceDonationRequestManager.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/Time.h"
#include "data/core/AllianceGameData.h"
#include "data/core/EnergyGameData.h"
#include "log/Debug.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {

constexpr std::string_view LOG_FILTER = "Alliance";

template <class T>
using Listener = network::IQuillonServerConnection::ListenerCallback<T>;

}  // namespace

// Stores the callbacks so that Listen hands the same objects to register and unregister. A further
// message needs a field here, an entry in the constructor's list and a line in both branches of
// Listen.
struct AllianceDonationRequestManager::Listeners {
  Listener<AllAllianceRequestsNetPush> all;
  Listener<AllianceMemberRemovedNetPush> memberRemoved;
  Listener<AllianceRequestSubmittedNetPush> submitted;
  Listener<AllianceRequestDonatedNetPush> donated;
};

// Members are built in the order of their declaration, so time is settled before sharedData, whose
// clock copies that pointer. The ITime is not owned and has to outlive the record.
AllianceDonationRequestManager::AllianceDonationRequestManager(
    std::shared_ptr<network::IQuillonServerConnection> pConnection, std::shared_ptr<library::IDataCenter> pDataCenter,
    std::shared_ptr<IGameData> pGameData, std::shared_ptr<IInventoryManager> pInventory, library::ITime* pTime)
    : connection(std::move(pConnection)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      inventory(std::move(pInventory)),
      time(pTime != nullptr ? pTime : &library::Time::Default()),
      sharedData(std::make_shared<AllianceDonationRequestSharedDataInternal>([clock = time] { return clock->RealTime(); })),
      listeners(std::make_unique<Listeners>(Listeners{
          Listener<AllAllianceRequestsNetPush>::From(this, &AllianceDonationRequestManager::OnAllRequestsPush),
          Listener<AllianceMemberRemovedNetPush>::From(this, &AllianceDonationRequestManager::OnMemberRemoved),
          Listener<AllianceRequestSubmittedNetPush>::From(this, &AllianceDonationRequestManager::OnRequestSubmitted),
          Listener<AllianceRequestDonatedNetPush>::From(this, &AllianceDonationRequestManager::OnRequestDonated)})) {
  // Past this check, Listen and the senders use connection without testing it.
  if (!connection) throw std::invalid_argument("The donation service needs the server connection.");
  if (dataCenter) {
    // The container shares ownership of the same record under its read-only base type. Without a
    // data centre container stays null: the record still works, and Announce does nothing.
    container = dataCenter->CreateDataContainer<AllianceDonationRequestSharedData>(
        AllianceDonationRequestSharedData::KEY, std::shared_ptr<AllianceDonationRequestSharedData>(sharedData));
  }
}

AllianceDonationRequestManager::~AllianceDonationRequestManager() {
  *alive = false;
  Dispose();
}

const std::vector<MethodDeclaration<AllianceDonationRequestManager>>& AllianceDonationRequestManager::StartupMethods() {
  // Built on the first call and shared by later ones. A row fills either the start-up slot or the
  // reset slot and leaves the other nullopt.
  static const std::vector<MethodDeclaration<AllianceDonationRequestManager>> table = {
      {"InitializeManager", &AllianceDonationRequestManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5), std::nullopt},
      {"ResetManager", &AllianceDonationRequestManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void AllianceDonationRequestManager::Listen(bool pOn) {
  // A call with the current value does nothing, so Dispose after ResetManager, or the destructor
  // after Dispose, does not unregister twice.
  if (listening == pOn) return;
  auto& l = *listeners;
  if (pOn) {
    connection->RegisterMessageListener(l.all);
    connection->RegisterMessageListener(l.memberRemoved);
    connection->RegisterMessageListener(l.submitted);
    connection->RegisterMessageListener(l.donated);
  } else {
    connection->UnregisterMessageListener(l.all);
    connection->UnregisterMessageListener(l.memberRemoved);
    connection->UnregisterMessageListener(l.submitted);
    connection->UnregisterMessageListener(l.donated);
  }
  listening = pOn;
}

engine::Routine AllianceDonationRequestManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  // Listening starts before the request goes out, so a push that arrives while the list is under
  // way is heard.
  Listen(true);
  auto task = GetAllAllianceRequests();
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  Debug::Log(LOG_FILTER, fmt::format("Alliance donation requests: {} open after the start-up list.",
                                     [this] {
                                       // Counts through the query, so expired requests are left
                                       // out of the logged number.
                                       AllianceDonationRequestSharedData::RequestList open;
                                       sharedData->GetAllianceDonationRequests(open);
                                       return open.size();
                                     }()));
  FinishInitialization();
}

void AllianceDonationRequestManager::ResetManager() {
  Listen(false);
  ResetInitialization();
}

void AllianceDonationRequestManager::Dispose() { Listen(false); }

std::shared_ptr<library::ITask<void>> AllianceDonationRequestManager::GetAllAllianceRequests() {
  // The handler captures this as a raw pointer, so it also carries a weak reference to alive and
  // gives up once that has expired.
  std::weak_ptr<bool> weak = alive;
  // Passing false lets an error reply reach the handler instead of failing the task, which is why
  // the handler tests the reply's type.
  return connection->SendMessageTask(std::make_shared<GetAllAllianceRequestsNetRequest>(), false)
      ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (weak.expired()) return;
        if (auto reply = std::dynamic_pointer_cast<GetAllAllianceRequestsNetResponse>(pReply)) {
          ApplyFullList(reply->AllianceRequests);
        }
        // Any other reply (an error one) leaves the record as it was.
      });
}

void AllianceDonationRequestManager::Announce() {
  if (container) container->NotifyChange();
}

void AllianceDonationRequestManager::ApplyFullList(const std::optional<RequestMap>& pRequests) {
  // Emptying first makes requests vanish that the server no longer lists. The announcement waits
  // until after the loop, so readers are not told of a half-filled list.
  sharedData->Clear();
  if (pRequests) {
    for (const auto& [user, list] : *pRequests) {
      for (const AllianceDonationRequestServerData& request : list) {
        // The list belongs to the message, so the request is copied into a shared object of its
        // own. The map's user key is not used; identity comes from the request's UserId.
        sharedData->UpdateDonationRequest(std::make_shared<const AllianceDonationRequestServerData>(request));
      }
    }
  }
  Announce();
}

void AllianceDonationRequestManager::OnAllRequestsPush(const std::shared_ptr<AllAllianceRequestsNetPush>& pPush) {
  if (pPush) ApplyFullList(pPush->AllianceRequests);
}

void AllianceDonationRequestManager::OnMemberRemoved(const std::shared_ptr<AllianceMemberRemovedNetPush>& pPush) {
  if (!pPush) return;
  sharedData->RemoveAllDonationsFromUser(pPush->MemberId);
  Announce();
}

void AllianceDonationRequestManager::OnRequestSubmitted(const std::shared_ptr<AllianceRequestSubmittedNetPush>& pPush) {
  if (!pPush) return;
  if (pPush->AllianceRequest) sharedData->UpdateDonationRequest(pPush->AllianceRequest);
  Announce();
}

void AllianceDonationRequestManager::OnRequestDonated(const std::shared_ptr<AllianceRequestDonatedNetPush>& pPush) {
  if (!pPush) return;
  if (const auto& request = pPush->AllianceRequest) {
    // The same four values that built the key are needed to find the entry; a different
    // CreatedTime, for example, leaves the request in place.
    sharedData->RemoveDonationRequest(request->UserId, request->RequestId, request->RequestIndex, request->CreatedTime);
  }
  Announce();
}

std::shared_ptr<library::ITask<void>> AllianceDonationRequestManager::RequestDonation(int32_t pRequestId,
                                                                                     int32_t pRequestIndex) {
  auto request = std::make_shared<SubmitAllianceRequestNetRequest>();
  request->RequestId = pRequestId;
  request->RequestIndex = pRequestIndex;
  return connection->SendMessageTask(std::move(request), true);
}

std::shared_ptr<library::ITask<void>> AllianceDonationRequestManager::DonateToRequest(int64_t pTargetMemberId,
                                                                                     int32_t pRequestId,
                                                                                     int32_t pRequestIndex,
                                                                                     int64_t pCreatedTime) {
  auto request = std::make_shared<DonateAllianceRequestNetRequest>();
  request->TargetMemberId = pTargetMemberId;
  request->RequestId = pRequestId;
  request->RequestIndex = pRequestIndex;
  // Tells apart requests of the same member for the same bucket and option.
  request->CreatedTime = pCreatedTime;
  return connection->SendMessageTask(std::move(request), true);
}

int32_t AllianceDonationRequestManager::AvailableEnergy() {
  // The buffer is a member so that its storage is reused between calls; it is emptied even when
  // the function then returns 0 for want of data.
  bucketIds.clear();
  const auto alliance = gameData ? gameData->Alliance() : nullptr;
  if (!alliance || !inventory) return 0;
  alliance->GetAllianceRequestBucketIds(bucketIds);
  const auto energies = gameData->Energy();
  int64_t sum = 0;
  for (int32_t id : bucketIds) {
    const data::AllianceRequestBucket* bucket = alliance->GetRequestById(id);
    if (bucket == nullptr) continue;
    // Without an energy table this test is skipped and the inventory alone decides.
    if (energies && energies->GetFromId(bucket->EnergyId) == nullptr) continue;  // no such energy: 0
    const int64_t amount = inventory->GetCurrentEnergyAmount(bucket->EnergyId);
    // The limit is tested before adding, since signed overflow is undefined. With sum at max - 5
    // and an amount of 10, sum lies above max - 10 and is pinned to max.
    if (amount > 0 && sum > std::numeric_limits<int64_t>::max() - amount) {
      sum = std::numeric_limits<int64_t>::max();
    } else if (amount < 0 && sum < std::numeric_limits<int64_t>::min() - amount) {
      sum = std::numeric_limits<int64_t>::min();
    } else {
      sum += amount;
    }
  }
  // Narrowing comes last so that large amounts can cancel in 64 bits: 3,000,000,000 and
  // -1,000,000,000 give 2,000,000,000, which fits.
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// Names are compared exactly, and a name other than these two counts 0.
int32_t AllianceDonationRequestManager::GetCountForType(const std::string& pNoticableRef) {
  if (pNoticableRef == DONATION_REQUESTS_REF) {
    AllianceDonationRequestSharedData::RequestList open;
    sharedData->GetAllianceDonationRequests(open);
    return static_cast<int32_t>(open.size());
  }
  if (pNoticableRef == DONATION_REQUESTS_AVAILABLE_REF) return AvailableEnergy();
  return 0;
}

const INoticeableSource::ContextItems& AllianceDonationRequestManager::GetContextItemsForType(const std::string&) {
  // The caller gets a reference to this member, which is empty whatever name was asked for.
  contextItems.clear();
  return contextItems;
}

}  // namespace vyk::quillon
