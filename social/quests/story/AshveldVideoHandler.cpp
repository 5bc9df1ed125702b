/*
 * Settles one shared task from whichever comes first: a player event, an explicit close, a reset
 * or the object's destruction. Complete and Fail both test that the task is unfinished, so later
 * calls change nothing. Most paths settle the task before TearDown, because OnDestroy fails a task
 * that is still open.
 */
#include "social/quests/story/AshveldVideoHandler.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void AshveldVideoHandler::Initialize(std::shared_ptr<library::IDummyTask<void>> pTask) {
  executionTask = std::move(pTask);
  // Runs before player is reassigned, since the listener ids belong to the player held until now.
  Unsubscribe();
  player = engine::Ref<engine::VideoPlayer>(GetComponent<engine::VideoPlayer>());
  engine::VideoPlayer* video = player.Get();
  if (video == nullptr) return;
  const engine::Ref<AshveldVideoHandler> self(this);
  errorListener = video->errorReceived.AddListener([self](engine::VideoPlayer*, const std::string& pMessage) {
    if (AshveldVideoHandler* handler = self.Get()) {
      handler->Fail(pMessage);
      handler->TearDown();
    }
  });
  endListener = video->loopPointReached.AddListener([self](engine::VideoPlayer*) {
    if (AshveldVideoHandler* handler = self.Get()) {
      handler->Complete();
      handler->TearDown();
    }
  });
}

void AshveldVideoHandler::CloseVideo() {
  Complete();
  TearDown();
}

// Leaves the task open, so an unfinished one is failed later by OnDestroy.
void AshveldVideoHandler::DestroyVideoPlayer() { TearDown(); }

void AshveldVideoHandler::GameResetEventHandler() {
  Fail(RESET_MESSAGE);
  TearDown();
}

void AshveldVideoHandler::Complete() {
  if (executionTask && !executionTask->IsFinished()) executionTask->Done(nullptr);
}

void AshveldVideoHandler::Fail(const std::string& pMessage) {
  if (executionTask && !executionTask->IsFinished()) executionTask->Done(std::make_exception_ptr(std::runtime_error(pMessage)));
}

void AshveldVideoHandler::TearDown() {
  // The routine is started only on an active object; an inactive one is destroyed at once.
  if (gameObject()->activeInHierarchy()) {
    StartCoroutine(TearDownRoutine());
  } else {
    engine::Destroy(gameObject());
  }
}

engine::Routine AshveldVideoHandler::TearDownRoutine() {
  // Lets the player event that led here return before the player is stopped and the object
  // destroyed.
  co_await engine::WaitForNextFrame{};
  if (engine::VideoPlayer* video = player.Get(); video != nullptr && video->isPlaying()) video->Stop();
  while (player.Get() != nullptr && player.Get()->isPlaying()) co_await engine::WaitForNextFrame{};
  engine::Destroy(gameObject());
}

// Id 0 means not subscribed; zeroing both ids makes a repeated call harmless.
void AshveldVideoHandler::Unsubscribe() {
  if (engine::VideoPlayer* video = player.Get()) {
    if (errorListener != 0) video->errorReceived.RemoveListener(errorListener);
    if (endListener != 0) video->loopPointReached.RemoveListener(endListener);
  }
  errorListener = 0;
  endListener = 0;
}

void AshveldVideoHandler::OnDestroy() {
  Unsubscribe();
  Fail(DESTROYED_MESSAGE);
}

}  // namespace vyk::quillon
