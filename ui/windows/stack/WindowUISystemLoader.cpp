/*
 * Builds the window stacks scene in code, loads it and wraps its root component in a
 * WindowUIManager. LoadAsync registers the scene's builder if it is needed and creates an
 * initializer, whose constructor begins the load at once. When the cache answers, OnLoaded moves
 * the root to the holder scene, makes the manager and raises isDone, after which Result is final.
 * The builder reads one shared content list at the moment the scene is built, so content has to be
 * added before then to appear in it.
 */
#include "ui/windows/stack/WindowUISystemLoader.h"

#include "log/Debug.h"
#include "ui/windows/input/WindowUIBlocker.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/widgets/SpriteCollections.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

WindowUIManagerInitializer::WindowUIManagerInitializer(const std::string& pSceneName, std::string pHolderSceneName)
    : loadCache(std::make_unique<SceneLoadedCache<WindowStacksRoot>>()),
      sceneLoaderHandle(std::make_shared<AssetProviderSceneLoaderHandle>()),
      holderSceneName(std::move(pHolderSceneName)) {
  // The cache gets a component on this object as its host. The object outlives the load itself and
  // goes only with the initializer.
  engine::GameObject* host = engine::GameObject::Create("WindowUIManagerInitializer");
  routineHost = host->AddComponent<library::SceneComponentBase>();
  loadCache->Init(engine::SceneManager::GetActiveScene(), routineHost.Get(), sceneLoaderHandle);
  // The callback holds a bare this, so it relies on the initializer staying at one address; the
  // deleted copy operations see to that.
  loadCache->GetAsset(pSceneName, [this](WindowStacksRoot* pResult) { OnLoaded(pResult); }, nullptr);
}

WindowUIManagerInitializer::~WindowUIManagerInitializer() {
  if (sceneLoaderHandle) sceneLoaderHandle->Dispose();
  // Without a current engine, as at shutdown, the cache and the host object are left alone and
  // only the handle is disposed. The host is reached through a weak reference because its scene
  // object may already be gone.
  if (engine::Engine::Current() != nullptr) {
    loadCache->Clear();
    if (library::SceneComponentBase* host = routineHost.Get()) engine::Destroy(host->gameObject());
  }
}

void WindowUIManagerInitializer::OnLoaded(WindowStacksRoot* pResult) {
  sceneLoaderHandle->Dispose();
  if (pResult != nullptr) {
    // An existing scene of the holder's name is reused, so a second load with the same name does
    // not create another one.
    engine::Scene holder = engine::SceneManager::GetSceneByName(holderSceneName);
    if (!holder.IsValid()) holder = engine::SceneManager::CreateScene(holderSceneName);
    engine::SceneManager::MoveGameObjectToScene(pResult->gameObject(), holder);
    // The builder creates this object as "WindowUIManager"; from here on it is named
    // "WindowStacks", so a search by the old name no longer finds it.
    pResult->gameObject()->SetName(WindowStacksScene::SCENE_NAME);
    result = std::make_shared<WindowUIManager>(pResult);
  }
  // Set after result, and for a null answer too: IsDone alone does not mean success, and callers
  // must also test Result for null.
  isDone = true;
  loadCache->Clear();
}

const std::vector<std::string>& WindowStacksScene::GameStackLayers() {
  static const std::vector<std::string> layers = {"ContextCover",   "HUD",       "Menu",     "RadialMenu",
                                                  "Popup",          "StackablePopup", "NewsPopup", "Tutorial",
                                                  "CelebrationPopup", "TopMost"};
  return layers;
}

const std::vector<std::string>& WindowStacksScene::SystemStackLayers() {
  static const std::vector<std::string> layers = {"HUD", "System", "Popup", "StackablePopup", "TopMost", "InputBlocker"};
  return layers;
}

// One list serves all four stacks, though no stack has every name in it: ContextCover exists only
// in the game layers, InputBlocker only in the system layers, and StackablePopup in both.
const std::vector<std::string>& WindowStacksScene::StackableLayers() {
  static const std::vector<std::string> layers = {"ContextCover", "StackablePopup", "InputBlocker"};
  return layers;
}

const std::vector<std::string>& WindowStacksScene::FrameRateLayers() {
  static const std::vector<std::string> layers = {"HUD", "Menu", "Popup", "StackablePopup", "TopMost"};
  return layers;
}

const std::vector<std::string>& WindowStacksScene::SpriteCollectionAssets() {
  static const std::vector<std::string> names = {"IconSprites", "UnitSprites", "HeadshotSprites"};
  return names;
}

namespace {
// A function-local static is made on first use, so content can be added even from another file's
// static initialisation.
std::vector<std::pair<std::string, WindowStacksScene::ContentBuilder>>& Contents() {
  static std::vector<std::pair<std::string, WindowStacksScene::ContentBuilder>> contents;
  return contents;
}
}  // namespace

