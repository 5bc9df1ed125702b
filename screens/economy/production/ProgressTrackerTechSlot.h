#pragma once
// ProgressTrackerTechSlot: the research slot of the tracker window. It shows the research that
// ends first with its text, package, progress and remaining time, switching to "SlotFreeFinish"
// when it enters the free-finish window (its own trigger fires at that moment).
//
//   - A research whose level row gives a total below 1 s, or whose time has run out, shows open
//     ("SlotOpen", go-to button); open keeps the last text and package.
//   - Each frame while a research runs: "ProgressValue" and "TimeRemainingText" (the remaining
//     seconds rounded up).
//   - Go to opens the research tree; speed up the speed-ups window on the research; finish now
//     the free finish.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/runtime/ElapsedTime.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/TechSharedData.h"
#include "economy/production/TriggerTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class IGameData;
class ITechManager;
class IWindowUIManager;
class StatefulObject;
class UIModelContextBase;

class ProgressTrackerTechSlot final : public engine::Cloneable<ProgressTrackerTechSlot> {
 public:
  static constexpr const char* OpenStateKey = "SlotOpen";
  static constexpr const char* InprogressStateKey = "SlotUsed";
  static constexpr const char* FinishFreeStateKey = "SlotFreeFinish";
  static constexpr const char* SlotStateKey = "SlotState";
  static constexpr const char* TimeRemainingTextKey = "TimeRemainingText";
  static constexpr const char* ProgressValueKey = "ProgressValue";
  static constexpr const char* TechInfoTextKey = "TechInfoText";
  static constexpr const char* DisplayPackageKey = "DisplayPackage";

  struct Services {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IWindowUIManager> windowUIManager;
    std::shared_ptr<ITechManager> techManager;
    std::shared_ptr<library::IMainLoopUtility> mainLoop;
  };

  ProgressTrackerTechSlot() = default;
  ProgressTrackerTechSlot(const ProgressTrackerTechSlot& pOther);
  ProgressTrackerTechSlot& operator=(const ProgressTrackerTechSlot&) = delete;
  ~ProgressTrackerTechSlot() override;

  // Set in the scene.
  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<engine::GameObject> displayObject;
  engine::Ref<StatefulObject> buttonStates;

  void OnTechDataChanged(const std::shared_ptr<TechSharedData>& pData);
  void OnBecameFree();
  void OnGotoClicked();
  void OnSpeedUpClicked();
  void OnFinishNowClicked();
  void ToggleStateDisplay();

  int32_t uniqueID = 0;
  const library::ElapsedTime* elapsedTime() const { return countdown ? &*countdown : nullptr; }
  const TriggerTime* FreeResearchTrigger() const { return freeResearchTrigger.get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  UIModelContextBase* Context();
  void SetOpen();
  void SetButtons(const char* pState);
  void TearDown();

  Services services;
  std::optional<library::ElapsedTime> countdown;
  std::unique_ptr<TriggerTime> freeResearchTrigger;
  library::DataContainer<TechSharedData>::Callback listener;
  bool subscribed = false;
};

}  // namespace vyk::quillon
