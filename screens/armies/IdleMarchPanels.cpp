/*
 * Feeds idle march data into model contexts and builds the popup that displays it. Three
 * components write: one follows the shared march data, one lists the options once at start, and
 * one turns an option's reference into its reward tiers. The popup's views only read keys from
 * those contexts, so writer and view are joined by key strings alone and a key changed on one side
 * must change on the other. Each option row has its own context, filled from its list entry, which
 * its rewards view both reads from and writes back to.
 */
#include "screens/armies/IdleMarchPanels.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTimeViews.h"
#include "core/ExceptionText.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "screens/armies/SceneRows.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/windows/views/UIModelTimerView.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon {

using library::Value;

namespace {

// The converter takes shared pointers, so each reward is copied into one of its own; the tiers
// passed in are left unchanged.
Value Obtainables(const std::vector<data::Obtainable>& pRewards) {
  std::vector<std::shared_ptr<data::Obtainable>> shared;
  shared.reserve(pRewards.size());
  for (const data::Obtainable& reward : pRewards) shared.push_back(std::make_shared<data::Obtainable>(reward));
  return Value(ModelContextExtensions::ToModelContext(shared));
}

}  // namespace

// The subscribed flag is deliberately absent from the initializers: a copy starts with false and
// registers itself in its own Start. Context first points at the source's context and is swapped
// once the fixup runs, when the map can name the matching copy. The life token guards against this
// copy being destroyed before that happens.
IdleMarchInfo::IdleMarchInfo(const IdleMarchInfo& pOther) : Cloneable(pOther), Context(pOther.Context), dataCenter(pOther.dataCenter) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Context = pMap.CopyOfAs(Context.Get());
  });
}

// Target needs the same delayed swap as Context above. Without it a copied option row would write
// its tiers into the context of the row it was copied from.
UIModelIdleMarchRewardsView::UIModelIdleMarchRewardsView(const UIModelIdleMarchRewardsView& pOther)
    : Cloneable(pOther), Target(pOther.Target), idleMarchManager(pOther.idleMarchManager) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Target = pMap.CopyOfAs(Target.Get());
  });
}

// The copy keeps the game data service, which is shared, while its context must become the one
// belonging to the copied popup.
IdleMarchOptions::IdleMarchOptions(const IdleMarchOptions& pOther) : Cloneable(pOther), Context(pOther.Context), gameData(pOther.gameData) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) Context = pMap.CopyOfAs(Context.Get());
  });
}

// Works in two passes: collect the packages that qualify, then sort and convert them. The
// collected pointers lead into the table's own storage, so the table must stay unchanged until the
// function returns.
library::ValueListPtr IdleMarchOptions::Options(const DisplayPackageGameData& pPackages) {
  std::vector<std::pair<std::string, const data::DisplayPackageData*>> found;
  for (const auto& [id, package] : pPackages.Storage().generalPackages) {
    if (!package) continue;
    std::string reference = package->Get(REFERENCE_KEY);
    // All three texts are required; a general package lacking even one is not an idle march option
    // and is passed over.
    if (reference.empty() || package->Get("Rewards").empty() || package->Get("Times").empty()) continue;
    found.emplace_back(std::move(reference), &*package);
  }
  // Only the reference is compared. Comparing whole pairs would fall back on pointer values for
  // equal references and give an order without meaning.
  std::sort(found.begin(), found.end(), [](const auto& pLeft, const auto& pRight) { return pLeft.first < pRight.first; });
  auto list = std::make_shared<library::ValueList>();
  list->reserve(found.size());
  for (const auto& [reference, package] : found) {
    list->push_back(Value(std::make_shared<library::ValueDictionary>(
        library::ValueDictionary{{REFERENCE_KEY, Value(reference)}, {"Display", package->ContentsView()}})));
  }
  return list;
}

