/*
 * Builds and runs the window in which the player assembles a squad, shares out troops, scans the
 * target and sends a march, a rally or a mission battle. BuildTemplate makes the scene, Setup
 * resets the state, and DelayedStartup subscribes, sets up the panels and starts loading the last
 * squad. The squad is held in CombativeSquad, in a map by mercenary id and in an ordered list; the
 * map and the list share the same member objects. Adding or removing a member changes all three,
 * tells the panels and refreshes the figures and the deploy button. DidDeploy is set when the send
 * animation starts and blocks further editing; the end of that animation does the sending.
 */
#include "screens/heroes/NewDeploymentUI.h"

#include "heroes/deployment/BountyMissionInfoPanel.h"
#include "screens/heroes/SquadSceneParts.h"
#include "screens/heroes/ShownParts.h"
#include "binding/views/BoundStates.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/flow/MapNotifications.h"
#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Time.h"
#include "app/services/IStoreGenericManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "combat/missions/IBountyManager.h"
#include "combat/missions/IStaticMissionManager.h"
#include "combat/missions/MissionManager.h"
#include "combat/report/CombatReport.h"
#include "combat/reports/BattleLogUIData.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DifficultyGameData.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/GameUtil.h"
#include "data/core/IdleMarchSharedData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "economy/inventory/InventorySharedDataInternal.h"
#include "economy/inventory/TransactionUtil.h"
#include "heroes/deployment/CloneRefs.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/IArmyManager.h"
#include "map/armies/IRallyManager.h"
#include "map/armies/RallyLookup.h"
#include "map/model/IMapManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceExecuteFunction.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using library::Value;
using mercenary::PlayerSquad;

namespace {

// UNIT_TYPE selects the inventory whose changes are watched, DAMAGED_TYPE the quantity put into
// the army as its starting damaged vehicles. GOLD is a sub-type: it means something only together
// with RESOURCE_TYPE, and OnScanEnemyPressed compares both.
constexpr int32_t UNIT_TYPE = 7;
constexpr int32_t DAMAGED_TYPE = 9;
constexpr int32_t RESOURCE_TYPE = 1;
constexpr int32_t GOLD = 5;
// Key in the battle area's own context that selects what the area shows.
// SetupDeploymentTargetDisplay writes it first, and the scan steps then move it on.
constexpr const char* STATE = "State";
constexpr const char* NONE_STATE = "None";
constexpr const char* PRIVILEGE_ENEMY_INFO = "EnemyDeployInfo";

using BoostCallback = library::DataContainer<BoostSharedData>::Callback;
using IdleCallback = library::DataContainer<IdleMarchSharedData>::Callback;
using MapCallback = library::DataContainer<MapPlayerSharedData>::Callback;
using MercCallback = library::DataContainer<MercenarySharedData>::Callback;
using EntryCallback = library::Delegate<void(UIModelContextBase*, UIDraggableObject*)>;
using ManualCallback = library::Delegate<void()>;

engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

UIModelContextBase* ContextChild(engine::GameObject* pParent, const std::string& pName) {
  return Child(pParent, pName)->AddComponent<SceneModelContext>();
}

// Walks up from the control, its own object included, to the first object that carries the window;
// null when there is none. Handlers look the window up at press time because BuildTemplate wires
// the controls before the window component exists.
NewDeploymentUI* WindowOf(const engine::Component& pControl) {
  for (engine::Transform* at = pControl.transform(); at != nullptr; at = at->parent()) {
    if (auto* window = at->gameObject()->GetComponent<NewDeploymentUI>()) return window;
  }
  return nullptr;
}

// Adds an action to a control's click. The action receives the window found above pContext and
// pContext itself, so it needs to capture neither; when no window is found the press does nothing.
template <class F>
void OnClick(engine::GameObject* pControl, UIModelContextBase* pContext, F pAction) {
  if (pControl->GetComponent<engine::Image>() == nullptr) pControl->AddComponent<engine::Image>();
  // One button per control: a second action joins the button already there.
  AshButton* button = pControl->GetComponent<AshButton>();
  if (button == nullptr) button = buttonwiring::AddButton(pControl);
  button->onClick.AddPersistentListener(pContext, [pAction](UIModelContextBase& pTarget) {
    if (NewDeploymentUI* window = WindowOf(pTarget)) pAction(*window, &pTarget);
  });
}


// With no default label, a compiler that checks switches can report a reason that was left out.
// The return after the switch covers a value outside the enumerators.
std::string TitleTextId(DeployReason pReason) {
  switch (pReason) {
    case DeployReason::Collect: return "COLLECT_DEPLOY_TITLE";
    case DeployReason::Encamp: return "ENCAMP_DEPLOY_TITLE";
    case DeployReason::SetToDefense: return "DEFEND_DEPLOY_TITLE";
    case DeployReason::Reinforce: return "REINFORCE_DEPLOY_TITLE";
    case DeployReason::Rally: return "START_RALLY_DEPLOY_TITLE";
    case DeployReason::RallyJoin: return "JOIN_DEPLOY_TITLE";
    case DeployReason::Scout: return "SCOUT_DEPLOY_TITLE";
    case DeployReason::Trade: return "TRADE_DEPLOY_TITLE";
    case DeployReason::Rescue: return "RESCUE_DEPLOY_TITLE";
    case DeployReason::Deploy:
    case DeployReason::Mission:
    case DeployReason::StaticMission: return "ATTACK_DEPLOY_TITLE";
  }
  return "ATTACK_DEPLOY_TITLE";
}

// The boosted value of an alliance variable.
int64_t AllianceLimit(const IGameData* pGameData, library::IDataCenter* pDataCenter, const char* pName) {
  // A missing table or variable gives a limit of 0, with which CanAssignSquadMember refuses even
  // the first member, as 1 <= 0 is false. Without a data centre the variable's plain value is
  // used, with no boosts applied.
  const auto alliances = pGameData != nullptr ? pGameData->Alliance() : nullptr;
  if (!alliances) return 0;
  const data::AllianceVariable variable = alliances->GetVariable(pName);
  if (!variable.BoostableLong) return 0;
  return pDataCenter != nullptr ? BoostableUtil::GetValue(*variable.BoostableLong, *pDataCenter) : variable.BoostableLong->Value;
}

// An exception_ptr gives access to its exception only by rethrowing it. A null pointer, or an
// exception not derived from std::exception, falls through to the fixed text, so nothing escapes
// into the failure handlers that call this.
std::string What(const std::exception_ptr& pError) {
  try {
    if (pError) std::rethrow_exception(pError);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
  }
  return "unknown error";
}

// An icon part of a picker entry (pName under pParent, made by shownparts::Icon) hides while its
// key holds none: a squad whose emblem names no icon, or a member whose vehicle role has no class
// icon, shows no empty picture.
void HideIconWhileNone(engine::GameObject* pParent, const char* pName) {
  // The part is looked up by name, and nothing happens when it or its active view is absent, so
  // the call has to come after the icon was made.
  engine::Transform* part = pParent->transform()->Find(pName);
  auto* shown = part != nullptr ? part->gameObject()->GetComponent<UIModelActiveView>() : nullptr;
  if (shown != nullptr) shown->KeyExistent = false;
}

}  // namespace

NewDeploymentUI::NewDeploymentUI() = default;

// The base is copied through Cloneable. Members declared by this class and not named in this
// constructor start from their own initialisers, not from the source's values.
NewDeploymentUI::NewDeploymentUI(const NewDeploymentUI& pOther)
    : engine::Cloneable<NewDeploymentUI, SquadHandlingUI<NewDeploymentUIData>>(pOther),
      LoadoutSelectionPanel(pOther.LoadoutSelectionPanel),
      TroopAssignmentPanel(pOther.TroopAssignmentPanel),
      BattleInfoContext(pOther.BattleInfoContext),
      DeploymentTransitionObject(pOther.DeploymentTransitionObject) {
  Title = pOther.Title;
  MasterModelContext = pOther.MasterModelContext;
  MercPositionPanel = pOther.MercPositionPanel;
  SquadPickerPanel = pOther.SquadPickerPanel;
  MercGridPanel = pOther.MercGridPanel;
  QuickMessagePrompt = pOther.QuickMessagePrompt;
  SquadInfoPanel = pOther.SquadInfoPanel;
  // The references copied above still name parts of the source window. The ones listed here are
  // remapped when the clone is made, so a new reference to a scene part has to be both copied
  // above and listed here.
  RemapRefsOnClone(*this, LoadoutSelectionPanel, TroopAssignmentPanel, BattleInfoContext, DeploymentTransitionObject, Title,
                   MasterModelContext, MercPositionPanel, SquadPickerPanel, MercGridPanel, QuickMessagePrompt, SquadInfoPanel);
}

NewDeploymentUI::~NewDeploymentUI() {
  *alive = false;
  // LoadLatestSquad may still be waiting on the shared main loop when a window goes without
  // TearDown. TearDown clears the handle, so after it this does nothing.
  if (MainLoopUtil && latestSquadRoutine) MainLoopUtil->StopRoutine(latestSquadRoutine);
  // An exception that leaves a destructor ends the program, so it has to be caught here.
  try {
    Unsubscribe();
  } catch (const std::exception&) {
    // The data centre went first (a shutdown).
  }
}

// ---- scene ----

