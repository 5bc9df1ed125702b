#pragma once
// The game windows over the real window stacks: the window manager loaded from its scene as the
// UI start-up loads it, the game windows' scenes registered as the client registers them, and the
// services a game window injects bound in a container of the test's own (the account platform
// service of the account harness, a scripted profile service and a recording start-up manager).

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/device/ExternalInputManager.h"
#include "app/runtime/GameContainer.h"
#include "app/startup/IInitializationManager.h"
#include "assets/input/FingerGesturesController.h"
#include "platform/di/Container.h"
#include "player/IUserProfileManager.h"
#include "tests/account/AccountTestSupport.h"
#include "binding/context/UIModelContextBase.h"
#include "core/ScriptableVariableDatabase.h"
#include "data/core/GameUtil.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "ui/game/GameWindowScenes.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"
#include "ui/windows/stack/WindowUISystemLoader.h"

namespace vyk::quillon::gametest {

// The value under a key of a context (T's default when missing or of another kind).
template <class T>
T Read(UIModelContextBase* pContext, const std::string& pKey) {
  T value{};
  if (pContext != nullptr) pContext->SearchWithKey(pKey, value, false);
  return value;
}

// Subscriptions answered by hand: each request waits until the test completes it.
class ScriptedProfiles final : public IUserProfileManager {
 public:
  explicit ScriptedProfiles(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<ProfileTask> GetPlayerProfile(int64_t pPlayerId, bool) override {
    return profileAnswer ? profileAnswer(pPlayerId) : nullptr;
  }
  // Answers profile requests when set (none otherwise).
  std::function<std::shared_ptr<ProfileTask>(int64_t)> profileAnswer;
  std::shared_ptr<ProfilesTask> GetPlayerProfiles(const std::vector<int64_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SubscribePushNotifications(const std::vector<int32_t>& pIds) override {
    return Request(pIds, true);
  }
  std::shared_ptr<network::ResponseTask> UnsubscribePushNotifications(const std::vector<int32_t>& pIds) override {
    return Request(pIds, false);
  }
  std::shared_ptr<std::vector<std::string>> GetNotifications() const override { return subscribed; }
  bool IsNotificationEnabled(const std::string& pId) const override {
    return std::find(subscribed->begin(), subscribed->end(), pId) != subscribed->end();
  }

  // Completes the oldest waiting request: on success its ids are (un)subscribed.
  void Answer(bool pSucceed) {
    ASSERT_FALSE(waiting.empty());
    Waiting next = waiting.front();
    waiting.erase(waiting.begin());
    if (!pSucceed) {
      next.task->SetException(std::make_exception_ptr(std::runtime_error("refused")));
      return;
    }
    for (int32_t id : next.ids) {
      const std::string text = std::to_string(id);
      std::erase(*subscribed, text);
      if (next.subscribe) subscribed->push_back(text);
    }
    next.task->Set(nullptr);
  }

  std::shared_ptr<std::vector<std::string>> subscribed = std::make_shared<std::vector<std::string>>();
  struct Waiting {
    std::vector<int32_t> ids;
    bool subscribe;
    std::shared_ptr<library::IDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>> task;
  };
  std::vector<Waiting> waiting;

 private:
  std::shared_ptr<network::ResponseTask> Request(const std::vector<int32_t>& pIds, bool pSubscribe) {
    auto task = runner->CreateDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>();
    waiting.push_back({pIds, pSubscribe, task});
    return task;
  }
  std::shared_ptr<library::ITaskRunner> runner;
};

// Counts the shutdowns; nothing else is used by the windows.
class RecordingInitialization final : public IInitializationManager {
 public:
  IDependencyLoader& InitializationLoader() override { throw std::logic_error("not used"); }
  void RegisterInitializingMethods(IDeclaresStartupMethods&) override {}
  void HandleServerDisconnection(int32_t) override {}
  void HaltGameStartupForGameUpdate(HaltTaskFactory) override {}
  void RestartGame() override {}
  void ShutdownGame() override { ++shutdowns; }
  std::vector<std::string> GetRegisteredBlockingJobNames() const override { return {}; }
  std::vector<std::string> GetRegisteredBlockingJobNames(int32_t) const override { return {}; }
  void FinishLoading() override {}
  void HideLoadingOverlay(bool) override {}
  int shutdowns = 0;
};

// The window data of type T of the first window the stacks show (in order, each bottom layer
// first), null for none.
template <class T>
std::shared_ptr<T> ShownWindowData(std::initializer_list<WindowUIStack*> pStacks) {
  for (WindowUIStack* stack : pStacks) {
    if (stack == nullptr) continue;
    for (const LayerData& layer : stack->GetStackLayers()) {
      for (const auto& shown : layer.windows) {
        if (auto data = shown.Get() != nullptr ? std::dynamic_pointer_cast<T>(shown.Get()->WindowData()) : nullptr) return data;
      }
    }
  }
  return nullptr;
}

// Whether the part lies in the window's own subtree: a window made from its scene shows, fills and
// listens to its own parts, not the scene's original ones.
inline bool IsOwnPart(const engine::Component* pPart, const engine::Component* pWindow) {
  if (pPart == nullptr || pWindow == nullptr) return false;
  for (const engine::Transform* at = pPart->transform(); at != nullptr; at = at->parent()) {
    if (at == pWindow->transform()) return true;
  }
  return false;
}

class GameWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Start();
    // The client's variable database holds the variables its windows mirror; these windows get an
    // empty one, so no look-up reports a missing database.
    library::ScriptableVariableDatabase::SetInstance(library::ScriptableVariableDatabase::LoadFromJson("{}"));
    library::GameContainer::SetDiContainer(&container);
    // The game's go-to, as the installer installs it (the go-to buttons' GoToAccess reaches it).
    GoToNavigation::Install(std::make_shared<GameGoTo>());
    container.BindInstance<library::INotificationCenter>(h.bus);
    container.BindInstance<library::IDataCenter>(h.dataCenter);
    container.BindInstance<ITolvManager>(h.manager);
    container.BindInstance<IUserProfileManager>(profiles);
    container.BindInstance<IInitializationManager>(initialization);
    auto blocker = std::make_shared<InputBlockerManager>();
    container.BindInstance<IInputBlockerManager>(blocker);
    container.BindInstance<ExternalInputManager>(std::make_shared<ExternalInputManager>(nullptr));
    container.BindInstance<IFingerGesturesController>(baseGestures, WindowUIManager::BASE_GESTURES_ID);
    container.BindInstance<IFingerGesturesController>(mapGestures, WindowUIManager::MAP_GESTURES_ID);
    GameWindowScenes::Register();
    WindowUISystemLoader loader;
    auto initializer = loader.LoadAsync(WindowStacksScene::SCENE_NAME, "GameUI");
    for (int i = 0; i < 20 && !initializer->IsDone(); ++i) h.Frame();
    ASSERT_TRUE(initializer->IsDone());
    windows = std::dynamic_pointer_cast<WindowUIManager>(initializer->Result());
    ASSERT_NE(windows, nullptr);
    windows->Init();
    container.BindInstance<IWindowUIManager>(windows);
  }
  void TearDown() override {
    windows.reset();
    GoToNavigation::Install(nullptr);
    library::GameContainer::SetDiContainer(nullptr);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
  }

