#pragma once
// FeedEvent: one entry of the event feed (a chat line, an alliance event, a battle report, a
// time divider in a list), and the client-made kinds that lists insert.
//
// Times are UTC at millisecond precision; `ts` is the same moment as a tick count (100 ns
// units since 0001-01-01). The body is held by reference: events made from one item share its
// body object.

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "net/messages/FeedItemContent.h"
#include "social/feed/FeedEventCategory.h"
#include "social/feed/FeedGroup.h"

namespace vyk::quillon::feed {

using FeedTime = std::chrono::sys_time<std::chrono::milliseconds>;

// 100 ns ticks since 0001-01-01 of a UTC time, and file time (100 ns since 1601-01-01).
constexpr int64_t TICKS_AT_UNIX_EPOCH = 621355968000000000;
constexpr int64_t FILE_TIME_AT_UNIX_EPOCH = 116444736000000000;
// Times far outside the calendar (a corrupt or hostile timestamp) saturate.
inline int64_t TicksSince(int64_t pEpoch, FeedTime pTime) {
  int64_t scaled = 0, sum = 0;
  const int64_t ms = pTime.time_since_epoch().count();
  if (__builtin_mul_overflow(ms, int64_t{10000}, &scaled) || __builtin_add_overflow(pEpoch, scaled, &sum)) {
    return ms < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return sum;
}
inline int64_t ToTicks(FeedTime pTime) { return TicksSince(TICKS_AT_UNIX_EPOCH, pTime); }
inline int64_t ToFileTime(FeedTime pTime) { return TicksSince(FILE_TIME_AT_UNIX_EPOCH, pTime); }
inline FeedTime FromEpochMilliseconds(int64_t pMs) { return FeedTime(std::chrono::milliseconds(pMs)); }

class FeedEvent {
 public:
  static constexpr int64_t ERROR_EVENT_ID = std::numeric_limits<int64_t>::min();

  FeedEvent() = default;
  virtual ~FeedEvent() = default;

  // The class name stored events record.
  virtual const char* EventClassName() const { return "FeedEvent"; }

  virtual void SetContent(int64_t pId, FeedTime pTimestamp, FeedGroup pGroup, FeedEventCategory pCategory,
                          int64_t pTs) {
    SetContent(pId, pTimestamp, std::move(pGroup), pCategory, 0, 0, nullptr, pTs);
  }
  virtual void SetContent(int64_t pId, FeedTime pTimestamp, FeedGroup pGroup, FeedEventCategory pCategory,
                          int64_t pSender, int64_t pRecipient,
                          std::shared_ptr<network::servermessages::FeedItemContent> pBody, int64_t pTs) {
    Id = pId;
    Timestamp = pTimestamp;
    Group = std::move(pGroup);
    Category = pCategory;
    Sender = pSender;
    Recipient = pRecipient;
    Body = std::move(pBody);
    ts = pTs;
  }

  int64_t Id = ERROR_EVENT_ID;
  FeedTime Timestamp{};
  int64_t ts = 0;
  FeedGroup Group;
  FeedEventCategory Category = FeedEventCategory::None;
  std::shared_ptr<network::servermessages::FeedItemContent> Body;
  int64_t Sender = 0;
  int64_t Recipient = 0;
};

// A divider showing a date in a list.
class TimeDividerEventDataClass : public FeedEvent {
 public:
  explicit TimeDividerEventDataClass(FeedTime pTime) {
    FeedEvent::SetContent(0, pTime, FeedGroup::None(), FeedEventCategory::TimeDivider, ToTicks(pTime));
  }
  const char* EventClassName() const override { return "TimeDividerEventDataClass"; }
};

// Several battle reports shown as one entry.
class ReportsGroupEventDataClass : public FeedEvent {
 public:
  ReportsGroupEventDataClass(std::vector<int64_t> pReportIds, FeedTime pTime) : ReportIDs(std::move(pReportIds)) {
    FeedEvent::SetContent(0, pTime, FeedGroup::PlayerChat(0), FeedEventCategory::ReportGroup, ToTicks(pTime));
  }
  const char* EventClassName() const override { return "ReportsGroupEventDataClass"; }
  std::vector<int64_t> ReportIDs;
};

}  // namespace vyk::quillon::feed
