#pragma once
// RadialMenuOpener: opens the radial selection menu on the map's selections, for the world UI
// manager (IWorldSelectionMenus).
//
// What holds:
//   - A selected ground cell opens the empty-cell menu for that cell in the player's current
//     realm on the current game stack; menus already open stay.
//   - A selected entity first closes every menu of the "RadialMenu" layer, then opens the entity's
//     menu; an entity selected on a cell with a negative coordinate opens nothing unless it is a
//     teleport placement.
//   - After a switch to the map the current selection is applied again 0.1 s of game time later,
//     so a selection made before the switch gets its menu.
//   - Start subscribes (once); Stop removes the subscriptions and the pending re-apply.
//
// Main thread only.

#include <memory>

#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "map/model/MapSelectionSharedData.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "ui/game/IWorldSelectionMenus.h"

namespace vyk::quillon {

class IWindowUIManager;

namespace radial {

class RadialMenuOpener final : public IWorldSelectionMenus {
 public:
  static constexpr float REAPPLY_DELAY_SECONDS = 0.1F;

  RadialMenuOpener() = default;
  ~RadialMenuOpener() override;
  RadialMenuOpener(const RadialMenuOpener&) = delete;
  RadialMenuOpener& operator=(const RadialMenuOpener&) = delete;

  void Start() override;
  void Stop() override;
  bool IsStarted() const { return started; }

  void OnMapSelectionChanged(const std::shared_ptr<map::MapSelectionSharedData>& pSelection);
  void OnTransitionToMap();

 private:
  engine::Routine ReapplyLater();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  engine::Coroutine reapply;
  bool started = false;
};

}  // namespace radial
}  // namespace vyk::quillon
