/*
 * Shows one rally in a popup: its two leaders, both sides' armies, the scan of the other side, and
 * the controls that fit the local player's part in it. Enabling the popup leads to Setup, which
 * finds the rally by the "ID" in the context, starts listening to the roster and loads the
 * players. Refresh then turns the record into rawRallyContent, which the later steps read and
 * extend before it is written to MainContext. Scans answer later and write straight to the
 * contexts. Each load or scan callback compares the generation it captured with the current one,
 * which OnDisable advances.
 */
#include "screens/armies/RallyDetailsPopup.h"

#include <exception>
#include <vector>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/IRallyLookup.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/ArmyData.h"
#include "net/messages/GenericAllianceData.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "screens/armies/SceneRows.h"
#include "screens/armies/WarContentLoader.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/VariableContentAsset.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;
using library::ValueList;
using library::ValueListPtr;

namespace {

// The section of a scan record that is requested, tested for and read here; a record without it
// counts as not scanned.
constexpr const char* SCANNED_INFO = "ScannedInfo";
constexpr const char* WITHDRAW_FROM_RALLY = "WithdrawFromRally";
// The layer OnJoinRallyClicked empties before it opens the deployment window.
constexpr const char* STACKABLE_POPUP_LAYER = "StackablePopup";
// The state of a membership switch before the first refresh, and of one with nothing to show.
constexpr const char* NO_CONTROL_STATE = "None";

// A service set beforehand, or copied from the template, is kept. Without a container the pointer
// stays null, so code that uses a service has to test it first.
template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (pService || library::GameContainer::Container() == nullptr) return;
  pService = library::GameContainer::Container()->TryResolve<T>();
}

// A switch on pHolder that shows, for each value of pKey in pStates, the objects of that value
// (none for a value without objects, and for every other value).
StatefulObject* StateSwitch(engine::GameObject* pHolder, const char* pKey,
                            const std::vector<std::pair<std::string, engine::GameObject*>>& pStates,
                            UIModelContextBase* pModelOverride = nullptr) {
  auto* states = pHolder->AddComponent<StatefulObject>();
  states->defaultStateName = NO_CONTROL_STATE;
  states->stateEntries.push_back({NO_CONTROL_STATE, engine::Ref<engine::GameObject>()});
  for (const auto& [name, target] : pStates) states->stateEntries.push_back({name, engine::Ref<engine::GameObject>(target)});
  auto* view = pHolder->AddComponent<UIModelStateView>();
  view->Key = pKey;
  view->StateComponent = states;
  // By default the view reads the context it sits under. The override is for a switch inside a row
  // whose key lives on the window's context instead.
  if (pModelOverride != nullptr) view->SetModelOverride(pModelOverride);
  return states;
}

// A list of the army dictionaries under pKey: each row shows its owner and power and has the
// leader's kick control (shown while the window's "MembershipState" is "IsLeader").
UICollectionModelView* ArmyList(engine::GameObject* pRoot, const char* pKey, UIModelContextBase* pMainContext) {
  using scenerows::Child;
  engine::GameObject* list = Child(pRoot, pKey);
  engine::GameObject* row = Child(list, RallyDetailsPopup::ARMY_ROW);
  // The row is the pattern the list makes its entries from, so it stays inactive and does not
  // appear as an army itself.
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  scenerows::AddLabel(row, "Owner", "Owner/FullName");
  scenerows::AddLabel(row, "Power", "Power");
  engine::GameObject* kick = Child(row, RallyDetailsPopup::KICK_BUTTON);
  scenerows::AddRowControl(kick, rowContext, &RallyDetailsPopup::OnKickRallyMemberClicked);
  // The switch sits on an object of its own, apart from the button it shows and hides. It reads
  // pMainContext because "MembershipState" is written for the window and not for each army.
  StateSwitch(Child(row, "KickState"), "MembershipState", {{RallyDetailsPopup::IS_LEADER, kick}}, pMainContext);
  auto* rows = list->AddComponent<UICollectionModelView>();
  rows->Key = pKey;
  rows->ItemTemplate = rowContext;
  return rows;
}

// A list of the cost dictionaries under pKey below pParent: each row its amount.
void CostRows(engine::GameObject* pParent, const char* pKey) {
  engine::GameObject* list = scenerows::Child(pParent, pKey);
  engine::GameObject* row = scenerows::Child(list, "Cost");
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  scenerows::AddLabel(row, "Amount", "Amount");
  auto* rows = list->AddComponent<UICollectionModelView>();
  rows->Key = pKey;
  rows->ItemTemplate = rowContext;
}

// The leader panel pName: its own context with the leader's name.
UIModelContextBase* LeaderPanel(engine::GameObject* pRoot, const char* pName) {
  engine::GameObject* panel = scenerows::Child(pRoot, pName);
  // Both panels use the key "FullName"; separate contexts keep one leader's name from overwriting
  // the other's.
  auto* context = panel->AddComponent<SceneModelContext>();
  scenerows::AddLabel(panel, "Name", "FullName");
  return context;
}

// The popup reaches the action as an argument. The lambdas passed in capture nothing, so no
// pointer to the template's popup is fixed inside them.
template <class F>
engine::GameObject* Control(engine::GameObject* pParent, const char* pName, RallyDetailsPopup* pPopup, F pAction) {
  engine::GameObject* control = scenerows::Child(pParent, pName);
  buttonwiring::AddButton(control)->onClick.AddPersistentListener(pPopup, std::move(pAction));
  return control;
}

