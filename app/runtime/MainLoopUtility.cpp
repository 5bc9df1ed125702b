#include "app/runtime/MainLoopUtility.h"

#include <utility>

#include "core/DelegateUtil.h"
#include "log/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {

namespace {
std::mutex instanceLock;
std::shared_ptr<MainLoopUtility> instance;
}  // namespace

MainLoopUtility::MainLoopUtility(IHeartbeat* pHeartbeat, engine::Component* pRoutineRunner,
                                 int32_t pRecommendedCallbackCount)
    : mainThreadObject(std::this_thread::get_id()), heartbeat(pHeartbeat), routineRunner(pRoutineRunner) {
  hasRoutineRunner = pRoutineRunner != nullptr;
  onUpdateCallback.SetCapacity(pRecommendedCallbackCount);
  onLateUpdateCallback.SetCapacity(pRecommendedCallbackCount);
  onFixedUpdateCallback.SetCapacity(pRecommendedCallbackCount);
  if (auto* object = dynamic_cast<engine::Object*>(pHeartbeat)) {
    heartbeatIsSceneObject = true;
    heartbeatLife = object->LifeToken();
  }
  if (heartbeat != nullptr) {
    heartbeat->SubscribeOnUpdate(UpdateDelegate::From(this, &MainLoopUtility::OnUpdate));
    heartbeat->SubscribeOnLateUpdate(UpdateDelegate::From(this, &MainLoopUtility::OnLateUpdate));
    heartbeat->SubscribeOnFixedUpdate(UpdateDelegate::From(this, &MainLoopUtility::OnFixedUpdate));
  }
  lowMemoryListener = engine::Application::AddLowMemoryListener([this] { OnLowMemory(); });
  if (heartbeat != nullptr) {
    heartbeat->SubscribeOnApplicationPaused(PauseDelegate::From(this, &MainLoopUtility::OnApplicationPaused));
  }
}

MainLoopUtility::~MainLoopUtility() { Dispose(); }

void MainLoopUtility::Create(IHeartbeat* pHeartbeat, engine::Component* pRoutineRunner, int32_t) {
  std::lock_guard<std::mutex> guard(instanceLock);
  if (instance) return;
  instance = std::make_shared<MainLoopUtility>(pHeartbeat, pRoutineRunner, RECOMMENDED_CALLBACK_COUNT);
}

void MainLoopUtility::Destroy() {
  std::shared_ptr<MainLoopUtility> old;
  {
    std::lock_guard<std::mutex> guard(instanceLock);
    old = std::move(instance);
    instance = nullptr;
  }
  if (old) old->Dispose();
}

std::shared_ptr<MainLoopUtility> MainLoopUtility::Instance() {
  std::lock_guard<std::mutex> guard(instanceLock);
  return instance;
}

void MainLoopUtility::SetInstance(std::shared_ptr<MainLoopUtility> pInstance) {
  std::lock_guard<std::mutex> guard(instanceLock);
  instance = std::move(pInstance);
}

bool MainLoopUtility::HasInstance() {
  std::lock_guard<std::mutex> guard(instanceLock);
  return instance != nullptr;
}

void MainLoopUtility::Inject(std::shared_ptr<MainLoopUtility> pUtility) {
  std::lock_guard<std::mutex> guard(instanceLock);
  if (!instance) instance = std::move(pUtility);
}

void MainLoopUtility::SubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) {
  std::lock_guard<std::mutex> guard(eventLock);
  _onApplicationPaused.Subscribe(pSubscriber);
}

void MainLoopUtility::UnsubscribeOnApplicationPaused(const PauseDelegate& pSubscriber) {
  std::lock_guard<std::mutex> guard(eventLock);
  _onApplicationPaused.Unsubscribe(pSubscriber);
}

void MainLoopUtility::RunOnMainThread(std::function<void()> pAction) {
  if (isDisposing.load() || !pAction) return;
  if (IsMainThread()) {
    pAction();
    return;
  }
  std::lock_guard<std::mutex> guard(mainThreadDelegateListLock);
  mainThreadDelegateList.push_back(std::move(pAction));
}

