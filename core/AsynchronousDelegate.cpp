/*
 * Runs a piece of work on its own detached thread, then hands a callback to the main loop. Start
 * launches ThreadMethod, which posts the callback only after the work has returned normally.
 * Shared ownership passes from the thread's lambda to the posted one, so no step relies on the
 * caller keeping the object.
 */
#include "core/AsynchronousDelegate.h"

#include <thread>
#include <utility>

namespace vyk::library {

std::shared_ptr<AsynchronousDelegate> AsynchronousDelegate::Create(std::shared_ptr<IMainLoopUtility> pMainLoopUtility,
                                                                   std::function<void()> pAsync,
                                                                   MainCallback pMainCallback, std::any pData) {
  // The constructor is private, so make_shared cannot reach it; shared_from_this needs this shared
  // owner.
  return std::shared_ptr<AsynchronousDelegate>(new AsynchronousDelegate(
      std::move(pMainLoopUtility), std::move(pAsync), std::move(pMainCallback), std::move(pData)));
}

AsynchronousDelegate::AsynchronousDelegate(std::shared_ptr<IMainLoopUtility> pMainLoopUtility,
                                           std::function<void()> pAsync, MainCallback pMainCallback, std::any pData)
    : mainLoopUtility(std::move(pMainLoopUtility)),
      asynchronousAction(std::move(pAsync)),
      mainCallback(std::move(pMainCallback)),
      data(std::move(pData)) {}

void AsynchronousDelegate::Start() {
  if (started) return;
  started = true;
  std::thread([self = shared_from_this()] { self->ThreadMethod(); }).detach();
}

void AsynchronousDelegate::ThreadMethod() {
  try {
    // Empty work counts as done, and the callback is still posted.
    if (asynchronousAction) asynchronousAction();
  } catch (...) {
    return;  // the work failed: no callback
  }
  if (!mainLoopUtility) return;
  mainLoopUtility->RunOnMainThread([self = shared_from_this()] {
    if (self->mainCallback) self->mainCallback(*self);
  });
}

}  // namespace vyk::library
