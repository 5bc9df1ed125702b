/*
 * Turns save requests into asynchronous writes, steered by the flags writing, waitingToRetry and
 * requested. Save starts a write or only marks a request. StartWrite runs the writer and routes
 * the task's success or failure into OnWriteEnded, which starts a follow-up write or schedules a
 * retry that enters StartWrite again.
 */
#include "social/quests/BlobSaver.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "core/ExceptionText.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kFilter = "Quests";
}  // namespace

std::string FailureText(std::exception_ptr pError) { return library::ExceptionText(pError, "unknown error"); }

std::shared_ptr<BlobSaver> BlobSaver::Create(std::string pBlobKey, std::shared_ptr<library::IScheduler> pScheduler,
                                             Writer pWriter) {
  return std::shared_ptr<BlobSaver>(new BlobSaver(std::move(pBlobKey), std::move(pScheduler), std::move(pWriter)));
}

// Doubles per failure: 2 gives 2 s, 6 gives 32 s, and 7 gives 64 s, cut to 60. Larger counts skip
// the power altogether.
float BlobSaver::RetryDelay(int32_t pFailures) {
  if (pFailures <= 1) return 1.0F;
  if (pFailures > 7) return MAX_RETRY_DELAY_SECONDS;
  return std::min(MAX_RETRY_DELAY_SECONDS, std::ldexp(1.0F, pFailures - 1));
}

void BlobSaver::Save() {
  if (writing || waitingToRetry) {
    requested = true;
    return;
  }
  StartWrite();
}

void BlobSaver::StartWrite() {
  // Cleared before the writer runs, so a request made during the write sets it again and is not
  // lost.
  requested = false;
  std::shared_ptr<library::ITask<void>> task;
  try {
    task = writer ? writer() : nullptr;
  } catch (const std::exception& error) {
    writing = true;
    OnWriteEnded(false, error.what());
    return;
  }
  // No task means nothing was written: writing stays false, the failure count is unchanged, and
  // the next Save() tries again.
  if (!task) return;
  writing = true;
  std::weak_ptr<BlobSaver> weak = weak_from_this();
  task->ThenRunInMainThread([weak] {
    if (auto self = weak.lock()) self->OnWriteEnded(true, {});
  });
  task->RecoverInMainThreadWith([weak](std::exception_ptr pError) {
    if (auto self = weak.lock()) self->OnWriteEnded(false, FailureText(pError));
  });
}

void BlobSaver::OnWriteEnded(bool pSucceeded, const std::string& pError) {
  writing = false;
  if (pSucceeded) {
    failures = 0;
    if (requested) StartWrite();
    return;
  }
  ++failures;
  const float delay = RetryDelay(failures);
  Debug::LogWarning(kFilter, fmt::format("Saving the blob \"{}\" failed ({}); retrying in {} s.", blobKey, pError, delay));
  if (!scheduler) {
    requested = false;
    return;
  }
  waitingToRetry = true;
  std::weak_ptr<BlobSaver> weak = weak_from_this();
  scheduler->Schedule(delay, [weak] {
    auto self = weak.lock();
    if (!self) return;
    // Cleared first: if StartWrite gets no task, a flag left set would make Save() queue requests
    // that nothing serves.
    self->waitingToRetry = false;
    self->StartWrite();
  });
}

}  // namespace vyk::quillon
