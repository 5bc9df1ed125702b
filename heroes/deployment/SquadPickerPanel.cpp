/*
 * Fills the squad list: one entry per squad, with its figures, emblem and members written into the
 * entry's context. CreateSquads maps the squads onto the UI list and records the contexts by squad
 * id, which is how SetSquad and LockSquads find them later. Power and carry capacity both rest on
 * AssignedMercs, which has the shared scripts assign the held units to simulated members and
 * caches the result. SelfInitialize has to run before the entries are built, because it resolves
 * those scripts; without them the assignment stays empty.
 */
#include "heroes/deployment/SquadPickerPanel.h"

#include <algorithm>
#include <string>

#include "app/runtime/GameContainer.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/UnitGameData.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "heroes/PlayerSquad.h"
#include "heroes/deployment/CloneRefs.h"
#include "heroes/deployment/SquadDisplay.h"
#include "platform/di/Container.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

using library::Value;
using mercenary::PlayerSquad;

// Only the two scene references are taken over. The context map, cached assignments, held units,
// resolved managers and selection start at their defaults, so a clone builds its own.
SquadPickerPanel::SquadPickerPanel(const SquadPickerPanel& pOther)
    : engine::Cloneable<SquadPickerPanel, SquadUIPanel>(pOther), Context(pOther.Context), SquadsArray(pOther.SquadsArray) {
  RemapRefsOnClone(*this, Context, SquadsArray);
}

// Drops the cached assignments, so the next entries ask the scripts again. The held units are kept
// if they were read before.
void SquadPickerPanel::SelfInitialize() {
  SquadContextsByID.clear();
  cachedTroopAssignedSquads.clear();
  di::Container* container = library::GameContainer::Container();
  scriptingManager = container != nullptr ? container->TryResolve<ISharedScriptingManager>() : nullptr;
  mercManager = container != nullptr ? container->TryResolve<IMercenaryManager>() : nullptr;
  // Falls back to the inherited MercManager when there is no container or it has no manager
  // registered.
  if (!mercManager) mercManager = MercManager;
}

// The cached assignments and held units survive, so rebuilding the list for unchanged squads need
// not repeat the assignment.
void SquadPickerPanel::ClearUI() {
  if (UIModelContextBase* context = Context.Get()) context->ClearValues();
  if (UIArray* list = SquadsArray.Get()) list->PurgeData();
  SquadContextsByID.clear();
  CurrentlySelectedEntry = nullptr;
}

void SquadPickerPanel::CreateSquads(const std::vector<SquadPtr>& pSquads) {
  SquadContextsByID.clear();
  UIArray* list = SquadsArray.Get();
  if (list == nullptr) return;
  list->MapData<SquadPtr, UIModelContextBase>(pSquads, [this](UIModelContextBase* pItem, const SquadPtr& pSquad, int32_t pIndex) {
    if (!pSquad) return;
    SetSquadContextData(*pSquad, pItem, pIndex);
    SquadContextsByID[pSquad->ID()] = pItem;
  });
}

std::map<int32_t, int64_t> SquadPickerPanel::GetAvailableUnits() const {
  return squads::HeldUnits(DataCenter.get(), GameData.get());
}

// Members that cannot be converted are skipped, so the result can be shorter than the squad's
// member list.
std::vector<SimMercenary> SquadPickerPanel::GetSimMercsFromSquad(const PlayerSquad& pSquad) {
  std::vector<SimMercenary> mercs;
  const auto roster = Roster();
  if (!roster || !GameData) return mercs;
  for (int32_t id : pSquad.GetMemberMercIDs()) {
    if (auto merc = squads::ConvertHeldMercenary(id, *roster, *GameData, DataCenter.get())) mercs.push_back(*merc);
  }
  return mercs;
}

