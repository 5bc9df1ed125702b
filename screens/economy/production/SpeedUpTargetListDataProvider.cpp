/*
 * Builds the list of running timers that the speed-up window shows, for one kind of target at a
 * time. Setup fixes the kind, subscribes to the shared records and builds the list; each later
 * change of the matching record leads to BuildContextList, which starts from an empty list and
 * publishes the result through SetFormattedDisplayData. An entry is a dictionary that mixes fixed
 * game data, the running object itself under "ContextInstance" and a countdown object. Purge
 * undoes the subscriptions and must run before the object goes, since the listeners point back to
 * it; the destructor sees to that.
 */
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"

#include <stdexcept>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/TechGameData.h"
#include <fmt/format.h>

#include "log/Debug.h"
#include "binding/context/UIModelContextBase.h"

using vyk::library::Value;
using vyk::library::ValueDictionaryPtr;
using vyk::quillon::PlayerBaseSharedData;
using vyk::quillon::TechSharedData;
using vyk::quillon::UIModelContextBase;
using vyk::quillon::manufacturing::ManufacturingSharedData;

namespace {

constexpr const char* LOG_FILTER = "SpeedUp";

// Wraps a copy of the countdown as a record. The entry thus carries the time object and not a
// number, so a reader can ask it for the remaining time later without the list being rebuilt.
Value Countdown(const vyk::library::ElapsedTime& pTime) {
  return Value::Record(std::make_shared<const vyk::library::ElapsedTime>(pTime));
}

}  // namespace

// The listeners are made once and kept as members, because Purge has to hand back the same
// callbacks that Setup registered.
SpeedUpTargetListDataProvider::SpeedUpTargetListDataProvider()
    : manufacturingListener(decltype(manufacturingListener)::From(this, &SpeedUpTargetListDataProvider::OnManufacturingChanged)),
      playerBaseListener(decltype(playerBaseListener)::From(this, &SpeedUpTargetListDataProvider::OnPlayerBaseChanged)),
      techListener(decltype(techListener)::From(this, &SpeedUpTargetListDataProvider::OnTechChanged)) {}

SpeedUpTargetListDataProvider::~SpeedUpTargetListDataProvider() {
  // The window data that holds the list may outlive the data centre (a window still open at
  // shutdown): the disposed centre has nothing left to unsubscribe from.
  try {
    // Inside a destructor the call binds to this class's own Purge, whatever a derived class
    // overrides.
    Purge();
  } catch (const std::exception&) {
  }
}

// The type is stored before the other Setup runs, since that one chooses its subscriptions by it.
// None leaves the earlier choice in place: after a call with Research, a call with None still
// lists research.
SpeedUpTargetListDataProvider& SpeedUpTargetListDataProvider::Setup(std::shared_ptr<vyk::library::IDataCenter> pDataCenter,
                                                                    std::shared_ptr<vyk::quillon::IGameData> pGameData,
                                                                    SpeedUpTargetTypes pTargetType) {
  if (pTargetType != SpeedUpTargetTypes::None) SpeedUpType = pTargetType;
  Setup(std::move(pDataCenter), std::move(pGameData));
  return *this;
}

vyk::quillon::ItemListDataProvider& SpeedUpTargetListDataProvider::Setup(
    std::shared_ptr<vyk::library::IDataCenter> pDataCenter, std::shared_ptr<vyk::quillon::IGameData> pGameData) {
  // The base call comes first because the lines below work with the stored dataCenter and
  // gameData; the parameters have been moved from.
  ItemListDataProvider::Setup(std::move(pDataCenter), std::move(pGameData));
  // Subscribing happens once, for the type in force at that time. Later calls only rebuild the
  // list, until Purge clears the flag.
  if (dataCenter && !subscribed) {
    // With None all records are watched, so that a SpeedUpType set afterwards gets its updates.
    // The handlers compare the type on each change and ignore the other kinds.
    const bool all = SpeedUpType == SpeedUpTargetTypes::None;
    if (all || SpeedUpType == SpeedUpTargetTypes::Manufacturing) {
      dataCenter->RegisterOnDataChanged<ManufacturingSharedData>(ManufacturingSharedData::KEY, manufacturingListener);
    }
    if (all || SpeedUpType == SpeedUpTargetTypes::Building) {
      dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, playerBaseListener);
    }
    if (all || SpeedUpType == SpeedUpTargetTypes::Research) {
      dataCenter->RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techListener);
    }
    // A source set by the owner beforehand is kept; the container is asked only when there is
    // none.
    if (!MarchTargets && vyk::library::GameContainer::IsAvailable()) {
      MarchTargets = vyk::library::GameContainer::Resolve<vyk::quillon::manufacturing::IMarchSpeedUpTargets>();
    }
    if ((all || SpeedUpType == SpeedUpTargetTypes::March) && MarchTargets) {
      // The callback holds a bare this, so the returned unsubscribe function is stored and has to
      // run before the provider is destroyed.
      unsubscribeMarches = MarchTargets->Subscribe(*dataCenter, [this] {
        if (SpeedUpType == SpeedUpTargetTypes::March) BuildContextList();
      });
    }
    subscribed = true;
  }
  BuildContextList();
  return *this;
}

