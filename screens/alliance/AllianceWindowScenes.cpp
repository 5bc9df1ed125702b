#include "screens/alliance/AllianceWindowScenes.h"

#include "logic/actions/ProfileUIData.h"
#include "screens/alliance/AllianceInviteUI.h"
#include "screens/alliance/JoinCreateAllianceUI.h"
#include "screens/alliance/PromoteUI.h"

namespace vyk::quillon {

std::vector<std::string> AllianceWindowScenes::Register() {
  PromoteUI::RegisterScene();
  JoinCreateAllianceUI::RegisterScene();
  AllianceInviteUI::RegisterScene();
  return {PromoteUIData::SCENE_NAME, JoinCreateAllianceUIData::SCENE_NAME, AllianceInviteUI::SCENE_NAME};
}

}  // namespace vyk::quillon
