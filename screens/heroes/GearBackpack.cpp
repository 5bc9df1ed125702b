/*
 * Turns the player's gear record into the item dictionaries that the base list shows. Every build
 * ends in OnGearChanged, reached through the container's callback while populating and through
 * Rebuild after a filter, mode, selection or sort change. OnStartPopulating and OnEndPopulating
 * pair the subscription, and a set gearContainer is the sign that one exists. Rebuild also works
 * without a subscription, by reading the record straight from the data center.
 */
#include "screens/heroes/GearBackpack.h"

#include "app/runtime/GameContainer.h"
#include "data/core/GearGameData.h"
#include "platform/di/Container.h"
#include "screens/heroes/GearItems.h"

namespace vyk::quillon {

using library::Value;

// The copy takes the settings only. Services, subscription and built lists start empty, because
// the callback is bound to one instance and the copy must subscribe for itself.
GearBackpack::GearBackpack(const GearBackpack& pOther)
    : Cloneable(pOther),
      GearBackpackContextKey(pOther.GearBackpackContextKey),
      SlotFilter(pOther.SlotFilter),
      IsBreakDownMode(pOther.IsBreakDownMode) {}

// Unsubscribing here keeps the container from calling into a destroyed list.
GearBackpack::~GearBackpack() { OnEndPopulating(); }

void GearBackpack::SetServices(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) {
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
}

void GearBackpack::ResolveServices() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = container->TryResolve<IGameData>();
}

void GearBackpack::OnStartPopulating() {
  ResolveServices();
  // An existing container means the callback is already registered, so a second start does not
  // subscribe twice.
  if (!dataCenter || gearContainer) return;
  gearContainer = dataCenter->GetDataContainer<GearSharedData>(GearSharedData::KEY);
  gearContainer->SubscribeOnDataChanged(library::DataContainer<GearSharedData>::Callback::From(this, &GearBackpack::OnGearChanged));
  OnGearChanged(gearContainer->Data());
}

void GearBackpack::OnEndPopulating() {
  if (!gearContainer) return;
  gearContainer->UnsubscribeOnDataChanged(library::DataContainer<GearSharedData>::Callback::From(this, &GearBackpack::OnGearChanged));
  gearContainer.reset();
}

void GearBackpack::ToggleBreakdownState() { SetBreakdownState(!IsBreakDownMode); }

void GearBackpack::SetBreakdownState(bool isActive) {
  IsBreakDownMode = isActive;
  Rebuild();
}

void GearBackpack::SetGearFilter(const std::string& pFilter) {
  SlotFilter = pFilter;
  Rebuild();
}

// Outside breakdown mode nothing is touched, the selection included; the slot filter survives in
// either case.
void GearBackpack::TearDown() {
  if (!IsBreakDownMode) return;
  IsBreakDownMode = false;
  Rebuild();
  if (BackpackSelector* selector = Selector.Get()) selector->ClearSelection();
}

void GearBackpack::Rebuild() {
  ResolveServices();
  std::shared_ptr<GearSharedData> record;
  if (gearContainer) {
    record = gearContainer->Data();
  } else if (dataCenter) {
    record = dataCenter->GetData<GearSharedData>(GearSharedData::KEY);
  }
  OnGearChanged(std::move(record));
}

void GearBackpack::OnGearChanged(std::shared_ptr<GearSharedData> pData) {
  ++buildCount;
  // An empty filter and "All" mean the same here, and the state below reports both as "All".
  const bool everySlot = SlotFilter.empty() || SlotFilter == ALL_FILTER;
  if (UIModelContextBase* context = Context.Get(); context != nullptr && !GearBackpackContextKey.empty()) {
    auto state = std::make_shared<library::ValueDictionary>();
    state->insert_or_assign("SlotFilter", Value(everySlot ? std::string(ALL_FILTER) : SlotFilter));
    state->insert_or_assign("IsBreakDownMode", Value(IsBreakDownMode));
    context->SetValue(GearBackpackContextKey, Value(state));
  }
  gearEquippedMapping = GearItems::HolderMapping(dataCenter.get());
  gearList.clear();
  if (pData) pData->GetGears(gearList);
  contextList.clear();
  const auto table = gameData ? gameData->Gear() : nullptr;
  for (const auto& piece : gearList) {
    const auto row = piece && table ? table->GetGearFromId(piece->GearId()) : nullptr;
    if (!row) continue;
    // A row without a slot counts as the empty slot: it shows under "All" and drops out under a
    // named filter.
    const std::string slot = row->GearSlot ? *row->GearSlot : std::string();
    if (!everySlot && slot != SlotFilter) continue;
    const data::MercenaryData* holder = GearItems::HolderRow(gearEquippedMapping, piece->UniqueId(), gameData.get());
    auto item = GearItems::BaseItem(piece, holder, gameData.get(), dataCenter.get());
    if (!item) continue;
    item->insert_or_assign("Id", Value(piece->GearId()));
    item->insert_or_assign("Rarity", Value(row->Rarity));
    item->insert_or_assign("Level", Value(piece->Level()));
    // 1 when a holder row was found for the piece's unique id, else 0.
    item->insert_or_assign("Equipped", Value(int32_t{holder != nullptr ? 1 : 0}));
    item->insert_or_assign("IsBreakdown", Value(IsBreakDownMode));
    contextList.push_back(std::move(item));
  }
  SetData(contextList);
}

}  // namespace vyk::quillon
