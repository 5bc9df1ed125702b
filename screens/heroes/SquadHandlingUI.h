/*
 * Turns taps and drags on mercenary portraits into changes of one edited squad, and derives from
 * that squad the simulated members and the graph. Both input paths end in the same virtual assign,
 * unassign and move handlers, so a window that overrides one of them governs taps and drops alike.
 * The simulated members do not follow the squad by themselves: after a change
 * ConvertAndAssignCombativeSquadAsSimMercs or ShowMovedMember has to run, and only then does the
 * graph have current input. SelfInject comes before any use of the services, and the code here
 * tolerates a missing service or panel by doing nothing or returning null.
 */
#pragma once
// SquadHandlingUI<T>: the base of the squad screens (the squad management window and the
// deployment window): the squad being edited (CombativeSquad), its members as simulated
// mercenaries with their troops, the handling of portrait taps and of drags between the roster
// grid, the squad slots and the lanes, the squad's combat-category graph ("PlayerGraphData"), the
// short error messages, and the model-context keys and state names every squad screen binds to.
//
// Guarantees:
//   - A drop moves a squad member only with the privilege "CustomizeCombatPositions" and a
//     "LanePosition" above the drop target; a non-member dropped is added (at that row with the
//     privilege, at its preferred row without). A context without "MercID" changes nothing.
//   - Editing changes only CombativeSquad: the roster is told of member changes only when the
//     edited squad is the roster's own object, never for a copy (a clone is saved explicitly).
//   - ConvertAndAssignCombativeSquadAsSimMercs keeps one simulated member per mercenary in the map
//     and the list, each keeping the troop unit of the previous conversion.
//   - The graph of the squad is scaled to the larger of its own top and a comparison squad's top;
//     a squad without members removes the key.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/runtime/ITaskRunner.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "binding/views/StatefulObject.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "logic/actions/GameWindowUIData.h"
#include "heroes/PlayerSquad.h"
#include "heroes/deployment/MercenaryGridSelectionPanel.h"
#include "heroes/deployment/QuickMessagePrompt.h"
#include "heroes/deployment/SquadDisplay.h"
#include "heroes/deployment/SquadInfoPanel.h"
#include "heroes/deployment/SquadPickerPanel.h"
#include "heroes/deployment/SquadPositionViewerPanel.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