bool MainLoopUtility::IsMainThread() const {
  // The recorded thread is alive as long as it can ask; it is cleared by Dispose.
  return mainThreadObject.load() == std::this_thread::get_id();
}

void MainLoopUtility::OnUpdate() {
  onUpdateCallback.Invoke();
  {
    std::lock_guard<std::mutex> guard(mainThreadDelegateListLock);
    batch.swap(mainThreadDelegateList);
  }
  // A failing action ends the step; the rest of this frame's batch is dropped.
  struct DropRest {
    std::deque<std::function<void()>>& batch;
    ~DropRest() { batch.clear(); }
  } dropRest{batch};
  while (!batch.empty()) {
    std::function<void()> action = std::move(batch.front());
    batch.pop_front();
    action();
  }
}

IHeartbeat* MainLoopUtility::LiveHeartbeat() const {
  if (heartbeat == nullptr) return nullptr;
  if (heartbeatIsSceneObject && heartbeatLife.expired()) return nullptr;
  return heartbeat;
}

engine::Component* MainLoopUtility::LiveRoutineRunner() const { return routineRunner.Get(); }

engine::Coroutine MainLoopUtility::StartRoutine(engine::Routine pRoutine) {
  engine::Component* runner = LiveRoutineRunner();
  if (runner == nullptr || runner->IsDestroyed()) return {};
  return runner->StartCoroutine(std::move(pRoutine));
}

void MainLoopUtility::StopRoutine(const engine::Coroutine& pHandle) {
  engine::Component* runner = LiveRoutineRunner();
  if (runner == nullptr || !pHandle) return;
  runner->StopCoroutine(pHandle);
}

void MainLoopUtility::StopAllRoutines() {
  if (engine::Component* runner = LiveRoutineRunner()) runner->StopAllCoroutines();
}

void MainLoopUtility::Dispose() {
  if (isDisposing.exchange(true)) return;
  engine::Application::RemoveLowMemoryListener(lowMemoryListener);
  {
    std::lock_guard<std::mutex> guard(mainThreadDelegateListLock);
    std::deque<std::function<void()>>().swap(mainThreadDelegateList);
  }
  onUpdateCallback.Clear();
  onLateUpdateCallback.Clear();
  onFixedUpdateCallback.Clear();
  mainThreadObject.store(std::thread::id());
  if (IHeartbeat* live = LiveHeartbeat()) {
    live->UnsubscribeOnUpdate(UpdateDelegate::From(this, &MainLoopUtility::OnUpdate));
    live->UnsubscribeOnLateUpdate(UpdateDelegate::From(this, &MainLoopUtility::OnLateUpdate));
    live->UnsubscribeOnFixedUpdate(UpdateDelegate::From(this, &MainLoopUtility::OnFixedUpdate));
    live->UnsubscribeOnApplicationPaused(PauseDelegate::From(this, &MainLoopUtility::OnApplicationPaused));
  }
  if (engine::Component* runner = LiveRoutineRunner()) {
    runner->StopAllCoroutines();
    if (engine::Engine::Current() != nullptr) engine::Destroy(runner);
  }
  routineRunner = engine::Ref<engine::Component>();
  heartbeat = nullptr;
}

std::string MainLoopUtility::GetAllDelegatesListText() const {
  return DelegateUtil::GetAllDelegateListText({
      DelegateUtil::MakeDelegateAndName(onUpdateCallback.GetAsMulticastDelegate(), "MainLoopUtility.OnUpdateEvent"),
      DelegateUtil::MakeDelegateAndName(onLateUpdateCallback.GetAsMulticastDelegate(),
                                        "MainLoopUtility.OnLateUpdateEvent"),
      DelegateUtil::MakeDelegateAndName(onFixedUpdateCallback.GetAsMulticastDelegate(),
                                        "MainLoopUtility.OnFixedUpdateEvent"),
  });
}

void MainLoopUtility::PrintLeakedDelegates() const {
  const std::string listing = GetAllDelegatesListText();
  if (!listing.empty()) Debug::LogWarning(DEBUG_FILTER, "Main-loop utility has subscribers left:\n" + listing);
}

}  // namespace vyk::library
