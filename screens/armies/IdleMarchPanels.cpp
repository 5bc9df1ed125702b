#include "screens/armies/IdleMarchPanels.h"

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/converters/ModelContextExtensions.h"

namespace vyk::quillon {

using library::Value;

namespace {

Value Obtainables(const std::vector<data::Obtainable>& pRewards) {
  std::vector<std::shared_ptr<data::Obtainable>> shared;
  shared.reserve(pRewards.size());
  for (const data::Obtainable& reward : pRewards) shared.push_back(std::make_shared<data::Obtainable>(reward));
  return Value(ModelContextExtensions::ToModelContext(shared));
}

}  // namespace

void IdleMarchInfo::Start() {
  if (!dataCenter && library::GameContainer::IsAvailable()) dataCenter = library::GameContainer::Resolve<library::IDataCenter>();
  if (!dataCenter) return;
  const auto callback = library::DataContainer<IdleMarchSharedData>::Callback::From(this, &IdleMarchInfo::OnIdleMarchChanged);
  dataCenter->RegisterOnDataChanged<IdleMarchSharedData>(IdleMarchSharedData::KEY, callback);
  subscribed = true;
  OnIdleMarchChanged(dataCenter->GetData<IdleMarchSharedData>(IdleMarchSharedData::KEY));
}

void IdleMarchInfo::OnDestroy() {
  if (!subscribed || !dataCenter) return;
  subscribed = false;
  dataCenter->UnregisterOnDataChanged<IdleMarchSharedData>(
      IdleMarchSharedData::KEY,
      library::DataContainer<IdleMarchSharedData>::Callback::From(this, &IdleMarchInfo::OnIdleMarchChanged));
}

void IdleMarchInfo::OnIdleMarchChanged(const std::shared_ptr<IdleMarchSharedData>& pData) {
  UIModelContextBase* context = Context.Get();
  if (context == nullptr || !pData) return;
  const bool idle = pData->IsPerformingIdleMarch();
  context->SetValue("IsIdle", Value(idle));
  context->SetValue("IdleState", Value(std::string(idle ? "Idling" : "NotIdling")));
  if (!idle) return;
  if (const auto display = pData->GetCurrentIdleDisplay()) context->SetValue("currentIdleDisplay", display->ContentsView());
  const auto tiers = pData->GetCurrentRewards();
  if (!tiers || tiers->empty()) {
    context->ClearValue("currentReward");
    context->ClearValue("nextReward");
    return;
  }
  const int64_t elapsed = pData->GetIdleMarchElapsedTime();
  for (size_t index = 0; index < tiers->size(); ++index) {
    const IdleMarchRewards& tier = (*tiers)[index];
    if (tier.minimumSeconds <= elapsed) continue;
    if (index > 0) {
      context->SetValue("currentReward", Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
                                             {"obtainables", Obtainables((*tiers)[index - 1].rewards)}})));
    } else {
      context->ClearValue("currentReward");
    }
    const auto seconds = static_cast<float>(tier.minimumSeconds);
    context->SetValue("nextReward",
                      Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
                          {"obtainables", Obtainables(tier.rewards)},
                          {"elapsedTime", Value::Record(std::make_shared<const library::ElapsedTime>(
                                              seconds, static_cast<float>(tier.minimumSeconds - elapsed)))}})));
    return;
  }
  context->SetValue("currentReward", Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
                                         {"obtainables", Obtainables(tiers->back().rewards)}})));
  context->ClearValue("nextReward");
}

void UIModelIdleMarchRewardsView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (pEventData.eventType != UpdateValueEventType::Modified) return;
  const std::string* reference = pEventData.value.GetIf<std::string>();
  UIModelContextBase* target = Target.Get();
  if (reference == nullptr || target == nullptr) return;
  std::shared_ptr<IIdleMarchManager> service = idleMarchManager;
  if (!service && UIModelContextBase::GameSystems() != nullptr) service = UIModelContextBase::GameSystems()->IdleMarchManager();
  if (!service) return;
  auto list = std::make_shared<library::ValueList>();
  for (const IdleMarchRewards& tier : service->GetRewards(*reference)) {
    list->push_back(Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
        {"obtainables", Obtainables(tier.rewards)}, {"totalTime", Value(tier.minimumSeconds)}})));
  }
  target->SetValue(REWARDS_KEY, Value(list));
}

}  // namespace vyk::quillon