void NewDeploymentUI::BuildTemplate(engine::GameObject* pRoot) {
  // The order of building matters in places: the grid is made before the viewer that takes it, and
  // the window component is added last, when the parts its references name exist. Names given
  // here, such as the bounty panel's, are looked up again later and have to stay in step with
  // those lookups.
  pRoot->AddComponent<engine::GraphicRaycaster>();
  UIModelContextBase* master = pRoot->AddComponent<SceneModelContext>();
  // The parts lie apart (SquadSceneParts.h): the grid on the left, the lanes beside it, the saved
  // squads and the battle buttons on the right, the squad's panels along the bottom.
  engine::GameObject* titleBar = Child(pRoot, "TitleBar");
  auto* title = TitleBar::BuildInto(titleBar);
  squadscene::LayTitleBar(titleBar);
  // What the march is for ("Title": attack, gather, reinforce, ...), under the title bar.
  squadscene::Lay(shownparts::Label(pRoot, "Purpose", "Title")->gameObject(), {0, 440}, {600, 40});
  const float right = squadscene::RIGHT_COLUMN_X;
  const float rightWidth = squadscene::RIGHT_COLUMN_WIDTH;

  // The roster grid.
  engine::GameObject* gridObject = Child(pRoot, "Grid");
  auto* grid = gridObject->AddComponent<MercenaryGridSelectionPanel>();
  grid->Context = gridObject->AddComponent<SceneModelContext>();
  // The roster scrolls up and down; a portrait is carried sideways out of it.
  engine::GameObject* rosterLists = squadscene::ScrollingRoster(gridObject);
  grid->SupportMercsArray = squadscene::PortraitList<NewDeploymentUI, UIDraggableScrollableButtonController>(rosterLists, "Support");
  grid->DefenseMercsArray = squadscene::PortraitList<NewDeploymentUI, UIDraggableScrollableButtonController>(rosterLists, "Defense");
  grid->SaboteurMercsArray = squadscene::PortraitList<NewDeploymentUI, UIDraggableScrollableButtonController>(rosterLists, "Saboteur");
  grid->OffenseMercsArray = squadscene::PortraitList<NewDeploymentUI, UIDraggableScrollableButtonController>(rosterLists, "Offense");
  grid->SetDragTarget(Child(gridObject, "DropTarget")->AddComponent<UIDraggableObjectTarget>());
  squadscene::LayGrid(grid);
  // A busy mercenary's entry is covered while it is unavailable: a press there says why it
  // cannot join.
  for (UIArray* list : {grid->SupportMercsArray.Get(), grid->DefenseMercsArray.Get(), grid->SaboteurMercsArray.Get(),
                        grid->OffenseMercsArray.Get()}) {
    // The wiring is done on each list's "Row" template, found by name. A list without a row, or a
    // row without a cover, is skipped and its other controls still work.
    engine::Transform* row = list->transform()->Find("Row");
    engine::Transform* cover = row != nullptr ? row->Find(BUSY_MERC_COVER) : nullptr;
    if (cover == nullptr) continue;
    // The row's context is passed, not one of the cover's own, because the handler reads the
    // mercenary's id from it.
    OnClick(cover->gameObject(), row->gameObject()->GetComponent<UIModelContextBase>(),
            [](NewDeploymentUI& pWindow, UIModelContextBase* pRow) { pWindow.OnDidTryToAssignBusyMerc(pRow); });
  }

  // The formation viewer with its lanes; a roster portrait dragged onto a lane joins the squad there.
  auto* viewer = squadscene::BuildViewer<NewDeploymentUI>(pRoot, grid);
  // A press on one of the player's lanes picks that lane for the next mercenary.
  MercPositionLanesContainer* playerLanes = viewer->PlayerPositionLanesContainer.Get();
  // Lanes are taken from the player's container, so a press on an enemy lane selects nothing here.
  // The context on the lane's rectangle is what OnSelectLane reads the position from.
  for (MercPositionLane* lane : {playerLanes->FrontLane.Get(), playerLanes->MiddleLane.Get(), playerLanes->RearLane.Get()}) {
    engine::GameObject* rect = lane->GetLaneRect()->gameObject();
    buttonwiring::AddButton(rect)->onClick.AddPersistentListener(rect->GetComponent<UIModelContextBase>(), [](UIModelContextBase& pLane) {
      if (NewDeploymentUI* window = WindowOf(pLane)) window->OnSelectLane(&pLane);
    });
  }
  // The squad's and the enemy's combat categories.
  squadscene::Lay(squadscene::RadarChart(pRoot, "PlayerGraph", PlayerGraphKey)->gameObject(), {300, -330}, {180, 180});
  squadscene::Lay(squadscene::RadarChart(pRoot, "EnemyGraph", EnemyGraphKey)->gameObject(), {300, -120}, {180, 180});

  // The squad's panel: five member slots for a march, or the bounty mission's preset slots; a
  // slot's press takes its member out of the squad.
  const auto infoPanel = [&](const char* pName, auto* pPanel) {
    // The lambda serves two panel classes, so the type of pPanel depends on a template parameter;
    // the word "template" is needed for the compiler to parse the member call with its angle
    // brackets.
    pPanel->SquadInfoContext = pPanel->gameObject()->template AddComponent<SceneModelContext>();
    squadscene::Lay(pPanel->gameObject(), {-480, -110}, {830, 160});
    for (int i = 0; i < SquadDeploymentInfoPanel::AvailableEntriesCount; ++i) {
      UIModelContextBase* slot = ContextChild(pPanel->gameObject(), "Slot" + std::to_string(i));
      // Subtracting 2 centres five slots on the panel: i from 0 to 4 gives x = -330, -165, 0, 165
      // and 330. Slots are 155 wide, which leaves 10 between neighbours. Another number of slots
      // would need another offset.
      squadscene::Lay(slot->gameObject(), {static_cast<float>(i - 2) * 165, 0}, {155, 150});
      OnClick(slot->gameObject(), slot, [](NewDeploymentUI& pWindow, UIModelContextBase* pSlot) { pWindow.OnUnassignSquadMember(pSlot); });
      // Slots are stored in the order they are made, so an index into SquadContexts is also the
      // number in the slot's name.
      pPanel->SquadContexts.emplace_back(slot);
    }
    (void)pName;
  };
  auto* marchPanel = Child(pRoot, SQUAD_INFO_PANEL)->AddComponent<SquadDeploymentInfoPanel>();
  infoPanel(SQUAD_INFO_PANEL, marchPanel);
  // A march's slot shows its member: face, name, level, troops and lane.
  for (const engine::Ref<UIModelContextBase>& slot : marchPanel->SquadContexts) squadscene::MemberSlotFace(slot->gameObject(), true);
  engine::GameObject* bountyObject = Child(pRoot, BOUNTY_INFO_PANEL);
  auto* bounty = bountyObject->AddComponent<BountyMissionInfoPanel>();
  infoPanel(BOUNTY_INFO_PANEL, bounty);
  // A bounty slot shows its preset loadout (the troops and tier the mission gives), the mercenary
  // put in it, or that the mission gives this position nothing.
  for (const engine::Ref<UIModelContextBase>& slot : bounty->SquadContexts) {
    // The slot's look follows the text under "AssignmentState" in its context, so these names have
    // to match the values written there.
    AddBoundStates(slot->gameObject(), "States", "AssignmentState", {"Preset", "Assigned", "Unavailable"});
    shownparts::Label(slot->gameObject(), "PresetTroops", "AvailableUnit/MaxTroopAmount");
    shownparts::Label(slot->gameObject(), "PresetTier", "AvailableUnit/Tier");
  }
  // Hidden from the start; DelayedStartup shows this panel in place of the march's panel when the
  // reason is a mission.
  bountyObject->SetActive(false);

  // The saved squads.
  engine::GameObject* pickerObject = squadscene::Lay(Child(pRoot, "SquadPicker"), {right, 215}, {rightWidth, 480});
  // The full name is needed: inside this class SquadPickerPanel finds the window's reference
  // member, which hides the type of the same name. The loadout and troop panels below are written
  // this way for the same reason.
  auto* picker = pickerObject->AddComponent<::vyk::quillon::SquadPickerPanel>();
  picker->Context = pickerObject->AddComponent<SceneModelContext>();
  engine::GameObject* squads = squadscene::Lay(Child(pickerObject, "Squads"), {0, 20}, {rightWidth, 440});
  squadscene::LineUp(squads, false, 4);
  engine::GameObject* squadRow = squadscene::Lay(Child(squads, "Row"), {0, 0}, {rightWidth, 40});
  UIModelContextBase* squadContext = squadRow->AddComponent<SceneModelContext>();
  OnClick(squadRow, squadContext, [](NewDeploymentUI& pWindow, UIModelContextBase* pRow) { pWindow.OnSelectSquad(pRow); });
  // A saved squad's entry: its place in the list, its emblem, estimated power and carry capacity,
  // the marks of the squad being edited, of the default defender and of a squad that may not be
  // chosen (a mission's), and one row per member with its head shot, level and row letter.
  for (const auto& [name, key] : {std::pair{"Index", SQUAD_INDEX_CONTEXT_KEY}, std::pair{"Power", PLAYER_ARMY_POWER_CONTEXT_KEY},
                                  std::pair{"Capacity", SQUAD_CARRY_CAPACITY_CONTEXT_KEY}}) {
    shownparts::Label(squadRow, name, key);
  }
  shownparts::Icon(squadRow, "Icon", "Icon");
  HideIconWhileNone(squadRow, "Icon");
  shownparts::ValueMark(squadRow, "Editing", "Editing", {"True"});
  shownparts::ValueMark(squadRow, "Defender", "IsDefaultDefender", {"DefaultDefender"});
  shownparts::ValueMark(squadRow, "Unavailable", "AssignmentState", {"Unavailable"});
  engine::GameObject* squadMembers = Child(squadRow, "Members");
  engine::GameObject* squadMember = Child(squadMembers, "Member");
  UIModelContextBase* squadMemberContext = squadMember->AddComponent<SceneModelContext>();
  shownparts::Label(squadMember, "Level", LEVEL_CONTEXT_KEY);
  shownparts::Label(squadMember, "Lane", MERC_LANE_POSITION_LETTER_CONTEXT_KEY);
  shownparts::SquadMemberFace(squadMember);
  HideIconWhileNone(squadMember, "RoleIcon");
  auto* squadMemberList = squadMembers->AddComponent<UICollectionModelView>();
  squadMemberList->Key = "Members";
  squadMemberList->ItemTemplate = engine::Ref<UIModelContextBase>(squadMemberContext);
  // The row is the pattern for the list's entries and not an entry itself, so it is kept inactive.
  squadRow->SetActive(false);
  picker->SquadsArray = squads->AddComponent<UIArray>();
  UIModelContextBase* emptySquad = ContextChild(pickerObject, "EmptySquad");
  squadscene::Lay(emptySquad->gameObject(), {0, -230}, {rightWidth, 40});
  OnClick(emptySquad->gameObject(), emptySquad, [](NewDeploymentUI& pWindow, UIModelContextBase*) { pWindow.OnSelectEmptySquad(); });

  // The loadout pane.
  engine::GameObject* loadoutObject = squadscene::Lay(Child(pRoot, "Loadout"), {100, -110}, {200, 80});
  loadoutObject->AddComponent<SceneModelContext>();
  auto* loadout = loadoutObject->AddComponent<::vyk::quillon::LoadoutSelectionPanel>();
  UIModelContextBase* closePane = ContextChild(loadoutObject, "CloseButton");
  squadscene::Lay(closePane->gameObject(), {0, 0}, {160, 60});
  OnClick(closePane->gameObject(), closePane, [](NewDeploymentUI& pWindow, UIModelContextBase*) { pWindow.OnClosedEditPane(); });
  // The pane opens and closes with its tween group: its close button is shown from the end of
  // its opening to the end of its closing.
  loadout->OpenPanelTween = loadoutObject->AddComponent<TweenGroup>();
  loadout->OnDidOpen.AddPersistentListener(closePane, [](UIModelContextBase& pClose) { pClose.gameObject()->SetActive(true); });
  loadout->OnDidClose.AddPersistentListener(closePane, [](UIModelContextBase& pClose) { pClose.gameObject()->SetActive(false); });
  // Set by hand for the start, since the two listeners above act only when the pane finishes
  // opening or closing.
  closePane->gameObject()->SetActive(false);
  // What the pane lists (mercenaries, squads or troops) and whether it has anything to list.
  AddBoundStates(loadoutObject, "Selection", "LoadoutSelectionState", {"Mercs", "Squads", "Troops"});
  AddBoundStates(loadoutObject, "Content", "ContentState", {"HasContent", "HasNoContent"});

  // The troop panel below the squad's panel: its members and mission spots on the left, the
  // picked member's tier rows on the right.
  engine::GameObject* troopsObject = squadscene::Lay(Child(pRoot, "Troops"), {-480, -380}, {900, 200});
  troopsObject->AddComponent<SceneModelContext>();
  auto* troops = troopsObject->AddComponent<::vyk::quillon::TroopAssignmentPanel>();
  engine::GameObject* rows = squadscene::Lay(Child(troopsObject, "Rows"), {225, 0}, {450, 200});
  squadscene::LineUp(rows, false, 5);
  engine::GameObject* row = squadscene::Lay(Child(rows, "Row"), {0, 0}, {450, 50});
  row->AddComponent<SceneModelContext>();
  auto* item = row->AddComponent<DeployTroopsItem>();
  // The row's troops and the most its slider gives, as the panel writes them into the row.
  item->UnitAmountLabel = shownparts::Label(row, "Amount", "AssignedTroopAmount")->gameObject()->GetComponent<engine::Text>();
  item->UnitMaxLabel = shownparts::Label(row, "Max", "MaxTroopAmount")->gameObject()->GetComponent<engine::Text>();
  engine::GameObject* slider = squadscene::Lay(Child(row, "Slider"), {80, 0}, {280, 30});
  slider->AddComponent<engine::Image>();
  item->UnitSlider = slider->AddComponent<UISlider>();
  row->SetActive(false);
  // The tier rows are made from this hidden row, so the labels and the slider set on its item
  // above have to be in place on the template.
  troops->TroopTierEntryTemplate = row;
  engine::GameObject* spots = squadscene::Lay(Child(troopsObject, "Spots"), {-225, -55}, {450, 60});
  squadscene::LineUp(spots, true, 6);
  engine::GameObject* spot = squadscene::Lay(Child(spots, "Spot"), {0, 0}, {80, 50});
  UIModelContextBase* spotContext = spot->AddComponent<SceneModelContext>();
  spot->AddComponent<engine::Image>();
  buttonwiring::AddButton(spot)->onClick.AddPersistentListener(spotContext, [](UIModelContextBase& pSpot) {
    NewDeploymentUI* window = WindowOf(pSpot);
    if (window != nullptr && window->TroopAssignmentPanel.Get() != nullptr) window->TroopAssignmentPanel->AssignSelectedMercToPresetMissionSpot(&pSpot);
  });
  spot->SetActive(false);
  troops->BountyMissionTroopSlotsArray = spots->AddComponent<UIArray>();
  // The squad's members ("SquadMembers"): a press on one selects it and shows its tier rows.
  engine::GameObject* members = squadscene::Lay(Child(troopsObject, "Members"), {-225, 55}, {450, 60});
  squadscene::LineUp(members, true, 6);
  engine::GameObject* member = squadscene::Lay(Child(members, "Member"), {0, 0}, {80, 50});
  UIModelContextBase* memberContext = member->AddComponent<SceneModelContext>();
  OnClick(member, memberContext, [](NewDeploymentUI& pWindow, UIModelContextBase* pMember) {
    if (::vyk::quillon::TroopAssignmentPanel* panel = pWindow.TroopAssignmentPanel.Get()) panel->OnDidSelectMerc(pMember);
  });
  // ... and marks the member's spot in the lanes.
  OnClick(member, memberContext, [](NewDeploymentUI& pWindow, UIModelContextBase* pMember) {
    if (SquadPositionViewerPanel* lanes = pWindow.MercPositionPanel.Get()) lanes->OnClickedTroopSlot(pMember);
  });
  auto* memberList = members->AddComponent<UICollectionModelView>();
  memberList->Key = "SquadMembers";
  memberList->ItemTemplate = engine::Ref<UIModelContextBase>(memberContext);
  shownparts::Mark(troopsObject, "MemberSelected", SELECTED_CONTEXT_KEY);  // a member's tier rows are shown
  // The panel's close button, between the members and the spots: it takes the rows down and
  // hides the panel until the troops button shows it again.
  UIModelContextBase* closeTroops = ContextChild(troopsObject, "CloseButton");
  squadscene::Lay(closeTroops->gameObject(), {-225, 0}, {200, 40});
  OnClick(closeTroops->gameObject(), closeTroops, [](NewDeploymentUI& pWindow, UIModelContextBase*) {
    if (::vyk::quillon::TroopAssignmentPanel* panel = pWindow.TroopAssignmentPanel.Get()) panel->Hide();
  });

  // The battle information area and its buttons.
  UIModelContextBase* battle = ContextChild(pRoot, "BattleInfo");
  squadscene::Lay(battle->gameObject(), {right, -300}, {rightWidth, 440});
  UIModelContextBase* deploy = ContextChild(battle->gameObject(), "DeployButton");
  squadscene::Lay(deploy->gameObject(), {0, -110}, {380, 80});
  // The deploy button in its two states: enabled it sends, disabled it says why not.
  OnClick(deploy->gameObject(), deploy, [](NewDeploymentUI& pWindow, UIModelContextBase*) {
    if (pWindow.ButtonIsEnabled(BUTTON_STATE_KEY)) pWindow.OnDeploy();
  });
  // Both listeners run on one press and test opposite states, so one of the two acts. This holds
  // as long as the first does not change the state that the second reads.
  OnClick(deploy->gameObject(), deploy, [](NewDeploymentUI& pWindow, UIModelContextBase*) {
    if (!pWindow.ButtonIsEnabled(BUTTON_STATE_KEY)) pWindow.OnCouldntDeploy();
  });
  UIModelContextBase* scan = ContextChild(battle->gameObject(), "ScanButton");
  squadscene::Lay(scan->gameObject(), {0, 0}, {380, 60});
  OnClick(scan->gameObject(), scan, [](NewDeploymentUI& pWindow, UIModelContextBase*) { pWindow.OnScanEnemyPressed(); });
  UIModelContextBase* balance = ContextChild(battle->gameObject(), "BalanceButton");
  squadscene::Lay(balance->gameObject(), {0, 85}, {380, 60});
  OnClick(balance->gameObject(), balance, [](NewDeploymentUI& pWindow, UIModelContextBase*) {
    // A press while the button is disabled is ignored without a message, unlike the deploy
    // button's.
    if (pWindow.ButtonIsEnabled(BALANCE_BUTTON_STATE_KEY)) pWindow.OnAutoAssignTroops();
  });
  UIModelContextBase* troopsButton = ContextChild(battle->gameObject(), "TroopsButton");
  squadscene::Lay(troopsButton->gameObject(), {0, 170}, {380, 60});
  OnClick(troopsButton->gameObject(), troopsButton, [](NewDeploymentUI& pWindow, UIModelContextBase*) { pWindow.OnOpenTroopsPanel(); });
  // What the squad is about to meet and what it takes along: the target's state (not scanned, a
  // battle, a resource tile, a rescue), the scan's costs, the enemy's and the squad's power, the
  // difficulty of the fight, the carry and troop capacities and the march time; and the states of
  // the deploy and balance buttons.
  AddBoundStates(battle->gameObject(), "States", STATE, {NONE_STATE, "Resource", "Rescue", "Unscanned", "Battle"});
  shownparts::Mark(battle->gameObject(), "EnemiesKnown", "HasEnemies");
  shownparts::Mark(battle->gameObject(), "Focused", SELECTED_CONTEXT_KEY);  // the view is on the battle, not a lane's member
  for (const auto& [name, key] : {std::pair{"EnemyPower", "EnemyArmyPower"}, std::pair{"PlayerPower", "PlayerArmyPower"},
                                  std::pair{"Difficulty", "BattleDifficulty/LocNameReference"}, std::pair{"Carry", "CarryCapacity"},
                                  std::pair{"Units", "UnitCapacity"}, std::pair{"MarchTime", "MarchTime"}}) {
    shownparts::Label(battle->gameObject(), name, key);
  }
  engine::GameObject* costs = Child(battle->gameObject(), "Costs");
  engine::GameObject* cost = Child(costs, "Row");
  UIModelContextBase* costContext = cost->AddComponent<SceneModelContext>();
  shownparts::Icon(cost, "Icon", "Display/Icon");
  shownparts::Label(cost, "Amount", "Amount");
  cost->SetActive(false);
  auto* costList = costs->AddComponent<UICollectionModelView>();
  costList->Key = "Cost";
  costList->ItemTemplate = engine::Ref<UIModelContextBase>(costContext);
  // The two buttons' looks follow the battle area's states (each button has a context of its own
  // for its press, which does not hold them).
  for (auto [button, key] : {std::pair{deploy, BUTTON_STATE_KEY}, std::pair{balance, BALANCE_BUTTON_STATE_KEY}}) {
    StatefulObject* states = AddBoundStates(button->gameObject(), "States", key, {"EnabledButton", "DisabledButton"});
    states->GetComponent<UIModelStateView>()->SetModelOverride(battle);
  }

  // The send animation: it plays when shown, and its end sends the squad.
  engine::GameObject* transition = Child(pRoot, "SendTransition");
  auto* sendSequence = transition->AddComponent<SequenceDriver>();
  // Activating the object is therefore the trigger for sending. It stays inactive until
  // BeginDeploymentTransition shows it, and showing it for another purpose would send the squad.
  sendSequence->PlayWhenEnabled = true;
  transition->SetActive(false);

  auto* prompt = squadscene::BuildQuickMessage(pRoot);

  auto* window = pRoot->AddComponent<NewDeploymentUI>();
  window->Title = title;
  window->MasterModelContext = master;
  window->MercPositionPanel = viewer;
  // Starts as the march's panel. For a mission DelayedStartup points this reference at the bounty
  // panel instead.
  window->SquadInfoPanel = pRoot->transform()->Find(SQUAD_INFO_PANEL)->gameObject()->GetComponent<SquadDeploymentInfoPanel>();
  window->SquadPickerPanel = picker;
  window->MercGridPanel = grid;
  window->QuickMessagePrompt = prompt;
  window->LoadoutSelectionPanel = loadout;
  window->TroopAssignmentPanel = troops;
  window->BattleInfoContext = battle;
  window->DeploymentTransitionObject = transition;
  // Wired after everything else because the listener's target is the window, which has only now
  // been added.
  sendSequence->AddStep<SequenceExecuteFunction>("Send")->function.AddPersistentListener(
      window, [](NewDeploymentUI& pWindow) { pWindow.OnDidFinishDeploymentSuccessfully(); });
}

