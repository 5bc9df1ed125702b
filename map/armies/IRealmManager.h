#pragma once
// IRealmManager: the realm service: the realm list (kept 60 s of real time) and the move of the
// player's base to another realm (IRealmTransfers).
//
//   RequestRealms(cached)  the realm list; with cached and a list younger than 60 s, that list
//                          (a copy) at once and nothing sent; else the server's list. Fails on an
//                          error reply, a reply of another type, a connection failure and a
//                          time-out, and the kept list stays as it was.
//   CanTransfer(realm)     HasTransferItems(); the realm is not looked at.
//   HasTransferItems()     the player owns a realm transfer item (conditions are not looked at).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "logic/actions/IRealmTransfers.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

using RealmSummary = network::servermessages::RealmSummary;

class IRealmManager : public IRealmTransfers {
 public:
  virtual std::shared_ptr<library::ITask<std::vector<RealmSummary>>> RequestRealms(bool pIsUsingCached) = 0;
  virtual bool CanTransfer(int32_t pRealmId) const = 0;
  virtual bool HasTransferItems() const = 0;
};

}  // namespace vyk::quillon
