#include "heroes/GearManager.h"

#include <stdexcept>
#include <utility>

#include "data/core/PlayerHoldings.h"
#include "net/messages/MercenariesMessages.h"

namespace vyk::quillon::gear {

using network::servermessages::BaseResponseMessage;
using network::servermessages::GearBreakdownNetRequest;
using network::servermessages::GearBreakdownNetResponse;
using network::servermessages::UpgradeGearNetRequest;

GearManager::GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                         std::shared_ptr<library::IDataCenter> pDataCenter)
    : connection(std::move(pConnection)), dataCenter(std::move(pDataCenter)) {
  if (!connection) throw std::invalid_argument("The gear service needs the server connection.");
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
