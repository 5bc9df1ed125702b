/*
 * Turns delays into absolute deadlines on a heap and runs the calls that have come due whenever
 * the main-loop utility raises its update event. Both Schedule overloads feed Push, which records
 * the tag and numbers the call; Update pops calls in order and frees their tags. The heap and
 * registeredTags must change together, since a tag left behind would block its next use.
 */
#include "app/runtime/DefaultScheduler.h"

#include "app/runtime/Time.h"
#include "core/IMainLoopUtility.h"

namespace vyk::library {

DefaultScheduler::DefaultScheduler(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, ITime* pTime)
    : mainLoopUtility(std::move(pMainLoopUtility)), timeControl(pTime ? pTime : &Time::Default()) {
  if (mainLoopUtility) {
    mainLoopUtility->SubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &DefaultScheduler::Update));
    subscribed = true;
  }
}

DefaultScheduler::~DefaultScheduler() { Dispose(); }

void DefaultScheduler::Dispose() {
  // The flag lets an explicit Dispose be followed by the destructor with a single unsubscribe. It
  // also covers a null mainLoopUtility, for which it is never set.
  if (!subscribed) return;
  mainLoopUtility->UnsubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &DefaultScheduler::Update));
  subscribed = false;
}

void DefaultScheduler::Push(ScheduledData pData) {
  if (pData.tag) {
    if (registeredTags.count(*pData.tag) != 0) return;
    registeredTags.insert(*pData.tag);
  }
  pData.sequence = nextSequence++;
  priorityHeap.Push(std::move(pData));
}

void DefaultScheduler::Schedule(float pSeconds, Callback pCallback, std::optional<std::string> pTag) {
  if (pTag && registeredTags.count(*pTag) != 0) return;
  ScheduledData data;
  data.callback = std::move(pCallback);
  data.timestamp = timeControl->RealTime() + pSeconds;
  data.tag = std::move(pTag);
  Push(std::move(data));
}

void DefaultScheduler::Schedule(float pSeconds, std::any pParameter, ParameterCallback pCallback,
                                std::optional<std::string> pTag) {
  if (pTag && registeredTags.count(*pTag) != 0) return;
  ScheduledData data;
  data.parametedCallback = std::move(pCallback);
  data.parameter = std::move(pParameter);
  data.timestamp = timeControl->RealTime() + pSeconds;
  data.tag = std::move(pTag);
  Push(std::move(data));
}

void DefaultScheduler::Cancel(const std::optional<std::string>& pTag) {
  // Equality compares tags alone, so a probe without a tag would match any untagged call; a
  // missing tag must stop here.
  if (!pTag || registeredTags.count(*pTag) == 0) return;
  ScheduledData probe;
  probe.tag = pTag;
  priorityHeap.Delete(probe);
  registeredTags.erase(*pTag);
}

void DefaultScheduler::Clear() {
  priorityHeap.Clear();
  registeredTags.clear();
}

void DefaultScheduler::Update() {
  const float now = timeControl->RealTime();
  // A callback that schedules with delay 0 while now is 10 gets a deadline of 10 or later, which
  // is not below 10, so it waits for a later step instead of prolonging this loop.
  while (priorityHeap.Count() > 0 && priorityHeap.Peek().timestamp < now) {
    ScheduledData due = priorityHeap.Pop();
    // The tag is freed whether or not the callback throws.
    struct FreeTag {
      DefaultScheduler& owner;
      const std::optional<std::string>& tag;
      ~FreeTag() {
        if (tag) owner.registeredTags.erase(*tag);
      }
    } freeTag{*this, due.tag};
    due.InvokeCallback();
  }
}

}  // namespace vyk::library
