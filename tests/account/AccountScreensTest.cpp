// The account platform panel and the social-network container.
#include <gtest/gtest.h>

#include "account/FacebookContainer.h"
#include "account/UITOLV.h"
#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/Screen.h"
#include "player/UserInfo.h"
#include "player/UserSharedDataInternal.h"
#include "tests/account/AccountTestSupport.h"

namespace vyk::quillon::accounttest {
namespace {

using library::Value;
using sdk::SocialAccountTypes;

// Walks the panel through three states: enabled with no service, disabled while the service gets
// ready, and enabled again with the service bound. Only the last may show the target.
TEST(UITOLVTest, ThePanelShowsItsTargetOnlyOnceTheServiceIsReady) {
  AccountHarness h;
  di::Container container;
  library::GameContainer::SetDiContainer(&container);
  auto* target = engine::GameObject::Create("Target");
  auto* panelObject = engine::GameObject::Create("Panel");
  // Inactive while it is put together, so the target is already set when the panel is first
  // activated.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<UITOLV>();
  panel->targetObject = engine::Ref<engine::GameObject>(target);
  panelObject->SetActive(true);
  EXPECT_FALSE(target->activeSelf());
  // Disabled before the service exists: it stays hidden.
  panelObject->SetActive(false);
  auto& manager = h.Start();
  container.BindInstance<ITolvManager>(h.manager);
  // The service gets its frames while the panel is off, which shows that readiness alone does not
  // reveal the target.
  h.Frames(2);
  EXPECT_FALSE(target->activeSelf());
  panelObject->SetActive(true);
  h.Frames(2);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(manager.IsReady());
  // The support pages: an empty address opens nothing.
  engine::Application::ResetToDefaults();
  panel->OpenForum();
  EXPECT_TRUE(engine::Application::OpenedURLs().empty());
  h.platformSdk->SetResult("GetServiceURL", std::string("https://service.example"));
  panel->OpenTicketSubmission();
  EXPECT_EQ(engine::Application::OpenedURLs(), (std::vector<std::string>{"https://service.example"}));
  // The container is a local of this test, so the global pointer to it has to be cleared before it
  // goes out of scope.
  library::GameContainer::SetDiContainer(nullptr);
}

TEST(FacebookContainerTest, LoginsWaitForTheInitialisationAndAForcedTokenLogsOutFirst) {
  engine::Engine engine;
  auto social = std::make_shared<sdk::ScriptedSocialSdk>();
  FacebookContainer facebook(social);
  EXPECT_EQ(facebook.Status(), FacebookContainer::InitializationStatus::Initializing);
  facebook.Logout();
  // A logout asked for during initialisation does not reach the SDK.
  EXPECT_EQ(social->LogoutCalls(), 0);
  std::vector<std::string> results;
  auto record = [&](FacebookContainer::Result pResult, const std::optional<sdk::SocialAccessToken>& pToken, const std::string& pText) {
    // Each answer becomes "code:token:text", with "-" for no token; a success with the token
    // "fresh" reads "0:fresh:".
    results.push_back(std::to_string(static_cast<int>(pResult)) + ":" + (pToken ? pToken->TokenString : "-") + ":" + pText);
  };
  social->ScriptLoginCancelled();
  facebook.Login({}, true, record);
  EXPECT_EQ(social->LoginCalls(), 0);
  social->Pump();  // the initialisation completes; the login starts
  social->Pump();  // the login answers
  EXPECT_EQ(facebook.Status(), FacebookContainer::InitializationStatus::InitializationDone);
  social->ScriptNoResult();
  facebook.Login({}, true, record);
  social->Pump();
  social->SetLoggedIn({"u", "remembered"});
  // A login that is not forced is answered from the remembered token: no Pump stands between this
  // call and the next script.
  facebook.Login({}, false, record);
  social->ScriptLogin({"u", "fresh"});
  facebook.Login({}, true, record);
  social->Pump();
  EXPECT_EQ(results, (std::vector<std::string>{"1:-:ERROR_FACEBOOK_CANCELLED", "2:-:ERROR_FACEBOOK_CONNECTION",
                                               "0:remembered:", "0:fresh:"}));
  // Only the last forced login found a session to end; the first two forced ones ran before
  // SetLoggedIn.
  EXPECT_EQ(social->LogoutCalls(), 1);
}

}  // namespace
}  // namespace vyk::quillon::accounttest