  void Settle(int pFrames = 12) { h.Frames(pFrames); }
  WindowUIStack* Stack() const { return windows->CurrentStack(); }
  // The windows of a layer of the current game stack, bottom first.
  // The windows of type T on a layer of pStack (the current stack when none is given), and the last one.
  template <class T>
  std::vector<T*> Layer(const std::string& pLayer, WindowUIStack* pStack = nullptr) const {
    std::vector<T*> out;
    WindowUIStack* stack = pStack != nullptr ? pStack : Stack();
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return out;
    for (const auto& window : layer->windows) {
      if (auto* typed = dynamic_cast<T*>(window.Get())) out.push_back(typed);
    }
    return out;
  }
  template <class T>
  T* Top(const std::string& pLayer, WindowUIStack* pStack = nullptr) const {
    const auto all = Layer<T>(pLayer, pStack);
    return all.empty() ? nullptr : all.back();
  }

  accounttest::AccountHarness h;
  di::Container container;
  std::shared_ptr<ScriptedProfiles> profiles = std::make_shared<ScriptedProfiles>(h.taskRunner);
  std::shared_ptr<RecordingInitialization> initialization = std::make_shared<RecordingInitialization>();
  // The gesture sets of the base view and of the map view, as the installer binds them.
  std::shared_ptr<FingerGesturesController> baseGestures = FingerGesturesController::FromComponents({});
  std::shared_ptr<FingerGesturesController> mapGestures = FingerGesturesController::FromComponents({});
  std::shared_ptr<WindowUIManager> windows;
};

}  // namespace vyk::quillon::gametest
