/*
 * Reports whatever name and idle state the test sets in its public fields, and keeps pushed and
 * replacing contexts in two separate lists. Those requests never alter the current name, so a test
 * that wants the switch to show must set it itself.
 */
#pragma once
// A context stack for tests that only need the current context's name.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/flow/IGameContextManager.h"

namespace vyk::quillon::testing {

// Names the current context and records the contexts it is asked to push or switch to; nothing else.
class NamedContexts final : public library::IGameContextManager {
 public:
  void SubscribeOnContextStarted(const ContextEventDelegate&) override {}
  void UnsubscribeOnContextStarted(const ContextEventDelegate&) override {}
  void SubscribeOnContextFinished(const ContextEventDelegate&) override {}
  void UnsubscribeOnContextFinished(const ContextEventDelegate&) override {}
  void SubscribeOnContextActivated(const ContextEventDelegate&) override {}
  void UnsubscribeOnContextActivated(const ContextEventDelegate&) override {}
  void SubscribeOnContextDeactivated(const ContextEventDelegate&) override {}
  void UnsubscribeOnContextDeactivated(const ContextEventDelegate&) override {}
  // Follows the name alone: 1 once a name is set, 0 without one, however many contexts were
  // pushed.
  int32_t ContextCount() const override { return current ? 1 : 0; }
  bool IsCurrentContextOfType(const std::type_info*) const override { return false; }
  std::optional<std::string> GetCurrentContextName() const override { return current; }
  // The completion callback is ignored, so code that continues from it does not proceed under this
  // double.
  void PushContext(std::shared_ptr<library::IGameContext> pContext, OperationCallback) override {
    pushed.push_back(std::move(pContext));
  }
  void ReplaceContext(std::shared_ptr<library::IGameContext> pContext, OperationCallback) override {
    replaced.push_back(std::move(pContext));
  }
  bool IsIdle() const override { return idle; }
  void PopContext(OperationCallback) override {}
  void ForcePopAll() override {}
  void Dispose() override {}
  std::optional<std::string> current;
  // Starts idle; a test sets it to false to exercise callers that check for a running context
  // change.
  bool idle = true;
  std::vector<std::shared_ptr<library::IGameContext>> pushed;
  std::vector<std::shared_ptr<library::IGameContext>> replaced;
};

}  // namespace vyk::quillon::testing
