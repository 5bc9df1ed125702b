#pragma once
// WindowUIStack: a set of windows in named layers, changed only through queued commands. A verb
// appends a short command sequence to one layer's queue and returns; once per frame (Update) the
// stack serves the layers from the lowest up: each layer runs every command whose operation ends
// at once and stops at the first one that waits (a window to arrive, a transition to end). Windows
// report the end of their transitions (WindowInPlace, WindowClosed); every finished operation and
// every deleted window is published through OnStackChanged (layer, command kind, scene name).
//
// Guarantees:
//   - A command for a layer the stack lacks is dropped and logged with the stack's layers; the
//     verbs that look their layer up first (ShuffleOpen, ShuffleReplace, ShuffleReplaceTop,
//     CloseWindowIncludeFutures) log and queue nothing for an unknown layer.
//   - A completion that reaches a layer's head command before the stack started it does not stall
//     the layer: the command is started and removed in the next pass.
//   - A window that cannot be made (its scene is missing or fails) drops its Add: the layer goes on.
//   - Windows arriving after TearDown, or after the stack's object is gone, get null data and are
//     destroyed.
//   - Opening and closing windows takes command records from per-kind pools: after the first uses
//     no new record is made.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "core/LightweightAction.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

class WindowUIAssetProvider;

class WindowUIStack : public engine::Component, public IWindowUIStack {
 public:
  static constexpr const char* DEBUG_FILTER = "WindowUI";
  using StackChangedEvent = library::LightweightAction<std::string, CommandType, std::string>;

  WindowUIStack();
  ~WindowUIStack() override;
  // A copy takes the scene values only: no provider, layers, windows or queued commands.
  WindowUIStack(const WindowUIStack& pOther);
  WindowUIStack& operator=(const WindowUIStack&) = delete;
  std::unique_ptr<engine::Component> Clone() const override {
    return std::unique_ptr<engine::Component>(new WindowUIStack(*this));
  }

  // Scene values.
  int32_t WindowOrderMin = 0;
  int32_t WindowOrderMax = 1000;
  std::vector<std::string> DefaultStackLayers;
  std::vector<std::string> StackableStackLayers;

  StackChangedEvent OnStackChanged{20};

  // Verbs.
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override;
  void ShuffleOpen(std::shared_ptr<WindowUIData> pWindowData) override;
  void ShuffleReplace(IWindowUI* pReplacedWindow, std::shared_ptr<WindowUIData> pWindowData);
  void ShuffleReplaceTop(std::shared_ptr<WindowUIData> pWindowData) override;
  void Replace(std::shared_ptr<WindowUIData> pWindowData, IWindowUI* pReplacedWindow);
  void CloseWindow(IWindowUI* pWindow);
  void CloseWindowIncludeFutures(const std::string& pWindowSceneName, const std::string& pLayer,
                                 const WindowDataFilter& pFilter = nullptr);
  void CloseTopWindow(const std::string& pLayer);
  void CloseTo(const std::string& pWindowName, const std::string& pLayer, bool pIncludeTarget) override;
  void CloseAll(const std::string& pLayer) override;
  void CloseTopOfStack() override;
  engine::Component* GetTopWindow(const std::string& pLayer) const override;
  void CloseTopOfAllStacks();
  void PreloadWindow(const std::string& pWindowSceneName, const std::string& pLayer) override;

  // Queue primitives.
  void QueuePreloadCommand(const std::string& pSceneName, const std::string& pLayer);
  void QueueAddCommand(std::shared_ptr<WindowUIData> pWindowUIData, const std::string& pLayer);
  void QueueTransitionCommand(TransitionCommandType pTransitionType, const std::string& pLayer);
  void QueueDeleteCommand(DeleteCommandType pDeleteType, const std::string& pLayer);
  void QueueDeleteCommand(DeleteCommandType pDeleteType, const std::string& pSpecificWindowName, const std::string& pLayer);
  void QueueDeleteCommand(DeleteCommandType pDeleteType, IWindowUI* pSpecificWindow, const std::string& pLayer);

  // Immediate operations.
  void Init(WindowUIAssetProvider* pAssetProvider);
  bool HasAssetProvider() const { return assetProvider != nullptr; }
  WindowUIAssetProvider* AssetProvider() const { return assetProvider; }
  void SetStackActive(bool pIsActive);
  bool isStackActive() const { return _isStackActive; }
  void ResetStack();
  void TearDown();
  bool isTornDown() const { return _isTornDown; }
  bool IsClosing(IWindowUI* pWindow) const;

  // From windows.
  void WindowInPlace(IWindowUI* pWindow);
  void WindowClosed(IWindowUI* pWindow);

  // The per-frame pass (run by Update).
  void ProcessCommands();

  const StackLayers& GetStackLayers() const { return stackLayers; }
  StackLayers& GetStackLayers() { return stackLayers; }
  const StackLayerIndexMap& GetStackLayerIndexMap() const { return stackLayerIndexMap; }
  // Records made by each pool (preload, add, transition, delete).
  std::vector<size_t> CommandPoolSizes() const;

 protected:
  void Update() override { ProcessCommands(); }
  void OnDestroy() override { TearDown(); }
  void OnApplicationQuit() override { TearDown(); }

 private:
  LayerData* Layer(const std::string& pLayer);
  const LayerData* Layer(const std::string& pLayer) const;
  // The layer of a verb that looks it up first; logs and answers null for an unknown one.
  LayerData* RequireLayer(const std::string& pLayer, const char* pVerb);
  void Queue(Command* pCommand, const std::string& pLayer);
  void BuildDefaultLayers();
  void CompleteOperation(CommandType pType, const std::string& pLayer, const std::string& pWindowSceneName);
  void StartOperation(Command& pCommand, size_t pLayerIndex);
  void StartPreload(const PreloadCommand& pCommand, const std::string& pLayer);
  void StartAdd(AddCommand& pCommand, const std::string& pLayer);
  void OnWindowArrived(IWindowUI* pWindow, const std::shared_ptr<WindowUIData>& pData, const std::string& pLayer,
                       AddCommand* pCommand);
  void StartTransition(const TransitionCommand& pCommand, const std::string& pLayer);
  void StartDelete(const DeleteCommand& pCommand, const std::string& pLayer);
  void ShowWindow(IWindowUI* pWindow, const std::string& pLayer);
  void CloseWindowNow(IWindowUI* pWindow, const std::string& pLayer);
  // Hands the layer's top window back; answers its scene name.
  std::string DeleteTop(LayerData& pLayer);
  void ReturnWindow(IWindowUI* pWindow);
  void QueueDeletesOfPendingAdds(LayerData& pLayer, const std::string& pSceneName, const WindowDataFilter& pFilter);

  WindowUIAssetProvider* assetProvider = nullptr;
  StackLayers stackLayers;
  StackLayerIndexMap stackLayerIndexMap;
  bool _isTornDown = false;
  bool _isStackActive = true;
  CommandPool<PreloadCommand> PreloadCommandPool;
  CommandPool<AddCommand> AddCommandPool;
  CommandPool<TransitionCommand> TransitionCommandPool;
  CommandPool<DeleteCommand> DeleteCommandPool;
};

}  // namespace vyk::quillon
