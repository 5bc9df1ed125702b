/*
 * Sizes a set of range rings from the logistics table and centres them on the player's base. Start
 * finds the services, subscribes to player, boost and game data changes, and draws once; each of
 * those events then runs UpdateArea again, which recomputes position and scales from the current
 * data instead of tracking what changed. Unsubscribe undoes the subscriptions and is reached from
 * both OnDestroy and the destructor, with the subscribed flag making the second call do nothing.
 */
#include "map/scene/LogisticsArea.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "data/core/BoostableUtil.h"
#include "data/core/LogisticsGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {
using MapPlayerCallback = library::DataContainer<MapPlayerSharedData>::Callback;
using BoostCallback = library::DataContainer<BoostSharedData>::Callback;
}  // namespace

LogisticsArea::LogisticsArea(const LogisticsArea& pOther) : Cloneable(pOther), LogisticRangeTransforms(pOther.LogisticRangeTransforms) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The copy may be destroyed before the fixup runs; the expired token then keeps it from
    // touching freed memory.
    if (self.expired()) return;
    for (auto& ring : LogisticRangeTransforms) ring = pMap.CopyOfAs(ring.Get());
  });
}

LogisticsArea::~LogisticsArea() { Unsubscribe(); }

void LogisticsArea::Start() {
  if (library::GameContainer::IsAvailable()) {
    if (di::Container* container = library::GameContainer::Container()) {
      // A service that is already set is kept. One that cannot be resolved stays null, and the
      // code below checks for that.
      if (!gameData) gameData = container->TryResolve<IGameData>();
      if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
    }
  }
  if (dataCenter) {
    dataCenter->RegisterOnDataChanged<MapPlayerSharedData>(
        MapPlayerSharedData::KEY, MapPlayerCallback::From(this, &LogisticsArea::OnMapPlayerDataChanged));
    dataCenter->RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY,
                                                       BoostCallback::From(this, &LogisticsArea::OnBoostDataChanged));
  }
  // UpdateArea returns early until the main data is loaded, so this callback does the first real
  // drawing when Start runs before that.
  if (gameData) gameData->SubscribeAllFilesLoaded(IGameData::AllFilesLoadedCallback::From(this, &LogisticsArea::UpdateArea));
  subscribed = true;
  UpdateArea();
}

void LogisticsArea::OnDestroy() { Unsubscribe(); }

void LogisticsArea::Unsubscribe() {
  if (!subscribed) return;
  // Cleared first, so an exception below does not lead to a second attempt from the destructor.
  subscribed = false;
  try {
    if (dataCenter) {
      dataCenter->UnregisterOnDataChanged<MapPlayerSharedData>(
          MapPlayerSharedData::KEY, MapPlayerCallback::From(this, &LogisticsArea::OnMapPlayerDataChanged));
      dataCenter->UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY,
                                                           BoostCallback::From(this, &LogisticsArea::OnBoostDataChanged));
    }
    if (gameData) gameData->UnsubscribeAllFilesLoaded(IGameData::AllFilesLoadedCallback::From(this, &LogisticsArea::UpdateArea));
  } catch (const std::logic_error&) {
    // A service was disposed first (the container's teardown): its listeners went with it.
  }
}

void LogisticsArea::OnMapPlayerDataChanged(const std::shared_ptr<MapPlayerSharedData>&) { UpdateArea(); }

void LogisticsArea::OnBoostDataChanged(const std::shared_ptr<BoostSharedData>&) { UpdateArea(); }

void LogisticsArea::UpdateArea() {
  if (!gameData || !gameData->AreMainDataLoaded() || gameObject() == nullptr) return;
  if (dataCenter) {
    if (const auto player = dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
        player && player->HasPlayerBaseLocation() && player->GetPlayerBaseLocation()) {
      const library::Point2D cell = player->GetPlayerBaseLocation()->Cell();
      // The half moves the area from the cell's corner to its middle: cell (12, 7) gives (12.5, 0,
      // 7.5). With no base location the area stays where it was.
      transform()->SetLocalPosition({static_cast<float>(cell.x) + 0.5F, 0.0F, static_cast<float>(cell.y) + 0.5F});
    }
  }
  const auto table = gameData->Logistics();
  if (!table) return;
  std::vector<data::LogisticsData> rows = table->GetLogisticsReferences();
  // The last row gets no ring: four rows size at most three rings.
  if (!rows.empty()) rows.pop_back();
  // Rows and rings are paired by index, so the order of LogisticRangeTransforms must match the
  // table's. Rings beyond the rows keep their scale.
  for (size_t i = 0; i < rows.size() && i < LogisticRangeTransforms.size(); ++i) {
    engine::Transform* ring = LogisticRangeTransforms[i].Get();
    if (ring == nullptr) continue;
    // Stays 0 for a row without a To value, which shrinks its ring to nothing in x and y.
    float range = 0.0F;
    if (rows[i].To && dataCenter) {
      // Boosts can only be applied through the data centre; without one the row's plain value is
      // used.
      range = BoostableUtil::GetValue(std::shared_ptr<const data::BoostableFloat>(rows[i].To), *dataCenter);
    } else if (rows[i].To) {
      range = rows[i].To->Value;
    }
    // The range reaches out to both sides of the centre, so the scale is twice as large: 15 gives
    // 30.
    ring->SetLocalScale({2.0F * range, 2.0F * range, 1.0F});
    // UpdateArea runs on many events, so only the first ring is logged, and only when its scale
    // differs from the last one logged.
    if (i == 0 && range * 2.0F != lastLoggedScale) {
      lastLoggedScale = range * 2.0F;
      Debug::Log(LOG_FILTER, fmt::format("Logistics ring scale: ({}, {}, 1)", lastLoggedScale, lastLoggedScale));
    }
  }
}

}  // namespace vyk::quillon::map
