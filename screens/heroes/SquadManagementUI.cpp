#include "screens/heroes/SquadManagementUI.h"

#include "screens/heroes/SquadSceneParts.h"
#include "screens/heroes/ShownParts.h"

#include <utility>

#include <fmt/format.h>

#include "binding/context/ModelContextPlayerVariable.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextProxy.h"
#include "binding/lists/Backpack.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "data/core/PlayerVariableUtil.h"
#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/input/UIDraggableObjectController.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/widgets/UICanvasWidgets.h"

namespace vyk::quillon {

using library::Value;
using mercenary::PlayerSquad;

namespace {

using MercDataCallback = library::DataContainer<MercenarySharedData>::Callback;
using EntryCallback = library::Delegate<void(UIModelContextBase*, UIDraggableObject*)>;
using IconCallback = library::Delegate<void(int32_t)>;

engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* made = engine::GameObject::CreateUI(pName);
  made->transform()->SetParent(pParent->transform(), false);
  return made;
}

UIModelContextBase* ContextChild(engine::GameObject* pParent, const std::string& pName) {
  return Child(pParent, pName)->AddComponent<SceneModelContext>();
}

// The window above a control of its scene.
SquadManagementUI* WindowOf(const engine::Component& pControl) {
  for (engine::Transform* at = pControl.transform(); at != nullptr; at = at->parent()) {
    if (auto* window = at->gameObject()->GetComponent<SquadManagementUI>()) return window;
  }
  return nullptr;
}

// A control tapped through its image (the window's raycaster finds it under the finger).
template <class F>
AshButton* OnClick(engine::GameObject* pControl, UIModelContextBase* pContext, F pAction) {
  if (pControl->GetComponent<engine::Image>() == nullptr) pControl->AddComponent<engine::Image>();
  AshButton* button = buttonwiring::AddButton(pControl);
  button->onClick.AddPersistentListener(pContext, [pAction](UIModelContextBase& pTarget) {
    if (SquadManagementUI* window = WindowOf(pTarget)) pAction(*window, &pTarget);
  });
  return button;
}

// A label pName under pParent showing pKey of the nearest context above it; its text leaves
// taps to the control below.
void Label(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* label = holder->AddComponent<UIModelLabelView>();
  label->Key = pKey;
  auto* text = holder->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  label->TextComponent = text;
}

// An emblem's display keys, as an emblem option carries them (its obtainable's display package).
constexpr const char* EMBLEM_ART_KEY = "Display/Icon";
constexpr const char* EMBLEM_NAME_KEY = "Display/LocNameReference";

// The art of the emblem described by pHolder's context, on a child "Art" of pHolder (a view reads
// the context above its own object); the art leaves taps to pHolder.
void EmblemArt(engine::GameObject* pHolder, engine::Vector2 pSize) {
  engine::GameObject* holder = squadscene::Lay(Child(pHolder, "Art"), {0, 0}, pSize);
  auto* art = holder->AddComponent<UIModelSpriteView>();
  art->Key = EMBLEM_ART_KEY;
  art->ImageComponent = holder->AddComponent<engine::Image>();
  art->ImageComponent->SetRaycastTarget(false);
}

// The march limit's panel "MarchLimit" under pScreen, bound to pLimit through a proxy: the
// variable's name ("displayPackage", a text id) and its boosted value.
engine::GameObject* MarchLimitPanel(engine::GameObject* pScreen, UIModelContextBase* pLimit) {
  auto* panel = Child(pScreen, "MarchLimit")->AddComponent<UIModelContextProxy>();
  panel->SetWatchedContext(pLimit);
  Label(panel->gameObject(), "Name", "displayPackage/LocNameReference");
  Label(panel->gameObject(), "Amount", "value");
  return panel->gameObject();
}

// An icon part of a picker entry (pName under pParent, made by shownparts::Icon) hides while its
// key holds none: a squad whose emblem names no icon, or a member whose vehicle role has no class
// icon, shows no empty picture.
void HideIconWhileNone(engine::GameObject* pParent, const char* pName) {
  engine::Transform* part = pParent->transform()->Find(pName);
  auto* shown = part != nullptr ? part->gameObject()->GetComponent<UIModelActiveView>() : nullptr;
  if (shown != nullptr) shown->KeyExistent = false;
}

}  // namespace

SquadManagementUI::SquadManagementUI(const SquadManagementUI& pOther)
    : engine::Cloneable<SquadManagementUI, SquadHandlingUI<SquadManagementUIData>>(pOther),
      NewSquadButtonContext(pOther.NewSquadButtonContext),
      IconSelectionWidget(pOther.IconSelectionWidget),
      ConfirmButtonState(pOther.ConfirmButtonState),
      SquadInfoContext(pOther.SquadInfoContext) {
  Title = pOther.Title;
  MasterModelContext = pOther.MasterModelContext;
  UIScreenStatefulObj = pOther.UIScreenStatefulObj;
  SquadInfoPanel = pOther.SquadInfoPanel;
  MercPositionPanel = pOther.MercPositionPanel;
  SquadPickerPanel = pOther.SquadPickerPanel;
  MercGridPanel = pOther.MercGridPanel;
  QuickMessagePrompt = pOther.QuickMessagePrompt;
  RemapRefsOnClone(*this, NewSquadButtonContext, IconSelectionWidget, ConfirmButtonState, SquadInfoContext, Title,
                   MasterModelContext, UIScreenStatefulObj, SquadInfoPanel, MercPositionPanel, SquadPickerPanel, MercGridPanel,
                   QuickMessagePrompt);
}

SquadManagementUI::~SquadManagementUI() {
  *alive = false;
  if (MainLoopUtil && presetRoutine) MainLoopUtil->StopRoutine(presetRoutine);
  try {
    Unsubscribe();
  } catch (const std::exception&) {
    // The data centre went first (a shutdown): nothing is left to unsubscribe from.
  }
}

// ---- scene ----

// The squads screen's list: up to ten rows of 80 and their spacing.
constexpr engine::Vector2 SQUAD_LIST_SIZE{1400, 880};

