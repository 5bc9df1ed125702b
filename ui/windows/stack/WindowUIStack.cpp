/*
 * Queues window changes as commands per layer and runs them frame by frame. A verb appends
 * Preload, Add, Transition or Delete records through the Queue helpers; ProcessCommands starts the
 * head of each layer's queue and removes it once it is marked completed. StartOperation sends the
 * head to the matching Start method, which ends it at once or leaves it waiting for the provider's
 * callback or a window's report. Those ends meet in CompleteOperation, which marks the head and
 * publishes OnStackChanged. Init has to supply the provider and build the default layers before
 * commands can be queued and served.
 */
#include "ui/windows/stack/WindowUIStack.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {
std::string NameOf(const IWindowUI* pWindow) { return pWindow != nullptr ? pWindow->WindowSceneName() : std::string(); }
// Answers an empty name for a null window or one without data. Callers pass it on to the layer
// lookup, where it is handled like any other layer name.
std::string LayerOf(const IWindowUI* pWindow) {
  const auto data = pWindow != nullptr ? pWindow->WindowData() : nullptr;
  return data ? data->WindowStackLayer() : std::string();
}
}  // namespace

WindowUIStack::WindowUIStack() = default;
WindowUIStack::~WindowUIStack() = default;

WindowUIStack::WindowUIStack(const WindowUIStack& pOther)
    : engine::Component(pOther),
      IWindowUIStack(),
      WindowOrderMin(pOther.WindowOrderMin),
      WindowOrderMax(pOther.WindowOrderMax),
      DefaultStackLayers(pOther.DefaultStackLayers),
      StackableStackLayers(pOther.StackableStackLayers) {}

// ---------------------------------------------------------------------------------------------
// Layers

LayerData* WindowUIStack::Layer(const std::string& pLayer) {
  return WindowUIStackHelper::FindLayer(pLayer, stackLayerIndexMap, stackLayers);
}

const LayerData* WindowUIStack::Layer(const std::string& pLayer) const {
  return WindowUIStackHelper::FindLayer(pLayer, stackLayerIndexMap, stackLayers);
}

// Lets a verb stop before it queues the first part of its sequence. Without this check each of its
// commands would be dropped and logged separately by Queue.
LayerData* WindowUIStack::RequireLayer(const std::string& pLayer, const char* pVerb) {
  LayerData* layer = Layer(pLayer);
  if (layer == nullptr) {
    Debug::LogError(DEBUG_FILTER, fmt::format("{} on stack '{}': the stack has no layer '{}'; nothing is queued.", pVerb,
                                              gameObject()->name(), pLayer));
  }
  return layer;
}

// The order of DefaultStackLayers becomes the order of the layers, lowest first. A name also found
// in StackableStackLayers makes a layer whose windows stay active while covered; a name listed
// twice makes one layer, as InitLayer skips a known one.
void WindowUIStack::BuildDefaultLayers() {
  for (const std::string& name : DefaultStackLayers) {
    const bool stackable = std::find(StackableStackLayers.begin(), StackableStackLayers.end(), name) != StackableStackLayers.end();
    WindowUIStackHelper::InitLayer(name, stackLayerIndexMap, stackLayers, stackable);
  }
}

std::vector<size_t> WindowUIStack::CommandPoolSizes() const {
  return {PreloadCommandPool.Size(), AddCommandPool.Size(), TransitionCommandPool.Size(), DeleteCommandPool.Size()};
}

// ---------------------------------------------------------------------------------------------
// Queue primitives

void WindowUIStack::Queue(Command* pCommand, const std::string& pLayer) {
  if (LayerData* layer = Layer(pLayer)) {
    layer->AddCommand(pCommand);
    return;
  }
  std::string lines = fmt::format("Stack '{}' has no layer '{}'; the command is dropped. Its layers:", gameObject()->name(), pLayer);
  for (const LayerData& layer : stackLayers) lines += "\n -- " + layer.layerName;
  Debug::LogWarning(DEBUG_FILTER, lines);
}

