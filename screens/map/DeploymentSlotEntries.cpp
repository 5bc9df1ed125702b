/*
 * Builds the slot list afresh on each call: the army record filters the marches through a
 * predicate, the rallies are filtered by hand, and the two lists are then laid end to end over the
 * capacity. Nothing is kept between calls, so a caller builds again to see a change. A missing
 * data centre or record leaves its list empty, and the slots go to what comes next in the order.
 */
#include "screens/map/DeploymentSlotEntries.h"

#include <string>
#include <vector>

#include "core/IUserInfo.h"
#include "core/UserSharedData.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"

namespace vyk::quillon {

using library::Value;

namespace {
library::ValueDictionaryPtr Entry(const char* pState, const char* pType) {
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("SlotState", Value(std::string(pState)));
  entry->insert_or_assign("SlotType", Value(std::string(pType)));
  return entry;
}
}  // namespace

DeploymentSlotEntries DeploymentSlotEntries::Build(library::IDataCenter* pDataCenter, int32_t pCapacity,
                                                   const Converter& pConvert) {
  using network::servermessages::ArmyJourneyStatus;
  std::vector<std::shared_ptr<army::IArmyData>> marches;
  std::vector<std::shared_ptr<IRallyData>> rallies;
  if (pDataCenter != nullptr) {
    if (const auto armies = pDataCenter->GetData<army::ArmySharedData>(army::ArmySharedData::KEY)) {
      armies->GetPersonalOutgoing<army::IArmyData>(marches, [](const std::shared_ptr<army::IArmyData>& pMarch) {
        if (!pMarch || pMarch->DataStatus() == army::ArmyDataStatus::Invalid) return false;
        const ArmyJourneyStatus status = pMarch->JourneyStatus();
        return status != ArmyJourneyStatus::Pending && status != ArmyJourneyStatus::Completed &&
               status != ArmyJourneyStatus::PendingRallyStart;
      });
    }
    if (const auto rallyRecord = pDataCenter->GetData<RallySharedData>(RallySharedData::KEY)) {
      const auto user = pDataCenter->GetData<UserSharedData>(UserSharedData::KEY);
      const auto info = user ? user->CurrentUserInfo() : nullptr;
      const int64_t userId = info ? info->Id() : 0;
      std::vector<std::shared_ptr<IRallyData>> all;
      rallyRecord->GetRallies(all);
      for (const auto& rally : all) {
        // A finished start time means the gathering is over. The leader is tested for null before
        // its id is read.
        if (!rally || rally->StartTime().IsFinished()) continue;
        if (!rally->Leader() || rally->Leader()->Id() != userId) continue;
        rallies.push_back(rally);
      }
    }
  }
  DeploymentSlotEntries made;
  made.entries = std::make_shared<library::ValueList>();
  // With a capacity of 5, two marches and one rally, indexes 0 and 1 take the marches, index 2
  // reads rallies[2 - 2], and 3 and 4 are open, so idle ends at 2. A capacity of 0 or less gives
  // an empty list, not a null one.
  for (int32_t i = 0; i < pCapacity; ++i) {
    const auto index = static_cast<size_t>(i);
    if (index < marches.size()) {
      auto entry = Entry("SlotUsed", "March");
      // Without a converter the key is still written, from a null dictionary.
      entry->insert_or_assign("SlotContent", Value(pConvert ? pConvert(Value::Record<army::IArmyData>(marches[index])) : nullptr));
      made.entries->emplace_back(entry);
    } else if (index < marches.size() + rallies.size()) {
      auto entry = Entry("SlotUsed", "Rally");
      entry->insert_or_assign(
          "SlotContent", Value(pConvert ? pConvert(Value::Record<IRallyData>(rallies[index - marches.size()])) : nullptr));
      made.entries->emplace_back(entry);
    } else {
      made.entries->emplace_back(Entry("SlotOpen", "March"));
      ++made.idle;
    }
  }
  return made;
}

}  // namespace vyk::quillon
