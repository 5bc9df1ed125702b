#pragma once
// The vocabulary of the window stacks: IWindowUI (how stacks, queries and the asset provider see
// a window), the four command kinds a verb queues, their pools and LayerData (one named layer of
// one stack: its windows bottom first and its command queue, head first).
//
// Commands: SetData makes a record live (not disposed, not running, no completions); the stack
// starts it (SetOperationInProgress), windows complete it (SetOperationCompleted, one per window
// involved) and the stack disposes it once it is running and complete. CommandPool::Get hands out
// the oldest disposed record, or makes one: a record that leaves its stack without completing is
// never disposed and so never handed out again.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "core/Delegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class WindowUIAssetProvider;

// A window as its stack sees it. A component: its life is its scene object's.
// One-shot callbacks of a window event. A callback subscribed with an owner runs only while the
// owner lives and no destroy has been asked for it: the subscription dies with its owner.
// Unsubscribe drops every subscription of an equal delegate, also one due later in a run in
// progress. Run takes the list out first, so a callback may subscribe again for the next time.
class OneShotCallbacks {
 public:
  using Callback = library::Delegate<void()>;

  OneShotCallbacks() = default;
  OneShotCallbacks(const OneShotCallbacks& pOther) { state->pending = pOther.state->pending; }
  OneShotCallbacks& operator=(const OneShotCallbacks& pOther) {
    state->pending = pOther.state->pending;
    return *this;
  }

  void Subscribe(Callback pCallback, const engine::Object* pOwner = nullptr) {
    if (!pCallback) return;
    state->pending.push_back({std::move(pCallback), engine::Ref<const engine::Object>(pOwner), pOwner != nullptr});
  }
  void Unsubscribe(const Callback& pCallback) {
    const auto same = [&](const Entry& pEntry) { return pEntry.callback == pCallback; };
    auto& pending = state->pending;
    pending.erase(std::remove_if(pending.begin(), pending.end(), same), pending.end());
    for (std::vector<Entry>* run : state->running) {
      for (Entry& entry : *run) {
        if (same(entry)) entry.callback = nullptr;
      }
    }
  }
  size_t Count() const { return state->pending.size(); }
  // The state is held for the whole run: a callback may destroy the owner of this list.
  void Run() {
    const std::shared_ptr<State> held = state;
    std::vector<Entry> once = std::move(held->pending);
    held->pending.clear();
    held->running.push_back(&once);
    for (size_t i = 0; i < once.size(); ++i) {
      if (!once[i].callback) continue;
      if (once[i].owned) {
        const engine::Object* owner = once[i].owner.Get();
        if (!owner || owner->IsDestroyed()) continue;
      }
      Callback callback = once[i].callback;
      callback();
    }
    held->running.pop_back();
  }

 private:
  struct Entry {
    Callback callback;
    engine::Ref<const engine::Object> owner;
    bool owned = false;
  };
  struct State {
    std::vector<Entry> pending;
    std::vector<std::vector<Entry>*> running;  // the runs in progress, innermost last
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

class IWindowUI : public engine::Component {
 public:
  using WindowCallback = OneShotCallbacks::Callback;

  virtual engine::GameObject* sceneObject() const = 0;
  // The window's data; null before a stack gave it data.
  virtual std::shared_ptr<WindowUIData> WindowData() const = 0;
  virtual void StackSetData(std::shared_ptr<WindowUIData> pData, WindowUIAssetProvider* pAssetProvider) = 0;
  // Takes the window's place in the drawing order; returns the next free order number.
  virtual int32_t StackSetWindowOrder(int32_t pStartOrder, int32_t pWindowIndex, int32_t pOrderMax) = 0;
  virtual void StackSetShowWindow() = 0;
  virtual void StackSetCloseWindow() = 0;
  virtual void StackSetActive(bool pIsActive) = 0;
  virtual void SetWindowCached() = 0;
  virtual void ReturnToWindowPool() = 0;
  virtual bool HasBeenDestroyed() const = 0;
  // One-shot callbacks after the next in- and out-transition. With an owner, a callback runs only
  // while the owner lives; unsubscribing drops every subscription of an equal delegate.
  virtual void SubscribeOnWindowPushed(WindowCallback pCallback, const engine::Object* pOwner = nullptr) = 0;
  virtual void UnsubscribeOnWindowPushed(const WindowCallback& pCallback) = 0;
  virtual void SubscribeOnWindowPopped(WindowCallback pCallback, const engine::Object* pOwner = nullptr) = 0;
  virtual void UnsubscribeOnWindowPopped(const WindowCallback& pCallback) = 0;
  // The window's scene name from its data; empty without data.
  std::string WindowSceneName() const {
    const auto data = WindowData();
    return data ? data->WindowSceneName() : std::string();
  }
};

// A weak handle: answers null once the window's memory is gone.
using WindowRef = engine::Ref<IWindowUI>;

enum class CommandType : int32_t { Preload = 0, Add = 1, Transition = 2, Delete = 3 };
enum class TransitionCommandType : int32_t { Show = 0, Hide = 1, CrossForward = 2, CrossBack = 3 };
enum class DeleteCommandType : int32_t { Top = 0, Specific = 1, ToSpecific = 2, ToSpecificInclusive = 3, All = 4 };

class Command {
 public:
  virtual ~Command() = default;
  virtual CommandType type() const = 0;