// A missing key and a value that is not an integer both give 0, so callers treat 0 as "no id" or
// as no power.
int64_t Int64Of(const ValueDictionary& pDictionary, const char* pKey) {
  const Value* value = pDictionary.TryGet(pKey);
  return value != nullptr ? value->TryToInt64().value_or(0) : 0;
}

}  // namespace

// Listeners and services are carried over, while the rally, its id, the subscription and the
// initialized flag are not in this list: a copy finds its own rally in Setup.
RallyDetailsPopup::RallyDetailsPopup(const RallyDetailsPopup& pOther)
    : Cloneable(pOther),
      MainContext(pOther.MainContext),
      PlayerLeaderContext(pOther.PlayerLeaderContext),
      EnemyLeaderContext(pOther.EnemyLeaderContext),
      OnArmyContextListChanged(pOther.OnArmyContextListChanged),
      windowUIManager(pOther.windowUIManager),
      rallyManager(pOther.rallyManager),
      scanManager(pOther.scanManager),
      userProfileManager(pOther.userProfileManager),
      gameData(pOther.gameData),
      dataCenter(pOther.dataCenter),
      taskRunner(pOther.taskRunner) {
  // After the member copy the three contexts still point into the source scene. The fixup swaps
  // them for their counterparts in the new scene; without it the copy would write its rally into
  // the template. The expiry test covers a popup that is gone before the fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    MainContext = pMap.CopyOfAs(MainContext.Get());
    PlayerLeaderContext = pMap.CopyOfAs(PlayerLeaderContext.Get());
    EnemyLeaderContext = pMap.CopyOfAs(EnemyLeaderContext.Get());
  });
}

// ---- the scene ----

void RallyDetailsPopup::BuildTemplate(engine::GameObject* pRoot) {
  using scenerows::Child;
  // The context and the popup come first because the leader panels, lists and buttons built below
  // are bound to them.
  auto* context = pRoot->AddComponent<SceneModelContext>();
  pRoot->AddComponent<VariableContentAsset>()->ModelContext = context;
  auto* popup = pRoot->AddComponent<RallyDetailsPopup>();
  popup->MainContext = context;
  popup->PlayerLeaderContext = LeaderPanel(pRoot, PLAYER_LEADER);
  popup->EnemyLeaderContext = LeaderPanel(pRoot, ENEMY_LEADER);
  // The target's cell; a tap on it goes there on the map.
  UIModelLabelView* target = scenerows::AddLabel(pRoot, "TargetCoord", "TargetCoord");
  pRoot->AddComponent<UIModelContextFunctions>();
  // The tap uses the text the label shows at that moment, so it follows the displayed cell without
  // a stored coordinate.
  buttonwiring::AddButton(target->gameObject())->onClick.AddPersistentListener(target->TextComponent.Get(), [](engine::Text& pLabel) {
    if (auto* functions = pLabel.gameObject()->GetComponentInParent<UIModelContextFunctions>(true)) {
      functions->GoToMapLocationFromLabel(pLabel.text());
    }
  });
  scenerows::AddLabel(pRoot, "RallyPower", "RallyPower");
  scenerows::AddLabel(pRoot, "ScannedPower", "ScannedPower");
  // The two sides; a scan's armies re-read both lists at once.
  for (const char* key : {ALLY_ARMIES, ENEMY_ARMIES}) {
    UICollectionModelView* list = ArmyList(pRoot, key, context);
    popup->OnArmyContextListChanged.AddPersistentListener(list, [](UICollectionModelView& pList) {
      library::Value armies;
      UIModelContextBase* model = pList.GetModel();
      // A list whose key is not in the model is left as it is. Otherwise the current value is
      // handed over as a modification, which makes the list rebuild from it.
      if (model != nullptr && model->SearchWithKey(pList.Key, armies, false)) {
        pList.HandleMainSearchKeyUpdated(BlackboardValueEventData::Modified(armies));
      }
    });
  }
  // The scan of the other side, with its costs, while it is not scanned.
  engine::GameObject* scan = Child(pRoot, SCAN_PANEL);
  engine::GameObject* scanControls = Child(scan, "Controls");
  Control(scanControls, SCAN_BUTTON, popup, [](RallyDetailsPopup& pPopup) { pPopup.OnScanButtonClicked(); });
  CostRows(scanControls, "ScanCosts");
  auto* scanned = scan->AddComponent<UIModelActiveView>();
  // Inverted, so the controls show while "IsScanned" is false. SetupScan writes true for a hostile
  // rally, which therefore offers no scan button.
  scanned->Key = "IsScanned";
  scanned->Invert = true;
  scanned->Target = scanControls;
  // The membership controls, each shown in its own state.
  engine::GameObject* membership = Child(pRoot, MEMBERSHIP_PANEL);
  engine::GameObject* join = Control(membership, JOIN_BUTTON, popup, [](RallyDetailsPopup& pPopup) { pPopup.OnJoinRallyClicked(); });
  engine::GameObject* reinforce =
      Control(membership, REINFORCE_BUTTON, popup, [](RallyDetailsPopup& pPopup) { pPopup.OnReinforceRallyTarget(); });
  engine::GameObject* leave = Control(membership, LEAVE_BUTTON, popup, [](RallyDetailsPopup& pPopup) { pPopup.OnLeaveRallyClicked(); });
  // The cost rows hang below the leave button, so they appear and vanish with it and need no state
  // of their own.
  CostRows(leave, "WithdrawCost");
  engine::GameObject* disband =
      Control(membership, DISBAND_BUTTON, popup, [](RallyDetailsPopup& pPopup) { pPopup.OnDisbandRallyClicked(); });
  // IS_TARGET and IS_DEFENDING_MEMBER have no entry on purpose of the switch's fallback: in those
  // states none of the four buttons shows.
  StateSwitch(membership, "MembershipState",
              {{IS_NOT_ATTACKING_MEMBER, join}, {IS_NOT_DEFENDING_MEMBER, reinforce}, {IS_ATTACKING_MEMBER, leave}, {IS_LEADER, disband}});
}

