#include "screens/alliance/AllianceWindowScenes.h"

#include "logic/actions/ProfileUIData.h"
#include "screens/alliance/PromoteUI.h"

namespace vyk::quillon {

std::vector<std::string> AllianceWindowScenes::Register() {
  PromoteUI::RegisterScene();
  return {PromoteUIData::SCENE_NAME};
}

}  // namespace vyk::quillon
