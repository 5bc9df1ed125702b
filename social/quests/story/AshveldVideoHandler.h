#pragma once
// AshveldVideoHandler: a component beside an engine video player on one scene object. It ties a
// hand-completed task to the player's end and error events and tears the object down when the
// video ends, fails, is closed or the game is reset.
//
// Guarantees:
//   - The task is completed or failed at most once: every path first tests that it is not
//     finished, so a task already finished stays as it is.
//   - The clip's end completes the task; a player error fails it with the player's message; a game
//     reset (GameResetEventHandler, called by the user of the handler) fails it with "Game was
//     reset. Video Execution was halted."; the object's destruction before either fails it with
//     "VideoPlayer was destroyed unexpectedly.". A handler never initialised reports nothing.
//   - Tear-down: one frame later the player is stopped if it plays, then, once it no longer plays,
//     the object is destroyed. A second tear-down while one runs starts another; whichever ends
//     first destroys the object.
//   - Without a video player on the object, Initialize keeps the task and subscribes to nothing.
//   - A copy of a handler (Instantiate of a template) is a fresh, uninitialised handler.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/ITask.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UIEvent.h"
#include "platform/engine/VideoPlayer.h"

namespace vyk::quillon {

class AshveldVideoHandler final : public engine::Cloneable<AshveldVideoHandler> {
 public:
  AshveldVideoHandler() = default;
  // A copy (of a template holding the handler) starts uninitialised: it shares neither the task
  // nor the subscriptions of the original.
  AshveldVideoHandler(const AshveldVideoHandler& pOther) : Cloneable(pOther) {}
  AshveldVideoHandler& operator=(const AshveldVideoHandler&) = delete;

  static constexpr const char* RESET_MESSAGE = "Game was reset. Video Execution was halted.";
  static constexpr const char* DESTROYED_MESSAGE = "VideoPlayer was destroyed unexpectedly.";

  void Initialize(std::shared_ptr<library::IDummyTask<void>> pTask);
  void CloseVideo();
  void DestroyVideoPlayer();
  void GameResetEventHandler();

 protected:
  void OnDestroy() override;

 private:
  void Complete();
  void Fail(const std::string& pMessage);
  void TearDown();
  engine::Routine TearDownRoutine();
  void Unsubscribe();

  std::shared_ptr<library::IDummyTask<void>> executionTask;
  engine::Ref<engine::VideoPlayer> player;
  engine::UIEvent<engine::VideoPlayer*, std::string>::ListenerId errorListener = 0;
  engine::UIEvent<engine::VideoPlayer*>::ListenerId endListener = 0;
};

}  // namespace vyk::quillon