void SquadManagementUI::BuildTemplate(engine::GameObject* pRoot) {
  // Presses, taps and drags reach the window's images through the UI's pointer module.
  pRoot->AddComponent<engine::GraphicRaycaster>();
  UIModelContextBase* master = pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* titleBar = Child(pRoot, "TitleBar");
  auto* title = TitleBar::BuildInto(titleBar);
  squadscene::LayTitleBar(titleBar);
  auto* screen = Child(pRoot, "Screen")->AddComponent<StatefulObject>();
  for (const char* name : {LOADING_STATE, SQUAD_SELECTION_PANEL_SQUAD_STATE, EDIT_SQUAD_STATE}) {
    screen->stateEntries.push_back({name, Child(screen->gameObject(), name)});
  }
  engine::GameObject* view = screen->stateEntries[1].StateObject.Get();
  engine::GameObject* edit = screen->stateEntries[2].StateObject.Get();
  view->AddComponent<SquadBrowserUIScree>();
  edit->AddComponent<SquadEditUIScreen>();

  // The squads screen.
  // The squads screen: the list of squads down the middle, the new squad button below it on the
  // right and the march limit on the left.
  UIModelContextBase* newSquad = ContextChild(view, "NewSquadButton");
  squadscene::Lay(newSquad->gameObject(), {800, -485}, {240, 70});
  OnClick(newSquad->gameObject(), newSquad, [](SquadManagementUI& pWindow, UIModelContextBase*) { pWindow.OnCreateNewSquad(); });
  // The button tells how many squads the player has of the most it may keep ("3/10").
  Label(newSquad->gameObject(), "Amount", "Amount");
  // The player's march limit: the boosted "MaxMarches" and the name of its display package,
  // rewritten on every change of the player's boosts, held beside the screens (so it follows the
  // boosts whichever screen shows) and shown by a panel of each screen bound to it by a proxy.
  UIModelContextBase* marchLimit = ContextChild(pRoot, "MarchLimit");
  marchLimit->gameObject()->AddComponent<ModelContextPlayerVariable>()->VariableName =
      std::string(PlayerVariableUtil::MAX_MARCH_NUMBER);
  squadscene::Lay(MarchLimitPanel(view, marchLimit), {-800, -485}, {240, 70});
  engine::GameObject* pickerObject = squadscene::Lay(Child(view, "SquadPicker"), {0, -10}, SQUAD_LIST_SIZE);
  auto* picker = pickerObject->AddComponent<::vyk::quillon::SquadPickerPanel>();
  picker->Context = pickerObject->AddComponent<SceneModelContext>();
  // One squad a row, top down; a row's buttons on its right.
  engine::GameObject* squads = squadscene::Lay(Child(pickerObject, "Squads"), {0, 0}, SQUAD_LIST_SIZE);
  squadscene::LineUp(squads, false, 8);
  engine::GameObject* squadRow = squadscene::Lay(Child(squads, "Row"), {0, 0}, {SQUAD_LIST_SIZE.x, 80});
  UIModelContextBase* squadContext = squadRow->AddComponent<SceneModelContext>();
  OnClick(squadscene::Lay(Child(squadRow, "Edit"), {450, 0}, {140, 60}), squadContext, [](SquadManagementUI& pWindow, UIModelContextBase* pRow) { pWindow.OnEditSquad(pRow); });
  OnClick(squadscene::Lay(Child(squadRow, "Disband"), {610, 0}, {140, 60}), squadContext,
          [](SquadManagementUI& pWindow, UIModelContextBase* pRow) { pWindow.OnDisbandSquad(pRow); });
  OnClick(squadscene::Lay(Child(squadRow, "Default"), {290, 0}, {140, 60}), squadContext,
          [](SquadManagementUI& pWindow, UIModelContextBase* pRow) { pWindow.OnSetSquadAsDefault(pRow); });
  // What an entry shows: its place in the list, its emblem, estimated power and carry capacity,
  // the default defender's mark and one row per member with its level and row letter.
  Label(squadRow, "Index", SQUAD_INDEX_CONTEXT_KEY);
  Label(squadRow, "Power", PLAYER_ARMY_POWER_CONTEXT_KEY);
  Label(squadRow, "Capacity", SQUAD_CARRY_CAPACITY_CONTEXT_KEY);
  // The emblem shows while the squad's emblem names an icon (the default emblem names none).
  squadscene::Lay(shownparts::Icon(squadRow, "Icon", ICON_CONTEXT_KEY)->gameObject(), {-570, 0}, {60, 60});
  HideIconWhileNone(squadRow, "Icon");
  engine::GameObject* defender = Child(squadRow, "Defender");
  engine::GameObject* defenderMark = Child(defender, "Mark");
  auto* defenderView = defender->AddComponent<UIModelActiveValueView>();
  defenderView->Key = "IsDefaultDefender";
  defenderView->Values = {SQUAD_ENTRY_BUTTONSTATE_DEFAULT_DEFENDER};
  defenderView->Target = engine::Ref<engine::GameObject>(defenderMark);
  defenderMark->SetActive(false);
  engine::GameObject* membersObject = squadscene::Lay(Child(squadRow, "Members"), {-60, 0}, {300, 70});
  squadscene::LineUp(membersObject, true, 4);
  engine::GameObject* memberRow = squadscene::Lay(Child(membersObject, "Member"), {0, 0}, {56, 56});
  UIModelContextBase* memberContext = memberRow->AddComponent<SceneModelContext>();
  Label(memberRow, "Level", LEVEL_CONTEXT_KEY);
  Label(memberRow, "Lane", MERC_LANE_POSITION_LETTER_CONTEXT_KEY);
  shownparts::SquadMemberFace(memberRow);
  HideIconWhileNone(memberRow, "RoleIcon");
  auto* members = membersObject->AddComponent<UICollectionModelView>();
  members->Key = "Members";
  members->ItemTemplate = memberContext;
  squadRow->SetActive(false);
  picker->SquadsArray = squads->AddComponent<UIArray>();

  // The edit screen: the roster grid with its drop target.
  engine::GameObject* gridObject = Child(edit, "Grid");
  auto* grid = gridObject->AddComponent<MercenaryGridSelectionPanel>();
  grid->Context = gridObject->AddComponent<SceneModelContext>();
  // The roster scrolls up and down; a portrait is carried sideways out of it.
  engine::GameObject* rosterLists = squadscene::ScrollingRoster(gridObject);
  grid->SupportMercsArray = squadscene::PortraitList<SquadManagementUI, UIDragScrollHoldButtonController>(rosterLists, "Support");
  grid->DefenseMercsArray = squadscene::PortraitList<SquadManagementUI, UIDragScrollHoldButtonController>(rosterLists, "Defense");
  grid->SaboteurMercsArray = squadscene::PortraitList<SquadManagementUI, UIDragScrollHoldButtonController>(rosterLists, "Saboteur");
  grid->OffenseMercsArray = squadscene::PortraitList<SquadManagementUI, UIDragScrollHoldButtonController>(rosterLists, "Offense");
  grid->SetDragTarget(Child(gridObject, "DropTarget")->AddComponent<UIDraggableObjectTarget>());
  squadscene::LayGrid(grid);

  // The info panel with five member slots, along the bottom; a slot's troop control below its
  // centre and its add control above, so that the slot's own press keeps its centre.
  engine::GameObject* infoObject = squadscene::Lay(Child(edit, "SquadInfoPanel"), {-400, -290}, {1050, 250});
  infoObject->AddComponent<SceneModelContext>();
  auto* info = infoObject->AddComponent<SquadManagementInfoPanel>();
  // The panel's own line: the squad's power and potential carry capacity as short amounts.
  Label(infoObject, "Power", PLAYER_ARMY_POWER_CONTEXT_KEY);
  Label(infoObject, "Capacity", SQUAD_CARRY_CAPACITY_CONTEXT_KEY);
  for (int i = 0; i < 5; ++i) {
    UIModelContextBase* slot = ContextChild(infoObject, "Slot" + std::to_string(i));
    squadscene::Lay(slot->gameObject(), {static_cast<float>(i - 2) * 210, 0}, {200, 250});
    OnClick(slot->gameObject(), slot, [](SquadManagementUI& pWindow, UIModelContextBase* pSlot) { pWindow.OnUnassignSquadMember(pSlot); });
    // The member's name, level, troops, lane and power.
    for (const auto& [name, key] : {std::pair{"Name", "MercDisplay/LocNameReference"}, std::pair{"Level", "Level"},
                                    std::pair{"Troops", "TroopAmount"}, std::pair{"Position", "position/LocNameReference"},
                                    std::pair{"Power", PLAYER_ARMY_POWER_CONTEXT_KEY}}) {
      Label(slot->gameObject(), name, key);
    }
    // The slot's troop control and, on an empty slot, the control that starts filling the squad:
    // both select a slot of the panel, shown by the slot's selection mark.
    OnClick(squadscene::Lay(Child(slot->gameObject(), "TroopSlot"), {0, -100}, {180, 40}), slot, [](SquadManagementUI& pWindow, UIModelContextBase* pSlot) {
      if (::vyk::quillon::SquadInfoPanel* panel = pWindow.SquadInfoPanel.Get()) panel->OnSelectTroopSlot(pSlot);
    });
    OnClick(squadscene::Lay(Child(slot->gameObject(), "Add"), {0, 100}, {180, 40}), slot, [](SquadManagementUI& pWindow, UIModelContextBase* pSlot) {
      if (::vyk::quillon::SquadInfoPanel* panel = pWindow.SquadInfoPanel.Get()) panel->OnBeginEditing(pSlot);
    });
    squadscene::MemberSlotFace(slot->gameObject(), false);
    engine::GameObject* selection = Child(slot->gameObject(), "Selection");
    // A bar along the slot's foot, clear of what the slot shows.
    engine::GameObject* selectedMark = squadscene::Lay(Child(selection, "Mark"), {0, -122}, {200, 6});
    selectedMark->AddComponent<engine::Image>()->SetRaycastTarget(false);
    auto* selectedView = selection->AddComponent<UIModelActiveView>();
    selectedView->Key = "Selected";
    selectedView->Target = engine::Ref<engine::GameObject>(selectedMark);
    selectedMark->SetActive(false);
    // The member's combat categories: the chart shows while the slot holds a member, and its
    // graph data is made from the member the slot describes ("ID", "Level", "Skills") whenever
    // it is shown.
    engine::GameObject* chartHolder = Child(slot->gameObject(), "Categories");
    RadarGraph* memberChart = squadscene::RadarChart(chartHolder, "Graph", "GraphData");
    auto* generator = memberChart->gameObject()->AddComponent<RadarGraphGenerator>();
    generator->MercContext = slot;
    generator->TargetContext = slot;
    generator->TargetKey = "GraphData";
    auto* chartShown = chartHolder->AddComponent<UIModelActiveView>();
    chartShown->Key = MERC_ID_CONTEXT_KEY;
    chartShown->KeyExistent = true;
    chartShown->Target = engine::Ref<engine::GameObject>(memberChart->gameObject());
    memberChart->gameObject()->SetActive(false);
    info->SquadContexts.emplace_back(slot);
  }

  // The march limit stays in sight while a squad is edited.
  squadscene::Lay(MarchLimitPanel(edit, marchLimit), {squadscene::RIGHT_COLUMN_X, -240}, {squadscene::RIGHT_COLUMN_WIDTH, 60});

  // The formation viewer with its lanes.
  auto* viewer = squadscene::BuildViewer<SquadManagementUI>(edit, grid);
  // The edited squad's combat categories.
  squadscene::Lay(squadscene::RadarChart(edit, "PlayerGraph", PlayerGraphKey)->gameObject(), {350, -290}, {200, 200});

  // The summary line, the squad's name field, the emblem picker and the confirm and cancel
  // controls, in the right column. A squad keeps no name: what is typed into the field is not
  // stored.
  const float right = squadscene::RIGHT_COLUMN_X;
  UIModelContextBase* summary = ContextChild(edit, "SquadInfo");
  squadscene::Lay(summary->gameObject(), {right, -140}, {squadscene::RIGHT_COLUMN_WIDTH, 60});
  Label(summary->gameObject(), "Power", PLAYER_ARMY_POWER_CONTEXT_KEY);
  Label(summary->gameObject(), "Capacity", SQUAD_CARRY_CAPACITY_CONTEXT_KEY);
  UIModelContextBase* nameField = ContextChild(edit, "SquadNameField");
  squadscene::Lay(nameField->gameObject(), {right, 30}, {squadscene::RIGHT_COLUMN_WIDTH, 60});
  nameField->gameObject()->AddComponent<engine::Image>();
  nameField->gameObject()->AddComponent<engine::InputField>()->onValueChanged.AddPersistentListener(
      nameField, [](UIModelContextBase& pField, const std::string&) {
        if (SquadManagementUI* window = WindowOf(pField)) window->OnSquadNameTextFieldChanged();
      });
  // The emblem picker: the chosen emblem, the options in a row below it.
  engine::GameObject* iconsObject = squadscene::Lay(Child(edit, "IconSelection"), {right, 330}, {squadscene::RIGHT_COLUMN_WIDTH, 200});
  auto* icons = iconsObject->AddComponent<SquadIconSelectionWidget>();
  icons->SelectedContext = ContextChild(iconsObject, "Selected");
  squadscene::Lay(icons->SelectedContext->gameObject(), {0, 50}, {200, 80});
  // The collapsed view shows the chosen emblem; pressing it opens or closes the options.
  OnClick(icons->SelectedContext->gameObject(), icons->SelectedContext.Get(), [](SquadManagementUI& pWindow, UIModelContextBase*) {
    if (SquadIconSelectionWidget* picker = pWindow.IconSelectionWidget.Get()) picker->Toggle();
  });
  // The chosen emblem: its art and its name, from the keys the chosen option hands over.
  EmblemArt(icons->SelectedContext->gameObject(), {80, 80});
  Label(icons->SelectedContext->gameObject(), "Name", EMBLEM_NAME_KEY);
  engine::GameObject* options = squadscene::Lay(Child(iconsObject, "Options"), {0, -50}, {squadscene::RIGHT_COLUMN_WIDTH, 80});
  squadscene::LineUp(options, true, 6);
  icons->OptionsCanvasGroup = options->AddComponent<engine::CanvasGroup>();
  engine::GameObject* optionRow = squadscene::Lay(Child(options, "Row"), {0, 0}, {70, 70});
  UIModelContextBase* optionContext = optionRow->AddComponent<SceneModelContext>();
  // An option shows its emblem's art (the image a finger presses), a mark while it is the chosen
  // one and a lock while another squad carries it.
  optionRow->AddComponent<engine::Image>();
  EmblemArt(optionRow, {70, 70});
  // (The chosen mark a bar below the art, the lock a badge in its corner.)
  const struct {
    const char* name;
    const char* key;
    engine::Vector2 centre;
    engine::Vector2 size;
  } marks[] = {{"SelectedMark", "IsSelected", {0, -32}, {70, 6}}, {"LockedMark", "IsLocked", {25, 25}, {16, 16}}};
  for (const auto& [name, key, centre, size] : marks) {
    engine::GameObject* holder = Child(optionRow, name);
    engine::GameObject* mark = squadscene::Lay(Child(holder, "Mark"), centre, size);
    mark->AddComponent<engine::Image>()->SetRaycastTarget(false);
    auto* shown = holder->AddComponent<UIModelActiveView>();
    shown->Key = key;
    shown->Target = engine::Ref<engine::GameObject>(mark);
    mark->SetActive(false);
  }
  buttonwiring::AddButton(optionRow)->onClick.AddPersistentListener(optionContext, [](UIModelContextBase& pOption) {
    SquadManagementUI* window = WindowOf(pOption);
    if (window == nullptr || window->IconSelectionWidget.Get() == nullptr) return;
    // The player chose an emblem only when the choice changed (the chosen one again does nothing).
    const int32_t before = window->IconSelectionWidget->CurrentSelectedIcon();
    window->IconSelectionWidget->OnSelectIcon(&pOption);
    if (window->IconSelectionWidget->CurrentSelectedIcon() != before) window->OnDidAssignSquadIconExplicitly();
  });
  optionRow->SetActive(false);
  icons->OptionsArray = options->AddComponent<UIArray>();
  // The emblems come from the player's inventory: the item collection "Emblems", one option each.
  auto* emblemContext = iconsObject->AddComponent<SceneModelContext>();
  auto* emblems = iconsObject->AddComponent<Backpack>();
  emblems->Context = emblemContext;
  emblems->CurrentBackpackKey = "EmblemBackpack";
  emblems->ListKey = EMBLEMS_KEY;
  emblems->CollectionReference = EMBLEMS_COLLECTION;
  emblems->StartPopulatingOnStart = true;
  auto* emblemList = options->AddComponent<UICollectionModelView>();
  emblemList->Key = EMBLEMS_KEY;
  emblemList->ItemArray = icons->OptionsArray;
  icons->Backpack = emblems;
  info->IconSelectionWidget = icons;
  engine::GameObject* confirm = squadscene::Lay(Child(edit, "ConfirmButton"), {right, -470}, {380, 80});
  auto* confirmStates = confirm->AddComponent<StatefulObject>();
  for (const char* name : {ENABLED_BUTTON_STATENAME, DISABLED_BUTTON_STATENAME}) confirmStates->stateEntries.push_back({name, Child(confirm, name)});
  UIModelContextBase* confirmContext = confirm->AddComponent<SceneModelContext>();
  OnClick(confirm, confirmContext, [](SquadManagementUI& pWindow, UIModelContextBase*) { pWindow.OnConfirmSaveSquad(); });
  UIModelContextBase* cancelContext = ContextChild(edit, "CancelButton");
  squadscene::Lay(cancelContext->gameObject(), {right, -370}, {380, 70});
  OnClick(cancelContext->gameObject(), cancelContext, [](SquadManagementUI& pWindow, UIModelContextBase*) { pWindow.OnCancelEditSquadClicked(); });

  auto* prompt = squadscene::BuildQuickMessage(pRoot);

  auto* window = pRoot->AddComponent<SquadManagementUI>();
  window->Title = title;
  window->MasterModelContext = master;
  window->UIScreenStatefulObj = screen;
  window->SquadInfoPanel = info;
  window->MercPositionPanel = viewer;
  window->SquadPickerPanel = picker;
  window->MercGridPanel = grid;
  window->QuickMessagePrompt = prompt;
  window->NewSquadButtonContext = newSquad;
  window->IconSelectionWidget = icons;
  window->ConfirmButtonState = confirmStates;
  window->SquadInfoContext = summary;
}

void SquadManagementUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SquadManagementUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(SquadManagementUIData::SCENE_NAME));
  });
}

// ---- life ----

std::shared_ptr<WindowUIData> SquadManagementUI::AcceptData(std::shared_ptr<WindowUIData> pData) {
  if (auto typed = std::dynamic_pointer_cast<SquadManagementUIData>(pData)) return typed;
  if (!pData) return nullptr;
  // Opened by name (the named actions): the plain window data of this scene.
  auto made = std::make_shared<SquadManagementUIData>();
  made->SetStack(pData->WindowStack());
  return made;
}

void SquadManagementUI::SetCurrentEditingSquadHasChanges(bool pValue) {
  _currentEditingSquadHasChangesInternal = pValue;
  if (StatefulObject* states = ConfirmButtonState.Get()) states->SetState(pValue ? ENABLED_BUTTON_STATENAME : DISABLED_BUTTON_STATENAME);
}

SquadManagementInfoPanel* SquadManagementUI::InfoPanel() const { return dynamic_cast<SquadManagementInfoPanel*>(SquadInfoPanel.Get()); }

void SquadManagementUI::Setup(SquadManagementUIData& pData) {
  hasPreset = pData.HasInitialConfig && pData.InitialConfig != nullptr;
  if (TitleBar* title = Title.Get()) title->SetData(SquadManagementUIData::SCENE_NAME, [this] { OnCancelEditSquadClicked(); });
  PlayerSquads.clear();
  CombativeSquadSimMembersByID.clear();
  CombativeSquadSimMembersByIDList.clear();
  if (StatefulObject* screen = UIScreenStatefulObj.Get()) screen->SetState(LOADING_STATE);
  SetDelayedStartupTime(DELAYED_STARTUP_TIME);
  SquadHandlingUI::Setup(pData);
}

