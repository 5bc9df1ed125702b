/*
 * Recomputes the player's boosts from the buildings each time the data center reports a changed
 * player base. The constructor subscribes, OnPlayerBaseChanged rebuilds the shared record, and
 * Dispose ends the subscription.
 */
#include "economy/boosts/ClientBoostManagerDriver.h"

#include <vector>

#include "app/services/IGameData.h"
#include "data/core/BuildingGameData.h"

namespace vyk::quillon::boosts {

ClientBoostManagerDriver::ClientBoostManagerDriver(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                   std::shared_ptr<IGameData> pGameData,
                                                   std::shared_ptr<BoostSharedData> pBoosts,
                                                   std::shared_ptr<library::DataContainer<BoostSharedData>> pContainer)
    : dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      boosts(std::move(pBoosts)),
      container(std::move(pContainer)),
      listener(decltype(listener)::From(this, &ClientBoostManagerDriver::OnPlayerBaseChanged)) {
  if (dataCenter) {
    dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, listener);
    subscribed = true;
  }
}

ClientBoostManagerDriver::~ClientBoostManagerDriver() { Dispose(); }

void ClientBoostManagerDriver::Dispose() {
  // The flag is set only when a data center exists, so this check covers both a second Dispose and
  // a driver that never subscribed.
  if (!subscribed) return;
  dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, listener);
  subscribed = false;
}

void ClientBoostManagerDriver::OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pBase) {
  if (!boosts) return;
  // The table is rebuilt from nothing, so boosts of a removed building or of its former level do
  // not linger. With no base or no building data it stays empty, and the change is still
  // announced.
  boosts->Clear();
  const auto buildings = gameData ? gameData->Building() : nullptr;
  if (pBase && buildings) {
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> all;
    pBase->GetAllBuildings(all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (!*it) continue;
      const data::BuildingData* definition = buildings->GetBuildingByType((*it)->BuildingType());
      // A missing definition yields a null level, so the one check below covers both lookups.
      const data::BuildingLevelData* level = definition ? definition->GetLevelData((*it)->BuildingLevel()) : nullptr;
      if (level == nullptr || !level->boosts) continue;
      for (const auto& boost : *level->boosts) boosts->UpdateBoost(boost);
    }
  }
  if (container) container->NotifyChange();
}

}  // namespace vyk::quillon::boosts