// The keys, state names and text ids of every squad screen.
struct SquadScreenKeys {
  // Views match these texts at run time, and some views spell them out instead of using the
  // constant. Changing a value therefore still compiles but leaves such views without their data.
  static constexpr const char* LOADING_STATE = "Loading";
  static constexpr const char* EDIT_SQUAD_STATE = "SquadEdit";
  static constexpr const char* STATE_KEY = "State";
  static constexpr const char* SQUAD_SELECTION_PANEL_SQUAD_STATE = "SquadView";
  static constexpr const char* MERC_SELECTION_PANEL_MERC_STATE = "MercView";
  static constexpr const char* SELECTION_PANEL_MERC_STATE = "Mercs";
  static constexpr const char* SELECTION_PANEL_SQUADS_STATE = "Squads";
  static constexpr const char* SELECTION_PANEL_TROOPS_STATE = "Troops";
  static constexpr const char* IS_IN_MISSION_KEY = "IsInMission";
  static constexpr const char* SQUAD_ID_CONTEXT_KEY = "SquadID";
  static constexpr const char* SQUAD_INDEX_CONTEXT_KEY = "SquadIndex";
  static constexpr const char* PLAYER_ARMY_POWER_CONTEXT_KEY = "PlayerArmyPower";
  static constexpr const char* ENEMY_ARMY_POWER_CONTEXT_KEY = "EnemyArmyPower";
  static constexpr const char* SQUAD_CARRY_CAPACITY_CONTEXT_KEY = "CarryCapacity";
  static constexpr const char* SQUAD_CARRY_CAPACITY_STATE_CONTEXT_KEY = "CarryStateColor";
  static constexpr const char* SQUAD_UNIT_CAPACITY_CONTEXT_KEY = "UnitCapacity";
  static constexpr const char* SQUAD_CAMERA_FOCUS_TARGET_KEY = "CamAnchor";
  // UpdateGraphData writes this key, and it is cleared when the squad cannot be rated, so a view
  // may find it absent.
  static constexpr const char* PlayerGraphKey = "PlayerGraphData";
  // Tap and drag handlers start by looking this key up through MercIdOf; a context for which it is
  // not found is ignored.
  static constexpr const char* MERC_ID_CONTEXT_KEY = "MercID";
  static constexpr const char* MERC_NAME_CONTEXT_KEY = "MercName";
  // shownparts::SquadMemberFace binds its role icon to the same text as a literal, so the two must
  // change together.
  static constexpr const char* MERC_VEHICLE_CLASS_ICON_CONTEXT_KEY = "VehicleRoleIcon";
  static constexpr const char* MERC_VEHICLE_CLASS_NAME_CONTEXT_KEY = "VehicleRoleName";
  static constexpr const char* MERC_PREF_POSITION_CONTEXT_KEY = "PreferredPosition";
  static constexpr const char* MERC_PREF_TARGET_CONTEXT_KEY = "PreferredTarget";
  static constexpr const char* MERC_IS_FRIENDLY_CONTEXT_KEY = "Friendly";
  static constexpr const char* MERC_IS_ENEMY_CONTEXT_KEY = "Enemy";
  static constexpr const char* PLAYER_CAN_EDIT_SQUAD_POSITIONS_KEY = "CanEditSquadPositions";
  static constexpr const char* PLAYER_CAN_VIEW_ENEMY_SQUAD_KEY = "CanSeeEnemies";
  // Read from the context above a drop target to learn which row the portrait was dropped on.
  static constexpr const char* MERC_LANE_POSITION_CONTEXT_KEY = "LanePosition";
  static constexpr const char* MERC_LANE_POSITION_LETTER_CONTEXT_KEY = "LanePositionDisplay";
  static constexpr const char* MERC_LANE_TARGETTED_BY_CONTEXT_KEY = "LaneTargettedBy";
  static constexpr const char* MERC_LANE_TARGETTED_BY_COUNT_CONTEXT_KEY = "LaneTargettedByCount";
  static constexpr const char* MERC_LANE_TARGETTED_BY_ANY_CONTEXT_KEY = "IsLaneTargettedByAny";
  static constexpr const char* ALLEGIANCE_COLOR_CONTEXT_KEY = "AllegianceColor";
  static constexpr const char* ICON_CONTEXT_KEY = "Icon";
  static constexpr const char* LEVEL_CONTEXT_KEY = "Level";
  static constexpr const char* AMOUNT_CONTEXT_KEY = "Amount";
  // shownparts::SquadMemberFace repeats this key and the value "Assigned" as literals, so all of
  // them must stay equal.
  static constexpr const char* MERC_ASSIGNMENT_STATE_KEY = "AssignmentState";
  static constexpr const char* TROOP_ASSIGNMENT_STATE_KEY = "TroopAssignmentState";
  static constexpr const char* ASSIGNED_STATE_CONTEXT_VALUE = "Assigned";
  static constexpr const char* UNASSIGNED_STATE_CONTEXT_VALUE = "NotAssigned";
  static constexpr const char* SELECTED_CONTEXT_KEY = "Selected";
  static constexpr const char* SQUAD_ENTRY_STATE_KEY = "SquadSlotState";
  static constexpr const char* PRESET_CONTEXT_KEY = "Preset";
  static constexpr const char* UNAVAILABLE_CONTEXT_KEY = "Unavailable";
  static constexpr const char* UNIT_DISPLAY_KEY = "Unit";
  static constexpr const char* AVAILABLE_UNITS_CONTEXT_KEY = "AvailableUnit";
  static constexpr const char* UNIT_TIER_CONTEXT_KEY = "Tier";
  static constexpr const char* ASSIGNED_UNITS_CONTEXT_KEY = "AssignedTroopAmount";
  static constexpr const char* MAX_UNITS_CONTEXT_KEY = "MaxTroopAmount";
  static constexpr const char* COST_KEY = "Cost";
  static constexpr const char* DEPLOYMENT_MARCH_TIME = "MarchTime";
  static constexpr const char* BATTLE_DIFFICULTY_CONTEXT_KEY = "BattleDifficulty";
  static constexpr const char* DEPLOY_REASON_KEY = "DeployReason";
  static constexpr const char* DEPLOY_REASON_BATTLE = "Battle";
  static constexpr const char* DEPLOY_REASON_RESCUE = "Rescue";
  static constexpr const char* DEPLOY_REASON_RESOURCE = "Resource";
  static constexpr const char* DEPLOY_REASON_UNSCANNED_ENEMY = "Unscanned";
  static constexpr const char* SQUAD_ENTRY_BUTTONSTATE_DEFAULT_DEFENDER = "DefaultDefender";
  static constexpr const char* SQUAD_ENTRY_BUTTONSTATE_NOT_DEFAULT_DEFENDER = "NotDefaultDefender";
  static constexpr const char* SQUAD_ENTRY_DEFAULT_STATE = "NotEditing";
  static constexpr const char* SQUAD_ENTRY_EDITING_STATE = "Editing";
  static constexpr const char* BUTTON_STATE_KEY = "ButtonState";
  static constexpr const char* BALANCE_BUTTON_STATE_KEY = "AutoTroopsButtonState";
  static constexpr const char* ENABLED_BUTTON_STATENAME = "EnabledButton";
  static constexpr const char* DISABLED_BUTTON_STATENAME = "DisabledButton";
  static constexpr const char* HAS_CONTENT_STATE_KEY = "ContentState";
  static constexpr const char* HAS_CONTENT_STATENAME = "HasContent";
  static constexpr const char* HAS_NO_CONTENT_STATENAME = "HasNoContent";
  static constexpr const char* HAS_LOCKED_CONTENT_STATENAME = "HasLockedContent";
  static constexpr const char* SQUAD_WARNING_SQUAD_LIMIT_REACHED_LOC_ID = "SQUAD_WARNING_SQUAD_LIMIT_REACHED";
  static constexpr const char* WARN_DEPLOYMENT_WARNING_DIFFICULTY = "DEPLOYMENT_WARNING_DIFFICULTY";
  static constexpr const char* ERR_RALLY_IS_FULL = "RALLY_IS_FULL";
  static constexpr const char* ERR_REINFORCEMENTS_ARE_FULL = "REINFORCEMENTS_ARE_FULL";
  static constexpr const char* PRIVILEGE_CUSTOMIZE_POSITIONS = "CustomizeCombatPositions";
};