void SquadManagementUI::DelayedStartup() {
  const EntryCallback onEntry = EntryCallback::From(this, &SquadManagementUI::HandleDraggableEntry);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnDidCreateNewUIEntry.Subscribe(onEntry);
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) {
    viewer->OnDidCreateNewUIEntry.Subscribe(onEntry);
    viewer->Setup(MercManager, gameData());
  }
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->Setup(MercManager, gameData());
  if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->Setup(MercManager, gameData(), MainLoopUtil);
  DeactivateAllTemplateObjects();
  PrepareToHandleDragEvents();
  if (const auto roster = GetRoster()) {
    std::weak_ptr<bool> life = alive;
    roster->GetSquadsFromServerData([this, life](bool) {
      if (!life.expired()) OnServerFetchedSquads();
    });
  }
  if (dataCenter()) {
    dataCenter()->RegisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY,
                                                             MercDataCallback::From(this, &SquadManagementUI::OnMercenaryDataChanged));
    followingRoster = true;
  }
  if (SquadIconSelectionWidget* icons = IconSelectionWidget.Get()) {
    icons->OnDidSelectIcon.Subscribe(IconCallback::From(this, &SquadManagementUI::OnAssignSquadIcon));
  }
  if (UIModelContextBase* master = MasterModelContext.Get()) master->SetValue("HasInitialConfig", Value(hasPreset));
  const SquadManagementUIData* data = Data();
  if (hasPreset && data != nullptr) {
    // On the main-loop utility; on the window itself where none is bound.
    presetRoutine = MainLoopUtil ? MainLoopUtil->StartRoutine(DeployPresetConfig(data->InitialConfig))
                                 : StartCoroutine(DeployPresetConfig(data->InitialConfig));
  } else {
    GoToSquadsViewerUI();
  }
  DidInitialize = true;
  SquadHandlingUI::DelayedStartup();
}

