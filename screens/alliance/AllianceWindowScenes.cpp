/*
 * Registers the scenes of the alliance and profile windows, along with two content templates that
 * are kept as resources instead of scenes. Each window class supplies its own builder through
 * RegisterScene, while the two contents are built here at once. The caller gets back the scene
 * names alone, not the template names.
 */
#include "screens/alliance/AllianceWindowScenes.h"

#include "logic/actions/ProfileUIData.h"
#include "screens/alliance/AllianceAppInvite.h"
#include "screens/alliance/AllianceCreateUI.h"
#include "screens/alliance/AllianceDonationRequestScreens.h"
#include "screens/alliance/AllianceInviteUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceMemberPopup.h"
#include "screens/alliance/AllianceMemberUI.h"
#include "screens/alliance/AllianceMemberUINew.h"
#include "screens/alliance/AllianceProfileUI.h"
#include "screens/alliance/AllianceResearchUI.h"
#include "screens/alliance/AllianceUI.h"
#include "screens/alliance/CommanderProfileUI.h"
#include "screens/alliance/JoinCreateAllianceUI.h"
#include "screens/alliance/PlayerProfileUI.h"
#include "screens/alliance/PromoteUI.h"
#include "screens/social/LeaderboardUI.h"

namespace vyk::quillon {

// The calls and the returned list are kept in step by hand: a new window needs a line in both, at
// the same position, or the names no longer follow the registration order.
std::vector<std::string> AllianceWindowScenes::Register() {
  PromoteUI::RegisterScene();
  JoinCreateAllianceUI::RegisterScene();
  AllianceInviteUI::RegisterScene();
  AllianceCreateUI::RegisterScene();
  AllianceUI::RegisterScene();
  AllianceDonationRequestUI::RegisterScene();
  LeaderboardUI::RegisterScene();
  AllianceResearchUI::RegisterScene();
  AllianceMemberUINew::RegisterScene();
  PlayerProfileUI::RegisterScene();
  AllianceMemberUI::RegisterScene();
  AllianceProfileUI::RegisterScene();
  CommanderProfileUI::RegisterScene();
  // The contents the content window shows: inactive templates among the built-in resources.
  const auto content = [](const char* pName, void (*pBuild)(engine::GameObject*)) {
    engine::GameObject* root = engine::GameObject::CreateUI(pName);
    // Switched off before the builder adds any parts, so the template is never active while it is
    // half built.
    root->SetActive(false);
    pBuild(root);
    // Registered only after the build, under the same name the root object carries.
    engine::Resources::RegisterTemplate(pName, root);
  };
  content(AllianceAppInvite::CONTENT_NAME, &AllianceAppInvite::BuildContent);
  content(AllianceMemberPopup::CONTENT_NAME, &AllianceMemberPopup::BuildContent);
  return {PromoteUIData::SCENE_NAME,    JoinCreateAllianceUIData::SCENE_NAME, AllianceInviteUI::SCENE_NAME,
          AllianceCreateUIData::SCENE_NAME, AllianceUIData::SCENE_NAME,      AllianceDonationRequestUIData::SCENE_NAME,
          LeaderboardUI::SCENE_NAME,     AllianceResearchUIData::SCENE_NAME, AllianceMemberUINewData::SCENE_NAME,
          PlayerProfileUIData::SCENE_NAME,  AllianceMemberUIData::SCENE_NAME,
          AllianceProfileUIData::SCENE_NAME, CommanderProfileUIData::SCENE_NAME};
}

}  // namespace vyk::quillon