// Names are unique in the list. Adding A, B and then A again leaves the order A, B with the new
// builder for A. An empty builder keeps its place but is skipped when the scene is built.
void WindowStacksScene::AddContent(const std::string& pName, ContentBuilder pBuilder) {
  auto& contents = Contents();
  for (auto& [name, builder] : contents) {
    if (name == pName) {
      builder = std::move(pBuilder);
      return;
    }
  }
  contents.emplace_back(pName, std::move(pBuilder));
}

void WindowStacksScene::Register() {
  // Makes repeated calls harmless: each LoadAsync for this scene comes through here, and only the
  // first registers the builder.
  if (engine::SceneManager::IsSceneRegistered(SCENE_NAME)) return;
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    engine::GameObject* rootObject = engine::GameObject::Create("WindowUIManager");
    auto* root = rootObject->AddComponent<WindowStacksRoot>();
    root->LayersToEffectFrameRate = FrameRateLayers();
    // The temporary sprites' collections: the icons that views and list rows show by name.
    rootObject->AddComponent<SpriteCollectionHolder>()->spriteCollectionAssetBundleNames = SpriteCollectionAssets();
    struct StackValues {
      const char* name;
      int32_t orderMin;
      int32_t orderMax;
      const std::vector<std::string>* layers;
    };
    // The base and map stacks share orders 0 to 999, battle has 1000 to 1999 and system 2000 to
    // 2999, so battle windows are numbered above base and map windows, and system windows above
    // all of them. The layer pointers refer to function-local statics, so they stay valid, and
    // each stack receives its own copy of the list.
    const StackValues stacks[] = {
        {WindowStacksRoot::PLAYER_BASE_STACK, 0, 999, &GameStackLayers()},
        {WindowStacksRoot::MAP_STACK, 0, 999, &GameStackLayers()},
        {WindowStacksRoot::SYSTEM_STACK, 2000, 2999, &SystemStackLayers()},
        {WindowStacksRoot::BATTLE_STACK, 1000, 1999, &GameStackLayers()},
    };
    for (const StackValues& values : stacks) {
      engine::GameObject* object = engine::GameObject::Create(values.name);
      object->transform()->SetParent(rootObject->transform(), false);
      auto* stack = object->AddComponent<WindowUIStack>();
      stack->WindowOrderMin = values.orderMin;
      stack->WindowOrderMax = values.orderMax;
      stack->DefaultStackLayers = *values.layers;
      stack->StackableStackLayers = StackableLayers();
    }
    // Covers the windows while the developer debug menu is shown.
    engine::GameObject* blockerObject = engine::GameObject::Create(DEBUG_MENU_BLOCKER);
    blockerObject->transform()->SetParent(rootObject->transform(), false);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->transform()->SetParent(blockerObject->transform(), false);
    // The cover starts inactive, so building the scene does not block the windows. The blocker is
    // given the canvas by name, read from the object so that the two stay equal.
    canvas->SetActive(false);
    blockerObject->AddComponent<WindowUIBlocker>()->canvasName = canvas->name();
    // The UI's event system: the switch of UI input, and the module that hands the frame's touches
    // to the windows' images (the scenes' cameras hand them to colliders).
    engine::GameObject* eventSystem = engine::GameObject::Create(EVENT_SYSTEM);
    eventSystem->transform()->SetParent(rootObject->transform(), false);
    eventSystem->AddComponent<engine::InputEventSystem>();
    eventSystem->AddComponent<engine::PointerInputModule>()->dispatcher.castPhysics = false;
    // A copy: a builder may add content while the scene is built.
    const auto contents = Contents();
    for (const auto& [name, builder] : contents) {
      if (builder) builder(rootObject);
    }
  });
}

void WindowUISystemLoader::InitShaders(const std::string& pGrey, const std::string& pDesaturation,
                                       const std::string& pNormal) {
  // The struct's order is normal, grey, desaturated, while the parameters come as grey,
  // desaturated, normal. All three are strings, so a mix-up here would compile without complaint.
  shaders = UIShaderNames{pNormal, pGrey, pDesaturation};
  // The UI shaders that ship with the window system, beside the engine's built-in default.
  engine::Shader::Include("UI/UIGreyscale");
  engine::Shader::Include("UI/UIDesaturation", {"_Saturation"});
  UIUtils::InitShaders(pGrey, pDesaturation, pNormal);
}

std::shared_ptr<IWindowUIManagerInitializer> WindowUISystemLoader::LoadAsync(const std::string& pSceneName,
                                                                             const std::string& pHolderSceneName) {
  // Registration has to come first because the initializer's constructor starts loading
  // immediately. Any other scene name is passed on as it is.
  if (pSceneName == WindowStacksScene::SCENE_NAME) WindowStacksScene::Register();
  return std::make_shared<WindowUIManagerInitializer>(pSceneName, pHolderSceneName);
}

}  // namespace vyk::quillon