void SquadManagementUI::Unsubscribe() {
  const EntryCallback onEntry = EntryCallback::From(this, &SquadManagementUI::HandleDraggableEntry);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnDidCreateNewUIEntry.Unsubscribe(onEntry);
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnDidCreateNewUIEntry.Unsubscribe(onEntry);
  if (SquadIconSelectionWidget* icons = IconSelectionWidget.Get()) {
    icons->OnDidSelectIcon.Unsubscribe(IconCallback::From(this, &SquadManagementUI::OnAssignSquadIcon));
  }
  if (followingRoster && dataCenter()) {
    dataCenter()->UnregisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY,
                                                               MercDataCallback::From(this, &SquadManagementUI::OnMercenaryDataChanged));
  }
  followingRoster = false;
}

void SquadManagementUI::TearDown() {
  Unsubscribe();
  if (MainLoopUtil && presetRoutine) MainLoopUtil->StopRoutine(presetRoutine);
  presetRoutine = {};
  CleanUpSquadEditPanel();
  CleanUpSquadViewPanel();
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->ClearUI();
  SquadHandlingUI::TearDown();
}

void SquadManagementUI::PerformWindowIn() {
  SquadHandlingUI::PerformWindowIn();
  if (DidInitialize && !MercManager) {
    if (SquadManagementUIData* data = Data()) Setup(*data);
  }
}

