/*
 * Turns the roster into grid entries and keeps their state in step with the squad being put
 * together. SelfInitialize empties the bookkeeping, sorts the owned mercenaries and passes their
 * ids to CreateGrid, which splits them by role and gives each list to its UIArray. The arrays call
 * back into MapMercDataToContext, which fills a context and registers it in MercGridContexts.
 * Later updates find their entry through that map, so the grid has to be built before they can
 * reach one. AssignedMercIDs feeds the counter, while UnavailableMercIDs remembers which entries
 * to re-check.
 */
#include "heroes/deployment/MercenaryGridSelectionPanel.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "data/core/IPlayerMercenary.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/MercenariesGameData.h"
#include "heroes/PlayerSquad.h"
#include "heroes/deployment/CloneRefs.h"
#include "heroes/deployment/SquadDisplay.h"
#include "log/Debug.h"
#include "records/Enumerations.h"

namespace vyk::quillon {

using library::Value;

MercenaryGridSelectionPanel::MercenaryGridSelectionPanel(const MercenaryGridSelectionPanel& pOther)
    : engine::Cloneable<MercenaryGridSelectionPanel, SquadUIPanel>(pOther),
      Context(pOther.Context),
      SupportMercsArray(pOther.SupportMercsArray),
      DefenseMercsArray(pOther.DefenseMercsArray),
      SaboteurMercsArray(pOther.SaboteurMercsArray),
      OffenseMercsArray(pOther.OffenseMercsArray),
      dragTarget(pOther.dragTarget) {
  // Ref members copied above are also listed here, so a new Ref member that is copied belongs in
  // both lists. The entry map, the id lists and IsReady are left at their defaults: a clone has no
  // entries until its own SelfInitialize runs.
  RemapRefsOnClone(*this, Context, SupportMercsArray, DefenseMercsArray, SaboteurMercsArray, OffenseMercsArray, dragTarget);
}

void MercenaryGridSelectionPanel::SelfInitialize() {
  // Has to happen before the build: MapMercDataToContext returns early for an id still in this
  // map, so stale ids would leave their new entries unfilled.
  MercGridContexts.clear();
  AssignedMercIDs.clear();
  UnavailableMercIDs.clear();
  std::vector<std::shared_ptr<const IPlayerMercenary>> owned;
  if (const auto roster = Roster()) roster->GetOwnedMercenaries(owned);
  // The sort runs on the whole roster before the split; CreateGrid appends ids in the order
  // received, so each role list inherits it without sorting again.
  std::stable_sort(owned.begin(), owned.end(), [](const auto& a, const auto& b) {
    return MercenariesGameData::LevelSort(*a, *b) < 0;
  });
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue("MaxMercCount", Value(static_cast<int16_t>(mercenary::PlayerSquad::MAX_MEMBER_AMOUNT)));
    context->SetValue("AssignedMercCount", Value(int32_t{0}));
  }
  std::vector<int32_t> ids;
  ids.reserve(owned.size());
  for (const auto& merc : owned) ids.push_back(merc->MercenaryId());
  IsReady = false;
  CreateGrid(ids);
}

void MercenaryGridSelectionPanel::CreateGrid(const std::vector<int32_t>& pMercIds) {
  IsReady = false;
  const auto table = GameData ? GameData->Mercenaries() : nullptr;
  std::vector<int32_t> support, defense, saboteur, offense;
  for (int32_t id : pMercIds) {
    const data::MercenaryData* row = table ? table->GetMercenaryFromId(id) : nullptr;
    if (row == nullptr) {
      // insert(id).second is true just for the first insertion, which limits the warning to one
      // per id. SelfInitialize does not clear the set, so a rebuild stays quiet about ids already
      // reported.
      if (loggedMissingRows.insert(id).second) {
        Debug::LogWarning("", fmt::format("MercenaryGridSelectionPanel: mercenary {} has no table row; it is not listed", id));
      }
      continue;
    }
    // For example, ids 7, 3, 9 with roles heavy, assault, heavy give defense {7, 9} and support
    // {3}.
    switch (static_cast<data::UnitRole>(row->VehicleRole)) {
      case data::UnitRole::VehicleAssault: support.push_back(id); break;
      case data::UnitRole::VehicleHeavy: defense.push_back(id); break;
      case data::UnitRole::VehicleRecon: saboteur.push_back(id); break;
      case data::UnitRole::VehicleStrike: offense.push_back(id); break;
      default: break;
    }
  }
  const auto map = [this](UIArray* pArray, const std::vector<int32_t>& pIds) {
    if (pArray == nullptr) return;
    pArray->MapData<int32_t, UIModelContextBase>(pIds, [this](UIModelContextBase* pItem, const int32_t& pId, int32_t) {
      MapMercDataToContext(pItem, pId);
    });
  };
  map(SupportMercsArray.Get(), support);
  map(DefenseMercsArray.Get(), defense);
  map(SaboteurMercsArray.Get(), saboteur);
  map(OffenseMercsArray.Get(), offense);
  IsReady = true;
}