// Unregisters all three listeners whichever of them the type had added, so it need not know what
// SpeedUpType was at set-up. The flag makes a second call skip this part.
void SpeedUpTargetListDataProvider::Purge() {
  if (subscribed && dataCenter) {
    dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, playerBaseListener);
    dataCenter->UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, techListener);
    dataCenter->UnregisterOnDataChanged<ManufacturingSharedData>(ManufacturingSharedData::KEY, manufacturingListener);
    // The exchange empties the member before the function is called, so the march subscription is
    // ended at most once, even if the call leads back here.
    if (unsubscribeMarches) std::exchange(unsubscribeMarches, nullptr)();
  }
  subscribed = false;
  // The base is purged last, after this class has finished with dataCenter.
  ItemListDataProvider::Purge();
}

// The three handlers ignore the record they are given; the rebuild reads the current one from the
// data centre. The type test stops a rebuild for a kind that is not on show.
void SpeedUpTargetListDataProvider::OnManufacturingChanged(const std::shared_ptr<ManufacturingSharedData>&) {
  if (SpeedUpType == SpeedUpTargetTypes::Manufacturing) BuildContextList();
}

void SpeedUpTargetListDataProvider::OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>&) {
  if (SpeedUpType == SpeedUpTargetTypes::Building) BuildContextList();
}

void SpeedUpTargetListDataProvider::OnTechChanged(const std::shared_ptr<TechSharedData>&) {
  if (SpeedUpType == SpeedUpTargetTypes::Research) BuildContextList();
}

// The new list is published even when it is empty. That is how the last entry disappears once its
// timer is gone, and how None ends with nothing shown.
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
      PrepareResearchInProgress(list);
      break;
    case SpeedUpTargetTypes::March:
      if (MarchTargets && dataCenter) MarchTargets->AppendEntries(*dataCenter, gameData.get(), list);
      break;
    case SpeedUpTargetTypes::None:
      break;
  }
  SetFormattedDisplayData(std::move(list));
}

void SpeedUpTargetListDataProvider::PrepareManufaturingInProgress(DisplayList& pList) const {
  // The cast gives null for a missing container as well as for one of another kind; either way no
  // entries are added.
  auto stored = std::dynamic_pointer_cast<vyk::library::DataContainer<ManufacturingSharedData>>(
      dataCenter->FindContainer(ManufacturingSharedData::KEY));
  if (!stored || !stored->Data()) return;
  const auto queues = stored->Data()->GetAllManufacturing();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  for (const auto& queue : queues) {
    const auto& made = queue->ManufacturingObtainable();
    ValueDictionaryPtr entry = UIModelContextBase::ToDisplayableTypeOf(made);
    // The list and the code below share the dictionary through its pointer, so the values added
    // after this line appear in the listed entry too.
    pList.push_back(entry);
    entry->insert_or_assign("SpeedUpType", Value(std::string("Manufacturing")));
    // A lone queue gets true; with two queues both entries get false.
    entry->insert_or_assign("IsSingleInstanceCarousel", Value(queues.size() < 2));
    entry->insert_or_assign(QUEUE_BUSY_TYPE, Value(static_cast<int32_t>(SpeedUpTargetTypes::Manufacturing)));
    entry->insert_or_assign(QUEUE_ITEM_ID, Value(made.SubType));
    // Here both keys hold the queue. In the building and research entries "Context" is the fixed
    // table row and "ContextInstance" the running object, so code that acts on a timer reads
    // "ContextInstance".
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
  // Nothing under construction means no entry, and the published list is empty.
  if (!building) return;
  const auto buildings = gameData ? gameData->Building() : nullptr;
  const vyk::quillon::data::BuildingData* row = buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
  const auto* current = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
  const auto* next = row != nullptr ? row->GetLevelData(building->BuildingLevel() + 1) : nullptr;
  // The upgrade's length stands in the row of the level being built: a building at level 4 takes
  // it from row 5, so a Duration of 3600 there gives a total of 3600. Without that row or its
  // requirement the total is 0, and the entry is still made.
  const float total = next != nullptr && next->RequirementToUpgrade ? static_cast<float>(next->RequirementToUpgrade->Duration) : 0.0F;
  // The upgrade's end minus the present time; an end at 5000 with the clock at 4100 leaves 900.
  const float remaining = building->UpgradeTimestamp() - vyk::library::Time::Default().RealTime();
  auto entry = std::make_shared<vyk::library::ValueDictionary>();
  entry->insert_or_assign("SpeedUpType", Value(std::string("Building")));
  entry->insert_or_assign("IsSingleInstanceCarousel", Value(true));
  entry->insert_or_assign(QUEUE_BUSY_TYPE, Value(static_cast<int32_t>(SpeedUpTargetTypes::Building)));
  entry->insert_or_assign(QUEUE_ITEM_ID, Value(building->UniqueId()));
  // The level whose model the window's main display shows.
  entry->insert_or_assign(BUILDING_LEVEL_KEY, Value(building->BuildingLevel()));
  if (row != nullptr) {
    // This pointer names the row but shares ownership of the whole table, so the row stays valid
    // as long as the entry lives, even if the game data lets go of the table. The level rows below
    // are held the same way.
    entry->insert_or_assign("Context", Value::Record(std::shared_ptr<const vyk::quillon::data::BuildingData>(buildings, row)));
    if (row->DisplayPackage) entry->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(*row->DisplayPackage)));
  }
  entry->insert_or_assign("ContextInstance", Value::Record(building));
  entry->insert_or_assign(MODEL_CONTEXT_KEY_TIME_REMAINING, Countdown(vyk::library::ElapsedTime(total, remaining)));
  if (current != nullptr) {
    entry->insert_or_assign("CurrentLevel",
                            Value(UIModelContextBase::ToDisplayableType(Value::Record(
                                std::shared_ptr<const vyk::quillon::data::BuildingLevelData>(buildings, current)))));
    if (next != nullptr) {
      entry->insert_or_assign("NextLevel", Value(UIModelContextBase::ToDisplayableType(Value::Record(
                                               std::shared_ptr<const vyk::quillon::data::BuildingLevelData>(buildings, next)))));
    }
  }
  entry->insert_or_assign("LevelState", Value(std::string(BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE)));
  pList.push_back(entry);
}

