#pragma once
// Windows on real scenes for the window system's tests: a window component that records its
// lifecycle into a shared log, scenes registered under the windows' names, a log capture and a
// fixture that owns the engine, one provider and one stack.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/windows/stack/WindowUI.h"
#include "ui/windows/stack/WindowUIAssetProvider.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

struct TestData : WindowUIData {
  TestData(std::string pScene, std::string pLayer, bool pPooling = false, int32_t pFps = GameFrameRates::REDUCED_FPS)
      : pooling(pPooling), fps(pFps) {
    sceneName = std::move(pScene);
    layer = std::move(pLayer);
  }
  bool EnablePooling() const override { return pooling; }
  int32_t ScreenFPS() const override { return fps; }
  bool pooling;
  int32_t fps;
};

// A data kind no test window takes.
struct OtherData : WindowUIData {
  OtherData(std::string pScene, std::string pLayer) {
    sceneName = std::move(pScene);
    layer = std::move(pLayer);
  }
};

// Writes "<event> <scene object name>" into the journal; takes data of any kind. With
// holdTransitions its in- and out-transitions wait for FinishIn / FinishOut.
class TestWindow : public engine::Cloneable<TestWindow, WindowUIBase> {
 public:
  bool holdTransitions = false;
  int32_t ordersTaken = 0;  // order numbers it consumes
  int32_t lastOrder = -1;
  int32_t lastIndex = -1;

  void FinishIn() { WindowInCompleted(); }
  void FinishOut() { WindowOutCompleted(); }
  int32_t StackSetWindowOrder(int32_t pStart, int32_t pIndex, int32_t pMax) override {
    lastOrder = pStart;
    lastIndex = pIndex;
    return std::min(pStart + ordersTaken, pMax);
  }

 protected:
  void Note(const std::string& pEvent) { Journal().push_back(pEvent + " " + gameObject()->name()); }
  void Setup() override { Note(std::string("Setup") + (gameObject()->activeSelf() ? " active" : "")); }
  void TearDown() override { Note("TearDown"); }
  void WindowAwake() override { Note("Awake"); }
  void WindowStart() override { Note("Start"); }
  void OnWindowCached() override { Note("Cached"); }
  void OnReturnToWindowPool() override { Note("Pooled"); }
  void PerformWindowIn() override {
    Note("In");
    if (!holdTransitions) WindowInCompleted();
  }
  void PerformWindowOut() override {
    Note("Out");
    if (!holdTransitions) WindowOutCompleted();
  }
};

// Takes TestData only.
class TypedWindow final : public engine::Cloneable<TypedWindow, WindowUI<TestData>> {
 protected:
  void TearDown() override { Journal().push_back("TearDown " + gameObject()->name()); }
};

// Registers a scene of that name whose first root carries a TestWindow.
inline void RegisterWindowScene(const std::string& pName, bool pHoldTransitions = false, int32_t pOrdersTaken = 0) {
  engine::SceneManager::RegisterScene(pName, [pHoldTransitions, pOrdersTaken](engine::Scene) {
    engine::GameObject::Create("Decoration");
    auto* window = engine::GameObject::Create("WindowRoot")->AddComponent<TestWindow>();
    window->holdTransitions = pHoldTransitions;
    window->ordersTaken = pOrdersTaken;
  });
}

// Collects the lines logged at warning level and above while it lives.
class LogCapture {
 public:
  LogCapture() {
    old = Debug::SetSink([this](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel != LogLevel::Log) lines.emplace_back(pText);
    });
  }
  ~LogCapture() { Debug::SetSink(old); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  size_t CountContaining(std::string_view pText) const {
    size_t count = 0;
    for (const auto& line : lines) count += line.find(pText) != std::string::npos ? 1 : 0;
    return count;
  }
  std::vector<std::string> lines;

 private:
  Debug::Sink old;
};

class WindowFixture {
 public:
  WindowFixture() {
    Journal().clear();
    provider = std::make_unique<WindowUIAssetProvider>();
    stack = MakeStack("Stack", {"Low", "HUD", "Popup", "HUD"}, {"Popup"});
  }
  virtual ~WindowFixture() {
    // The stacks hand their windows back to the provider, which goes first.
    for (const auto& made : stacks) {
      if (WindowUIStack* live = made.Get()) live->TearDown();
    }
    Journal().clear();
    engine::Resources::ClearTemplates();
  }

  WindowUIStack* MakeStack(const std::string& pName, std::vector<std::string> pLayers, std::vector<std::string> pStackable) {
    auto* made = engine::GameObject::Create(pName)->AddComponent<WindowUIStack>();
    made->DefaultStackLayers = std::move(pLayers);
    made->StackableStackLayers = std::move(pStackable);
    made->Init(provider.get());
    stacks.emplace_back(made);
    made->OnStackChanged.Subscribe(WindowUIStack::StackChangedEvent::SimpleDelegate(
        [this, made](std::string pLayer, CommandType pType, std::string pName) {
          events.push_back(made->gameObject()->name() + ":" + pLayer + ":" + std::to_string(static_cast<int>(pType)) + ":" + pName);
        }));
    return made;
  }

  void Frame(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine.Step(1.0f / 30);
  }
  // Steps until pDone, at most pLimit frames.
  bool FramesUntil(const std::function<bool()>& pDone, int pLimit = 30) {
    for (int i = 0; i < pLimit && !pDone(); ++i) Frame();
    return pDone();
  }
  // The windows of a layer, bottom first (null entries for destroyed ones).
  std::vector<TestWindow*> Windows(const std::string& pLayer, WindowUIStack* pStack = nullptr) const {
    WindowUIStack* of = pStack != nullptr ? pStack : stack;
    std::vector<TestWindow*> out;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, of->GetStackLayerIndexMap(), of->GetStackLayers());
    if (layer == nullptr) return out;
    for (const auto& window : layer->windows) out.push_back(dynamic_cast<TestWindow*>(window.Get()));
    return out;
  }
  std::vector<CommandType> Queue(const std::string& pLayer) const {
    std::vector<CommandType> out;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer != nullptr) {
      for (const Command* command : layer->commands) out.push_back(command->type());
    }
    return out;
  }
  // Opens and waits until the layer's queue is empty.
  TestWindow* OpenAndSettle(std::shared_ptr<WindowUIData> pData, WindowUIStack* pStack = nullptr) {
    WindowUIStack* of = pStack != nullptr ? pStack : stack;
    const std::string layer = pData->WindowStackLayer();
    of->OpenWindow(std::move(pData));
    Settle(layer, of);
    const auto windows = Windows(layer, of);
    return windows.empty() ? nullptr : windows.back();
  }
  void Settle(const std::string& pLayer, WindowUIStack* pStack = nullptr) {
    WindowUIStack* of = pStack != nullptr ? pStack : stack;
    FramesUntil([&] {
      return WindowUIStackHelper::IsCommandQueueIdle(pLayer, of->GetStackLayerIndexMap(), of->GetStackLayers());
    });
  }

  engine::Engine engine;
  std::unique_ptr<WindowUIAssetProvider> provider;
  WindowUIStack* stack = nullptr;
  std::vector<std::string> events;
  std::vector<engine::Ref<WindowUIStack>> stacks;
};

}  // namespace vyk::quillon::testing
