/*
 * Fills two radar panels from live march and rally records: a rally's member rows with fitting
 * buttons, and the mercenaries of one army. Init subscribes the member list to rally updates and
 * makes the leader row, Setup draws a rally, and each later update runs Setup again with the
 * stored player id and alliance flag until Teardown. The details panel keeps either a march or a
 * rally army, maps its mercenaries onto list items and copies the selected item's values into a
 * shared context. Work that finishes later, such as profile answers and prompt buttons, checks
 * that its target still exists.
 */
#include "screens/radar/RadarDrillDowns.h"

#include <cmath>
#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelViewUtils.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/NewMercenaryData.h"
#include "data/text/GameText.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/ArmyData.h"
#include "map/armies/RallyLookup.h"
#include "map/model/IMapManager.h"
#include "map/model/MapNotifications.h"
#include "player/IUserProfileManager.h"
#include "platform/engine/Text.h"
#include "platform/di/Container.h"
#include "screens/radar/RadarSceneParts.h"

namespace vyk::quillon {

namespace {

// The manager handed in wins over the container's. The result is null when neither is available,
// so callers test it before asking for a stack.
std::shared_ptr<IWindowUIManager> ResolveWindows(const std::shared_ptr<IWindowUIManager>& pGiven) {
  if (pGiven) return pGiven;
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
}

}  // namespace

// The row component doubles as the marker that the item is already set up: when it is found,
// nothing is added or wired again. List mapping can therefore call this for the same item on each
// update without stacking up views or button handlers. Null gives null.
UIDeploymentModelView* RadarRow(engine::GameObject* pItem) {
  if (pItem == nullptr) return nullptr;
  auto* row = pItem->GetComponent<UIDeploymentModelView>();
  if (row != nullptr) return row;
  row = pItem->AddComponent<UIDeploymentModelView>();
  // The views are bound to the row from the start: the row gets its deployment before they start,
  // and each shows it when it does.
  const auto bound = [row](auto* pView) {
    // The override has to be in place before the view starts, as the view would otherwise not be
    // tied to this row's deployment.
    pView->SetModelOverride(row);
    return pView;
  };
  // Each label view writes into the row's own label of its name.
  if (auto* name = radarscene::PartObject(pItem->transform(), "Name")) {
    auto* label = bound(name->AddComponent<UIDeploymentLabelView>());
    label->Type = UIDeploymentLabelView::TextType::DeploymentName;
    label->TextComponent = name->GetComponent<engine::Text>();
  }
  if (auto* time = radarscene::PartObject(pItem->transform(), "Time")) {
    auto* label = bound(time->AddComponent<UIDeploymentLabelView>());
    label->Type = UIDeploymentLabelView::TextType::TimeLeft;
    label->TextComponent = time->GetComponent<engine::Text>();
  }
  if (auto* owner = radarscene::PartObject(pItem->transform(), "Owner")) {
    bound(owner->AddComponent<UIDeploymentSpriteView>())->ImageComponent = owner->GetComponent<engine::Image>();
  }
  if (auto* side = radarscene::PartObject(pItem->transform(), "Allegiance")) {
    bound(side->AddComponent<UIDeploymentAllegianceColorView>())->MaskableGraphicComponent = side->GetComponent<engine::Image>();
  }
  if (auto* kind = radarscene::PartObject(pItem->transform(), "Kind")) {
    bound(kind->AddComponent<UIDeploymentStateView>())->StatefulObjectComponent = kind->GetComponent<StatefulObject>();
  }
  if (auto* members = radarscene::PartObject(pItem->transform(), "Members")) {
    bound(members->AddComponent<UIDeploymentArrayView>())->UIArrayComponent = members->GetComponent<UIArray>();
  }
  // The button handlers hold an engine reference instead of the raw pointer, so a press after the
  // row is destroyed finds null. The context test covers a row that has been made but not yet
  // given a deployment, as the leader row is between Init and Setup.
  const engine::Ref<UIDeploymentModelView> self(row);
  radarscene::Wire(pItem->transform(), "DetailsButton", [self] {
    if (UIDeploymentModelView* live = self.Get(); live != nullptr && live->Context()) live->ViewDetails();
  });
  radarscene::Wire(pItem->transform(), "GoToButton", [self] {
    if (UIDeploymentModelView* live = self.Get(); live != nullptr && live->Context()) live->GoToMapPosition();
  });
  return row;
}

// --- rally members ------------------------------------------------------------------------------

RadarUIRallyMembersList::RadarUIRallyMembersList(const RadarUIRallyMembersList& pOther)
    : Cloneable(pOther),
      ButtonStateObject(pOther.ButtonStateObject),
      TitleLabel(pOther.TitleLabel),
      JoinRoot(pOther.JoinRoot),
      rallyMemberItemCollection(pOther.rallyMemberItemCollection) {
  // The copy first holds the template's references; the fixup points them at the copied parts once
  // the clone map is known. It captures a raw this, so the life token is checked first in case the
  // copy is gone by then. The subscription, services, leader row and profiles are not copied: a
  // copy needs its own Init.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::RemapAll(pMap, ButtonStateObject, TitleLabel, JoinRoot, rallyMemberItemCollection);
  });
}

