/*
 * Runs routines in passes by moving their handles between lists. Update takes the runnable
 * handles; Step advances each one and decides from the yielded value whether it has ended, resumes
 * at the next update or moves to one of three wait lists. When a pass ends, the waiters of
 * finished routines, the routines just started and the pauses that ran out form the next pass. A
 * handle has to leave one list as it enters another, or its routine would be stepped twice.
 */
#include "app/runtime/RoutineProcessor.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace vyk::library {

namespace {
// Both counters are shared by all processors, so a routine id alone tells handles apart, and a
// processor id shows whether a yielded handle belongs here.
std::atomic<uint32_t> incrementalProcessorId{0};
std::atomic<uint32_t> incrementalRoutineId{0};
constexpr size_t kInitialCapacity = 32;
}  // namespace

RoutineSubstitute::RoutineSubstitute(uint32_t pProcessorId, engine::Routine pRoutine)
    : state(std::make_shared<State>(State{incrementalRoutineId.fetch_add(1), pProcessorId, std::move(pRoutine)})) {}

RoutineProcessor::RoutineProcessor() : currentProcessorId(incrementalProcessorId.fetch_add(1)) {
  routines.reserve(kInitialCapacity);
  routinesToRun.reserve(kInitialCapacity);
  routinesJustUnblocked.reserve(kInitialCapacity);
  routinesForNextUpdate.reserve(kInitialCapacity);
  routinesFinished.reserve(kInitialCapacity);
  waitRoutineStructure.reserve(kInitialCapacity);
  waitForSecondsStructure.reserve(kInitialCapacity);
  waitForFramesStructure.reserve(kInitialCapacity);
}

RoutineSubstitute RoutineProcessor::StartRoutine(engine::Routine pRoutine) {
  RoutineSubstitute handle(currentProcessorId, std::move(pRoutine));
  routines.push_back(handle);
  return handle;
}

void RoutineProcessor::Update() {
  isUpdating = true;
  routinesToRun.assign(routines.begin(), routines.end());
  // Emptied before stepping, so that whatever stands in this list after the pass was started by
  // one of its steps.
  routines.clear();
  // An update ended by an exception can leave entries here; they must not be reported by this one.
  routinesFinished.clear();

  // The first pass always runs (its end releases the waits that ended since the last
  // update); further passes run while the previous one made something runnable.
  int passes = 0;
  do {
    ++passes;
    // By index with the size read each time: a step may Clear the processor.
    for (size_t i = 0; i < routinesToRun.size(); ++i) {
      // The copy shares ownership of the routine, which keeps it alive during its own step even if
      // that step clears the lists.
      const RoutineSubstitute handle = routinesToRun[i];
      switch (Step(handle)) {
        case RoutineUpdateResult::Finished:
          routinesFinished.push_back(handle);
          break;
        case RoutineUpdateResult::Processing:
          // No pass reads this list, so a routine that yielded nothing is stepped once per update,
          // however many passes follow.
          routinesForNextUpdate.push_back(handle);
          break;
        case RoutineUpdateResult::HandlingData:
          break;
      }
    }
    routinesToRun.clear();
    routinesJustUnblocked.insert(routinesJustUnblocked.end(), routines.begin(), routines.end());
    routines.clear();
    // Checked after each pass, so a pause of 0 frames is already over here (0 >= 0) and its
    // routine resumes in the next pass of the same update.
    ReleaseFinished(waitForSecondsStructure);
    ReleaseFinished(waitForFramesStructure);
    routinesToRun.assign(routinesJustUnblocked.begin(), routinesJustUnblocked.end());
    routinesJustUnblocked.clear();
  } while (!routinesToRun.empty() && passes < MAX_PASSES_PER_UPDATE);
  // Runnable routines left by the pass bound run in the next update.
  routines.insert(routines.end(), routinesToRun.begin(), routinesToRun.end());
  routinesToRun.clear();
  // Also picks up handles that an earlier update had set aside before an exception ended it.
  routines.insert(routines.end(), routinesForNextUpdate.begin(), routinesForNextUpdate.end());
  routinesForNextUpdate.clear();
  isUpdating = false;

  // Raised once the lists are settled, so a routine started by a subscriber simply waits in
  // routines for the next update.
  for (size_t i = 0; i < routinesFinished.size(); ++i) {
    RoutineFinished.Invoke(routinesFinished[i].Id(), *this);
  }
  routinesFinished.clear();
}