void WindowUIStack::QueuePreloadCommand(const std::string& pSceneName, const std::string& pLayer) {
  PreloadCommand* command = PreloadCommandPool.Get();
  command->SetData(pSceneName);
  Queue(command, pLayer);
}

void WindowUIStack::QueueAddCommand(std::shared_ptr<WindowUIData> pWindowUIData, const std::string& pLayer) {
  AddCommand* command = AddCommandPool.Get();
  command->SetData(std::move(pWindowUIData));
  Queue(command, pLayer);
}

void WindowUIStack::QueueTransitionCommand(TransitionCommandType pTransitionType, const std::string& pLayer) {
  TransitionCommand* command = TransitionCommandPool.Get();
  command->SetData(pTransitionType);
  Queue(command, pLayer);
}

void WindowUIStack::QueueDeleteCommand(DeleteCommandType pDeleteType, const std::string& pLayer) {
  DeleteCommand* command = DeleteCommandPool.Get();
  command->SetData(pDeleteType);
  Queue(command, pLayer);
}

void WindowUIStack::QueueDeleteCommand(DeleteCommandType pDeleteType, const std::string& pSpecificWindowName,
                                       const std::string& pLayer) {
  DeleteCommand* command = DeleteCommandPool.Get();
  command->SetData(pDeleteType, pSpecificWindowName);
  Queue(command, pLayer);
}

void WindowUIStack::QueueDeleteCommand(DeleteCommandType pDeleteType, IWindowUI* pSpecificWindow, const std::string& pLayer) {
  DeleteCommand* command = DeleteCommandPool.Get();
  command->SetData(pDeleteType, pSpecificWindow);
  Queue(command, pLayer);
}

// ---------------------------------------------------------------------------------------------
// Verbs

void WindowUIStack::OpenWindow(std::shared_ptr<WindowUIData> pWindowData) {
  if (!pWindowData) return;
  // The layer name is copied first because the data is moved into the Add command and the
  // transition still needs the name.
  const std::string layer = pWindowData->WindowStackLayer();
  QueuePreloadCommand(pWindowData->WindowSceneName(), layer);
  QueueAddCommand(std::move(pWindowData), layer);
  // By the time this runs the Add has put the new window on top, so CrossForward closes the window
  // below it and shows the new one.
  QueueTransitionCommand(TransitionCommandType::CrossForward, layer);
}

// Does not take pending Adds out of the queue: for each match it appends a Delete by scene name,
// which runs after that Add has finished. With two pending Adds of one scene, two Deletes follow,
// and each removes the topmost window of that name still in the layer.
void WindowUIStack::QueueDeletesOfPendingAdds(LayerData& pLayer, const std::string& pSceneName,
                                              const WindowDataFilter& pFilter) {
  // The queue as it stands when the verb starts: the deletes appended here are not walked.
  const std::vector<Command*> queued = pLayer.commands;
  const std::string layerName = pLayer.layerName;
  for (Command* command : queued) {
    if (command->type() != CommandType::Add) continue;
    const auto& data = static_cast<AddCommand*>(command)->WindowData();
    if (!data || data->WindowSceneName() != pSceneName) continue;
    if (pFilter && !pFilter(*data)) continue;
    QueueDeleteCommand(DeleteCommandType::Specific, pSceneName, layerName);
  }
}

// Leaves one fresh window of the scene. The Deletes must be queued before OpenWindow's commands:
// they work by scene name, so a Delete placed after the new Add would take the new window.
void WindowUIStack::ShuffleOpen(std::shared_ptr<WindowUIData> pWindowData) {
  if (!pWindowData) return;
  const std::string layerName = pWindowData->WindowStackLayer();
  LayerData* layer = RequireLayer(layerName, "ShuffleOpen");
  if (layer == nullptr) return;
  const std::string sceneName = pWindowData->WindowSceneName();
  QueueDeletesOfPendingAdds(*layer, sceneName, nullptr);
  // The search covers windows already in the stack; those still waiting in the queue were handled
  // by the step above.
  if (IWindowUI* existing = WindowUIStackHelper::FindWindow(sceneName, stackLayers)) {
    QueueDeleteCommand(DeleteCommandType::Specific, existing, layerName);
  }
  OpenWindow(std::move(pWindowData));
}