void NewDeploymentUI::RegisterScene() {
  // Only the builder is registered here; each run of it makes a new root object and fills it.
  engine::SceneManager::RegisterScene(NewDeploymentUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(NewDeploymentUIData::SCENE_NAME));
  });
}

// ---- life ----

void NewDeploymentUI::SelfInject() {
  // The base resolves its services first. With no container the method stops there, and the window
  // works with what it has: without an ArmyManager no march time is shown, and without a
  // transactionTester the scan price is tested by TransactionUtil.
  SquadHandlingUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  ScanManager = container->TryResolve<IScanRecordLookup>();
  MapManager = container->TryResolve<map::IMapManager>();
  ArmyManager = container->TryResolve<army::IArmyManager>();
  RallyManager = container->TryResolve<IRallyManager>();
  bountyManager = container->TryResolve<IBountyManager>();
  staticMissionManager = container->TryResolve<IStaticMissionManager>();
  conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  storeManager = container->TryResolve<IStoreGenericManager>();
  transactionTester = container->TryResolve<ITransactionTester>();
}

std::shared_ptr<WindowUIData> NewDeploymentUI::AcceptData(std::shared_ptr<WindowUIData> pData) {
  // Data of the right type is passed on as the same object, so the opener and the window share it.
  // Null stays null.
  if (auto typed = std::dynamic_pointer_cast<NewDeploymentUIData>(pData)) return typed;
  if (!pData) return nullptr;
  // Opened by name: a deployment with the data's defaults.
  auto made = std::make_shared<NewDeploymentUIData>();
  // The stack has to be carried over: OpenReportScreen opens the battle log on the stack held by
  // the data, and without one it opens no log.
  made->SetStack(pData->WindowStack());
  return made;
}

void NewDeploymentUI::Setup(NewDeploymentUIData& pData) {
  SquadHandlingUI::Setup(pData);
  // The title bar's close press goes to OnCloseWindowClicked and not straight to CloseWindow, so
  // that it can close an open edit pane first.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("SEND_MARCH_NAME"), [this] { OnCloseWindowClicked(); });
  if (UIModelContextBase* master = MasterModelContext.Get()) {
    master->SetValue("Title", Value(GameText::Get(TitleTextId(pData.DeployReason))));
    master->SetValue(IS_IN_MISSION_KEY, Value(pData.DeployReason == DeployReason::Mission));
  }
  // Cleared for the new deployment, since almost every editing method returns at once while it is
  // set.
  DidDeploy = false;
  const auto roster = GetRoster();
  // Without a roster the squad is an empty one and not null, so the members can still be counted.
  CombativeSquad = roster ? roster->CreateNewSquad() : std::make_shared<PlayerSquad>(-1);
  CombativeSquadSimMembersByID.clear();
  CombativeSquadSimMembersByIDList.clear();
  // From here on the reason, target, realm and rally are read mainly from WorldData. It has to be
  // filled before DelayedStartup, whose target display and button state depend on it.
  WorldData = DeploymentMapDataContainer(pData);
  // Panels and subscriptions wait for DelayedStartup. If the window is torn down before that,
  // DidInitialize is false and TearDown takes its short path.
  SetDelayedStartupTime(DELAYED_STARTUP_TIME);
}