// Without a roster the entry is still built, with level 0, no squads and the unavailable state. A
// null context returns before anything is registered, so the id can still be mapped by a later
// call.
void MercenaryGridSelectionPanel::MapMercDataToContext(UIModelContextBase* pContext, int32_t pMercData) {
  if (pContext == nullptr || MercGridContexts.contains(pMercData)) return;
  const auto roster = Roster();
  const auto instance = roster ? roster->GetMercenaryInstance(pMercData) : nullptr;
  library::ValueDictionary values;
  values.insert_or_assign("Display", Value(squads::MercenaryDisplay(pMercData, GameData.get())));
  values.insert_or_assign("MercID", Value(pMercData));
  values.insert_or_assign("Level", Value(instance ? instance->Level() : int32_t{0}));
  // The id is appended to make the tags unique per entry: mercenary 12 gets
  // "UnavailableScriptingTagID12".
  values.insert_or_assign("UnavailableScriptingTagID", Value("UnavailableScriptingTagID" + std::to_string(pMercData)));
  values.insert_or_assign("AssignedScriptingTagID", Value("AssignedScriptingTagID" + std::to_string(pMercData)));
  values.insert_or_assign("UnassignedScriptingTagID", Value("UnassignedScriptingTagID" + std::to_string(pMercData)));
  std::vector<std::shared_ptr<const IPlayerSquad>> holding;
  if (roster) roster->GetSquadsOfMerc(pMercData, holding);
  auto icons = std::make_shared<library::ValueList>();
  std::optional<std::string> single;
  for (const auto& squad : holding) {
    auto entry = std::make_shared<library::ValueDictionary>();
    const auto icon = squad->GetSquadIconName(GameData.get());
    // A squad without an icon adds an empty value instead of being left out, so SquadIcons keeps
    // one element per squad and its length matches BelongsToSquadsAmount.
    entry->insert_or_assign("Icon", icon ? Value(*icon) : Value());
    icons->push_back(Value(entry));
    // Overwritten on each pass, so it ends as the last squad's icon. It is read below just when
    // count is 1, where the last squad is also the sole one. With two squads, both Belongs flags
    // are true, the amount is 2 and SquadIcon is not written.
    single = icon;
  }
  const auto count = static_cast<int32_t>(holding.size());
  values.insert_or_assign("BelongsToASquad", Value(count > 0));
  values.insert_or_assign("BelongsToMultipleSquads", Value(count > 1));
  values.insert_or_assign("BelongsToSquadsAmount", Value(count));
  values.insert_or_assign("SquadIcons", Value(icons));
  if (count == 1) values.insert_or_assign("SquadIcon", single ? Value(*single) : Value());
  pContext->SetValues(values);
  // Registration comes before SetMercAvailabilityState, which looks the context up by id and would
  // otherwise return without writing a state. The event is raised last, so listeners receive a
  // context that already has its values and its state.
  MercGridContexts[pMercData] = pContext;
  SetMercAvailabilityState(pMercData);
  FireOnDidCreateNewUIEntry(pContext, nullptr);
}

