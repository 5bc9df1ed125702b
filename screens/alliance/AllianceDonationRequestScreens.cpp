/*
 * Fills a window with two lists that rows of bound views show: the donation options the player can
 * submit, grouped by energy bucket, and the open requests of allies. The template is built once as
 * objects whose keys name context entries; the data side then writes dictionaries under those same
 * keys, so a key changed on one side must change on the other. The backpack rebuilds its buckets
 * when the inventory record changes or a refill countdown ends, while the window rebuilds the
 * requests when the donation record changes. Both rebuild from scratch and publish the finished
 * list in one go. Buttons carry no data of their own: a press reads the state and the ids from its
 * row's context. Listeners hold a pointer to their object, so each subscription has to be dropped
 * before the object goes.
 */
#include "screens/alliance/AllianceDonationRequestScreens.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "binding/lists/UICollectionModelView.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "platform/di/Container.h"
#include "app/runtime/Time.h"
#include "binding/context/UIModelViewUtils.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/CalendarGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "player/CalendarUtility.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/views/UIModelTimerView.h"
#include "ui/windows/widgets/UITimer.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;
using library::ValueDictionary;

namespace {

// Compared only with the type of the first obtainable an option asks for, so that first entry
// alone decides whether the option is treated as "Intel" or "Resource".
constexpr int32_t MERCENARY_INTEL_TYPE = 3;

// A service that is already set stays, so one copied from a template or handed in earlier wins
// over the container's. Without a container the pointer stays null, which is why the code below
// tests the services before using them.
template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (!pService && library::GameContainer::IsAvailable()) pService = library::GameContainer::Container()->TryResolve<T>();
}

// Each element is copied into its own shared object, so the displayed rows do not point into the
// vector they came from. An empty list gives an empty list.
std::vector<std::shared_ptr<data::Obtainable>> Shared(const std::vector<data::Obtainable>& pList) {
  std::vector<std::shared_ptr<data::Obtainable>> shared;
  shared.reserve(pList.size());
  for (const data::Obtainable& obtainable : pList) shared.push_back(std::make_shared<data::Obtainable>(obtainable));
  return shared;
}

// Keeps the low 32 bits instead of clamping: 7 stays 7, while 4294967301 (2^32 + 5) becomes 5. The
// casts through unsigned types make the wrap explicit.
int32_t Cut32(int64_t pValue) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(pValue))); }

// A list bound to pKey of the context around pList, one row (a copy of pRow, whose own context
// gets the element's entries) per element; the row's context, to hang the row's controls on.
UIModelContextBase* BoundRows(engine::GameObject* pList, const char* pKey, engine::GameObject* pRow) {
  auto* rowContext = pRow->AddComponent<SceneModelContext>();
  auto* rows = pList->AddComponent<UICollectionModelView>();
  rows->Key = pKey;
  // The template is the row's context rather than its object, so the context has to be added to
  // the row before the list view can refer to it.
  rows->ItemTemplate = rowContext;
  return rowContext;
}

// A button of the game under pParent that runs the server action pFunction on pRowContext while
// the row's pStateKey is pEnabledState (in any other state a press does nothing); the button
// stays locked until the action's request has answered.
engine::Button* ServerActionButton(engine::GameObject* pParent, const char* pName, const char* pFunction, UIModelContextBase* pRowContext,
                                   const char* pStateKey, const char* pEnabledState) {
  engine::Button* button = buttonwiring::AddButton(Child(pParent, pName));
  auto* action = button->gameObject()->AddComponent<ExecuteServerMessageFunction>();
  action->FunctionName = pFunction;
  action->Context = pRowContext;
  // Both strings are copied into the listener because it outlives this call and the caller's
  // pointers.
  button->onClick.AddPersistentListener(
      action, [key = std::string(pStateKey), enabled = std::string(pEnabledState)](ExecuteServerMessageFunction& pAction) {
        // The row is taken from the action that the listener is handed, not from pRowContext,
        // because the visible rows are copies of the template and each has a context of its own.
        UIModelContextBase* row = pAction.Context;
        std::string state;
        // The state is looked up at the moment of the press, so a row that changes state needs no
        // rewiring. A row without a context or without the state key counts as not enabled.
        if (row == nullptr || !row->SearchWithKey(key, state, false) || state != enabled) return;
        pAction.Execute();
      });
  return button;
}

