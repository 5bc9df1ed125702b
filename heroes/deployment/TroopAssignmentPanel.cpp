/*
 * Shares out a limited pool of vehicle units among the squad's mercenaries and shows the shares as
 * slider rows. Outside missions BuildPool counts the units owned, each mercenary gets one row per
 * tier, and a released slider goes through OnSliderValueDidChange to TryAssignUnitToMerc, which
 * moves units between pool and row. After SetMission the shares are fixed: a mercenary takes a
 * whole preset spot with its given amount. Both modes use the same pool, selection and removal
 * methods, which branch on IsInMission. Setup must have supplied the services before rows or spots
 * are made.
 */
#include "heroes/deployment/TroopAssignmentPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "binding/converters/ModelContextExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "heroes/deployment/CloneRefs.h"
#include "log/Debug.h"

namespace vyk::quillon {

using library::Value;

namespace {

constexpr const char* UNIT_KEY = "Unit";
constexpr const char* ASSIGNED_KEY = "AssignedTroopAmount";
constexpr const char* AVAILABLE_KEY = "AvailableUnit";
constexpr const char* DISPLAY_KEY = "Display";
constexpr const char* SELECTED_KEY = "Selected";

// Joins two keys into a nested one: Path(UNIT_KEY, ASSIGNED_KEY) gives Unit/AssignedTroopAmount.
std::string Path(const char* pParent, const char* pKey) { return std::string(pParent) + "/" + pKey; }

}  // namespace

// ---- DeployTroopsItem ----

DeployTroopsItem::DeployTroopsItem(const DeployTroopsItem& pOther)
    : engine::Cloneable<DeployTroopsItem>(pOther),
      UnitAmountLabel(pOther.UnitAmountLabel),
      UnitMaxLabel(pOther.UnitMaxLabel),
      UnitSlider(pOther.UnitSlider) {
  // The copy takes over the three widget references only. Troop id, amounts and callback are not
  // carried along, so a cloned item reports nothing until SetData gives it a callback.
  RemapRefsOnClone(*this, UnitAmountLabel, UnitMaxLabel, UnitSlider);
}

// The slider stops at the smaller of the two limits, while the maximum label shows pTroopMax: with
// 500 troops and a hero limit of 300 it ends at 300 beside a label for 500. The start value is set
// without notifying, so filling the item is not taken for a change by the player.
void DeployTroopsItem::SetData(const data::UnitData& pUnit, int64_t pTroopMax, int64_t pHeroMax, AmountChanged pCallback,
                               int64_t pInitialAmount) {
  TroopID = pUnit.UnitId;
  TroopTier = pUnit.Tier;
  TroopAmount = pInitialAmount;
  troopMax = pTroopMax;
  if (UISlider* slider = UnitSlider.Get()) {
    slider->SetMaxValue(static_cast<float>(std::min(pTroopMax, pHeroMax)));
    slider->SetValueWithoutNotify(static_cast<float>(pInitialAmount));
  }
  if (engine::Text* label = UnitAmountLabel.Get()) label->SetText(GameText::GetAmountStringOf(pInitialAmount));
  if (engine::Text* label = UnitMaxLabel.Get()) label->SetText(GameText::GetAmountStringOf(pTroopMax));
  onAmountChangedCallback = std::move(pCallback);
}

void DeployTroopsItem::SetTroopAmount(int64_t pAmount) {
  TroopAmount = pAmount;
  if (engine::Text* label = UnitAmountLabel.Get()) label->SetText(GameText::GetAmountStringOf(pAmount));
  if (UISlider* slider = UnitSlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(pAmount));
}

// The minimum goes back to 0 first, because OnSliderChanged raises it to 1 and the value 0 would
// otherwise lie outside the slider's range.
void DeployTroopsItem::ResetTroopAmount() {
  if (UISlider* slider = UnitSlider.Get()) slider->SetMinValue(0);
  SetTroopAmount(0);
}

// Rounds to the nearest whole troop and reports only real changes: with TroopAmount 12, a value of
// 12.3 rounds to 12 and is dropped, while 12.7 is reported as 13. The new amount is stored before
// the callback runs, so a callback that reads TroopAmount sees it.
void DeployTroopsItem::OnSliderChanged(float pValue) {
  const auto amount = static_cast<int64_t>(std::nearbyint(pValue));
  if (amount == TroopAmount || !onAmountChangedCallback) return;
  // From the first reported change on, the slider's range starts at 1; ResetTroopAmount opens it
  // to 0 again.
  if (UISlider* slider = UnitSlider.Get()) slider->SetMinValue(1);
  TroopAmount = amount;
  onAmountChangedCallback(TroopID, amount);
}

// ---- rows ----

float TroopAssignmentPanel::MercTroopTieredUIEntry::SliderValueOf(int64_t pAmount) const {
  if (MaxTroops <= 0) return 0;  // no troops to give: the slider rests at 0
  // With MaxTroops 200, 50 troops place the slider at a quarter of SliderMaxValue. The ratio is
  // taken in double, since large 64-bit counts lose digits in float.
  return SliderMaxValue * static_cast<float>(static_cast<double>(pAmount) / static_cast<double>(MaxTroops));
}

// The same ratio in single precision, used when the amount of a shown row changes; SliderValueOf
// serves the creation of the row.
float TroopAssignmentPanel::MercTroopTieredUIEntry::SliderValueOfSingle(int64_t pAmount) const {
  if (MaxTroops <= 0) return 0;
  return SliderMaxValue * (static_cast<float>(pAmount) / static_cast<float>(MaxTroops));
}

// The way back from slider to troops, cut down to a whole number: with MaxTroops 7 and the slider
// halfway, 3.5 becomes 3.
int64_t TroopAssignmentPanel::MercTroopTieredUIEntry::AmountOf(float pValue) const {
  return static_cast<int64_t>(static_cast<float>(MaxTroops) * pValue / SLIDER_MAX_VALUE);
}

// Clones the template under the same parent and fills the clone before switching it on, so a clone
// of the inactive template appears complete. MaxTroops and AssignedTroops must be current, because
// labels and slider are taken from them here. IsDisplaying becomes true even without a template,
// so the other methods also test Context.
void TroopAssignmentPanel::MercTroopTieredUIEntry::InstantiateUIEntry(engine::GameObject* pTemplate, const IGameData* pGameData) {
  IsDisplaying = true;
  if (pTemplate == nullptr) return;
  engine::Transform* parent = pTemplate->transform()->parent();
  UIObject = engine::Instantiate(pTemplate, parent, false);
  UIReferences = UIObject->GetComponent<DeployTroopsItem>();
  Context = UIObject->GetComponent<UIModelContextBase>();
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue("MercID", Value(OwnerMercID));
    context->SetValue("Tier", Value(Tier));
    context->SetValue("MaxTroopAmount", Value(GameText::GetAmountStringOf(MaxTroops)));
    context->SetValue(ASSIGNED_KEY, Value(GameText::GetAmountStringOf(AssignedTroops)));
    const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
    if (packages && UnitData != nullptr) context->SetValues(&packages->GetFromUnitId(UnitData->UnitId));
  }
  if (DeployTroopsItem* item = UIReferences.Get()) {
    if (UISlider* slider = item->GetSliderObject()) {
      // The range is set before the value, so that the value is placed within this row's limits
      // and not the template's.
      slider->SetMinValue(0);
      slider->SetMaxValue(SliderMaxValue);
      slider->SetValueWithoutNotify(SliderValueOf(AssignedTroops));
    }
  }
  UIObject->SetActive(true);
}

