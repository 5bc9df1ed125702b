#pragma once
// MainLoopUtility: the main loop's services on top of the heartbeat (IMainLoopUtility).
//
// It subscribes once to the heartbeat's update, late and fixed events and to the pause
// event, and offers them again as its own lists (update lists pre-sized to 1000
// subscribers); it adds the low-memory warning, keeps the queue of actions other threads
// hand to the main thread, and starts the engine's frame-stepped routines on its routine
// runner component.
//
// Per-frame step (its heartbeat OnUpdate handler):
//   1. the update list, last subscribed first;
//   2. the queued actions, taken out as one batch under the queue's lock and run in queue
//      order outside it. Actions queued while the batch runs wait for the next frame.
// A failure in the update list leaves the queue for the next frame; a failing queued
// action ends the step and drops the rest of that frame's batch.
//
// The main thread is the thread that constructed the utility. Dispose (once) drops the
// queue, clears the update lists, unsubscribes from the heartbeat, stops every routine and
// destroys the routine runner component; afterwards RunOnMainThread drops its action and
// IsMainThread answers false. If the heartbeat or the runner component is destroyed
// first, the utility notices and leaves them alone.
//
// Thread affinity: RunOnMainThread and IsMainThread on any thread; the rest on the main
// thread.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/IMainLoopUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::library {

class MainLoopUtility : public IMainLoopUtility, public std::enable_shared_from_this<MainLoopUtility> {
 public:
  static constexpr std::string_view DEBUG_FILTER = "Utility";
  static constexpr int32_t RECOMMENDED_CALLBACK_COUNT = 1000;
  static constexpr int32_t EVENT_CAPACITY = 20;

  // pHeartbeat: kept until Dispose (an engine component is watched and not touched once
  // destroyed; any other heartbeat must outlive the utility). pRoutineRunner: the
  // component routines run on; may be null (then StartRoutine starts nothing).
  MainLoopUtility(IHeartbeat* pHeartbeat, engine::Component* pRoutineRunner, int32_t pRecommendedCallbackCount);
  ~MainLoopUtility() override;

  // Makes the single utility when none exists (with 1000 recommended callbacks whatever
  // the argument); otherwise nothing.
  static void Create(IHeartbeat* pHeartbeat, engine::Component* pRoutineRunner,
                     int32_t pRecommendedCallbackCount = RECOMMENDED_CALLBACK_COUNT);
  // Disposes and clears the single utility; nothing when none exists.
  static void Destroy();
  static std::shared_ptr<MainLoopUtility> Instance();
  static void SetInstance(std::shared_ptr<MainLoopUtility> pInstance);
  static bool HasInstance();
  // Sets the instance only when none is set.
  static void Inject(std::shared_ptr<MainLoopUtility> pUtility);

  void SubscribeOnUpdate(const UpdateDelegate& pSubscriber) override { onUpdateCallback.Subscribe(pSubscriber); }
  void UnsubscribeOnUpdate(const UpdateDelegate& pSubscriber) override {
    onUpdateCallback.Unsubscribe(pSubscriber);
  }
  void SubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) override {
    onLateUpdateCallback.Subscribe(pSubscriber);
  }
  void UnsubscribeOnLateUpdate(const UpdateDelegate& pSubscriber) override {
    onLateUpdateCallback.Unsubscribe(pSubscriber);
  }
  void SubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) override {
    onFixedUpdateCallback.Subscribe(pSubscriber);
  }
  void UnsubscribeOnFixedUpdate(const UpdateDelegate& pSubscriber) override {
    onFixedUpdateCallback.Unsubscribe(pSubscriber);
  }
  void SubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) override;
  void UnsubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) override;
  void SubscribeOnLowMemoryWarning(const LowMemoryDelegate& pSubscriber) override {
    onLowMemoryWarning.Subscribe(pSubscriber);
  }
  void UnsubscribeOnLowMemoryWarning(const LowMemoryDelegate& pSubscriber) override {
    onLowMemoryWarning.Unsubscribe(pSubscriber);
  }

  void RunOnMainThread(std::function<void()> pAction) override;
  bool IsMainThread() const override;
  engine::Coroutine StartRoutine(engine::Routine pRoutine) override;
  void StopRoutine(const engine::Coroutine& pHandle) override;
  void StopAllRoutines() override;
  void Dispose() override;

  // The leak listing of the three update lists.
  std::string GetAllDelegatesListText() const;
  // Writes the listing as a warning when it is not empty.
  void PrintLeakedDelegates() const;

 private:
  void OnUpdate();
  void OnLateUpdate() { onLateUpdateCallback.Invoke(); }
  void OnFixedUpdate() { onFixedUpdateCallback.Invoke(); }
  void OnApplicationPaused(bool pPaused) { _onApplicationPaused.Invoke(pPaused); }
  void OnLowMemory() { onLowMemoryWarning.Invoke(); }
  IHeartbeat* LiveHeartbeat() const;
  engine::Component* LiveRoutineRunner() const;

  std::mutex eventLock;
  LightweightAction<> onUpdateCallback{EVENT_CAPACITY};
  LightweightAction<> onLateUpdateCallback{EVENT_CAPACITY};
  LightweightAction<> onFixedUpdateCallback{EVENT_CAPACITY};
  LightweightAction<> onLowMemoryWarning{EVENT_CAPACITY};
  LightweightAction<bool> _onApplicationPaused{EVENT_CAPACITY};

  std::mutex mainThreadDelegateListLock;
  std::deque<std::function<void()>> mainThreadDelegateList;
  std::deque<std::function<void()>> batch;  // the per-frame copy, reused

  std::atomic<std::thread::id> mainThreadObject;
  IHeartbeat* heartbeat = nullptr;
  bool heartbeatIsSceneObject = false;
  std::weak_ptr<const void> heartbeatLife;
  engine::Ref<engine::Component> routineRunner;
  bool hasRoutineRunner = false;
  engine::Application::ListenerId lowMemoryListener = 0;
  std::atomic<bool> isDisposing{false};
};

}  // namespace vyk::library
