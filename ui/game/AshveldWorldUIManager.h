#pragma once
// AshveldWorldUIManager: the owner of the small window stacks that world-space windows live on:
// one stack per scene object that shows such windows (a map entity's nameplate, a base slot's
// badges), each the WindowUIStack among that object's children. The window manager holds it as its
// world-space UI manager (WindowUIManager::WorldUIManager); it sits in the window stacks' scene.
//
// Guarantees:
//   - GetStackFromRoot answers the stack among the root's children, making one from the manager's
//     stack template on first use: parented to the root with its local values kept, scaled by the
//     inverse of the root's local scale per axis (1 where an axis is 0) so it keeps its own size,
//     placed at the offset and switched on. A stack without an asset provider gets the window
//     manager's. Without a root, or without a template when one must be made, there is no stack.
//   - NotifyNameplateOfDisappearance tells the topmost nameplate window on the host's stack to
//     play its despawn animation (MapEntityWorldInfoNotify with DespawnAnimation, when it can)
//     and answers whether there was one.
//   - InitBaseUI takes the services, fills the base slots' stacks (every window removed, then a
//     building label and a gift bubble over a slot's building, else a slot label; a slot whose
//     object has no stack is skipped), listens to the base's constructed buildings (their slot's
//     stack gets a building label and a gift bubble on top of what it shows) and starts the
//     bound selection menus (IWorldSelectionMenus: the radial menu on map selections).
//     TearDown stops them, resets the stack of every slot whose object still exists and lets the
//     services go; each is safe to call again and in any order.
//   - A gift bubble is opened only while its window's scene is registered.
//   - A copy of the manager starts idle; destroying it leaves the original's menus and
//     subscriptions alone.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "core/IDataCenter.h"
#include "logic/conditions/IBaseBuildingEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ui/game/IWorldSelectionMenus.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

class WindowUIManager;

// What a map entity's nameplate is told: DespawnAnimation plays its disappearance before its
// host goes; None asks nothing.
enum class MapEntityWorldInfoNotificationType : int32_t { DespawnAnimation = 0, None = 1 };

// A world window that plays an animation before its host disappears (the map entities'
// nameplates).
class IDespawnAnimatedWindow {
 public:
  virtual ~IDespawnAnimatedWindow() = default;
  virtual void MapEntityWorldInfoNotify(MapEntityWorldInfoNotificationType pType) = 0;
};

class AshveldWorldUIManager final : public engine::Cloneable<AshveldWorldUIManager>, public IWorldUIManager {
 public:
  static constexpr const char* OBJECT_NAME = "AshveldWorldUIManager";
  static constexpr const char* DEBUG_FILTER = "WorldUI";
  static constexpr const char* STACK_TEMPLATE_NAME = "WorldUIStack";
  static constexpr const char* NAMEPLATE_SCENE = "MapEntityWorldInfo";
  // The layers of a world window stack: ordinary and selected world windows.
  static constexpr const char* WORLD_UI_LAYER = "WorldUI";
  static constexpr const char* SELECTED_WORLD_UI_LAYER = "SelectedWorldUI";
  // The layers of a world window stack: the labels, the gift bubbles, then the ordinary and the
  // selected world windows.
  static std::vector<std::string> StackLayers();

  AshveldWorldUIManager() = default;
  // A copy starts idle (no services, subscriptions or started menus of the original) and refers
  // to its own stack template when the template was copied with it.
  AshveldWorldUIManager(const AshveldWorldUIManager& pOther);
  AshveldWorldUIManager& operator=(const AshveldWorldUIManager&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  // The manager under the window stacks scene's manager object, with its (inactive) stack
  // template.
  static void BuildInto(engine::GameObject* pManagerObject);

  // IWorldUIManager.
  void InitBaseUI() override;
  void TearDown() override;

  // The template of a world window stack: the one set, else the stack on the manager's child
  // STACK_TEMPLATE_NAME (a copy of the manager finds its own).
  engine::Ref<WindowUIStack> UIStackTemplate;
  WindowUIStack* StackTemplate();

  WindowUIStack* GetStackFromRoot(engine::GameObject* pRoot, engine::Vector3 pOffset);
  // Opens the nameplate's data on the host's stack (made on first use, at no offset).
  void OpenNameplateOn(engine::GameObject* pHost, std::shared_ptr<WindowUIData> pData);
  bool NotifyNameplateOfDisappearance(engine::GameObject* pHost);

  bool IsInitialized() const { return initialized; }

  // The slots' labels (see above); the base's building-constructed event calls the second.
  void FillSlotStacks();
  void OnBuildingConstructed(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding);

 protected:
  void OnDestroy() override { TearDown(); }

 private:
  WindowUIAssetProvider* Provider();
  // The stack among the slot object's children, given the provider when it has none.
  WindowUIStack* SlotStack(engine::GameObject* pSlotObject);
  static void OpenSlotWindows(WindowUIStack& pStack, int32_t pSlotId, const std::shared_ptr<IPlayerBaseBuilding>& pBuilding);

  // Not owned: the window manager holds the scene this component lives in.
  std::weak_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IWorldSelectionMenus> selectionMenus;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IBaseBuildingEvents> buildingEvents;
  bool initialized = false;
};

}  // namespace vyk::quillon