// ---- screens ----

void SquadManagementUI::GoToSquadsViewerUI() {
  if (StatefulObject* screen = UIScreenStatefulObj.Get()) screen->SetState(SQUAD_SELECTION_PANEL_SQUAD_STATE);
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ViewSquadWindowTitle"), [this] { CloseWindow(); });
  OnServerFetchedSquads();
}

void SquadManagementUI::OnServerFetchedSquads() {
  const auto roster = GetRoster();
  PlayerSquads.clear();
  if (roster) roster->GetAllSquadsByDefensivePrio(PlayerSquads);
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->CreateSquads(PlayerSquads);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->Setup(MercManager, gameData(), MainLoopUtil);
  std::vector<std::shared_ptr<IPlayerSquad>> squads(PlayerSquads.begin(), PlayerSquads.end());
  if (SquadIconSelectionWidget* icons = IconSelectionWidget.Get()) icons->SetLockedSquadIcons(squads);
  if (SquadManagementInfoPanel* info = InfoPanel()) info->OnDidFetchSquads(squads);
  if (UIModelContextBase* button = NewSquadButtonContext.Get()) {
    const int32_t max = roster ? roster->GetMaxNumberOfSquads() : Roster::MAX_NUM_SAVED_SQUADS;
    button->SetValue(AMOUNT_CONTEXT_KEY, Value(fmt::format("{}/{}", PlayerSquads.size(), max)));
  }
}

void SquadManagementUI::GoToSquadEditUI() {
  if (StatefulObject* screen = UIScreenStatefulObj.Get()) screen->SetState(EDIT_SQUAD_STATE);
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("EditSquadWindowTitle"), [this] { OnCancelEditSquadClicked(); });
  simMercs.clear();
  CombativeSquadSimMembersByID.clear();
  CombativeSquadSimMembersByIDList.clear();
  if (!CombativeSquad) return;
  for (int32_t id : std::vector<int32_t>(CombativeSquad->GetMemberMercIDs())) {
    SimMercenaryPtr member = ConvertToSimMerc(id);
    if (!member) continue;
    CombativeSquadSimMembersByID[id] = member;
    CombativeSquadSimMembersByIDList.push_back(member);
    simMercs.push_back(ConvertToSimMerc(id));
  }
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->SetSquad(simMercs);
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->SetSquad(simMercs);
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->SetSquad(CombativeSquad);
  if (SquadIconSelectionWidget* icons = IconSelectionWidget.Get()) icons->Setup(CombativeSquad);
  if (SquadManagementInfoPanel* info = InfoPanel()) info->SetSquad(CombativeSquad, simMercs);
  AutoAssignTroops();
  UpdateConfirmButtonState();
  SetCurrentEditingSquadHasChanges(false);
}

void SquadManagementUI::OnCreateNewSquad() {
  if (PlayerSquads.size() > 9) {
    ShowStaticErrorMessage(SQUAD_WARNING_SQUAD_LIMIT_REACHED_LOC_ID);
    return;
  }
  const auto roster = GetRoster();
  if (!roster) return;
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->ClearUI();
  CombativeSquad = roster->CreateNewSquad();
  GoToSquadEditUI();
}

void SquadManagementUI::EditClone(const PlayerSquad& pSource, int32_t pId) {
  const auto roster = GetRoster();
  if (!roster) return;
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->ClearUI();
  CombativeSquad = roster->ClonePlayerSquad(pSource, gameData().get(), pId);
  GoToSquadEditUI();
}

void SquadManagementUI::OnEditSquad(UIModelContextBase* pClickedSquadContext) {
  int32_t id = 0;
  const auto roster = GetRoster();
  if (pClickedSquadContext == nullptr || !roster || !pClickedSquadContext->SearchWithKey(SQUAD_ID_CONTEXT_KEY, id, true)) return;
  if (!roster->HasSquad(id)) return;
  EditClone(*roster->GetSquadByID(id), id);
}

engine::Routine SquadManagementUI::DeployPresetConfig(std::shared_ptr<const IPlayerSquad> pSquad) {
  std::weak_ptr<bool> life = alive;
  ToggleLoadingScreen(true);
  co_await engine::WaitForNextFrame{};
  while (!life.expired() && (MercGridPanel.Get() == nullptr || !MercGridPanel->IsReady)) co_await engine::WaitForNextFrame{};
  if (life.expired()) co_return;
  ToggleLoadingScreen(false);
  const auto roster = GetRoster();
  if (roster) {
    // A preset makes a new squad: with the roster full there is no room for it.
    std::vector<mercenary::MercenarySharedDataInternal::SquadPtr> held;
    roster->GetAllPlayerSquads(held);
    if (held.size() >= static_cast<size_t>(roster->GetMaxNumberOfSquads())) {
      GoToSquadsViewerUI();
      ShowStaticErrorMessage(SQUAD_WARNING_SQUAD_LIMIT_REACHED_LOC_ID);
      presetRoutine = {};
      co_return;
    }
  }
  const auto* preset = dynamic_cast<const PlayerSquad*>(pSquad.get());
  if (roster && preset != nullptr) {
    EditClone(*preset, roster->CreateNewSquad()->ID());
  } else if (roster) {
    // A squad of another kind: a new squad with its members at their rows.
    auto fresh = roster->CreateNewSquad();
    for (int32_t id : pSquad->GetMemberMercIDs()) fresh->TryAddMemberAtPosition(id, pSquad->GetMercCurrentPosition(id), nullptr, gameData().get());
    fresh->SetIcon(pSquad->GetSquadIcon());
    EditClone(*fresh, fresh->ID());
  }
  if (TitleBar* title = Title.Get()) title->SetData(SquadManagementUIData::SCENE_NAME, [this] { OnCancelEditSquadClicked(); });
  presetRoutine = {};
}

