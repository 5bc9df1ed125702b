/*
 * Turns building commands into server requests after looking the building up in the published base
 * record. When the look-up rules a command out, no request goes out and the caller gets a task
 * that is already completed. Nothing here changes the building itself.
 */
#include "base/BuildingCommands.h"

#include <stdexcept>
#include <string>

#include "core/CollectionErrors.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "net/messages/BuildingsMessages.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

// Null also when the data centre or the base record is absent, so callers treat an unpublished
// base like an unknown building.
std::shared_ptr<IPlayerBaseBuilding> BuildingCommands::FindBuilding(int64_t pUniqueId) const {
  const auto base = dataCenter ? dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  return base ? base->GetBuilding(pUniqueId) : nullptr;
}

// The task is settled before the caller receives it: with a null reply when pError is null, else
// with that exception. Only this path needs the task runner; sending a request does not.
std::shared_ptr<network::ResponseTask> BuildingCommands::Finished(std::exception_ptr pError) const {
  if (!taskRunner) throw library::InvalidOperationError("The building commands need the task runner.");
  auto task = taskRunner->CreateDummyTask<std::shared_ptr<sm::BaseResponseMessage>>();
  if (pError) {
    task->SetException(pError);
  } else {
    task->Set(nullptr);
  }
  return task;
}

// A refused upgrade completes without error and with a null reply, whereas the free finish fails
// its task.
std::shared_ptr<network::ResponseTask> BuildingCommands::UpgradeBuilding(int64_t pUniqueId, bool pInstant) {
  const auto building = FindBuilding(pUniqueId);
  // Not the player's, or busy already: nothing to send.
  if (!building || building->UpgradeTimestamp() >= 0.0F || building->DemolitionTimestamp() >= 0.0F) return Finished(nullptr);
  if (pInstant) return serverConnection->SendMessageTask(std::make_shared<sm::InstantUpgradeBuildingNetRequest>(pUniqueId), true);
  return serverConnection->SendMessageTask(std::make_shared<sm::UpgradeBuildingNetRequest>(pUniqueId), true);
}

std::shared_ptr<network::ResponseTask> BuildingCommands::FinishFreeBuildingConstruction(int64_t pBuildingId) {
  const auto building = FindBuilding(pBuildingId);
  if (!building) {
    return Finished(std::make_exception_ptr(
        library::InvalidOperationError("Building " + std::to_string(pBuildingId) + " is not in the player's base.")));
  }
  // The speed-up request without items is the free finish; it names the building by the low 32
  // bits of its unique id.
  const auto slot = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(pBuildingId) & 0xFFFFFFFFU));
  // For example, id 4294967301 (2^32 + 5) is sent as 5.
  auto request = std::make_shared<sm::SpeedupBuildingNetRequest>(slot, library::OrderedMap<int32_t, int32_t>());
  return serverConnection->SendMessageTask(std::move(request), true);
}

}  // namespace vyk::quillon