// The amount is kept even when the row is not on screen, since rows live on in the map without an
// object; label and slider follow only when there is a context. Neither pool nor capacity is
// looked at here: that is up to the caller.
void TroopAssignmentPanel::MercTroopTieredUIEntry::SetTroopAmount(int64_t pAmount) {
  AssignedTroops = pAmount;
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  context->SetValue(ASSIGNED_KEY, Value(GameText::GetAmountStringOf(pAmount)));
  DeployTroopsItem* item = UIReferences.Get();
  if (UISlider* slider = item != nullptr ? item->GetSliderObject() : nullptr) slider->SetValue(SliderValueOfSingle(pAmount));
}

// Does not move the slider, whose position stands for a share of MaxTroops. Call it before
// InstantiateUIEntry or follow it with SetTroopAmount: with 50 assigned, raising the maximum from
// 100 to 200 changes the matching position from half to a quarter.
void TroopAssignmentPanel::MercTroopTieredUIEntry::SetMaxTroopCapacity(int64_t pAmount) {
  MaxTroops = pAmount;
  if (UIModelContextBase* context = IsDisplaying ? Context.Get() : nullptr) {
    context->SetValue("MaxTroopAmount", Value(GameText::GetAmountStringOf(pAmount)));
  }
}

// Takes only the screen object away; AssignedTroops and MaxTroops stay, so the row can be shown
// again. The listeners go first, so that a slider on its way out cannot report changes for a row
// no longer shown. With the three references cleared, a later SetTroopAmount just records the
// number, and a second call here does nothing more.
void TroopAssignmentPanel::MercTroopTieredUIEntry::RemoveUIEntry() {
  IsDisplaying = false;
  if (engine::GameObject* object = UIObject.Get()) {
    DeployTroopsItem* item = UIReferences.Get();
    if (UISlider* slider = item != nullptr ? item->GetSliderObject() : nullptr) {
      slider->onValueChanged.RemoveAllListeners();
      slider->OnDidEndEditing.RemoveAllListeners();
    }
    object->SetActive(false);
    engine::Destroy(object);
  }
  UIObject = nullptr;
  UIReferences = nullptr;
  Context = nullptr;
}

// Describes the spot for its list item. Display is given only when a unit is known, and Owner only
// when a mercenary holds the spot, so a caller that fills a used context has to clear an old Owner
// itself, as ShowMissionSpots does.
library::ValueDictionaryPtr TroopAssignmentPanel::MissionPresetSpot::GetContext(const IGameData* pGameData,
                                                                               library::IDataCenter* pDataCenter) const {
  auto values = std::make_shared<library::ValueDictionary>();
  values->insert_or_assign("Tier", Value(Tier));
  values->insert_or_assign("Amount", Value(TroopAmount));
  const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
  if (packages && TroopEntry && TroopEntry->UnitData != nullptr) {
    values->insert_or_assign(DISPLAY_KEY, UIModelContextBase::RawContents(packages->GetFromUnitId(TroopEntry->UnitData->UnitId)));
  }
  values->insert_or_assign("ContentState", Value(std::string(AssignedMerc ? "HasContent" : "HasNoContent")));
  if (AssignedMerc) {
    values->insert_or_assign("Owner", Value(ModelContextExtensions::ToModelContext(*AssignedMerc, pGameData, pDataCenter, nullptr, false)));
  }
  return values;
}

// ---- panel ----

TroopAssignmentPanel::TroopAssignmentPanel(const TroopAssignmentPanel& pOther)
    : engine::Cloneable<TroopAssignmentPanel, SquadUIPanel>(pOther),
      TroopTierEntryTemplate(pOther.TroopTierEntryTemplate),
      BountyMissionTroopSlotsArray(pOther.BountyMissionTroopSlotsArray),
      Context(pOther.Context) {
  // Services, pool, rows, spots and selection are not carried over, here or in the base class, so
  // the copy needs its own Setup.
  RemapRefsOnClone(*this, TroopTierEntryTemplate, BountyMissionTroopSlotsArray, Context);
}

TroopAssignmentPanel::~TroopAssignmentPanel() = default;

// Starts the panel hidden and without members or rows. The mission spots are left alone, and in a
// mission so is the pool, because SetMission fills both before it calls this method.
void TroopAssignmentPanel::SelfInitialize() {
  if (Context.Get() == nullptr) Context = gameObject()->GetComponent<UIModelContextBase>();
  InventoryData = DataCenter ? DataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  TroopEntriesByMercIDThenTier.clear();
  SquadActiveTroopTiersByMercID.clear();
  CurrentlyInstantiatedEntries.clear();
  AutoAssignableMercIDs.clear();
  SelectableMercs.clear();
  if (!IsInMission) BuildPool();
  gameObject()->SetActive(false);
}