RadarUIRallyMembersList::~RadarUIRallyMembersList() { Teardown(); }

// Can be called again. The old subscription is dropped before rallyListener is replaced, because
// unregistering needs the very callback that was registered. Profiles and the record of who was
// asked start afresh, while an existing leader row is reused.
void RadarUIRallyMembersList::Init(std::shared_ptr<IRallyWithdrawals> pRallyManager,
                                   std::shared_ptr<IWindowUIManager> pWindowUIManager) {
  Teardown();
  askedOwners.clear();
  ownerProfiles.clear();
  rallyManager = std::move(pRallyManager);
  windowUIManager = std::move(pWindowUIManager);
  // The callback captures a raw this, so it must not stay registered beyond the object's life;
  // both OnDestroy and the destructor run Teardown for that reason.
  rallyListener = decltype(rallyListener)([this](const std::shared_ptr<RallySharedData>& pData) { OnRallyChanged(pData); });
  if (di::Container* container = library::GameContainer::Container()) {
    subscribedCenter = container->TryResolve<library::IDataCenter>();
    if (subscribedCenter) subscribedCenter->RegisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
  }
  // The leader's row is a separate copy of the list's template, placed under the same parent but
  // not among the items the list maps. It stays hidden until Setup finds the leader's army.
  if (!leaderItem) {
    if (UIArray* list = rallyMemberItemCollection.Get()) {
      list->Initialize();
      engine::GameObject* itemTemplate = list->GetTemplate();
      engine::Transform* container = list->TargetRoot() != nullptr ? list->TargetRoot() : list->transform();
      if (itemTemplate != nullptr) {
        engine::GameObject* leader = engine::Instantiate(itemTemplate, container, false);
        leader->SetName("LeaderItem");
        leaderItem = RadarRow(leader);
        leader->SetActive(false);
      }
    }
  }
}