void RallyDetailsPopup::RegisterScene() {
  // A second call finds the registered template and leaves it alone, so registration can be
  // repeated.
  if (engine::Resources::LoadTemplate(TEMPLATE_NAME) != nullptr) return;
  engine::GameObject* popup = engine::GameObject::CreateUI(TEMPLATE_NAME);
  // Deactivated before BuildTemplate adds the components, so the template does not start to run as
  // an open popup.
  popup->SetActive(false);
  BuildTemplate(popup);
  // The template has to outlive a change of scene, since later popups are made from it.
  engine::DontDestroyOnLoad(popup);
  engine::Resources::RegisterTemplate(TEMPLATE_NAME, popup);
}

// ---- life ----

void RallyDetailsPopup::OnEnable() {
  // Setup needs the window's content. With no asset, or one already loaded, it runs at once;
  // otherwise it waits for the asset's load callback.
  content = GetComponent<VariableContentAsset>();
  VariableContentAsset* asset = content.Get();
  if (asset == nullptr || asset->ContentIsLoaded) {
    Setup();
    return;
  }
  // One pending callback is enough. The flag is cleared when the callback fires or when the popup
  // is disabled.
  if (hasSubscribedToVariableContentAssetDidLoad) return;
  hasSubscribedToVariableContentAssetDidLoad = true;
  engine::Ref<RallyDetailsPopup> self(this);
  // The callback goes through a Ref because the popup may be destroyed before the content arrives.
  // It clears the flag before Setup, so a later OnDisable does not try to remove a callback that
  // has already run.
  asset->OnContentDidLoad = [self] {
    RallyDetailsPopup* popup = self.Get();
    if (popup == nullptr) return;
    popup->hasSubscribedToVariableContentAssetDidLoad = false;
    popup->Setup();
  };
}

void RallyDetailsPopup::OnDisable() {
  // Invalidates the loads and scans still under way. A scan started in generation 4 finds 5 when
  // it answers and drops its result, even if the popup has been enabled again for another rally.
  ++generation;
  if (hasSubscribedToVariableContentAssetDidLoad) {
    if (VariableContentAsset* asset = content.Get()) asset->OnContentDidLoad = nullptr;
    hasSubscribedToVariableContentAssetDidLoad = false;
  }
  // Clearing the flag lets the next OnEnable run Setup in full, with whatever "ID" the context
  // holds by then.
  if (isInitialized) {
    Listen(false);
    isInitialized = false;
  }
}

// Called at the start of Setup, before the shared data and the rally are looked up through these
// services.
void RallyDetailsPopup::ResolveServices() {
  ResolveIfMissing(windowUIManager);
  ResolveIfMissing(rallyManager);
  ResolveIfMissing(scanManager);
  ResolveIfMissing(userProfileManager);
  ResolveIfMissing(gameData);
  ResolveIfMissing(dataCenter);
  ResolveIfMissing(taskRunner);
}

// Does nothing while already set up. If the context has no "ID" or the rally is unknown, it
// returns before isInitialized is set, so nothing is subscribed and a later enable tries again.
void RallyDetailsPopup::Setup() {
  if (isInitialized) return;
  ResolveServices();
  if (dataCenter) {
    userSharedData = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
    mapSharedData = dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
    allianceSharedData = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  }
  UIModelContextBase* context = MainContext.Get();
  int64_t id = 0;
  if (context == nullptr || !context->SearchWithKey("ID", id, true)) return;
  rally = rallyManager ? rallyManager->GetRallyByID(id) : nullptr;
  if (!rally) return;
  rallyId = id;
  // Listening starts before the load, so a roster change during the load is not missed. The flag
  // must be set as well, because OnRalliesChanged ignores changes without it.
  Listen(true);
  isInitialized = true;
  // Only this first display may start a free scan; reloads after a roster change pass false.
  LoadAndRefresh(rally, true);
}

// An existing registration is removed first, so calling this twice with true still leaves one. It
// is removed from the center it was made on, which subscribedCenter keeps even if dataCenter has
// been replaced since.
void RallyDetailsPopup::Listen(bool pOn) {
  const auto callback = library::DataContainer<RallySharedData>::Callback::From(this, &RallyDetailsPopup::OnRalliesChanged);
  if (subscribedCenter) {
    subscribedCenter->UnregisterOnDataChanged<RallySharedData>(RallySharedData::KEY, callback);
    subscribedCenter.reset();
  }
  if (!pOn || !dataCenter) return;
  subscribedCenter = dataCenter;
  subscribedCenter->RegisterOnDataChanged<RallySharedData>(RallySharedData::KEY, callback);
}