void SquadManagementUI::AutoAssignTroops() {
  std::optional<std::vector<SimMercenary>> assigned;
  if (ScriptManager) {
    std::vector<SimMercenary> members;
    for (const auto& merc : CombativeSquadSimMembersByIDList) members.push_back(*merc);
    assigned = ScriptManager->RequestUnitAssignment(members, std::nullopt);
  }
  SquadCachedPower = 0;
  SquadCachedCarryCap = 0;
  if (assigned) {
    if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->UpdateTroopVisualization(*assigned);
    std::map<int32_t, SimMercenaryPtr> byId;
    for (const SimMercenary& merc : *assigned) {
      byId[merc.mercenaryId] = std::make_shared<SimMercenary>(merc);
      // The members keep the troops the scripts gave them.
      const auto member = CombativeSquadSimMembersByID.find(merc.mercenaryId);
      if (member != CombativeSquadSimMembersByID.end() && member->second) member->second->unit = merc.unit;
    }
    if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->UpdateTroopVisualization(byId);
    if (gameData() && dataCenter()) {
      SquadCachedPower = squads::SquadPower(*assigned, *gameData(), *dataCenter());
      SquadCachedCarryCap = squads::SquadCarryCapacity(*assigned, *gameData(), dataCenter().get());
    }
  }
  if (CombativeSquad) {
    CombativeSquad->SetPotentialPower(static_cast<double>(SquadCachedPower));
    CombativeSquad->SetPotentialCapacity(SquadCachedCarryCap);
  }
  if (UIModelContextBase* summary = SquadInfoContext.Get()) {
    summary->SetValue(PLAYER_ARMY_POWER_CONTEXT_KEY, Value(SquadCachedPower));
    summary->SetValue(SQUAD_CARRY_CAPACITY_CONTEXT_KEY, Value(SquadCachedCarryCap));
  }
  UpdateGraphData();
}

void SquadManagementUI::OnAssignSquadMember(UIModelContextBase* pClickedContext, SquadPosition pAtPosition) {
  const auto id = MercIdOf(pClickedContext);
  if (!id || !CombativeSquad || CombativeSquadSimMembersByID.size() > 4) return;
  const bool added = pAtPosition == SquadPosition::Any
                         ? CombativeSquad->TryAddMemberAtPreferredPosition(*id, RosterOfEditedSquad(), gameData().get())
                         : CombativeSquad->TryAddMemberAtPosition(*id, pAtPosition, RosterOfEditedSquad(), gameData().get());
  if (!added) return;
  SimMercenaryPtr member = ConvertToSimMerc(*id);
  if (!member) return;
  CombativeSquadSimMembersByID[*id] = member;
  CombativeSquadSimMembersByIDList.push_back(member);
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnAssignedMercToSquad(member);
  if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->OnAssignedMercToSquad(member);
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->OnAssignedMercToSquad(member);
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) {
    viewer->OnAssignedMercToSquad(ConvertToSimMerc(*id), pAtPosition, true);
    viewer->BeginDisplayingTargettingForSquad(0);
    // A member put into a spot the player picked on a lane stands in that lane's row: the squad
    // and the member's slot take that row at once (a save writes the viewer's rows all the same).
    const auto shown = viewer->GetMercPosition(*id);
    if (shown && *shown != SquadPosition::Any && *shown != CombativeSquad->GetMercCurrentPosition(*id)) {
      CombativeSquad->SetMercPosition(*id, *shown);
      ShowMovedMember(*id);
    }
  }
  AutoAssignTroops();
  UpdateConfirmButtonState();
  SetCurrentEditingSquadHasChanges(true);
}

void SquadManagementUI::OnUnassignSquadMember(UIModelContextBase* pContext) {
  const auto id = MercIdOf(pContext);
  if (id && CombativeSquad && CombativeSquad->TryRemoveMember(*id, RosterOfEditedSquad())) {
    const auto found = CombativeSquadSimMembersByID.find(*id);
    const SimMercenaryPtr member = found != CombativeSquadSimMembersByID.end() ? found->second : nullptr;
    if (member) {
      if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnUnassignedMercToSquad(member);
      if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnUnassignedMercToSquad(member, true);
      if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->OnUnassignedMercToSquad(member);
      if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->OnUnassignedMercToSquad(member);
      std::erase(CombativeSquadSimMembersByIDList, member);
    }
    CombativeSquadSimMembersByID.erase(*id);
    UpdateConfirmButtonState();
    SetCurrentEditingSquadHasChanges(true);
  }
  AutoAssignTroops();
}

void SquadManagementUI::OnMercMovedPosition(int32_t pMercID, SquadPosition pPosition) {
  if (CombativeSquad) CombativeSquad->SetMercPosition(pMercID, pPosition);
  SquadHandlingUI::OnMercMovedPosition(pMercID, pPosition);
  ShowMovedMember(pMercID);
}

void SquadManagementUI::HandleMercPortraitDragEnd(UIModelContextBase* pMercContext, UIDraggableObjectTarget* pNewContainer) {
  SquadHandlingUI::HandleMercPortraitDragEnd(pMercContext, pNewContainer);
  SetCurrentEditingSquadHasChanges(true);
}

void SquadManagementUI::UpdateConfirmButtonState() {
  if (StatefulObject* states = ConfirmButtonState.Get()) {
    states->SetState(!CombativeSquad || CombativeSquad->IsEmpty() ? DISABLED_BUTTON_STATENAME : ENABLED_BUTTON_STATENAME);
  }
  UpdateGraphData();
}

// ---- list operations ----

void SquadManagementUI::OnDisbandSquad(UIModelContextBase* pClickedSquadContext) {
  int32_t id = 0;
  if (pClickedSquadContext != nullptr && pClickedSquadContext->SearchWithKey(SQUAD_ID_CONTEXT_KEY, id, true)) DisbandSquad(id);
}

void SquadManagementUI::OnSetSquadAsDefault(UIModelContextBase* SquadContext) {
  int32_t id = 0;
  ::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get();
  if (SquadContext == nullptr || picker == nullptr || !SquadContext->SearchWithKey(SQUAD_ID_CONTEXT_KEY, id, true)) return;
  const auto entry = picker->SquadContextsByID.find(id);
  SetSquadDefenderContext(entry != picker->SquadContextsByID.end() ? entry->second.Get() : nullptr);
  PostSquadDataToServer();
}

