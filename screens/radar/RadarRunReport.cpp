/*
 * Runs one radar opening as a frame-by-frame routine and logs the outcome. It polls until the
 * player's base cell and at least one map entity exist, opens the window on the current game
 * stack, then polls until that window is found with an initialised map. The window is looked up
 * through its layer because nothing is kept from the open call. Each wait has its own budget of
 * pMaxFrames.
 */
#include "screens/radar/RadarRunReport.h"

#include <fmt/format.h>

#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/GameUtil.h"
#include "log/Debug.h"
#include "map/model/MapSharedData.h"
#include "screens/radar/RadarUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {

// Opens nothing itself: it takes the top window of the radar's layer on the current stack. The
// result is null for another kind of manager, a missing stack or a top window that is no RadarUI.
RadarUI* OpenRadar(IWindowUIManager& pWindows) {
  auto* manager = dynamic_cast<WindowUIManager*>(&pWindows);
  WindowUIStack* stack = manager != nullptr ? manager->CurrentStack() : nullptr;
  if (stack == nullptr) return nullptr;
  IWindowUI* top = WindowUIStackHelper::GetTop(RadarUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  return dynamic_cast<RadarUI*>(top);
}

}  // namespace

std::string RadarRunReport::Describe(const RadarUI& pWindow) {
  const RadarUIMap* map = pWindow.radarMap.Get();
  if (map == nullptr) return "Radar: opened without its map.";
  return fmt::format(
      "Radar: opened on {}: markers own base {}, bases {}, marches {}, encampments {}, rallies {}, resources {}, raiders {}, "
      "wonder {}; lists own {}, ally {}, enemy {}.",
      pWindow.CentreCell().ToString(), map->OwnBase() != nullptr ? 1 : 0, map->PlayerBases().Count(), map->Marches().Count(),
      map->Encampments().Count(), map->Rallies().Count(), map->Resources().Count(), map->Raiders().Count(),
      map->wonderEntity.Get() != nullptr ? 1 : 0, pWindow.OwnRows().size(), pWindow.AllyRows().size(),
      pWindow.EnemyRows().size());
}

// The shared pointers come by value so that the coroutine frame owns them while it is suspended.
engine::Routine RadarRunReport::OpenOnBaseOnceMapped(std::shared_ptr<library::IDataCenter> pDataCenter,
                                                     std::shared_ptr<IWindowUIManager> pWindows, int pMaxFrames) {
  if (!pDataCenter || !pWindows) co_return;
  std::optional<library::Point2D> base;
  for (int frame = 0;; ++frame) {
    // Tested before the wait: a budget of 3 waits three frames and gives up on the fourth pass.
    if (frame >= pMaxFrames) {
      Debug::LogWarning(LOG_FILTER, "Radar: the map views never arrived; the radar stays closed.");
      co_return;
    }
    co_await engine::WaitForNextFrame{};
    if (!GameUtil::IsMapContext()) continue;
    const auto player = pDataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
    base = player ? player->GetPlayerBaseCell() : std::nullopt;
    const auto mapData = pDataCenter->GetData<map::MapSharedData>(map::MapSharedData::KEY);
    std::vector<map::MapEntityPtr> entities;
    if (mapData) mapData->GetEntities(entities);
    // Leaving the loop only with a base set is what makes the dereference of base below valid.
    if (base && !entities.empty()) break;
  }
  IWindowUIStack* stack = pWindows->CurrentGameStack();
  if (stack == nullptr) co_return;
  stack->OpenWindow(std::make_shared<RadarUIData>(*base, false));
  for (int frame = 0; frame < pMaxFrames; ++frame) {
    co_await engine::WaitForNextFrame{};
    if (RadarUI* window = OpenRadar(*pWindows); window != nullptr && window->radarMap && window->radarMap->IsInitialized()) {
      Debug::Log(LOG_FILTER, Describe(*window));
      co_return;
    }
  }
  Debug::LogWarning(LOG_FILTER, "Radar: the radar window did not open.");
}

}  // namespace vyk::quillon