// The empty scene components the squad screens' layouts carry.
class SquadBrowserUIScree final : public engine::Cloneable<SquadBrowserUIScree> {};
class SquadEditUIScreen final : public engine::Cloneable<SquadEditUIScreen> {};

// AshveldUI<T> is a base that depends on T, so its members are reached through this->, and their
// templates through "->template"; a bare name would not be looked up there. The key names come
// from SquadScreenKeys, which does not depend on T, and need no prefix.
template <class T>
class SquadHandlingUI : public AshveldUI<T>, public SquadScreenKeys {
 public:
  using SquadPtr = std::shared_ptr<mercenary::PlayerSquad>;
  using Roster = mercenary::MercenarySharedDataInternal;

  // Injected.
  std::shared_ptr<library::IMainLoopUtility> MainLoopUtil;
  // The only source of GetRoster. While it is null no mercenary can be converted by id, and squad
  // edits are made without telling a roster.
  std::shared_ptr<mercenary::IMercenaryManager> MercManager;
  std::shared_ptr<library::ITaskRunner> TaskRunner;
  std::shared_ptr<ISharedScriptingManager> ScriptManager;
  // Scene parts.
  engine::Ref<TitleBar> Title;
  // The context that receives the graph values; while it is null the graph methods return without
  // effect.
  engine::Ref<UIModelContextBase> MasterModelContext;
  engine::Ref<StatefulObject> UIScreenStatefulObj;
  // The member has the same name as its type, so the type is written fully qualified. The same
  // holds for the squad picker and the message prompt below.
  engine::Ref<::vyk::quillon::SquadInfoPanel> SquadInfoPanel;
  engine::Ref<SquadPositionViewerPanel> MercPositionPanel;
  engine::Ref<::vyk::quillon::SquadPickerPanel> SquadPickerPanel;
  engine::Ref<MercenaryGridSelectionPanel> MercGridPanel;
  engine::Ref<::vyk::quillon::QuickMessagePrompt> QuickMessagePrompt;