// Writes the options a single time. If the context, the game data or the package table is missing,
// the key is not written at all, which differs from writing an empty list.
void IdleMarchOptions::Start() {
  if (!gameData && library::GameContainer::IsAvailable()) gameData = library::GameContainer::Resolve<IGameData>();
  UIModelContextBase* context = Context.Get();
  if (context == nullptr || !gameData) return;
  const auto packages = gameData->DisplayPackages();
  if (!packages) return;
  context->SetValue(OPTIONS_KEY, Value(Options(*packages)));
}

namespace {

// A list under pParent of the obtainables under pKey: each row with its name and amount.
void AddObtainableList(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* list = scenerows::Child(pParent, pName);
  engine::GameObject* row = scenerows::Child(list, "Obtainable");
  // The row is only a pattern for the collection view to copy, so it stays inactive itself.
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  scenerows::AddLabel(row, "Name", "Display/LocNameReference");
  scenerows::AddLabel(row, "Amount", "Amount");
  auto* rows = list->AddComponent<UICollectionModelView>();
  rows->Key = pKey;
  rows->ItemTemplate = rowContext;
}

// The game's button on pControl running the server action pAction on pContext's entry.
void AddServerControl(engine::GameObject* pControl, const char* pAction, UIModelContextBase* pContext) {
  auto* action = pControl->AddComponent<ExecuteServerMessageFunction>();
  action->FunctionName = pAction;
  action->Context = pContext;
  // The listener gets the action as an argument instead of capturing it, so the lambda holds no
  // pointer to the template's own component.
  buttonwiring::AddButton(pControl)->onClick.AddPersistentListener(action, [](ExecuteServerMessageFunction& pAction) {
    pAction.Execute();
    // The task exists only after Execute, and may be null, in which case there is no failure to
    // report.
    if (const auto task = pAction.CachedTask()) {
      // The connection shows a refusal to the player; the popup follows the published march.
      task->RecoverInMainThreadWith([name = pAction.FunctionName](std::exception_ptr pError) {
        Debug::LogWarning("IdleMarch", fmt::format("{} failed: {}", name, library::ExceptionText(pError)));
      });
    }
  });
}

}  // namespace

