/*
 * Gives the scene manager a builder for each window scene, so that a window's objects are made in
 * code when its scene is loaded. Some scenes are registered inline with a lambda around
 * BuildTemplate, the others through the window's own RegisterScene.
 */
#include "screens/economy/production/ProductionWindowScenes.h"

#include "screens/economy/boosts/BonusDetailsUI.h"
#include "screens/economy/boosts/TimedBoostsWidget.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ItemsCarouselUI.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/economy/research/TechUI.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "screens/economy/production/DebugManufacturingUI.h"
#include "screens/economy/store/StoreMockUI.h"
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon::manufacturing {

void ProductionWindowScenes::Register() {
  boosts::TimedBoostsWidget::RegisterPopupTemplate();
  // The root object and the scene take their name from the same constant, so the two cannot drift
  // apart. The lambda captures nothing and therefore depends on no state from the time of
  // registration.
  engine::SceneManager::RegisterScene(boosts::BonusDetailsUIData::SCENE_NAME, [](engine::Scene) {
    boosts::BonusDetailsUI::BuildTemplate(engine::GameObject::CreateUI(boosts::BonusDetailsUIData::SCENE_NAME));
  });
  engine::SceneManager::RegisterScene(ConstructionCarouselUIData::SCENE_NAME, [](engine::Scene) {
    ConstructionCarouselUI::BuildTemplate(engine::GameObject::CreateUI(ConstructionCarouselUIData::SCENE_NAME));
  });
  ItemsCarouselUI::RegisterScene();
  SpeedUpsCarouselUI::RegisterScene();
  engine::SceneManager::RegisterScene(ResearchUIData::SCENE_NAME, [](engine::Scene) {
    ResearchUI::BuildTemplate(engine::GameObject::CreateUI(ResearchUIData::SCENE_NAME));
  });
  TechUI::RegisterScene();
#if defined(VYK_DEBUG)
  // Compiled only with VYK_DEBUG, so code that names these two classes' scenes needs the same
  // guard.
  InventoryDebugMenuUI::RegisterScene();
  // A developer window: a release client has no such scene.
  DebugManufacturingUI::RegisterScene();
#endif
  StoreMockUI::RegisterScene();
  // The HUD panel of the progress tracker.
  ProgressTrackerHUD::RegisterScene();
}

}  // namespace vyk::quillon::manufacturing