void NewDeploymentUI::DelayedStartup() {
  NewDeploymentUIData* data = Data();
  if (data == nullptr) return;
  // A callback made by From is rebuilt in Unsubscribe from the same object and method, so it need
  // not be stored.
  const EntryCallback onEntry = EntryCallback::From(this, &NewDeploymentUI::HandleDraggableEntry);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnDidCreateNewUIEntry.Subscribe(onEntry);
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnDidCreateNewUIEntry.Subscribe(onEntry);
  // The lambda holds a reference that it tests on each call, and not the bare window. Unlike the
  // callbacks made by From, it cannot be made a second time, so it is kept in troopHandler for
  // Unsubscribe.
  engine::Ref<NewDeploymentUI> self(this);
  troopHandler = [self](int32_t pMerc, const data::UnitData* pUnit, int64_t pDesired, int64_t pMax, int64_t pAvailable) {
    if (self.Get() != nullptr) self->HandleTroopAssignment(pMerc, pUnit, pDesired, pMax, pAvailable);
  };
  // Before a double colon only types and namespaces are considered, so the name means the class
  // here, although a member has the same name. The event belongs to the class and is not tied to
  // this window's panel, which makes removing the handler later all the more necessary.
  TroopAssignmentPanel::OnPlayerWantsToAssignTroops.Subscribe(troopHandler);
  ::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get();
  if (troops != nullptr) troops->OnPlayerAssignedTroopsManually.Subscribe(ManualCallback::From(this, &NewDeploymentUI::OnTroopsAssignedManually));
  // Set before the data centre's registrations below, so that the destructor also undoes a
  // start-up that stopped part way.
  subscribed = true;

  const auto privileges = gameData() ? gameData()->Privileges() : nullptr;
  const std::string enemyCondition = privileges ? privileges->GetCondition(PRIVILEGE_ENEMY_INFO) : std::string();
  // An access right with no rule is denied: without a condition the player sees no enemy squad.
  const bool canSeeEnemies =
      !enemyCondition.empty() && conditionEvaluator && conditionEvaluator->EvaluateCondition(enemyCondition, nullptr);
  if (UIModelContextBase* master = MasterModelContext.Get()) master->SetValue(PLAYER_CAN_VIEW_ENEMY_SQUAD_KEY, Value(canSeeEnemies));
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->Setup(MercManager, gameData(), canSeeEnemies);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->Setup(MercManager, gameData(), MainLoopUtil);
  if (::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get()) loadout->Setup(canSeeEnemies);
  if (troops != nullptr) troops->Setup(MercManager, gameData());
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->Setup(MercManager, gameData());
  // The element type is spelled out because the pointers have different types, and a braced list
  // could not be deduced from them. Templates are deactivated only after each panel's Setup has
  // run.
  for (SquadUIPanel* panel : std::initializer_list<SquadUIPanel*>{MercPositionPanel.Get(), MercGridPanel.Get(), LoadoutSelectionPanel.Get(),
                                                                  troops, SquadPickerPanel.Get()}) {
    if (panel != nullptr) panel->DeactivateTemplates();
  }
  // Must be off before the window is used, since the sequence plays when its object is shown and
  // its end sends the squad.
  if (engine::GameObject* transition = DeploymentTransitionObject.Get()) transition->SetActive(false);
  PrepareToHandleDragEvents();
  SetupDeploymentTargetDisplay(*data);
  // A bounty mission shows its preset slots in place of the march's five. Its loadouts are set once
  // the panel is set up: the set-up marks every slot empty, and the slots' colours need the game data.
  BountyMissionInfoPanel* missionPanel = nullptr;
  if (data->DeployReason == DeployReason::Mission) {
    engine::Transform* bounty = transform()->Find(BOUNTY_INFO_PANEL);
    missionPanel = bounty != nullptr ? bounty->gameObject()->GetComponent<BountyMissionInfoPanel>() : nullptr;
    if (missionPanel != nullptr) {
      // Redirecting SquadInfoPanel lets the later assign, unassign and SetSquad calls reach the
      // preset slots without asking for the reason each time. This is done before the Setup call
      // below, so that the panel which gets set up is the one in use.
      if (::vyk::quillon::SquadInfoPanel* march = SquadInfoPanel.Get()) march->gameObject()->SetActive(false);
      bounty->gameObject()->SetActive(true);
      SquadInfoPanel = missionPanel;
    }
  }
  if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->Setup(MercManager, gameData());
  if (missionPanel != nullptr) missionPanel->SetMission(data->PresetLoadoutSpots);
  // The troop panel and the grid also get the mission only after their own Setup. The grid needs
  // just the number of spots, the troop panel the loadouts themselves.
  if (data->DeployReason == DeployReason::Mission) {
    if (troops != nullptr) troops->SetMission(data->PresetLoadoutSpots);
    if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->SetMission(static_cast<int32_t>(data->PresetLoadoutSpots.size()));
  }
  if (const auto roster = GetRoster()) {
    // The reply can come after the window is gone. The window owns alive and the callback holds it
    // weakly, so an expired pointer tells the callback not to touch this. The other delayed
    // replies in this class use the same test.
    std::weak_ptr<bool> life = alive;
    roster->GetSquadsFromServerData([this, life](bool) {
      if (!life.expired()) OnServerFetchedSquads();
    });
  }
  // The shared main loop is preferred and the window's own coroutine is the fallback. The handle
  // is kept so that the routine can be stopped while it is still waiting.
  latestSquadRoutine = MainLoopUtil ? MainLoopUtil->StartRoutine(LoadLatestSquad()) : StartCoroutine(LoadLatestSquad());
  if (dataCenter()) {
    dataCenter()->RegisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, BoostCallback::From(this, &NewDeploymentUI::OnBoostDataChanged));
    dataCenter()->RegisterOnDataChanged<MapPlayerSharedData>(MapPlayerSharedData::KEY,
                                                             MapCallback::From(this, &NewDeploymentUI::OnMapDataChanged));
    dataCenter()->RegisterOnDataChanged<IdleMarchSharedData>(IdleMarchSharedData::KEY,
                                                             IdleCallback::From(this, &NewDeploymentUI::OnIdleMarchChanged));
    InventoryUtil::RegisterForDataChange(UNIT_TYPE, *dataCenter(),
                                         InventoryUtil::Callback::From(this, &NewDeploymentUI::OnUnitDataChanged));
    dataCenter()->RegisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY,
                                                             MercCallback::From(this, &NewDeploymentUI::OnMercDataChanged));
    // Registering reports only later changes, so both handlers are run by hand with the current
    // data. Boosts go first: they set MaxConcurrentMarches, which OnIdleMarchChanged needs because
    // it refreshes the deploy button.
    OnBoostDataChanged(dataCenter()->GetData<BoostSharedData>(BoostSharedData::KEY));
    OnIdleMarchChanged(dataCenter()->GetData<IdleMarchSharedData>(IdleMarchSharedData::KEY));
  }
  if (notificationCenter()) notificationCenter()->Notify(MapNotifications::RESET_SELECTION);
  UpdateDeployButtonState();
  // Nothing has been set by hand yet, so there is nothing to balance.
  ToggleBalanceTroopsButton(false);
  // Set only now, when the panels, the subscriptions and the button state exist, because TearDown
  // and PerformWindowIn take it to mean that all of these can be used.
  DidInitialize = true;
  SquadHandlingUI::DelayedStartup();
}

void NewDeploymentUI::Unsubscribe() {
  // Both TearDown and the destructor come here, and the flag makes the second call do nothing. It
  // is cleared before the work, so a run that threw is not tried again.
  if (!subscribed) return;
  subscribed = false;
  const EntryCallback onEntry = EntryCallback::From(this, &NewDeploymentUI::HandleDraggableEntry);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnDidCreateNewUIEntry.Unsubscribe(onEntry);
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnDidCreateNewUIEntry.Unsubscribe(onEntry);
  TroopAssignmentPanel::OnPlayerWantsToAssignTroops.Unsubscribe(troopHandler);
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) {
    troops->OnPlayerAssignedTroopsManually.Unsubscribe(ManualCallback::From(this, &NewDeploymentUI::OnTroopsAssignedManually));
  }
  // What follows mirrors the registrations that DelayedStartup makes when there is a data centre.
  // One added there needs its counterpart here, or the data centre would go on calling a window
  // that is gone.
  if (!dataCenter()) return;
  dataCenter()->UnregisterOnDataChanged<BoostSharedData>(BoostSharedData::KEY, BoostCallback::From(this, &NewDeploymentUI::OnBoostDataChanged));
  dataCenter()->UnregisterOnDataChanged<MapPlayerSharedData>(MapPlayerSharedData::KEY, MapCallback::From(this, &NewDeploymentUI::OnMapDataChanged));
  dataCenter()->UnregisterOnDataChanged<IdleMarchSharedData>(IdleMarchSharedData::KEY, IdleCallback::From(this, &NewDeploymentUI::OnIdleMarchChanged));
  InventoryUtil::UnregisterForDataChange(UNIT_TYPE, *dataCenter(), InventoryUtil::Callback::From(this, &NewDeploymentUI::OnUnitDataChanged));
  dataCenter()->UnregisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, MercCallback::From(this, &NewDeploymentUI::OnMercDataChanged));
}

void NewDeploymentUI::TearDown() {
  // Before DelayedStartup has finished there is no display to clear and no map focus to give back,
  // so only the base is torn down.
  if (!DidInitialize) {
    SquadHandlingUI::TearDown();
    return;
  }
  try {
    Unsubscribe();
  } catch (const std::exception&) {
    // The data centre went first (a shutdown): nothing is left to unsubscribe from.
  }
  if (MainLoopUtil && latestSquadRoutine) MainLoopUtil->StopRoutine(latestSquadRoutine);
  // An empty handle keeps the destructor from stopping the same routine again.
  latestSquadRoutine = {};
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->ClearUI();
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) troops->ClearUI();
  // Asks the map to return to the target's cell. A deployment to a bare destination, without a map
  // entity, leaves the camera alone.
  if (WorldData.MapEntity && notificationCenter()) {
    notificationCenter()->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE, WorldData.MapEntity->Location(), true);
  }
  SquadHandlingUI::TearDown();
}

void NewDeploymentUI::PerformWindowIn() {
  // A window still waiting for its start-up, or one that has already sent, only plays its
  // entrance. The rest of the method is for a window that comes back to the front while its squad
  // is being edited.
  if (!DidInitialize || DidDeploy) {
    SquadHandlingUI::PerformWindowIn();
    return;
  }
  NewDeploymentUIData* data = Data();
  if (data == nullptr) {
    CloseWindow();
    return;
  }
  if (!MercManager) Setup(*data);
  // The squad management window opened from here may have changed the saved squads, so the
  // picker's entries are made again before the window is shown.
  OnServerFetchedSquads();
  SquadHandlingUI::PerformWindowIn();
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->RepositionAllMercs();
}

void NewDeploymentUI::PerformWindowOut() { SquadHandlingUI::PerformWindowOut(); }

std::string NewDeploymentUI::LatestSquadKey() const {
  // Missions remember their last squad under a key of their own. Loading and saving both ask this
  // method, so the squad restored is the one last sent for the same kind of deployment.
  return WorldData.DeploymentReason == DeployReason::Mission ? MISSION_SQUAD_KEY : COMBATIVE_SQUAD_KEY;
}

IWindowUIStack* NewDeploymentUI::GameStack() const { return windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr; }

// Shows a prompt on the current game stack, shuffled in or opened on top as pShuffle says. Without
// a stack the prompt is dropped and none of its buttons can run: a hard fight waiting for its
// confirmation is then not sent.
void NewDeploymentUI::Prompt(std::shared_ptr<PromptConfig> pConfig, bool pShuffle) const {
  IWindowUIStack* stack = GameStack();
  if (stack == nullptr) return;
  auto data = std::make_shared<PromptUIData>(std::move(pConfig));
  if (pShuffle) {
    stack->ShuffleOpen(std::move(data));
  } else {
    stack->OpenWindow(std::move(data));
  }
}

engine::Routine NewDeploymentUI::LoadLatestSquad() {
  // The window can go during any wait, so life is tested first in each loop condition and again
  // after each loop, before a member is read. The grid has to be ready first, because SetSquad
  // hands it the members.
  std::weak_ptr<bool> life = alive;
  while (!life.expired() && (MercGridPanel.Get() == nullptr || !MercGridPanel->IsReady)) co_await engine::WaitForNextFrame{};
  if (life.expired()) co_return;
  // For reinforcements the member limit also counts the mercenaries already at the target, and
  // that number comes with the scan. Restoring a squad earlier would measure it against the wrong
  // number.
  if (WorldData.DeploymentReason == DeployReason::Reinforce) {
    while (!life.expired() && Data() != nullptr && !Data()->DidScanForReinforcements()) co_await engine::WaitForNextFrame{};
    if (life.expired()) co_return;
    // Members added before the answer were counted against 0 at the target.
    TrimSquadToLimit();
  }
  const auto roster = GetRoster();
  if (!roster) co_return;
  roster->TryGetLatestDeployedSquad(
      [this, life](std::shared_ptr<PlayerSquad> pSquad) {
        // The lookup may answer late or with no squad. After a send the answer is dropped, because
        // SetSquad would replace the squad that is on its way.
        if (life.expired() || !pSquad || DidDeploy) return;
        pSquad->SetIcon(0);
        SetSquad(pSquad);
      },
      LatestSquadKey());
}

// ---- editing ----

int32_t NewDeploymentUI::MercsAlreadyReinforcing() const {
  const NewDeploymentUIData* data = Data();
  // A negative count, like missing data, is taken as 0, so it cannot make room for additional
  // members.
  return data != nullptr ? std::max(0, data->MercsCurrentlyReinforcing()) : 0;
}

bool NewDeploymentUI::CanAssignSquadMember(int32_t pMemberCount, std::string& pMessage) const {
  // pMemberCount is the size to be judged. OnAssignSquadMember passes the size plus one for a
  // newcomer, while SetSquad and TrimSquadToLimit pass the present size. With a limit of 5 and 3
  // mercenaries already reinforcing, a count of 2 passes (5 <= 5) and 3 fails (6 <= 5). On refusal
  // pMessage holds the text for the player; otherwise it is empty.
  pMessage.clear();
  const NewDeploymentUIData* data = Data();
  switch (WorldData.DeploymentReason) {
    case DeployReason::Reinforce:
      if (pMemberCount + MercsAlreadyReinforcing() <=
          AllianceLimit(gameData().get(), dataCenter().get(), data::AllianceVariable::MAX_MERCS_IN_REINFORCMENET_VAR)) {
        return true;
      }
      pMessage = GameText::Get(ERR_REINFORCEMENTS_ARE_FULL);
      return false;
    case DeployReason::RallyJoin: {
      // A rally that cannot be found counts as having no members, so only the limit itself
      // restricts the squad.
      const auto rally = RallyManager ? RallyManager->GetRallyByID(WorldData.RallyID) : nullptr;
      const int32_t inRally = rally ? rally->rallyMercCount() : 0;
      if (pMemberCount + inRally <= AllianceLimit(gameData().get(), dataCenter().get(), data::AllianceVariable::MAX_MERCS_PER_RALLY_VARNAME)) {
        return true;
      }
      pMessage = GameText::Get(ERR_RALLY_IS_FULL);
      return false;
    }
    case DeployReason::Mission:
      // A mission takes at most one mercenary per preset loadout. Without data the answer is a
      // refusal.
      if (data != nullptr && pMemberCount <= static_cast<int32_t>(data->PresetLoadoutSpots.size())) return true;
      pMessage = TOO_MANY_FOR_MISSION;
      return false;
    default:
      // Other reasons set no limit here; the squad's own add methods can still refuse a member.
      return true;
  }
}