// A label under pParent named after the key it shows.
void BoundLabel(engine::GameObject* pParent, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pKey);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = holder->AddComponent<engine::Text>();
}

// A countdown under pParent named after the key of the countdown record it shows; it takes no
// taps, and a countdown that has run out stays on its row at zero.
void CountdownLabel(engine::GameObject* pParent, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pKey);
  auto* timer = holder->AddComponent<UITimer>();
  timer->HideWhenFinished = false;
  timer->TimeLabel = holder->AddComponent<engine::Text>();
  timer->TimeLabel->SetRaycastTarget(false);
  auto* view = holder->AddComponent<UIModelTimerView>();
  view->Key = pKey;
  view->UITimerComponent = timer;
}

// The obtainables of a row's pKey, one row "Obtainable" each with its icon and amount (and, where
// the list carries them, what the player holds).
void ObtainableRows(engine::GameObject* pRow, const char* pKey) {
  engine::GameObject* list = Child(pRow, pKey);
  engine::GameObject* row = Child(list, "Obtainable");
  BoundRows(list, pKey, row);
  // Its icon (its display package's), amount and what the player holds.
  engine::GameObject* icon = Child(row, "Icon");
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  // The slash steps into a nested entry: "Icon" is looked up inside what the element holds under
  // "Display".
  iconView->Key = "Display/Icon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  iconView->ImageComponent->SetRaycastTarget(false);
  BoundLabel(row, "Amount");
  BoundLabel(row, "InventoryCount");
}

// The look of a row's state pKey, under pRow: one object per state, the states in
// pDimmedStates dimmed (their controls do nothing).
StatefulObject* StateLook(engine::GameObject* pRow, const char* pKey, std::initializer_list<std::string> pStates,
                          std::initializer_list<std::string> pDimmedStates) {
  // The key serves both as the name of the holder object and as the context entry that picks the
  // state.
  StatefulObject* states = AddBoundStates(pRow, pKey, pKey, pStates);
  for (const auto& entry : states->stateEntries) {
    // States that are not in pDimmedStates keep their plain object; only the others get the grey
    // cover.
    if (std::find(pDimmedStates.begin(), pDimmedStates.end(), entry.StateName) == pDimmedStates.end()) continue;
    auto* dim = CoverParent(Child(entry.StateObject.Get(), "Dimmed"))->AddComponent<engine::Image>();
    dim->SetSprite(AllianceDonationRequestUI::DISABLED_LOOK_SPRITE);
    dim->SetColor(engine::Vector4(0.35F, 0.35F, 0.35F, 0.6F));
    // The cover is only a look and takes no taps. What stops a press in a dimmed state is the
    // state check in the listener made by ServerActionButton.
    dim->SetRaycastTarget(false);
  }
  return states;
}

}  // namespace

// --- backpack -----------------------------------------------------------------------------------

AllianceDonationRequestBackpack::AllianceDonationRequestBackpack(const AllianceDonationRequestBackpack& pOther)
    : Cloneable(pOther),
      gameData(pOther.gameData),
      dataCenter(pOther.dataCenter),
      serverTime(pOther.serverTime),
      inventory(pOther.inventory),
      conditions(pOther.conditions),
      mercenaries(pOther.mercenaries),
      deviceClock(pOther.deviceClock) {}

// The inventory callback holds a pointer to this object, so it has to be removed here even when
// populating was never ended. The copy constructor does not take over the subscription, so a copy
// has to register for itself.
AllianceDonationRequestBackpack::~AllianceDonationRequestBackpack() { Unsubscribe(); }