// Harmless to repeat: subscribedCenter is set only while a subscription may exist and is cleared
// at the end, so a second call returns at once. Holding the centre by shared pointer keeps the
// object valid for the unregister call.
void RadarUIRallyMembersList::Teardown() {
  if (!subscribedCenter) return;
  try {
    subscribedCenter->UnregisterOnDataChanged<RallySharedData>(RallySharedData::KEY, rallyListener);
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
  subscribedCenter.reset();
}

// Redraws the whole panel from one rally and remembers the id, player and alliance flag that
// OnRallyChanged needs later. Null data changes nothing. Init should come first, since without it
// there is no leader row to show the leader's army on.
void RadarUIRallyMembersList::Setup(const std::shared_ptr<IRallyData>& pData, int64_t pMyID, bool pIsAllyAlliance) {
  if (!pData) return;
  rallyID = pData->RallyId();
  myId = pMyID;
  isAllyAlliance = pIsAllyAlliance;
  // A local copy, so that taking out the leader's army below does not alter the rally's own
  // collection.
  IRallyData::Armies armies = pData->RallyArmies();
  std::shared_ptr<IRallyDetailedArmyData> leaderArmy;
  const int64_t leaderId = pData->Leader() ? pData->Leader()->Id() : 0;
  for (auto it = armies.begin(); it != armies.end(); ++it) {
    if (*it && (*it)->Owner() && (*it)->Owner()->Id() == leaderId) {
      leaderArmy = *it;
      // Erasing invalidates the iterator, so the loop has to end here. It also means that only the
      // first army owned by the leader moves to the leader row; a further one would stay in the
      // list.
      armies.erase(it);
      break;
    }
  }
  // The order of the tests decides the buttons, and a non-ally rally is settled before membership
  // is looked at. For an allied rally led by player 3 with armies of 3 and 7, player 3 gets the
  // leader's buttons, player 7 the member's, and player 9 the join buttons and join row.
  if (!pIsAllyAlliance) {
    SetUI("ENEMY_RALLY_MEMBERS", ENEMY_RALLY_BUTTONS, false);
  } else if (myId == leaderId) {
    SetUI("ALLY_RALLY_MEMBERS", LEADER_BUTTONS, false);
  } else if (std::any_of(armies.begin(), armies.end(),
                         [&](const auto& pArmy) { return pArmy && pArmy->Owner() && pArmy->Owner()->Id() == myId; })) {
    SetUI("ALLY_RALLY_MEMBERS", ALLY_RALLY_BUTTONS, false);
  } else {
    SetUI("ALLY_RALLY_MEMBERS", JOIN_BUTTONS, true);
  }
  if (UIDeploymentModelView* leader = leaderItem.Get()) {
    if (leaderArmy) ShowArmy(leader, leaderArmy);
    leader->gameObject()->SetActive(leaderArmy != nullptr);
  }
  if (UIArray* list = rallyMemberItemCollection.Get()) {
    list->MapData<std::shared_ptr<IRallyDetailedArmyData>, engine::Transform>(
        armies, [this](engine::Transform* pItem, const std::shared_ptr<IRallyDetailedArmyData>& pArmy, int32_t pIndex) {
          MapArmyData(pItem != nullptr ? RadarRow(pItem->gameObject()) : nullptr, pArmy, pIndex);
        });
  }
  // Sibling order is set after the list has been mapped, so that the mapped rows end up between
  // the leader's row and the join row.
  if (UIDeploymentModelView* leader = leaderItem.Get()) leader->transform()->SetAsFirstSibling();
  if (engine::GameObject* join = JoinRoot.Get()) join->transform()->SetAsLastSibling();
}

void RadarUIRallyMembersList::SetUI(const std::string& pTitleTextId, const std::string& pButtonState, bool pIsJoinable) {
  if (engine::Text* title = TitleLabel.Get()) title->SetText(GameText::Get(pTitleTextId));
  // The state is stored even when no state object is set in the scene, so ButtonState() still
  // reports the choice.
  buttonState = pButtonState;
  if (StatefulObject* state = ButtonStateObject.Get()) state->SetState(pButtonState);
  radarscene::SetActive(JoinRoot, pIsJoinable);
}

// A missing row or army is skipped and leaves the row as it was. The index is not used, since a
// row depends on its army alone.
void RadarUIRallyMembersList::MapArmyData(UIDeploymentModelView* pItem, const std::shared_ptr<IRallyDetailedArmyData>& pData,
                                          int32_t) {
  if (pItem != nullptr && pData) ShowArmy(pItem, pData);
}

void RadarUIRallyMembersList::ShowArmy(UIDeploymentModelView* pRow, const std::shared_ptr<IRallyDetailedArmyData>& pArmy) {
  // A rally's marches name their owners by id and name only: the owner's head shot comes with its
  // profile, shown on the row once it arrives (while the row still shows that army).
  // Each owner's profile is asked once while the window is open; a later update of the rally takes
  // the answer kept, before the row is set up.
  const std::shared_ptr<IRallyPlayerData> owner = pArmy->Owner();
  const auto known = owner ? ownerProfiles.find(owner->Id()) : ownerProfiles.end();
  // This must precede the context's creation and Setup, so that the row is drawn with the head
  // shot at once instead of waiting for another answer.
  if (known != ownerProfiles.end()) owner->RetrieveProfile(known->second);
  auto context = std::make_shared<RallyArmyDeploymentContext>(pArmy);
  pRow->Setup(context);
  if (!owner || known != ownerProfiles.end()) return;
  di::Container* container = library::GameContainer::Container();
  const auto profiles = container != nullptr ? container->TryResolve<IUserProfileManager>() : nullptr;
  // The insert both tests and records: it fails for an owner already asked, so two armies of one
  // owner, or two quick updates, lead to a single request. Without a profile manager nothing is
  // recorded, and a later call can still ask.
  if (!profiles || !askedOwners.insert(owner->Id()).second) return;
  const auto profile = profiles->GetPlayerProfile(owner->Id(), false);
  if (!profile) return;
  const engine::Ref<UIDeploymentModelView> row(pRow);
  const engine::Ref<RadarUIRallyMembersList> self(this);
  // The weak pointer identifies the deployment this request was made for without keeping it alive.
  // Once the row is set up with another context, the comparison in the callback fails.
  const std::weak_ptr<IDeploymentContext> shown = context;
  profile->ThenRunInMainThread([self, row, shown, owner, pArmy](const std::optional<network::servermessages::PlayerProfileData>& pProfile) {
    RadarUIRallyMembersList* list = self.Get();
    if (!pProfile || list == nullptr) return;
    // The answer is stored before the row is checked, so it is there for the next Setup even if
    // this row has meanwhile been destroyed or given another army.
    list->ownerProfiles.insert_or_assign(owner->Id(), *pProfile);
    UIDeploymentModelView* live = row.Get();
    const auto still = shown.lock();
    if (live == nullptr || !still || live->Context() != still) return;
    owner->RetrieveProfile(*pProfile);
    // A new context over the same army makes the row draw again, now that the owner carries its
    // profile.
    live->Setup(std::make_shared<RallyArmyDeploymentContext>(pArmy));
  });
}

// Opens the deployment window for joining the rally last passed to Setup. Without a current game
// stack nothing happens. The data centre and the lookup are handed on as raw pointers, kept valid
// during the call by the local shared pointers.
void RadarUIRallyMembersList::OnJoin() {
  const auto windows = ResolveWindows(windowUIManager);
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  di::Container* container = library::GameContainer::Container();
  const auto dataCenter = container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
  const auto lookup = container != nullptr ? container->TryResolve<IRallyLookup>() : nullptr;
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetRallyJoin(MapPlayerSharedData::CurrentRealmOf(dataCenter.get()), rallyID, lookup.get());
  stack->OpenWindow(data);
}

void RadarUIRallyMembersList::OpenPrompt(const std::string& pTitle, const std::string& pContent) {
  const auto windows = ResolveWindows(windowUIManager);
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(pTitle), GameText::Get(pContent), true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
  // The prompt can outlive this panel, so confirming checks the life token before using this.
  // Cancel has no handler of its own.
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [self = LifeToken(), this] {
    if (!self.expired()) OnLeaveConfirm();
  }));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
}