// The root stays inactive because it serves as a pattern and is not shown itself. Both writers
// share the root's context, while rows and tiers get contexts of their own so that equal keys in
// different rows do not collide.
engine::GameObject* IdleMarchPopup::BuildTemplate() {
  engine::GameObject* root = engine::GameObject::CreateUI(TEMPLATE_NAME);
  root->SetActive(false);
  auto* context = root->AddComponent<SceneModelContext>();
  root->AddComponent<VariableContentAsset>()->ModelContext = context;
  root->AddComponent<IdleMarchInfo>()->Context = context;
  root->AddComponent<IdleMarchOptions>()->Context = context;
  // The march's state ("NotIdling" until it is known).
  engine::GameObject* status = scenerows::Child(root, STATUS_NAME);
  auto* states = status->AddComponent<StatefulObject>();
  // These names must equal the texts OnIdleMarchChanged writes under "IdleState".
  for (const char* state : {"NotIdling", "Idling"}) states->stateEntries.push_back({state, scenerows::Child(status, state)});
  states->defaultStateName = "NotIdling";
  auto* stateView = status->AddComponent<UIModelStateView>();
  stateView->Key = "IdleState";
  stateView->StateComponent = states;
  // The options, while no march is out.
  engine::GameObject* choose = scenerows::Child(root, "Choose");
  // The view sits on the parent and switches the child, so hiding the options does not also switch
  // off the component that has to show them again. The "Out" part below is built the same way.
  auto* chooseShown = choose->AddComponent<UIModelActiveView>();
  chooseShown->Key = IDLE_KEY;
  // Inverted, so the same key that shows the running march hides the options, and the two parts
  // are never both wanted.
  chooseShown->Invert = true;
  engine::GameObject* options = scenerows::Child(choose, OPTIONS_NAME);
  chooseShown->Target = options;
  engine::GameObject* option = scenerows::Child(options, OPTION_ROW_NAME);
  option->SetActive(false);
  auto* optionContext = option->AddComponent<SceneModelContext>();
  scenerows::AddLabel(option, "Name", "Display/Text");
  // The option's reward tiers: the idle time from which each is earned, and what it gives.
  engine::GameObject* rewards = scenerows::Child(option, REWARDS_NAME);
  auto* view = rewards->AddComponent<UIModelIdleMarchRewardsView>();
  view->MarchIdleItemKey() = OPTION_KEY;
  // The tiers go back into the option's own context, where the collection view added further down
  // finds them under REWARDS_KEY.
  view->Target = optionContext;
  engine::GameObject* tier = scenerows::Child(rewards, "Tier");
  tier->SetActive(false);
  auto* tierContext = tier->AddComponent<SceneModelContext>();
  engine::GameObject* time = scenerows::Child(tier, "Time");
  auto* timeView = time->AddComponent<UIModelNumberAsTimeView>();
  // The keys in a tier row are those of the entries HandleMainSearchKeyUpdated builds.
  timeView->Key = "totalTime";
  timeView->Label = time->AddComponent<engine::Text>();
  AddObtainableList(tier, "Obtainables", "obtainables");
  auto* tiers = rewards->AddComponent<UICollectionModelView>();
  tiers->Key = UIModelIdleMarchRewardsView::REWARDS_KEY;
  tiers->ItemTemplate = tierContext;
  // The start action runs on the row's context, so it works with the option whose button was
  // pressed; the end action further down runs on the root's context.
  AddServerControl(scenerows::Child(option, START_BUTTON_NAME), "SetIdleMarchRewards", optionContext);
  auto* optionRows = options->AddComponent<UICollectionModelView>();
  optionRows->Key = IdleMarchOptions::OPTIONS_KEY;
  optionRows->ItemTemplate = optionContext;
  // The march out: its option, what it has earned, what it earns next and when, and its end.
  engine::GameObject* out = scenerows::Child(root, "Out");
  auto* outShown = out->AddComponent<UIModelActiveView>();
  outShown->Key = IDLE_KEY;
  engine::GameObject* march = scenerows::Child(out, MARCH_NAME);
  outShown->Target = march;
  scenerows::AddLabel(march, "Name", "currentIdleDisplay/Text");
  AddObtainableList(march, "Earned", "currentReward/obtainables");
  AddObtainableList(march, "Next", "nextReward/obtainables");
  engine::GameObject* countdown = scenerows::Child(march, "NextIn");
  auto* timer = countdown->AddComponent<UITimer>();
  timer->TimeLabel = countdown->AddComponent<engine::Text>();
  auto* timerView = countdown->AddComponent<UIModelTimerView>();
  timerView->Key = "nextReward/elapsedTime";
  timerView->UITimerComponent = timer;
  AddServerControl(scenerows::Child(march, END_BUTTON_NAME), "EndIdleMarch", context);
  return root;
}

void IdleMarchPopup::RegisterTemplate() {
  // Makes repeated calls harmless: a stored template is kept and no second one is built.
  if (engine::Resources::LoadTemplate(TEMPLATE_NAME) != nullptr) return;
  engine::GameObject* popup = BuildTemplate();
  // The stored template is a live object, so it has to survive scene changes for later loads to
  // find it.
  engine::DontDestroyOnLoad(popup);
  engine::Resources::RegisterTemplate(TEMPLATE_NAME, popup);
}

