#pragma once
// ProgressTrackerUI: the tabbed tracker window on the HUD. One tab per slot group; the group
// shown is written as "SlotState" = key + "Slot" into SlotContext. The content slides in and out
// at the screen edge (pivot 0 shown, 1 hidden) over SlideOutTime seconds.
//
//   - Reset (at creation and after every base/map transition) picks the default group: the
//     group of the last screen of ScreensMatchingGroupKeysAsDefault open on the current game
//     stack, else InitialKey.
//   - Pressing the open tab hides the panel, pressing it again shows it, both resetting the
//     base selection; another tab switches the group and shows the panel.
//   - A drag inside the panel disables the base and map gestures once, with one reason, until
//     it ends (also when the panel is destroyed mid-drag).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "economy/production/TriggerTime.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class RectTransform;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

namespace army {
class IArmyManager;
}
class IFingerGesturesController;
class IGameData;
class IRallyManager;
class IWindowUIManager;
class ProgressTrackerDeploymentSlots;
class UIModelContextBase;

class ProgressTrackerUI final : public engine::Cloneable<ProgressTrackerUI> {
 public:
  static constexpr const char* DISABLE_REASON = "Drag Occuring on Progress tracker";
  static constexpr const char* SLOT_STATE_KEY = "SlotState";
  static constexpr const char* SLOT_STATE_VALUE_BASE = "{0}Slot";

  struct Services {
    std::shared_ptr<IFingerGesturesController> MainBaseGestureController;
    std::shared_ptr<IFingerGesturesController> MapGestureController;
    std::shared_ptr<library::INotificationCenter> notificationCenter;
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IWindowUIManager> windowUIManager;
    std::shared_ptr<army::IArmyManager> armyManager;
    std::shared_ptr<IRallyManager> rallyManager;
    std::shared_ptr<library::IMainLoopUtility> mainLoop;
  };

  ProgressTrackerUI() = default;
  ProgressTrackerUI(const ProgressTrackerUI& pOther);
  ProgressTrackerUI& operator=(const ProgressTrackerUI&) = delete;
  ~ProgressTrackerUI() override;

  // Set in the scene.
  engine::Ref<engine::RectTransform> ContentRoot;
  float SlideOutTime = 0.0F;
  engine::Ref<engine::Transform> ToggleVisibilityButtonRoot;
  engine::Ref<UIModelContextBase> SlotContext;
  std::string InitialKey;
  std::vector<std::string> GroupKeys;
  std::vector<std::string> ScreensMatchingGroupKeysAsDefault;
  engine::Ref<ProgressTrackerDeploymentSlots> DeploymentSlots;

  void TabClicked(const std::string& pType);
  void ToggleVisibilityButtonClicked();
  void ShowSlots();
  void SetSlotToKey(const std::string& pKey);
  void Reset();
  void MoveContentAnchorX(float pDelta);
  void OnBeginDrag();
  void OnEndDrag();

  const std::string& currentTab() const { return currentTabKey; }
  bool IsShowing() const { return isShowing; }
  bool IsMoving() const { return isMoving; }
  bool IsBlocking() const { return isBlocking; }
  float ButtonTurn() const { return buttonTurn; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRecordChanged();
  void TearDown();

  Services services;
  std::string currentTabKey;
  bool hasTab = false;
  bool isShowing = false;
  bool isMoving = false;
  bool isBlocking = false;
  bool alive = false;
  float buttonTurn = 0.0F;
  std::unique_ptr<TriggerTime> freeBuildingTrigger;
  library::NotifyDelegate<> transitionListener;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  library::DataContainer<SlotZoneRubbleSharedData>::Callback zoneListener;
};

}  // namespace vyk::quillon