// Finds the services, subscribes to the inventory and builds the list once. It can run repeatedly:
// a second call while subscribed registers nothing new but still rebuilds.
void AllianceDonationRequestBackpack::OnStartPopulating() {
  ResolveIfMissing(gameData);
  ResolveIfMissing(dataCenter);
  ResolveIfMissing(serverTime);
  ResolveIfMissing(inventory);
  ResolveIfMissing(conditions);
  ResolveIfMissing(mercenaries);
  // Without an inventory container there is no subscription, and the list is built once by the
  // call at the end. Later rebuilds then come from Update or from OnSetCustomDataPopulation.
  if (dataCenter && !subscribed && dataCenter->FindContainer(InventorySharedData::KEY)) {
    dataCenter->RegisterOnDataChanged<InventorySharedData>(
        InventorySharedData::KEY,
        library::DataContainer<InventorySharedData>::Callback::From(this, &AllianceDonationRequestBackpack::OnDataChanged));
    subscribed = true;
    // The first build does not wait for a change of the inventory. OnDataChanged ignores its
    // argument and reads the services instead, so passing the record here and nullptr elsewhere
    // gives the same result.
    OnDataChanged(dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY));
    return;
  }
  OnDataChanged(nullptr);
}

// Does nothing when not subscribed, so ending the population and then destroying the object
// removes the callback once.
void AllianceDonationRequestBackpack::Unsubscribe() {
  if (!subscribed || !dataCenter) return;
  // The callback is made anew from the same object and method as at registration, since that pair
  // is what identifies it; changing the method in one place requires changing it in the other.
  dataCenter->UnregisterOnDataChanged<InventorySharedData>(
      InventorySharedData::KEY,
      library::DataContainer<InventorySharedData>::Callback::From(this, &AllianceDonationRequestBackpack::OnDataChanged));
  subscribed = false;
}

void AllianceDonationRequestBackpack::OnEndPopulating() { Unsubscribe(); }

void AllianceDonationRequestBackpack::OnSetCustomDataPopulation() { OnDataChanged(nullptr); }

// Energy can refill without any change of the inventory record, so the end of a countdown triggers
// a rebuild as well.
void AllianceDonationRequestBackpack::Update() {
  if (!IsListening()) return;
  for (const library::ElapsedTime& countdown : refillCountdowns) {
    if (countdown.IsFinished()) {
      OnDataChanged(nullptr);  // replaces the countdowns
      // The return is required: the rebuild has cleared and refilled refillCountdowns, so the
      // loop's iterators are no longer valid. One rebuild covers every bucket, including others
      // whose countdown ended in the same frame.
      return;
    }
  }
}

// Rebuilds all buckets with their options and countdowns. The three lists are emptied first
// because the helpers below only append to them.
void AllianceDonationRequestBackpack::OnDataChanged(const std::shared_ptr<InventorySharedData>&) {
  ++builds;
  refillCountdowns.clear();
  bucketContexts.clear();
  bucketIds.clear();
  const auto alliance = gameData ? gameData->Alliance() : nullptr;
  // Without alliance data bucketIds stays empty, so the loop, which uses alliance without a
  // further test, does not run.
  if (alliance) alliance->GetAllianceRequestBucketIds(bucketIds);
  for (int32_t bucketId : bucketIds) {
    const data::AllianceRequestBucket* bucket = alliance->GetRequestById(bucketId);
    if (bucket == nullptr) continue;
    // The returned context is the same object that was just added to bucketContexts, so the option
    // list stored in it further down also appears in the published row. A null result means the
    // bucket is not shown, and its options are skipped too.
    library::ValueDictionaryPtr context = BuildAndAddRequestContext(bucketId, *bucket, bucketContexts);
    if (!context) continue;
    int64_t energy = 0;
    if (const auto found = context->find("EnergyAmount"); found != context->end()) {
      if (const auto* amount = found->second.GetIf<int64_t>()) energy = *amount;
    }
    std::vector<library::ValueDictionaryPtr> options;
    const auto& requests = bucket->GetRequests();
    for (size_t index = 0; index < requests.size(); ++index) {
      // The index is the option's place in the game data and is what identifies the option to the
      // server as "RequestIndex". It therefore has to be taken here, before the options are
      // filtered and sorted.
      BuildAndAddRequestItemContext(requests[index], options, bucketId, static_cast<int32_t>(index), energy);
    }
    const auto sortOrder = [](const library::ValueDictionaryPtr& pOption) {
      // Reads the entry with the exact type BuildAndAddRequestItemContext stores, int32_t; a value
      // of another type would count as 0. The key itself must exist, as at() throws otherwise.
      const auto* order = pOption->at("SortOrder").GetIf<int32_t>();
      return order != nullptr ? *order : 0;
    };
    // Ascending order, with ties kept in game data order. Mercenary options carry their negated
    // level and others their index, so levels 5 and 12 beside a resource option at index 0 sort as
    // -12, -5, 0: the highest level first, the resource last.
    std::stable_sort(options.begin(), options.end(),
                     [&](const auto& pLeft, const auto& pRight) { return sortOrder(pLeft) < sortOrder(pRight); });
    auto list = std::make_shared<library::ValueList>();
    for (auto& option : options) list->push_back(Value(std::move(option)));
    context->insert_or_assign("RequestOptionList", Value(list));
  }
  // Published only now, when every bucket already has its options, so the rows never show a
  // half-built bucket.
  SetData(bucketContexts);
}

