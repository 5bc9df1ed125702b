/*
 * Registers the hero and gear window scenes by calling each window's own RegisterScene, registers
 * the skill details content directly, and returns the seven scene names.
 */
#include "screens/heroes/HeroWindowScenes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/heroes/DefenseUI.h"
#include "screens/heroes/GearInventoryUI.h"
#include "screens/heroes/GearUpgradeUI.h"
#include "screens/heroes/HeroDetailSkillsUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/HeroRecruitUI.h"
#include "screens/heroes/MercenaryCenterUI.h"

namespace vyk::quillon {

std::vector<std::string> HeroWindowScenes::Register() {
  GearInventoryUI::RegisterScene();
  GearUpgradeUI::RegisterScene();
  HeroRecruitUI::RegisterScene();
  MercenaryCenterUI::RegisterScene();
  HeroDetailUI::RegisterScene();
  DefenseUI::RegisterScene();
  engine::SceneManager::RegisterScene(SkillDetailsPopup::ASSET_NAME, [](engine::Scene) {
    SkillDetailsPopup::BuildContent(engine::GameObject::CreateUI(SkillDetailsPopup::ASSET_NAME));
  });
  // The list is written by hand in the order of the registrations above, so a scene added there
  // has to be added here too or callers will not learn its name.
  return {GearInventoryUIData::SCENE_NAME, "GearUpgradeUI",           HeroRecruitUIData::SCENE_NAME, MercenaryCenterUIData::SCENE_NAME,
          HeroDetailUIData::SCENE_NAME,    DefenseUIData::SCENE_NAME, SkillDetailsPopup::ASSET_NAME};
}

}  // namespace vyk::quillon
