#pragma once
// IErrorResponseConnection and IErrorMessageFunctionMap: the least the error responses need
// of the game server connection (its request time-out event, every error reply, every
// pushed game-data update) and of the named error reactions of the action tables.
//
// The connection delivers replies and raises its time-out event on the main thread.

#include <string_view>

#include "app/startup/ErrorResponse.h"
#include "app/startup/IBootTexts.h"
#include "core/Delegate.h"

namespace vyk::quillon {

class IErrorResponseConnection {
 public:
  using TimeoutDelegate = library::Delegate<void()>;
  using ErrorDelegate = library::Delegate<void(const ErrorResponse&)>;
  using PushDelegate = library::Delegate<void()>;

  virtual ~IErrorResponseConnection() = default;
  virtual void SubscribeMessageTimeoutOccured(const TimeoutDelegate& pSubscriber) = 0;
  virtual void UnsubscribeMessageTimeoutOccured(const TimeoutDelegate& pSubscriber) = 0;
  virtual void RegisterErrorListener(const ErrorDelegate& pListener) = 0;
  virtual void UnregisterErrorListener(const ErrorDelegate& pListener) = 0;
  virtual void RegisterGameDataUpdateListener(const PushDelegate& pListener) = 0;
  virtual void UnregisterGameDataUpdateListener(const PushDelegate& pListener) = 0;
};

class IErrorMessageFunctionMap {
 public:
  virtual ~IErrorMessageFunctionMap() = default;
  // Runs the reaction of that name ("OpenErrorPrompt", "OpenPromptBeforeDisconnect",
  // "ForceDisconnect", "PrintLog", "PrintLogWarning", "PrintLogError", "Nothing"); any other
  // name does nothing.
  virtual void Call(std::string_view pFunctionName, const ErrorResponse& pError,
                    const DisplayPackageEntries& pPackage) = 0;
};

}  // namespace vyk::quillon
