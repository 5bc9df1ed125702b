/*
 * Builds developer test scenes in code instead of loading them from assets: each scene name is
 * registered with a builder function that creates its root objects, components and button wiring.
 * The debug menu page opens three of these scenes through Open and unloads them through CloseAll.
 * The information overlay is separate from the scenes: it is a single object kept in a static
 * reference, made on first use and then switched on and off.
 */
#include "diag/testing/DeveloperTestScenes.h"

#if defined(VYK_DEBUG)

#include <string>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "data/core/GameDataDebugger.h"
#include "data/text/StaticGameText.h"
#include "diag/debugmenu/DebugUI.h"
#include "diag/devtools/FeedSystemDebugUI.h"
#include "diag/log/DebugLogTestComponent.h"
#include "diag/testing/BaseMessageDebugger.h"
#include "diag/testing/DebugEntryScenes.h"
#include "diag/testing/ServerConnectionDebuggers.h"
#include "diag/testing/StorageTests.h"
#include "diag/testing/TestComponents.h"
#include "diag/testing/TestSceneLoading.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Button.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Particles.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::debug {

using engine::GUI;

namespace {

// The returned pointer is only for wiring further components; the callers here never delete it.
engine::GameObject* Child(engine::GameObject* pParent, std::string pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(std::move(pName));
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A button under pParent wired, in the scene, to pCall on pTarget (a copy keeps its wiring).
template <class T, class F>
void AddButton(engine::GameObject* pParent, const char* pName, T* pTarget, F pCall) {
  // The call receives its target as an argument. A lambda that captured the pointer instead would
  // stay tied to the original object when the button is copied.
  Child(pParent, pName)->AddComponent<engine::Button>()->onClick.AddPersistentListener(pTarget, std::move(pCall));
}

void BuildDebugLogTest() {
  engine::GameObject* root = engine::GameObject::CreateUI(DeveloperTestScenes::DEBUG_LOG_SCENE);
  auto* test = root->AddComponent<library::DebugLogTestComponent>();
  engine::GameObject* spawn = Child(root, "ToSpawn");
  test->toSpawn = spawn;
  engine::GameObject* buttons = Child(root, "Buttons");
  using C = library::DebugLogTestComponent;
  // GotoTestScene (it replaces every open scene, the running client's too) and InfiniteWhileCrash
  // (it grows the scene until the process dies) get no control in a running client.
  AddButton(buttons, "ForceCrash", test, [](C& pTest) { pTest.ForceCrash(true); });
  // ForceCrash serves this button and the one above; only its argument tells them apart.
  AddButton(buttons, "ForceNonFatal", test, [](C& pTest) { pTest.ForceCrash(false); });
  AddButton(buttons, "LogRandom", test, [](C& pTest) { pTest.LogRandom(); });
}

void BuildTestComponents() {
  engine::GameObject* crane = engine::GameObject::Create("AnimationCraneTest");
  crane->AddComponent<AnimationCraneTest>();
  engine::GameObject* craneModel = engine::GameObject::Create("Crane");
  craneModel->transform()->SetParent(crane->transform(), false);
  craneModel->AddComponent<engine::Animation>();

  engine::GameObject* particles = engine::GameObject::Create("AnimationTest");
  auto* animationTest = particles->AddComponent<AnimationTest>();
  // Both systems are built alike, and the name then picks the field: "StartParticle" fills
  // theStartParticle, the other name theEndParticle. The comparison goes through std::string
  // because comparing two const char* would compare addresses, not text.
  for (const char* name : {"StartParticle", "EndParticle"}) {
    engine::GameObject* system = engine::GameObject::Create(name);
    system->transform()->SetParent(particles->transform(), false);
    auto* made = system->AddComponent<engine::ParticleSystem>();
    (std::string(name) == "StartParticle" ? animationTest->theStartParticle : animationTest->theEndParticle) =
        engine::Ref<engine::ParticleSystem>(made);
  }

  engine::GameObject* words = engine::GameObject::CreateUI("clicktextTest");
  auto* click = words->AddComponent<clicktextTest>();
  click->testText = engine::Ref<engine::Text>(Child(words, "Text")->AddComponent<engine::Text>());
  click->container = engine::Ref<engine::Image>(Child(words, "Container")->AddComponent<engine::Image>());
  AddButton(words, "Check", click, [](clicktextTest& pTest) { pTest.check(); });

  engine::GameObject::Create("UIFunctionTest")->AddComponent<UIFunctionTest>();
  engine::GameObject::Create("VCTestController")->AddComponent<VCTestController>();
}

void BuildStorageTests() {
  engine::GameObject::Create("FeedEventStorageTest")->AddComponent<FeedEventStorageTest>();
  engine::GameObject::Create("FeedEventRangeStorageTest")->AddComponent<FeedEventRangeStorageTest>();
  engine::GameObject::Create("AsyncDatabaseCacheDebugger")->AddComponent<AsyncDatabaseCacheDebugger>();
}

// The same name serves as scene name and root object name; the component type is chosen separately
// by the caller, so the two have to be kept in step in Register.
template <class T>
void MakeStandAlone(const char* pName) {
  engine::GameObject::Create(pName)->AddComponent<T>();
}

// Loads the game data and the texts by itself: the status label of the game data load, and the
// texts' loader beside it.
void BuildGameDataDebugger() {
  engine::GameObject* root = engine::GameObject::Create(DeveloperTestScenes::GAME_DATA_SCENE);
  auto* debugger = root->AddComponent<GameDataDebugger>();
  // Without a game container the field keeps its default and the scene is still built.
  if (library::GameContainer::IsAvailable()) debugger->gameData = library::GameContainer::Resolve<IGameData>();
  root->AddComponent<GameTextLoader>();
}

// The static lives inside the function, so it is constructed at the first call rather than during
// program start. A null Get tells ToggleOverlay to build the object.
engine::Ref<engine::GameObject>& Overlay() {
  static engine::Ref<engine::GameObject> overlay;
  return overlay;
}

// The early return makes Register repeatable. The builder is a plain function pointer, so a lambda
// passed here must capture nothing; the pointer itself is copied into the registered callback.
void RegisterScene(const char* pName, void (*pBuild)()) {
  if (engine::SceneManager::IsSceneRegistered(pName)) return;
  engine::SceneManager::RegisterScene(pName, [pBuild](engine::Scene) { pBuild(); });
}

}  // namespace

// Each index into STAND_ALONE_SCENES is paired by hand with a component type: index 3 is
// "UIDebugEntryScene" and builds UIDebugEntryScene. Reordering the array without these lines would
// put the wrong component under a name. The last entry, index 7, is GAME_DATA_SCENE and has a
// builder of its own.
void DeveloperTestScenes::Register() {
  RegisterScene(DEBUG_LOG_SCENE, &BuildDebugLogTest);
  RegisterScene(TEST_COMPONENTS_SCENE, &BuildTestComponents);
  RegisterScene(STORAGE_SCENE, &BuildStorageTests);
  RegisterScene(STAND_ALONE_SCENES[0], [] { MakeStandAlone<ServerConnectionDebugger>(STAND_ALONE_SCENES[0]); });
  RegisterScene(STAND_ALONE_SCENES[1], [] { MakeStandAlone<TcpServerConnectionDebugger>(STAND_ALONE_SCENES[1]); });
  RegisterScene(STAND_ALONE_SCENES[2], [] { MakeStandAlone<LoginConnectionDebugger>(STAND_ALONE_SCENES[2]); });
  RegisterScene(STAND_ALONE_SCENES[3], [] { MakeStandAlone<UIDebugEntryScene>(STAND_ALONE_SCENES[3]); });
  RegisterScene(STAND_ALONE_SCENES[4], [] { MakeStandAlone<UIGeneralDebugEntryScene>(STAND_ALONE_SCENES[4]); });
  RegisterScene(STAND_ALONE_SCENES[5], [] { MakeStandAlone<common::BaseMessageDebugger>(STAND_ALONE_SCENES[5]); });
  RegisterScene(STAND_ALONE_SCENES[6], [] { MakeStandAlone<FeedSystemDebugUI>(STAND_ALONE_SCENES[6]); });
  RegisterScene(GAME_DATA_SCENE, &BuildGameDataDebugger);
}

// Register is handed over as a function, not called here. The page uses the result to decide
// whether to close the menu.
bool DeveloperTestScenes::Open(const std::string& pScene) { return ReloadTestScene(pScene, "developer scenes", &Register); }

// Covers only OPENABLE_SCENES: the stand-alone scenes and the overlay are left as they are.
void DeveloperTestScenes::CloseAll() { UnloadLoadedScenes(OPENABLE_SCENES); }

engine::GameObject* DeveloperTestScenes::ToggleOverlay() {
  engine::GameObject* overlay = Overlay().Get();
  if (overlay == nullptr) {
    overlay = engine::GameObject::CreateUI(OVERLAY_OBJECT);
    engine::DontDestroyOnLoad(overlay);
    engine::GameObject* group = Child(overlay, "DisplayGroup");
    auto* text = Child(group, "DisplayText")->AddComponent<engine::Text>();
    // Made inactive by the overlay itself when it is created.
    auto* panel = overlay->AddComponent<DebugUI>();
    panel->DisplayGroup = engine::Ref<engine::GameObject>(group);
    panel->DisplayText = engine::Ref<engine::Text>(text);
    AddButton(overlay, OVERLAY_TOGGLE, panel, [](DebugUI& pPanel) { pPanel.ToggleDisplayGroup(); });
    // Stored only once the panel and its button are wired, so later calls find a complete overlay
    // and skip the construction.
    Overlay() = engine::Ref<engine::GameObject>(overlay);
  }
  // A new overlay is inactive at this point, so the first call shows it, the second hides it, and
  // so on.
  overlay->SetActive(!overlay->activeSelf());
  return overlay;
}

void DeveloperScenesDebugMenu::Draw(float /*pScreenWidth*/) {
  DrawCommonWindow(TITLE, [] {
    GUI::BeginVertical();
    // A scene added to this table must also be listed in OPENABLE_SCENES, or CloseAll will not
    // unload it.
    const std::pair<const char*, const char*> scenes[] = {{DEBUG_LOG_BUTTON, DeveloperTestScenes::DEBUG_LOG_SCENE},
                                                          {TEST_COMPONENTS_BUTTON, DeveloperTestScenes::TEST_COMPONENTS_SCENE},
                                                          {STORAGE_BUTTON, DeveloperTestScenes::STORAGE_SCENE}};
    for (const auto& [button, scene] : scenes) {
      // Open runs only when the button was pressed, and the menu closes only when Open succeeded;
      // after a failure the page stays up.
      if (GUI::Button(button, 350) && DeveloperTestScenes::Open(scene)) DebugMenuController::PopAll(true);
    }
    // Unlike the other buttons, this one leaves the menu open, so another scene can be chosen at
    // once.
    if (GUI::Button(CLOSE_BUTTON, 350)) DeveloperTestScenes::CloseAll();
    if (GUI::Button(OVERLAY_BUTTON, 350)) {
      DeveloperTestScenes::ToggleOverlay();
      DebugMenuController::PopAll(true);
    }
    GUI::EndVertical();
  });
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
