/*
 * Shows the fixed loadouts of a bounty mission in the squad panel and tracks which mercenary fills
 * which slot. SetMission builds BountyMissionSlots in step with SquadContexts, so element i of one
 * belongs to element i of the other, and GetPresetSlotOfEntry finds a context's loadout by that
 * index. Assigning writes a mercenary into the selected context and records it in
 * PopulatedContextsByMercID; removal, update and lookup by mercenary start from that map.
 * SetPresetLoadoutContext writes the preset back when a slot is emptied. Before a mission is set
 * no context has a preset slot, so that method does nothing.
 */
#include "heroes/deployment/BountyMissionInfoPanel.h"

#include <string>

#include "binding/converters/ModelContextExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/UnitGameData.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* ASSIGNMENT_STATE = "AssignmentState";
constexpr const char* PRESET = "Preset";
constexpr const char* ASSIGNED = "Assigned";
constexpr const char* UNAVAILABLE = "Unavailable";
constexpr const char* MERC_ID = "MercID";

}  // namespace

// Gives 5 before a mission is set or when it left no slots; otherwise the number of paired slots,
// which can be lower than the number of loadouts.
int32_t BountyMissionInfoPanel::AvailableEntriesCount() const {
  if (BountyMissionSlots && !BountyMissionSlots->empty()) return static_cast<int32_t>(BountyMissionSlots->size());
  return DEFAULT_ENTRIES;
}

void BountyMissionInfoPanel::SetMission(const std::vector<MissionTroopSpot>& pLoadouts) {
  BountyMissionSlots.emplace();
  std::vector<engine::Ref<UIModelContextBase>> kept;
  for (size_t i = 0; i < SquadContexts.size(); ++i) {
    UIModelContextBase* context = SquadContexts[i].Get();
    // With five contexts and three loadouts, contexts 0 to 2 stay, while 3 and 4 are marked and
    // dropped. Loadouts beyond the last context get no slot.
    if (i >= pLoadouts.size()) {
      if (context != nullptr) context->SetValue(ASSIGNMENT_STATE, Value(std::string(UNAVAILABLE)));
      continue;
    }
    const auto& loadout = pLoadouts[i];
    // Pushed together with the context below, which keeps both lists aligned. A loadout without
    // data gets tier 0.
    BountyMissionSlots->push_back(std::make_shared<PresetSlot>(loadout.data ? loadout.data->Tier : 0, loadout.number));
    kept.push_back(SquadContexts[i]);
  }
  SquadContexts = std::move(kept);
  for (const auto& context : SquadContexts) SetPresetLoadoutContext(context.Get());
}

std::shared_ptr<PresetSlot> BountyMissionInfoPanel::GetPresetSlotOfEntry(UIModelContextBase* pEntry) const {
  if (!BountyMissionSlots || pEntry == nullptr) return nullptr;
  for (size_t i = 0; i < SquadContexts.size() && i < BountyMissionSlots->size(); ++i) {
    if (SquadContexts[i].Get() == pEntry) return (*BountyMissionSlots)[i];
  }
  return nullptr;
}

void BountyMissionInfoPanel::SetPresetLoadoutContext(UIModelContextBase* pEntry) {
  const auto slot = GetPresetSlotOfEntry(pEntry);
  if (!slot || pEntry == nullptr) return;
  auto unit = std::make_shared<library::ValueDictionary>();
  unit->insert_or_assign("MaxTroopAmount", Value(slot->PresetTroopAmount));
  unit->insert_or_assign("AssignedTroopAmount", Value(slot->PresetTroopAmount));
  unit->insert_or_assign("Tier", Value(slot->PresetTroopTier));
  std::string rarity;
  const auto units = GameData ? GameData->Unit() : nullptr;
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  if (units && packages) {
    try {
      const data::UnitData& vehicle = units->GetVehicleByClassThenTier(ASSAULT_ROLE, slot->PresetTroopTier);
      rarity = packages->GetFromUnitId(vehicle.UnitId).Get("RarityColor", "");
    } catch (const std::exception&) {
      // No assault vehicle of that tier: the slot shows no colour.
    }
  }
  unit->insert_or_assign("RarityColor", Value(rarity));
  pEntry->SetValue("AvailableUnit", Value(unit));
  // A context that holds a mercenary keeps its state, so setting the mission after the squad does
  // not turn "Assigned" back into "Preset". A caller that empties a slot therefore takes it out of
  // the map first.
  bool populated = false;
  for (const auto& [id, context] : PopulatedContextsByMercID) populated = populated || context.Get() == pEntry;
  if (!populated) pEntry->SetValue(ASSIGNMENT_STATE, Value(std::string(PRESET)));
}