// Queues the opening first and the Delete of the replaced window last, so that window is still in
// the layer while the cross transition closes it.
void WindowUIStack::ShuffleReplace(IWindowUI* pReplacedWindow, std::shared_ptr<WindowUIData> pWindowData) {
  if (!pWindowData) return;
  const std::string layerName = pWindowData->WindowStackLayer();
  if (RequireLayer(layerName, "ShuffleReplace") == nullptr) return;
  WindowRef replaced(pReplacedWindow);
  ShuffleOpen(std::move(pWindowData));
  QueueDeleteCommand(DeleteCommandType::Specific, replaced.Get(), layerName);
}

void WindowUIStack::ShuffleReplaceTop(std::shared_ptr<WindowUIData> pWindowData) {
  if (!pWindowData) return;
  const std::string layerName = pWindowData->WindowStackLayer();
  if (RequireLayer(layerName, "ShuffleReplaceTop") == nullptr) return;
  // The top is the one at the time of the call. Windows whose Add is still queued are not seen, so
  // a layer without windows takes the plain ShuffleOpen path.
  if (IWindowUI* top = WindowUIStackHelper::GetTop(layerName, stackLayerIndexMap, stackLayers)) {
    ShuffleReplace(top, std::move(pWindowData));
  } else {
    ShuffleOpen(std::move(pWindowData));
  }
}

// With A in the layer and B opened, the Add gives A, B; CrossForward closes A and shows B; the
// Delete then leaves B. Deleting A earlier would leave the transition no window to close.
void WindowUIStack::Replace(std::shared_ptr<WindowUIData> pWindowData, IWindowUI* pReplacedWindow) {
  if (!pWindowData) return;
  const std::string layerName = pWindowData->WindowStackLayer();
  OpenWindow(std::move(pWindowData));
  QueueDeleteCommand(DeleteCommandType::Specific, pReplacedWindow, layerName);
}

// Hide and Show act on whatever window is on top when they run, not on pWindow. Closing A in a
// layer A, B hides B, deletes A and shows B again; closing B hides B, deletes it and shows A. Once
// the last window is gone, Show finds nothing and completes at once.
void WindowUIStack::CloseWindow(IWindowUI* pWindow) {
  if (pWindow == nullptr || !pWindow->WindowData()) return;
  const std::string layerName = LayerOf(pWindow);
  QueueTransitionCommand(TransitionCommandType::Hide, layerName);
  QueueDeleteCommand(DeleteCommandType::Specific, pWindow, layerName);
  QueueTransitionCommand(TransitionCommandType::Show, layerName);
}

void WindowUIStack::CloseWindowIncludeFutures(const std::string& pWindowSceneName, const std::string& pLayer,
                                              const WindowDataFilter& pFilter) {
  LayerData* layer = RequireLayer(pLayer, "CloseWindowIncludeFutures");
  if (layer == nullptr) return;
  QueueDeletesOfPendingAdds(*layer, pWindowSceneName, pFilter);
  // The pending Adds are searched in the given layer only, but the live window is searched in all
  // layers. CloseWindow then queues on the window's own layer.
  if (IWindowUI* window = WindowUIStackHelper::FindWindow(pWindowSceneName, stackLayers, pFilter)) CloseWindow(window);
}

// The window is chosen when the Delete runs, not at the call. Two calls in a row on A, B, C
// therefore close C and then B.
void WindowUIStack::CloseTopWindow(const std::string& pLayer) {
  QueueTransitionCommand(TransitionCommandType::Hide, pLayer);
  QueueDeleteCommand(DeleteCommandType::Top, pLayer);
  QueueTransitionCommand(TransitionCommandType::Show, pLayer);
}

