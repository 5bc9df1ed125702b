#pragma once
// The window system's start-up: WindowUIManagerInitializer loads the window stacks scene through a
// scene-loaded cache of its own, moves the manager's scene object into a new holder scene and makes
// the manager over it; WindowUISystemLoader (IWindowUISystemLoader, bound by the installer) names
// the UI image shaders and starts such a load. WindowStacksScene registers the scene "WindowStacks":
// the manager's scene object with its four stacks and their layers.
//
// Guarantees:
//   - A load that fails (the scene is missing or carries no WindowStacksRoot) ends done, with no
//     manager; the caller may try again.
//   - The initializer's own cache is cleared, and its loader handle disposed, once it has its answer.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

class WindowUIManagerInitializer final : public IWindowUIManagerInitializer {
 public:
  WindowUIManagerInitializer(const std::string& pSceneName, std::string pHolderSceneName);
  ~WindowUIManagerInitializer() override;
  WindowUIManagerInitializer(const WindowUIManagerInitializer&) = delete;
  WindowUIManagerInitializer& operator=(const WindowUIManagerInitializer&) = delete;

  bool IsDone() const override { return isDone; }
  std::shared_ptr<IWindowUIManager> Result() const override { return result; }
  const std::shared_ptr<WindowUIManager>& Manager() const { return result; }

 private:
  void OnLoaded(WindowStacksRoot* pResult);

  bool isDone = false;
  std::shared_ptr<WindowUIManager> result;
  engine::Ref<library::SceneComponentBase> routineHost;
  std::unique_ptr<SceneLoadedCache<WindowStacksRoot>> loadCache;
  std::shared_ptr<AssetProviderSceneLoaderHandle> sceneLoaderHandle;
  std::string holderSceneName;
};

// The scene "WindowStacks".
struct WindowStacksScene {
  static constexpr const char* SCENE_NAME = "WindowStacks";
  // The child of the manager's object that covers the windows under the developer debug menu.
  static constexpr const char* DEBUG_MENU_BLOCKER = "WindowUIBlocker";
  // Layers of the player-base, map and battle stacks, bottom first.
  static const std::vector<std::string>& GameStackLayers();
  static const std::vector<std::string>& SystemStackLayers();
  static const std::vector<std::string>& StackableLayers();
  static const std::vector<std::string>& FrameRateLayers();
  // The asset names of the icon collections that the temporary sprites' holder (on the manager's
  // object) loads from the asset bundles, in search order.
  static const std::vector<std::string>& SpriteCollectionAssets();
  // The child of the manager's object that carries the UI's event system.
  static constexpr const char* EVENT_SYSTEM = "EventSystem";
  // Registers the scene's builder (once).
  static void Register();
  // Content that the layers above add to the scene: each builder runs, in the order first added,
  // on the manager's object when the scene is built. A later builder of the same name replaces
  // the earlier one in its place.
  using ContentBuilder = std::function<void(engine::GameObject* pManagerObject)>;
  static void AddContent(const std::string& pName, ContentBuilder pBuilder);
};

// The names of the UI image shaders (normal, grey, desaturated).
struct UIShaderNames {
  std::string normal;
  std::string greyscale;
  std::string desaturation;
};

class WindowUISystemLoader final : public IWindowUISystemLoader {
 public:
  void InitShaders(const std::string& pGrey, const std::string& pDesaturation, const std::string& pNormal) override;
  std::shared_ptr<IWindowUIManagerInitializer> LoadAsync(const std::string& pSceneName,
                                                         const std::string& pHolderSceneName) override;
  const UIShaderNames& Shaders() const { return shaders; }

 private:
  UIShaderNames shaders;
};

}  // namespace vyk::quillon
