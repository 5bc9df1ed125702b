#pragma once
// Fixtures of the named-action tests: a window stack that records its commands, a window manager
// that hands it out, a generic store service with a gold threshold, and a research service that
// records its requests and answers with tasks the test completes (and an item-use service alike).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/runtime/TaskRunner.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/IMainLoopUtility.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/actions/IInventoryCommands.h"
#include "logic/actions/IReinforcementKicker.h"
#include "logic/actions/ITechManager.h"
#include "platform/di/Container.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::testing {

// One command a stack received: its verb, and the window's scene and layer ("" for a layer verb).
struct StackCommand {
  std::string verb;
  std::string scene;
  std::string layer;
  std::shared_ptr<WindowUIData> data;
  bool operator==(const StackCommand& pOther) const {
    return verb == pOther.verb && scene == pOther.scene && layer == pOther.layer;
  }
};

inline std::ostream& operator<<(std::ostream& pOut, const StackCommand& pCommand) {
  return pOut << pCommand.verb << "(" << pCommand.scene << ", " << pCommand.layer << ")";
}

class RecordingStack final : public IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<WindowUIData> pData) override { Record("Open", std::move(pData)); }
  void ShuffleOpen(std::shared_ptr<WindowUIData> pData) override { Record("ShuffleOpen", std::move(pData)); }
  void ShuffleReplaceTop(std::shared_ptr<WindowUIData> pData) override { Record("ReplaceTop", std::move(pData)); }
  void CloseAll(const std::string& pLayer) override { commands.push_back({"CloseAll", "", pLayer, nullptr}); }
  void CloseTopOfStack() override { commands.push_back({"CloseTop", "", "", nullptr}); }
  engine::Component* GetTopWindow(const std::string& pLayer) const override {
    return pLayer == topLayer ? top : nullptr;
  }

  // The prompt configurations opened, in order.
  std::vector<std::shared_ptr<PromptConfig>> Prompts() const {
    std::vector<std::shared_ptr<PromptConfig>> prompts;
    for (const StackCommand& command : commands) {
      if (auto prompt = std::dynamic_pointer_cast<PromptUIData>(command.data)) prompts.push_back(prompt->config);
    }
    return prompts;
  }

  std::vector<StackCommand> commands;
  // The window the stack reports on top of topLayer (none: every layer is empty).
  engine::Component* top = nullptr;
  std::string topLayer;

 private:
  void Record(const char* pVerb, std::shared_ptr<WindowUIData> pData) {
    commands.push_back({pVerb, pData->WindowSceneName(), pData->WindowStackLayer(), pData});
  }
};

class StackWindowManager final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return current; }
  RecordingStack stack;
  IWindowUIStack* current = &stack;
};

// Asks for the confirmation above the threshold, unless switched off.
class ThresholdStore final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string& pStoreReference) override {
    asked.push_back(pStoreReference);
    return pStoreReference == "shop" ? shop : nullptr;
  }
  bool ShowPremiumCurrencyPrompt(int64_t pCost) override { return !confirmationsOff && pCost > threshold; }

  int64_t threshold = 100;
  bool confirmationsOff = false;
  library::ValueDictionaryPtr shop = std::make_shared<library::ValueDictionary>();
  std::vector<std::string> asked;
};

class RecordingTechManager final : public ITechManager {
 public:
  explicit RecordingTechManager(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t pTechID) override { return Sent("UpgradeTech", pTechID); }
  std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t pTechID) override {
    return Sent("UpgradeTechNow", pTechID);
  }
  bool IsTechQueueBusy() const override { return busy; }

  struct Request {
    std::string verb;
    int32_t id;
    std::shared_ptr<library::IDummyTask<void>> task;
  };
  std::vector<Request> requests;
  bool busy = false;

 private:
  std::shared_ptr<library::ITask<void>> Sent(const char* pVerb, int32_t pId) {
    auto task = runner->CreateDummyTask();
    requests.push_back({pVerb, pId, task});
    return task;
  }
  std::shared_ptr<library::ITaskRunner> runner;
};

// Records the item uses and answers each with a task the test completes (the last one kept).
class RecordingItemUse final : public IInventoryCommands {
 public:
  explicit RecordingItemUse(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<network::ResponseTask> UseItem(int32_t pItemId, int32_t pQuantity) override {
    used.emplace_back(pItemId, pQuantity);
    last = runner->CreateDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>();
    return last;
  }
  std::shared_ptr<network::ResponseTask> UseItems(const std::vector<data::ItemAmount>&) override { return nullptr; }
  std::vector<std::pair<int32_t, int32_t>> used;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>> last;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

class RecordingKicker final : public IReinforcementKicker {
 public:
  explicit RecordingKicker(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<library::ITask<int64_t>> KickReinforcement(int64_t pLocalPlayerID, int64_t pArmyID) override {
    auto task = runner->CreateDummyTask<int64_t>();
    kicks.push_back({pLocalPlayerID, pArmyID, task});
    return task;
  }
  struct Kick {
    int64_t player;
    int64_t army;
    std::shared_ptr<library::IDummyTask<int64_t>> task;
  };
  std::vector<Kick> kicks;

 private:
  std::shared_ptr<library::ITaskRunner> runner;
};

// The failure message of a finished task, "" when it succeeded.
inline std::string TaskMessage(const std::shared_ptr<library::ITask<void>>& pTask) {
  if (!pTask->Exception()) return "";
  try {
    std::rethrow_exception(pTask->Exception());
  } catch (const std::exception& e) {
    return e.what();
  }
}

// The service container the server buttons resolve their table from, and the model-context
// systems, installed for the life of the scope.
class ServerButtonScope {
 public:
  ServerButtonScope() {
    library::GameContainer::SetDiContainer(&container);
    UIModelContextBase::InitializeGameSystems();
  }
  ~ServerButtonScope() {
    UIModelContextBase::ResetGameSystems();
    library::GameContainer::SetDiContainer(nullptr);
  }
  ServerButtonScope(const ServerButtonScope&) = delete;
  ServerButtonScope& operator=(const ServerButtonScope&) = delete;

  // The frame services of a loopback harness, and the window manager and store of the buttons'
  // prompts (those given).
  template <class Harness>
  void BindFrame(Harness& pHarness, std::shared_ptr<IWindowUIManager> pWindows = nullptr,
                 std::shared_ptr<IStoreGenericManager> pStore = nullptr) {
    container.BindInstance<library::ITaskRunner>(pHarness.taskRunner);
    container.BindInstance<library::IMainLoopUtility>(std::static_pointer_cast<library::IMainLoopUtility>(pHarness.mainLoop));
    if (pWindows) container.BindInstance<IWindowUIManager>(std::move(pWindows));
    if (pStore) container.BindInstance<IStoreGenericManager>(std::move(pStore));
  }
  // A panel holding pValues with a server button that runs pReference on it.
  static ExecuteServerMessageFunction* Button(const std::string& pReference, const library::ValueDictionary& pValues) {
    auto* object = engine::GameObject::CreateUI("Panel");
    auto* context = object->AddComponent<UIModelContextBase>();
    for (const auto& [key, value] : pValues) context->SetValue(key, value);
    auto* button = object->AddComponent<ExecuteServerMessageFunction>();
    button->FunctionName = pReference;
    button->Context = context;
    return button;
  }
  // Presses such a button and gives the task it keeps.
  static std::shared_ptr<library::ITask<void>> Press(const std::string& pReference, const library::ValueDictionary& pValues) {
    auto* button = Button(pReference, pValues);
    button->Execute();
    return button->CachedTask();
  }

  di::Container container;
};

}  // namespace vyk::quillon::testing
