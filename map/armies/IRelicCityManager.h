#pragma once
// IRelicCityManager: the relic cities of a realm by calendar state (game data and calendars
// only), and the server's state of a set of cities (one request, the binary relic-city
// document). Nothing is kept: every call computes or asks again.
//
//   GetRelicCities(ids)            the server's cities, in the server's order; with no ids
//                                  nothing is sent and the task ends with an empty list one frame
//                                  later. An error reply, a reply of another type, a connection
//                                  failure and a time-out fail the task.
//   GetAllCitiesInState(realm, a)  every relic city map row, in table order, whose calendar is
//                                  active (a) or not (!a), labelled with the realm. A city whose
//                                  design row or calendar row is missing counts as inactive.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "codec/records/RelicCityServerDataProto.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

using RelicCityId = network::servermessages::RelicCityId;
using RelicCityServerCityDataProto = network::servermessages::protobuf::RelicCityServerCityDataProto;

class IRelicCityManager {
 public:
  virtual ~IRelicCityManager() = default;
  virtual std::shared_ptr<library::ITask<std::vector<RelicCityServerCityDataProto>>> GetRelicCities(
      const std::vector<RelicCityId>& pRelicCityIds) = 0;
  virtual std::vector<RelicCityId> GetAllActiveCities(int32_t pRealmId) = 0;
  virtual std::vector<RelicCityId> GetAllInactiveCities(int32_t pRealmId) = 0;
  virtual std::vector<RelicCityId> GetAllCitiesInState(int32_t pRealmId, bool pIsActive) = 0;
};

}  // namespace vyk::quillon
