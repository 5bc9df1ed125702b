#pragma once
// IStoryPlayer: the stories the game scripts play: LoadStory starts loading the story object
// named by the story's name (under the path that joins "Story" and the name) and gives a task of
// its handler, which fails when the story cannot be loaded; the handler starts the story's animation and tells when it reached
// its end; UnloadStory destroys the loaded object. The quests' stories implement it and the
// installer binds it.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IStoryHandler {
 public:
  virtual ~IStoryHandler() = default;
  virtual void StartStory() = 0;
  virtual bool IsStoryFinished() const = 0;
};

class IStoryPlayer {
 public:
  virtual ~IStoryPlayer() = default;
  virtual std::shared_ptr<library::ITask<std::shared_ptr<IStoryHandler>>> LoadStory(const std::string& pStoryName) = 0;
  virtual void UnloadStory(const std::string& pStoryName, const std::shared_ptr<IStoryHandler>& pHandler) = 0;
};

}  // namespace vyk::quillon