RoutineUpdateResult RoutineProcessor::Step(const RoutineSubstitute& pHandle) {
  engine::Routine& routine = *pHandle.Routine();
  if (!routine.Step()) {
    // Puts the waiters into the next pass of this update. If A starts B and yields its handle in
    // pass 1, and B ends with its first step in pass 2, A resumes in pass 3.
    ReleaseWaitersOf(pHandle.Id());
    return RoutineUpdateResult::Finished;
  }
  const std::any& yielded = routine.Current();
  if (!yielded.has_value() || routine.CurrentAs<std::nullptr_t>() != nullptr ||
      routine.CurrentAs<engine::WaitForNextFrame>() != nullptr) {
    return RoutineUpdateResult::Processing;
  }
  if (const RoutineSubstitute* awaited = routine.CurrentAs<RoutineSubstitute>()) {
    if (*awaited && awaited->ProcessorId() == currentProcessorId && IsRoutineStillRunning(awaited->Id())) {
      waitRoutineStructure.push_back(RoutinePair{awaited->Id(), pHandle});
    }
    return RoutineUpdateResult::HandlingData;
  }
  if (const PauseForSeconds* pause = routine.CurrentAs<PauseForSeconds>()) {
    waitForSecondsStructure.push_back(SecondsPair{*pause, pHandle});
    return RoutineUpdateResult::HandlingData;
  }
  if (const PauseForFrames* pause = routine.CurrentAs<PauseForFrames>()) {
    waitForFramesStructure.push_back(FramesPair{*pause, pHandle});
    return RoutineUpdateResult::HandlingData;
  }
  return RoutineUpdateResult::Finished;
}

bool RoutineProcessor::IsRoutineBlocked(uint32_t pId) const {
  return std::any_of(waitRoutineStructure.begin(), waitRoutineStructure.end(),
                     [&](const RoutinePair& pPair) { return pPair.waitingRoutine.Id() == pId; });
}

bool RoutineProcessor::IsRoutineStillRunning(uint32_t pId) const {
  const bool queued = std::any_of(routines.begin(), routines.end(),
                                  [&](const RoutineSubstitute& pHandle) { return pHandle.Id() == pId; });
  return queued || IsRoutineBlocked(pId);
}

void RoutineProcessor::ReleaseWaitersOf(uint32_t pId) {
  // Waiters are released in the order in which they began to wait, before their pairs are erased.
  for (const RoutinePair& pair : waitRoutineStructure) {
    if (pair.blockingRoutine == pId) routinesJustUnblocked.push_back(pair.waitingRoutine);
  }
  std::erase_if(waitRoutineStructure, [&](const RoutinePair& pPair) { return pPair.blockingRoutine == pId; });
}

template <class Pairs>
void RoutineProcessor::ReleaseFinished(Pairs& pPairs) {
  for (const auto& pair : pPairs) {
    if (pair.pause.IsFinished()) routinesJustUnblocked.push_back(pair.waitingRoutine);
  }
  std::erase_if(pPairs, [](const auto& pPair) { return pPair.pause.IsFinished(); });
}

template <class Pairs>
bool RoutineProcessor::CancelIn(Pairs& pPairs, uint32_t pId) {
  auto it = std::find_if(pPairs.begin(), pPairs.end(),
                         [&](const auto& pPair) { return pPair.waitingRoutine.Id() == pId; });
  if (it == pPairs.end()) return false;
  pPairs.erase(it);
  return true;
}

bool RoutineProcessor::CancelRoutine(uint32_t pId) {
  auto it = std::find_if(routines.begin(), routines.end(),
                         [&](const RoutineSubstitute& pHandle) { return pHandle.Id() == pId; });
  if (it != routines.end()) {
    routines.erase(it);
    return true;
  }
  // A handle is in at most one of these lists, so the search ends at the first hit.
  return CancelIn(waitRoutineStructure, pId) || CancelIn(waitForSecondsStructure, pId) ||
         CancelIn(waitForFramesStructure, pId);
}

int32_t RoutineProcessor::Count() const {
  return static_cast<int32_t>(routines.size() + waitRoutineStructure.size() + waitForSecondsStructure.size() +
                              waitForFramesStructure.size());
}

void RoutineProcessor::Clear() {
  // routinesFinished is left alone: routines that ended before a step called Clear are still
  // reported when that update ends.
  routines.clear();
  routinesJustUnblocked.clear();
  routinesToRun.clear();
  routinesForNextUpdate.clear();
  waitRoutineStructure.clear();
  waitForSecondsStructure.clear();
  waitForFramesStructure.clear();
}

}  // namespace vyk::library
