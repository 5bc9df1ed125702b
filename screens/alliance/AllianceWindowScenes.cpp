#include "screens/alliance/AllianceWindowScenes.h"

#include "logic/actions/ProfileUIData.h"
#include "screens/alliance/AllianceCreateUI.h"
#include "screens/alliance/AllianceDonationRequestScreens.h"
#include "screens/alliance/AllianceInviteUI.h"
#include "screens/alliance/AllianceUI.h"
#include "screens/alliance/JoinCreateAllianceUI.h"
#include "screens/alliance/PromoteUI.h"

namespace vyk::quillon {

std::vector<std::string> AllianceWindowScenes::Register() {
  PromoteUI::RegisterScene();
  JoinCreateAllianceUI::RegisterScene();
  AllianceInviteUI::RegisterScene();
  AllianceCreateUI::RegisterScene();
  AllianceUI::RegisterScene();
  AllianceDonationRequestUI::RegisterScene();
  return {PromoteUIData::SCENE_NAME,    JoinCreateAllianceUIData::SCENE_NAME, AllianceInviteUI::SCENE_NAME,
          AllianceCreateUIData::SCENE_NAME, AllianceUIData::SCENE_NAME,      AllianceDonationRequestUIData::SCENE_NAME};
}

}  // namespace vyk::quillon
