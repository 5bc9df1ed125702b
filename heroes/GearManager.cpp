#include "heroes/GearManager.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "data/core/PlayerHoldings.h"
#include "log/Debug.h"
#include "net/messages/MercenariesMessages.h"

namespace vyk::quillon::gear {

namespace {
constexpr const char* LOG_FILTER = "Gear";
}

using network::servermessages::GetUserGearNetResponse;
using network::servermessages::BaseResponseMessage;
using network::servermessages::GearBreakdownNetRequest;
using network::servermessages::GearBreakdownNetResponse;
using network::servermessages::UpgradeGearNetRequest;

GearManager::GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                         std::shared_ptr<library::IDataCenter> pDataCenter)
    : connection(std::move(pConnection)), dataCenter(std::move(pDataCenter)) {
  if (!connection) throw std::invalid_argument("The gear service needs the server connection.");
}

GearManager::GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                         std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<PlayerDocumentSharedData> pDocuments)
    : GearManager(std::move(pConnection), std::move(pDataCenter)) {
  sharedData = std::make_shared<GearSharedDataInternal>();
  if (dataCenter) {
    sharedDataContainer =
        dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(sharedData));
  }
  gearListener = decltype(gearListener)::From(this, &GearManager::OnUserGear);
  connection->RegisterMessageListener<GetUserGearNetResponse>(gearListener);
  listening = true;
  documents = std::move(pDocuments);
  if (documents) {
    sectionCallback = PlayerDocumentSharedData::SectionCallback::From(this, &GearManager::OnInventorySection);
    documents->RegisterForSectionChange(INVENTORY_SECTION, sectionCallback, true);
  }
}

GearManager::~GearManager() { Dispose(); }

void GearManager::Dispose() {
  if (listening) {
    connection->UnregisterMessageListener<GetUserGearNetResponse>(gearListener);
    listening = false;
  }
  if (documents) {
    documents->UnregisterForSectionChange(INVENTORY_SECTION, sectionCallback);
    documents.reset();
  }
}

void GearManager::Announce() {
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void GearManager::OnInventorySection(const std::shared_ptr<PlayerBaseDocumentDTOProto>& pDocument) {
  // The document gives the gear at start-up only; afterwards the server's gear lists do.
  if (documentRead || !pDocument) return;
  documentRead = true;
  std::vector<std::shared_ptr<GearInstanceData>> pieces;
  if (pDocument->inventory) {
    for (const auto& piece : pDocument->inventory->gear) pieces.push_back(GearInstanceData::FromDocument(piece));
  }
  sharedData->ReplaceGears(pieces);
  Announce();
}

void GearManager::OnUserGear(const std::shared_ptr<GetUserGearNetResponse>& pReply) {
  if (!pReply || !sharedData) return;
  std::vector<std::shared_ptr<GearInstanceData>> pieces;
  size_t skipped = 0;
  for (const auto& entry : pReply->Gear.value_or(std::vector<library::OrderedMap<std::string, network::Json>>{})) {
    if (auto piece = GearInstanceData::FromServer(entry)) {
      pieces.push_back(std::move(piece));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) Debug::LogWarning(LOG_FILTER, fmt::format("{} entries of the gear list are no gear piece; skipped.", skipped));
  sharedData->ReplaceGears(pieces);
  Announce();
}

bool GearManager::OwnsGear(int64_t pGearUniqueId) const {
  const auto owned = dataCenter ? dataCenter->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  return owned && owned->HasGear(pGearUniqueId);
}

std::shared_ptr<network::ResponseTask> GearManager::UpgradeGear(int64_t pGearUniqueId,
                                                                const library::OrderedMap<int32_t, int64_t>& pJunkMap) {
  if (!OwnsGear(pGearUniqueId)) return nullptr;
  auto request = std::make_shared<UpgradeGearNetRequest>(pGearUniqueId, pJunkMap);
  // An error reply fails the task: a refused upgrade is never reported as done.
  return connection->SendMessageTask(std::move(request), true);
}

std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> GearManager::BreakDownGear(
    const std::vector<int64_t>& pGearUniqueIds) {
  if (pGearUniqueIds.empty()) return nullptr;
  for (int64_t id : pGearUniqueIds) {
    if (!OwnsGear(id)) return nullptr;
  }
  auto request = std::make_shared<GearBreakdownNetRequest>();
  request->GearUids = pGearUniqueIds;
  return connection->SendMessageTask(std::move(request), true)
      ->ThenRunInMainThread([](const std::shared_ptr<BaseResponseMessage>& pReply) {
        std::vector<data::Obtainable> received;
        const auto reply = std::dynamic_pointer_cast<GearBreakdownNetResponse>(pReply);
        if (!reply || !reply->Items) return received;
        for (const auto& [type, amounts] : *reply->Items) {
          for (const auto& [subType, amount] : amounts) received.push_back(data::Obtainable{type, subType, amount});
        }
        return received;
      });
}

}  // namespace vyk::quillon::gear