void SpeedUpTargetListDataProvider::PrepareResearchInProgress(DisplayList& pList) const {
  const auto techs = dataCenter->GetData<TechSharedData>(TechSharedData::KEY);
  const auto running = techs ? techs->GetNextCompletedTech() : nullptr;
  // No record and no running research both end here without an entry.
  if (!running) return;
  const auto table = gameData ? gameData->Tech() : nullptr;
  const vyk::quillon::data::TechData* row = table ? table->GetTech(running->TechId) : nullptr;
  if (row == nullptr) {
    vyk::Debug::LogWarning(LOG_FILTER, fmt::format("No technology {} for the running research: no entry.", running->TechId));
    return;
  }
  // Stands in for the missing row of level 0, so that a first research still has a current level
  // to compare with. It is static because current may point to it.
  static const vyk::quillon::data::TechLevelData emptyLevel{};
  const vyk::quillon::data::TechLevelData* current = running->Level > 0 ? table->GetTechLevel(running->TechId, running->Level) : &emptyLevel;
  const vyk::quillon::data::TechLevelData* next = table->GetTechLevel(running->TechId, running->Level + 1);
  // The length belongs to the level being researched: Level 2 takes DurationCost from row 3.
  // Without that row the total is 0 and "NextLevel" is left out below.
  const float total = next != nullptr ? static_cast<float>(next->DurationCost) : 0.0F;
  const float remaining = running->CompletionTime - vyk::library::Time::Default().RealTime();
  auto entry = std::make_shared<vyk::library::ValueDictionary>();
  entry->insert_or_assign("SpeedUpType", Value(std::string("Research")));
  entry->insert_or_assign("IsSingleInstanceCarousel", Value(true));
  entry->insert_or_assign(QUEUE_BUSY_TYPE, Value(static_cast<int32_t>(SpeedUpTargetTypes::Research)));
  entry->insert_or_assign(QUEUE_ITEM_ID, Value(row->TechId));
  entry->insert_or_assign("Context", Value::Record(std::shared_ptr<const vyk::quillon::data::TechData>(table, row)));
  entry->insert_or_assign("ContextInstance", Value::Record(running));
  // gameData needs no test here, since row could only be found through it.
  if (const auto packages = gameData->DisplayPackages()) {
    entry->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(packages->GetFromTechId(row->TechId))));
  }
  entry->insert_or_assign(MODEL_CONTEXT_KEY_TIME_REMAINING, Countdown(vyk::library::ElapsedTime(total, remaining)));
  if (current != nullptr) entry->insert_or_assign("CurrentLevel", Value(UIModelContextBase::ToDisplayableTypeOf(*current)));
  if (next != nullptr) entry->insert_or_assign("NextLevel", Value(UIModelContextBase::ToDisplayableTypeOf(*next)));
  entry->insert_or_assign("LevelState", Value(std::string(BUTTON_MODEL_VIEW_ENABLED_STATE_VALUE)));
  pList.push_back(entry);
}