// Makes the context of one bucket, appends it to pContexts and returns it for the caller to
// complete. Returns null and appends nothing when the energy row is missing or its limit is not
// positive. Relies on gameData being set, which the caller ensures by having read the alliance
// data from it.
library::ValueDictionaryPtr AllianceDonationRequestBackpack::BuildAndAddRequestContext(
    int32_t pBucketId, const data::AllianceRequestBucket& pBucket, std::vector<library::ValueDictionaryPtr>& pContexts) {
  const auto energies = gameData->Energy();
  const data::EnergyData* energy = energies ? energies->GetFromId(pBucket.EnergyId) : nullptr;
  if (energy == nullptr) return nullptr;  // no energy row: nothing to show for the bucket
  // The refill countdown, kept also for a bucket that is not listed.
  const auto calendars = gameData->Calendar();
  const data::CalendarData* calendar = calendars ? calendars->GetFromReference(energy->Calendar.value_or("")) : nullptr;
  auto time = serverTime;
  // The lambda owns a copy of the server time service rather than reaching through this object.
  // Without that service the difference is 0, so the tick is computed on the device clock alone.
  const CalendarUtility utility(
      [time] { return time ? time->GetClientServerTimeDifference() : std::chrono::milliseconds(0); }, deviceClock);
  const std::optional<library::ElapsedTime> tick =
      calendar != nullptr ? utility.GetNextTickElapsedTime(calendar, 0) : std::optional<library::ElapsedTime>();
  // Stored before the limit is tested, so a bucket left out for its limit still causes a rebuild
  // at its next tick, and the limit is then read again.
  if (tick) refillCountdowns.push_back(*tick);
  const auto packages = gameData->DisplayPackages();
  const int64_t amount = inventory ? inventory->GetCurrentEnergyAmount(pBucket.EnergyId) : 0;
  // The limit and the amount per tick go through the boosts of the player's data; without a data
  // center the plain value of the row is used, or 0 when the row has none.
  const int64_t limit = dataCenter ? BoostableUtil::GetValue(energy->Limit, *dataCenter) : (energy->Limit ? energy->Limit->Value : 0);
  const int64_t perTick =
      dataCenter ? BoostableUtil::GetValue(energy->RestoredPerTick, *dataCenter) : (energy->RestoredPerTick ? energy->RestoredPerTick->Value : 0);
  if (limit <= 0) return nullptr;
  auto context = std::make_shared<ValueDictionary>();
  context->insert_or_assign("RequestID", Value(pBucketId));
  context->insert_or_assign("EnergyAmount", Value(amount));
  context->insert_or_assign("EnergyLimit", Value(limit));
  // A bucket without a next tick still gets the key, with an empty value.
  context->insert_or_assign("EnergyTickTime",
                            tick ? Value::Record(std::make_shared<const library::ElapsedTime>(*tick)) : Value());
  context->insert_or_assign("EnergyRestoredPerTick", Value(perTick));
  context->insert_or_assign("Display", packages ? UIModelContextBase::RawContents(packages->GetFromAllianceRequestId(pBucketId))
                                                : Value());
  pContexts.push_back(context);
  return context;
}

