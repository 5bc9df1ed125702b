/*
 * Answers the bounty badge from the data centre on each request, so the number follows the record
 * without any caching or subscription.
 */
#include "screens/hud/CheatNoticeableSource.h"

#include "combat/missions/BountySharedData.h"
#include <algorithm>
#include <cstddef>
#include <limits>

#include "ui/game/NoticeableSharedData.h"

namespace vyk::quillon {

int32_t CheatNoticeableSource::GetCountForType(const std::string& pNoticableRef) {
  if (pNoticableRef != NoticeableSharedData::BOUNTY_MISSION_AVAILABLE_KEY || !dataCenter) return 0;
  const auto bounty = dataCenter->GetData<BountySharedData>(BountySharedData::KEY);
  if (!bounty) return 0;
  const std::size_t count = bounty->GetAllMissions().size();
  // Clamped before the narrowing cast, so an oversized list reads as 2147483647 instead of turning
  // negative.
  return static_cast<int32_t>(std::min<std::size_t>(count, std::numeric_limits<int32_t>::max()));
}

const INoticeableSource::ContextItems& CheatNoticeableSource::GetContextItemsForType(const std::string&) {
  return none;
}

}  // namespace vyk::quillon
