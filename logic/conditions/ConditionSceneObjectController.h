#pragma once
// ConditionSceneObjectController: evaluates condition sets for the condition toggles of the
// scenes (ConditionSceneObjectToggle and its kinds), with a cache, and re-checks every
// registered toggle whenever player state that conditions depend on changes.
//
// States: Disabled at creation; EnableController(true) subscribes the change listeners, enables
// and checks every registered toggle; a reset (OnSessionReset) disables it again and empties the
// cache; nothing else disables it. While Disabled no toggle is checked and EvaluateCondition
// answers false without asking the script.
//
// The cache lives while Enabled: each distinct set name is sent to the script at most once
// between two change notifications; every change notification empties it and re-checks every
// registered toggle (a toggle registered twice is checked twice).
//
// Change sources: the static mission completion notification ("Check out this Static Mission
// Event, homes!", one string) and the shared-data records of research (TechSharedData),
// inventory (InventorySharedData), the base (PlayerBaseSharedData), boosts (BoostSharedData)
// and the idle march (IdleMarchSharedData) under their types' keys, in their first (on-changed)
// round. Further records can be added with AddSharedDataSource<T>(key).
//
//   Reset callback OnSessionReset: both resets, priority 0.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/services/IConditionSceneObjectController.h"
#include "app/startup/BaseGameManager.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "data/core/BoostSharedData.h"
#include "data/core/IdleMarchSharedData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseSharedData.h"

namespace vyk::quillon {

class ConditionSceneObjectToggle;

class ConditionSceneObjectController final : public BaseGameManager, public IConditionSceneObjectController {
 public:
  enum class InternalState : int32_t { Disabled = 0, Enabled = 1 };
  static constexpr const char* STATIC_MISSION_EVENT = "Check out this Static Mission Event, homes!";
  // The shared-data keys whose changes re-check the toggles.
  static constexpr const char* TECH_KEY = TechSharedData::KEY;
  static constexpr const char* INVENTORY_KEY = InventorySharedData::KEY;
  static constexpr const char* PLAYER_BASE_KEY = PlayerBaseSharedData::DATA_KEY;
  static constexpr const char* BOOST_KEY = BoostSharedData::KEY;
  static constexpr const char* IDLE_MARCH_KEY = IdleMarchSharedData::KEY;

  ConditionSceneObjectController(std::shared_ptr<library::IDataCenter> pDataCenter,
                                 std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                 std::shared_ptr<IConditionEvaluator> pConditionEvaluator);
  ~ConditionSceneObjectController() override;

  static const std::vector<MethodDeclaration<ConditionSceneObjectController>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  // A shared-data record whose changes re-check the toggles (subscribed while Enabled).
  template <class T>
  void AddSharedDataSource(const std::string& pKey) {
    using Callback = typename library::DataContainer<T>::Callback;
    auto callback = Callback::From(this, &ConditionSceneObjectController::OnSharedDataChanged<T>);
    sources.push_back({pKey, [this, pKey, callback] { dataCenter->RegisterOnDataChanged<T>(pKey, callback); },
                       [this, pKey, callback] { dataCenter->UnregisterOnDataChanged<T>(pKey, callback); }});
    if (state == InternalState::Enabled) sources.back().subscribe();
  }
  // The keys of the shared-data sources added so far, in order.
  std::vector<std::string> SharedDataSourceKeys() const;

  void EnableController(bool pEnable) override;
  void RegisterConditionObject(ConditionSceneObjectToggle* pCondObject);
  void UnregisterConditionObject(ConditionSceneObjectToggle* pCondObject);
  bool EvaluateCondition(const std::string& pCondition);
  void CheckRegisteredObjects();
  void OnSessionReset();
  void Dispose();

  InternalState State() const { return state; }
  size_t RegisteredCount() const { return conditionObjects.size(); }
  size_t CachedCount() const { return cachedConditions.size(); }
  void OnStaticMissionEvent(const std::string& pEventName);

 private:
  struct Source {
    std::string key;
    std::function<void()> subscribe;
    std::function<void()> unsubscribe;
  };
  template <class T>
  void OnSharedDataChanged(std::shared_ptr<T> /*pData*/) {
    OnChange();
  }
  void OnChange();
  void Subscribe();
  void Unsubscribe();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IConditionEvaluator> conditionEvaluator;
  InternalState state = InternalState::Disabled;
  std::unordered_map<std::string, bool> cachedConditions;
  std::vector<ConditionSceneObjectToggle*> conditionObjects;
  std::vector<Source> sources;
};

VYK_TYPE_NAME(ConditionSceneObjectController, "VYK.Quillon.ConditionSceneObjectController")

}  // namespace vyk::quillon
