/*
 * Keeps a list of scene toggles and has them check themselves again whenever a watched source
 * reports a change. EnableController attaches the listeners and runs the first check. From then on
 * each notification reaches OnChange, which empties the verdict cache and walks the toggles.
 * Verdicts come from EvaluateCondition, which asks the condition evaluator only on a cache miss. A
 * session reset detaches the listeners but keeps toggles and sources for the next enabling, while
 * Dispose drops everything.
 */
#include "logic/conditions/ConditionSceneObjectController.h"

#include <algorithm>
#include <stdexcept>

#include "logic/conditions/ConditionSceneObjectToggle.h"

namespace vyk::quillon {

namespace {
using StaticMissionDelegate = library::NotifyDelegate<std::string>;
}

ConditionSceneObjectController::ConditionSceneObjectController(
    std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<library::INotificationCenter> pNotificationCenter,
    std::shared_ptr<IConditionEvaluator> pConditionEvaluator)
    : dataCenter(std::move(pDataCenter)),
      notificationCenter(std::move(pNotificationCenter)),
      conditionEvaluator(std::move(pConditionEvaluator)) {
  // The state is still Disabled here, so these calls only record the sources. Subscribe attaches
  // them later.
  AddSharedDataSource<TechSharedData>(TECH_KEY);
  AddSharedDataSource<InventorySharedData>(INVENTORY_KEY);
  AddSharedDataSource<PlayerBaseSharedData>(PLAYER_BASE_KEY);
  AddSharedDataSource<BoostSharedData>(BOOST_KEY);
  AddSharedDataSource<IdleMarchSharedData>(IDLE_MARCH_KEY);
}

// Safe to follow an explicit Dispose: the second run finds the state Disabled and the containers
// empty.
ConditionSceneObjectController::~ConditionSceneObjectController() { Dispose(); }

const std::vector<MethodDeclaration<ConditionSceneObjectController>>& ConditionSceneObjectController::StartupMethods() {
  static const std::vector<MethodDeclaration<ConditionSceneObjectController>> table = {
      {"OnSessionReset", &ConditionSceneObjectController::OnSessionReset, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

std::vector<std::string> ConditionSceneObjectController::SharedDataSourceKeys() const {
  std::vector<std::string> keys;
  for (const auto& source : sources) keys.push_back(source.key);
  return keys;
}

void ConditionSceneObjectController::Subscribe() {
  if (notificationCenter) {
    notificationCenter->AddListener<std::string>(
        library::NotificationKey<std::string>(STATIC_MISSION_EVENT), StaticMissionDelegate::From(this, &ConditionSceneObjectController::OnStaticMissionEvent));
  }
  // The source callbacks use dataCenter without a check of their own, so this test must stay in
  // front of them.
  if (dataCenter) {
    for (const auto& source : sources) source.subscribe();
  }
}

void ConditionSceneObjectController::Unsubscribe() {
  // The delegate is built again from the same object and method as in Subscribe, so the two must
  // be changed together.
  if (notificationCenter) {
    notificationCenter->RemoveListener<std::string>(
        library::NotificationKey<std::string>(STATIC_MISSION_EVENT), StaticMissionDelegate::From(this, &ConditionSceneObjectController::OnStaticMissionEvent));
  }
  if (dataCenter) {
    for (const auto& source : sources) source.unsubscribe();
  }
}

void ConditionSceneObjectController::EnableController(bool pEnable) {
  // Acts only on a real change of state, so enabling twice does not attach the listeners twice.
  if (pEnable && state == InternalState::Disabled) {
    Subscribe();
    // Must come before the check: EvaluateCondition answers false while the state is Disabled.
    state = InternalState::Enabled;
    CheckRegisteredObjects();
  } else if (!pEnable && state == InternalState::Enabled) {
    Unsubscribe();
    state = InternalState::Disabled;
  }
}

void ConditionSceneObjectController::RegisterConditionObject(ConditionSceneObjectToggle* pCondObject) {
  if (pCondObject == nullptr) return;
  // The list does not own its toggles, so a toggle has to unregister before it is destroyed.
  conditionObjects.push_back(pCondObject);
  if (state == InternalState::Enabled) pCondObject->CheckConditions();
}

void ConditionSceneObjectController::UnregisterConditionObject(ConditionSceneObjectToggle* pCondObject) {
  // Removes every entry for the toggle, so one call is enough even after it was registered twice.
  std::erase(conditionObjects, pCondObject);
}

bool ConditionSceneObjectController::EvaluateCondition(const std::string& pCondition) {
  if (state != InternalState::Enabled) return false;
  auto cached = cachedConditions.find(pCondition);
  if (cached != cachedConditions.end()) return cached->second;
  const bool verdict = conditionEvaluator && conditionEvaluator->EvaluateCondition(pCondition, static_cast<IConditionEvaluator::Failures*>(nullptr));
  // False verdicts are kept too, including the false given when there is no evaluator.
  cachedConditions.emplace(pCondition, verdict);
  return verdict;
}

void ConditionSceneObjectController::CheckRegisteredObjects() {
  // A check may register or unregister toggles (a marker that starts): walk a snapshot, and skip
  // a toggle that left the list on the way.
  const std::vector<ConditionSceneObjectToggle*> snapshot = conditionObjects;
  for (auto* toggle : snapshot) {
    // With A and B registered, if A's check unregisters B, B is skipped. The search compares
    // addresses only and never touches the toggle.
    if (std::find(conditionObjects.begin(), conditionObjects.end(), toggle) == conditionObjects.end()) continue;
    toggle->CheckConditions();
  }
}

void ConditionSceneObjectController::OnChange() {
  // Cleared first, or the toggles would be answered with verdicts from before the change.
  cachedConditions.clear();
  CheckRegisteredObjects();
}

void ConditionSceneObjectController::OnStaticMissionEvent(const std::string& /*pEventName*/) { OnChange(); }

void ConditionSceneObjectController::OnSessionReset() {
  if (state == InternalState::Enabled) {
    Unsubscribe();
    state = InternalState::Disabled;
  }
  // The toggles are not checked here; the next enabling does that.
  cachedConditions.clear();
}

void ConditionSceneObjectController::Dispose() {
  // Has to run before the members below are released, since Unsubscribe needs the sources and both
  // centres.
  if (state == InternalState::Enabled) {
    try {
      Unsubscribe();
    } catch (const std::logic_error&) {
      // The data centre was disposed first at teardown: its containers and their subscribers
      // are gone with it.
    }
  }
  cachedConditions.clear();
  conditionObjects.clear();
  sources.clear();
  dataCenter.reset();
  notificationCenter.reset();
  conditionEvaluator.reset();
  state = InternalState::Disabled;
}

}  // namespace vyk::quillon
