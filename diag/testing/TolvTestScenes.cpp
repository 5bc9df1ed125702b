/*
 * Builds the account test scenes in code and offers them in a debug menu page. Registration ties
 * each scene name to a builder, and opening a scene registers the names first and then reloads the
 * chosen one. The builders create the objects and hand them to the harness components, which do
 * the work once they start. Verdicts come back through the engine's integration test results,
 * which the page matches by the name of the login test's root object.
 */
#include "diag/testing/TolvTestScenes.h"

#if defined(VYK_DEBUG)

#include "diag/testing/TestSceneLoading.h"
#include "platform/engine/Button.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::debug {

using engine::GUI;
using Type = TolvTests::TolvTestType;

namespace {

// These texts become part of the scene names, so two kinds must not share one. The line after the
// switch serves values outside the enumeration.
const char* TypeName(Type pType) {
  switch (pType) {
    case Type::AutoLogin:
      return "AutoLogin";
    case Type::GuestLogin:
      return "GuestLogin";
    case Type::GoogleAccountLogin:
      return "GoogleAccountLogin";
  }
  return "Unknown";
}

engine::GameObject* Child(engine::GameObject* pParent, std::string pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(std::move(pName));
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// The screen component is made before the buttons because each press listener is bound to it. The
// listener ignores the screen it is given and calls the captured function pointer, so it depends
// on nothing local to this builder.
void BuildExampleScreen() {
  engine::GameObject* root = engine::GameObject::CreateUI(TolvTestScenes::EXAMPLE_SCENE);
  auto* label = Child(root, TolvTestScenes::RESULT_LABEL)->AddComponent<engine::Text>();
  engine::GameObject* row = Child(root, TolvTestScenes::BUTTONS);
  auto* screen = root->AddComponent<TolvTest>();
  std::vector<engine::Ref<engine::Button>> buttons;
  for (const auto& operation : TolvTestScenes::Operations()) {
    auto* button = Child(row, operation.name)->AddComponent<engine::Button>();
    // Pressable once the screen has started and taken over the receiver.
    button->SetInteractable(false);
    // Wired in the scene on the screen, so that a copy of the screen keeps its wiring.
    button->onClick.AddPersistentListener(screen, [run = operation.run](TolvTest&) { run(); });
    buttons.emplace_back(button);
  }
  screen->TextResult = label;
  // TolvTest::Start enables the buttons in this list; one left out would stay unpressable.
  screen->ButtonSetting = std::move(buttons);
}

// The root's name is also the key by which LastVerdictText finds this test's results. The kind is
// set here, for the test's routine to read when it picks its login.
void BuildLoginTest(Type pType) {
  engine::GameObject* root = engine::GameObject::Create(TolvTestScenes::LOGIN_TEST_OBJECT);
  root->AddComponent<TolvTests>()->dataType = pType;
}

// CloseAll works from this list, so a scene added to Register must be added here too.
std::vector<std::string> SceneNames() {
  std::vector<std::string> names{TolvTestScenes::EXAMPLE_SCENE};
  for (Type type : TolvTestScenes::LOGIN_TEST_TYPES) names.push_back(TolvTestScenes::LoginTestScene(type));
  return names;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid. Each name also becomes a
// button's object name. The size must match the rows: a missing row would leave an entry with null
// pointers, which the builder would then use.
const std::array<TolvTestScenes::Operation, 15>& TolvTestScenes::Operations() {
  static const std::array<Operation, 15> operations{{
      {"AutoLogin", &TolvHarness::AutoLogin},
      {"GuestLogin", &TolvHarness::GuestLogin},
      {"GoogleAccountLogin", &TolvHarness::GoogleAccountLogin},
      {"LinkGoogleAccount", &TolvHarness::LinkGoogleAccount},
      {"GetProductList", &TolvHarness::GetProductList},
      {"BuyProduct", &TolvHarness::BuyProduct},
      {"SupportLogin", &TolvHarness::SupportLogin},
      {"SupportLiveOnShop", &TolvHarness::SupportLiveOnShop},
      {"SupportSendTicket", &TolvHarness::SupportSendTicket},
      {"SupportVisitForum", &TolvHarness::SupportVisitForum},
      {"SupportTermsofService", &TolvHarness::SupportTermsofService},
      {"SupportPrivacyPolicy", &TolvHarness::SupportPrivacyPolicy},
      {"RateUs", &TolvHarness::RateUs},
      {"UpdateApp", &TolvHarness::UpdateApp},
      {"AddShortCut", &TolvHarness::AddShortCut},
  }};
  return operations;
}

// GuestLogin gives "TolvTests_GuestLogin". Register, the menu and SceneNames all take the name
// from here, so they agree.
std::string TolvTestScenes::LoginTestScene(Type pType) { return std::string("TolvTests_") + TypeName(pType); }

// Runs again on each successful Open, hence the checks for names already registered.
void TolvTestScenes::Register() {
  if (!engine::SceneManager::IsSceneRegistered(EXAMPLE_SCENE)) {
    engine::SceneManager::RegisterScene(EXAMPLE_SCENE, [](engine::Scene) { BuildExampleScreen(); });
  }
  for (Type type : LOGIN_TEST_TYPES) {
    const std::string name = LoginTestScene(type);
    if (engine::SceneManager::IsSceneRegistered(name)) continue;
    // Captures the kind by value, as the builder runs after this loop has ended.
    engine::SceneManager::RegisterScene(name, [type](engine::Scene) { BuildLoginTest(type); });
  }
}

bool TolvTestScenes::Open(const std::string& pScene) { return ReloadTestScene(pScene, "account platform tests", &Register); }

void TolvTestScenes::CloseAll() { UnloadLoadedScenes(SceneNames()); }

std::string TolvTestsDebugMenu::LoginTestButton(Type pType) {
  switch (pType) {
    case Type::AutoLogin:
      return "Auto Login Test";
    case Type::GuestLogin:
      return "Guest Login Test";
    case Type::GoogleAccountLogin:
      return "Google Account Login Test";
  }
  return "Login Test";
}

// Walks back from the last result and stops at the first one from the login test object. If the
// results end with a passed login test followed by a failure of another source, the text still
// says passed.
std::string TolvTestsDebugMenu::LastVerdictText() {
  const auto& results = engine::IntegrationTest::Results();
  for (auto it = results.rbegin(); it != results.rend(); ++it) {
    if (it->source != TolvTestScenes::LOGIN_TEST_OBJECT) continue;
    return it->passed ? "Last login test: passed" : "Last login test: failed (" + it->message + ")";
  }
  return "Last login test: none yet";
}

void TolvTestsDebugMenu::Draw(float /*pScreenWidth*/) {
  DrawCommonWindow(TITLE, [] {
    GUI::BeginVertical();
    // The && order matters: Open runs only on a press, and the menu closes only when Open
    // succeeded. With no main loop the page therefore stays up.
    if (GUI::Button(EXAMPLE_BUTTON, 350) && TolvTestScenes::Open(TolvTestScenes::EXAMPLE_SCENE)) {
      DebugMenuController::PopAll(true);
    }
    for (Type type : TolvTestScenes::LOGIN_TEST_TYPES) {
      if (GUI::Button(LoginTestButton(type), 350) && TolvTestScenes::Open(TolvTestScenes::LoginTestScene(type))) {
        DebugMenuController::PopAll(true);
      }
    }
    if (GUI::Button(CLOSE_BUTTON, 350)) TolvTestScenes::CloseAll();
    // Read again on each draw, so a verdict that arrives while the page is open shows up.
    GUI::Label(LastVerdictText());
    GUI::EndVertical();
  });
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