// For A, B, C and the target A, the plain form deletes C and B and then shows A; the inclusive
// form deletes A as well, and the final Show has no window left to act on.
void WindowUIStack::CloseTo(const std::string& pWindowName, const std::string& pLayer, bool pIncludeTarget) {
  QueueTransitionCommand(TransitionCommandType::Hide, pLayer);
  QueueDeleteCommand(pIncludeTarget ? DeleteCommandType::ToSpecificInclusive : DeleteCommandType::ToSpecific, pWindowName,
                     pLayer);
  QueueTransitionCommand(TransitionCommandType::Show, pLayer);
}

// No Show follows, since the Delete leaves the layer without windows.
void WindowUIStack::CloseAll(const std::string& pLayer) {
  QueueTransitionCommand(TransitionCommandType::Hide, pLayer);
  QueueDeleteCommand(DeleteCommandType::All, pLayer);
}

engine::Component* WindowUIStack::GetTopWindow(const std::string& pLayer) const {
  return WindowUIStackHelper::GetTop(pLayer, stackLayerIndexMap, stackLayers);
}

// Picks the highest layer that holds a window now. Queued Adds do not count, and when all layers
// are empty nothing is queued.
void WindowUIStack::CloseTopOfStack() {
  for (auto layer = stackLayers.rbegin(); layer != stackLayers.rend(); ++layer) {
    if (!layer->windows.empty()) {
      CloseTopWindow(layer->layerName);
      return;
    }
  }
}

void WindowUIStack::CloseTopOfAllStacks() {
  std::vector<std::string> names;
  for (auto layer = stackLayers.rbegin(); layer != stackLayers.rend(); ++layer) {
    // A layer with a single window is passed over, so this call leaves each layer's last window in
    // place. Layers holding 3, 1 and 2 windows get two close sequences.
    if (layer->windows.size() > 1) names.push_back(layer->layerName);
  }
  for (const std::string& name : names) CloseTopWindow(name);
}

void WindowUIStack::PreloadWindow(const std::string& pWindowSceneName, const std::string& pLayer) {
  QueuePreloadCommand(pWindowSceneName, pLayer);
}

// ---------------------------------------------------------------------------------------------
// Immediate operations

void WindowUIStack::Init(WindowUIAssetProvider* pAssetProvider) {
  // Set before the layers are built. StartPreload and StartAdd both need it to finish their
  // commands.
  assetProvider = pAssetProvider;
  BuildDefaultLayers();
}

void WindowUIStack::SetStackActive(bool pIsActive) {
  // A repeated call must not reach UpdatePause: each real change moves the pause count by one
  // step, and the steps down have to match the steps up.
  if (pIsActive == _isStackActive) return;
  _isStackActive = pIsActive;
  for (LayerData& layer : stackLayers) {
    // A copy is walked because StackSetActive runs window code, which may change the layer's own
    // list.
    const std::vector<WindowRef> windows = layer.windows;
    // On activation only layers that show covered windows are switched on here; in the others the
    // Show queued below activates the top window alone. On deactivation the value is false for
    // every layer.
    const bool active = pIsActive && layer.isShownWhenCovered;
    for (const WindowRef& window : windows) {
      if (IWindowUI* live = window.Get()) live->StackSetActive(active);
    }
  }
  if (pIsActive) {
    // The empty name addresses all layers. The pause is lifted here so that ProcessCommands serves
    // the Show commands queued next.
    WindowUIStackHelper::UpdatePause({}, -1, stackLayerIndexMap, stackLayers);
    const std::vector<std::string> names = WindowUIStackHelper::GetStackLayers(stackLayers);
    for (const std::string& name : names) QueueTransitionCommand(TransitionCommandType::Show, name);
  } else {
    WindowUIStackHelper::UpdatePause({}, 1, stackLayerIndexMap, stackLayers);
  }
}