  bool DidInitialize = false;
  // May be null, the roster's own object, or a detached copy. RosterOfEditedSquad tells the last
  // two apart by comparing pointers, so replacing this pointer also changes whether edits reach
  // the roster.
  SquadPtr CombativeSquad;
  // Holds the same objects as the list below. A change made through either pointer is seen in
  // both, but adding, replacing or removing a member has to be done in both.
  std::map<int32_t, SimMercenaryPtr> CombativeSquadSimMembersByID;
  // The graph reads this list, not the map. Its order follows the last conversion rather than the
  // ids.
  std::vector<SimMercenaryPtr> CombativeSquadSimMembersByIDList;

  // The roster record of the mercenary service; null without one.
  std::shared_ptr<Roster> GetRoster() const {
    if (!MercManager || !MercManager->SharedData()) return nullptr;
    // The cast gives null when the record is of another type, so callers need only one null test
    // for a missing service, missing shared data and an unexpected record.
    return std::dynamic_pointer_cast<Roster>(MercManager->SharedData()->Data());
  }

  void OnAssignSquadMemberClicked(UIModelContextBase* pContext) { OnAssignSquadMember(pContext, SquadPosition::Any); }

  // SquadPosition::Any means that no row was chosen, and the squad then picks the mercenary's
  // preferred one. Only CombativeSquad changes here; the simulated members and the graph are left
  // for the caller to bring up to date.
  virtual void OnAssignSquadMember(UIModelContextBase* pContext, SquadPosition pAtPosition = SquadPosition::Any) {
    const auto id = MercIdOf(pContext);
    if (!id || !CombativeSquad) return;
    if (pAtPosition == SquadPosition::Any) {
      CombativeSquad->TryAddMemberAtPreferredPosition(*id, RosterOfEditedSquad(), this->gameData().get());
    } else {
      CombativeSquad->TryAddMemberAtPosition(*id, pAtPosition, RosterOfEditedSquad(), this->gameData().get());
    }
  }

  // Does nothing for a context without an id, which lets drop handlers pass on whatever context
  // they found. The simulated member stays in the map and the list.
  virtual void OnUnassignSquadMember(UIModelContextBase* pContext) {
    const auto id = MercIdOf(pContext);
    if (id && CombativeSquad) CombativeSquad->TryRemoveMember(*id, RosterOfEditedSquad());
  }

  // The move goes through the position viewer, so without that panel nothing moves.
  // ShowMovedMember is the counterpart that carries the resulting row to the other displays.
  virtual void OnMercMovedPosition(int32_t pMercID, SquadPosition pPosition) {
    if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->MoveMercToPosition(pMercID, pPosition, true);
  }

  // After a member moved to another row: its simulated member and its slot on the info panel
  // take the row the edited squad now gives it.
  void ShowMovedMember(int32_t pMercID) {
    // Tested first because the method may be told of a mercenary that is no longer in the squad,
    // whose displays must not change.
    if (!CombativeSquad || !CombativeSquad->HasMember(pMercID)) return;
    SquadPosition row = SquadPosition::Any;
    try {
      row = CombativeSquad->GetMercCurrentPosition(pMercID);
    } catch (const std::out_of_range&) {
      // A member for whom the squad has no row leaves the simulated member and the info panel as
      // they were, instead of writing Any to them.
      return;
    }
    const auto held = CombativeSquadSimMembersByID.find(pMercID);
    // Writing through the shared pointer updates the entry in the list as well, so no second
    // search is needed.
    if (held != CombativeSquadSimMembersByID.end() && held->second) held->second->position = static_cast<int32_t>(row);
    if (::vyk::quillon::SquadInfoPanel* info = SquadInfoPanel.Get()) info->OnMercMovedPosition(pMercID, row);
  }

