/*
 * Compares the calling thread with the current engine's; the check logs the given name first,
 * because abort ends the process without unwinding.
 */
#include "platform/engine/MainThread.h"

#include <fmt/format.h>

#include <cstdlib>

#include "log/Debug.h"

namespace vyk::engine {

bool IsOnEngineThread() {
  const Engine* engine = Engine::Current();
  return !engine || engine->IsMainThread();
}

void CheckOnEngineThread(const char* pWhere) {
  if (IsOnEngineThread()) return;
  Debug::LogError("Engine", fmt::format("{} was called off the engine's thread", pWhere));
  std::abort();
}

}  // namespace vyk::engine