void WindowUIStack::ResetStack() {
  // The layers are moved out and both containers cleared before any window is handed back, so code
  // reached from ReturnWindow meets an empty stack instead of the list being walked. List and
  // index map must be cleared together, as the map holds positions in the list.
  StackLayers old = std::move(stackLayers);
  stackLayers.clear();
  stackLayerIndexMap.clear();
  _isStackActive = true;
  for (LayerData& layer : old) {
    for (const WindowRef& window : layer.windows) ReturnWindow(window.Get());
  }
  BuildDefaultLayers();
}

void WindowUIStack::TearDown() {
  // OnDestroy and OnApplicationQuit both lead here; the flag lets the second call pass without
  // resetting again.
  if (_isTornDown) return;
  ResetStack();
  _isTornDown = true;
}

// True while the window's layer holds an unfinished Delete that carries this very window. A Delete
// that names only the scene is not matched by its name, even if it will later pick this window.
bool WindowUIStack::IsClosing(IWindowUI* pWindow) const {
  const LayerData* layer = Layer(LayerOf(pWindow));
  if (layer == nullptr) {
    Debug::LogError(DEBUG_FILTER, fmt::format("IsClosing on stack '{}': the stack has no layer '{}'.", gameObject()->name(),
                                              LayerOf(pWindow)));
    return false;
  }
  return std::any_of(layer->commands.begin(), layer->commands.end(), [&](const Command* pCommand) {
    return pCommand->type() == CommandType::Delete && !pCommand->IsCommandCompleted() &&
           static_cast<const DeleteCommand*>(pCommand)->SpecificWindow() == pWindow;
  });
}

// ---------------------------------------------------------------------------------------------
// Completions

void WindowUIStack::CompleteOperation(CommandType pType, const std::string& pLayer, const std::string& pWindowSceneName) {
  // Only the head can be completed, and only by an operation of its own kind; a window reporting a
  // transition while an Add is at the head leaves the Add waiting. The event is published in
  // either case. The record is not removed here but by ProcessCommands, so this may be called from
  // inside a starting operation.
  if (LayerData* layer = Layer(pLayer); layer != nullptr && !layer->commands.empty()) {
    Command* head = layer->commands.front();
    if (head->type() == pType) head->SetOperationCompleted();
  }
  OnStackChanged.Invoke(pLayer, pType, pWindowSceneName);
}

void WindowUIStack::WindowInPlace(IWindowUI* pWindow) {
  CompleteOperation(CommandType::Transition, LayerOf(pWindow), NameOf(pWindow));
}

void WindowUIStack::WindowClosed(IWindowUI* pWindow) {
  const std::string layerName = LayerOf(pWindow);
  const LayerData* layer = Layer(layerName);
  if (layer == nullptr) {
    Debug::LogError(DEBUG_FILTER, fmt::format("WindowClosed on stack '{}': the stack has no layer '{}'.", gameObject()->name(),
                                              layerName));
    return;
  }
  // A closed window stays active in a layer that shows its covered windows and is switched off in
  // the others. This precedes the completion, so OnStackChanged listeners find the window in its
  // final state.
  pWindow->StackSetActive(layer->isShownWhenCovered);
  CompleteOperation(CommandType::Transition, layerName, NameOf(pWindow));
}

// ---------------------------------------------------------------------------------------------
// The per-frame pass

void WindowUIStack::ProcessCommands() {
  // Layers are reached by index and the bounds are tested again on each turn, because a started
  // operation can run listeners or window code that resets the stack.
  for (size_t index = 0; index < stackLayers.size(); ++index) {
    if (stackLayers[index].pauseCount >= 1) continue;
    while (index < stackLayers.size() && !stackLayers[index].commands.empty()) {
      LayerData& layer = stackLayers[index];
      Command* head = layer.commands.front();
      if (head->IsCommandInProgress()) {
        // An unfinished head blocks only its own layer; the outer loop goes on to the next one. A
        // finished head is taken out of the queue before it is disposed, so that a record given
        // back is no longer queued.
        if (!head->IsCommandCompleted()) break;
        layer.commands.erase(layer.commands.begin());
        head->DisposeCommand();
        continue;
      }
      // Completions that came before the start count: such a command is removed once started.
      head->SetOperationInProgress();
      // The loop then looks at the same head again. If the operation ended during its start, the
      // command is removed and the next one starts in the same frame; otherwise the layer waits.
      StartOperation(*head, index);
    }
  }
}

