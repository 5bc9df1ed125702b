#pragma once
// GearManager: the gear service as the server actions and panels reach it: the upgrade of one of
// the player's gear pieces with junk, and the breakdown of pieces. Owned gear is what the published gear record
// (GearSharedData::KEY in the data centre) holds; without that record nothing is owned.
//
// Guarantees:
//   - Gear the player does not own: no task, nothing sent.
//   - Otherwise one UpgradeGearNetRequest (the gear's unique id, junk id to amount); its task
//     fails on an error reply, a connection failure and a time-out.
//   - A breakdown of no piece, or of a piece the player does not own: no task, nothing sent.
//     Otherwise one GearBreakdownNetRequest; its task ends with the reply's obtainables (type to
//     sub type to amount, in the reply's order) and fails as the upgrade's does.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/IDataCenter.h"
#include "core/DataContainer.h"
#include "heroes/GearSharedDataInternal.h"
#include "logic/actions/IGearBreakdown.h"
#include "logic/actions/IGearUpgrades.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/MercenariesMessages.h"
#include "platform/di/IDisposable.h"
#include "player/PlayerDocumentSharedData.h"

namespace vyk::quillon::gear {

class GearManager final : public IGearUpgrades, public IGearBreakdown, public di::IDisposable {
 public:
  static constexpr const char* INVENTORY_SECTION = "inventory";

  // Reads the gear record someone else publishes.
  GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
              std::shared_ptr<library::IDataCenter> pDataCenter);
  // Publishes the gear record itself (empty until the first player document): the gear of the
  // first document's inventory section, then every gear list the server sends
  // (GetUserGearNetResponse), each replacing the whole record and announced once. Entries of a
  // list that are no piece are skipped and logged.
  GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
              std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<PlayerDocumentSharedData> pDocuments);
  ~GearManager() override;
  GearManager(const GearManager&) = delete;
  GearManager& operator=(const GearManager&) = delete;

  std::shared_ptr<network::ResponseTask> UpgradeGear(int64_t pGearUniqueId,
                                                     const library::OrderedMap<int32_t, int64_t>& pJunkMap) override;
  std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> BreakDownGear(
      const std::vector<int64_t>& pGearUniqueIds) override;

  // The record this service publishes; null when it reads someone else's.
  const std::shared_ptr<GearSharedDataInternal>& SharedData() const { return sharedData; }
  void OnUserGear(const std::shared_ptr<network::servermessages::GetUserGearNetResponse>& pReply);
  void Dispose() override;

 private:
  bool OwnsGear(int64_t pGearUniqueId) const;
  void OnInventorySection(const std::shared_ptr<PlayerBaseDocumentDTOProto>& pDocument);
  void Announce();

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<GearSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<GearSharedData>> sharedDataContainer;
  std::shared_ptr<PlayerDocumentSharedData> documents;
  bool documentRead = false;
  bool listening = false;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::GetUserGearNetResponse> gearListener;
  PlayerDocumentSharedData::SectionCallback sectionCallback;
};

}  // namespace vyk::quillon::gear
