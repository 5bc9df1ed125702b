#include "screens/armies/IdleMarchPanels.h"

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "ui/game/VariableContentAsset.h"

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

IdleMarchInfo::IdleMarchInfo(const IdleMarchInfo& pOther) : Cloneable(pOther), Context(pOther.Context), dataCenter(pOther.dataCenter) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Context = pMap.CopyOfAs(Context.Get());
  });
}

UIModelIdleMarchRewardsView::UIModelIdleMarchRewardsView(const UIModelIdleMarchRewardsView& pOther)
    : Cloneable(pOther), Target(pOther.Target), idleMarchManager(pOther.idleMarchManager) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Target = pMap.CopyOfAs(Target.Get());
  });
}

engine::GameObject* IdleMarchPopup::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::CreateUI(TEMPLATE_NAME);
  root->SetActive(false);
  auto* context = root->AddComponent<SceneModelContext>();
  root->AddComponent<VariableContentAsset>()->ModelContext = context;
  root->AddComponent<IdleMarchInfo>()->Context = context;
  engine::GameObject* rewards = engine::GameObject::CreateUI(REWARDS_NAME);
  rewards->transform()->SetParent(root->transform(), false);
  auto* view = rewards->AddComponent<UIModelIdleMarchRewardsView>();
  view->MarchIdleItemKey() = OPTION_KEY;
  view->Target = context;
  return root;
}

void IdleMarchPopup::RegisterTemplate() {
  if (engine::Resources::LoadTemplate(TEMPLATE_NAME) != nullptr) return;
  engine::GameObject* popup = BuildTemplate();
  engine::DontDestroyOnLoad(popup);
  engine::Resources::RegisterTemplate(TEMPLATE_NAME, popup);
}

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