void SquadManagementUI::SetSquadDefenderContext(UIModelContextBase* pContext) {
  int32_t id = 0;
  const auto roster = GetRoster();
  if (pContext == nullptr || !roster || !pContext->SearchWithKey(SQUAD_ID_CONTEXT_KEY, id, true) || !roster->HasSquad(id)) return;
  if (roster->GetDefaultDefenderSquad()) {
    ::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get();
    const auto previous = picker != nullptr ? picker->SquadContextsByID.find(roster->GetDefaultDefenderSquadID())
                                            : decltype(picker->SquadContextsByID.end()){};
    if (picker != nullptr && previous != picker->SquadContextsByID.end() && previous->second.Get() != nullptr) {
      previous->second->SetValue("IsDefaultDefender", Value(std::string(SQUAD_ENTRY_BUTTONSTATE_NOT_DEFAULT_DEFENDER)));
    }
  }
  roster->SetSquadAsDefaultDefender(id);
  pContext->transform()->SetAsFirstSibling();
  pContext->SetValue("IsDefaultDefender", Value(std::string(SQUAD_ENTRY_BUTTONSTATE_DEFAULT_DEFENDER)));
}

void SquadManagementUI::OnConfirmSaveSquad() {
  if (!CombativeSquad) return;
  if (CombativeSquad->IsEmpty()) {
    DisbandSquad(CombativeSquad->ID());
  } else if (!SaveNewSquad()) {
    // The roster refused the squad (it holds as many as it may): nothing was saved, the player
    // stays on the edit screen and is told why.
    ShowStaticErrorMessage(SQUAD_WARNING_SQUAD_LIMIT_REACHED_LOC_ID);
    return;
  }
  if (hasPreset) {
    CloseWindow();
  } else {
    GoToSquadsViewerUI();
  }
}

void SquadManagementUI::WriteViewerRows() {
  SquadPositionViewerPanel* viewer = MercPositionPanel.Get();
  if (!CombativeSquad || viewer == nullptr) return;
  for (int32_t id : std::vector<int32_t>(CombativeSquad->GetMemberMercIDs())) {
    if (const auto row = viewer->GetMercPosition(id)) CombativeSquad->SetMercPosition(id, *row);
  }
}

bool SquadManagementUI::SaveNewSquad() {
  const auto roster = GetRoster();
  if (!roster || !CombativeSquad) return false;
  // The rows shown go into the squad before its copy is stored.
  WriteViewerRows();
  const int32_t id = CombativeSquad->ID();
  auto stored = roster->ClonePlayerSquad(*CombativeSquad, gameData().get(), id);
  stored->SetPotentialPower(CombativeSquad->GetSquadPotentialPower());
  stored->SetPotentialCapacity(CombativeSquad->GetSquadPotentialCapacity());
  if (roster->HasSquad(id)) {
    const int32_t priority = roster->GetSquadDefensivePriority(id);
    roster->TryRemoveSquad(id);
    roster->TryAddNewSquad(stored);
    roster->SetSquadDefensivePriorityIndex(id, priority);
  } else if (!roster->TryAddNewSquad(stored)) {
    return false;
  }
  PostSquadDataToServer();
  return true;
}

void SquadManagementUI::DisbandSquad(int32_t pSquadID) {
  const auto roster = GetRoster();
  if (!roster || !roster->TryRemoveSquad(pSquadID)) return;
  PostSquadDataToServer();
  OnServerFetchedSquads();
}

void SquadManagementUI::PostSquadDataToServer() {
  WriteViewerRows();
  const auto roster = GetRoster();
  if (!roster) return;
  roster->PostSquadDataToServer();
  if (MercManager && MercManager->SharedData()) MercManager->SharedData()->NotifyChange();
}

void SquadManagementUI::OnCancelEditSquadClicked() {
  const StatefulObject* screen = UIScreenStatefulObj.Get();
  if (hasPreset || (screen != nullptr && screen->CurrentStateName() == SQUAD_SELECTION_PANEL_SQUAD_STATE)) {
    CloseWindow();
    return;
  }
  if (!currentEditingSquadHasChanges()) {
    GoToSquadsViewerUI();
    return;
  }
  IWindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("WARNING_TEXT"),
                                               GameText::Get("SQUAD_WARNING_CANCEL_NO_SAVE"), true);
  std::weak_ptr<bool> life = alive;
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("OK_TEXT"), [this, life] {
    if (life.expired()) return;
    GoToSquadsViewerUI();
    SetCurrentEditingSquadHasChanges(false);
  }));
  stack->ShuffleOpen(std::make_shared<PromptUIData>(config));
}

void SquadManagementUI::OnAssignSquadIcon(int32_t pSquadIcon) {
  if (CombativeSquad) CombativeSquad->SetIcon(pSquadIcon);
}

void SquadManagementUI::OnMercenaryDataChanged(std::shared_ptr<MercenarySharedData> pData) {
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->OnMercDataChanged(pData);
}

void SquadManagementUI::ToggleLoadingScreen(bool doActivate) {
  StatefulObject* screen = UIScreenStatefulObj.Get();
  const StatefulObject::StateEntry* loading = screen != nullptr ? screen->GetStateFromName(LOADING_STATE) : nullptr;
  if (loading != nullptr && loading->StateObject.Get() != nullptr) loading->StateObject->SetActive(doActivate);
}

void SquadManagementUI::CleanUpSquadEditPanel() {
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->ClearUI();
}

void SquadManagementUI::CleanUpSquadViewPanel() {
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->ClearUI();
  PlayerSquads.clear();
}

void SquadManagementUI::DeactivateAllTemplateObjects() {
  if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->DeactivateTemplates();
  if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get()) grid->DeactivateTemplates();
  if (::vyk::quillon::SquadPickerPanel* picker = SquadPickerPanel.Get()) picker->DeactivateTemplates();
}

}  // namespace vyk::quillon