// Turns one option into a row context and appends it to pList, or appends nothing when the option
// is not to be listed. An unmet condition hides a mercenary option, while any other option stays
// listed and can show the condition it needs.
void AllianceDonationRequestBackpack::BuildAndAddRequestItemContext(const data::AllianceRequest& pOption,
                                                                    std::vector<library::ValueDictionaryPtr>& pList,
                                                                    int32_t pBucketId, int32_t pOptionIndex,
                                                                    int64_t pEnergyAmount) {
  const auto alliance = gameData->Alliance();
  static const std::vector<data::Obtainable> none;
  const std::vector<data::Obtainable>& asked =
      dataCenter ? alliance->GetRequestObtainables(pOption, *dataCenter) : none;
  // Type 0 for an option that asks for nothing keeps it out of the mercenary branch below, so
  // asked.front() there is reached only with a non-empty list. Without a data center every option
  // takes this path.
  const int32_t firstType = asked.empty() ? 0 : asked.front().Type;
  const int64_t boostedCost = dataCenter ? BoostableUtil::GetValue(pOption.EnergyCost, *dataCenter)
                                         : (pOption.EnergyCost ? pOption.EnergyCost->Value : 0);
  const int32_t cost = Cut32(boostedCost);
  const std::string condition = pOption.Condition.value_or("");
  // An option without a condition passes. One with a condition fails when there is no evaluator to
  // ask.
  const bool conditionHolds =
      condition.empty() ||
      (conditions && conditions->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr)));
  bool listed = true;
  int32_t sortOrder = pOptionIndex;
  if (firstType == MERCENARY_INTEL_TYPE) {
    // The roster of the mercenary service comes first; the data center's record is read only when
    // that one is absent.
    std::shared_ptr<MercenarySharedData> roster =
        mercenaries && mercenaries->SharedData() ? mercenaries->SharedData()->Data() : nullptr;
    if (!roster && dataCenter && dataCenter->FindContainer(MercenarySharedData::KEY)) {
      roster = dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);  // the published roster
    }
    // For this type the obtainable's SubType is the id of the mercenary. Without a roster, or when
    // the player does not have that mercenary, owned stays null and the option is dropped.
    const int32_t mercenaryId = asked.front().SubType;
    const auto owned = roster && roster->HasMercenary(mercenaryId) ? roster->GetMercenaryInstance(mercenaryId) : nullptr;
    listed = conditionHolds && owned != nullptr;
    // Negated so that the ascending sort in OnDataChanged puts higher levels first: level 12 gives
    // -12, ahead of -5 for level 5.
    sortOrder = owned ? -owned->Level() : 0;
  }
  if (!listed) return;
  auto context = std::make_shared<ValueDictionary>();
  context->insert_or_assign("RequestID", Value(pBucketId));
  context->insert_or_assign("RequestIndex", Value(pOptionIndex));
  context->insert_or_assign("SortOrder", Value(sortOrder));
  context->insert_or_assign("RequestObtainablesList",
                            Value(UIModelViewUtils::ToDisplayableType(Shared(asked), false, dataCenter.get(), nullptr,
                                                                      gameData.get())));
  context->insert_or_assign("EnergyCost", Value(cost));
  context->insert_or_assign("RequestType", Value(std::string(firstType == MERCENARY_INTEL_TYPE ? "Intel" : "Resource")));
  context->insert_or_assign("HasAvailableEnergy", Value(pEnergyAmount >= cost));
  const std::string energyState = pEnergyAmount > 0 ? "RequestEnabled" : "RequestDisabled";
  std::string state = energyState;
  if (!condition.empty()) {
    context->insert_or_assign("Condition", Value(condition));
    const auto packages = gameData->DisplayPackages();
    static const data::DisplayPackageData empty;
    const data::DisplayPackageData& package = packages ? packages->GetFromConditionName(condition) : empty;
    // An unmet condition takes precedence over the energy state, so the row names the condition
    // even when the energy is also used up.
    state = conditionHolds ? energyState : "NeedsCondition";
    context->insert_or_assign("ConditionDisplay", UIModelContextBase::RawContents(package));
    const auto rows = gameData->Conditions();
    const auto row = rows ? rows->GetConditionData(condition) : nullptr;
    context->insert_or_assign("Context", row ? Value::Record(row) : Value());
    if (package.contents.empty()) state = energyState;  // nothing to show for the unmet condition
  }
  context->insert_or_assign("RequestState", Value(state));
  pList.push_back(context);
}