  bool IsCommandInProgress() const { return isCommandInProgress; }
  bool IsDisposed() const { return isDisposed; }
  bool IsCommandCompleted() const { return operationCompleteCount >= operationCount; }
  int32_t OperationCount() const { return operationCount; }
  int32_t OperationCompleteCount() const { return operationCompleteCount; }
  void SetOperationInProgress() { isCommandInProgress = true; }
  void SetOperationCompleted() { ++operationCompleteCount; }
  void DisposeCommand() { isDisposed = true; }

 protected:
  void SetOperationCount(int32_t pOperationCount) {
    isDisposed = false;
    isCommandInProgress = false;
    operationCount = pOperationCount;
    operationCompleteCount = 0;
  }

 private:
  bool isCommandInProgress = false;
  int32_t operationCount = 0;
  int32_t operationCompleteCount = 0;
  bool isDisposed = false;
};

class PreloadCommand final : public Command {
 public:
  CommandType type() const override { return CommandType::Preload; }
  void SetData(std::string pSceneName) {
    sceneName = std::move(pSceneName);
    SetOperationCount(1);
  }
  const std::string& SceneName() const { return sceneName; }

 private:
  std::string sceneName;
};

class AddCommand final : public Command {
 public:
  CommandType type() const override { return CommandType::Add; }
  void SetData(std::shared_ptr<WindowUIData> pWindowData) {
    windowData = std::move(pWindowData);
    SetOperationCount(1);
  }
  const std::shared_ptr<WindowUIData>& WindowData() const { return windowData; }

 private:
  std::shared_ptr<WindowUIData> windowData;
};

class TransitionCommand final : public Command {
 public:
  CommandType type() const override { return CommandType::Transition; }
  void SetData(TransitionCommandType pTransitionType) {
    transitionType = pTransitionType;
    const bool cross = pTransitionType == TransitionCommandType::CrossForward ||
                       pTransitionType == TransitionCommandType::CrossBack;
    SetOperationCount(cross ? 2 : 1);
  }
  TransitionCommandType TransitionType() const { return transitionType; }

 private:
  TransitionCommandType transitionType = TransitionCommandType::Show;
};

class DeleteCommand final : public Command {
 public:
  CommandType type() const override { return CommandType::Delete; }
  void SetData(DeleteCommandType pDeleteType, std::string pSpecificWindowName) {
    Set(pDeleteType, std::move(pSpecificWindowName), nullptr);
  }
  void SetData(DeleteCommandType pDeleteType, IWindowUI* pSpecificWindow) { Set(pDeleteType, {}, pSpecificWindow); }
  void SetData(DeleteCommandType pDeleteType) { Set(pDeleteType, {}, nullptr); }
  DeleteCommandType DeleteType() const { return deleteType; }
  const std::string& SpecificWindowName() const { return specificWindowName; }
  IWindowUI* SpecificWindow() const { return specificWindow.Get(); }

 private:
  void Set(DeleteCommandType pDeleteType, std::string pName, IWindowUI* pWindow) {
    deleteType = pDeleteType;
    specificWindowName = std::move(pName);
    specificWindow = WindowRef(pWindow);
    SetOperationCount(1);
  }
  DeleteCommandType deleteType = DeleteCommandType::Top;
  std::string specificWindowName;
  WindowRef specificWindow;
};

// Every record a pool made, oldest first; it owns them.
template <class T>
class CommandPool {
 public:
  T* Get() {
    for (const auto& record : pool) {
      if (record->IsDisposed()) return record.get();
    }
    pool.push_back(std::make_unique<T>());
    pool.back()->DisposeCommand();
    return pool.back().get();
  }
  size_t Size() const { return pool.size(); }

 private:
  std::vector<std::unique_ptr<T>> pool;
};

class LayerData {
 public:
  LayerData(std::string pLayerName, bool pIsShown) : layerName(std::move(pLayerName)), isShownWhenCovered(pIsShown) {}

  void AddCommand(Command* pCommand) { commands.push_back(pCommand); }
  void UpdatePause(int32_t pAmount) { pauseCount = std::max(0, pauseCount + pAmount); }

  std::string layerName;
  // Index 0 is the bottom window; the last is the top window.
  std::vector<WindowRef> windows;
  // Index 0 is the head. The records belong to the stack's pools.
  std::vector<Command*> commands;
  int32_t pauseCount = 0;
  bool isShownWhenCovered = false;
};

}  // namespace vyk::quillon