  virtual void OnSelectMercSlot(UIModelContextBase* pContext) {
    if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->OnSelectedMercSpot(pContext);
  }

  // The mercenary must be in the game data table, but the player's record is optional: without
  // shared roster data the detail window still opens, with a null instance.
  void OnFullDetailsClicked(UIModelContextBase* pContext) {
    const auto id = MercIdOf(pContext);
    const auto table = this->gameData() ? this->gameData()->Mercenaries() : nullptr;
    const data::MercenaryData* row = id && table ? table->GetMercenaryFromId(*id) : nullptr;
    if (row == nullptr || !this->windowUIManager()) return;
    const auto roster = this->dataCenter() ? this->dataCenter()->template GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
    if (IWindowUIStack* stack = this->windowUIManager()->CurrentGameStack()) {
      stack->OpenWindow(std::make_shared<HeroDetailUIData>(row, roster ? roster->GetMercenaryInstance(*id) : nullptr));
    }
  }

  // A portrait dropped on the grid, or on the enemy side's full lane, leaves the squad.
  virtual void PrepareToHandleDragEvents() {
    // The targets keep the callback, and it may run after the window is destroyed. It therefore
    // holds a Ref and resolves it at each drop instead of capturing the raw pointer.
    engine::Ref<SquadHandlingUI> self(this);
    const auto removeDropped = [self](UIDraggableObject* pDropped) {
      SquadHandlingUI* window = self.Get();
      if (window == nullptr || pDropped == nullptr) return;
      // Uses the virtual handler rather than the squad directly, so that a window's own unassign
      // steps also run for drops. A dropped object with no context above it passes null, which the
      // handler here ignores.
      window->OnUnassignSquadMember(ContextAbove(pDropped->gameObject()));
    };
    if (MercenaryGridSelectionPanel* grid = MercGridPanel.Get(); grid != nullptr && grid->DragTarget() != nullptr) {
      // This is set on the present targets only, so the method must run once the grid and the
      // viewer exist; a target that is missing at that moment gets no callback.
      grid->DragTarget()->OverrideSuccessfulDragInto(removeDropped);
    }
    SquadPositionViewerPanel* viewer = MercPositionPanel.Get();
    MercPositionLanesContainer* enemies = viewer != nullptr ? viewer->EnemyPositionLanesContainer.Get() : nullptr;
    MercPositionLane* full = enemies != nullptr ? enemies->FullLane.Get() : nullptr;
    if (full != nullptr && full->DragTarget.Get() != nullptr) full->DragTarget->OverrideSuccessfulDragInto(removeDropped);
  }

  void HandleDraggableUIEntry(UIModelContextBase* pEntry, UIDraggableObject* pDraggable = nullptr) {
    if (pEntry == nullptr) return;
    // Callers may leave the draggable out, and one is then searched for below the entry. An entry
    // without one is left as it is.
    if (pDraggable == nullptr) pDraggable = pEntry->gameObject()->template GetComponentInChildren<UIDraggableObject>(true);
    if (pDraggable != nullptr) SetupDragEventCallbacksForContext(pEntry, pDraggable);
  }

