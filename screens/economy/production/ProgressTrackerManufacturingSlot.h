#pragma once
// ProgressTrackerManufacturingSlot: one production building's slot in the tracker window. It
// shows the order its building runs (the product's icon and name, the remaining time truncated
// to whole seconds, the progress bar) or the building's own icon and name when idle.
//
//   - While enabled it ticks every frame (a 0.02 s timer) and follows the manufacturing record
//     (shown at once); an order that runs out switches the slot to open at the next tick.
//   - Go to opens the building's production list; speed up the speed-ups window on the product
//     being made (nothing when no order runs).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Timer.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "economy/production/ManufacturingSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {

class AssignedOrderChild;
class IGameData;
class IPlayerBaseBuilding;
class IWindowUIManager;
class StatefulObject;
class UIModelContextBase;
namespace data {
struct BuildingData;
}

class ProgressTrackerManufacturingSlot final : public engine::Cloneable<ProgressTrackerManufacturingSlot> {
 public:
  static constexpr float UPDATE_INTERVAL = 0.02F;

  ProgressTrackerManufacturingSlot() = default;
  ProgressTrackerManufacturingSlot(const ProgressTrackerManufacturingSlot& pOther);
  ProgressTrackerManufacturingSlot& operator=(const ProgressTrackerManufacturingSlot&) = delete;
  ~ProgressTrackerManufacturingSlot() override;

  // Set in the scene.
  engine::Ref<AssignedOrderChild> OrderChild;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<StatefulObject> buttonStates;
  engine::Ref<engine::Image> OpenSlotIcon;
  engine::Ref<engine::Text> OpenSlotLabel;
  engine::Ref<engine::Image> UsedSlotIcon;
  engine::Ref<engine::Text> UsedSlotLabel;
  engine::Ref<engine::Text> ProgressLabel;
  engine::Ref<engine::Slider> Timebar;
  engine::Ref<engine::GameObject> displayObject;

  void Setup(std::shared_ptr<IPlayerBaseBuilding> pBuilding, int32_t pAssignedIndex, std::shared_ptr<IGameData> pGameData);
  void OnManufacturingDataChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>& pData);
  void OnTimerUpdate(library::Timer& pTimer);
  static std::string GetSlotName(const std::string& pManufacturingReference);
  void OnGotoClicked();
  void OnSpeedupClicked();
  void ToggleStateDisplay();

  const std::shared_ptr<IPlayerBaseBuilding>& Building() const { return building; }
  const library::ElapsedTime* manufacturingTime() const { return countdown ? &*countdown : nullptr; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  UIModelContextBase* ModelContext();
  void SetOpen();
  std::string BuildingName() const;

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IPlayerBaseBuilding> building;
  const data::BuildingData* buildingData = nullptr;
  std::unique_ptr<library::Timer> updateTimer;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::optional<library::ElapsedTime> countdown;
  library::DataContainer<manufacturing::ManufacturingSharedData>::Callback listener;
  library::Timer::TimerElapsed tick;
  bool subscribed = false;
};

}  // namespace vyk::quillon