void RallyDetailsPopup::LoadAndRefresh(const std::shared_ptr<IRallyData>& pRecord, bool pScanIfFree) {
  const uint64_t life = generation;
  engine::Ref<RallyDetailsPopup> self(this);
  // Held weakly so that a pending load does not by itself keep a replaced record alive through
  // this callback.
  const std::weak_ptr<IRallyData> record = pRecord;
  auto loaded = [self, life, record, pScanIfFree] {
    RallyDetailsPopup* popup = self.Get();
    // Drops the answer if the popup is gone, was disabled meanwhile, or now shows another record.
    // If record A is loading when the roster brings B, A's completion finds B in place and draws
    // nothing; B's own load does the refresh.
    if (popup == nullptr || popup->generation != life || popup->rally != record.lock()) return;
    popup->Refresh();
    if (pScanIfFree) popup->ScanEnemiesIfFree();
  };
  std::shared_ptr<IRallyData::LoadTask> load;
  if (taskRunner) load = pRecord->LazyLoadPlayerInfo(*taskRunner, userProfileManager, scanManager, CurrentRealm());
  if (!load) {
    // Nothing to load (no task runner, or a record that loads nothing): shown as it is.
    loaded();
    return;
  }
  // A failed load skips the refresh and the free scan, but the subscription stays, so the next
  // roster change can still update the popup.
  load->ThenRunInMainThread(loaded)->RecoverInMainThreadWith([](std::exception_ptr) {
    Debug::LogWarning("", "A rally's player information did not load; the rally details stay as they were.");
  });
}

// A rally missing from the new roster has ended for this popup, which then closes; null shared
// data is treated the same way.
void RallyDetailsPopup::OnRalliesChanged(const std::shared_ptr<RallySharedData>& pRallies) {
  if (!isInitialized) return;
  std::shared_ptr<IRallyData> next = pRallies ? pRallies->GetRally(rallyId) : nullptr;
  if (!next) {
    CloseWindow();
    return;
  }
  // The same record object keeps the profiles it has loaded, so it is redrawn without another
  // load.
  if (next == rally) {
    Refresh();
    return;
  }
  // The service rebuilds a changed rally from the server's record, without the profiles and the
  // target the old one had loaded: the new record is shown once its players have loaded.
  rally = std::move(next);
  LoadAndRefresh(rally, false);
}

// The asset does the closing; a popup without one stays open.
void RallyDetailsPopup::CloseWindow() {
  if (VariableContentAsset* asset = content.Get()) asset->CloseWindow();
}

// ---- the refresh ----

void RallyDetailsPopup::Refresh() {
  UIModelContextBase* context = MainContext.Get();
  if (!rally || context == nullptr) return;
  // Built anew on each refresh and before the steps below, which read armies and leaders from it
  // and add the membership state and withdrawal cost to it.
  rawRallyContent = ModelContextExtensions::ToModelContext(*rally, true, nullptr, nullptr);
  // The leader's side decides which army list is the ally's and what can be scanned, so this is
  // settled before those steps. A rally without a leader counts as hostile.
  rallyIsFriendly = rally->Leader() && IsAlly(rally->Leader()->Id());
  SetMembershipState();
  CompileRallyContext();
  SetupScan();
  // Written last so that the context receives the entries the steps above added to the raw
  // content.
  context->SetValues(*rawRallyContent);
}

// Starts from "not a member" and lets the strongest role win: leader, then target, then member. A
// leader who is also listed as a member therefore gets the disband button and not the leave
// button.
void RallyDetailsPopup::SetMembershipState() {
  membershipState = rallyIsFriendly ? IS_NOT_ATTACKING_MEMBER : IS_NOT_DEFENDING_MEMBER;
  // An id of 0 means no known user. It is tested before each comparison, or it would match a rally
  // whose target id is 0.
  const int64_t self = LocalUserId();
  if (rallyManager && rallyManager->IsLeaderOf(rallyId)) {
    membershipState = IS_LEADER;
  } else if (self != 0 && rally->TargetID() == self) {
    membershipState = IS_TARGET;
  } else if (self != 0 && rallyManager && rallyManager->IsMemberInRally(self, rallyId)) {
    SetLocalPlayerAsMember();
  }
  rawRallyContent->insert_or_assign("MembershipState", Value(membershipState));
}

// Used by the refresh and also by the scan of a hostile rally's target, which can reveal the local
// player among the defenders. It writes to the raw content only, so a caller outside the refresh
// must pass the state on to the context.
void RallyDetailsPopup::SetLocalPlayerAsMember() {
  membershipState = rallyIsFriendly ? IS_ATTACKING_MEMBER : IS_DEFENDING_MEMBER;
  rawRallyContent->insert_or_assign("MembershipState", Value(membershipState));
  // Only the leave button lists a withdrawal cost, and that button belongs to attackers.
  if (!rallyIsFriendly) return;
  const auto costs = gameData ? gameData->CostsGeneric() : nullptr;
  const std::vector<data::Obtainable>* withdraw = costs ? costs->Get(WITHDRAW_FROM_RALLY) : nullptr;
  // Without a table or an entry an empty list is written, which replaces costs left by an earlier
  // refresh. Amounts of zero are listed too.
  rawRallyContent->insert_or_assign("WithdrawCost", Value(CostList(withdraw ? *withdraw : std::vector<data::Obtainable>{}, false)));
}