// --- window -------------------------------------------------------------------------------------

void AllianceDonationRequestUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<AllianceDonationRequestUI>();
  pRoot->AddComponent<SceneModelContext>();
  // The child names matter: Setup and TearDown find the title bar and the options panel again by
  // the names given here.
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  // The options the player can submit, beside the open requests.
  engine::GameObject* optionsPanel = Child(pRoot, "DonationOptions");
  auto* options = optionsPanel->AddComponent<AllianceDonationRequestBackpack>();
  options->CurrentBackpackKey = OPTIONS_BACKPACK_KEY;
  // The same key is given to the rows below, which is how the buckets published by the backpack
  // reach them.
  options->ListKey = OPTIONS_LIST_KEY;
  // One row per bucket, each listing its options; an option's request button submits that
  // option ("RequestID", "RequestIndex" of the option's context).
  engine::GameObject* bucket = Child(optionsPanel, BUCKET_ROW);
  BoundRows(optionsPanel, OPTIONS_LIST_KEY, bucket);
  // The bucket's energy: what the player has of its limit and what a tick restores.
  for (const char* key : {"EnergyAmount", "EnergyLimit", "EnergyRestoredPerTick"}) BoundLabel(bucket, key);
  // The time until the bucket's energy next refills.
  CountdownLabel(bucket, "EnergyTickTime");
  engine::GameObject* optionList = Child(bucket, OPTION_LIST);
  engine::GameObject* option = Child(optionList, OPTION_ROW);
  UIModelContextBase* optionContext = BoundRows(optionList, "RequestOptionList", option);
  // An option: what it asks for and its energy cost; its state's look ("RequestDisabled" without
  // energy, "NeedsCondition" with the unmet condition's name and description); the request
  // button submits the option only while it is "RequestEnabled".
  BoundLabel(option, "EnergyCost");
  ObtainableRows(option, "RequestObtainablesList");
  StatefulObject* requestStates =
      StateLook(option, REQUEST_STATE, {"RequestEnabled", "RequestDisabled", "NeedsCondition"}, {"RequestDisabled", "NeedsCondition"});
  // Takes the last entry, so "NeedsCondition" has to stay last in the list of states above. A
  // state added after it would receive the condition's texts instead.
  engine::GameObject* needs = requestStates->stateEntries.back().StateObject.Get();
  // Both keys reach into the "ConditionDisplay" entry, which an option's context holds only when
  // the option has a condition.
  for (const auto& [name, key] : {std::pair{"ConditionName", "ConditionDisplay/LocNameReference"}, std::pair{"ConditionText", "ConditionDisplay/LocDescriptionReference"}}) {
    engine::GameObject* holder = Child(needs, name);
    auto* view = holder->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->TextComponent = holder->AddComponent<engine::Text>();
  }
  // The state required here is one of those BuildAndAddRequestItemContext writes; renaming it in
  // one place alone would leave the button doing nothing.
  ServerActionButton(option, REQUEST_BUTTON, "RequestAllianceDonation", optionContext, REQUEST_STATE, "RequestEnabled");
  // The open requests: what each asks for (with what the player holds of it) and what a donor
  // receives; the donate button ("PlayerID", "RequestID", "RequestIndex" and "CreateTime" of the
  // request's context) is hidden on the player's own request, dimmed and doing nothing while the
  // player cannot give what it asks for.
  engine::GameObject* incoming = Child(pRoot, INCOMING_LIST);
  engine::GameObject* request = Child(incoming, INCOMING_ROW);
  UIModelContextBase* requestContext = BoundRows(incoming, "IncomingDonationRequests", request);
  ObtainableRows(request, "RequestObtainableList");
  ObtainableRows(request, "RewardObtainableList");
  // The time left until the request expires.
  CountdownLabel(request, "ExpireTime");
  // The three names are the ones CreateAndAddIncomingRequestContext chooses between, so they have
  // to be changed together.
  StateLook(request, DONATE_STATE, {"NoDonateButton", "DonateButtonEnabled", "DonateButtonDisabled"}, {"DonateButtonDisabled"});
  engine::Button* donate =
      ServerActionButton(request, DONATE_BUTTON, "DonateToAllianceMember", requestContext, DONATE_STATE, "DonateButtonEnabled");
  auto* offered = donate->gameObject()->AddComponent<UIModelActiveView>();
  offered->Key = SHOWS_DONATE_BUTTON;
  offered->Target = engine::Ref<engine::GameObject>(donate->gameObject());
}