void WindowUIStack::StartOperation(Command& pCommand, size_t pLayerIndex) {
  // A copy of the name, since the operation may publish events whose handlers replace the layers
  // while the name is still in use.
  const std::string layer = stackLayers[pLayerIndex].layerName;
  switch (pCommand.type()) {
    case CommandType::Preload:
      StartPreload(static_cast<const PreloadCommand&>(pCommand), layer);
      break;
    case CommandType::Add:
      StartAdd(static_cast<AddCommand&>(pCommand), layer);
      break;
    case CommandType::Transition:
      StartTransition(static_cast<const TransitionCommand&>(pCommand), layer);
      break;
    case CommandType::Delete:
      StartDelete(static_cast<const DeleteCommand&>(pCommand), layer);
      break;
  }
}

void WindowUIStack::StartPreload(const PreloadCommand& pCommand, const std::string& pLayer) {
  if (assetProvider == nullptr) return;
  if (Layer(pLayer) != nullptr) assetProvider->PreloadWindow(pCommand.SceneName());
  // Completed as soon as the preload has been requested, so the following Add does not wait for
  // the scene to be loaded.
  CompleteOperation(CommandType::Preload, pLayer, pCommand.SceneName());
}

void WindowUIStack::StartAdd(AddCommand& pCommand, const std::string& pLayer) {
  if (assetProvider == nullptr) return;
  const std::shared_ptr<WindowUIData> data = pCommand.WindowData();
  // Marked completed without an event: no window came of it, but the commands behind it must still
  // run.
  if (!data || Layer(data->WindowStackLayer()) == nullptr) {
    Debug::LogError(DEBUG_FILTER, fmt::format("Stack '{}' cannot add a window without data or layer: the Add is dropped.",
                                              gameObject()->name()));
    pCommand.SetOperationCompleted();
    return;
  }
  // The data learns its stack before the window is requested, so it is already set when the
  // provider calls back, be that at once or in a later frame.
  data->SetStack(this);
  // The callback may outlive this component, so it holds a Ref and checks it instead of capturing
  // this. The shared data is captured by value and stays alive until the window arrives.
  engine::Ref<WindowUIStack> self(this);
  AddCommand* command = &pCommand;
  assetProvider->GetWindow(
      data->WindowSceneName(),
      [self, data, pLayer, command](IWindowUI* pWindow) {
        WindowUIStack* stack = self.Get();
        if (stack == nullptr || stack->IsDestroyed()) {
          if (pWindow != nullptr) {
            pWindow->StackSetData(nullptr, nullptr);
            engine::Destroy(pWindow->sceneObject());
          }
          return;
        }
        stack->OnWindowArrived(pWindow, data, pLayer, command);
      },
      data->EnablePooling() ? transform() : nullptr);
}

