#include "social/alliance/AllianceDonationRequestManager.h"

#include <stdexcept>
#include <utility>

#include "net/messages/ApplicationsMessages.h"

namespace vyk::quillon {

using namespace network::servermessages;

AllianceDonationRequestManager::AllianceDonationRequestManager(
    std::shared_ptr<network::IQuillonServerConnection> pConnection)
    : connection(std::move(pConnection)) {
  if (!connection) throw std::invalid_argument("The donation service needs the server connection.");
}

std::shared_ptr<library::ITask<void>> AllianceDonationRequestManager::RequestDonation(int32_t pRequestId,
                                                                                     int32_t pRequestIndex) {
  auto request = std::make_shared<SubmitAllianceRequestNetRequest>();
  request->RequestId = pRequestId;
  request->RequestIndex = pRequestIndex;
  return connection->SendMessageTask(std::move(request), true);
}

std::shared_ptr<library::ITask<void>> AllianceDonationRequestManager::DonateToRequest(int64_t pPlayerId,
                                                                                     int32_t pRequestId,
                                                                                     int32_t pRequestIndex,
                                                                                     int64_t pCreateTime) {
  auto request = std::make_shared<DonateAllianceRequestNetRequest>();
  request->TargetMemberId = pPlayerId;
  request->RequestId = pRequestId;
  request->RequestIndex = pRequestIndex;
  request->CreatedTime = pCreateTime;
  return connection->SendMessageTask(std::move(request), true);
}

}  // namespace vyk::quillon
