/*
 * Shows a squad in a row of slot contexts and keeps a map from mercenary id to slot in step with
 * it. Slots fill from the front and close up when a member leaves, so the number of filled slots
 * is also the index of the next free one. The management panel keeps a geared copy of the members
 * it can find in the roster and, after a change, asks the shared scripts to spread the available
 * units over them, which gives the power and capacity shown. The deployment panel moves the
 * selection on to the next free slot instead.
 */
#include "heroes/deployment/SquadInfoPanel.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "binding/converters/ModelContextExtensions.h"
#include "platform/di/Container.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "heroes/deployment/CloneRefs.h"
#include "heroes/deployment/SquadDisplay.h"
#include "heroes/deployment/SquadIconSelectionWidget.h"
#include "platform/engine/GameObject.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* ASSIGNMENT_STATE = "AssignmentState";

void WriteDisplay(UIModelContextBase& pSlot, SimMercenary& pMerc, const IGameData* pGameData,
                  library::IDataCenter* pDataCenter) {
  // Without a display the slot's values stay as they are; FillSlot still marks the slot as
  // assigned.
  if (const auto display = ModelContextExtensions::ToModelContext(pMerc, pGameData, pDataCenter, nullptr, false)) {
    pSlot.SetValues(*display);
  }
}

}  // namespace

SquadInfoPanel::SquadInfoPanel(const SquadInfoPanel& pOther)
    : engine::Cloneable<SquadInfoPanel, SquadUIPanel>(pOther),
      SquadInfoContext(pOther.SquadInfoContext),
      SquadContexts(pOther.SquadContexts) {
  RemapRefsOnClone(*this, SquadInfoContext, SquadContexts);
}

void SquadInfoPanel::SelfInitialize() {
  // A reference that is already set wins; the context on the panel's own object is the fallback.
  if (SquadInfoContext.Get() == nullptr) SquadInfoContext = gameObject()->GetComponent<UIModelContextBase>();
  PopulatedContextsByMercID.clear();
  for (const auto& slot : SquadContexts) {
    if (slot.Get() != nullptr) slot->SetValue(ASSIGNMENT_STATE, Value(std::string("NotAssigned")));
  }
}

// Puts the mercenary into the first free slot. False means that nothing changed: no mercenary, one
// already shown, no slot left or a null slot. The management panel relies on this answer before it
// updates its own copy.
bool SquadInfoPanel::FillSlot(const SimMercenaryPtr& pMerc) {
  if (!pMerc || PopulatedContextsByMercID.contains(pMerc->mercenaryId)) return false;
  const auto index = static_cast<size_t>(FilledCount());
  if (index >= SquadContexts.size() || SquadContexts[index].Get() == nullptr) return false;
  UIModelContextBase* slot = SquadContexts[index].Get();
  WriteDisplay(*slot, *pMerc, GameData.get(), DataCenter.get());
  slot->SetValue(ASSIGNMENT_STATE, Value(std::string("Assigned")));
  // The id marks a slot as taken: SelectFirstEmptySlot looks for a slot without it, and the shift
  // after a removal uses it to correct the map.
  slot->SetValue("MercID", Value(pMerc->mercenaryId));
  PopulatedContextsByMercID[pMerc->mercenaryId] = slot;
  return true;
}

void SquadInfoPanel::OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) { FillSlot(pMerc); }

// Removes the member and moves the later ones one slot forward, so that no gap is left and the
// next FillSlot finds a free slot at the filled count. With A, B, C and an empty fourth slot,
// removing B puts C in the second slot, copies the empty fourth into the third and clears the
// fourth.
void SquadInfoPanel::OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (!pMerc) return;
  const auto found = PopulatedContextsByMercID.find(pMerc->mercenaryId);
  if (found == PopulatedContextsByMercID.end()) return;
  // Looked up before the erase below, which invalidates the iterator this search reads from.
  const auto at = std::find_if(SquadContexts.begin(), SquadContexts.end(),
                               [&](const auto& pSlot) { return pSlot.Get() == found->second.Get(); });
  PopulatedContextsByMercID.erase(found);
  if (at == SquadContexts.end()) return;
  const auto k = static_cast<size_t>(at - SquadContexts.begin());
  const auto clear = [](UIModelContextBase* pSlot) {
    pSlot->ClearValues();
    pSlot->SetValue(ASSIGNMENT_STATE, Value(std::string("NotAssigned")));
  };
  // Cleared up front, because the loop passes over a pair with a null slot and would leave the old
  // member on show.
  if (UIModelContextBase* slot = SquadContexts[k].Get()) clear(slot);
  // Runs from front to back, so each slot is copied forward before it is overwritten itself.
  for (size_t i = k; i + 1 < SquadContexts.size(); ++i) {
    UIModelContextBase* slot = SquadContexts[i].Get();
    UIModelContextBase* next = SquadContexts[i + 1].Get();
    if (slot == nullptr || next == nullptr) continue;
    library::ValueDictionary moved;
    next->CopyBlackboardTo(moved);
    // Values the next slot does not have would otherwise linger from the previous member.
    slot->ClearValues();
    slot->SetValues(moved);
    int32_t id = 0;
    // The member now lives in another context, so the map must follow, or later updates would go
    // to the slot it left. An empty slot has no id and adds nothing to the map.
    if (next->SearchWithKey("MercID", id, false)) PopulatedContextsByMercID[id] = slot;
  }
  if (!SquadContexts.empty()) {
    // Its values have just been copied one slot forward; left alone, the last member would show
    // twice.
    if (UIModelContextBase* last = SquadContexts.back().Get()) clear(last);
  }
}