void WindowUIStack::OnWindowArrived(IWindowUI* pWindow, const std::shared_ptr<WindowUIData>& pData,
                                    const std::string& pLayer, AddCommand* pCommand) {
  if (pWindow == nullptr) {
    // A window whose scene the client does not build yet is counted by the engine, not warned of.
    if (!engine::SceneManager::IsSceneUnbuilt(pData->WindowSceneName())) {
      Debug::LogWarning(DEBUG_FILTER, fmt::format("Stack '{}': no window '{}' could be made; its Add is dropped.",
                                                  gameObject()->name(), pData->WindowSceneName()));
    }
    // The command is touched only if it is still the head of its layer. After a reset the queue no
    // longer holds it, and a late answer must not complete it.
    if (LayerData* layer = Layer(pLayer); layer != nullptr && !layer->commands.empty() && layer->commands.front() == pCommand) {
      pCommand->SetOperationCompleted();
    }
    return;
  }
  if (_isTornDown) {
    pWindow->StackSetData(nullptr, nullptr);
    engine::Destroy(pWindow->sceneObject());
    return;
  }
  const std::string sceneName = pData->WindowSceneName();
  engine::GameObject* object = pWindow->sceneObject();
  // The window is attached and named first, then enters its layer and gets its order, and receives
  // its data last. So it already has its place in the stack when StackSetData runs.
  object->transform()->SetParent(transform(), false);
  object->SetName(sceneName);
  LayerData* layer = Layer(pData->WindowStackLayer());
  if (layer != nullptr) layer->windows.emplace_back(pWindow);
  WindowUIStackHelper::AssignOrder(WindowOrderMin, WindowOrderMax, stackLayers);
  pWindow->StackSetData(pData, assetProvider);
  if (pWindow->WindowData() == nullptr) {
    // The window refused the data (another window's kind): without data it can neither report
    // its transitions nor close, and every later command of its layer would wait behind it. It
    // leaves the stack at once and its Add is dropped.
    Debug::LogError(DEBUG_FILTER, fmt::format("Stack '{}': the window '{}' refused its data; it is not added.",
                                              gameObject()->name(), sceneName));
    if (layer != nullptr) std::erase_if(layer->windows, [&](const WindowRef& pOther) { return pOther.Get() == pWindow; });
    // Orders are given out again because the refused window had taken a place in the sequence.
    WindowUIStackHelper::AssignOrder(WindowOrderMin, WindowOrderMax, stackLayers);
    engine::Destroy(object);
    if (LayerData* head = Layer(pLayer); head != nullptr && !head->commands.empty() && head->commands.front() == pCommand) {
      pCommand->SetOperationCompleted();
    }
    return;
  }
  // Ends the Add, so the CrossForward queued behind it can start in the next pass and finds the
  // new window on top.
  CompleteOperation(CommandType::Add, pLayer, sceneName);
}

// The command normally ends when the window reports WindowInPlace. Without a window no report can
// come, so it is completed here with an empty scene name; otherwise a Show on an empty layer would
// block the queue.
void WindowUIStack::ShowWindow(IWindowUI* pWindow, const std::string& pLayer) {
  if (pWindow == nullptr) {
    CompleteOperation(CommandType::Transition, pLayer, {});
    return;
  }
  pWindow->StackSetActive(true);
  pWindow->StackSetShowWindow();
}

void WindowUIStack::CloseWindowNow(IWindowUI* pWindow, const std::string& pLayer) {
  if (pWindow == nullptr) {
    CompleteOperation(CommandType::Transition, pLayer, {});
    return;
  }
  // The end is reported later through WindowClosed, which also decides whether the window stays
  // active.
  pWindow->StackSetCloseWindow();
}

void WindowUIStack::StartTransition(const TransitionCommand& pCommand, const std::string& pLayer) {
  LayerData* layer = Layer(pLayer);
  if (layer == nullptr) return;
  const size_t count = layer->windows.size();
  WindowRef top = count >= 1 ? layer->windows[count - 1] : WindowRef();
  WindowRef second = count >= 2 ? layer->windows[count - 2] : WindowRef();
  const TransitionCommandType kind = pCommand.TransitionType();
  // The topmost windows that this step leaves alone: two for Show and Hide, three for the cross
  // kinds. With five windows, a Show sets the active state of the lower three, a CrossForward that
  // of the lower two.
  const size_t kept = (kind == TransitionCommandType::Show || kind == TransitionCommandType::Hide) ? 2 : 3;
  if (count > kept) {
    const bool shown = layer->isShownWhenCovered;
    // Copied for the same reason as in SetStackActive: window code runs inside the loop.
    const std::vector<WindowRef> covered(layer->windows.begin(), layer->windows.end() - static_cast<std::ptrdiff_t>(kept));
    for (const WindowRef& window : covered) {
      if (IWindowUI* live = window.Get()) live->StackSetActive(shown);
    }
  }
  switch (kind) {
    case TransitionCommandType::Show:
      ShowWindow(top.Get(), pLayer);
      break;
    case TransitionCommandType::Hide:
      CloseWindowNow(top.Get(), pLayer);
      break;
    case TransitionCommandType::CrossForward:
      // With a single window there is no second one, so this call completes the command at once
      // and the queue does not wait for the show that follows.
      CloseWindowNow(second.Get(), pLayer);
      ShowWindow(top.Get(), pLayer);
      break;
    case TransitionCommandType::CrossBack:
      ShowWindow(second.Get(), pLayer);
      CloseWindowNow(top.Get(), pLayer);
      break;
  }
}