void BountyMissionInfoPanel::OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (!pMerc) return;
  if (SelectedContext.Get() == nullptr) SelectFirstEmptySlot();
  UIModelContextBase* selected = SelectedContext.Get();
  // The selection is still null when no free slot was found. A mercenary already in the map is
  // ignored, so it cannot take a second slot.
  if (selected == nullptr || PopulatedContextsByMercID.contains(pMerc->mercenaryId)) return;
  selected->SetValues(ModelContextExtensions::ToModelContext(*pMerc, GameData.get(), DataCenter.get(), nullptr, false));
  // State and id are written after the mercenary's own values, so those cannot replace them.
  selected->SetValue(ASSIGNMENT_STATE, Value(std::string(ASSIGNED)));
  selected->SetValue(MERC_ID, Value(pMerc->mercenaryId));
  PopulatedContextsByMercID[pMerc->mercenaryId] = selected;
  SelectFirstEmptySlot();
}

void BountyMissionInfoPanel::OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (!pMerc) return;
  const auto found = PopulatedContextsByMercID.find(pMerc->mercenaryId);
  if (found == PopulatedContextsByMercID.end()) return;
  // Read before the erase, which invalidates the iterator. The entry goes even if its context no
  // longer exists.
  UIModelContextBase* context = found->second.Get();
  PopulatedContextsByMercID.erase(found);
  if (context == nullptr) return;
  context->ClearValues();
  // Written here as well because SetPresetLoadoutContext returns early for a context without a
  // preset slot.
  context->SetValue(ASSIGNMENT_STATE, Value(std::string(PRESET)));
  SetPresetLoadoutContext(context);
  // Selects the freed slot, so the next assignment goes there.
  OnSelectMercSlot(context);
}

void BountyMissionInfoPanel::OnSelectMercSlot(UIModelContextBase* pContext) { SelectSlot(pContext); }

void BountyMissionInfoPanel::SetSquad(const std::vector<SimMercenaryPtr>& pSquad) {
  SquadInfoPanel::SetSquad(pSquad);
  ResetSelection();
}

void BountyMissionInfoPanel::ClearUI() {
  // As the base panel: every value goes, so the next squad fills the slots from the first; then
  // each slot shows its preset again.
  for (const auto& slot : SquadContexts) {
    if (UIModelContextBase* context = slot.Get()) {
      context->ClearValues();
      context->SetValue(ASSIGNMENT_STATE, Value(std::string(PRESET)));
    }
  }
  // Emptied before the presets are written, so that no slot still counts as populated.
  PopulatedContextsByMercID.clear();
  for (const auto& slot : SquadContexts) SetPresetLoadoutContext(slot.Get());
}

bool BountyMissionInfoPanel::RequestMercAssignment(int32_t pIndex) const {
  if (pIndex == -1) return SquadInfoPanel::RequestMercAssignment(pIndex);
  return pIndex < AvailableEntriesCount();
}

void BountyMissionInfoPanel::UpdateTroopVisualizationForMerc(const SimMercenaryPtr& pMerc) {
  if (!pMerc) return;
  const auto found = PopulatedContextsByMercID.find(pMerc->mercenaryId);
  UIModelContextBase* context = found != PopulatedContextsByMercID.end() ? found->second.Get() : nullptr;
  if (context == nullptr) return;
  const auto slot = GetPresetSlotOfEntry(context);
  context->SetValue("TroopAmount", Value(pMerc->unit.amount));
  // The capacity is the amount the mission fixed for the slot, not a value of the mercenary; it is
  // 0 without a preset slot.
  context->SetValue("TroopCapacity", Value(slot ? slot->PresetTroopAmount : int64_t{0}));
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  if (packages) context->SetValue("TroopDisplay", UIModelContextBase::RawContents(packages->GetFromUnitId(pMerc->unit.unitId)));
  context->SetValue("TroopAssignmentState", Value(std::string(pMerc->unit.amount <= 0 ? UNAVAILABLE : ASSIGNED)));
}

std::shared_ptr<PresetSlot> BountyMissionInfoPanel::GetSlotOfMerc(int32_t pMercId) const {
  const auto found = PopulatedContextsByMercID.find(pMercId);
  return found == PopulatedContextsByMercID.end() ? nullptr : GetPresetSlotOfEntry(found->second.Get());
}

std::map<int32_t, std::shared_ptr<PresetSlot>> BountyMissionInfoPanel::GetAllPresetSlotsByMercID() const {
  std::map<int32_t, std::shared_ptr<PresetSlot>> slots;
  // A mercenary whose context has no paired loadout still gets an entry, with a null slot.
  for (const auto& [id, context] : PopulatedContextsByMercID) slots[id] = GetPresetSlotOfEntry(context.Get());
  return slots;
}

}  // namespace vyk::quillon