// Fills the pool with one entry per unit type. The quantity is asked by subtype, so a second
// obtainable of the same subtype would repeat the same question and is skipped instead of added.
// The old pool is dropped before the services are tested: without inventory or unit table it stays
// empty.
void TroopAssignmentPanel::BuildPool() {
  AvailableUnits.clear();
  if (!InventoryData && DataCenter) InventoryData = DataCenter->GetData<InventorySharedData>(InventorySharedData::KEY);
  if (!InventoryData || !GameData || !GameData->Unit()) return;
  std::vector<data::Obtainable> units;
  InventoryData->GetObtainablesForType(UNIT_OBTAINABLE_TYPE, units);
  for (const data::Obtainable& unit : units) {
    const data::UnitData* row = GameData->Unit()->GetUnitData(unit.SubType);
    if (row == nullptr) continue;
    const int64_t count = InventoryData->GetObtainableQuantity(UNIT_OBTAINABLE_TYPE, unit.SubType);
    const auto held = std::ranges::find(AvailableUnits, row, &std::pair<const data::UnitData*, int64_t>::first);
    if (held == AvailableUnits.end()) AvailableUnits.emplace_back(row, count);
  }
}

// Adds an entry of 0 for a unit the pool does not know, so that callers can add to it directly.
// The reference points into the vector and holds only until another entry is added; do not keep it
// across a call that may reach Pool with a new unit.
int64_t& TroopAssignmentPanel::Pool(const data::UnitData* pUnit) {
  auto found = std::ranges::find(AvailableUnits, pUnit, &std::pair<const data::UnitData*, int64_t>::first);
  if (found == AvailableUnits.end()) {
    AvailableUnits.emplace_back(pUnit, 0);
    return AvailableUnits.back().second;
  }
  return found->second;
}

// Unlike Pool, this adds no entry: an unknown unit simply counts as 0.
int64_t TroopAssignmentPanel::PoolOf(const data::UnitData* pUnit) const {
  const auto found = std::ranges::find(AvailableUnits, pUnit, &std::pair<const data::UnitData*, int64_t>::first);
  return found == AvailableUnits.end() ? 0 : found->second;
}

// Depends on the mercenary's current level in the roster. Without a roster record or a mercenary
// table the capacity is 0, and TryAssignUnitToMerc then grants nothing.
int64_t TroopAssignmentPanel::CapacityOf(int32_t pMercID) const {
  const auto roster = Roster();
  const auto instance = roster ? roster->GetMercenaryInstance(pMercID) : nullptr;
  const auto table = GameData ? GameData->Mercenaries() : nullptr;
  if (!instance || !table) return 0;
  return table->GetMaxUnitCapacityForMercenary(pMercID, instance->Level());
}

const data::UnitData* TroopAssignmentPanel::UnitOf(const SimMercenary& pMerc) const {
  return GameData && GameData->Unit() ? GameData->Unit()->GetUnitData(pMerc.unit.unitId) : nullptr;
}

library::Value TroopAssignmentPanel::DisplayOf(const data::UnitData* pUnit) const {
  const auto packages = GameData ? GameData->DisplayPackages() : nullptr;
  if (!packages || pUnit == nullptr) return {};
  return UIModelContextBase::RawContents(packages->GetFromUnitId(pUnit->UnitId));
}

// Update the pool before calling this, since the free count is read from it here. pDisplay lets
// callers leave the display contents as they are when the unit shown has not changed. In a
// mission, a spot without a unit shows 0 free.
void TroopAssignmentPanel::WritePanelUnit(int64_t pAssigned, const data::UnitData* pUnit, bool pDisplay) {
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  context->SetValue(Path(UNIT_KEY, ASSIGNED_KEY), Value(pAssigned));
  context->SetValue(Path(UNIT_KEY, AVAILABLE_KEY), Value(IsInMission && pUnit == nullptr ? int64_t{0} : PoolOf(pUnit)));
  if (pDisplay) context->SetValue(Path(UNIT_KEY, DISPLAY_KEY), DisplayOf(pUnit));
}

SimMercenaryPtr TroopAssignmentPanel::Selectable(int32_t pMercID) const {
  for (const auto& merc : SelectableMercs) {
    if (merc && merc->mercenaryId == pMercID) return merc;
  }
  return nullptr;
}

// Makes one row per tier from the pool units whose role matches the mercenary's vehicle role. If
// two such units share a tier, the later one in the pool replaces the earlier. An unknown
// mercenary is left with an empty map, so later lookups by tier find nothing.
void TroopAssignmentPanel::GenerateTroopTierUIEntriesForMerc(int32_t pMercID) {
  const auto table = GameData ? GameData->Mercenaries() : nullptr;
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pMercID) : nullptr;
  auto& rows = TroopEntriesByMercIDThenTier[pMercID];
  rows.clear();
  if (row == nullptr) return;
  const int64_t capacity = CapacityOf(pMercID);
  for (const auto& [unit, count] : AvailableUnits) {
    if (static_cast<int32_t>(unit->Role) != row->VehicleRole) continue;
    rows[unit->Tier] = std::make_shared<MercTroopTieredUIEntry>(pMercID, unit->Tier, capacity, std::min(capacity, count), unit);
  }
}

