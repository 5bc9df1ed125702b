/*
 * Turns the player's published outgoing marches into dictionary entries for the speed-up list, and
 * hands a chosen speed-up to the army service. Subscribe only signals that the shared army record
 * changed; AppendEntries then reads that record again from the data center, so nothing is kept
 * between calls. SpeedUp does not use the record and resolves the army service from the game
 * container at the moment of the call.
 */
#include "map/armies/MarchSpeedUpTargets.h"

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/NewMercenaryData.h"
#include "data/core/PlayerVariableUtil.h"
#include "log/Debug.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/IArmyManager.h"
#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::army {

using library::Value;

namespace {
constexpr const char* LOG_FILTER = "SpeedUp";
constexpr int32_t MARCH_TARGET_TYPE = 4;
}  // namespace

// The returned function undoes the registration with a copy of the callback that was registered.
// It holds the data center by plain pointer, so it must not be called after the data center is
// gone.
std::function<void()> MarchSpeedUpTargets::Subscribe(library::IDataCenter& pDataCenter, std::function<void()> pOnChange) {
  library::DataContainer<ArmySharedData>::Callback callback(
      [onChange = std::move(pOnChange)](const std::shared_ptr<ArmySharedData>&) {
        if (onChange) onChange();
      });
  pDataCenter.RegisterOnDataChanged<ArmySharedData>(ArmySharedData::KEY, callback);
  return [center = &pDataCenter, callback] {
    center->UnregisterOnDataChanged<ArmySharedData>(ArmySharedData::KEY, callback);
  };
}

// Adds to pList and leaves what is already in it. Without published army data nothing is added;
// without game data the entries are still built, but have no "Display" and the player variable is
// not consulted.
void MarchSpeedUpTargets::AppendEntries(library::IDataCenter& pDataCenter, const IGameData* pGameData,
                                        std::vector<library::ValueDictionaryPtr>& pList) const {
  const auto armies = pDataCenter.GetData<ArmySharedData>(ArmySharedData::KEY);
  if (!armies) return;
  std::vector<std::shared_ptr<IArmyData>> marches;
  armies->GetPersonalOutgoing<IArmyData>(marches, [](const std::shared_ptr<IArmyData>& pMarch) {
    return pMarch->JourneyStatus() == ArmyJourneyStatus::InProgress;
  });
  std::erase_if(marches, [](const std::shared_ptr<IArmyData>& pMarch) {
    return pMarch->DataStatus() == ArmyDataStatus::Invalid || pMarch->JourneyStatus() != ArmyJourneyStatus::InProgress ||
           pMarch->IsReturning();
  });
  const bool singleMarch =
      pGameData != nullptr && PlayerVariableUtil::GetValue("MaxMarches", *pGameData, pDataCenter) == 1;
  const auto mercenaries = pGameData != nullptr ? pGameData->Mercenaries() : nullptr;
  for (const auto& march : marches) {
    if (march->JourneyStatus() == ArmyJourneyStatus::Gathering || march->IsReturning() || march->ElapsedTime().IsFinished()) {
      continue;
    }
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("SpeedUpType", Value(std::string("March")));
    // Counts the filtered marches, not the entries: with two marches of which one has run out its
    // countdown, one entry is appended and the flag is still false unless "MaxMarches" is 1.
    entry->insert_or_assign("IsSingleInstanceCarousel", Value(marches.size() < 2 || singleMarch));
    entry->insert_or_assign("QueueBusyType", Value(MARCH_TARGET_TYPE));
    entry->insert_or_assign("UniqueID", Value(march->ArmyId()));
    entry->insert_or_assign("Context", Value::Record(march));
    entry->insert_or_assign("ContextInstance", Value::Record(march));
    const auto& led = march->MercenaryData();
    // Only the first mercenary supplies the display. A missing game data row leaves "Display" out
    // without a log line, and the entry is appended in either case.
    if (!led || led->empty() || !led->front()) {
      Debug::LogWarning(LOG_FILTER, fmt::format("March {} has no mercenaries: its entry has no display.", march->ArmyId()));
    } else if (const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(led->front()->MercenaryId()) : nullptr;
               row != nullptr && row->DisplayPackage) {
      entry->insert_or_assign("Display", Value(UIModelContextBase::ToDisplayableType(*row->DisplayPackage)));
    }
    auto form = std::make_shared<library::ValueDictionary>();
    form->insert_or_assign("ArmyId", Value(march->ArmyId()));
    form->insert_or_assign("JourneyStatus", Value(static_cast<int32_t>(march->JourneyStatus())));
    form->insert_or_assign("IsReturning", Value(march->IsReturning()));
    entry->insert_or_assign("March", Value(form));
    entry->insert_or_assign("TimeRemaining", Value::Record(std::make_shared<const library::ElapsedTime>(march->ElapsedTime())));
    pList.push_back(entry);
  }
}

void MarchSpeedUpTargets::SpeedUp(int64_t pArmyId, int32_t pItemId) {
  di::Container* container = library::GameContainer::Container();
  // Without a container or a bound army service the request is dropped and the caller is not told.
  const auto armies = container != nullptr ? container->TryResolve<IArmyManager>() : nullptr;
  if (armies) armies->SpeedupArmy(pArmyId, pItemId);
}

}  // namespace vyk::quillon::army