void RadarUIRallyMembersList::OnWithdraw() { OpenPrompt("WITHDRAW_CONFIRM_TITLE", "WITHDRAW_CONFIRM_CONTENTS"); }

void RadarUIRallyMembersList::OnDisband() { OpenPrompt("DISBAND_CONFIRM_TITLE", "DISBAND_CONFIRM_CONTENTS"); }

// Withdraw and disband differ only in their prompt texts; confirming either makes this same call.
// The id is read at confirmation, not when the prompt was opened.
void RadarUIRallyMembersList::OnLeaveConfirm() {
  if (rallyManager) rallyManager->WithdrawRally(rallyID);
}

// Called on each change of the shared rally record. Null data and a record without this rally are
// treated alike: the rally counts as gone. Otherwise Setup runs again with the alliance flag from
// the last Setup, which is not worked out anew.
void RadarUIRallyMembersList::OnRallyChanged(const std::shared_ptr<RallySharedData>& pData) {
  const auto rally = pData ? pData->GetRally(rallyID) : nullptr;
  if (rally) {
    Setup(rally, myId, isAllyAlliance);
    return;
  }
  if (UIDeploymentModelView* leader = leaderItem.Get()) leader->gameObject()->SetActive(false);
  if (UIArray* list = rallyMemberItemCollection.Get()) {
    // Mapping an empty collection clears the rows. The mapper can be null because there is no
    // element to call it for.
    list->MapData<std::shared_ptr<IRallyDetailedArmyData>, engine::Transform>(empty, nullptr);
  }
  // Set directly instead of through SetUI, which would also replace the title; the last title
  // stays.
  buttonState = NO_BUTTONS;
  if (StatefulObject* state = ButtonStateObject.Get()) state->SetState(NO_BUTTONS);
  radarscene::SetActive(JoinRoot, false);
}