// Sets a mercenary's troops to a wanted amount and lowers pDesiredAssignedUnits to what was
// granted. The limits are the capacity, then the free units plus those the row already holds. With
// capacity 100, 30 free, 50 held and 120 wanted, 120 becomes 100 and then 80; the pool ends at 30
// + 50 - 80 = 0, and the result is false because 80 is not the 120 asked for. False also comes
// back when there is no row for the unit's tier, in which case nothing changes.
bool TroopAssignmentPanel::TryAssignUnitToMerc(int32_t pMercID, const data::UnitData* pUnitData, int64_t& pDesiredAssignedUnits) {
  if (pUnitData == nullptr) return false;
  const auto rows = TroopEntriesByMercIDThenTier.find(pMercID);
  if (rows == TroopEntriesByMercIDThenTier.end()) return false;
  const auto found = rows->second.find(pUnitData->Tier);
  if (found == rows->second.end()) return false;
  const EntryPtr row = found->second;
  const int32_t tier = pUnitData->Tier;
  bool switched = false;
  const auto active = SquadActiveTroopTiersByMercID.find(pMercID);
  if (active == SquadActiveTroopTiersByMercID.end()) {
    SquadActiveTroopTiersByMercID[pMercID] = tier;
  } else if (active->second != tier) {
    // A mercenary holds one tier at a time. The old tier's troops return to the pool first; that
    // removal also erases the active tier, so the new one has to be written afterwards.
    RemoveAllUnitsFromMerc(pMercID);
    SquadActiveTroopTiersByMercID[pMercID] = tier;
    switched = true;
  }
  const int64_t requested = pDesiredAssignedUnits;
  const int64_t capacity = CapacityOf(pMercID);
  if (pDesiredAssignedUnits > capacity) pDesiredAssignedUnits = capacity;
  // Taken after the tier switch, because the removal may add a pool entry and so move the vector's
  // storage.
  int64_t& pool = Pool(pUnitData);
  if (pDesiredAssignedUnits > pool + row->AssignedTroops) pDesiredAssignedUnits = pool + row->AssignedTroops;
  const int64_t old = row->AssignedTroops;
  row->SetTroopAmount(pDesiredAssignedUnits);
  pool = pool + old - pDesiredAssignedUnits;
  // Copied before the subscribers run, since one that causes a new pool entry would leave the
  // reference dangling.
  const int64_t available = pool;
  if (OnPlayerWantsToAssignTroops.HasSubscribers()) {
    OnPlayerWantsToAssignTroops.Invoke(pMercID, pUnitData, pDesiredAssignedUnits, row->MaxTroops, available);
  }
  WritePanelUnit(pDesiredAssignedUnits, pUnitData, switched);
  return pDesiredAssignedUnits == requested;
}

// Finds the unit the mercenary holds and leaves the work to RemoveUnitsFromMerc: in a mission
// through the occupied spot, otherwise through the active tier. With neither, nothing happens, so
// it can be called for members without troops.
void TroopAssignmentPanel::RemoveAllUnitsFromMerc(int32_t pMercID) {
  if (IsInMission) {
    const auto spot = populatedMissionEntriesByMercID.find(pMercID);
    if (spot != populatedMissionEntriesByMercID.end() && spot->second->TroopEntry) {
      RemoveUnitsFromMerc(pMercID, spot->second->TroopEntry->UnitData);
    }
    return;
  }
  const auto active = SquadActiveTroopTiersByMercID.find(pMercID);
  const auto rows = TroopEntriesByMercIDThenTier.find(pMercID);
  if (active == SquadActiveTroopTiersByMercID.end() || rows == TroopEntriesByMercIDThenTier.end()) return;
  const auto row = rows->second.find(active->second);
  if (row == rows->second.end()) return;
  RemoveUnitsFromMerc(pMercID, row->second->UnitData);
}

// Empties one mercenary's share. In a mission the spot's own row says which unit is credited, and
// pUnitData is only passed on to subscribers and the panel's values, so it may be null there.
// Otherwise pUnitData picks the row by its tier. Mission removals raise
// OnPlayerWantsToAssignTroops with 0 troops; the other path raises no event.
void TroopAssignmentPanel::RemoveUnitsFromMerc(int32_t pMercID, const data::UnitData* pUnitData) {
  if (IsInMission) {
    const auto found = populatedMissionEntriesByMercID.find(pMercID);
    if (found == populatedMissionEntriesByMercID.end()) return;
    // Spot and row are held by shared pointers of their own, because erasing the map entry ends
    // the iterator they are read through.
    const SpotPtr spot = found->second;
    const EntryPtr row = spot->TroopEntry;
    spot->UnassignMerc();
    populatedMissionEntriesByMercID.erase(found);
    // Redrawn only once spot and map agree that the mercenary is gone, so its item appears free.
    ShowMissionSpots();
    if (row) {
      if (row->UnitData != nullptr) Pool(row->UnitData) += row->AssignedTroops;
      row->SetTroopAmount(0);
    }
    SquadActiveTroopTiersByMercID.erase(pMercID);
    std::erase(SquadActiveTroopTiersByMercIDList, pMercID);
    if (OnPlayerWantsToAssignTroops.HasSubscribers()) OnPlayerWantsToAssignTroops.Invoke(pMercID, pUnitData, 0, 0, UNLIMITED);
    WritePanelUnit(0, pUnitData, false);
    return;
  }
  if (pUnitData == nullptr) return;
  const auto rows = TroopEntriesByMercIDThenTier.find(pMercID);
  if (rows == TroopEntriesByMercIDThenTier.end()) return;
  const auto row = rows->second.find(pUnitData->Tier);
  if (row == rows->second.end()) return;
  // The pool is credited before the row is set to 0; the other way round, the number to give back
  // would be lost.
  Pool(pUnitData) += row->second->AssignedTroops;
  row->second->SetTroopAmount(0);
  SquadActiveTroopTiersByMercID.erase(pMercID);
  std::erase(SquadActiveTroopTiersByMercIDList, pMercID);
  WritePanelUnit(0, pUnitData, false);
}

// The member has to be in SelectableMercs before the mission branch, which looks it up there by
// id. Outside a mission it gets only its rows here, and no unit leaves the pool. Adding the same
// object twice lists it once.
void TroopAssignmentPanel::OnAssignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (!pMerc) return;
  if (std::ranges::find(SelectableMercs, pMerc) == SelectableMercs.end()) SelectableMercs.push_back(pMerc);
  if (IsInMission) {
    TryAssignDefaultTroopsToMerc(pMerc->mercenaryId);
  } else {
    GenerateTroopTierUIEntriesForMerc(pMerc->mercenaryId);
  }
  if (std::ranges::find(AutoAssignableMercIDs, pMerc->mercenaryId) == AutoAssignableMercIDs.end()) {
    AutoAssignableMercIDs.push_back(pMerc->mercenaryId);
  }
}