  void SetupDragEventCallbacksForContext(UIModelContextBase* pContext, UIDraggableObject* pDraggable) {
    // The window, the row and the dragged object can each disappear during a drag, for example
    // when a list is refilled. Every callback looks its Refs up again for that reason.
    engine::Ref<SquadHandlingUI> self(this);
    engine::Ref<UIModelContextBase> context(pContext);
    engine::Ref<UIDraggableObject> draggable(pDraggable);
    pDraggable->SetCallbacks(
        [self, context, draggable] {
          if (self.Get() != nullptr && context.Get() != nullptr) self->HandleMercPortraitDrag(context.Get(), draggable.Get());
        },
        [self, context](UIDraggableObjectTarget* pTarget) {
          if (self.Get() != nullptr && context.Get() != nullptr) self->HandleMercPortraitDragEnd(context.Get(), pTarget);
        },
        [self, context] {
          // Unlike the other two callbacks this one passes on a context that may be null, so the
          // handler must not dereference it unchecked.
          if (self.Get() != nullptr) self->HandleMercPortraitDragFail(context.Get());
        });
  }

  void HandleMercPortraitDrag(UIModelContextBase* pContext, UIDraggableObject* pDraggable) {
    const auto id = MercIdOf(pContext);
    if (!id) return;
    if (SquadPositionViewerPanel* viewer = MercPositionPanel.Get()) viewer->HandleMercDragStart(*id, pDraggable);
    engine::GameObject* copy = pDraggable != nullptr ? pDraggable->DraggedObject() : nullptr;
    // With no dragged copy, or no context on or above it, the drag still goes on, but the copy is
    // given no values.
    if (UIModelContextBase* dragged = ContextAbove(copy)) {
      // Written on its own so that the copy has an id even if the source's own blackboard lacks
      // one. The blackboard values follow and win where they hold the same key.
      dragged->SetValue(MERC_ID_CONTEXT_KEY, library::Value(*id));
      library::ValueDictionary values;
      pContext->CopyBlackboardTo(values);
      dragged->SetValues(values);
    }
  }

  // Sorts a drop by privilege, then by membership. With the privilege, a member dropped on a row
  // goes through OnMercMovedPosition and a member dropped elsewhere stays put; a newcomer goes
  // through OnAssignSquadMember. Without it, a member's drop changes nothing.
  virtual void HandleMercPortraitDragEnd(UIModelContextBase* pContext, UIDraggableObjectTarget* pTarget) {
    const auto id = MercIdOf(pContext);
    if (!id || !CombativeSquad) return;
    const bool member = CombativeSquad->HasMember(*id);
    if (HasPositionPrivilege()) {
      // Stays Any when there is no target. A newcomer then falls back to its preferred row,
      // because OnAssignSquadMember treats Any that way.
      SquadPosition position = SquadPosition::Any;
      if (pTarget != nullptr) squads::ReadPosition(ContextAbove(pTarget->gameObject()), MERC_LANE_POSITION_CONTEXT_KEY, position);
      if (member) {
        if (position != SquadPosition::Any) OnMercMovedPosition(*id, position);
      } else {
        OnAssignSquadMember(pContext, position);
      }
    } else if (!member) {
      OnAssignSquadMember(pContext, SquadPosition::Any);
    }
  }

  void HandleMercPortraitDragFail(UIModelContextBase* /*pContext*/) {}

  // The privilege's condition from the privilege table; a missing or empty one is refused.
  bool HasPositionPrivilege() const { return squads::CanCustomizePositions(this->gameData().get(), ScriptManager.get()); }

  // Returns null for a mercenary without a player instance, and callers such as the squad
  // conversion skip it.
  SimMercenaryPtr ConvertToSimMerc(int32_t pMercID) {
    const auto roster = GetRoster();
    const auto instance = roster ? roster->GetMercenaryInstance(pMercID) : nullptr;
    return instance ? ConvertToSimMerc(*instance) : nullptr;
  }

