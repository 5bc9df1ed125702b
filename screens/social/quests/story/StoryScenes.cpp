#include "screens/social/quests/story/StoryScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/social/quests/story/CodexUI.h"
#include "social/quests/story/IntroSequence.h"

namespace vyk::quillon {

std::vector<std::string> StoryScenes::Register() {
  codex::CodexUI::RegisterScene();
  engine::SceneManager::RegisterScene(IntroSequence::SCENE_NAME, [](engine::Scene) {
    IntroSequence::BuildScene(engine::GameObject::Create(IntroSequence::SCENE_NAME));
  });
  return {codex::CodexUI::SCENE_NAME, IntroSequence::SCENE_NAME};
}

}  // namespace vyk::quillon
