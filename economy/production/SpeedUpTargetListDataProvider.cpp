/*
 * Builds the list of running jobs that can be sped up, for one chosen target type. Setup stores
 * the type, subscribes to the matching shared data and builds the list; each later change of that
 * data builds it again from scratch. Manufacturing gives one entry per queue, building gives at
 * most one entry, and the other types give an empty list. Entries are dictionaries whose keys are
 * read by name, so both builders write the same core keys. Purge ends the subscriptions.
 */
#include "economy/production/SpeedUpTargetListDataProvider.h"

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "ui/binding/context/UIModelContextBase.h"

using vyk::library::Value;
using vyk::library::ValueDictionaryPtr;
using vyk::quillon::PlayerBaseSharedData;
using vyk::quillon::UIModelContextBase;
using vyk::quillon::manufacturing::ManufacturingSharedData;

namespace {

// Copies the countdown into a shared record, so the entry does not depend on the lifetime of the
// object it came from.
Value Countdown(const vyk::library::ElapsedTime& pTime) {
  return Value::Record(std::make_shared<const vyk::library::ElapsedTime>(pTime));
}

}  // namespace

SpeedUpTargetListDataProvider::SpeedUpTargetListDataProvider()
    : manufacturingListener(decltype(manufacturingListener)::From(this, &SpeedUpTargetListDataProvider::OnManufacturingChanged)),
      playerBaseListener(decltype(playerBaseListener)::From(this, &SpeedUpTargetListDataProvider::OnPlayerBaseChanged)) {}

// The listeners point at this object, so they must be unregistered before it goes away.
SpeedUpTargetListDataProvider::~SpeedUpTargetListDataProvider() { Purge(); }

SpeedUpTargetListDataProvider& SpeedUpTargetListDataProvider::Setup(std::shared_ptr<vyk::library::IDataCenter> pDataCenter,
                                                                    std::shared_ptr<vyk::quillon::IGameData> pGameData,
                                                                    SpeedUpTargetTypes pTargetType) {
  // None leaves the type chosen earlier in place. The type has to be stored before the other Setup
  // runs, because that one picks the subscriptions and builds the list from it.
  if (pTargetType != SpeedUpTargetTypes::None) SpeedUpType = pTargetType;
  Setup(std::move(pDataCenter), std::move(pGameData));
  return *this;
}

vyk::quillon::ItemListDataProvider& SpeedUpTargetListDataProvider::Setup(
    std::shared_ptr<vyk::library::IDataCenter> pDataCenter, std::shared_ptr<vyk::quillon::IGameData> pGameData) {
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // The flag keeps a repeated Setup from registering the same listeners twice; Purge clears it, so
  // a later Setup can subscribe again.
  if (dataCenter && !subscribed) {
    const bool all = SpeedUpType == SpeedUpTargetTypes::None;
    if (all || SpeedUpType == SpeedUpTargetTypes::Manufacturing) {
      dataCenter->RegisterOnDataChanged<ManufacturingSharedData>(ManufacturingSharedData::KEY, manufacturingListener);
    }
    if (all || SpeedUpType == SpeedUpTargetTypes::Building) {
      dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, playerBaseListener);
    }
    subscribed = true;
  }
  BuildContextList();
  return *this;
}

void SpeedUpTargetListDataProvider::Purge() {
  if (subscribed && dataCenter) {
    // Both listeners are unregistered whatever the type is, so nothing has to remember which of
    // them Setup registered. This needs dataCenter and therefore comes before the base class's
    // Purge.
    dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, playerBaseListener);
    dataCenter->UnregisterOnDataChanged<ManufacturingSharedData>(ManufacturingSharedData::KEY, manufacturingListener);
  }
  subscribed = false;
  ItemListDataProvider::Purge();
}

void SpeedUpTargetListDataProvider::OnManufacturingChanged(const std::shared_ptr<ManufacturingSharedData>&) {
  // The new data in the argument is not used: rebuilding fetches the record from the data centre
  // again.
  if (SpeedUpType == SpeedUpTargetTypes::Manufacturing) BuildContextList();
}

void SpeedUpTargetListDataProvider::OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>&) {
  if (SpeedUpType == SpeedUpTargetTypes::Building) BuildContextList();
}

void SpeedUpTargetListDataProvider::BuildContextList() {
  DisplayList list;
  switch (SpeedUpType) {
    case SpeedUpTargetTypes::Manufacturing:
      PrepareManufaturingInProgress(list);
      break;
    case SpeedUpTargetTypes::Building:
      PrepareConstructionsInProgress(list);
      break;
    case SpeedUpTargetTypes::Research:
    case SpeedUpTargetTypes::March:
    case SpeedUpTargetTypes::None:
      break;
  }
  // An empty list is handed on as well, so entries of a finished job do not linger.
  SetFormattedDisplayData(std::move(list));
}