void RallyDetailsPopup::CompileRallyContext() {
  UIModelContextBase* context = MainContext.Get();
  // Each leader context is the whole leader dictionary: a leader that went leaves nothing behind.
  if (UIModelContextBase* player = PlayerLeaderContext.Get()) {
    player->ClearValues();
    // The player panel gets the rally's owner when the rally is friendly and its target when it is
    // hostile; the enemy panel gets the opposite.
    player->SetValues(*BuildMainRallyMemberContext(rallyIsFriendly));
  }
  if (UIModelContextBase* enemy = EnemyLeaderContext.Get()) {
    enemy->ClearValues();
    enemy->SetValues(*BuildMainRallyMemberContext(!rallyIsFriendly));
  }
  if (rallyIsFriendly) {
    context->SetValue(ALLY_ARMIES, RawValue("OwnerArmies"));
    // Written only when the record has target armies. Otherwise an empty value would wipe the
    // armies an earlier scan put into this list.
    if (rawRallyContent->contains("TargetArmies")) context->SetValue(ENEMY_ARMIES, RawValue("TargetArmies"));
    context->SetValue("LocalPlayerIsLeader", Value(rally->Leader() && rally->Leader()->Id() == LocalUserId()));
  } else {
    // In a hostile rally the sides swap: the owner's armies are the enemy's and the target's are
    // the allies'. The scan started in SetupScan replaces the ally list when it answers.
    context->SetValue(ALLY_ARMIES, RawValue("TargetArmies"));
    context->SetValue(ENEMY_ARMIES, RawValue("OwnerArmies"));
  }
}

ValueDictionaryPtr RallyDetailsPopup::BuildMainRallyMemberContext(bool pIsRallyOwner) {
  ValueDictionaryPtr leader;
  if (pIsRallyOwner) {
    leader = RawValue("Leader").AsDictionary();
  } else if (RallyHasTarget()) {
    leader = RawValue("Target").AsDictionary();
  }
  // The result is never null, so callers can dereference it; a side without a leader or target
  // still gets "RallyIsFriendly".
  if (!leader) leader = std::make_shared<ValueDictionary>();
  // The leader is shown with the mercenaries of the first army on that side. An empty list or a
  // first army without mercenaries leaves "Mercs" as the leader's dictionary had it.
  const ValueListPtr armies = RawValue(pIsRallyOwner ? "OwnerArmies" : "TargetArmies").AsList();
  const ValueDictionaryPtr first = armies && !armies->empty() ? armies->front().AsDictionary() : nullptr;
  const Value* mercsValue = first ? first->TryGet("Mercs") : nullptr;
  const ValueListPtr mercs = mercsValue != nullptr ? mercsValue->AsList() : nullptr;
  if (mercs && !mercs->empty()) {
    const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
    for (const Value& entry : *mercs) {
      const ValueDictionaryPtr& merc = entry.AsDictionary();
      if (!merc || !packages) continue;
      const auto id = static_cast<int32_t>(Int64Of(*merc, "ID"));
      // The dictionary is shared with the list, so the package added here is part of the "Mercs"
      // value assigned below.
      merc->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY), packages->GetFromMercenaryId(id).ContentsView());
    }
    leader->insert_or_assign("Mercs", Value(mercs));
  }
  leader->insert_or_assign("RallyIsFriendly", Value(rallyIsFriendly));
  return leader;
}

// ---- scans ----

void RallyDetailsPopup::SetupScan() {
  UIModelContextBase* context = MainContext.Get();
  // The cell the scan is priced for: the target of a friendly rally, or the leader's location of a
  // hostile one.
  const library::Point2D otherSide =
      rallyIsFriendly ? TargetCell() : (rally->Leader() ? rally->Leader()->MapLocation() : library::Point2D{});
  // The task runner is tested here because ScanOpposingArmies returns null without one, and its
  // result is dereferenced at once.
  if (!rallyIsFriendly && taskRunner) {
    // The target's tile holds the local player's side: its armies, and whether one of them is
    // the local player's.
    const uint64_t life = generation;
    engine::Ref<RallyDetailsPopup> self(this);
    ScanOpposingArmies()->ThenRunInMainThread([self, life](const ValueListPtr& pArmies) {
      RallyDetailsPopup* popup = self.Get();
      UIModelContextBase* main = popup != nullptr ? popup->MainContext.Get() : nullptr;
      if (main == nullptr || popup->generation != life || !popup->rally) return;
      main->SetValue(ALLY_ARMIES, Value(pArmies));
      popup->SetScannedPower(pArmies);
      const int64_t localId = popup->LocalUserId();
      bool mine = false;
      for (const Value& army : *pArmies) {
        const ValueDictionaryPtr& dictionary = army.AsDictionary();
        // The defenders' army carries the target's id and each reinforcement its own owner's. An
        // unknown local user, id 0, matches none of them.
        mine = mine || (dictionary && localId != 0 && Int64Of(*dictionary, "OwnerID") == localId);
      }
      // The target's own player keeps IS_TARGET, although the defenders' army bears that player's
      // id; only someone reinforcing the target becomes a defending member.
      if (mine && popup->rally->TargetID() != localId) {
        popup->SetLocalPlayerAsMember();
        main->SetValue("MembershipState", Value(popup->membershipState));
      }
      popup->OnArmyContextListChanged.Invoke();
    });
  }
  const auto [scanned, record] = CheckForScannedInfo();
  hasScanned = scanned;
  // A hostile rally reads as scanned from the start, since its target tile is scanned above
  // without a button.
  context->SetValue("IsScanned", Value(hasScanned || !rallyIsFriendly));
  if (hasScanned) {
    const ValueListPtr armies = GetArmiesFromScan(*record);
    context->SetValue(ENEMY_ARMIES, Value(armies));
    SetScannedPower(armies);
    context->SetValue("IsScanned", Value(true));
    OnArmyContextListChanged.Invoke();
    return;
  }
  // Reached only when no scan is on record. The price depends on the way from the player's base,
  // so without a base cell no cost is shown.
  const std::optional<library::Point2D> base = BaseCell();
  if (!scanManager || !base) return;
  const ValueListPtr costs = CostList(scanManager->GetScanCosts(*base, otherSide, gameData.get()), true);
  if (!costs->empty()) context->SetValue("ScanCosts", Value(costs));
}

