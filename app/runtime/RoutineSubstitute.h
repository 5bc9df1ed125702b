#pragma once
// RoutineSubstitute: the handle of one routine started on a RoutineProcessor.
//
// Copies name the same routine. Two handles are equal when their Ids are equal; the hash
// is the Id. Ids come from one counter shared by every processor, start at 0 and are never
// reused within the process. Yielding a handle from a routine of the same processor
// (`co_await handle` / `co_yield handle`) waits until that routine has finished.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Routine.h"

namespace vyk::library {

class RoutineSubstitute {
 public:
  RoutineSubstitute() = default;
  RoutineSubstitute(uint32_t pProcessorId, engine::Routine pRoutine);

  uint32_t Id() const { return state ? state->id : 0; }
  uint32_t ProcessorId() const { return state ? state->processorId : 0; }
  // The resumable sequence; null for an empty handle.
  engine::Routine* Routine() const { return state ? &state->routine : nullptr; }
  explicit operator bool() const { return state != nullptr; }

  friend bool operator==(const RoutineSubstitute& a, const RoutineSubstitute& b) {
    return a.state == b.state || (a.state && b.state && a.state->id == b.state->id);
  }

 private:
  struct State {
    uint32_t id;
    uint32_t processorId;
    engine::Routine routine;
  };
  std::shared_ptr<State> state;
};

}  // namespace vyk::library

template <>
struct std::hash<vyk::library::RoutineSubstitute> {
  std::size_t operator()(const vyk::library::RoutineSubstitute& pHandle) const noexcept { return pHandle.Id(); }
};