// The returned reference points into the cache map. It holds until SelfInitialize clears the map,
// and its contents change when the same squad is assigned anew.
const std::vector<SimMercenary>& SquadPickerPanel::AssignedMercs(const PlayerSquad& pSquad) {
  std::vector<std::pair<int32_t, int32_t>> members;
  for (int32_t id : pSquad.GetMemberMercIDs()) {
    // Row -1 stands for a member with no recorded position. It keeps the member in the cache key,
    // so gaining a row later counts as a change.
    int32_t row = -1;
    try {
      row = static_cast<int32_t>(pSquad.GetMercCurrentPosition(id));
    } catch (const std::out_of_range&) {
    }
    members.emplace_back(id, row);
  }
  std::sort(members.begin(), members.end());  // a new order of the same members is no change
  auto& cached = cachedTroopAssignedSquads[pSquad.ID()];
  // An empty result counts as cached only for a squad without members. For a squad with members it
  // means that no assignment came back, so the scripts are asked again on the next call.
  if (cached.members == members && (!cached.assigned.empty() || members.empty())) return cached.assigned;
  // New or changed members: the old assignment (and its members' power) is dropped.
  cached.members = std::move(members);
  cached.assigned.clear();
  // The optional tells units not read yet from units read and found to be none.
  if (!AvailableUnits) AvailableUnits = GetAvailableUnits();
  if (scriptingManager) {
    if (auto assigned = scriptingManager->RequestUnitAssignment(GetSimMercsFromSquad(pSquad), *AvailableUnits)) {
      cached.assigned = std::move(*assigned);
    }
  }
  return cached.assigned;
}

int64_t SquadPickerPanel::GetSquadPotentialPower(const PlayerSquad& pSquad) {
  if (!GameData || !DataCenter) return 0;
  return squads::SquadPower(AssignedMercs(pSquad), *GameData, *DataCenter);
}

int64_t SquadPickerPanel::GetSquadPotentialCarryCapacity(const PlayerSquad& pSquad) {
  if (!GameData) return 0;
  return squads::SquadCarryCapacity(AssignedMercs(pSquad), *GameData, DataCenter.get());
}

