#pragma once
// AsynchronousDelegate: one piece of work run on a dedicated thread (not a pool thread),
// with a callback on the main thread. Lives in core so the bus can use it.
//
// Start runs the work on its own thread; when the work returns normally the main callback
// is handed to the main-loop utility's RunOnMainThread and so runs on the main thread with
// this object. When the work throws, the error is swallowed, the thread ends and the
// callback never runs; the callback is also dropped when the utility is being disposed.
// The object keeps itself alive until its callback has run or been dropped, so it may be
// let go right after Start. Start runs the work at most once.
//
//   auto job = AsynchronousDelegate::Create(utility, [] { Compress(); },
//                                           [](AsynchronousDelegate&) { Done(); });
//   job->Start();

#include <any>
#include <functional>
#include <memory>

#include "core/IMainLoopUtility.h"

namespace vyk::library {

class AsynchronousDelegate : public std::enable_shared_from_this<AsynchronousDelegate> {
 public:
  using MainCallback = std::function<void(AsynchronousDelegate&)>;

  static std::shared_ptr<AsynchronousDelegate> Create(std::shared_ptr<IMainLoopUtility> pMainLoopUtility,
                                                      std::function<void()> pAsync, MainCallback pMainCallback,
                                                      std::any pData = {});

  void Start();

  const std::any& Data() const { return data; }
  void SetData(std::any pData) { data = std::move(pData); }

 private:
  AsynchronousDelegate(std::shared_ptr<IMainLoopUtility> pMainLoopUtility, std::function<void()> pAsync,
                       MainCallback pMainCallback, std::any pData);
  void ThreadMethod();

  std::shared_ptr<IMainLoopUtility> mainLoopUtility;
  std::function<void()> asynchronousAction;
  MainCallback mainCallback;
  std::any data;
  bool started = false;
};

}  // namespace vyk::library