  // A mercenary outside the edited squad is returned as converted. A member also gets back the
  // troops of its earlier simulated version and its row in the squad, since a fresh conversion
  // knows neither of these edits.
  SimMercenaryPtr ConvertToSimMerc(const IPlayerMercenary& pMercenary) {
    if (!this->gameData()) return nullptr;
    auto made = squads::ConvertHeldMercenary(pMercenary, *this->gameData(), this->dataCenter().get());
    if (!made || !CombativeSquad || !CombativeSquad->HasMember(made->mercenaryId)) return made;
    const auto held = CombativeSquadSimMembersByID.find(made->mercenaryId);
    if (held != CombativeSquadSimMembersByID.end() && held->second) {
      const auto units = this->gameData()->Unit();
      // The troops are carried over by tier: the held unit's id is looked up to find its tier, and
      // the held amount is then assigned for that tier. An id the unit table does not know leaves
      // the converted troops in place.
      const data::UnitData* unit = units ? units->GetUnitData(held->second->unit.unitId) : nullptr;
      if (unit != nullptr) made->AssignTroopsOfTier(unit->Tier, held->second->unit.amount, *this->gameData());
    }
    try {
      // A member with no row in the squad keeps the position the conversion gave it.
      made->position = static_cast<int32_t>(CombativeSquad->GetMercCurrentPosition(made->mercenaryId));
    } catch (const std::out_of_range&) {
    }
    return made;
  }

  // Rebuilds the simulated version of each current member, for example after roster data changed.
  // Entries of mercenaries who are not members are not visited, and a member that cannot be
  // converted keeps its previous entry.
  void ConvertAndAssignCombativeSquadAsSimMercs() {
    if (!CombativeSquad) return;
    // The ids are copied first, so the loop does not depend on the squad's own list staying
    // unchanged while members are converted.
    for (int32_t id : std::vector<int32_t>(CombativeSquad->GetMemberMercIDs())) {
      SimMercenaryPtr made = ConvertToSimMerc(id);
      if (!made) continue;
      const auto held = CombativeSquadSimMembersByID.find(id);
      if (held != CombativeSquadSimMembersByID.end()) {
        // Copies the whole earlier unit over what ConvertToSimMerc assigned by tier, so the exact
        // unit and amount survive. It has to happen before the old entry is erased.
        if (held->second) made->unit = held->second->unit;
        // Must precede the map's erase, which invalidates the iterator this line reads. Without it
        // the list would hold the old and the new version, and the graph would count the mercenary
        // twice.
        std::erase(CombativeSquadSimMembersByIDList, held->second);
        CombativeSquadSimMembersByID.erase(held);
      }
      CombativeSquadSimMembersByID[id] = made;
      // Appending restores squad order: with members 7 and 9, a list of old 7, old 9 becomes old
      // 9, new 7 and then new 7, new 9.
      CombativeSquadSimMembersByIDList.push_back(made);
    }
  }

  // Takes a text id, such as ERR_RALLY_IS_FULL, while ShowErrorMessage takes finished text. An id
  // that yields an empty text shows no prompt.
  void ShowStaticErrorMessage(const std::string& pMessageLocID) {
    const std::string text = GameText::Get(pMessageLocID);
    if (!text.empty()) ShowErrorMessage(text);
  }

  void ShowErrorMessage(const std::string& pText) {
    if (::vyk::quillon::QuickMessagePrompt* prompt = QuickMessagePrompt.Get()) prompt->ShowMessage(pText);
  }

  // Draws the squad on its own scale, without a comparison squad. NewDeploymentUI overrides this
  // with an empty body, so calling it there draws nothing.
  virtual void UpdateGraphData() { UpdateGraph(PlayerGraphKey, CombativeSquadSimMembersByIDList, std::nullopt); }

  void UpdateGraph(const std::string& pKey, const std::vector<SimMercenaryPtr>& pSquad,
                   const std::optional<std::vector<SimMercenaryPtr>>& pComparison) {
    UIModelContextBase* master = MasterModelContext.Get();
    if (master == nullptr) return;
    const auto main = GetSimCombatCategory(pSquad);
    if (!main) {
      // Clearing removes the graph of the previous squad. This is also the path taken when game
      // data or the ratio service is missing.
      master->ClearValue(pKey);
      return;
    }
    // A comparison squad that cannot be rated is treated like none at all, so the main squad is
    // still drawn.
    UpdateGraphModelData(*main, pComparison ? GetSimCombatCategory(*pComparison) : std::nullopt, pKey);
  }