void AllianceDonationRequestUI::RegisterScene() {
  // Only stores the builder. The objects are created when the scene manager runs it, not at
  // registration.
  engine::SceneManager::RegisterScene(AllianceDonationRequestUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(AllianceDonationRequestUIData::SCENE_NAME));
  });
}

// Gives 0 when there is no data center, user record or user info. Requests are compared with this
// id, so while it is 0 a request from any other id counts as someone else's.
int64_t AllianceDonationRequestUI::LocalPlayerId() const {
  if (!dataCenter() || !dataCenter()->FindContainer(UserSharedData::KEY)) return 0;
  const auto user = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY);
  return user && user->CurrentUserInfo() ? user->CurrentUserInfo()->Id() : 0;
}

void AllianceDonationRequestUI::Setup(AllianceDonationRequestUIData& pData) {
  // Lets Setup run again on the same window without registering the callback twice.
  Unsubscribe();
  Title = Part<TitleBar>(transform(), "TitleBar");
  // Has to come before the subscription and the first fill below, because
  // OnAllianceDonationRequestSharedData writes its list into this context and drops it when there
  // is none.
  Context = gameObject()->GetComponent<UIModelContextBase>();
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ALLIANCE_DONATIONS_TITLE"), [this] { CloseWindow(); });
  if (dataCenter()) {
    dataCenter()->RegisterOnDataChanged<AllianceDonationRequestSharedData>(
        AllianceDonationRequestSharedData::KEY,
        library::DataContainer<AllianceDonationRequestSharedData>::Callback::From(
            this, &AllianceDonationRequestUI::OnAllianceDonationRequestSharedData));
    subscribed = true;
    // Shows the requests already known instead of waiting for the next change of the record.
    // Without a record the window keeps its subscription and fills when one arrives.
    if (dataCenter()->FindContainer(AllianceDonationRequestSharedData::KEY)) {
      OnAllianceDonationRequestSharedData(
          dataCenter()->GetData<AllianceDonationRequestSharedData>(AllianceDonationRequestSharedData::KEY));
    }
  }
  if (UIModelContextBase* context = Context.Get()) context->SetValue("PlayerID", Value(LocalPlayerId()));
  if (auto* options = Part<AllianceDonationRequestBackpack>(transform(), "DonationOptions")) {
    // The window's context is handed over before populating starts, so that the first build
    // already has a context to publish into.
    options->Context = Context;
    options->StartPopulating();
  }
  AshveldUI::Setup(pData);
}

// Called from both Setup and TearDown; the flag makes a call without a subscription do nothing.
void AllianceDonationRequestUI::Unsubscribe() {
  if (!subscribed || !dataCenter()) return;
  dataCenter()->UnregisterOnDataChanged<AllianceDonationRequestSharedData>(
      AllianceDonationRequestSharedData::KEY,
      library::DataContainer<AllianceDonationRequestSharedData>::Callback::From(
          this, &AllianceDonationRequestUI::OnAllianceDonationRequestSharedData));
  subscribed = false;
}

void AllianceDonationRequestUI::TearDown() {
  Unsubscribe();
  // Ending the population makes the backpack drop its inventory subscription through
  // OnEndPopulating, so neither part still listens when the base class tears the window down.
  if (auto* options = Part<AllianceDonationRequestBackpack>(transform(), "DonationOptions")) options->EndPopulating();
  AshveldUI::TearDown();
}

