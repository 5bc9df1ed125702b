#pragma once
// IGameContextManager: the stack of game contexts. Push, replace and pop are requests that
// the manager carries out one step per late update; a request made while another is in
// progress is ignored (callers that must not lose one check IsIdle first).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "app/flow/IGameContext.h"
#include "core/LightweightAction.h"

namespace vyk::library {

class IGameContextManager {
 public:
  using ContextEvent = LightweightAction<const std::string&>;
  using ContextEventDelegate = ContextEvent::SimpleDelegate;
  using OperationCallback = std::function<void(const std::shared_ptr<IGameContext>&)>;

  virtual ~IGameContextManager() = default;

  virtual void SubscribeOnContextStarted(const ContextEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnContextStarted(const ContextEventDelegate& pSubscriber) = 0;
  virtual void SubscribeOnContextFinished(const ContextEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnContextFinished(const ContextEventDelegate& pSubscriber) = 0;
  virtual void SubscribeOnContextActivated(const ContextEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnContextActivated(const ContextEventDelegate& pSubscriber) = 0;
  virtual void SubscribeOnContextDeactivated(const ContextEventDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnContextDeactivated(const ContextEventDelegate& pSubscriber) = 0;

  virtual int32_t ContextCount() const = 0;
  // With a context on the stack: true exactly when the top context's own class is pType (a
  // derived class does not match). On an empty stack: true exactly when pType is null.
  virtual bool IsCurrentContextOfType(const std::type_info* pType) const = 0;
  template <class T>
  bool IsCurrentContextOfType() const {
    return IsCurrentContextOfType(&typeid(T));
  }
  // The top context's name, or none on an empty stack.
  virtual std::optional<std::string> GetCurrentContextName() const = 0;
  // The name of the context a push or a replace is bringing in, from its start until the step
  // that puts it on the stack (the frame after its start ends), or none while there is none.
  virtual std::optional<std::string> GetStartingContextName() const { return std::nullopt; }
  virtual void PushContext(std::shared_ptr<IGameContext> pContext, OperationCallback pCallback = nullptr) = 0;
  virtual void ReplaceContext(std::shared_ptr<IGameContext> pContext, OperationCallback pCallback = nullptr) = 0;
  virtual bool IsIdle() const = 0;
  virtual void PopContext(OperationCallback pCallback = nullptr) = 0;
  virtual void ForcePopAll() = 0;
  virtual void Dispose() = 0;
};

}  // namespace vyk::library