void NewDeploymentUI::OnAssignSquadMember(UIModelContextBase* pContext, SquadPosition pAtPosition) {
  if (DidDeploy || !CombativeSquad) return;
  const auto id = MercIdOf(pContext);
  if (!id) return;
  const auto roster = GetRoster();
  // A missing roster is treated like a busy mercenary, since its state cannot be checked.
  if (!roster || roster->IsMercBusy(*id)) {
    ShowStaticErrorMessage("DEPLOY_ERROR_MERC_BUSY");
    return;
  }
  std::string message;
  // The limit is tested before anything changes, so a refusal leaves the squad, the map, the list
  // and the panels as they were.
  if (!CanAssignSquadMember(CombativeSquad->GetSquadSize() + 1, message)) {
    ShowErrorMessage(message);
    return;
  }
  // The lane the player chose counts only with the position privilege. Without it, or with Any,
  // the squad picks the mercenary's preferred position.
  const bool added = pAtPosition != SquadPosition::Any && HasPositionPrivilege()
                         ? CombativeSquad->TryAddMemberAtPosition(*id, pAtPosition, nullptr, gameData().get())
                         : CombativeSquad->TryAddMemberAtPreferredPosition(*id, nullptr, gameData().get());
  if (!added) return;
  SimMercenaryPtr merc = ConvertToSimMerc(*id);
  if (!merc) return;
  // The map and the list hold the same object, so troops set through one are seen through the
  // other. Both have to be filled before the panels are told and the troops are shared out.
  CombativeSquadSimMembersByID[*id] = merc;
  CombativeSquadSimMembersByIDList.push_back(merc);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnAssignedMercToSquad(merc);
  // The position is read back from the squad and not taken from pAtPosition, which may be Any or
  // may have been passed over for lack of the privilege.
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnAssignedMercToSquad(merc, CombativeSquad->GetMercCurrentPosition(*id), true);
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->OnAssignedMercToSquad(merc);
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) troops->OnAssignedMercToSquad(merc);
  if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->OnAssignedMercToSquad(merc);
  const NewDeploymentUIData* data = Data();
  // A mission is full when each preset spot has a mercenary; other squads use the general maximum.
  const int32_t limit = WorldData.DeploymentReason == DeployReason::Mission && data != nullptr
                            ? static_cast<int32_t>(data->PresetLoadoutSpots.size())
                            : PlayerSquad::MAX_MEMBER_AMOUNT;
  const int32_t entries = MercGridPanel.Get() != nullptr ? MercGridPanel->GetAmountOfEntries() : 0;
  // Closes the edit pane when nobody is left to pick or the squad is full. With 3 preset spots it
  // closes at the third member; with only 2 entries in the grid, at the second.
  if (CombativeSquad->GetSquadSize() >= entries || CombativeSquad->GetSquadSize() >= limit) OnClosedEditPane();
  // Runs after the panels know the new member, since it updates their troop displays. Passing
  // false leaves amounts set by hand alone, while the newcomer, having no troops yet, gets a
  // share.
  TryAutoAssignTroops(false);
  UpdateDeployButtonState();
}

void NewDeploymentUI::OnUnassignSquadMember(UIModelContextBase* pContext) {
  if (DidDeploy) return;
  if (const auto id = MercIdOf(pContext)) TryRemoveSquadMember(*id);
}

// Returns true only when the member was really taken out. TrimSquadToLimit depends on this to end
// its loop.
bool NewDeploymentUI::TryRemoveSquadMember(int32_t pMercID) {
  if (DidDeploy || !CombativeSquad) return false;
  const auto held = CombativeSquadSimMembersByID.find(pMercID);
  if (held == CombativeSquadSimMembersByID.end()) return false;
  // The squad is asked first, so that a refusal leaves the panels, the map and the list untouched.
  if (!CombativeSquad->TryRemoveMember(pMercID, nullptr)) return false;
  // A copy and not a reference: erasing the map entry below would destroy the pointer, and it is
  // still needed to find the member in the list.
  const SimMercenaryPtr merc = held->second;
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnUnassignedMercToSquad(merc, true);
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) troops->OnUnassignedMercToSquad(merc);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnUnassignedMercToSquad(merc);
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->OnUnassignedMercToSquad(merc);
  if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->OnUnassignedMercToSquad(merc);
  // Uses the iterator found at the top, so the panel calls in between must not remove this member
  // from the map themselves.
  CombativeSquadSimMembersByID.erase(held);
  std::erase(CombativeSquadSimMembersByIDList, merc);
  UpdateDeployButtonState();
  // An empty squad has no troops to share out, so only its figures are refreshed. Otherwise
  // TryAutoAssignTroops spreads the troops and refreshes the figures itself.
  if (CombativeSquad->IsEmpty()) {
    UpdatePlayerSquadStats();
  } else {
    TryAutoAssignTroops(false);
  }
  return true;
}

void NewDeploymentUI::OnMercMovedPosition(int32_t pMercID, SquadPosition pPosition) {
  if (DidDeploy) return;
  SquadHandlingUI::OnMercMovedPosition(pMercID, pPosition);
  // Any names no lane, so the squad keeps the position it has on record.
  if (pPosition == SquadPosition::Any || !CombativeSquad) return;
  CombativeSquad->SetMercPosition(pMercID, pPosition);
  ShowMovedMember(pMercID);
}

void NewDeploymentUI::CleanUpUI() {
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->ClearUI();
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) troops->ClearUI();
}

void NewDeploymentUI::SetSquad(const std::shared_ptr<PlayerSquad>& pSquad) {
  if (DidDeploy || !pSquad) return;
  CleanUpUI();
  const auto roster = GetRoster();
  // Editing works on a clone, so that the removals below and later changes do not reach the squad
  // that was passed in.
  CombativeSquad = roster ? roster->ClonePlayerSquad(*pSquad, gameData().get(), -1) : std::make_shared<PlayerSquad>(-1);
  // Walks a copy of the original's ids while members are removed from the clone, so a removal
  // cannot disturb the loop.
  for (int32_t id : std::vector<int32_t>(pSquad->GetMemberMercIDs())) {
    std::string message;
    const bool busy = !roster || roster->IsMercBusy(id);
    // The present size is tested before each member, so a squad that is too large loses members
    // from the front until it fits. With 3 preset spots and 5 members, the first two go (5 and 4
    // are over 3) and the last three stay. Busy mercenaries are dropped wherever they stand.
    if (busy || !CanAssignSquadMember(CombativeSquad->GetSquadSize(), message)) CombativeSquad->TryRemoveMember(id, nullptr);
  }
  CombativeSquadSimMembersByID.clear();
  CombativeSquadSimMembersByIDList.clear();
  // Fills the map and the list again from CombativeSquad. It has to follow the removals and the
  // clearing, or members that were dropped would reach the panels.
  ConvertAndAssignCombativeSquadAsSimMercs();
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) troops->SetSquad(CombativeSquadSimMembersByIDList);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->SetSquad(CombativeSquadSimMembersByIDList);
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->SetSquad(CombativeSquadSimMembersByIDList);
  // The picker is handed the squad as it was chosen, while the other panels get the members that
  // were left after the removals.
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->SetSquad(pSquad);
  if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->SetSquad(CombativeSquadSimMembersByIDList);
  // The squad is new, so the troops are spread over all its members and amounts set by hand for
  // the previous squad are forgotten.
  TryAutoAssignTroops(true);
  UpdateDeployButtonState();
}

void NewDeploymentUI::TrimSquadToLimit() {
  if (!CombativeSquad) return;
  std::string message;
  // Removes from the front until the squad fits. With a limit of 5 and 3 mercenaries at the
  // target, a squad of 4 shrinks to 2, as 4 + 3 and 3 + 3 are over 5. An empty squad ends the loop
  // even if the limit is 0.
  while (!CombativeSquad->IsEmpty() && !CanAssignSquadMember(CombativeSquad->GetSquadSize(), message)) {
    const int32_t first = CombativeSquad->GetMemberMercIDs().front();
    // Without this break a member that cannot be removed would be tried again without end.
    if (!TryRemoveSquadMember(first)) break;
  }
}

void NewDeploymentUI::OnSelectSquad(UIModelContextBase* pSquadItem) {
  if (DidDeploy || pSquadItem == nullptr) return;
  int32_t id = 0;
  const auto roster = GetRoster();
  if (!roster || !pSquadItem->SearchWithKey(SQUAD_ID_CONTEXT_KEY, id, true)) return;
  // An id the roster no longer knows leaves the present squad in place.
  if (auto squad = roster->GetSquadByID(id)) SetSquad(squad);
}

void NewDeploymentUI::OnSelectEmptySquad() {
  if (DidDeploy) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("WARNING_TEXT"), GameText::Get("DEPLOY_WARNING_CREATE_SQUAD"), true);
  engine::Ref<NewDeploymentUI> self(this);
  // The prompt stays open after this method returns, so its button holds a reference to the window
  // and tests it when pressed. Until the player confirms, nothing changes; then the squad
  // management window opens with the present members filled in.
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [self] {
    NewDeploymentUI* window = self.Get();
    if (window == nullptr) return;
    auto data = std::make_shared<SquadManagementUIData>();
    if (window->CombativeSquad) data->SetPremadeMembers(window->CombativeSquad);
    if (IWindowUIStack* stack = window->GameStack()) stack->ShuffleOpen(std::move(data));
  }));
  Prompt(std::move(config), false);
}

void NewDeploymentUI::OnServerFetchedSquads() {
  if (DidDeploy) return;
  const auto roster = GetRoster();
  std::vector<SquadPtr> squads;
  // Reached from the server's reply and each time the window returns to the front, so the entries
  // are rebuilt from the roster's present state. Without a roster the picker gets an empty list.
  if (roster) roster->GetAllSquadsByDefensivePrio(squads);
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) {
    picker->CreateSquads(squads);
    // Comes after CreateSquads, because the entries have to exist before they can be locked.
    if (WorldData.DeploymentReason == DeployReason::Mission) picker->LockSquads();
  }
}

// Asks the simulation script for a distribution, writes it into the shared member objects and then
// refreshes the displays. With pForce all members take part; without it only those that are open
// to automatic assignment or have no troops. A mission gets no new distribution, but its displays
// are refreshed all the same. The result is true in every case.
bool NewDeploymentUI::TryAutoAssignTroops(bool pForce) {
  ::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get();
  if (WorldData.DeploymentReason != DeployReason::Mission && ScriptManager && gameData()) {
    std::optional<std::vector<SimMercenary>> assigned;
    if (pForce) {
      // With no pool given, the request is not bound to what earlier choices left over.
      assigned = ScriptManager->RequestUnitAssignment(MembersAsValues(), std::nullopt);
    } else {
      autoAssignableSimMercs.clear();
      std::vector<SimMercenary> chosen;
      for (const auto& merc : CombativeSquadSimMembersByIDList) {
        const bool open = troops != nullptr && std::ranges::find(troops->GetAutoAssignableMercIDs(), merc->mercenaryId) !=
                                                   troops->GetAutoAssignableMercIDs().end();
        // A member with no troops takes part even when the troop panel does not list it as open.
        // If A has 500 set by hand and B has 0, only B is sent to the script and A keeps its 500.
        if (open || merc->unit.amount == 0) {
          autoAssignableSimMercs.push_back(merc);
          chosen.push_back(*merc);
        }
      }
      // The pool from the troop panel goes along, so the script does not count on troops that the
      // members left out are holding.
      assigned = ScriptManager->RequestUnitAssignment(chosen, troops != nullptr ? troops->GetAutoAssignableTroopPool(CombativeSquadSimMembersByIDList)
                                                                                 : std::nullopt);
    }
    // When the script gives no answer, the members keep the troops they have.
    if (assigned) {
      const auto units = gameData()->Unit();
      for (auto& [id, member] : CombativeSquadSimMembersByID) {
        const auto found = std::ranges::find(*assigned, id, &SimMercenary::mercenaryId);
        // A member missing from the answer was not part of the request or got no assignment; it is
        // left as it is.
        if (found == assigned->end() || !member) continue;
        const data::UnitData* unit = units ? units->GetUnitData(found->unit.unitId) : nullptr;
        // A unit found in the table is assigned by tier through the member's own method. For an id
        // the table lacks, the script's unit is copied over unchanged.
        if (unit != nullptr) {
          member->AssignTroopsOfTier(unit->Tier, found->unit.amount, *gameData());
        } else {
          member->unit = found->unit;
        }
      }
    }
  }
  // The displays are refreshed from the members even when nothing was assigned, so they also
  // follow a member that was added or removed.
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->UpdateTroopVisualization(MembersAsValues());
  if (troops != nullptr) {
    troops->UpdateTroopDistribution(CombativeSquadSimMembersByID);
    // Cleared only after a forced run, in which all amounts are automatic again. After an ordinary
    // run the amounts set by hand still have to be remembered.
    if (pForce) troops->ClearManuallySetTroopsCache();
  }
  UpdatePlayerSquadStats();
  // Off after each run; the next change by hand turns it on again in HandleTroopAssignment.
  ToggleBalanceTroopsButton(false);
  return true;
}

// Returns copies in list order, skipping null members. Changing a copy, as the mission branches of
// the sending code do, does not change the squad.
std::vector<SimMercenary> NewDeploymentUI::MembersAsValues() const {
  std::vector<SimMercenary> members;
  for (const auto& merc : CombativeSquadSimMembersByIDList) {
    if (merc) members.push_back(*merc);
  }
  return members;
}

