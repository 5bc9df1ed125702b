#pragma once
// ClientBoostManagerDriver: derives the player's boost table from the buildings instead of the
// server. On every change of the player base record it empties the player table, puts in the
// boosts of each building's level record (buildings walked from the last to the first;
// buildings whose definition or level record is missing are skipped) and announces the boost
// record's change once. The alliance table and the timed boosts are left alone.
//
// No service of the client makes one: while a driver exists it competes with the server-fed
// player table. Dispose (also the destructor) unsubscribes.
//
// Main thread only.

#include <memory>

#include "logic/conditions/PlayerBaseSharedData.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/BoostSharedData.h"

namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::boosts {

class ClientBoostManagerDriver {
 public:
  ClientBoostManagerDriver(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                           std::shared_ptr<BoostSharedData> pBoosts,
                           std::shared_ptr<library::DataContainer<BoostSharedData>> pContainer);
  ~ClientBoostManagerDriver();
  ClientBoostManagerDriver(const ClientBoostManagerDriver&) = delete;
  ClientBoostManagerDriver& operator=(const ClientBoostManagerDriver&) = delete;

  void Dispose();

 private:
  void OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pBase);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<BoostSharedData> boosts;
  std::shared_ptr<library::DataContainer<BoostSharedData>> container;
  library::DataContainer<PlayerBaseSharedData>::Callback listener;
  bool subscribed = false;
};

}  // namespace vyk::quillon::boosts
