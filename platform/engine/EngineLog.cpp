#include "platform/engine/EngineLog.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "log/Debug.h"
#include "log/StackTrace.h"

namespace vyk::engine {
namespace {

struct Subscription {
  uint64_t token;
  std::shared_ptr<EngineLog::Handler> handler;
};

struct Handlers {
  std::mutex lock;
  std::vector<Subscription> list;
  uint64_t nextToken = 1;
};

// Never destroyed: threads may log while the exit handlers run.
Handlers& GetHandlers() {
  static Handlers* const handlers = new Handlers();
  return *handlers;
}

thread_local bool tDelivering = false;

bool IsSubscribed(Handlers& pHandlers, uint64_t pToken) {
  std::lock_guard guard(pHandlers.lock);
  for (const auto& s : pHandlers.list) {
    if (s.token == pToken) return true;
  }
  return false;
}

void Raise(std::string_view pText, std::string_view pStack, LogType pType) {
  if (tDelivering) return;
  auto& handlers = GetHandlers();
  std::vector<Subscription> snapshot;
  {
    std::lock_guard guard(handlers.lock);
    if (handlers.list.empty()) return;
    snapshot = handlers.list;
  }
  tDelivering = true;
  for (const auto& s : snapshot) {
    if (!IsSubscribed(handlers, s.token)) continue;
    try {
      (*s.handler)(pText, pStack, pType);
    } catch (...) {
      // A faulty handler never reaches the code that logged.
    }
  }
  tDelivering = false;
}

}  // namespace

void EngineLog::DeviceDebugLog(std::string_view pMessage, const void*) {
  Debug::WriteToConsole(LogLevel::Log, pMessage);
  Raise(pMessage, {}, LogType::Log);
}

void EngineLog::DeviceDebugLogWarning(std::string_view pMessage, const void*) {
  Debug::WriteToConsole(LogLevel::Warning, pMessage);
  Raise(pMessage, {}, LogType::Warning);
}

void EngineLog::DeviceDebugLogError(std::string_view pMessage, const void*) {
  Debug::WriteToConsole(LogLevel::Error, pMessage);
#if defined(VYK_DEBUG)
  const std::string stack = StackTrace::Current(2);
#else
  const std::string stack;
#endif
  Raise(pMessage, stack, LogType::Error);
}

uint64_t EngineLog::SubscribeLogMessageReceivedThreaded(Handler pHandler) {
  auto& handlers = GetHandlers();
  std::lock_guard guard(handlers.lock);
  const uint64_t token = handlers.nextToken++;
  handlers.list.push_back({token, std::make_shared<Handler>(std::move(pHandler))});
  return token;
}

void EngineLog::Unsubscribe(uint64_t pToken) {
  auto& handlers = GetHandlers();
  std::lock_guard guard(handlers.lock);
  std::erase_if(handlers.list, [pToken](const Subscription& s) { return s.token == pToken; });
}

void EngineLog::InstallBehindDebug() {
  Debug::SetOutputs(Debug::Outputs{&EngineLog::DeviceDebugLog, &EngineLog::DeviceDebugLogWarning,
                                   &EngineLog::DeviceDebugLogError});
}

void EngineLog::RemoveFromDebug() { Debug::SetOutputs({}); }

}  // namespace vyk::engine