void TroopAssignmentPanel::OnUnassignedMercToSquad(const SimMercenaryPtr& pMerc) {
  if (!pMerc) return;
  // Troops go back while the rows still exist, since the removal reads the amount from them; only
  // then are the rows dropped.
  RemoveAllUnitsFromMerc(pMerc->mercenaryId);
  if (!IsInMission) TroopEntriesByMercIDThenTier.erase(pMerc->mercenaryId);
  std::erase(SelectableMercs, pMerc);
  ShowForSquad(SelectableMercs, true);
}

// Returns all troops, then forgets members and selection. The ids are gathered first because a
// mission removal erases from the very map being read. The tier rows and the preset spots
// themselves remain, the spots without a mercenary.
void TroopAssignmentPanel::ClearUI() {
  mercIDs.clear();
  for (const auto& [id, rows] : TroopEntriesByMercIDThenTier) mercIDs.push_back(id);
  if (IsInMission) {
    for (const auto& [id, spot] : populatedMissionEntriesByMercID) mercIDs.push_back(id);
  }
  for (int32_t id : std::vector<int32_t>(mercIDs)) RemoveAllUnitsFromMerc(id);
  SelectableMercs.clear();
  SelectedMerc.reset();
  SelectedMercContext = nullptr;
  if (IsInMission) {
    populatedMissionEntriesByMercID.clear();
    for (const auto& spot : missionEntries) spot->UnassignMerc();
  }
}

void TroopAssignmentPanel::SetSquad(const std::vector<SimMercenaryPtr>& pSquad) {
  ClearUI();
  for (size_t i = 0; i < pSquad.size(); ++i) {
    // A mission takes no more members than it has spots: with 3 spots and 5 members the last two
    // are not added. A null member adds nothing but still uses up a place in this count.
    if (IsInMission && i >= missionEntries.size()) break;
    OnAssignedMercToSquad(pSquad[i]);
  }
}

void TroopAssignmentPanel::DeactivateTemplates() {
  if (engine::GameObject* row = TroopTierEntryTemplate.Get()) row->SetActive(false);
  gameObject()->SetActive(false);
}

void TroopAssignmentPanel::Hide() {
  DeInstantiateCurrentlyDisplayedTroopTierUIEntries();
  gameObject()->SetActive(false);
}

// Rebuilds the panel's member list and makes pSquad the set of selectable members. The selection
// survives only when the caller asks for it and the selected id is still in the squad; the panel
// then gets fresh values for it. Callers here pass SelectableMercs itself as pSquad, so that list
// must not be altered while the loops run.
void TroopAssignmentPanel::ShowForSquad(const std::vector<SimMercenaryPtr>& pSquad, bool pKeepSelection) {
  const bool keep = SelectedMerc && !pSquad.empty() && pKeepSelection &&
                    std::ranges::any_of(pSquad, [&](const SimMercenaryPtr& pMerc) {
                      return pMerc && pMerc->mercenaryId == SelectedMerc->mercenaryId;
                    });
  UIModelContextBase* context = Context.Get();
  auto members = std::make_shared<library::ValueList>();
  for (const auto& merc : pSquad) {
    if (!merc) continue;
    auto values = ModelContextExtensions::ToModelContext(*merc, GameData.get(), DataCenter.get(), nullptr, false);
    if (values) {
      const data::UnitData* unit = UnitOf(*merc);
      values->insert_or_assign("TroopAmount", Value(merc->unit.amount));
      values->insert_or_assign("TroopDisplay", DisplayOf(unit));
      // The member's id as the lane view looks its spot up when the member's item is pressed.
      values->insert_or_assign("MercID", Value(merc->mercenaryId));
      if (keep && merc->mercenaryId == SelectedMerc->mercenaryId) {
        values->insert_or_assign(SELECTED_KEY, Value(true));
        if (context != nullptr) {
          context->SetValue(SELECTED_KEY, Value(true));
          context->SetValue("SelectedMerc", Value(values));
        }
      }
      members->push_back(Value(values));
    }
    // Only newcomers join the automatic list. A member that is selectable but not on the list had
    // its amount set by hand in OnSliderValueDidChange and has to stay off it, which is why this
    // test runs before SelectableMercs is replaced below.
    if (!Selectable(merc->mercenaryId) &&
        std::ranges::find(AutoAssignableMercIDs, merc->mercenaryId) == AutoAssignableMercIDs.end()) {
      AutoAssignableMercIDs.push_back(merc->mercenaryId);
    }
  }
  // Ids of members who have left must go, since GetAutoAssignableTroopPool relies on the size of
  // this list.
  std::erase_if(AutoAssignableMercIDs, [&](int32_t pId) {
    return std::ranges::none_of(pSquad, [pId](const SimMercenaryPtr& pMerc) { return pMerc && pMerc->mercenaryId == pId; });
  });
  SelectableMercs = pSquad;
  if (context == nullptr) return;
  if (!keep) context->SetValue(SELECTED_KEY, Value(false));
  context->SetValue("SquadMembers", Value(members));
}

void TroopAssignmentPanel::OnDidSelectMerc(UIModelContextBase* pContext) {
  int32_t id = 0;
  if (SelectableMercs.empty() || pContext == nullptr || !pContext->SearchWithKey("ID", id, true)) return;
  const SimMercenaryPtr merc = Selectable(id);
  if (!merc) return;
  // The old item is cleared before the new one is marked, so pressing the selected item again
  // leaves it selected.
  if (UIModelContextBase* previous = SelectedMercContext.Get()) previous->SetValue(SELECTED_KEY, Value(false));
  SelectedMerc = merc;
  SelectedMercContext = pContext;
  pContext->SetValue(SELECTED_KEY, Value(true));
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue(SELECTED_KEY, Value(true));
    library::ValueDictionary values;
    pContext->CopyBlackboardTo(values);
    context->SetValue("SelectedMerc", Value(std::make_shared<library::ValueDictionary>(std::move(values))));
  }
  // Comes last because the rows take the current tier and amount from SelectedMerc.
  InstantiateTroopTierUIEntriesForMerc(id);
}