// --- army details -------------------------------------------------------------------------------

RadarUIArmyDetailsGroup::RadarUIArmyDetailsGroup(const RadarUIArmyDetailsGroup& pOther)
    : Cloneable(pOther), MercenaryArray(pOther.MercenaryArray), Context(pOther.Context) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) radarscene::RemapAll(pMap, MercenaryArray, Context);
  });
}

// Fills in only the services still unset, so those assigned from outside are kept. As both Setups
// and the locate button call it, a service that was missing earlier is looked up again.
void RadarUIArmyDetailsGroup::ResolveServices() {
  InjectSelf();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!windowUIManager) windowUIManager = container->TryResolve<IWindowUIManager>();
  if (!mapManager) mapManager = container->TryResolve<map::IMapManager>();
}

// Switches the panel to a march and drops any rally army, so that at most one of the two is held
// and the locate button knows which to follow. A null army, or one without mercenaries, maps an
// empty list.
void RadarUIArmyDetailsGroup::Setup(std::shared_ptr<army::IArmyData> pArmyData) {
  ResolveServices();
  armyData = std::move(pArmyData);
  rallyArmyData.reset();
  std::vector<std::shared_ptr<NewMercenaryData>> mercenaries;
  if (armyData && armyData->MercenaryData()) mercenaries = *armyData->MercenaryData();
  if (UIArray* list = MercenaryArray.Get()) {
    list->MapData<std::shared_ptr<NewMercenaryData>, UIModelContextBase>(
        mercenaries, [this](UIModelContextBase* pItem, const std::shared_ptr<NewMercenaryData>& pData, int32_t pIndex) {
          MapMercenaryData(pItem, pData, pIndex);
        });
  }
  SelectFirst();
}

void RadarUIArmyDetailsGroup::Setup(std::shared_ptr<IRallyDetailedArmyData> pRallyArmyData) {
  ResolveServices();
  rallyArmyData = std::move(pRallyArmyData);
  armyData.reset();
  std::vector<std::shared_ptr<IRallyMercenaryData>> mercenaries;
  if (rallyArmyData) {
    for (const auto& mercenary : rallyArmyData->MercArmies()) {
      // Filtering comes before mapping, so item positions count valid mercenaries only and the
      // first item, which gets selected, is a valid one.
      if (mercenary && mercenary->isValid()) mercenaries.push_back(mercenary);
    }
  }
  if (UIArray* list = MercenaryArray.Get()) {
    list->MapData<std::shared_ptr<IRallyMercenaryData>, UIModelContextBase>(
        mercenaries, [this](UIModelContextBase* pItem, const std::shared_ptr<IRallyMercenaryData>& pData, int32_t pIndex) {
          MapRallyMercenaryData(pItem, pData, pIndex);
        });
  }
  SelectFirst();
}

void RadarUIArmyDetailsGroup::SelectFirst() {
  // SetSelected works as a toggle, and list items can be reused for another army. Without this
  // reset, selecting the item that was already selected would hide the details instead of showing
  // them.
  cachedSelected = nullptr;
  UIArray* list = MercenaryArray.Get();
  UIModelContextBase* first = list != nullptr ? list->GetItem<UIModelContextBase>(0) : nullptr;
  if (first != nullptr) {
    SetSelected(first);
  } else if (UIModelContextBase* context = Context.Get()) {
    context->SetValue(SHOW_SELECTED_KEY, library::Value(false));
  }
}