void WindowUIStack::ReturnWindow(IWindowUI* pWindow) {
  if (pWindow == nullptr) return;
  // With a provider, the provider takes the window back; without one the window's object is
  // destroyed here, unless that has already happened.
  if (assetProvider != nullptr) {
    assetProvider->ReturnWindow(pWindow);
  } else if (!pWindow->HasBeenDestroyed()) {
    engine::Destroy(pWindow->sceneObject());
  }
}

// The layer must not be empty. The window leaves the list and its name is read before it is handed
// back, since it may be gone afterwards. A reference whose window no longer exists is simply
// popped and gives an empty name.
std::string WindowUIStack::DeleteTop(LayerData& pLayer) {
  IWindowUI* top = pLayer.windows.back().Get();
  pLayer.windows.pop_back();
  std::string name = NameOf(top);
  ReturnWindow(top);
  return name;
}

void WindowUIStack::StartDelete(const DeleteCommand& pCommand, const std::string& pLayer) {
  LayerData* layer = Layer(pLayer);
  if (layer == nullptr) return;
  IWindowUI* target = pCommand.SpecificWindow();
  // A scene name takes precedence over a window pointer. The search runs from the top, so among
  // several windows of one scene the highest is chosen; without a match the target is null.
  if (!pCommand.SpecificWindowName().empty()) {
    target = nullptr;
    for (auto window = layer->windows.rbegin(); window != layer->windows.rend(); ++window) {
      if (NameOf(window->Get()) == pCommand.SpecificWindowName() && window->Get() != nullptr) {
        target = window->Get();
        break;
      }
    }
  }
  // Never true for a null target or one outside the layer, so the two ToSpecific kinds then delete
  // until the layer is empty.
  const auto isTop = [&] { return !layer->windows.empty() && target != nullptr && layer->windows.back().Get() == target; };
  // Deletes the top window; every deletion but the last is reported at once, the last by the completion.
  std::string pending;
  bool hasPending = false;
  const auto deleteTop = [&] {
    // Deleting C, B and A reports C when B goes and B when A goes; A is left in pending for
    // CompleteOperation. Each window is thus published once, and the command is marked completed
    // only with the last.
    if (hasPending) OnStackChanged.Invoke(pLayer, CommandType::Delete, pending);
    pending = DeleteTop(*layer);
    hasPending = true;
  };
  switch (pCommand.DeleteType()) {
    case DeleteCommandType::Top:
      if (!layer->windows.empty()) deleteTop();
      break;
    case DeleteCommandType::Specific:
      if (target != nullptr) {
        std::erase_if(layer->windows, [&](const WindowRef& pWindow) { return pWindow.Get() == target; });
        // The name must be read before ReturnWindow, which may destroy the window.
        pending = NameOf(target);
        ReturnWindow(target);
      }
      break;
    case DeleteCommandType::ToSpecific:
    case DeleteCommandType::ToSpecificInclusive:
      while (!layer->windows.empty() && !isTop()) deleteTop();
      if (pCommand.DeleteType() == DeleteCommandType::ToSpecificInclusive && isTop()) deleteTop();
      break;
    case DeleteCommandType::All:
      while (!layer->windows.empty()) deleteTop();
      break;
  }
  // Reached even when nothing was deleted, with an empty scene name, so a Delete on an empty layer
  // does not hold up the queue.
  CompleteOperation(CommandType::Delete, pLayer, pending);
}

}  // namespace vyk::quillon
