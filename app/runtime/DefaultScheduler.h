#pragma once
// DefaultScheduler: the deadline scheduler behind IScheduler, stepped by the main-loop
// utility's update list.
//
// Each step reads real time once and runs, in deadline order, every call whose deadline
// is strictly earlier; calls with equal deadlines run in scheduling order. A call scheduled
// outside a step with a delay of 0 or less runs in the next step.
//
// Tags: a tag is pending from Schedule until its call has run (the tag is still pending
// while its own callback runs, so the callback cannot reschedule under it), or until Cancel
// or Clear. A callback that throws leaves the step at once (the remaining due calls wait
// for the next step) and its tag is freed all the same, so the tag can be used again.
//
// Dispose unsubscribes from the update list; pending calls never run after it.
//
// Main thread only; no lock.

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "app/runtime/ITime.h"
#include "app/runtime/IScheduler.h"
#include "core/PriorityHeap.h"

namespace vyk::library {

class IMainLoopUtility;

class DefaultScheduler : public IScheduler {
 public:
  static constexpr int32_t INITIAL_CAPACITY = 32;

  // pTime: the source whose RealTime is read; Time::Default() when null.
  explicit DefaultScheduler(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, ITime* pTime = nullptr);
  ~DefaultScheduler() override;
  DefaultScheduler(const DefaultScheduler&) = delete;
  DefaultScheduler& operator=(const DefaultScheduler&) = delete;

  void Schedule(float pSeconds, Callback pCallback, std::optional<std::string> pTag = std::nullopt) override;
  void Schedule(float pSeconds, std::any pParameter, ParameterCallback pCallback,
                std::optional<std::string> pTag = std::nullopt) override;
  void Cancel(const std::optional<std::string>& pTag) override;
  void Clear();
  void Dispose();

  int32_t PendingCount() const { return priorityHeap.Count(); }
  bool IsTagPending(const std::string& pTag) const { return registeredTags.count(pTag) != 0; }

  // The per-frame step.
  void Update();

 private:
  struct ScheduledData {
    Callback callback;
    ParameterCallback parametedCallback;
    std::any parameter;
    float timestamp = 0;
    uint64_t sequence = 0;
    std::optional<std::string> tag;

    // Deadline, then scheduling order: a strict weak order without ties.
    int CompareTo(const ScheduledData& pOther) const {
      if (timestamp != pOther.timestamp) return timestamp < pOther.timestamp ? -1 : 1;
      if (sequence != pOther.sequence) return sequence < pOther.sequence ? -1 : 1;
      return 0;
    }
    // Equality is by tag (Cancel finds the pending call of a tag).
    friend bool operator==(const ScheduledData& a, const ScheduledData& b) { return a.tag == b.tag; }
    void InvokeCallback() const {
      if (callback) {
        callback();
      } else if (parametedCallback) {
        parametedCallback(parameter);
      }
    }
  };

  void Push(ScheduledData pData);

  std::shared_ptr<IMainLoopUtility> mainLoopUtility;
  ITime* timeControl;
  library::PriorityHeap<ScheduledData> priorityHeap{INITIAL_CAPACITY};
  std::unordered_set<std::string> registeredTags;
  uint64_t nextSequence = 0;
  bool subscribed = false;
};

}  // namespace vyk::library
