#pragma once
// AllianceDonationRequestManager: mirrors the alliance's open donation requests in
// AllianceDonationRequestSharedData (key "AllianceDonationRequestSharedData"), sends the two
// player operations and counts the two donation badges.
//
//   - Start-up (frame-stepped, flags 19, level 5): listens for the four pushes, asks for the full
//     list and finishes once that request has ended, with a reply or a failure.
//   - A full list (the reply or the push) empties the record, adds every request and announces
//     one change; an absent map empties it too. Any other reply leaves the record.
//   - A submitted push adds or replaces one request (its expiry restarts); a donated push
//     removes the request it names; a member-removed push removes that member's requests. Each
//     announces one change, also when nothing was removed.
//   - RequestDonation and DonateToRequest send at once; their tasks fail on an error reply, a
//     connection failure and a time-out. Nothing changes locally: the pushes carry the change.
//   - Badges: "Noticeable.AllianceDonationRequestsAvailable" is the sum of the player's current
//     energy of every request bucket (summed in 64 bits, saturated to 32); a bucket whose
//     energy the inventory does not know counts 0. "Noticeable.AllianceDonationRequests" counts
//     the unexpired requests held (an expired one no longer asks for attention). No context
//     items.
//   - Reset (both kinds): stops listening and lets the start-up run again; the record keeps its
//     requests until the next full list.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITime.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/TypeName.h"
#include "economy/inventory/IInventoryManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/AlliancesMessages.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "social/alliance/IAllianceDonationRequestManager.h"

namespace vyk::quillon {

class AllianceDonationRequestManager final : public BaseGameManager,
                                             public IAllianceDonationRequestManager,
                                             public di::IDisposable {
 public:
  // pTime: the real-time clock of the expiries (Time::Default when none).
  AllianceDonationRequestManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                 std::shared_ptr<library::IDataCenter> pDataCenter,
                                 std::shared_ptr<IGameData> pGameData,
                                 std::shared_ptr<IInventoryManager> pInventory,
                                 library::ITime* pTime = nullptr);
  ~AllianceDonationRequestManager() override;

  static const std::vector<MethodDeclaration<AllianceDonationRequestManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override;

  std::shared_ptr<library::ITask<void>> RequestDonation(int32_t pRequestId, int32_t pRequestIndex) override;
  std::shared_ptr<library::ITask<void>> DonateToRequest(int64_t pTargetMemberId, int32_t pRequestId,
                                                        int32_t pRequestIndex, int64_t pCreatedTime) override;
  // Asks for the full list; the task ends with the reply (applied first) or the failure.
  std::shared_ptr<library::ITask<void>> GetAllAllianceRequests();

  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;

  const std::shared_ptr<AllianceDonationRequestSharedDataInternal>& SharedData() const { return sharedData; }

 private:
  using RequestMap = library::OrderedMap<int64_t, std::vector<network::servermessages::AllianceDonationRequestServerData>>;
  struct Listeners;

  void Listen(bool pOn);
  void Announce();
  void ApplyFullList(const std::optional<RequestMap>& pRequests);
  void OnAllRequestsPush(const std::shared_ptr<network::servermessages::AllAllianceRequestsNetPush>& pPush);
  void OnMemberRemoved(const std::shared_ptr<network::servermessages::AllianceMemberRemovedNetPush>& pPush);
  void OnRequestSubmitted(const std::shared_ptr<network::servermessages::AllianceRequestSubmittedNetPush>& pPush);
  void OnRequestDonated(const std::shared_ptr<network::servermessages::AllianceRequestDonatedNetPush>& pPush);
  int32_t AvailableEnergy();

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IInventoryManager> inventory;
  library::ITime* time;
  std::shared_ptr<AllianceDonationRequestSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<AllianceDonationRequestSharedData>> container;
  std::vector<int32_t> bucketIds;
  ContextItems contextItems;
  std::unique_ptr<Listeners> listeners;
  bool listening = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(AllianceDonationRequestManager, "VYK.Quillon.AllianceDonationRequestManager")

}  // namespace vyk::quillon