void RadarUIArmyDetailsGroup::MapMercenaryData(UIModelContextBase* pUI, const std::shared_ptr<NewMercenaryData>& pData, int32_t) {
  if (pUI == nullptr || !pData) return;
  // Clearing comes first, so that nothing from the item's previous mercenary remains when the
  // steps below stop early. If the definition is not found, the item keeps its state, level,
  // experience and instance data but has no skills or gear.
  pUI->ClearValues();
  pUI->SetValue("occupiedState", library::Value("Occupied"));
  pUI->SetValue("Level", library::Value(pData->Progress.Level));
  pUI->SetValue("Xp", library::Value(pData->Progress.Xp));
  pUI->SetContextInstanceData(library::Value::Record(std::static_pointer_cast<const NewMercenaryData>(pData)));
  const auto table = GameData() ? GameData()->Mercenaries() : nullptr;
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pData->MercId, true) : nullptr;
  if (row == nullptr) return;
  // This shared pointer points at the row but shares ownership of the whole table, so the row
  // stays valid for as long as the item holds it.
  pUI->SetContextData(library::Value::Record(std::shared_ptr<const data::MercenaryData>(table, row)));
  if (row->DisplayPackage) pUI->SetValues(&*row->DisplayPackage);
  SetSkills(pUI, *row, pData->SkillLevels ? *pData->SkillLevels : std::map<int32_t, int32_t>{});
  SetGear(pUI, *row, pData->Progress.Level,
          pData->Gear ? *pData->Gear : std::map<int32_t, network::servermessages::DocumentGearData>{});
}

// The counterpart for rally armies. Level and experience are not published here; the level serves
// only to decide which gear slots are unlocked.
void RadarUIArmyDetailsGroup::MapRallyMercenaryData(UIModelContextBase* pUI, const std::shared_ptr<IRallyMercenaryData>& pData,
                                                    int32_t) {
  if (pUI == nullptr || !pData) return;
  pUI->ClearValues();
  pUI->SetValue("occupiedState", library::Value("Occupied"));
  pUI->SetContextInstanceData(library::Value::Record(std::static_pointer_cast<const IRallyMercenaryData>(pData)));
  const auto table = GameData() ? GameData()->Mercenaries() : nullptr;
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pData->MercId(), true) : nullptr;
  if (row == nullptr) return;
  pUI->SetContextData(library::Value::Record(std::shared_ptr<const data::MercenaryData>(table, row)));
  if (row->DisplayPackage) pUI->SetValues(&*row->DisplayPackage);
  SetSkills(pUI, *row, pData->Skills() ? *pData->Skills() : std::map<int32_t, int32_t>{});
  std::map<int32_t, network::servermessages::DocumentGearData> gear;
  if (const auto& slots = pData->GearBySlot()) {
    // Gear is copied into a map keyed by slot, the form SetGear expects; were a slot to occur
    // twice, the later piece would win.
    for (const auto& [slot, piece] : *slots) gear.insert_or_assign(slot, piece);
  }
  SetGear(pUI, *row, pData->Level(), gear);
}

// Builds two parallel lists in the definition's order, where position i of both belongs to the
// same skill. With defined skills 11 and 12 and learned levels {12: 3}, ids are [11, 12] and
// levels [0, 3]. A learned skill that the definition lacks is left out.
void RadarUIArmyDetailsGroup::SetSkills(UIModelContextBase* pUI, const data::MercenaryData& pDefinition,
                                        const std::map<int32_t, int32_t>& pSkillLevels) {
  std::vector<int32_t> ids;
  std::vector<int32_t> levels;
  for (const auto& skill : pDefinition.GetSkillData()) {
    ids.push_back(skill.SkillId);
    const auto found = pSkillLevels.find(skill.SkillId);
    levels.push_back(found != pSkillLevels.end() ? found->second : 0);
  }
  const auto rows = UIModelViewUtils::ToSkillDataList(ids, GameData().get());
  pUI->SetValue("SkillDataList", library::Value(UIModelViewUtils::ToModelViewContentList(rows, levels)));
}