// Looks for a record of the other side: the target's tile for a friendly rally, the leader's first
// march for a hostile one. Without a leader or a first army there is nothing to ask for, and the
// result is false with a null record.
std::pair<bool, std::shared_ptr<IScanData>> RallyDetailsPopup::CheckForScannedInfo() {
  std::shared_ptr<IScanData> record;
  if (scanManager && rallyIsFriendly) {
    record = scanManager->ScanMapTile(CurrentRealm(), TargetCell(), {}, false, false, "");
  } else if (scanManager && rally->Leader() && !rally->RallyArmies().empty() && rally->RallyArmies().front()) {
    record = scanManager->ScanMarch(rally->Leader()->Id(), rally->RallyArmies().front()->ArmyId(), {}, false, false, "");
  }
  return {record && record->HasInfo(SCANNED_INFO), record};
}

void RallyDetailsPopup::ScanEnemiesIfFree() {
  // A hostile rally's target tile is the local player's side, scanned by every refresh already.
  if (!rally || !rallyIsFriendly) return;
  const auto logistics = gameData ? gameData->Logistics() : nullptr;
  // A distance no band covers has no scan cost: the scan is free, as the scan window prices it.
  std::vector<data::Obtainable> costs;
  // The same logistics reference later goes out with the scan, so the price tested here is for the
  // distance that is scanned.
  if (logistics) logistics->GetScanCost(ScanLogisticsReference(), costs);
  for (const data::Obtainable& cost : costs) {
    // A single positive amount leaves the decision to the scan button: amounts 0 and 0 start the
    // scan, 0 and 50 do not.
    if (cost.Amount > 0) return;
  }
  OnScanButtonClicked();
}

// Despite the name, it scans the target's tile for either kind of rally, which is the local
// player's own side when the rally is hostile. Callers choose the list the armies go into.
std::shared_ptr<RallyDetailsPopup::ArmiesTask> RallyDetailsPopup::ScanOpposingArmies() {
  // Without a task runner nothing is scanned (callers check for one first).
  if (!taskRunner) return nullptr;
  // Completed by hand, either at once with an empty list or when the scan data arrives.
  auto done = taskRunner->CreateDummyTask<ValueListPtr>();
  const std::vector<std::string> keys{SCANNED_INFO};
  std::shared_ptr<IScanData> record;
  if (scanManager && rally) {
    record = scanManager->ScanMapTile(CurrentRealm(), TargetCell(), keys, true, true, ScanLogisticsReference());
  }
  // A scan that could not be started still completes the task, so the caller's continuation runs
  // with no armies instead of waiting.
  if (!record) {
    done->Set(std::make_shared<ValueList>());
    return done;
  }
  engine::Ref<RallyDetailsPopup> self(this);
  scanManager->WaitForScanData(record, keys, [self, done](const std::shared_ptr<IScanData>& pScan) {
    RallyDetailsPopup* popup = self.Get();
    // The task is completed even if the popup is gone or the scan came back null; the
    // continuations then do their own check of the popup.
    done->Set(popup != nullptr && pScan ? popup->GetArmiesFromScan(*pScan) : std::make_shared<ValueList>());
  });
  return done;
}