// Without a data center nothing is registered and the context stays unwritten.
void IdleMarchInfo::Start() {
  if (!dataCenter && library::GameContainer::IsAvailable()) dataCenter = library::GameContainer::Resolve<library::IDataCenter>();
  if (!dataCenter) return;
  const auto callback = library::DataContainer<IdleMarchSharedData>::Callback::From(this, &IdleMarchInfo::OnIdleMarchChanged);
  dataCenter->RegisterOnDataChanged<IdleMarchSharedData>(IdleMarchSharedData::KEY, callback);
  subscribed = true;
  // Registration covers later changes only as far as this code relies on it, so the present state
  // is pushed by hand; a march already running at start would otherwise wait for the next change.
  OnIdleMarchChanged(dataCenter->GetData<IdleMarchSharedData>(IdleMarchSharedData::KEY));
}

// Does nothing unless Start got as far as registering. The callback is built again instead of
// being stored, so it must name the same object and method as in Start.
void IdleMarchInfo::OnDestroy() {
  if (!subscribed || !dataCenter) return;
  subscribed = false;
  dataCenter->UnregisterOnDataChanged<IdleMarchSharedData>(
      IdleMarchSharedData::KEY,
      library::DataContainer<IdleMarchSharedData>::Callback::From(this, &IdleMarchInfo::OnIdleMarchChanged));
}

// Missing data is ignored and leaves the last shown state. The two state keys are written first,
// since they are needed whether or not a march runs.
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
  // Finds the first tier not yet reached, which requires tiers in ascending order of
  // minimumSeconds. With tiers at 0, 3600 and 7200 seconds and 4000 elapsed, the loop passes 0 and
  // 3600 and stops at 7200: the current reward is the 3600 tier and the next one is the 7200 tier.
  for (size_t index = 0; index < tiers->size(); ++index) {
    const IdleMarchRewards& tier = (*tiers)[index];
    // A tier counts as reached at the exact second, so 3600 elapsed already earns the 3600 tier.
    if (tier.minimumSeconds <= elapsed) continue;
    if (index > 0) {
      context->SetValue("currentReward", Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
                                             {"obtainables", Obtainables((*tiers)[index - 1].rewards)}})));
    } else {
      context->ClearValue("currentReward");
    }
    const auto seconds = static_cast<float>(tier.minimumSeconds);
    // The time record gets the tier's full threshold and the seconds still missing, in the example
    // above 7200 and 3200.
    context->SetValue("nextReward",
                      Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
                          {"obtainables", Obtainables(tier.rewards)},
                          {"elapsedTime", Value::Record(std::make_shared<const library::ElapsedTime>(
                                              seconds, static_cast<float>(tier.minimumSeconds - elapsed)))}})));
    return;
  }
  // Reached only when the loop found no tier still ahead, so the last one is the current reward.
  // The list is known not to be empty here, which back() requires.
  context->SetValue("currentReward", Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
                                         {"obtainables", Obtainables(tiers->back().rewards)}})));
  context->ClearValue("nextReward");
}

// The base class handles the event first. After that only a modified key holding text leads to a
// write; other events leave the previous tiers in Target.
void UIModelIdleMarchRewardsView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (pEventData.eventType != UpdateValueEventType::Modified) return;
  const std::string* reference = pEventData.value.GetIf<std::string>();
  UIModelContextBase* target = Target.Get();
  if (reference == nullptr || target == nullptr) return;
  // A service set on the view wins over the one from the model contexts. It goes into a local, so
  // the lookup is repeated for each event and the field stays as it was.
  std::shared_ptr<IIdleMarchManager> service = idleMarchManager;
  if (!service && UIModelContextBase::GameSystems() != nullptr) service = UIModelContextBase::GameSystems()->IdleMarchManager();
  if (!service) return;
  auto list = std::make_shared<library::ValueList>();
  for (const IdleMarchRewards& tier : service->GetRewards(*reference)) {
    list->push_back(Value(std::make_shared<library::ValueDictionary>(library::ValueDictionary{
        {"obtainables", Obtainables(tier.rewards)}, {"totalTime", Value(tier.minimumSeconds)}})));
  }
  // Written even when the option has no tiers, so an empty list replaces those of an option shown
  // before.
  target->SetValue(REWARDS_KEY, Value(list));
}

}  // namespace vyk::quillon