// Publishes one entry per defined slot, in order, where the slot's zero-based position is the key
// into pGear. With slots unlocking at levels 1, 10 and 20, a level 10 mercenary wearing a known
// piece in slot 0 gives DefaultState, EmptyState and RequirementNotMetState.
void RadarUIArmyDetailsGroup::SetGear(UIModelContextBase* pUI, const data::MercenaryData& pDefinition, int32_t pLevel,
                                      const std::map<int32_t, network::servermessages::DocumentGearData>& pGear) {
  auto list = std::make_shared<library::ValueList>();
  const auto gearTable = GameData() ? GameData()->Gear() : nullptr;
  const auto slots = pDefinition.GetGearSlotData();
  for (size_t i = 0; i < slots.size(); ++i) {
    auto entry = std::make_shared<library::ValueDictionary>();
    std::string state = "EmptyState";
    // The level test comes before the gear lookup, so a locked slot shows as locked even if pGear
    // has a piece for it. Reaching the unlock level exactly is enough.
    if (pLevel < slots[i].LevelUnlocked) {
      state = "RequirementNotMetState";
    } else if (const auto worn = pGear.find(static_cast<int32_t>(i)); worn != pGear.end()) {
      const auto row = gearTable ? gearTable->GetGearFromId(worn->second.Id) : nullptr;
      if (row) {
        entry->insert_or_assign("Context", library::Value::Record(row));
        auto display = std::make_shared<library::ValueDictionary>();
        if (row->DisplayPackage) {
          for (const auto& [key, value] : row->DisplayPackage->GetContents()) display->insert_or_assign(key, library::Value(value.value_or("")));
        }
        entry->insert_or_assign("Display", library::Value(display));
        entry->insert_or_assign("level", library::Value(worn->second.Level()));
        state = "DefaultState";
      } else {
        state = "RequirementNotMetState";
      }
    }
    entry->insert_or_assign("State", library::Value(state));
    list->push_back(library::Value(entry));
  }
  pUI->SetValue("GearDataList", library::Value(list));
}

// Copies the item's values into the shared context as they are now; later changes to the item are
// not followed. Null, or a missing context, changes nothing.
void RadarUIArmyDetailsGroup::SetSelected(UIModelContextBase* pTarget) {
  UIModelContextBase* context = Context.Get();
  if (pTarget == nullptr || context == nullptr) return;
  if (pTarget != cachedSelected.Get()) {
    cachedSelected = pTarget;
    // Values the previous mercenary had and this one lacks would otherwise linger. The show flag
    // is set after the copy, so that a value of the same key in the item cannot override it.
    context->ClearValues();
    for (const auto& [key, value] : pTarget->Blackboard()) context->SetValue(key, value);
    context->SetValue(SHOW_SELECTED_KEY, library::Value(true));
    return;
  }
  context->SetValue(SHOW_SELECTED_KEY, library::Value(false));
  // Forgetting the item lets the next tap on it count as a new selection and show it again.
  cachedSelected = nullptr;
}

// Goes to the army's position. On the map it closes the windows down to the HUD and then selects
// the army or moves the camera; elsewhere it opens a transition on the system stack that carries
// the target. A march under way is located by its current cell, one that is not by its
// destination, and a rally army by its origin.
void RadarUIArmyDetailsGroup::OnLocateButtonPressed() {
  ResolveServices();
  const auto windows = windowUIManager;
  if (armyData) {
    const army::MapVector at = armyData->CurrentLocation();
    // Truncation drops the fraction towards zero, so a march at (12.9, 7.2) gives cell (12, 7).
    const library::Point2D cell(static_cast<int32_t>(std::trunc(at.x)), static_cast<int32_t>(std::trunc(at.y)));
    const bool marching = armyData->JourneyStatus() == army::ArmyJourneyStatus::InProgress;
    if (!GameUtil::IsMapContext()) {
      if (IWindowUIStack* system = windows ? windows->SystemStack() : nullptr) {
        if (marching) {
          system->OpenWindow(std::make_shared<TransitionUIData>(armyData->ArmyId(), TransitionTarget::MarchingArmy, cell));
        } else {
          system->OpenWindow(std::make_shared<TransitionUIData>(armyData->ToLocation(), true));
        }
      }
      return;
    }
    if (windows) windows->CloseCurrentToHUD();
    if (marching) {
      if (mapManager) mapManager->SelectByArmyID(armyData->ArmyId(), cell);
    } else if (NotificationCenter()) {
      NotificationCenter()->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, armyData->ToLocation());
    }
    return;
  }
  if (rallyArmyData) {
    const library::Point2D origin = rallyArmyData->Origin();
    if (!GameUtil::IsMapContext()) {
      if (IWindowUIStack* system = windows ? windows->SystemStack() : nullptr) {
        system->OpenWindow(std::make_shared<TransitionUIData>(origin, true));
      }
      return;
    }
    if (windows) windows->CloseCurrentToHUD();
    if (NotificationCenter()) NotificationCenter()->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, origin);
  }
}

void RadarUIArmyDetailsGroup::OnDefenseButtonPressed() { GameUtil::OpenUnderConstructionPopup(); }

}  // namespace vyk::quillon
