#include "ui/game/GameWindowScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "ui/game/AshveldWorldUIManager.h"
#include "ui/game/CoverContextUI.h"
#include "ui/game/GenericListPopupUI.h"
#include "ui/game/InputBlockerUI.h"
#include "ui/game/PromptUI.h"
#include "ui/game/SettingUI.h"
#include "ui/game/TransitionUI.h"
#include "ui/game/VariableContentUI.h"
#include "ui/windows/stack/WindowUISystemLoader.h"

namespace vyk::quillon {

void GameWindowScenes::Register() {
  engine::SceneManager::RegisterScene(PromptUIData::SCENE_NAME, [](engine::Scene) {
    PromptUI::BuildTemplate(engine::GameObject::CreateUI(PromptUIData::SCENE_NAME));
  });
  engine::SceneManager::RegisterScene(SettingUIData::SCENE_NAME, [](engine::Scene) {
    SettingUI::BuildTemplate(engine::GameObject::CreateUI(SettingUIData::SCENE_NAME));
  });
  engine::SceneManager::RegisterScene(CoverContextUIData::SCENE_NAME, [](engine::Scene) {
    CoverContextUI::BuildTemplate(engine::GameObject::CreateUI(CoverContextUIData::SCENE_NAME));
  });
  engine::SceneManager::RegisterScene(InputBlockerUIData::SCENE_NAME, [](engine::Scene) {
    InputBlockerUI::BuildTemplate(engine::GameObject::CreateUI(InputBlockerUIData::SCENE_NAME));
  });
  engine::SceneManager::RegisterScene(GenericListPopupUI::SCENE_NAME, [](engine::Scene) {
    GenericListPopupUI::BuildTemplate(engine::GameObject::CreateUI(GenericListPopupUI::SCENE_NAME));
  });
  engine::SceneManager::RegisterScene(TransitionUIData::SCENE_NAME, [](engine::Scene) {
    TransitionUI::BuildTemplate(engine::GameObject::CreateUI(TransitionUIData::SCENE_NAME));
  });
  engine::SceneManager::RegisterScene(VariableContentUIData::SCENE_NAME, [](engine::Scene) {
    VariableContentUI::BuildTemplate(engine::GameObject::CreateUI(VariableContentUIData::SCENE_NAME));
  });
  // The guided steps' pointing hand (kept across scene loads, stored once). It only points: its
  // picture, larger than the control it stands on, takes no taps, so that a tap on that control
  // or on a neighbour beside it still reaches it.
  if (engine::Resources::LoadTemplate(POINTING_HAND) == nullptr) {
    engine::GameObject* hand = engine::GameObject::CreateUI(POINTING_HAND);
    hand->SetActive(false);
    auto* picture = hand->AddComponent<engine::Image>();
    picture->SetSprite(POINTING_HAND_SPRITE);
    picture->SetRaycastTarget(false);
    engine::DontDestroyOnLoad(hand);
    engine::Resources::RegisterTemplate(POINTING_HAND, hand);
  }
  // The world-space UI manager, in the window stacks' scene.
  WindowStacksScene::AddContent(AshveldWorldUIManager::OBJECT_NAME, &AshveldWorldUIManager::BuildInto);
}

}  // namespace vyk::quillon
