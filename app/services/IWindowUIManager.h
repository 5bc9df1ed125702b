#pragma once
// IWindowUIManager: the least the application frame needs of the window system: resetting every
// window stack and tearing down the world-space UI (start-up manager), the current game stack on
// which components open their windows, and what the UI start-up jobs and the game flows ask of it
// (initial set-up, the HUD stacks' initial state, preloading, the battle stacks and the base view).
// IWindowUISystemLoader loads the window stacks scene and hands the manager over.
//
// The operations added for the start-up jobs and flows do nothing by default, so a manager that
// has no such part (or a test double) need not provide them.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/IWindowUIStack.h"

namespace vyk::quillon {

class IWorldUIManager {
 public:
  virtual ~IWorldUIManager() = default;
  // Stops listening to selection, construction and map transitions; removes the building
  // information windows.
  virtual void TearDown() = 0;
  // Sets up the player base's world-space UI.
  virtual void InitBaseUI() {}
};

enum class UIPreloadType : int32_t { Window = 0, Template = 1 };

class IWindowUIManager {
 public:
  virtual ~IWindowUIManager() = default;
  // Unregisters from the back key, deactivates the base and map stacks and resets all four.
  virtual void Reset() = 0;
  // Null when there is none.
  virtual IWorldUIManager* WorldUIManager() = 0;
  // The first active stack among the player-base, map and battle stacks, else the system
  // stack; null from a manager that has no stacks.
  virtual IWindowUIStack* CurrentGameStack() { return nullptr; }
  // The player-base stack; null from a manager that has no stacks.
  virtual IWindowUIStack* PlayerBaseGameStack() { return nullptr; }
  // The world map stack; null from a manager that has no stacks.
  virtual IWindowUIStack* MapGameStack() { return nullptr; }

  // One-time set-up once the window stacks scene has loaded.
  virtual void Init() {}
  // Puts the stacks (the HUDs among them) into their initial state.
  virtual void SetToInitialState() {}
  // Starts preloading the named window's asset.
  virtual void PreloadUIAsset(const std::string& /*pName*/, UIPreloadType /*pType*/) {}
  // Closes the top window of every layer of the battle stack that holds more than one window.
  virtual void CloseTopOfAllBattleStacks() {}
  // Shows the player-base stack; the map and battle stacks become inactive.
  virtual void ViewBase() {}
  // The stack of the system windows (transitions, loading covers); null without one.
  virtual IWindowUIStack* SystemStack() const { return nullptr; }
  // On the current game stack: closes the windows of the "HUD" layer down to the HUD window
  // ("MainHud" on the player-base stack, "MapHud" otherwise).
  virtual void CloseCurrentToHUD() {}
  // On the current game stack: closes every window of the popup layers.
  virtual void CloseAllPopups() {}
};

// A running load of the window stacks scene.
class IWindowUIManagerInitializer {
 public:
  virtual ~IWindowUIManagerInitializer() = default;
  virtual bool IsDone() const = 0;
  // The loaded manager once done; null when the load failed.
  virtual std::shared_ptr<IWindowUIManager> Result() const = 0;
};

class IWindowUISystemLoader {
 public:
  virtual ~IWindowUISystemLoader() = default;
  // Names the shaders of grey, desaturated and normal UI images.
  virtual void InitShaders(const std::string& pGrey, const std::string& pDesaturation, const std::string& pNormal) = 0;
  // Starts loading the window stacks scene into the holder scene.
  virtual std::shared_ptr<IWindowUIManagerInitializer> LoadAsync(const std::string& pSceneName,
                                                                 const std::string& pHolderSceneName) = 0;
};

}  // namespace vyk::quillon
