#pragma once
// ProgressTracker: the HUD panel that lists the player's queues (construction and research
// slots, one slot per production building, the marches and the gathering rallies the player
// leads) with their idle counts, written into its model context (Context, else the one on its
// own object). Its services are resolved from the game container when it is created.
//
// Guarantees:
//   - The first enabling subscribes to the base, research, manufacturing, army and rally records
//     (each shown at once) and to the boost record; later enablings do nothing.
//   - Every refresh writes a new list built from scratch. Capacities are the boosted player
//     variables "MaxSimulataneousBuildingActions", "MaxSimultaneousResearchActions" (0 unless
//     the condition "ResearchLevel1" holds) and "MaxMarches", read at every refresh; busy jobs
//     beyond a capacity get no entry.
//   - Deployments: the player's own marches under way, then the rallies the player leads that
//     are still gathering, then open slots.
//   - The construction and research lists each keep one pending refresh for the moment their
//     first job enters the free-finish window (+1 s); an earlier moment replaces a later one.
//   - The selection menu opening closes a showing panel at once (forced). A menu tween that is
//     missing or inactive completes its open or close at once, so the panel never stays
//     animating.
//   - Entry actions read their ids from the tapped entry's context; a missing key does nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/Value.h"
#include "data/core/BoostSharedData.h"
#include "data/core/TechSharedData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/production/TriggerTime.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {
class Canvas;
}

namespace vyk::quillon {

class IBuildingCommands;
class IConditionEvaluator;
class IGameData;
class IGameObjectConverters;
class IPlayerBaseBuilding;
class IPlayerBaseManager;
class ITechManager;
class IWindowUIManager;
class TweenGroup;
class UIModelContextBase;

struct ProgressTrackerSetup {
  enum class ProgressItemType : int32_t { Construction = 0, Research = 1, Manufacturing = 2, March = 3 };
  bool ShowCityItems = true;
  bool ShowManufactureItems = true;
  bool ShowMarchesItems = true;
};

class ProgressTracker final : public engine::Cloneable<ProgressTracker> {
 public:
  static constexpr const char* DISABLE_REASON = "Drag Occuring on Progress tracker";
  static constexpr const char* BASE_SLOTS_KEY = "PlayerBaseSlots";
  static constexpr const char* TECH_SLOTS_KEY = "TechSlots";
  static constexpr const char* MANUFACTURE_SLOTS_KEY = "ManufacturingSlots";
  static constexpr const char* DEPLOYMENTS_SLOTS_KEY = "DeploymentsSlots";
  static constexpr const char* BASE_IDLE_COUNT = "IdleBaseSlotsCount";
  static constexpr const char* MANUFACTURE_IDLE_COUNT = "IdleManufactureSlotsCount";
  static constexpr const char* DEPLOYMENTS_IDLE_COUNT = "IdleDeploymentSlotsCount";
  static constexpr const char* SLOTS_ARRAY_KEY = "Slots";
  static constexpr const char* SLOT_CONTENT_KEY = "SlotContent";
  static constexpr const char* SLOT_STATE_KEY = "SlotState";
  static constexpr const char* SLOT_STATE_OPEN_VALUE = "SlotOpen";
  static constexpr const char* SLOT_STATE_USED_VALUE = "SlotUsed";
  static constexpr const char* SLOT_TYPE_KEY = "SlotType";
  static constexpr const char* SLOT_TYPE_CONSTRUCTION_VALUE = "Construction";
  static constexpr const char* SLOT_TYPE_TECH_VALUE = "Research";
  static constexpr const char* SLOT_TYPE_MANUFACTURING_VALUE = "Manufacturing";
  static constexpr const char* SLOT_TYPE_ARMY_VALUE = "March";
  static constexpr const char* SLOT_TYPE_RALLY_VALUE = "Rally";
  static constexpr const char* RESEARCH_CONDITION = "ResearchLevel1";

  // The services the panel uses; those left empty at creation are resolved from the container.
  struct Services {
    std::shared_ptr<library::IDataCenter> dataCenter;
    std::shared_ptr<IGameData> gameData;
    std::shared_ptr<library::INotificationCenter> notificationCenter;
    std::shared_ptr<IWindowUIManager> windowUIManager;
    std::shared_ptr<IPlayerBaseManager> playerBaseManager;
    std::shared_ptr<IBuildingCommands> buildingCommands;
    std::shared_ptr<ITechManager> techManager;
    std::shared_ptr<IConditionEvaluator> conditionEvaluator;
    std::shared_ptr<IGameObjectConverters> converters;
    std::shared_ptr<library::IMainLoopUtility> mainLoop;
  };

