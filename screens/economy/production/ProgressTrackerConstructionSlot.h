#pragma once
// ProgressTrackerConstructionSlot: the builder's slot of the tracker window. It shows the one
// builder job it chooses (a zone unlock before a demolition before an upgrade or first
// construction; within a kind the one ending first) with its text, progress and remaining time,
// and switches to its free-finish state when the job enters the free-finish window.
//
//   - The slot follows the base and zone records from creation to destruction; its own trigger
//     rebuilds it at the moment the job becomes free to finish.
//   - Each frame while a job runs: "ProgressValue" (elapsed fraction) and "TimeRemainingText"
//     (the remaining seconds rounded up).
//   - Speed-up and finish-now act on an upgrade only; for any other job they show the
//     under-construction prompt and send nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/runtime/ElapsedTime.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "economy/production/TriggerTime.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class IBuildingCommands;
class IGameData;
class IGamePrompts;
class IScriptingManager;
class IWindowUIManager;
class UIModelContextBase;

class ProgressTrackerConstructionSlot final : public engine::Cloneable<ProgressTrackerConstructionSlot> {
 public:
  enum class ConstructionType : int32_t { None = 0, Building = 1, Demolish = 2, Zone = 3 };
  static constexpr const char* GOTO_SCRIPT = "Assets/ScriptsLua/Ashveld/Function/GoTo_Handler";

  struct Services {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<IWindowUIManager> windowManager;
    std::shared_ptr<IBuildingCommands> playerBaseManager;
    std::shared_ptr<IScriptingManager> scriptingManager;
    std::shared_ptr<IGamePrompts> prompts;
    std::shared_ptr<library::IMainLoopUtility> mainLoop;
  };

  ProgressTrackerConstructionSlot() = default;
  ProgressTrackerConstructionSlot(const ProgressTrackerConstructionSlot& pOther);
  ProgressTrackerConstructionSlot& operator=(const ProgressTrackerConstructionSlot&) = delete;
  ~ProgressTrackerConstructionSlot() override;

  // Set in the scene.
  engine::Ref<UIModelContextBase> modelContext;
  std::string OpenStateKey = "OpenRoot";
  std::string InprogressStateKey = "InprogressRoot";
  std::string FinishFreeStateKey = "FinishFreeRoot";
  std::string SlotStateKey = "SlotState";
  std::string TimeRemainingTextKey = "TimeRemainingText";
  std::string ProgressValueKey = "ProgressValue";
  std::string ContructionInfoTextKey = "ContructionInfoText";
  std::string DisplayPackageKey = "DisplayPackage";

  void CheckConstructions(const std::shared_ptr<PlayerBaseSharedData>& pBaseData,
                          const std::shared_ptr<SlotZoneRubbleSharedData>& pZoneData);
  void OnBaseDataChanged(const std::shared_ptr<PlayerBaseSharedData>& pBaseData);
  void OnZoneDataChanged(const std::shared_ptr<SlotZoneRubbleSharedData>& pZoneData);
  void OnBecameFree();
  std::string GetStateKey(ConstructionType pType, const library::ElapsedTime* pElapsedTime, bool pIsFree) const;

  void OnGotoClicked();
  void OnSpeedUpClicked();
  void OnFinishNowClicked();
  void ToggleStateDisplay() {}

  ConstructionType constructionType = ConstructionType::None;
  int64_t uniqueID = 0;
  const library::ElapsedTime* elapsedTime() const { return countdown ? &*countdown : nullptr; }
  const TriggerTime* FreeBuildingTrigger() const { return freeBuildingTrigger.get(); }
  Services& InjectedServices() { return services; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  UIModelContextBase* Context();
  void TearDown();

  Services services;
  std::optional<library::ElapsedTime> countdown;
  std::unique_ptr<TriggerTime> freeBuildingTrigger;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  library::DataContainer<SlotZoneRubbleSharedData>::Callback zoneListener;
  bool subscribed = false;
};

}  // namespace vyk::quillon