// Rebuilds the whole list of open requests. A null record leaves it empty, and the empty list is
// still published, which clears the rows of earlier requests.
void AllianceDonationRequestUI::OnAllianceDonationRequestSharedData(
    const std::shared_ptr<AllianceDonationRequestSharedData>& pRecord) {
  requests.clear();
  if (pRecord) pRecord->GetAllianceDonationRequests(requests);
  // Expiry times 300, 900 and 600 come out as 900, 600, 300; requests with equal times keep the
  // order of the record.
  std::stable_sort(requests.begin(), requests.end(), [](const auto& pLeft, const auto& pRight) {
    return pLeft->ExpireTimestamp > pRight->ExpireTimestamp;  // latest expiry first
  });
  const auto alliance = dataCenter() && dataCenter()->FindContainer(AllianceSharedData::KEY)
                            ? dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY)
                            : nullptr;
  const int64_t me = LocalPlayerId();
  auto list = std::make_shared<library::ValueList>();
  int32_t index = 0;
  for (const auto& request : requests) {
    // The test for Data has to come first, as the ally check and the row builder both dereference
    // it. Without an alliance record no request passes and the list is empty.
    if (!request->Data || !alliance || !alliance->IsUserAnAlly(request->Data->UserId)) continue;
    CreateAndAddIncomingRequestContext(*request, index++, *list, me);
  }
  if (UIModelContextBase* context = Context.Get()) context->SetValue("IncomingDonationRequests", Value(list));
}

// Appends one request as a row context. pRequest.Data must not be null, which the caller has
// checked.
void AllianceDonationRequestUI::CreateAndAddIncomingRequestContext(const DonationRequestData& pRequest, int32_t,
                                                                   library::ValueList& pList, int64_t pLocalPlayer) {
  auto context = std::make_shared<ValueDictionary>();
  const auto& data = *pRequest.Data;
  const auto alliance = gameData() ? gameData()->Alliance() : nullptr;
  static const std::vector<data::Obtainable> none;
  const std::vector<data::Obtainable>& reward =
      alliance && dataCenter() ? alliance->GetRequestContributionObtainables(data.RequestId, data.RequestIndex, *dataCenter())
                               : none;
  TransactionServices services;
  services.dataCenter = dataCenter().get();
  services.gameData = gameData().get();
  // Tests whether the player could give what is asked, as things stand at this build; the answer
  // is stored in the row and changes only when the list is built again.
  const bool affordable = TransactionUtil::TestTransaction(pRequest.requestedObtainables, false, services);
  context->insert_or_assign("PlayerID", Value(data.UserId));
  context->insert_or_assign("RequestID", Value(data.RequestId));
  context->insert_or_assign("RequestIndex", Value(data.RequestIndex));
  context->insert_or_assign("CreateTime", Value(data.CreatedTime));
  context->insert_or_assign("RequestObtainableList",
                            Value(UIModelViewUtils::ToDisplayableType(Shared(pRequest.requestedObtainables), true,
                                                                      dataCenter().get(), nullptr, gameData().get())));
  context->insert_or_assign("RewardObtainableList",
                            Value(UIModelViewUtils::ToDisplayableType(Shared(reward), false, dataCenter().get(), nullptr,
                                                                      gameData().get())));
  // Ownership is tested before affordability: for a local player 7, a request by 7 gives
  // "NoDonateButton" even if affordable, while one by 8 gives "DonateButtonEnabled" or
  // "DonateButtonDisabled" depending on the test above.
  const char* state = data.UserId == pLocalPlayer ? "NoDonateButton"
                      : affordable                ? "DonateButtonEnabled"
                                                  : "DonateButtonDisabled";
  context->insert_or_assign("DonateButtonState", Value(std::string(state)));
  context->insert_or_assign(SHOWS_DONATE_BUTTON, Value(data.UserId != pLocalPlayer));
  // The expiry is measured on the same running clock as RealTime(), not as a calendar date: an
  // expiry at 500 read at 380 leaves 120.
  const float left = pRequest.ExpireTimestamp - library::Time::Default().RealTime();
  context->insert_or_assign("ExpireTime", Value::Record(std::make_shared<const library::ElapsedTime>(left, left)));
  pList.push_back(Value(std::move(context)));
}

}  // namespace vyk::quillon
