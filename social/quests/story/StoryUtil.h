#pragma once
// StoryUtil: loads a story's template from the built-in resources and instantiates it; StoryPlayer
// puts it behind the scripts' IStoryPlayer ("Story.Play").
//
// Guarantees:
//   - LoadStory(name) loads the template at "Story" joined with the name by the path separator
//     ("Story/<name>"; an empty name: "Story" itself) on the main loop and answers a task that
//     completes with the instance's root StoryHandler, or fails with "Could not load story handler
//     for template " + the path when nothing is stored there or the instance's root has no
//     StoryHandler. Such an instance is destroyed, not left in the scene.
//   - The instance is active; its handler stays idle until StartStory.
//   - Without a task runner the answer is null; without a main loop the task fails.
//   - UnloadStory destroys the handler's object (nothing for none).
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Object.h"
#include "scripting/commands/IStoryPlayer.h"
#include "social/quests/story/StoryHandler.h"

namespace vyk::quillon {

class StoryUtil {
 public:
  StoryUtil() = delete;
  static constexpr const char* STORY_FOLDER = "Story";

  using LoadTask = library::ITask<engine::Ref<StoryHandler>>;

  static std::string StoryPath(std::string_view pStoryName);
  // With the task runner and the main loop of the game container.
  static std::shared_ptr<LoadTask> LoadStory(std::string_view pStoryName);
  static std::shared_ptr<LoadTask> LoadStory(std::string_view pStoryName, library::ITaskRunner& pRunner,
                                             const std::shared_ptr<library::IMainLoopUtility>& pMainLoop);
  static void UnloadStory(std::string_view pStoryName, StoryHandler* pHandler);
};

// The scripts' stories over StoryUtil, with the given task runner and main loop, or (none given)
// those of the game container at each load.
class StoryPlayer final : public IStoryPlayer {
 public:
  StoryPlayer() = default;
  StoryPlayer(std::shared_ptr<library::ITaskRunner> pRunner, std::shared_ptr<library::IMainLoopUtility> pMainLoop)
      : runner(std::move(pRunner)), mainLoop(std::move(pMainLoop)) {}
  std::shared_ptr<library::ITask<std::shared_ptr<IStoryHandler>>> LoadStory(const std::string& pStoryName) override;
  void UnloadStory(const std::string& pStoryName, const std::shared_ptr<IStoryHandler>& pHandler) override;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
};

}  // namespace vyk::quillon