// Derives the state from the roster alone and never writes "Assigned", so calling it for a squad
// member takes that mark away; OnUnassignedMercToSquad relies on this. A missing roster counts as
// busy. The id is added to UnavailableMercIDs at most once, so repeated checks do not grow the
// list.
void MercenaryGridSelectionPanel::SetMercAvailabilityState(int32_t pMercID) {
  const auto found = MercGridContexts.find(pMercID);
  if (found == MercGridContexts.end() || found->second.Get() == nullptr) return;
  const auto roster = Roster();
  if (!roster || roster->IsMercBusy(pMercID)) {
    found->second->SetValue("AssignmentState", Value(std::string(UNAVAILABLE)));
    if (std::find(UnavailableMercIDs.begin(), UnavailableMercIDs.end(), pMercID) == UnavailableMercIDs.end()) {
      UnavailableMercIDs.push_back(pMercID);
    }
  } else {
    found->second->SetValue("AssignmentState", Value(std::string(NOT_ASSIGNED)));
    std::erase(UnavailableMercIDs, pMercID);
  }
}

void MercenaryGridSelectionPanel::WriteAssignedCount() {
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue("AssignedMercCount", Value(static_cast<int32_t>(AssignedMercIDs.size())));
  }
}

void MercenaryGridSelectionPanel::OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (pMerc) {
    const auto found = MercGridContexts.find(pMerc->mercenaryId);
    if (found != MercGridContexts.end() && found->second.Get() != nullptr) {
      found->second->SetValue("AssignmentState", Value(std::string(ASSIGNED)));
      AssignedMercIDs.push_back(pMerc->mercenaryId);
    }
  }
  WriteAssignedCount();
}

void MercenaryGridSelectionPanel::OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (pMerc) OnUnassignedMercToSquad(pMerc->mercenaryId);
}

void MercenaryGridSelectionPanel::OnUnassignedMercToSquad(int32_t pMercID) {
  // Asks the roster again instead of writing "NotAssigned" directly, so a mercenary that has
  // become busy in the meantime turns unavailable when it leaves the squad.
  SetMercAvailabilityState(pMercID);
  const auto found = std::find(AssignedMercIDs.begin(), AssignedMercIDs.end(), pMercID);
  if (found != AssignedMercIDs.end()) AssignedMercIDs.erase(found);
  WriteAssignedCount();
}

void MercenaryGridSelectionPanel::ClearUI() {
  // Works on a copy because OnUnassignedMercToSquad erases from AssignedMercIDs, which would
  // invalidate the iterators of this loop.
  const std::vector<int32_t> assigned = AssignedMercIDs;
  for (auto it = assigned.rbegin(); it != assigned.rend(); ++it) OnUnassignedMercToSquad(*it);
}

void MercenaryGridSelectionPanel::SetSquad(const std::vector<SimMercenaryPtr>& pSquad) {
  // The old members are released first; otherwise they would keep their mark and still be counted
  // along with the new squad.
  ClearUI();
  for (const auto& merc : pSquad) OnAssignedMercToSquad(merc);
}

// Replaces the limit written by SelfInitialize, which puts MAX_MEMBER_AMOUNT back on its next run.
void MercenaryGridSelectionPanel::SetMission(int32_t pSpotCount) {
  if (UIModelContextBase* context = Context.Get()) context->SetValue("MaxMercCount", Value(pSpotCount));
}

// Refreshes levels in place, reading them from pData and not from Roster(). Entries keep their
// position even if the new levels would sort differently; the order changes when the grid is
// rebuilt.
void MercenaryGridSelectionPanel::OnMercDataChanged(const std::shared_ptr<MercenarySharedData>& pData) {
  if (!pData) return;
  for (const auto& [id, context] : MercGridContexts) {
    if (context.Get() == nullptr) continue;
    const auto instance = pData->GetMercenaryInstance(id);
    context->SetValue("Level", Value(instance ? instance->Level() : int32_t{0}));
  }
}

void MercenaryGridSelectionPanel::UpdateAvailableMercs() {
  // Copied because SetMercAvailabilityState erases ids that are free again. Those still busy stay
  // in the list.
  const std::vector<int32_t> unavailable = UnavailableMercIDs;
  for (auto it = unavailable.rbegin(); it != unavailable.rend(); ++it) SetMercAvailabilityState(*it);
}

}  // namespace vyk::quillon
