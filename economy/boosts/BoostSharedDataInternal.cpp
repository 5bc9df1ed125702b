/*
 * Turns the server's timed boost records into countdowns on the local time source and hands the
 * finished list to the base class.
 */
#include "economy/boosts/BoostSharedDataInternal.h"

#include "app/runtime/Time.h"
#include <fmt/format.h>

#include "log/Debug.h"

namespace vyk::quillon::boosts {

BoostSharedDataInternal::BoostSharedDataInternal(library::ITime* pTime)
    : time(pTime != nullptr ? pTime : &library::Time::Default()) {}

void BoostSharedDataInternal::SetTimedBoosts(
    const std::optional<std::vector<network::servermessages::TemporaryBoostData>>& pRecords,
    const servertime::IServerTimeManager* pServerTime) {
  if (!pRecords) return;
  // Without a server clock, now is 0, so the remaining time is the whole EndTime and the countdown
  // starts at its full total.
  const int64_t now = pServerTime != nullptr ? pServerTime->GetCurrentServerEpochTime() : 0;
  std::vector<TimedBoost> timed;
  timed.reserve(pRecords->size());
  for (const auto& record : *pRecords) {
    if (!record.BoostData) {
      Debug::LogWarning("Boosts", fmt::format("A timed boost of item {} carries no boost; left out.", record.ItemId));
      continue;
    }
    // Differences of server times wrap like the 64-bit values they are.
    const auto span = [](int64_t pEnd, int64_t pStart) {
      return static_cast<int64_t>(static_cast<uint64_t>(pEnd) - static_cast<uint64_t>(pStart)) / 1000;
    };
    // With StartTime 30000, EndTime 90500 and now 80000, total is 60 and remaining is 10.
    const auto total = static_cast<float>(span(record.EndTime, record.StartTime));
    const auto remaining = static_cast<float>(span(record.EndTime, now));
    timed.emplace_back(FromServer(*record.BoostData), library::ElapsedTime(total, remaining, *time));
  }
  // The method above hides the base's method of the same name, hence the qualified call.
  BoostSharedData::SetTimedBoosts(std::move(timed));
}

}  // namespace vyk::quillon::boosts