  void UpdateGraphModelData(const CombatCategoryPoints& pMain, const std::optional<CombatCategoryPoints>& pComparison,
                            const std::string& pKey) {
    UIModelContextBase* master = MasterModelContext.Get();
    if (master == nullptr) return;
    // The comparison only sets the scale and its own values are not written. With tops of 400 and
    // 1000 the main ratios are taken against 1000, so two graphs drawn against each other share
    // one scale; with 400 and 300 the top stays 400.
    double top = pMain.highestPoints;
    if (pComparison && pComparison->highestPoints > top) top = pComparison->highestPoints;
    const auto packages = this->gameData() ? this->gameData()->DisplayPackages() : nullptr;
    master->SetValue(pKey, library::Value(UIModelViewUtils::ToCategoryRatioList(pMain.Ratios(top), packages.get())));
  }

  // An empty result means "cannot be rated", which is different from a rating of zero points. Null
  // entries are skipped, and the rest are copied because the ratio service takes values rather
  // than pointers.
  std::optional<CombatCategoryPoints> GetSimCombatCategory(const std::vector<SimMercenaryPtr>& pSquad) const {
    if (pSquad.empty() || !this->gameData()) return std::nullopt;
    const auto ratios = library::GameContainer::Resolve<ICombatCategoryRatios>();
    if (!ratios) return std::nullopt;
    std::vector<SimMercenary> mercs;
    for (const auto& merc : pSquad) {
      if (merc) mercs.push_back(*merc);
    }
    return ratios->ListPoints(mercs, *this->gameData());
  }

 protected:
  SquadHandlingUI() = default;
  // Copies the base only. Services, scene parts and the edited squad start at their defaults, so a
  // copied window has to be injected and wired again and does not share the original's squad.
  SquadHandlingUI(const SquadHandlingUI& pOther) : AshveldUI<T>(pOther) {}

  void SelfInject() override {
    // Comes first because the scripting manager read below is resolved by the base.
    AshveldUI<T>::SelfInject();
    // The scripts' shared logic the game window base resolved.
    ScriptManager = this->sharedScriptingManager();
    di::Container* container = library::GameContainer::Container();
    if (container == nullptr) return;
    MainLoopUtil = container->TryResolve<library::IMainLoopUtility>();
    MercManager = container->TryResolve<mercenary::IMercenaryManager>();
    TaskRunner = container->TryResolve<library::ITaskRunner>();
  }

  // The roster to tell of member changes: only when the edited squad is the roster's own object.
  Roster* RosterOfEditedSquad() const {
    const auto roster = GetRoster();
    if (!roster || !CombativeSquad || !roster->HasSquad(CombativeSquad->ID())) return nullptr;
    // Compares objects and not just ids: a copy that kept id 3 is still not the roster's squad 3,
    // so null is returned and the roster hears nothing of edits to the copy.
    return roster->GetSquadByID(CombativeSquad->ID()) == CombativeSquad ? roster.get() : nullptr;
  }

  // The optional keeps "no id found" apart from an id of 0, which is passed on like any other.
  static std::optional<int32_t> MercIdOf(UIModelContextBase* pContext) {
    int32_t id = 0;
    if (pContext == nullptr || !pContext->SearchWithKey(MERC_ID_CONTEXT_KEY, id, true)) return std::nullopt;
    return id;
  }

  // The model context on the object or its nearest parent.
  static UIModelContextBase* ContextAbove(engine::GameObject* pObject) {
    // Starts at the object itself, so its own context wins over a parent's. A null object skips
    // the loop and returns null, which lets callers pass a lookup result unchecked.
    for (engine::Transform* at = pObject != nullptr ? pObject->transform() : nullptr; at != nullptr; at = at->parent()) {
      if (auto* context = at->gameObject()->template GetComponent<UIModelContextBase>()) return context;
    }
    return nullptr;
  }
};

}  // namespace vyk::quillon
