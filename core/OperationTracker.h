#pragma once
// OperationTracker<T>: the set of operations still pending since a start moment, so that a
// frame-stepped routine can wait until all of them have finished, or one of them has failed,
// and tell how long it has waited.
//
// Guarantees:
//   - An operation is registered once however often it is added; finishing an absent one does
//     nothing.
//   - HaveOperationsFinished is true once the tracker failed, or once it started with nothing
//     pending (a tracker started with nothing registered is finished at once).
//   - StartOperations records the first start only.
//
// TaskedOperationTracker<T, TTask> adds a hand-completed end task (IDummyTask<> of the task
// runner: anything with IsFinished() and Done(std::exception_ptr)) that succeeds at the
// FinishOperation that finishes the tracker, or fails with "Operation has failed!" at
// FailOperations; it completes at most once. Only those two calls complete it: a tracker
// started with nothing registered keeps its end task running.
//
// Main thread only; no lock. The clock is injectable (UTC now by default).

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "core/StringFormat.h"

namespace vyk::library {

template <class T>
class IDummyTask;

template <class T, class Hash = std::hash<T>>
class OperationTracker {
 public:
  using Clock = std::chrono::system_clock;
  using NowSource = std::function<Clock::time_point()>;

  explicit OperationTracker(NowSource pNow = &Clock::now) : now(std::move(pNow)) {}
  virtual ~OperationTracker() = default;

  virtual void RegisterOperation(const T& pOperation) { operations.insert(pOperation); }
  virtual void FinishOperation(const T& pOperation) { operations.erase(pOperation); }
  virtual void StartOperations() {
    if (!AreOperationsStarted()) operationsStartTime = now();
  }
  virtual void FailOperations() { haveOperationsFailed = true; }

  bool HaveOperationsFailed() const { return haveOperationsFailed; }
  bool AreOperationsStarted() const { return operationsStartTime > Clock::time_point::min(); }
  bool HaveOperationsFinished() const { return haveOperationsFailed || (AreOperationsStarted() && operations.empty()); }
  const std::unordered_set<T, Hash>& RemainingTasks() const { return operations; }
  Clock::duration TimeElapsedSinceStart() const {
    return AreOperationsStarted() ? now() - operationsStartTime : Clock::duration::zero();
  }

  // "Unfinished operations: [a, b]" (the text form of each pending operation).
  std::string LogUnfinishedOperations() const {
    std::string text = "Unfinished operations: [";
    bool first = true;
    for (const T& operation : operations) {
      if (!first) text += ", ";
      first = false;
      text += TextOf(operation);
    }
    return text + "]";
  }

 private:
  static std::string TextOf(const T& pOperation) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(pOperation);
    } else if constexpr (std::is_arithmetic_v<T>) {
      return StringFormat::Format("{0}", pOperation);
    } else {
      return pOperation.ToString();
    }
  }

  std::unordered_set<T, Hash> operations;
  Clock::time_point operationsStartTime = Clock::time_point::min();
  bool haveOperationsFailed = false;
  NowSource now;
};

template <class T, class TTask = IDummyTask<void>, class Hash = std::hash<T>>
class TaskedOperationTracker : public OperationTracker<T, Hash> {
 public:
  using Base = OperationTracker<T, Hash>;

  explicit TaskedOperationTracker(std::shared_ptr<TTask> pEndTask, typename Base::NowSource pNow = &Base::Clock::now)
      : Base(std::move(pNow)), endTask(std::move(pEndTask)) {
    if (!endTask) throw std::invalid_argument("TaskedOperationTracker needs an end task.");
  }

  const std::shared_ptr<TTask>& EndTask() const { return endTask; }

  void FinishOperation(const T& pOperation) override {
    Base::FinishOperation(pOperation);
    if (!this->HaveOperationsFailed() && this->HaveOperationsFinished() && !endTask->IsFinished()) endTask->Done(nullptr);
  }
  void FailOperations() override {
    Base::FailOperations();
    if (!endTask->IsFinished()) endTask->Done(std::make_exception_ptr(std::runtime_error("Operation has failed!")));
  }

 private:
  std::shared_ptr<TTask> endTask;
};

}  // namespace vyk::library
