/*
 * Runs each base window's own scene registration and collects the scene names, adding a name right
 * after its call so that the answer keeps the registration order.
 */
#include "screens/base/BaseWindowScenes.h"

#include "screens/base/ConstructionStageUI.h"
#include "screens/base/IndependentMenuUI.h"
#include "screens/base/InfoUI.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/base/UnitRepairUI.h"
#include "screens/base/UnlockZoneUI.h"
#include "screens/base/ZoneUnlockedNote.h"

namespace vyk::quillon {

std::vector<std::string> BaseWindowScenes::Register() {
  std::vector<std::string> names;
  BaseBuilderUI::RegisterScene();
  names.emplace_back(BaseBuilderUIData::SCENE_NAME);
  UnitRepairUI::RegisterScene();
  names.emplace_back(UnitRepairUIData::SCENE_NAME);
  menus::IndependentMenuUI::RegisterScene();
  names.emplace_back(menus::IndependentMenuUI::SCENE_NAME);
  UnlockZoneUI::RegisterScene();
  names.emplace_back(UnlockZoneUIData::SCENE_NAME);
  InfoUI::RegisterScene();
  names.emplace_back(InfoUIData::SCENE_NAME);
  ConstructionStageUI::RegisterScene();
  names.emplace_back(ConstructionStageUIData::SCENE_NAME);
  // The content of the note the base scene pops up on a zone's unlock (not a window scene).
  ZoneUnlockedNote::RegisterTemplate();
  // Holds six names: the note's template is registered above but gets no entry, since it is not a
  // scene a window stack could load.
  return names;
}

}  // namespace vyk::quillon