// Removes the rows from the screen only; they stay in the per-mercenary map with their amounts.
void TroopAssignmentPanel::DeInstantiateCurrentlyDisplayedTroopTierUIEntries() {
  while (!CurrentlyInstantiatedEntries.empty()) {
    CurrentlyInstantiatedEntries.back()->RemoveUIEntry();
    CurrentlyInstantiatedEntries.pop_back();
  }
}

// Movement and release are treated apart: while the slider moves, only a shown number changes, and
// troops are assigned when editing ends. The row is captured weakly because its own slider stores
// these listeners and should not keep it alive; a row or panel that has gone by then is caught by
// the tests inside.
void TroopAssignmentPanel::ListenToSlider(const EntryPtr& pEntry) {
  DeployTroopsItem* item = pEntry->UIReferences.Get();
  UISlider* slider = item != nullptr ? item->GetSliderObject() : nullptr;
  if (slider == nullptr) return;
  std::weak_ptr<MercTroopTieredUIEntry> row = pEntry;
  slider->onValueChanged.AddListener([row](float pValue) {
    const auto held = row.lock();
    UIModelContextBase* context = held ? held->Context.Get() : nullptr;
    if (context != nullptr) context->SetValue(Path(UNIT_KEY, ASSIGNED_KEY), Value(held->AmountOf(pValue)));
  });
  engine::Ref<TroopAssignmentPanel> self(this);
  slider->OnDidEndEditing.AddListener([self, row](float pValue) {
    const auto held = row.lock();
    if (self.Get() != nullptr) self->OnSliderValueDidChange(held ? held->Context.Get() : nullptr, pValue);
  });
}

// Shows a mercenary's tiers, or the preset spots in a mission. The order of steps matters: the
// maximum is set before the row is built, since the slider's scale comes from it, and the amount
// before the listeners are attached, so that filling a row cannot reach them.
void TroopAssignmentPanel::InstantiateTroopTierUIEntriesForMerc(int32_t pMercID) {
  if (IsInMission) {
    ShowMissionSpots();
    return;
  }
  std::vector<EntryPtr> rows;
  if (const auto found = TroopEntriesByMercIDThenTier.find(pMercID); found != TroopEntriesByMercIDThenTier.end()) {
    for (const auto& [tier, row] : found->second) rows.push_back(row);
  }
  std::ranges::reverse(rows);  // highest tier first
  DeInstantiateCurrentlyDisplayedTroopTierUIEntries();
  const data::UnitData* current = SelectedMerc ? UnitOf(*SelectedMerc) : nullptr;
  const std::optional<int32_t> tier = current != nullptr ? std::optional<int32_t>(current->Tier) : std::nullopt;
  const int64_t capacity = CapacityOf(pMercID);
  for (const EntryPtr& row : rows) {
    const bool holds = tier && row->Tier == *tier;
    int64_t available = PoolOf(row->UnitData);
    // Units the row already holds can be given again, so they count as available: with 120 free,
    // 100 held and a capacity of 300 the maximum is 220, not 120.
    if (holds) available += row->AssignedTroops;
    row->SetMaxTroopCapacity(std::min(capacity, available));
    row->InstantiateUIEntry(TroopTierEntryTemplate.Get(), GameData.get());
    CurrentlyInstantiatedEntries.push_back(row);
    if (holds) {
      row->SetTroopAmount(SelectedMerc->unit.amount);
      SquadActiveTroopTiersByMercID[pMercID] = row->Tier;
    }
    ListenToSlider(row);
    // Alternates from tier to tier: 5 gives true, 4 gives false.
    if (UIModelContextBase* context = row->Context.Get()) context->SetValue("HasContent", Value(row->Tier % 2 != 0));
    if (holds) WritePanelUnit(row->AssignedTroops, row->UnitData, true);
  }
}

// Turns a released slider into an assignment. The MercID and Tier that InstantiateUIEntry wrote
// lead from the context back to the row. The manual event is raised at the end even when no row is
// found.
void TroopAssignmentPanel::OnSliderValueDidChange(UIModelContextBase* pChangedContext, float pValue) {
  int32_t mercId = 0;
  int32_t tier = 0;
  if (pChangedContext != nullptr && pChangedContext->SearchWithKey("MercID", mercId, false) &&
      pChangedContext->SearchWithKey("Tier", tier, false)) {
    EntryPtr entry;
    if (const auto rows = TroopEntriesByMercIDThenTier.find(mercId); rows != TroopEntriesByMercIDThenTier.end()) {
      if (const auto row = rows->second.find(tier); row != rows->second.end()) entry = row->second;
    }
    if (entry) {
      int64_t amount = entry->AmountOf(pValue);
      // From here on the amount is the player's choice, and GetAutoAssignableTroopPool subtracts
      // it from what may be shared out.
      std::erase(AutoAssignableMercIDs, mercId);
      TryAssignUnitToMerc(mercId, entry->UnitData, amount);
      // The amount is now what was granted, not what the slider asked for. Label, member item and,
      // through SetTroopAmount below, the slider all take this number.
      pChangedContext->SetValue(ASSIGNED_KEY, Value(GameText::GetAmountStringOf(amount)));
      if (UIModelContextBase* selected = SelectedMercContext.Get()) {
        selected->SetValue("TroopAmount", Value(amount));
        selected->SetValue("TroopDisplay", DisplayOf(entry->UnitData));
      }
      entry->SetTroopAmount(amount);
    }
  }
  OnPlayerAssignedTroopsManually.Invoke();
}

// Works out how many units of each type automatic sharing may use: all owned units less what the
// members off the automatic list hold. With 500 owned and 120 held by such a member, 380 remain.
// Members on the list are not subtracted, so their troops count as free. A unit that is held but
// not in the inventory ends up negative. There is no result when the automatic list and the active
// tiers are equal in number.
std::optional<std::map<int32_t, int64_t>> TroopAssignmentPanel::GetAutoAssignableTroopPool(
    const std::vector<SimMercenaryPtr>& pSquad) const {
  if (AutoAssignableMercIDs.size() == SquadActiveTroopTiersByMercID.size()) return std::nullopt;
  std::map<int32_t, int64_t> pool;
  if (InventoryData) {
    std::vector<data::Obtainable> units;
    InventoryData->GetObtainablesForType(UNIT_OBTAINABLE_TYPE, units);
    for (const auto& unit : units) pool[unit.SubType] = InventoryData->GetObtainableQuantity(UNIT_OBTAINABLE_TYPE, unit.SubType);
  }
  for (const auto& merc : pSquad) {
    if (!merc || std::ranges::find(AutoAssignableMercIDs, merc->mercenaryId) != AutoAssignableMercIDs.end()) continue;
    pool[merc->unit.unitId] -= merc->unit.amount;
  }
  return pool;
}

