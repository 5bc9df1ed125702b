/*
 * Registers the bonus details scene with a callback that creates a UI object under the scene's
 * name and has BuildTemplate fill it, ignoring the scene argument.
 */
#include "economy/production/ProductionWindowScenes.h"

#include "economy/boosts/BonusDetailsUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon::manufacturing {

void ProductionWindowScenes::Register() {
  engine::SceneManager::RegisterScene(boosts::BonusDetailsUIData::SCENE_NAME, [](engine::Scene) {
    boosts::BonusDetailsUI::BuildTemplate(engine::GameObject::CreateUI(boosts::BonusDetailsUIData::SCENE_NAME));
  });
}

}  // namespace vyk::quillon::manufacturing
