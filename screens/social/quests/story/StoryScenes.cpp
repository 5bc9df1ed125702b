/*
 * Registers what the story features load by name: two scenes with their builders, and three
 * templates assembled in code. Each template is a hierarchy of objects kept inactive and held
 * across scene loads, then filed under its resource name. Register does the whole job and returns
 * the scene names, while RegisterTemplates can also be called alone and adds only those templates
 * that are not found yet.
 */
#include "screens/social/quests/story/StoryScenes.h"

#include <memory>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/VideoPlayer.h"
#include "screens/armies/SceneRows.h"
#include "screens/social/quests/story/CodexUI.h"
#include "social/quests/story/AnimationToAnimatorEventSender.h"
#include "social/quests/story/AshveldVideoHandler.h"
#include "social/quests/story/IntroSequence.h"
#include "social/quests/story/StoryHandler.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon {

namespace {

// Kept inactive and across scene loads: only its copies play.
engine::GameObject* StoredRoot(const char* pName) {
  engine::GameObject* root = engine::GameObject::Create(pName);
  root->SetActive(false);
  engine::DontDestroyOnLoad(root);
  return root;
}

void StoreSampleStory() {
  engine::GameObject* root = StoredRoot(StoryScenes::SAMPLE_STORY_NAME);
  // The story moves from its Play state to the finish state named by StoryHandler, so the two must
  // share that constant.
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddState("Play", StoryScenes::SAMPLE_STORY_SECONDS, StoryHandler::FINISH_STATE, 0.25f);
  animator->AddState(StoryHandler::FINISH_STATE);
  animator->defaultState = "Play";
  // Stored disabled, so that activating a copy does not by itself run the story.
  animator->SetEnabled(false);
  root->AddComponent<StoryHandler>()->animator = animator;
  engine::GameObject* relay = engine::GameObject::Create("Relay");
  relay->transform()->SetParent(root->transform(), false);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Relay";
  // As long as the Play state, through the same constant, so clip and state stay in step when the
  // duration changes.
  clip->length = StoryScenes::SAMPLE_STORY_SECONDS;
  auto* animation = relay->AddComponent<engine::Animation>();
  animation->AddClip(clip, clip->name);
  animation->clip = clip;
  // The relay sits on a child object but targets the animator on the root.
  relay->AddComponent<AnimationToAnimatorEventSender>()->target = animator;
  engine::Resources::RegisterTemplate(StoryScenes::SAMPLE_STORY, root);
}

void StoreVideoHandler() {
  engine::GameObject* root = StoredRoot("VideoHandler");
  root->AddComponent<engine::VideoPlayer>();
  root->AddComponent<AshveldVideoHandler>();
  engine::Resources::RegisterTemplate(StoryScenes::VIDEO_HANDLER, root);
}

// The news pop-up's content: its title and description, and one line per news item.
void StoreNewsPopup() {
  // Created as a UI object, which StoredRoot does not do, so the steps that keep it inactive and
  // across scene loads are repeated here.
  engine::GameObject* popup = engine::GameObject::CreateUI(StoryScenes::NEWS_POPUP);
  popup->SetActive(false);
  auto* context = popup->AddComponent<SceneModelContext>();
  popup->AddComponent<VariableContentAsset>()->ModelContext = context;
  scenerows::AddLabel(popup, StoryScenes::NEWS_TITLE, "title");
  scenerows::AddLabel(popup, StoryScenes::NEWS_DESCRIPTION, "description");
  engine::GameObject* items = scenerows::Child(popup, StoryScenes::NEWS_ITEMS);
  engine::GameObject* item = scenerows::Child(items, "Item");
  auto* itemContext = item->AddComponent<SceneModelContext>();
  scenerows::AddLabel(item, "Text", "LocNameReference");
  auto* list = items->AddComponent<UICollectionModelView>();
  list->Key = "content";
  // The labels of an item read from its own context, so each news line shows its own name and not
  // the pop-up's values.
  list->ItemTemplate = itemContext;
  engine::DontDestroyOnLoad(popup);
  engine::Resources::RegisterTemplate(StoryScenes::NEWS_POPUP, popup);
}

}  // namespace

void StoryScenes::RegisterTemplates() {
  // The lookup before each store makes repeated calls harmless and lets a template already
  // registered under the name stay in use.
  if (engine::Resources::LoadTemplate(SAMPLE_STORY) == nullptr) StoreSampleStory();
  if (engine::Resources::LoadTemplate(VIDEO_HANDLER) == nullptr) StoreVideoHandler();
  if (engine::Resources::LoadTemplate(NEWS_POPUP) == nullptr) StoreNewsPopup();
}

std::vector<std::string> StoryScenes::Register() {
  codex::CodexUI::RegisterScene();
  engine::SceneManager::RegisterScene(IntroSequence::SCENE_NAME, [](engine::Scene) {
    IntroSequence::BuildScene(engine::GameObject::Create(IntroSequence::SCENE_NAME));
  });
  RegisterTemplates();
  // A scene registered above must also be listed here, or the caller does not learn its name.
  return {codex::CodexUI::SCENE_NAME, IntroSequence::SCENE_NAME};
}

}  // namespace vyk::quillon
