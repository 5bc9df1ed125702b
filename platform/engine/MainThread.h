#pragma once
// Debug-only checks that a call comes from the engine's thread.
//
// VYK_ENGINE_CHECK_MAIN_THREAD() logs an error naming the function and aborts
// when an engine exists and the calling thread is not the one that made it.
// In builds without VYK_DEBUG it compiles to nothing.

#include "platform/engine/Engine.h"

namespace vyk::engine {

// True when no engine exists or the caller is on the engine's thread.
bool IsOnEngineThread();
// Logs and aborts when the caller is not on the engine's thread.
void CheckOnEngineThread(const char* pWhere);

}  // namespace vyk::engine

#if defined(VYK_DEBUG)
#define VYK_ENGINE_CHECK_MAIN_THREAD() ::vyk::engine::CheckOnEngineThread(__func__)
#else
#define VYK_ENGINE_CHECK_MAIN_THREAD() ((void)0)
#endif
