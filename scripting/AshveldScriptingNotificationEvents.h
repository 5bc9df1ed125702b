#pragma once
// AshveldScriptingNotificationEvents: turns game notifications into global script events, each
// with a fixed name and fixed parameters, sent from the listener at once:
//
//   window and widget keys          "on_screen_window_opened", "on_screen_window_closed",
//                                   "on_screen_window_on_top_layer", "on_widget_opened",
//                                   "on_widget_closed", "on_widget_event" (the name)
//   TRANSITION_TO_BASE / _TO_MAP    "on_context_changed" ("MainBaseContext" / "MapContext")
//   base camera focus start         "on_building_focus_start" (the name, kept)
//   base camera STOP_PANNING        "on_building_focus_end" (the kept name; nothing while none)
//   store purchase success          "on_store_item_purchased" (the item id only)
//   objective events                "on_objective_event" (the event name)
//   building constructed / upgraded "on_building_event" (the DebugName of the building's row)
//   recommended objective complete  "on_recommended_ready_to_collect_event", once a next action
//                                   is current (checked every 0.5 s of scaled time)
//   recommended action completed    "on_recommended_event" (the action's Reference)
//   achievement earned              "on_achievement_event" (the achievement's Reference)
//   manufacturing complete          "on_manufacturing_complete" (queue id, obtainable map, amount)
//   consumable used                 "on_consumable_used" (the item use case)
//   skip of the current tutorial    "on_skip_current_tutorial" (no parameter)
//   late change of the inventory    "on_inventory_changed" ("")
//
// Keys of the folders above the scripting bridge are made from their text, as their raisers make
// them. UnlistenToEvents removes every listener; the ready-to-collect checks still waiting go on
// (across a reset too) until a next action is current, and stop only at teardown. The kept
// building name survives both.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/IScriptingManager.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/INotificationCenter.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class IGameData;
class InventorySharedData;
class IPlayerBaseBuilding;

class AshveldScriptingNotificationEvents {
 public:
  // The reference of the current recommended next action; empty when there is none.
  using NextActionSource = std::function<std::string()>;
  static constexpr float READY_TO_COLLECT_CHECK_SECONDS = 0.5f;

  AshveldScriptingNotificationEvents(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                     std::shared_ptr<library::IDataCenter> pDataCenter, IScriptingManager* pScriptingManager);
  ~AshveldScriptingNotificationEvents();
  AshveldScriptingNotificationEvents(const AshveldScriptingNotificationEvents&) = delete;
  AshveldScriptingNotificationEvents& operator=(const AshveldScriptingNotificationEvents&) = delete;

  // What the handlers read besides the bus: the building table, the routine runner of the
  // ready-to-collect checks and where the current recommended next action is read.
  void SetServices(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                   NextActionSource pNextAction);

  // Subscribes every listener (once; a second call while listening adds nothing).
  void ListenToEvents();
  void UnlistenToEvents();
  bool IsListening() const { return listening; }
  const std::optional<std::string>& BuildingFocus() const { return buildingFocus; }
  size_t ReadyToCollectChecks() const { return readyToCollectRoutines.size(); }
  // Stops the ready-to-collect checks still waiting (at teardown; a reset leaves them running).
  void StopReadyToCollectChecks();

 private:
  void Send(const std::string& pEventName, std::vector<library::Value> pParameters);
  void OnBuildingEvent(const std::shared_ptr<const IPlayerBaseBuilding>& pBuilding);
  void OnRecommendedReadyToCollect();
  engine::Routine WaitForNextAction();
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pRecord);

  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<library::IDataCenter> dataCenter;
  IScriptingManager* scriptingManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  NextActionSource nextAction;
  std::optional<std::string> buildingFocus;
  std::vector<std::function<void()>> unlisteners;
  std::vector<engine::Coroutine> readyToCollectRoutines;
  bool listening = false;
};

}  // namespace vyk::quillon