  ProgressTracker() = default;
  ProgressTracker(const ProgressTracker& pOther);
  ProgressTracker& operator=(const ProgressTracker&) = delete;
  ~ProgressTracker() override;

  // Set in the scene.
  ProgressTrackerSetup Setup;
  engine::Ref<UIModelContextBase> Context;
  engine::Ref<TweenGroup> MenuTween;
  std::shared_ptr<engine::UIEvent<>> OnTrackerDidClose = std::make_shared<engine::UIEvent<>>();

  bool IsShowing = false;
  bool IsAnimating = false;

  void OpenTracker(bool pForce = false);
  void CloseTracker(bool pForce = false);
  void ToggleTracker();

  void FreeFinish(UIModelContextBase* pContext);
  void OnSpeedUpButtonClicked(UIModelContextBase* pContext);
  void OnGoToManufacturingClicked(UIModelContextBase* pContext);
  void OpenRallyDetails(UIModelContextBase* pContext);

  void OnRadialMenuOpened(engine::Canvas* pCanvas);
  void OnRadialMenuClosed();
  void SetContentState(const std::string& pState);
  bool CanResearch() const;

  void OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pRecord);
  void OnResearchChanged(const std::shared_ptr<TechSharedData>& pRecord);
  void OnManufactureChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>& pRecord);
  void OnDeploymentDataChanged(const std::shared_ptr<army::ArmySharedData>& pRecord);
  void OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pRecord);
  void OnBoostsChanged(const std::shared_ptr<BoostSharedData>& pRecord);
  void OnConstructionBecameFreeFinishable();
  void OnResearchBecameFreeFinishable();
  void Init();

  int32_t idleBaseSlotsCount() const { return idleConstructionSlotsCount + idleResearchSlotsCount; }
  Services& InjectedServices() { return services; }
  // The pending refreshes (tests look at their moments).
  const TriggerTime* ConstructionTrigger() const { return ConstructionBecameFreeFinishableTrigger.get(); }
  const TriggerTime* ResearchTrigger() const { return ResearchBecameFreeFinishableTrigger.get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  UIModelContextBase* ModelContext();
  int32_t Capacity(std::string_view pVariable) const;
  library::ValueDictionaryPtr Convert(const library::Value& pRecord) const;
  void ArmTrigger(TriggerTime& pTrigger, float pUntilFree);
  void OpenSpeedUps(int32_t pKind, int64_t pFocus);
  void Play(bool pForward);
  void TearDown();
  // Subscribes on the record's own container and keeps the undo: the end removes exactly what
  // was added, even when an enabling stopped half-way (a change callback threw) or ran again.
  template <class T>
  void Listen(library::IDataCenter& pCenter, std::string_view pKey,
              const typename library::DataContainer<T>::Callback& pCallback, bool pCallNow);
  void DropSubscriptions();

  template <class T>
  std::shared_ptr<T> Current(const char* pKey) const {
    return services.dataCenter ? services.dataCenter->GetData<T>(pKey) : nullptr;
  }

  Services services;
  int32_t idleConstructionSlotsCount = 0;
  int32_t idleResearchSlotsCount = 0;
  bool didInit = false;
  bool initializing = false;
  std::vector<std::function<void()>> subscriptions;
  std::unique_ptr<TriggerTime> ConstructionBecameFreeFinishableTrigger;
  std::unique_ptr<TriggerTime> ResearchBecameFreeFinishableTrigger;
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> busyBuildings;
  uint64_t playToken = 0;

  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  library::DataContainer<TechSharedData>::Callback researchListener;
  library::DataContainer<manufacturing::ManufacturingSharedData>::Callback manufactureListener;
  library::DataContainer<army::ArmySharedData>::Callback armyListener;
  library::DataContainer<RallySharedData>::Callback rallyListener;
  library::DataContainer<BoostSharedData>::Callback boostListener;
  library::NotifyDelegate<engine::Canvas*> menuShownListener;
};

}  // namespace vyk::quillon