void SquadInfoPanel::SetSquad(const std::vector<SimMercenaryPtr>& pSquad) {
  ClearUI();
  // Slots follow the order of the list. Null entries, repeated mercenaries and members beyond the
  // last slot are dropped by FillSlot.
  for (const auto& merc : pSquad) OnAssignedMercToSquad(merc);
}

void SquadInfoPanel::ClearUI() {
  for (const auto& slot : SquadContexts) {
    if (slot.Get() == nullptr) continue;
    slot->ClearValues();
    slot->SetValue(ASSIGNMENT_STATE, Value(std::string("NotAssigned")));
  }
  // Has to go together with the slots' values: a mercenary still in the map would be refused by
  // FillSlot as already shown.
  PopulatedContextsByMercID.clear();
}

bool SquadInfoPanel::RequestMercAssignment(int32_t /*pMercID*/) const {
  // Tells whether there is room, not whether the mercenary is already in the squad; FillSlot
  // refuses a duplicate.
  return FilledCount() < static_cast<int32_t>(SquadContexts.size());
}

// The clicked slot is ignored, since a new member goes into the first free one whichever was
// clicked.
void SquadInfoPanel::OnSelectMercSlot(UIModelContextBase* /*pContext*/) { SelectFirstEmptySlot(); }

void SquadInfoPanel::OnSelectTroopSlot(UIModelContextBase* pContext) { OnSelectMercSlot(pContext); }

void SquadInfoPanel::SelectSlot(UIModelContextBase* pContext) {
  // The old mark goes before the new one is set, so selecting the same slot twice leaves it
  // selected. A null context just clears the selection.
  if (UIModelContextBase* selected = SelectedContext.Get()) selected->SetValue("Selected", Value(false));
  if (pContext != nullptr) pContext->SetValue("Selected", Value(true));
  SelectedContext = pContext;
}

void SquadInfoPanel::ResetSelection() {
  if (UIModelContextBase* selected = SelectedContext.Get()) selected->SetValue("Selected", Value(false));
  SelectedContext = nullptr;
}

void SquadInfoPanel::SelectFirstEmptySlot() {
  ResetSelection();
  for (const auto& slot : SquadContexts) {
    int32_t id = 0;
    // The search is not recursive: a "MercID" in a parent context would make an empty slot look
    // taken. With no empty slot, the selection stays cleared.
    if (slot.Get() != nullptr && !slot->SearchWithKey("MercID", id, false)) {
      SelectSlot(slot.Get());
      return;
    }
  }
}

void SquadInfoPanel::UpdatePlayerArmyPowerDisplay(int64_t pPower) {
  if (UIModelContextBase* info = SquadInfoContext.Get()) info->SetValue("PlayerArmyPower", Value(GameText::GetAmountStringOf(pPower)));
}

void SquadInfoPanel::UpdateTroopVisualization(const std::map<int32_t, SimMercenaryPtr>& pMercs) {
  for (const auto& [id, merc] : pMercs) UpdateTroopVisualizationForMerc(merc);
}

// Rewrites the troop values alone and leaves the rest of the slot as it is; a mercenary that has
// no slot is passed over.
void SquadInfoPanel::UpdateTroopVisualizationForMerc(const SimMercenaryPtr& pMerc) {
  if (!pMerc) return;
  const auto found = PopulatedContextsByMercID.find(pMerc->mercenaryId);
  if (found == PopulatedContextsByMercID.end() || found->second.Get() == nullptr) return;
  UIModelContextBase* slot = found->second.Get();
  const auto table = GameData ? GameData->Mercenaries() : nullptr;
  slot->SetValue("TroopAmount", Value(pMerc->unit.amount));
  slot->SetValue("TroopCapacity", Value(table ? table->GetMaxUnitCapacityForMercenary(pMerc->mercenaryId, pMerc->level) : int64_t{0}));
  slot->SetValue("TroopDisplay", Value(squads::UnitDisplay(pMerc->unit.unitId, GameData.get())));
  slot->SetValue("TroopAssignmentState", Value(std::string(pMerc->unit.amount > 0 ? "Assigned" : "Unavailable")));
}