// Applies a finished distribution in two passes: all troops go back first, then each member takes
// its share. In a single pass a member could be cut short by units another has yet to give up:
// with 100 units all held by A, a new split of 60 for B and 40 for A would leave B with none if B
// came first.
void TroopAssignmentPanel::UpdateTroopDistribution(const std::map<int32_t, SimMercenaryPtr>& pSquad) {
  if (IsInMission) return;
  SquadActiveTroopTiersByMercIDList.clear();
  for (const auto& [id, tier] : SquadActiveTroopTiersByMercID) SquadActiveTroopTiersByMercIDList.push_back(id);
  // A copy is walked because each removal erases its id from the list itself.
  for (int32_t id : std::vector<int32_t>(SquadActiveTroopTiersByMercIDList)) RemoveAllUnitsFromMerc(id);
  for (const auto& [id, merc] : pSquad) {
    if (!merc) continue;
    const data::UnitData* unit = UnitOf(*merc);
    const auto rows = TroopEntriesByMercIDThenTier.find(id);
    if (unit == nullptr || rows == TroopEntriesByMercIDThenTier.end()) continue;
    const auto row = rows->second.find(unit->Tier);
    if (row == rows->second.end()) continue;
    // The amount is passed by reference, so a shortfall also lowers the mercenary's own record,
    // and the row then takes that same number.
    TryAssignUnitToMerc(id, unit, merc->unit.amount);
    row->second->SetTroopAmount(merc->unit.amount);
  }
}

// A null inventory keeps the one already held, and the pool is still rebuilt. A mission's pool
// does not come from the inventory, so it is left alone.
void TroopAssignmentPanel::OnUnitDataChanged(const std::shared_ptr<InventorySharedData>& pInventory) {
  if (IsInMission) return;
  if (pInventory) InventoryData = pInventory;
  BuildPool();
  // The rebuilt pool counts every unit as free; each active row is taken back out of it, one
  // member after another, at most what is left of its unit type.
  for (const auto& [id, rows] : std::map<int32_t, std::map<int32_t, EntryPtr>>(TroopEntriesByMercIDThenTier)) {
    const auto active = SquadActiveTroopTiersByMercID.find(id);
    if (active == SquadActiveTroopTiersByMercID.end()) continue;
    const auto row = rows.find(active->second);
    if (row == rows.end() || row->second->UnitData == nullptr) continue;
    const EntryPtr entry = row->second;
    int64_t amount = std::min(PoolOf(entry->UnitData), entry->AssignedTroops);
    // The rebuilt pool already contains this row's troops, so the row must hold 0 or they would be
    // returned twice. With 80 owned and 100 assigned, 80 are granted and the pool ends at 80 + 0 -
    // 80 = 0; counting the old 100 would leave 100 free.
    entry->AssignedTroops = 0;
    TryAssignUnitToMerc(id, entry->UnitData, amount);
  }
}

bool TroopAssignmentPanel::MercHasTroopsOfTierAssigned(int32_t pMercID, int32_t pTier) const {
  const auto rows = TroopEntriesByMercIDThenTier.find(pMercID);
  if (rows == TroopEntriesByMercIDThenTier.end()) return false;
  const auto row = rows->second.find(pTier);
  return row != rows->second.end() && row->second->AssignedTroops > 0;
}

// Looks at free units of the mercenary's role only; troops it already holds do not count. In a
// mission the answer is true without a look at the pool, as the spots bring their own troops.
bool TroopAssignmentPanel::MercHasAssignableUnitsToDeploy(int32_t pMercID) const {
  if (IsInMission) return true;
  const auto table = GameData ? GameData->Mercenaries() : nullptr;
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pMercID) : nullptr;
  if (row == nullptr) return false;
  return std::ranges::any_of(AvailableUnits, [&](const auto& pEntry) {
    return pEntry.second > 0 && static_cast<int32_t>(pEntry.first->Role) == row->VehicleRole;
  });
}

// ---- mission mode ----

void TroopAssignmentPanel::SetMission(const std::vector<MissionTroopSpot>& pTroops) {
  // Has to be set before SelfInitialize runs at the end, or BuildPool would replace the mission's
  // pool with the player's inventory.
  IsInMission = true;
  if (UIModelContextBase* context = Context.Get()) context->SetValue("IsInMission", Value(true));
  AvailableUnits.clear();
  GenerateTroopTierUIEntriesForMission(pTroops);
  const auto units = GameData ? GameData->Unit() : nullptr;
  for (const MissionTroopSpot& troop : pTroops) {
    const int32_t tier = troop.data ? troop.data->Tier : 0;
    if (!units) break;
    for (const data::UnitData* unit : units->GetDataList()) {
      // Each unit type of the tier gets the full number, and spots of one tier add up: spots of
      // 100 and 50 at tier 3 give each tier 3 unit 150.
      if (unit->Tier == tier) Pool(unit) += troop.number;
    }
  }
  SelfInitialize();
}

// Builds one spot per mission troop and keeps their order, in which TryAssignDefaultTroopsToMerc
// later fills them. The row's owner id is -1 because a spot belongs to no mercenary until one is
// assigned.
void TroopAssignmentPanel::GenerateTroopTierUIEntriesForMission(const std::vector<MissionTroopSpot>& pTroops) {
  missionEntries.clear();
  populatedMissionEntriesByMercID.clear();
  const auto units = GameData ? GameData->Unit() : nullptr;
  for (const MissionTroopSpot& troop : pTroops) {
    const int32_t tier = troop.data ? troop.data->Tier : 0;
    auto spot = std::make_shared<MissionPresetSpot>(tier, troop.number);
    const data::UnitData* unit = nullptr;
    try {
      if (units) unit = &units->GetVehicleByClassThenTier(VEHICLE_ASSAULT_ROLE, tier);
    } catch (const std::exception& error) {
      // A mission whose tier has no assault vehicle: the spot shows no unit.
      Debug::LogError("", fmt::format("TroopAssignmentPanel: no assault vehicle of tier {}: {}", tier, error.what()));
    }
    spot->SetEntry(std::make_shared<MercTroopTieredUIEntry>(-1, tier, troop.number, troop.number, unit));
    missionEntries.push_back(std::move(spot));
  }
}