// Builds army dictionaries with the keys the army rows and SetScannedPower read. The defenders
// become one army of the target, and each reinforcement becomes an army of its own. Missing or
// expired information gives an empty list, never null.
ValueListPtr RallyDetailsPopup::GetArmiesFromScan(const IScanData& pScan) const {
  auto armies = std::make_shared<ValueList>();
  if (!pScan.HasInfo(SCANNED_INFO) || pScan.HasInfoExpired(SCANNED_INFO)) return armies;
  const bool hasDefenders = pScan.HasData(SCANNED_INFO, "Defenders");
  const bool hasReinforcements = pScan.HasData(SCANNED_INFO, "Reinforcements");
  if (!hasDefenders && !hasReinforcements) return armies;
  const int64_t targetId = rally ? rally->TargetID() : 0;
  // One flag for the whole tile: reinforcements take the target's side and are not looked up by
  // their own owner.
  const bool targetIsAlly = IsAlly(targetId);
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (hasDefenders) {
    const auto defenders = pScan.GetData<std::vector<data::ScanAssignedMercenaryData>>(SCANNED_INFO, "Defenders");
    // The section has one power figure for all defenders together, so it goes to their single army
    // and is not split among the mercenaries.
    const auto power = pScan.GetData<int64_t>(SCANNED_INFO, "Power");
    if (!defenders.empty()) {
      auto army = std::make_shared<ValueDictionary>();
      // "Owner" comes from the raw content, so a refresh must have built it; a target that is
      // neither player nor raider leaves the key out.
      if (RallyHasTarget()) army->insert_or_assign("Owner", RawValue("Target"));
      army->insert_or_assign("IsAlly", Value(targetIsAlly));
      auto mercs = std::make_shared<ValueList>();
      for (const data::ScanAssignedMercenaryData& defender : defenders) {
        auto merc = std::make_shared<ValueDictionary>();
        merc->insert_or_assign(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                               packages ? packages->GetFromMercenaryId(defender.Id).ContentsView() : Value());
        merc->insert_or_assign("Level", Value(defender.MercenaryInfo.Level));
        mercs->push_back(Value(merc));
      }
      army->insert_or_assign("Mercs", Value(mercs));
      army->insert_or_assign("OwnerID", Value(targetId));
      army->insert_or_assign("Power", Value(power));
      armies->push_back(Value(army));
    }
  }
  if (hasReinforcements) {
    const library::Point2D cell = TargetCell();
    for (const data::ScanArmyData& scanned : pScan.GetData<std::vector<data::ScanArmyData>>(SCANNED_INFO, "Reinforcements")) {
      // A reinforcement without mercenaries gets no row, and its power does not enter the total.
      if (scanned.Mercenaries.empty()) continue;
      const auto converted = ConvertScannedReinforcementToDetailedArmy(scanned, cell);
      auto army = std::make_shared<ValueDictionary>();
      army->insert_or_assign("Owner", Value(ModelContextExtensions::ToModelContext(converted->Owner(), true, gameData.get(),
                                                                                  dataCenter.get())));
      army->insert_or_assign("IsAlly", Value(targetIsAlly));
      ValueListPtr mercs;
      try {
        mercs = UIModelContextBase::ToDisplayableType(&scanned.Mercenaries, gameData.get());
      } catch (const std::exception& failure) {
        // A mercenary the tables cannot show leaves the army's mercenaries out, not the army.
        Debug::LogError(DebugFilter(), fmt::format("Rally details: the scanned mercenaries of player {} cannot be shown: {}",
                                                   scanned.OwnerId, failure.what()));
      }
      // After a failed conversion the key holds an empty list, so the row still has its owner and
      // power.
      army->insert_or_assign("Mercs", Value(mercs ? mercs : std::make_shared<ValueList>()));
      army->insert_or_assign("OwnerID", Value(scanned.OwnerId));
      army->insert_or_assign("Power", Value(scanned.Power));
      armies->push_back(Value(army));
    }
  }
  return armies;
}

// Adds up the armies just listed: powers of 1200 and 300 show 1500. An army without "Power" adds
// 0, and an empty list writes 0 over an older total. The list itself must not be null.
void RallyDetailsPopup::SetScannedPower(const ValueListPtr& pArmies) {
  int64_t power = 0;
  for (const Value& army : *pArmies) {
    if (const ValueDictionaryPtr& dictionary = army.AsDictionary()) power += Int64Of(*dictionary, "Power");
  }
  if (UIModelContextBase* context = MainContext.Get()) context->SetValue("ScannedPower", Value(power));
}

std::shared_ptr<army::ReinforcementArmyData> RallyDetailsPopup::ConvertScannedReinforcementToDetailedArmy(
    const data::ScanArmyData& pArmy, library::Point2D pCell) const {
  // Without a known user the conversion gets id 0 and an empty name.
  const auto user = userSharedData ? userSharedData->CurrentUserInfo() : nullptr;
  return WarContentLoader::ConvertScannedReinforcementToDetailedArmy(pArmy, pCell, user ? user->Id() : 0,
                                                                     user ? user->Name() : std::string());
}

// ---- controls ----

void RallyDetailsPopup::OnScanButtonClicked() {
  // The button and the free scan both come through here. Without a task runner there would be no
  // task to attach the continuation to.
  if (!rally || !taskRunner) return;
  const uint64_t life = generation;
  engine::Ref<RallyDetailsPopup> self(this);
  ScanOpposingArmies()->ThenRunInMainThread([self, life](const ValueListPtr& pArmies) {
    RallyDetailsPopup* popup = self.Get();
    UIModelContextBase* context = popup != nullptr ? popup->MainContext.Get() : nullptr;
    // The popup may have been closed or reopened while the scan ran; such a late answer must not
    // reach the new contents.
    if (context == nullptr || popup->generation != life) return;
    popup->hasScanned = true;
    // The scanned tile is the target's: the other side of a friendly rally, the local player's
    // side of a hostile one.
    context->SetValue(popup->rallyIsFriendly ? ENEMY_ARMIES : ALLY_ARMIES, Value(pArmies));
    popup->SetScannedPower(pArmies);
    // Hides the scan controls, also when the scan brought no armies.
    context->SetValue("IsScanned", Value(true));
    popup->OnArmyContextListChanged.Invoke();
  });
}

void RallyDetailsPopup::OnJoinRallyClicked() {
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (!rally || stack == nullptr) return;
  di::Container* container = library::GameContainer::Container();
  // The lookup is passed on as a raw pointer and may be null; this local keeps it alive through
  // the call.
  const auto lookup = container != nullptr ? container->TryResolve<IRallyLookup>() : nullptr;
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetRallyJoin(CurrentRealm(), rallyId, lookup.get());
  // The request is complete and the stack is held in a local before any window closes, so the last
  // step does not depend on this popup's state.
  stack->CloseAll(STACKABLE_POPUP_LAYER);
  stack->OpenWindow(data);
}