void SquadInfoPanel::OnMercMovedPosition(int32_t pMercID, SquadPosition pPosition) {
  const auto found = PopulatedContextsByMercID.find(pMercID);
  if (found == PopulatedContextsByMercID.end() || found->second.Get() == nullptr) return;
  // The two enumerations are converted by number, so their rows must be numbered alike.
  found->second->SetValue("position", Value(ModelContextExtensions::ToModelContext(static_cast<::vyk::quillon::HeroArmyPosition>(static_cast<int32_t>(pPosition)))));
}

// With pAlsoUnfilled the entries come in slot order, otherwise in the order of the map. Either way
// an entry can be null, so callers must check before use.
std::vector<UIModelContextBase*> SquadInfoPanel::GetAllSquadMemberEntries(bool pAlsoUnfilled) const {
  std::vector<UIModelContextBase*> entries;
  if (pAlsoUnfilled) {
    for (const auto& slot : SquadContexts) entries.push_back(slot.Get());
  } else {
    for (const auto& [id, slot] : PopulatedContextsByMercID) entries.push_back(slot.Get());
  }
  return entries;
}

// ---- the squad management panel ----

SquadManagementInfoPanel::SquadManagementInfoPanel(const SquadManagementInfoPanel& pOther)
    : engine::Cloneable<SquadManagementInfoPanel, SquadInfoPanel>(pOther), IconSelectionWidget(pOther.IconSelectionWidget) {
  RemapRefsOnClone(*this, IconSelectionWidget);
}

void SquadManagementInfoPanel::SelfInitialize() {
  di::Container* container = library::GameContainer::Container();
  // Without a container there are no scripts, and UpdateSquadPotentialStats then shows totals of
  // 0.
  scriptingManager = container != nullptr ? container->TryResolve<ISharedScriptingManager>() : nullptr;
  CurrentSquad.clear();
  SquadInfoPanel::SelfInitialize();
}

void SquadManagementInfoPanel::EquipGear(SimMercenary& pMerc) const {
  const auto roster = Roster();
  const auto instance = roster ? roster->GetMercenaryInstance(pMerc.mercenaryId) : nullptr;
  const auto gear = DataCenter ? DataCenter->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  if (instance && gear && GameData) pMerc.EquipAllGear(*instance, *GameData, *gear);
}

void SquadManagementInfoPanel::OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (!pMerc || PopulatedContextsByMercID.contains(pMerc->mercenaryId)) return;
  if (!FillSlot(pMerc)) return;
  const auto roster = Roster();
  if (roster && GameData) {
    // A separate mercenary built from the roster, so the calculation of potential power does not
    // alter the caller's object. One the player does not hold keeps its slot but adds nothing to
    // the totals.
    if (auto own = squads::ConvertHeldMercenary(pMerc->mercenaryId, *roster, *GameData, DataCenter.get())) {
      CurrentSquad[pMerc->mercenaryId] = own;
    }
  }
  UpdateSquadPotentialStats();
}

void SquadManagementInfoPanel::OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) {
  // The slots and their map must be closed up first, so that the new power figures land in the
  // slots the members now occupy.
  SquadInfoPanel::OnUnassignedMercToSquad(pMerc);
  if (pMerc) CurrentSquad.erase(pMerc->mercenaryId);
  UpdateSquadPotentialStats();
}

void SquadManagementInfoPanel::SetSquad(const std::vector<SimMercenaryPtr>& pSquad) {
  CurrentSquad.clear();
  SquadInfoPanel::SetSquad(pSquad);
  for (const auto& merc : pSquad) {
    // Equips the caller's own objects; the copies in CurrentSquad already got their gear from
    // ConvertHeldMercenary.
    if (merc) EquipGear(*merc);
  }
}

void SquadManagementInfoPanel::SetSquad(const std::shared_ptr<IPlayerSquad>& pSquad,
                                        const std::vector<SimMercenaryPtr>& pMembers) {
  squadMaxPower = 0;
  SetSquad(pMembers);
  // Computes the totals from the complete squad, also when the member list is empty.
  UpdateSquadPotentialStats();
  if (SquadIconSelectionWidget* widget = IconSelectionWidget.Get()) widget->Setup(pSquad);
}

std::map<int32_t, int64_t> SquadManagementInfoPanel::GetAvailableUnits() const {
  return squads::HeldUnits(DataCenter.get(), GameData.get());
}