// Takes the first spot without a mercenary. When none is free, or the id is not selectable,
// nothing changes.
bool TroopAssignmentPanel::TryAssignDefaultTroopsToMerc(int32_t pMercID) {
  SpotPtr free;
  for (const auto& spot : missionEntries) {
    if (!spot->AssignedMerc) {
      free = spot;
      break;
    }
  }
  const SimMercenaryPtr merc = Selectable(pMercID);
  if (free && merc) AssignMercToPresetMissionSpot(free, merc);
  return false;
}

// Puts a mercenary on a spot, or takes it off when it already stands there. Whoever holds the spot
// leaves first, and the newcomer gives up its former spot, so it does not hold two. If A has spot
// 1 and B has spot 2, moving B to spot 1 leaves spot 2 empty and A without one. Taking a mercenary
// off this way does not raise the manual event.
bool TroopAssignmentPanel::AssignMercToPresetMissionSpot(const SpotPtr& pSpot, const SimMercenaryPtr& pSimMerc) {
  if (!pSimMerc || !pSpot) return false;
  // Copied because the removal unassigns the spot, and the comparison after it still needs the old
  // holder.
  const SimMercenaryPtr previous = pSpot->AssignedMerc;
  if (previous) RemoveMercFromPresetMissionSpot(previous);
  if (previous == pSimMerc) return true;
  if (populatedMissionEntriesByMercID.contains(pSimMerc->mercenaryId)) RemoveMercFromPresetMissionSpot(pSimMerc);
  TryAssignSpotTroopsToMerc(pSimMerc, pSpot);
  if (OnPlayerAssignedTroopsManually.HasSubscribers()) OnPlayerAssignedTroopsManually.Invoke();
  return true;
}

// Gives the spot's preset amount as it stands; capacity and pool are not consulted. Map and spot
// are both updated before the event and the redraw, so these run with the new holder in place.
bool TroopAssignmentPanel::TryAssignSpotTroopsToMerc(const SimMercenaryPtr& pMerc, const SpotPtr& pSpot) {
  const int64_t amount = pSpot->TroopAmount;
  // An earlier removal may have left the row at 0, so the amount is restored from the spot.
  if (pSpot->TroopEntry) pSpot->TroopEntry->SetTroopAmount(amount);
  populatedMissionEntriesByMercID[pMerc->mercenaryId] = pSpot;
  pSpot->AssignMerc(pMerc);
  if (OnPlayerWantsToAssignTroops.HasSubscribers()) {
    OnPlayerWantsToAssignTroops.Invoke(pMerc->mercenaryId, pSpot->TroopEntry ? pSpot->TroopEntry->UnitData : nullptr, amount,
                                       amount, UNLIMITED);
  }
  ShowMissionSpots();
  ShowForSquad(SelectableMercs, true);
  return true;
}

// A given pSpot only lets the call pass the occupancy test; the spot to empty is found by the
// mercenary's id in either case.
void TroopAssignmentPanel::RemoveMercFromPresetMissionSpot(const SimMercenaryPtr& pSimMerc, const SpotPtr& pSpot) {
  if (!pSimMerc) return;
  if (!pSpot && !populatedMissionEntriesByMercID.contains(pSimMerc->mercenaryId)) return;
  RemoveAllUnitsFromMerc(pSimMerc->mercenaryId);
  ShowForSquad(SelectableMercs, true);
}

void TroopAssignmentPanel::ShowMissionSpots() {
  DeInstantiateCurrentlyDisplayedTroopTierUIEntries();
  UIArray* list = BountyMissionTroopSlotsArray.Get();
  if (list == nullptr) return;
  list->MapData<SpotPtr, UIModelContextBase>(missionEntries, [this](UIModelContextBase* pContext, const SpotPtr& pSpot, int32_t pIndex) {
    if (pContext == nullptr) return;
    // Stored so that AssignSelectedMercToPresetMissionSpot can tell which spot was pressed by
    // comparing contexts.
    pSpot->SetContext(pContext);
    pContext->SetValues(pSpot->GetContext(GameData.get(), DataCenter.get()));
    // GetContext leaves Owner out for a free spot, so a context filled earlier would go on showing
    // the mercenary who left.
    if (!pSpot->AssignedMerc) pContext->ClearValue("Owner");
    pContext->SetValue("Index", Value(pIndex));
    pContext->SetValue(SELECTED_KEY, Value(SelectedMerc && pSpot->AssignedMerc && pSpot->AssignedMerc->mercenaryId == SelectedMerc->mercenaryId));
  });
}

// Tier and Amount serve only to show that the context describes a spot; their values are not used
// further. A context with an Owner but no id for it is refused, and without a selected mercenary
// nothing happens.
void TroopAssignmentPanel::AssignSelectedMercToPresetMissionSpot(UIModelContextBase* pContext) {
  int32_t tier = 0;
  int64_t amount = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("Tier", tier, false) || !pContext->SearchWithKey("Amount", amount, false)) return;
  library::Value owner;
  int32_t ownerId = 0;
  if (pContext->SearchWithKey("Owner", owner, false) && !pContext->SearchWithKey("Owner/ID", ownerId, false)) return;
  SpotPtr spot;
  for (const auto& entry : missionEntries) {
    // Matched by identity, so two spots with equal tier and amount stay distinct.
    if (entry->Context.Get() == pContext) spot = entry;
  }
  if (!spot || !SelectedMerc) return;
  AssignMercToPresetMissionSpot(spot, SelectedMerc);
}

}  // namespace vyk::quillon
