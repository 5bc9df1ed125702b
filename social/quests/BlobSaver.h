#pragma once
// BlobSaver: the one writer of one blob for its owner. Save() asks for the owner's current state
// to be stored; the saver keeps at most one write in flight, and a request made while a write is
// running (or waiting to be retried) is served by one more write afterwards, made from the state
// of that moment, so the latest state is always the one stored last.
//
// A failed write is logged and retried after 1 s, then 2, 4, 8 ... seconds, at most 60 s apart, on
// the given scheduler's real time; a success starts the back-off again from 1 s. Without a
// scheduler a failed write waits for the next Save().
//
//   auto saver = BlobSaver::Create("ClientObjectives", scheduler, [this] { return blobs->SaveData(...); });
//   saver->Save();
//
// Main thread only. Continuations hold the saver weakly: a destroyed saver writes nothing more.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "app/runtime/IScheduler.h"
#include "app/runtime/ITask.h"

namespace vyk::quillon {

// The message of a failed task's error, for the quest services' log lines.
std::string FailureText(std::exception_ptr pError);

class BlobSaver : public std::enable_shared_from_this<BlobSaver> {
 public:
  using Writer = std::function<std::shared_ptr<library::ITask<void>>()>;
  static constexpr float MAX_RETRY_DELAY_SECONDS = 60.0F;

  static std::shared_ptr<BlobSaver> Create(std::string pBlobKey, std::shared_ptr<library::IScheduler> pScheduler,
                                           Writer pWriter);

  void Save();
  bool IsWriting() const { return writing; }
  bool IsWaitingToRetry() const { return waitingToRetry; }
  int32_t ConsecutiveFailures() const { return failures; }
  // The delay before the retry after the given number of consecutive failures (1 -> 1 s).
  static float RetryDelay(int32_t pFailures);

 private:
  BlobSaver(std::string pBlobKey, std::shared_ptr<library::IScheduler> pScheduler, Writer pWriter)
      : blobKey(std::move(pBlobKey)), scheduler(std::move(pScheduler)), writer(std::move(pWriter)) {}
  void StartWrite();
  void OnWriteEnded(bool pSucceeded, const std::string& pError);

  std::string blobKey;
  std::shared_ptr<library::IScheduler> scheduler;
  Writer writer;
  bool writing = false;
  bool waitingToRetry = false;
  bool requested = false;
  int32_t failures = 0;
};

}  // namespace vyk::quillon