void NewDeploymentUI::HandleTroopAssignment(int32_t pMercID, const data::UnitData* pUnit, int64_t pDesired, int64_t /*pMax*/,
                                            int64_t /*pAvailable*/) {
  if (DidDeploy || !gameData()) return;
  const auto held = CombativeSquadSimMembersByID.find(pMercID);
  if (held == CombativeSquadSimMembersByID.end() || !held->second) return;
  // Without a unit only the amount changes and the member keeps the kind of troops it has.
  if (pUnit != nullptr) {
    held->second->AssignTroopsOfTier(pUnit->Tier, pDesired, *gameData());
  } else {
    held->second->unit.amount = pDesired;
  }
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->UpdateTroopVisualizationForMerc(*held->second);
  // The amounts now differ from the automatic spread, so balancing is offered. Power, capacity and
  // the deploy button follow in OnTroopsAssignedManually.
  ToggleBalanceTroopsButton(true);
}

void NewDeploymentUI::OnTroopsAssignedManually() {
  if (DidDeploy) return;
  // The deploy button is refreshed together with the figures, because a single member set to 0
  // troops is enough to disable it.
  UpdatePlayerSquadStats();
  UpdateDeployButtonState();
}

void NewDeploymentUI::ToggleBalanceTroopsButton(bool doShow) {
  UIModelContextBase* battle = BattleInfoContext.Get();
  if (battle == nullptr) return;
  // Offered only when there is something to balance. In a mission TryAutoAssignTroops makes no new
  // distribution, so the button stays off there.
  const bool enabled = doShow && WorldData.DeploymentReason != DeployReason::Mission && CombativeSquad && !CombativeSquad->IsEmpty();
  battle->SetValue(BALANCE_BUTTON_STATE_KEY, Value(std::string(enabled ? ENABLED_BUTTON_STATENAME : DISABLED_BUTTON_STATENAME)));
}

void NewDeploymentUI::OnOpenTroopsPanel() {
  if (DidDeploy) return;
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) {
    troops->gameObject()->SetActive(true);
    troops->ShowForSquad(CombativeSquadSimMembersByIDList, false);
  }
}

void NewDeploymentUI::OnSelectMercSlot(UIModelContextBase* pContext) {
  if (DidDeploy) return;
  ::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get();
  // The same press opens and closes: while the pane is showing, a press on any slot closes it and
  // opens nothing.
  if (loadout != nullptr && loadout->IsShowing()) {
    OnClosedEditPane();
    return;
  }
  OpenEditPane(pContext, SELECTION_PANEL_MERC_STATE);
  SquadHandlingUI::OnSelectMercSlot(pContext);
}

void NewDeploymentUI::OpenEditPane(UIModelContextBase* pItem, const std::string& pState) {
  if (UIModelContextBase* battle = BattleInfoContext.Get()) {
    // Ends at false. Going through true first makes the last write a change whatever the value was
    // before, which matters to views that react to changes.
    battle->SetValue(SELECTED_CONTEXT_KEY, Value(true));
    battle->SetValue(SELECTED_CONTEXT_KEY, Value(false));
  }
  Pan3DView(pItem);
  if (::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get()) loadout->ShowPanel(pItem, pState);
}

void NewDeploymentUI::OnSelectLane(UIModelContextBase* pLaneItem) {
  if (DidDeploy || pLaneItem == nullptr) return;
  SquadPosition position = SquadPosition::Any;
  // When the lane's context holds no readable position, the viewer's selection stays as it is, but
  // the pane can still open.
  if (squads::ReadPosition(pLaneItem, MERC_LANE_POSITION_CONTEXT_KEY, position)) {
    if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnSelectedLane(position);
  }
  ::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get();
  // With the pane already open, a press on another lane changes only the selected lane.
  if (loadout != nullptr && !loadout->IsShowing()) OpenEditPane(pLaneItem, SELECTION_PANEL_MERC_STATE);
}

void NewDeploymentUI::Pan3DView(UIModelContextBase* pItem) {
  ::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get();
  // The view moves only while the pane is open and when the item leads to a focus target;
  // otherwise neither the selection marks nor the view change.
  if (pItem == nullptr || loadout == nullptr || !loadout->IsShowing()) return;
  engine::GameObject* anchor = nullptr;
  if (!pItem->SearchWithKey(SQUAD_CAMERA_FOCUS_TARGET_KEY, anchor, true) || anchor == nullptr) return;
  // The mark is moved from the battle area to the item, so that the two are not selected together.
  // OnClosedEditPane gives it back.
  if (UIModelContextBase* battle = BattleInfoContext.Get()) battle->SetValue(SELECTED_CONTEXT_KEY, Value(false));
  pItem->SetValue(SELECTED_CONTEXT_KEY, Value(true));
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnFocusTarget(anchor->transform()->position());
}

void NewDeploymentUI::OnClosedEditPane() {
  // Reached by the pane's close button, by a second press on a slot, by the title bar and when the
  // squad is full, so each step has to work whether or not the pane is open.
  if (::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get()) loadout->Hide();
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnEndEditing();
  if (UIModelContextBase* battle = BattleInfoContext.Get()) battle->SetValue(SELECTED_CONTEXT_KEY, Value(true));
}

void NewDeploymentUI::OnCloseWindowClicked() {
  // After the send has begun the window is closed by the sending code, and a press here must not
  // close it under the running animation.
  if (DidDeploy) return;
  ::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get();
  // With the pane open, the first press closes the pane and the next one the window.
  if (loadout != nullptr && loadout->WantsCloseCallback()) {
    OnClosedEditPane();
    return;
  }
  CloseWindow();
}

void NewDeploymentUI::OnDidTryToAssignBusyMerc(UIModelContextBase* pMercItem) {
  // Rows that hold no mercenary id give no message.
  if (MercIdOf(pMercItem)) ShowStaticErrorMessage("DEPLOY_ERROR_MERC_BUSY");
}

void NewDeploymentUI::OnUnitDataChanged(std::shared_ptr<InventorySharedData> pData) {
  if (DidDeploy) return;
  // The troop panel takes in the new unit numbers first, because TryAutoAssignTroops then asks it
  // which members are open and which troops are left.
  if (::vyk::quillon::TroopAssignmentPanel* troops = TroopAssignmentPanel.Get()) troops->OnUnitDataChanged(pData);
  TryAutoAssignTroops(false);
  UpdateDeployButtonState();
}

void NewDeploymentUI::OnMercDataChanged(std::shared_ptr<MercenarySharedData> pData) {
  if (DidDeploy) return;
  // Only the grid follows a change of the roster; the members already chosen stay in the squad.
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnMercDataChanged(pData);
}

// ---- battle information ----

void NewDeploymentUI::SetupDeploymentTargetDisplay(NewDeploymentUIData& pData) {
  UIModelContextBase* battle = BattleInfoContext.Get();
  if (battle == nullptr) return;
  battle->gameObject()->SetActive(true);
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  // Writes the first state of the battle area. Reasons without a case of their own start as an
  // enemy that has not been scanned, which OnScanEnemyCompleted later turns into a battle.
  switch (pData.DeployReason) {
    case DeployReason::Encamp:
    case DeployReason::Reinforce:
      battle->SetValue(STATE, Value(std::string(NONE_STATE)));
      break;
    case DeployReason::Collect: {
      battle->SetValue(STATE, Value(std::string(DEPLOY_REASON_RESOURCE)));
      if (packages) {
        const data::DisplayPackageData& package = packages->GetFromObtainable(RESOURCE_TYPE, WorldData.ResourceType);
        battle->SetValue("Display", UIModelContextBase::RawContents(package));
        // Puts together the short level text, the tile's level and the resource's name; for level
        // 4 that is the short text, "4" and the name, with spaces between.
        battle->SetValue("Level", Value(GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(WorldData.ResourceTileLevel) + " " +
                                        GameText::Get(package.Get("LocNameReference"))));
      }
      battle->SetValue("Amount", Value(WorldData.ResourceAmount));
      break;
    }
    case DeployReason::Rescue:
      battle->SetValue(STATE, Value(std::string(DEPLOY_REASON_RESCUE)));
      if (pData.RescueMercData && packages) {
        battle->SetValue("Display", UIModelContextBase::RawContents(packages->GetFromMercenaryId(pData.RescueMercData->Id)));
      }
      break;
    default:
      battle->SetValue(STATE, Value(std::string(DEPLOY_REASON_UNSCANNED_ENEMY)));
      break;
  }
  // Has to come last: the scan can complete at once, and it moves the state on only if the state
  // has already been written.
  SetupScan();
}

void NewDeploymentUI::SetupScan() {
  NewDeploymentUIData* data = Data();
  if (data == nullptr) return;
  const bool scanned = data->CheckHasScanned(ScanManager.get(), gameData().get(), dataCenter().get());
  if (data->DeployReason == DeployReason::StaticMission) {
    // A static mission needs no scan and has no price, so the display goes straight to the scanned
    // state with the enemies the data holds.
    OnScanEnemyCompleted();
    return;
  }
  const bool free = SetScanCosts();
  const DeployReason reason = data->DeployReason;
  // Only these reasons wait for a scan. A free one starts at once; one that costs something waits
  // for the scan button, with the price on show.
  if ((reason == DeployReason::Deploy || reason == DeployReason::Rally || reason == DeployReason::RallyJoin) && !scanned) {
    if (free) OnScanEnemyPressed();
    if (UIModelContextBase* battle = BattleInfoContext.Get()) {
      std::string state;
      // Forward only: a report that came back at once already moved it to "Battle".
      if (!battle->SearchWithKey(STATE, state, false) || state != DEPLOY_REASON_BATTLE) {
        battle->SetValue(STATE, Value(std::string(DEPLOY_REASON_UNSCANNED_ENEMY)));
      }
    }
    return;
  }
  // Scanned before: the record is fetched and put into the data first, since OnScanEnemyCompleted
  // reads the enemies from there.
  if (scanned && ScanManager && data->DeployTargetScanData) {
    std::weak_ptr<bool> life = alive;
    ScanManager->WaitForScanData(data->DeployTargetScanData, {IScanRecordLookup::SCANNED_INFO},
                                 [this, life](const std::shared_ptr<IScanData>& pRecord) {
                                   if (life.expired() || Data() == nullptr) return;
                                   Data()->OnReceivedScanData(pRecord, gameData().get());
                                   OnScanEnemyCompleted();
                                 });
    return;
  }
  // What is left has nothing to wait for, so the enemies known so far, perhaps none, are shown at
  // once.
  OnScanEnemyCompleted();
}

bool NewDeploymentUI::SetScanCosts() {
  NewDeploymentUIData* data = Data();
  UIModelContextBase* battle = BattleInfoContext.Get();
  // Emptied first, because OnScanEnemyPressed charges by this list and must not find the price of
  // an earlier target in it.
  scanCosts.clear();
  // No map entity and a destination still at its default value mean there is no target. That
  // counts as free, and a price shown before is removed.
  if (data == nullptr || (data->Destination == library::Point2D() && !data->MapEntity)) {
    if (battle != nullptr) battle->ClearValue(COST_KEY);
    return true;
  }
  // The entity's own location is preferred; the plain destination serves a target with no entity.
  const library::Point2D target = data->MapEntity ? data->MapEntity->Location() : data->Destination;
  const std::string reference = NewDeploymentUIData::CostsConditionTo(target, gameData().get(), dataCenter().get());
  if (gameData() && gameData()->Logistics()) gameData()->Logistics()->GetScanCost(reference, scanCosts);
  auto costs = std::make_shared<library::ValueList>();
  for (const auto& cost : scanCosts) costs->push_back(Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(cost), false, dataCenter().get(), gameData().get())));
  // An empty list is free as well, since all_of is true when there is nothing to test. Amounts of
  // 0 and 0 are free, 0 and 50 are not.
  const bool free = std::ranges::all_of(scanCosts, [](const data::Obtainable& pCost) { return pCost.Amount <= 0; });
  if (!free && battle != nullptr) battle->SetValue(COST_KEY, Value(costs));
  return free;
}

void NewDeploymentUI::OnScanEnemyPressed() {
  if (DidDeploy) return;
  // An empty list means there is nothing to pay, so the scan starts without the affordability test
  // and without a prompt.
  if (!scanCosts.empty()) {
    const bool affordable = transactionTester ? transactionTester->TestTransaction(scanCosts, false)
                                              : TransactionUtil::TestTransaction(scanCosts, false);
    if (!affordable) {
      const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
      const std::string name =
          packages ? GameText::Get(packages->GetFromObtainable(scanCosts[0].Type, scanCosts[0].SubType).Get("LocNameReference")) : "";
      ShowErrorMessage(GameText::GetSubstitution(TransactionUtil::INSUFFICIENT_RESOURCE_DESC_LOC_ID, {"{resourceType}"}, {name}));
      return;
    }
    // Looks for a cost in gold above 0, as the player may have to confirm spending it. The store
    // manager decides from the amount whether to ask.
    const auto gold = std::ranges::find_if(scanCosts, [](const data::Obtainable& pCost) {
      return pCost.Type == RESOURCE_TYPE && pCost.SubType == GOLD && pCost.Amount > 0;
    });
    if (gold != scanCosts.end() && storeManager && storeManager->ShowPremiumCurrencyPrompt(gold->Amount)) {
      auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                                   GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
      config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
      engine::Ref<NewDeploymentUI> self(this);
      config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [self] {
        if (self.Get() != nullptr) self->ScanTarget();
      }));
      Prompt(std::move(config), false);
      // Nothing is scanned yet: ScanTarget runs from the confirm button, or not at all when the
      // player cancels.
      return;
    }
  }
  ScanTarget();
}