void SquadPickerPanel::SetSquadContextData(const PlayerSquad& pSquad, UIModelContextBase* pContext, int32_t pIndex) {
  if (pContext == nullptr) return;
  const auto roster = Roster();
  const auto* internal = dynamic_cast<const mercenary::MercenarySharedDataInternal*>(roster.get());
  // The first figure fills the cache and the second normally reuses it, so a squad costs one
  // assignment. Both may run before the ids are sorted below, because the cache key is sorted
  // separately.
  pContext->SetValue("PlayerArmyPower", Value(GetSquadPotentialPower(pSquad)));
  pContext->SetValue("CarryCapacity", Value(GetSquadPotentialCarryCapacity(pSquad)));
  pContext->SetValue("SquadID", Value(pSquad.ID()));
  pContext->SetValue("SquadIndex", Value(pIndex + 1));
  pContext->SetValue("Editing", Value(false));
  const auto icon = pSquad.GetSquadIconName(GameData.get());
  pContext->SetValue("Icon", icon ? Value(*icon) : Value());
  // Without the internal roster data no entry is marked as the default defender.
  const bool isDefault = internal != nullptr && internal->GetDefaultDefenderSquadID() == pSquad.ID();
  pContext->SetValue("IsDefaultDefender", Value(std::string(isDefault ? "DefaultDefender" : "NotDefaultDefender")));
  // The squad's own member list is put in ascending id order: the squad keeps the order it lists.
  std::vector<int32_t>& ids = pSquad.SquadData()->MemberMercIDs();
  std::sort(ids.begin(), ids.end());
  const auto mercTable = GameData ? GameData->Mercenaries() : nullptr;
  const auto units = GameData ? GameData->Unit() : nullptr;
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  auto members = std::make_shared<library::ValueList>();
  for (int32_t id : ids) {
    auto member = std::make_shared<library::ValueDictionary>();
    member->insert_or_assign("AssignmentState", Value(std::string("Assigned")));
    member->insert_or_assign("Display", Value(squads::MercenaryDisplay(id, GameData.get())));
    const auto instance = roster ? roster->GetMercenaryInstance(id) : nullptr;
    member->insert_or_assign("Level", Value(instance ? instance->Level() : int32_t{0}));
    const data::MercenaryData* row = mercTable ? mercTable->GetMercenaryFromId(id) : nullptr;
    // The record holds its own copy of the table row, whereas the instance below is shared with
    // the roster.
    member->insert_or_assign("Context", row != nullptr ? Value::Record(std::make_shared<data::MercenaryData>(*row)) : Value());
    member->insert_or_assign("ContextInstance",
                             instance ? Value::Record(std::const_pointer_cast<IPlayerMercenary>(instance)) : Value());
    Value vehicleIcon;
    if (row != nullptr && units && packages) {
      // The icon is the one of the tier 1 vehicle of the mercenary's role, whatever vehicle is in
      // use. A failed lookup leaves an empty value.
      try {
        const data::UnitData& vehicle = units->GetVehicleByClassThenTier(row->VehicleRole, 1);
        const auto& contents = packages->GetFromUnitId(vehicle.UnitId).contents;
        if (const auto found = contents.find("ClassIcon"); found != contents.end() && found->second) vehicleIcon = Value(*found->second);
      } catch (const UnitLookupError&) {
      }
    }
    member->insert_or_assign("VehicleRoleIcon", vehicleIcon);
    // Any is the default for a member without a recorded position.
    SquadPosition position = SquadPosition::Any;
    try {
      position = pSquad.GetMercCurrentPosition(id);
    } catch (const std::out_of_range&) {
    }
    static constexpr const char* letters[] = {"F", "M", "R", "A"};
    // The enum value indexes the letters, so 1 gives "M". A value outside 0 to 3 gives "A", a
    // negative one too, since the cast to size_t makes it very large.
    const auto index = static_cast<size_t>(position);
    member->insert_or_assign("LanePositionDisplay", Value(std::string(index < 4 ? letters[index] : "A")));
    member->insert_or_assign("LanePosition", squads::PositionValue(position));
    members->push_back(Value(member));
  }
  pContext->SetValue("Members", Value(members));
}

// Clearing the mark on an entry also forgets the current selection, whichever entry that was.
// Callers therefore clear the current entry before they mark another.
void SquadPickerPanel::SetEntrySelectState(UIModelContextBase* pEntry, bool pIsSelected) {
  if (pEntry == nullptr) return;
  pEntry->SetValue("Editing", Value(std::string(pIsSelected ? "True" : "False")));
  CurrentlySelectedEntry = pIsSelected ? pEntry : nullptr;
}

// A null squad, or one without an entry in the list, leaves no entry marked.
void SquadPickerPanel::SetSquad(const SquadPtr& pSquad) {
  if (UIModelContextBase* current = CurrentlySelectedEntry.Get()) SetEntrySelectState(current, false);
  if (!pSquad) return;
  const auto found = SquadContextsByID.find(pSquad->ID());
  if (found != SquadContextsByID.end()) SetEntrySelectState(found->second.Get(), true);
}

void SquadPickerPanel::OnAssignedMercToSquad(const SimMercenaryPtr&) {
  if (UIModelContextBase* current = CurrentlySelectedEntry.Get()) SetEntrySelectState(current, false);
}

void SquadPickerPanel::OnUnassignedMercToSquad(const SimMercenaryPtr&) {
  if (UIModelContextBase* current = CurrentlySelectedEntry.Get()) SetEntrySelectState(current, false);
}

// SetSquadContextData does not write this key, so refilling a context leaves the state in place.
void SquadPickerPanel::LockSquads() {
  for (const auto& [id, context] : SquadContextsByID) {
    if (context.Get() != nullptr) context->SetValue("AssignmentState", Value(std::string("Unavailable")));
  }
}

}  // namespace vyk::quillon