void RallyDetailsPopup::OnReinforceRallyTarget() {
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (!rally || stack == nullptr) return;
  // The scene offers this button for a hostile rally the player does not defend, where troops go
  // to the target's cell. For a friendly rally the destination would be the leader's location.
  const library::Point2D destination =
      rallyIsFriendly ? (rally->Leader() ? rally->Leader()->MapLocation() : library::Point2D{}) : TargetCell();
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetReinforce(CurrentRealm(), destination, gameData.get(), dataCenter.get(), scanManager.get());
  windowUIManager->CloseAllPopups();
  stack->OpenWindow(data);
}

// The popup stays open after the request. The roster change that follows either refreshes it or,
// if the rally is gone, closes it.
void RallyDetailsPopup::OnLeaveRallyClicked() {
  if (rally && rallyManager) rallyManager->WithdrawRally(rallyId);
}

void RallyDetailsPopup::OnDisbandRallyClicked() {
  const int64_t self = LocalUserId();
  // Leadership is checked again at the tap, since the button reflects the last refresh. An unknown
  // user, id 0, is turned away as well.
  if (!rally || !rally->Leader() || self == 0 || rally->Leader()->Id() != self) return;
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("WARNING_TEXT"),
                                               GameText::Get("DISBAND_CONFIRM_CONTENTS"), true);
  engine::Ref<RallyDetailsPopup> popup(this);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"),
                                     [popup, manager = std::weak_ptr<IRallyManager>(rallyManager), id = rallyId] {
                                       if (const auto rallies = manager.lock()) rallies->WithdrawRally(id);
                                       if (RallyDetailsPopup* shown = popup.Get()) shown->CloseWindow();
                                     }));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
}

// The clicked row's context supplies the member through "Owner/ID". A row without an owner id
// sends nothing.
void RallyDetailsPopup::OnKickRallyMemberClicked(UIModelContextBase* pClickedItem) {
  int64_t member = 0;
  if (!rally || !rallyManager || pClickedItem == nullptr || !pClickedItem->SearchWithKey("Owner/ID", member, true)) return;
  // The service does not read the local user's id (its parameter is 32-bit); the member's id
  // goes out whole.
  rallyManager->KickRallyMember(static_cast<int32_t>(LocalUserId()), member, rallyId);
}

// ---- helpers ----

int64_t RallyDetailsPopup::LocalUserId() const {
  const auto user = userSharedData ? userSharedData->CurrentUserInfo() : nullptr;
  return user ? user->Id() : 0;
}

// Without alliance data nobody is an ally, and Refresh then treats the rally as hostile.
bool RallyDetailsPopup::IsAlly(int64_t pPlayerId) const { return allianceSharedData && allianceSharedData->IsUserAnAlly(pPlayerId); }

// A raider counts as a target as well as a player does; either one lets the raw "Target" entry be
// used as an owner or leader.
bool RallyDetailsPopup::RallyHasTarget() const { return rally && (rally->TargetPlayer() || rally->TargetRaider()); }

int32_t RallyDetailsPopup::CurrentRealm() const { return mapSharedData ? mapSharedData->GetPlayerCurrentRealm() : 0; }

// Empty when the map data or the base is missing, so callers can tell "no base" from a real cell.
std::optional<library::Point2D> RallyDetailsPopup::BaseCell() const {
  return mapSharedData ? mapSharedData->GetPlayerBaseCell() : std::nullopt;
}

library::Point2D RallyDetailsPopup::TargetCell() const {
  if (!rally) return {};
  const auto& coord = rally->TargetCoord().Coord;
  return {coord.x, coord.y};
}

// Names the distance a scan is priced by. A friendly rally is measured from the player's base to
// the target; a hostile one from the target to itself, since its tile is the player's own side.
// Without tables, data, rally or base it is empty.
std::string RallyDetailsPopup::ScanLogisticsReference() const {
  const auto logistics = gameData ? gameData->Logistics() : nullptr;
  if (!logistics || !dataCenter || !rally) return "";
  const library::Point2D target = TargetCell();
  if (!rallyIsFriendly) return logistics->GetLogisticsReferenceBetween(target, target, *dataCenter);
  const std::optional<library::Point2D> base = BaseCell();
  return base ? logistics->GetLogisticsReferenceBetween(*base, target, *dataCenter) : std::string();
}

ValueListPtr RallyDetailsPopup::CostList(const std::vector<data::Obtainable>& pCosts, bool pPositiveOnly) const {
  auto list = std::make_shared<ValueList>();
  for (const data::Obtainable& cost : pCosts) {
    // With amounts 0 and 50, a scan cost list holds only the 50, while the withdrawal list, which
    // passes false, holds both.
    if (pPositiveOnly && cost.Amount <= 0) continue;
    list->push_back(Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(cost), false, dataCenter.get(),
                                                               gameData.get())));
  }
  return list;
}

// A missing key, or a call before the first refresh, gives an empty value. Callers that need a
// list or dictionary therefore test the converted pointer for null.
Value RallyDetailsPopup::RawValue(const char* pKey) const {
  const Value* value = rawRallyContent ? rawRallyContent->TryGet(pKey) : nullptr;
  return value != nullptr ? *value : Value();
}

}  // namespace vyk::quillon