void SpeedUpTargetListDataProvider::PrepareManufaturingInProgress(DisplayList& pList) const {
  auto stored = std::dynamic_pointer_cast<vyk::library::DataContainer<ManufacturingSharedData>>(
      dataCenter->FindContainer(ManufacturingSharedData::KEY));
  // Before the record has been published there is nothing to list, and pList stays empty.
  if (!stored || !stored->Data()) return;
  const auto queues = stored->Data()->GetAllManufacturing();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  for (const auto& queue : queues) {
    const auto& made = queue->ManufacturingObtainable();
    ValueDictionaryPtr entry = UIModelContextBase::ToDisplayableTypeOf(made);
    // The list shares the dictionary, so the keys written below still reach the entry already
    // pushed.
    pList.push_back(entry);
    entry->insert_or_assign("SpeedUpType", Value(std::string("Manufacturing")));
    // True for a single queue, false for every entry as soon as there are two.
    entry->insert_or_assign("IsSingleInstanceCarousel", Value(queues.size() < 2));
    entry->insert_or_assign(QUEUE_BUSY_TYPE, Value(static_cast<int32_t>(SpeedUpTargetTypes::Manufacturing)));
    entry->insert_or_assign(QUEUE_ITEM_ID, Value(made.SubType));
    // Here both context keys hold the queue. For a building they differ: "Context" is the game
    // data row and "ContextInstance" the player's own building.
    entry->insert_or_assign("Context", Value::Record(queue));
    entry->insert_or_assign("ContextInstance", Value::Record(queue));
    if (packages) {
      entry->insert_or_assign("Display", Value(UIModelContextBase::RawContents(packages->GetFromObtainable(made.Type, made.SubType))));
    }
    entry->insert_or_assign(MODEL_CONTEXT_KEY_TIME_REMAINING, Countdown(queue->RemainingTime()));
  }
}

void SpeedUpTargetListDataProvider::PrepareConstructionsInProgress(DisplayList& pList) const {
  auto stored = std::dynamic_pointer_cast<vyk::library::DataContainer<PlayerBaseSharedData>>(
      dataCenter->FindContainer(PlayerBaseSharedData::KEY));
  if (!stored || !stored->Data()) return;
  const auto building = stored->Data()->GetNextCompletedBuilding();
  // Only the building that completes next is listed, which is why its carousel flag below is
  // always true.
  if (!building) return;
  const auto buildings = gameData ? gameData->Building() : nullptr;
  const vyk::quillon::data::BuildingData* row = buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
  const auto* current = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
  const auto* next = row != nullptr ? row->GetLevelData(building->BuildingLevel() + 1) : nullptr;
  // The full duration is stored with the level being built: a building at level 3 takes it from
  // the level 4 row. Without that row or its requirement the total is 0.
  const float total = next != nullptr && next->RequirementToUpgrade ? static_cast<float>(next->RequirementToUpgrade->Duration) : 0.0F;
  // The upgrade timestamp is a moment on the client's real-time clock: with 500 stored and 380
  // now, 120 seconds remain.
  const float remaining = building->UpgradeTimestamp() - vyk::library::Time::Default().RealTime();
  auto entry = std::make_shared<vyk::library::ValueDictionary>();
  entry->insert_or_assign("SpeedUpType", Value(std::string("Building")));
  entry->insert_or_assign("IsSingleInstanceCarousel", Value(true));
  entry->insert_or_assign(QUEUE_BUSY_TYPE, Value(static_cast<int32_t>(SpeedUpTargetTypes::Building)));
  entry->insert_or_assign(QUEUE_ITEM_ID, Value(building->UniqueId()));
  if (row != nullptr) {
    // This shared pointer points at the row but shares ownership of the whole building table, so
    // the row stays valid for as long as the entry holds it.
    entry->insert_or_assign("Context", Value::Record(std::shared_ptr<const vyk::quillon::data::BuildingData>(buildings, row)));
    if (row->DisplayPackage) entry->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(*row->DisplayPackage)));
  }
  entry->insert_or_assign("ContextInstance", Value::Record(building));
  entry->insert_or_assign(MODEL_CONTEXT_KEY_TIME_REMAINING, Countdown(vyk::library::ElapsedTime(total, remaining)));
  if (current != nullptr) {
    entry->insert_or_assign("CurrentLevel",
                            Value(UIModelContextBase::ToDisplayableType(Value::Record(
                                std::shared_ptr<const vyk::quillon::data::BuildingLevelData>(buildings, current)))));
    // At the highest level no next row exists, and the entry then has no "NextLevel" key at all.
    if (next != nullptr) {
      entry->insert_or_assign("NextLevel", Value(UIModelContextBase::ToDisplayableType(Value::Record(
                                               std::shared_ptr<const vyk::quillon::data::BuildingLevelData>(buildings, next)))));
    }
  }
  entry->insert_or_assign("LevelState", Value(std::string(BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE)));
  pList.push_back(entry);
}