void NewDeploymentUI::ScanTarget() {
  NewDeploymentUIData* data = Data();
  if (data == nullptr || DidDeploy) return;
  // Lives only until this method returns, so ScanTarget must not keep the pointer for its later
  // reply.
  const RallyLookup rallies(RallyManager);
  std::weak_ptr<bool> life = alive;
  data->ScanTarget(ScanManager.get(), gameData().get(), dataCenter().get(), &rallies, [this, life] {
    if (!life.expired()) OnScanEnemyCompleted();
  });
}

void NewDeploymentUI::OnScanEnemyCompleted() {
  NewDeploymentUIData* data = Data();
  if (data == nullptr) return;
  SetLastScanTime(data->ScanData);
  UIModelContextBase* battle = BattleInfoContext.Get();
  if (battle != nullptr) {
    std::string state;
    // Only a target still marked as unscanned becomes a battle. Resource, rescue and plain targets
    // keep their own state.
    if (battle->SearchWithKey(STATE, state, false) && state == DEPLOY_REASON_UNSCANNED_ENEMY) {
      battle->SetValue(STATE, Value(std::string(DEPLOY_REASON_BATTLE)));
    }
  }
  EnemySimSquad.clear();
  // Makes new objects, so work on EnemySimSquad does not reach the enemies held by the data.
  for (const auto& enemy : data->SimEnemies) EnemySimSquad.push_back(std::make_shared<SimMercenary>(enemy));
  if (battle != nullptr) battle->SetValue("HasEnemies", Value(!EnemySimSquad.empty()));
  // Needs the enemy list filled above, since the enemy's power and the difficulty are worked out
  // from it.
  UpdatePlayerSquadStats();
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) {
    // The viewer gets a vector of its own, so the clear at the next scan does not empty the one it
    // shows. The enemies in it are the same objects.
    viewer->SetupEnemyDisplay(std::make_shared<std::vector<SimMercenaryPtr>>(EnemySimSquad));
  }
}

void NewDeploymentUI::SetLastScanTime(const std::shared_ptr<IScanData>& pScanData) {
  UIModelContextBase* battle = BattleInfoContext.Get();
  if (battle == nullptr) return;
  // Without a scan record there is no age to show, so a time left from an earlier one is removed.
  if (!pScanData || !pScanData->HasInfo(IScanRecordLookup::SCANNED_INFO)) {
    battle->ClearValue("ScanTime");
    return;
  }
  // The age is the present time less the time of the scan, and what is left is the lifetime less
  // the age: for an age of 30 it is SCAN_LIFETIME - 30.
  const float age = library::Time::Default().RealTime() - pScanData->GetInfoScanTimestamp(IScanRecordLookup::SCANNED_INFO);
  battle->SetValue("ScanTime", Value::Record(std::make_shared<const library::ElapsedTime>(SCAN_LIFETIME, SCAN_LIFETIME - age)));
}

// Returns 0 when there is no script, and -1 when the script gives no result. A negative power
// stands for unknown: PowerText shows it as such and UpdatePlayerSquadStats works out no
// difficulty from it.
double NewDeploymentUI::GetEnemyPower(const std::vector<SimMercenaryPtr>& pEnemies) {
  if (!ScriptManager) return 0;
  SimPlayerArmy army;
  army.playerId = -1;
  for (const auto& enemy : pEnemies) {
    if (enemy) army.mercenaries.push_back(*enemy);
  }
  return ScriptManager->CalculatePower({army}).value_or(-1);
}

namespace {
// A power of 0 is a real value and is shown as an amount; only a negative one becomes the text for
// unknown.
std::string PowerText(double pPower) {
  return pPower < 0 ? std::string(NewDeploymentUI::UNKNOWN_POWER_TEXT) : GameText::GetAmountStringOf(pPower);
}
}  // namespace

void NewDeploymentUI::UpdatePlayerSquadStats() {
  if (DidDeploy) return;
  UIModelContextBase* battle = BattleInfoContext.Get();
  NewDeploymentUIData* data = Data();
  int64_t carry = 0;
  int64_t capacity = 0;
  const bool mission = WorldData.DeploymentReason == DeployReason::Mission;
  const auto mercs = gameData() ? gameData()->Mercenaries() : nullptr;
  for (const auto& member : CombativeSquadSimMembersByIDList) {
    if (!member) continue;
    carry += GameUtil::GetUnitCarryCapacity(member->unit.unitId, member->unit.amount, gameData().get(), dataCenter().get());
    if (mission) {
      // In a mission the troops given are also the most the member can have, so both the capacity
      // and the override are the amount. This comes before the power is calculated, because
      // MembersAsValues copies the override along.
      member->maxTroopOverride = member->unit.amount;
      capacity += member->unit.amount;
    } else if (mercs) {
      capacity += mercs->GetMaxUnitCapacityForMercenary(member->mercenaryId, member->level);
    }
  }
  // An empty squad has power 0 without asking the script, which keeps it apart from a negative,
  // unknown result.
  const double power =
      CombativeSquadSimMembersByIDList.empty() ? 0.0
                                               : GameUtil::GetPlayerMercenariesPower(MembersAsValues(), dataCenter().get(), ScriptManager.get());
  if (!EnemySimSquad.empty()) {
    // A power already known to the data is used first; the script is asked only when that value is
    // 0 or less.
    const double enemy = data != nullptr && data->cachedEnemyPower > 0 ? static_cast<double>(data->cachedEnemyPower) : GetEnemyPower(EnemySimSquad);
    if (battle != nullptr) battle->SetValue(ENEMY_ARMY_POWER_CONTEXT_KEY, Value(PowerText(enemy)));
    const auto difficulties = gameData() ? gameData()->Difficulty() : nullptr;
    if (power < 0 || enemy < 0) {
      // An unknown side makes the ratio meaningless: no band, no halved carry, no warning.
      CurrentBattleDifficulty = nullptr;
      if (battle != nullptr) battle->ClearValue(BATTLE_DIFFICULTY_CONTEXT_KEY);
    } else {
      // The enemy's power over the player's: 300 against 200 gives 1.5, so larger values mean a
      // harder fight. OnDeploy later uses the band chosen from this ratio.
      const float ratio = static_cast<float>(enemy) / static_cast<float>(power);
      CurrentBattleDifficulty = difficulties ? difficulties->GetAppropriateDifficulty(ratio) : nullptr;
    }
    if (CurrentBattleDifficulty != nullptr) {
      const auto packages = gameData()->DisplayPackages();
      if (battle != nullptr && packages) {
        battle->SetValue(BATTLE_DIFFICULTY_CONTEXT_KEY, UIModelContextBase::RawContents(packages->GetFromName(CurrentBattleDifficulty->Reference.value_or(""))));
      }
      // In a band this easy the squad carries only half, and the state marks the figure as
      // reduced. The division drops the remainder, so 1001 becomes 500. Only this displayed sum
      // changes, not the members.
      if (CurrentBattleDifficulty->Ratio <= EASY_FIGHT_RATIO) {
        if (battle != nullptr) battle->SetValue(SQUAD_CARRY_CAPACITY_STATE_CONTEXT_KEY, Value(std::string("NegativeColor")));
        carry /= 2;
      }
    }
  } else if (WorldData.DeploymentReason == DeployReason::Collect && battle != nullptr) {
    // Without enemies at a resource tile the question is whether the squad can carry it all: 900
    // against an amount of 1000 is marked as negative, exactly 1000 is enough.
    battle->SetValue(SQUAD_CARRY_CAPACITY_STATE_CONTEXT_KEY,
                     Value(std::string(carry < WorldData.ResourceAmount ? "NegativeButton" : "PrimaryButton")));
  }
  if (battle == nullptr) return;
  // Written last, so that the carry figure is the one after a possible halving.
  battle->SetValue(PLAYER_ARMY_POWER_CONTEXT_KEY, Value(PowerText(power)));
  battle->SetValue(SQUAD_CARRY_CAPACITY_CONTEXT_KEY, Value(GameText::GetAmountStringOf(carry)));
  battle->SetValue(SQUAD_UNIT_CAPACITY_CONTEXT_KEY, Value(GameText::GetAmountStringOf(capacity)));
}

void NewDeploymentUI::UpdateDeployButtonState() {
  UIModelContextBase* battle = BattleInfoContext.Get();
  const NewDeploymentUIData* data = Data();
  const bool marches = data != nullptr && data->DeploymentDoesHaveMarchTime;
  // Only deployments with a march time use up a slot. The limit is reached when the slots used
  // equal it: with a maximum of 3 the third march is still allowed and a fourth is not.
  const bool marchLimit = marches && GameUtil::GetDeploySlotsUsedCount(dataCenter().get()) >= MaxConcurrentMarches;
  const bool empty = !CombativeSquad || CombativeSquad->IsEmpty();
  bool noTroops = false;
  // One member without troops is enough to stop the whole squad.
  for (const auto& member : CombativeSquadSimMembersByIDList) noTroops = noTroops || (member && member->unit.amount <= 0);
  if (isInIdleMode || marchLimit || empty || noTroops) {
    if (battle != nullptr) battle->SetValue(BUTTON_STATE_KEY, Value(std::string(DISABLED_BUTTON_STATENAME)));
    // Only the first reason that applies is stored, in this order: idle mode, march limit, empty
    // squad, no troops. Once the player has dealt with one, the next refresh brings up the next.
    if (isInIdleMode) {
      SetDeployErrorMessage(GameText::Get("DEPLOY_ERROR_IDLE_MODE"), {});
    } else if (marchLimit) {
      SetDeployErrorMessage(GameText::Get("DEPLOY_ERROR_MARCH_LIMIT"), {});
    } else if (empty) {
      SetDeployErrorMessage(GameText::Get("DEPLOY_ERROR_SQUAD_EMPTY"), {});
    } else {
      const auto conditions = gameData() ? gameData()->Conditions() : nullptr;
      const auto condition = conditions ? conditions->GetConditionData("AnyTroop") : nullptr;
      // The condition record goes along as the context for the message's go-to. Without the record
      // an empty value is passed and only the text is left.
      SetDeployErrorMessage(GameText::Get("DEPLOY_ERROR_NO_TROOPS"),
                            condition ? Value::Record(std::shared_ptr<const data::ConditionData>(condition)) : Value());
    }
    return;
  }
  if (battle != nullptr) battle->SetValue(BUTTON_STATE_KEY, Value(std::string(ENABLED_BUTTON_STATENAME)));
  if (!marches || !ArmyManager || empty) return;
  std::vector<const data::UnitData*> units;
  const auto table = gameData() ? gameData()->Unit() : nullptr;
  // Collects one unit per member and leaves out members whose unit id is not in the table; the
  // march time is worked out from these units and the destination.
  for (const auto& [id, member] : CombativeSquadSimMembersByID) {
    if (const data::UnitData* unit = table && member ? table->GetUnitData(member->unit.unitId) : nullptr) units.push_back(unit);
  }
  CurrentMarchTime = ArmyManager->GetPlayerMarchTimeToLocation(units, data->Destination);
  if (CurrentMarchTime > 0 && battle != nullptr) battle->SetValue(DEPLOYMENT_MARCH_TIME, Value(GameText::GetTimeStringFrom(CurrentMarchTime)));
}

void NewDeploymentUI::SetDeployErrorMessage(const std::string& pMessage, const library::Value& pGoToContext) {
  // Only stored here. The message appears when the player presses the disabled button
  // (OnCouldntDeploy), and not on each refresh.
  DeploymentError = pMessage;
  DeploymentErrorGoToContext = pGoToContext;
}

void NewDeploymentUI::OnCouldntDeploy() {
  if (::vyk::quillon::QuickMessagePrompt* prompt = QuickMessagePrompt.Get()) prompt->ShowMessage(DeploymentError, DeploymentErrorGoToContext);
}

void NewDeploymentUI::OnBoostDataChanged(std::shared_ptr<BoostSharedData> /*pData*/) {
  if (DidDeploy || !gameData()) return;
  // Without a data centre the limit becomes 0, and since 0 slots used already reach it,
  // deployments with a march time are refused until a real value is known.
  MaxConcurrentMarches = dataCenter() ? static_cast<int32_t>(PlayerVariableUtil::GetValue("MaxMarches", *gameData(), *dataCenter())) : 0;
}

