#pragma once
// MarchSpeedUpTargets: the speed-up list's march entries from the published marches.
//
//   - The player's outgoing marches in progress, without those whose data is invalid or that
//     are returning; of these, every march not gathering and whose countdown has not ended
//     gets an entry. An arrived march still listed counts towards "IsSingleInstanceCarousel"
//     (fewer than two such marches, or the player variable "MaxMarches" equal to 1).
//   - Keys: "SpeedUpType" "March", "IsSingleInstanceCarousel", "QueueBusyType" 4, "UniqueID"
//     the army id (64-bit), "Context" and "ContextInstance" the march, "Display" the leading
//     mercenary's display package (a march without mercenaries is logged and has none),
//     "March" (its id, journey status and whether it returns) and "TimeRemaining".
//
// Main thread only.

#include "economy/production/IMarchSpeedUpTargets.h"

namespace vyk::quillon::army {

class MarchSpeedUpTargets final : public manufacturing::IMarchSpeedUpTargets {
 public:
  std::function<void()> Subscribe(library::IDataCenter& pDataCenter, std::function<void()> pOnChange) override;
  void AppendEntries(library::IDataCenter& pDataCenter, const IGameData* pGameData,
                     std::vector<library::ValueDictionaryPtr>& pList) const override;
  // Through the army service bound in the game container.
  void SpeedUp(int64_t pArmyId, int32_t pItemId) override;
};

}  // namespace vyk::quillon::army