// Works out what the squad could reach, not what it has at present. With no scripts, no
// assignment, no game data or no data centre, the totals are written as 0 and the slots keep the
// power text they had.
void SquadManagementInfoPanel::UpdateSquadPotentialStats() {
  // The inventory is read on first use and then kept, so later changes to it do not show here
  // until AvailableUnits is emptied.
  if (!AvailableUnits) AvailableUnits = GetAvailableUnits();
  squadMaxPower = 0;
  squadMaxCapacity = 0;
  std::optional<std::vector<SimMercenary>> assigned;
  if (scriptingManager) {
    std::vector<SimMercenary> members;
    // Copies are handed over, so the unit assignment leaves CurrentSquad itself unchanged.
    for (const auto& [id, merc] : CurrentSquad) members.push_back(*merc);
    assigned = scriptingManager->RequestUnitAssignment(members, *AvailableUnits);
  }
  const auto table = GameData ? GameData->Mercenaries() : nullptr;
  if (assigned && GameData && DataCenter) {
    for (const SimMercenary& merc : *assigned) {
      const auto power = squads::MemberPowerPoints(merc, *GameData, *DataCenter);
      // Capacity is taken at the most units the mercenary can lead at its level, whereas the power
      // above comes from the units the scripts assigned.
      const int64_t maxUnits = table ? table->GetMaxUnitCapacityForMercenary(merc.mercenaryId, merc.level) : 0;
      squadMaxCapacity += GameUtil::GetUnitCarryCapacity(merc.unit.unitId, maxUnits, GameData.get(), DataCenter.get());
      if (power) squadMaxPower += static_cast<double>(*power);
      const auto slot = PopulatedContextsByMercID.find(merc.mercenaryId);
      if (slot != PopulatedContextsByMercID.end() && slot->second.Get() != nullptr) {
        // A member whose power cannot be computed shows an empty text and is left out of the sum,
        // but its capacity still counts. With powers of 1200 and none, the total is 1200.
        slot->second->SetValue("PlayerArmyPower", Value(power ? GameText::GetAmountStringOf(*power) : std::string()));
      }
    }
  }
  if (UIModelContextBase* info = SquadInfoContext.Get()) {
    info->SetValue("PlayerArmyPower", Value(GameText::GetAmountStringOf(squadMaxPower)));
    info->SetValue("CarryCapacity", Value(GameText::GetAmountStringOf(squadMaxCapacity)));
  }
}

void SquadManagementInfoPanel::ClearUI() {
  squadMaxPower = 0;
  squadMaxCapacity = 0;
  if (UIModelContextBase* info = SquadInfoContext.Get()) {
    info->SetValue("PlayerArmyPower", Value(GameText::GetAmountStringOf(0.0)));
    info->SetValue("CarryCapacity", Value(GameText::GetAmountStringOf(int64_t{0})));
  }
  // Emptied along with the slots, so that the next calculation does not count members no longer
  // shown.
  CurrentSquad.clear();
  SquadInfoPanel::ClearUI();
}

void SquadManagementInfoPanel::OnDidFetchSquads(const std::vector<std::shared_ptr<IPlayerSquad>>& pSquads) {
  // Hands over the list and nothing more; the widget marks its options at its next Setup or when
  // it opens.
  if (SquadIconSelectionWidget* widget = IconSelectionWidget.Get()) widget->SetLockedSquadIcons(pSquads);
}

// ---- the deployment panel ----

void SquadDeploymentInfoPanel::OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) {
  SquadInfoPanel::OnAssignedMercToSquad(pMerc);
  // Moves an existing selection on and does not start one. When the last slot has been filled,
  // SelectFirstEmptySlot returns at once and the selection stays where it was.
  if (SelectedContext.Get() != nullptr) SelectFirstEmptySlot();
}

void SquadDeploymentInfoPanel::OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) {
  // Comes before the slots shift, because "Selected" is one of a slot's values and would be copied
  // along to its neighbour.
  ResetSelection();
  SquadInfoPanel::OnUnassignedMercToSquad(pMerc);
  SelectFirstEmptySlot();
}

bool SquadDeploymentInfoPanel::RequestMercAssignment(int32_t /*pMercID*/) const {
  // The limit is AvailableEntriesCount, not the number of slot contexts as in the base panel.
  return FilledCount() < AvailableEntriesCount;
}

void SquadDeploymentInfoPanel::SelectFirstEmptySlot() {
  const int32_t filled = FilledCount();
  if (filled >= static_cast<int32_t>(SquadContexts.size())) return;
  // The filled count can serve as the index because slots fill from the front without gaps.
  SelectSlot(SquadContexts[static_cast<size_t>(filled)].Get());
}

// Shows a capacity the caller has computed; unlike the management panel, this one does no
// calculation of its own.
void SquadDeploymentInfoPanel::UpdateCarryCapacity(int64_t pCapacity) {
  if (UIModelContextBase* info = SquadInfoContext.Get()) info->SetValue("CarryCapacity", Value(GameText::GetAmountStringOf(pCapacity)));
}

}  // namespace vyk::quillon
