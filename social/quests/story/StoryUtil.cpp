/*
 * Turns a story name into an instance ready to start, delivered through a task. LoadStory creates
 * the task and hands LoadRoutine to the main loop; the routine waits for the template,
 * instantiates it and settles the task with the root handler or an exception. StoryPlayer wraps
 * that handler in a ScriptStory for the scripts and unwraps it again to destroy the instance.
 */
#include "social/quests/story/StoryUtil.h"

#include <stdexcept>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

namespace {

constexpr const char* DEBUG_FILTER = "Story";

using HandlerTask = library::IDummyTask<engine::Ref<StoryHandler>>;

// Both parameters are taken by value: the coroutine keeps them in its frame across the waits,
// where a reference to the caller's path would dangle once LoadStory returns.
engine::Routine LoadRoutine(std::string pPath, std::shared_ptr<HandlerTask> pTask) {
  const auto request = engine::Resources::LoadTemplateAsync(pPath);
  while (!request->IsDone()) co_await engine::WaitForNextFrame{};
  StoryHandler* handler = nullptr;
  if (engine::GameObject* stored = request->asset()) {
    engine::GameObject* instance = engine::Instantiate(stored);
    if (instance != nullptr) {
      instance->SetActive(true);
      handler = instance->GetComponent<StoryHandler>();
      // A template without a handler cannot be played or unloaded by anyone: its instance goes.
      if (handler == nullptr) engine::Destroy(instance);
    }
  }
  if (handler != nullptr) {
    pTask->Set(engine::Ref<StoryHandler>(handler));
  } else {
    // Settles the task on failure too, as one left open would keep its waiters waiting.
    pTask->SetException(std::make_exception_ptr(std::runtime_error("Could not load story handler for template " + pPath)));
  }
}

// A story handler as the scripts see it; a destroyed one counts as finished, so no script waits
// on it for ever.
class ScriptStory final : public IStoryHandler {
 public:
  explicit ScriptStory(engine::Ref<StoryHandler> pHandler) : handler(std::move(pHandler)) {}
  void StartStory() override {
    if (StoryHandler* live = handler.Get()) live->StartStory();
  }
  bool IsStoryFinished() const override {
    StoryHandler* live = handler.Get();
    return live == nullptr || live->IsStoryFinished();
  }
  StoryHandler* Handler() const { return handler.Get(); }

 private:
  engine::Ref<StoryHandler> handler;
};

}  // namespace

std::string StoryUtil::StoryPath(std::string_view pStoryName) {
  if (pStoryName.empty()) return STORY_FOLDER;
  return std::string(STORY_FOLDER) + "/" + std::string(pStoryName);
}

std::shared_ptr<StoryUtil::LoadTask> StoryUtil::LoadStory(std::string_view pStoryName) {
  di::Container* container = library::GameContainer::Container();
  auto runner = container ? container->TryResolve<library::ITaskRunner>() : nullptr;
  if (!runner) {
    Debug::LogError(DEBUG_FILTER, "No task runner: the story " + std::string(pStoryName) + " is not loaded.");
    return nullptr;
  }
  return LoadStory(pStoryName, *runner, container->TryResolve<library::IMainLoopUtility>());
}

std::shared_ptr<StoryUtil::LoadTask> StoryUtil::LoadStory(std::string_view pStoryName, library::ITaskRunner& pRunner,
                                                          const std::shared_ptr<library::IMainLoopUtility>& pMainLoop) {
  auto task = pRunner.CreateDummyTask<engine::Ref<StoryHandler>>();
  const std::string path = StoryPath(pStoryName);
  // When the routine cannot be started, nothing else would settle the task, so it fails here with
  // the same text as a missing template.
  if (!pMainLoop || !pMainLoop->StartRoutine(LoadRoutine(path, task))) {
    task->SetException(std::make_exception_ptr(std::runtime_error("Could not load story handler for template " + path)));
  }
  return task;
}

void StoryUtil::UnloadStory(std::string_view, StoryHandler* pHandler) {
  // Destroys the whole object, not just the component; as a loaded handler sits on the instance's
  // root, the objects below it go too.
  if (pHandler != nullptr) engine::Destroy(pHandler->gameObject());
}

std::shared_ptr<library::ITask<std::shared_ptr<IStoryHandler>>> StoryPlayer::LoadStory(const std::string& pStoryName) {
  // The choice depends on the runner alone: with a runner but no main loop the load yields a
  // failed task and does not fall back to the container.
  auto loading = runner ? StoryUtil::LoadStory(pStoryName, *runner, mainLoop) : StoryUtil::LoadStory(pStoryName);
  if (!loading) return nullptr;
  return loading->ThenRunInMainThread([](const engine::Ref<StoryHandler>& pHandler) -> std::shared_ptr<IStoryHandler> {
    return std::make_shared<ScriptStory>(pHandler);
  });
}

void StoryPlayer::UnloadStory(const std::string& pStoryName, const std::shared_ptr<IStoryHandler>& pHandler) {
  // A handler that is null or not a ScriptStory casts to null, and then nothing is destroyed.
  const auto* story = dynamic_cast<const ScriptStory*>(pHandler.get());
  StoryUtil::UnloadStory(pStoryName, story ? story->Handler() : nullptr);
}

}  // namespace vyk::quillon