void NewDeploymentUI::OnIdleMarchChanged(std::shared_ptr<IdleMarchSharedData> pData) {
  if (DidDeploy) return;
  // Missing data counts as not being in idle mode.
  isInIdleMode = pData && pData->IsPerformingIdleMarch();
  UpdateDeployButtonState();
}

// The change itself is not read: the refresh counts the used slots again from the data centre.
void NewDeploymentUI::OnMapDataChanged(std::shared_ptr<MapPlayerSharedData> /*pData*/) { UpdateDeployButtonState(); }

// ---- sending ----

void NewDeploymentUI::OnDeploy() {
  // Until the grid is ready LoadLatestSquad is still waiting to restore the last squad, so a send
  // now could go out before it arrives.
  if (MercGridPanel.Get() == nullptr || !MercGridPanel->IsReady) return;
  const DeployReason reason = WorldData.DeploymentReason;
  const bool warned = reason == DeployReason::Deploy || reason == DeployReason::Mission || reason == DeployReason::StaticMission;
  // Compares the ratio of the difficulty band, not the exact ratio of the two powers. When either
  // side's power is unknown there is no band, so no warning appears.
  if (CurrentBattleDifficulty != nullptr && warned && CurrentBattleDifficulty->Ratio >= HARD_FIGHT_RATIO) {
    const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
    const std::string name =
        packages ? DisplayPackageDataExtensions::GetColorizedName(packages->GetFromName(CurrentBattleDifficulty->Reference.value_or(""))) : "";
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("WARNING_TEXT"),
                                                 GameText::GetSubstitution(WARN_DEPLOYMENT_WARNING_DIFFICULTY, {"{difficulty}"}, {name}),
                                                 false);
    engine::Ref<NewDeploymentUI> self(this);
    // Sending goes on only from this button. The negative button has no action, so the squad stays
    // open for editing.
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("YES_TEXT"), [self] {
      if (self.Get() != nullptr) self->BeginDeploymentTransition();
    }));
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("NO_TEXT"), nullptr));
    Prompt(std::move(config));
    return;
  }
  BeginDeploymentTransition();
}

void NewDeploymentUI::BeginDeploymentTransition() {
  // A second press, or a confirmation that comes late, must not start the send twice.
  if (DidDeploy) return;
  // Set before the steps below, so that changes they may cause are ignored by the editing and data
  // handlers.
  DidDeploy = true;
  // Stores the squad under the key that LoadLatestSquad reads when the window is next opened for
  // the same kind of deployment.
  SaveCombativeSquadForAutoDeploy();
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnDeploy();
  if (::vyk::quillon::LoadoutSelectionPanel* loadout = LoadoutSelectionPanel.Get()) loadout->OnDeploy();
  // The send animation plays from here; its end sends (OnDidFinishDeploymentSuccessfully).
  if (engine::GameObject* transition = DeploymentTransitionObject.Get()) transition->SetActive(true);
}

// A missing context, or a state that was not written yet, counts as disabled, so nothing can be
// sent before the first refresh of the button.
bool NewDeploymentUI::ButtonIsEnabled(const char* pStateKey) const {
  std::string state;
  UIModelContextBase* info = BattleInfoContext.Get();
  return info != nullptr && info->SearchWithKey(pStateKey, state, false) && state == ENABLED_BUTTON_STATENAME;
}

void NewDeploymentUI::SaveCombativeSquadForAutoDeploy() {
  const auto roster = GetRoster();
  if (roster && CombativeSquad) roster->SaveSquadAsLatestDeployed(*CombativeSquad, LatestSquadKey());
}

// Used for the two kinds of mission, where the whole army goes to a battle service. Boosts and
// damaged vehicles are added only when the data centre has them; otherwise those fields keep their
// defaults.
SimPlayerArmy NewDeploymentUI::CreatePlayersArmy() {
  SimPlayerArmy army;
  army.playerId = UserDataAccessor::GetUserId();
  army.mercenaries = MembersAsValues();
  if (dataCenter()) {
    if (const auto boosts = dataCenter()->GetData<BoostSharedData>(BoostSharedData::KEY)) boosts->GetAllAppliedBoosts(army.boosts);
    if (const auto inventory = dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY)) {
      army.startingDamagedVehicles = inventory->GetAllObtainableQuantity(DAMAGED_TYPE);
    }
  }
  return army;
}

void NewDeploymentUI::OnDidFinishDeploymentSuccessfully() {
  NewDeploymentUIData* data = Data();
  if (data == nullptr) return;
  std::vector<network::servermessages::HeroArmy> armies;
  // Makes one army per member, each with a single platoon of the member's unit. This runs at the
  // end of the send animation and is the point where the squad really goes out.
  for (const auto& [id, member] : CombativeSquadSimMembersByID) {
    if (!member) continue;
    network::servermessages::HeroArmy army;
    army.HeroId = id;
    army.Troops = std::vector<network::servermessages::Platoon>{network::servermessages::Platoon(member->unit.unitId, member->unit.amount)};
    // The cast takes the number over unchanged, so the message's position values have to stay
    // equal to those of the member's position.
    army.Position = static_cast<network::servermessages::HeroArmyPosition>(member->position);
    armies.push_back(std::move(army));
  }
  std::weak_ptr<bool> life = alive;
  switch (WorldData.DeploymentReason) {
    case DeployReason::Rally: {
      const bool relic = WorldData.MapEntity && WorldData.MapEntity->IdType() == RadialTargetType::RelicCity;
      if (RallyManager) RallyManager->CreateRally(WorldData.RealmID, WorldData.Destination, armies, false, WorldData.RallyTime, relic);
      CloseWindow();
      return;
    }
    case DeployReason::RallyJoin:
      if (RallyManager) RallyManager->JoinRally(WorldData.RallyID, armies);
      CloseWindow();
      return;
    case DeployReason::Rescue: {
      // The request goes out before the windows close. Without a manager there is no task: the
      // windows still close and no march is focused.
      auto task = MercManager ? MercManager->RescueMercenary(armies, WorldData.RealmID, WorldData.Destination) : nullptr;
      // Every window closes down to the HUD before the reply, this one too: the reply focuses
      // the new march with the services the window held, not with the window.
      const RescueFocus focus{dataCenter(), MapManager, windowUIManager()};
      if (windowUIManager()) windowUIManager()->CloseCurrentToHUD();
      if (task) {
        // The lambda captures only the copied services and calls a static method, so it needs no
        // test of life.
        task->ThenRunInMainThread([focus](int64_t pArmyId) { FocusRescueMarch(focus, pArmyId); });
      }
      return;
    }
    case DeployReason::Mission: {
      SimPlayerArmy army = CreatePlayersArmy();
      // Each mercenary's maximum becomes the amount the mission gave it, as in
      // UpdatePlayerSquadStats. Only the copies in this army are changed.
      for (auto& merc : army.mercenaries) merc.maxTroopOverride = merc.unit.amount;
      MissionManager* missions = MissionManager::instance();
      // Each of the three has to be there before the mission is dereferenced below. On failure the
      // player gets the connection prompt and the window stays open.
      if (!bountyManager || missions == nullptr || !missions->CurrentMission()) {
        ShowMissionFailure("Bounty Mission call failed: ", "no bounty mission service or mission");
        return;
      }
      auto task = bountyManager->DoBattle(army, *missions->CurrentMission(), true);
      if (!task) {
        ShowMissionFailure("Bounty Mission call failed: ", "no battle");
        return;
      }
      // The window stays open until the reply: a report leads to the battle log and then closes
      // it, an error shows the failure prompt. Both handlers do nothing once the window is gone.
      task->ThenRunInMainThread([this, life](std::shared_ptr<SimCombatReport> pReport) {
            if (!life.expired()) OpenReportScreen(pReport);
          })
          ->RecoverInMainThreadWith([this, life](std::exception_ptr pError) {
            if (!life.expired()) ShowMissionFailure("Bounty Mission call failed: ", What(pError));
          });
      return;
    }
    case DeployReason::StaticMission: {
      SimPlayerArmy army = CreatePlayersArmy();
      // A missing service and a service that starts no battle both give a null task and share one
      // failure message.
      auto task = staticMissionManager ? staticMissionManager->DoBattle(army, data->StaticMissionRef) : nullptr;
      if (!task) {
        ShowMissionFailure("Static Mission call failed: ", "no static mission service");
        return;
      }
      task->ThenRunInMainThread([this, life](std::shared_ptr<SimCombatReport> pReport) {
            if (!life.expired()) OpenReportScreen(pReport);
          })
          ->RecoverInMainThreadWith([this, life](std::exception_ptr pError) {
            if (!life.expired()) ShowMissionFailure("Static Mission call failed: ", What(pError));
          });
      return;
    }
    default: {
      if (ArmyManager) {
        army::DeploymentTarget target;
        // With a map entity the target carries its type and its own location. Without one only the
        // destination is set and the type keeps its default.
        if (WorldData.MapEntity) {
          target.EntityType = static_cast<int32_t>(WorldData.MapEntity->IdType());
          target.Location = WorldData.MapEntity->Location();
        } else {
          target.Location = WorldData.Destination;
        }
        ArmyManager->HandleDeploymentOnMapEntity(WorldData.DeploymentReason, target, armies, WorldData.RealmID, WorldData.Destination);
      }
      CloseWindow();
      return;
    }
  }
}

void NewDeploymentUI::ShowMissionFailure(const std::string& pPrefix, const std::string& pError) {
  // The player sees only the general connection text; the prefix and the error itself go to the
  // log.
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("ConnectionErrorTitle"), GameText::Get("ConnectionErrorDefault"), true);
  Prompt(std::move(config), false);
  Debug::LogError("", pPrefix + pError);
}

void NewDeploymentUI::FocusRescueMarch(const RescueFocus& pServices, int64_t pArmyId) {
  library::Point2D point;
  if (const auto& center = pServices.dataCenter) {
    // The point is refined step by step: the default cell, then the player's base if it is known,
    // then the new army's present location if the army data already holds it.
    if (auto map = center->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) point = map->GetPlayerBaseCell().value_or(point);
    if (auto armies = center->GetData<army::ArmySharedData>(army::ArmySharedData::KEY); armies && armies->HasArmyData(pArmyId)) {
      if (auto army = armies->GetArmyData<army::IArmyData>(pArmyId)) {
        const auto at = army->CurrentLocation();
        // The cast drops the fraction, so a marching army at 12.8 gives cell 12.
        point = library::Point2D(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
      }
    }
  }
  // On the map the army is selected directly. Elsewhere the transition window is given the army
  // and the point, so that the map can be entered first.
  if (GameUtil::IsMapContext()) {
    if (pServices.mapManager) pServices.mapManager->SelectByArmyID(pArmyId, point);
    return;
  }
  IWindowUIStack* system = pServices.windows ? pServices.windows->SystemStack() : nullptr;
  if (system != nullptr) system->OpenWindow(std::make_shared<TransitionUIData>(pArmyId, TransitionTarget::MarchingArmy, point));
}

void NewDeploymentUI::OpenReportScreen(const std::shared_ptr<SimCombatReport>& pReport) {
  auto rewards = std::make_shared<library::ValueList>();
  // The cast gives null for a null report or one of another class, and the reward list then simply
  // stays empty.
  if (const auto* report = dynamic_cast<const CombatReport*>(pReport.get()); report != nullptr && report->modelContext) {
    const auto found = report->modelContext->find("localRewards");
    if (found != report->modelContext->end()) {
      // Copies the values into the new list, so that the mission rewards added below do not change
      // the report's own list.
      if (const auto& list = found->second.AsList()) *rewards = *list;
    }
  }
  ReportType type = ReportType::Bounty;
  if (WorldData.DeploymentReason == DeployReason::StaticMission) {
    type = ReportType::SimulatedBattle;
    const NewDeploymentUIData* data = Data();
    const auto missions = dataCenter() ? dataCenter()->GetData<StaticMissionSharedData>(StaticMissionSharedData::KEY) : nullptr;
    // Only a static mission that counts as completed adds its table rewards to those of the
    // report. A lost battle at a mission not yet completed shows the report's rewards alone.
    if (data != nullptr && missions && missions->IsCompleted(data->StaticMissionRef)) {
      BattleLogUI::finishedStaticMissionName = data->StaticMissionRef;
      const auto table = gameData() ? gameData()->Marchless() : nullptr;
      if (const auto* mission = table ? table->GetStaticMission(data->StaticMissionRef) : nullptr) {
        for (const auto& reward : mission->Rewards) rewards->push_back(Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(reward), false, dataCenter().get(), gameData().get())));
      }
    }
  }
  // The stack is taken from the data, and the log is opened before this window closes. Without a
  // stack the log is skipped and the window closes all the same.
  if (IWindowUIStack* stack = Data() != nullptr ? Data()->WindowStack() : nullptr) {
    auto report = std::make_shared<BattleLogUIData>(MISSION_REPORT_ID, type);
    report->Rewards = rewards;
    stack->ShuffleOpen(std::move(report));
  }
  ReportRewards = rewards;
  CloseWindow();
}

}  // namespace vyk::quillon
