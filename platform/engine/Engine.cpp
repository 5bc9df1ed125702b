/*
 * Runs the frame loop and the routine scheduler, and carries application events to components.
 * Step calls the EngineImpl phases in a fixed order; the hook phases walk one shared component
 * list and call hooks through Guard, while RunRoutines gets a different pass after a fixed step,
 * after the updates and at the end of the frame. A routine goes from StartRoutine to StepRoutine,
 * ArmRoutine records what it yielded, and IsRoutineReady decides when it steps again, until
 * FinishRoutine releases it. Hooks may add or destroy things mid-walk, so lists are copied first,
 * or compacted only once callDepth is back to zero.
 */
#include "platform/engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineMessages.h"
#include "platform/engine/FramePacer.h"
#include "platform/engine/GUI.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"

namespace vyk::engine {

namespace {
// Read by the debug thread checks from any thread, hence atomic.
std::atomic<Engine*> gCurrent{nullptr};
}

std::atomic<bool> Engine::quitRequested_{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit flag must be safe in a signal handler");

Engine::Engine(std::string pFirstSceneName)
    : mainThread_(std::this_thread::get_id()), impl_(std::make_unique<detail::EngineImpl>(*this)) {
  // Throwing here skips the destructor body, so gCurrent keeps pointing at the engine that already
  // exists.
  if (gCurrent) throw std::logic_error("an engine already exists");
  gCurrent = this;
  // The flag is static and outlives an engine. Without this reset, a quit meant for an earlier
  // engine would end this one's Run before its first frame.
  quitRequested_.store(false);
  auto scene = std::make_unique<detail::SceneData>();
  scene->handle = impl_->nextSceneHandle++;
  scene->name = std::move(pFirstSceneName);
  scene->loaded = true;
  impl_->activeScene = scene->handle;
  impl_->scenes.push_back(std::move(scene));
  // The log goes through the engine's outputs, and its details name the engine's frame.
  EngineLog::InstallBehindDebug();
  Debug::SetFrameCounter([this] { return impl_->time.frameCount(); });
}

Engine::~Engine() {
  // The counter's lambda captured this engine, so it is detached before impl_ goes away.
  Debug::SetFrameCounter({});
  EngineLog::RemoveFromDebug();
  auto& impl = *impl_;
  impl.tearingDown = true;
  // Routines end first, so that the destructors of their locals run while the scene objects still
  // exist.
  for (auto& routine : impl.routines) impl.FinishRoutine(*routine);
  // Destroy every root of every scene, then anything left over.
  for (size_t i = 0; i < impl.scenes.size(); ++i) {
    // Walks a copy, so a destroy that edits the scene's root list cannot disturb the loop.
    auto roots = impl.scenes[i]->roots;
    for (Transform* root : roots) {
      for (auto& [ptr, owned] : impl.objects) {
        // Compares addresses without reading root, so a root that an earlier destroy already took
        // away is simply not found. The break below matters too: the destroy may erase the map
        // entry the loop stands on.
        if (owned->transform_ == root) {
          impl.DestroyObjectNow(owned.get());
          break;
        }
      }
    }
  }
  while (!impl.objects.empty()) {
    GameObject* next = impl.objects.begin()->second.get();
    impl.DestroyObjectNow(next);
    // Whatever a destroy leaves behind goes anyway: the teardown always ends.
    if (impl.objects.contains(next)) {
      next->destroying_ = false;
      impl.DestroyObjectNow(next);
      if (impl.objects.contains(next)) impl.objects.erase(next);
    }
  }
  impl.routines.clear();
  // Cleared last, so that code run by the teardown can still reach the engine through Current and
  // Require.
  gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

Engine& Engine::Require() {
  if (!gCurrent) throw std::logic_error("no engine exists");
  return *gCurrent;
}

EngineTime& Engine::time() { return impl_->time; }
const EngineTime& Engine::time() const { return impl_->time; }

void Engine::Step(float pUnscaledDelta) {
  VYK_ENGINE_CHECK_MAIN_THREAD();
  auto& impl = *impl_;
  // The comparison is false for NaN as well, so a NaN delta also counts as 0.
  impl.time.BeginFrame(pUnscaledDelta > 0 ? pUnscaledDelta : 0.0);
  impl.input.BeginFrame();
  impl.ProcessSceneOperations();
  EngineMessages::DeliverQueued();
  // The later phases skip components without started_, so one added during Update gets its Start,
  // and its first Update, in the next frame.
  impl.RunStarts();
  impl.RunFixedSteps();
  impl.RunUpdates();
  impl.RunRoutines(detail::EngineImpl::RoutinePass::Frame);
  impl.RunLateUpdates();
  // Runs after LateUpdate and before the GUI pass, so layout marked by this frame's updates is
  // rebuilt within the same frame.
  impl.RunLayoutRebuilds();
  impl.RunGuiPass();
  // ArmRoutine stores this flag, which lets a routine that yields WaitForEndOfFrame again inside
  // the pass wait for the next frame's pass.
  impl.inEndOfFrame = true;
  impl.RunRoutines(detail::EngineImpl::RoutinePass::EndOfFrame);
  impl.inEndOfFrame = false;
  impl.FlushPendingDestroys();
  impl.Compact();
}

int Engine::Run(int pMaxFrames) {
  using Clock = FramePacer::Clock;
  if (!impl_->time.HasClock()) impl_->time.UseSteadyClock();
  int frames = 0;
  FramePacer pacer(Clock::now());
  auto last = Clock::now();
  // Run never clears the quit flag: after a quit, another Run on the same engine steps no frames.
  while (!IsQuitRequested() && (pMaxFrames <= 0 || frames < pMaxFrames)) {
    const auto now = Clock::now();
    // Measured from frame start to frame start, so the time slept in between counts. The first
    // frame has no predecessor and gets 0.
    const double dt = frames == 0 ? 0.0 : std::chrono::duration<double>(now - last).count();
    last = now;
    Step(static_cast<float>(dt));
    ++frames;
    const auto nextStart = pacer.NextFrameStart(Clock::now(), Application::targetFrameRate());
    // Sleep in short slices so that a quit request ends the wait soon.
    while (!IsQuitRequested() && Clock::now() < nextStart) {
      std::this_thread::sleep_until(std::min(nextStart, Clock::now() + std::chrono::milliseconds(5)));
    }
  }
  // Also reached when the frame limit ended the loop, not just after a quit request.
  RaiseApplicationQuit();
  return frames;
}

void Engine::SetTargetFrameRate(int pFramesPerSecond) { Application::SetTargetFrameRate(pFramesPerSecond); }
int Engine::TargetFrameRate() { return Application::targetFrameRate(); }

void Engine::RequestQuit() noexcept { quitRequested_.store(true); }
bool Engine::IsQuitRequested() noexcept { return quitRequested_.load(); }

void Engine::SetApplicationPaused(bool pPaused) {
  auto& impl = *impl_;
  if (impl.paused == pPaused) return;
  // Stored before the event, so a hook that asks IsApplicationPaused sees the new state.
  impl.paused = pPaused;
  impl.RaiseApplicationEvent("OnApplicationPause", [&](Component* c) { c->OnApplicationPause(pPaused); });
}

bool Engine::IsApplicationPaused() const { return impl_->paused; }

void Engine::SetApplicationFocused(bool pFocused) {
  auto& impl = *impl_;
  if (impl.focused == pFocused) return;
  impl.focused = pFocused;
  impl.RaiseApplicationEvent("OnApplicationFocus", [&](Component* c) { c->OnApplicationFocus(pFocused); });
}

bool Engine::IsApplicationFocused() const { return impl_->focused; }

void Engine::DrawGizmos(const std::vector<const GameObject*>& pSelected) {
  auto& impl = *impl_;
  auto selected = [&](const GameObject* pObject) {
    for (const GameObject* chosen : pSelected) {
      if (chosen != nullptr && pObject->transform()->IsChildOf(chosen->transform())) return true;
    }
    return false;
  };
  Gizmos::BeginPass();
  impl.ForEachLiveComponent([&](Component* c) {
    // Unlike the frame phases this does not ask for started_, so shapes can be drawn before the
    // first Step.
    if (c->hasCallbacks_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
      impl.Guard(c, "OnDrawGizmos", [&] { c->OnDrawGizmos(); });
      if (selected(c->gameObject_)) impl.Guard(c, "OnDrawGizmosSelected", [&] { c->OnDrawGizmosSelected(); });
    }
  });
  impl.Compact();
  Gizmos::EndPass();
}

void Engine::RaiseLowMemory() {
  auto& impl = *impl_;
  Application::RaiseLowMemory();
  impl.RaiseApplicationEvent("OnLowMemory", [](Component* c) { c->OnLowMemory(); });
}

void Engine::RaiseApplicationQuit() {
  auto& impl = *impl_;
  if (impl.quitRaised) return;
  // Set before the hooks run, so a hook that raises the quit again returns at once instead of
  // recursing.
  impl.quitRaised = true;
  impl.RaiseApplicationEvent("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
  Application::RaiseQuitting();
  // Comes last, so that preferences changed by the quit hooks and listeners are saved too.
  if (PlayerPrefs::HasUnsavedChanges()) PlayerPrefs::Save();
}

int Engine::RunningRoutineCount() const {
  int count = 0;
  // Finished routines stay in the list until Compact runs, so its size would count too many.
  for (const auto& r : impl_->routines) count += r->finished ? 0 : 1;
  return count;
}

int Engine::ObjectCount() const { return static_cast<int>(impl_->objects.size()); }

// An empty handle, such as StartCoroutine returns when it cannot start, counts as done.
bool Coroutine::IsDone() const { return !state_ || state_->finished; }

// ---------------------------------------------------------------------------
// Frame phases

namespace detail {

void EngineImpl::LogHookFailure(const Ref<Component>& pComponent, const std::string& pWho,
                                const char* pHook, const char* pWhat) {
  std::string filter;
  std::string who = pWho;
  // The failing hook may have destroyed its own component, hence the Ref. While it lives, the
  // message reads like "Mover on 'Player' failed in Update: ..."; otherwise the generic name below
  // is used.
  if (Component* c = pComponent.Get()) {
    filter = std::string(c->DebugFilter());
    if (who.empty()) {
      who = c->gameObject_ ? fmt::format("{} on '{}'", c->TypeName(), c->gameObject_->name_) : c->TypeName();
    }
  }
  if (who.empty()) who = "destroyed component";
  Debug::LogError(filter, fmt::format("{} failed in {}: {}", who, pHook, pWhat));
}

void EngineImpl::RunFixedSteps() {
  // Bound the catch-up after a long frame or a hand-set clock so that one
  // frame never runs an unbounded number of fixed steps.
  constexpr int kMaxStepsPerFrame = 1000;
  // Repeated addition leaves rounding errors; without this slack, a step due exactly at the
  // frame's time could slip to the next frame.
  constexpr double kTolerance = 1e-7;
  int steps = 0;
  // With a fixed delta of 0.02 and time moving from 0 to 0.05, steps run at 0.02 and 0.04. The
  // remaining 0.01 carries over to the next frame.
  while (time.fixedTime_ + time.fixedDeltaTime_ <= time.time_ + kTolerance) {
    if (++steps > kMaxStepsPerFrame) {
      const double behind = time.time_ - time.fixedTime_;
      // Drops whole steps but keeps the fraction: 5.03 behind at a delta of 0.02 skips 251 steps
      // (5.02) and leaves 0.01. Skipped steps do not raise fixedSteps.
      time.fixedTime_ += std::floor(behind / time.fixedDeltaTime_) * time.fixedDeltaTime_;
      break;
    }
    time.fixedTime_ += time.fixedDeltaTime_;
    time.inFixedStep_ = true;
    ForEachLiveComponent([&](Component* c) {
      if (c->hasCallbacks_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
        Guard(c, "FixedUpdate", [&] { c->FixedUpdate(); });
      }
    });
    // Raised before the routine pass: a routine armed at count 4 resumes at 5, and if it waits for
    // a fixed step again it is armed at 5 and needs step 6.
    ++fixedSteps;
    RunRoutines(RoutinePass::FixedStep);
    time.inFixedStep_ = false;
  }
}

void EngineImpl::RunStarts() {
  ForEachLiveComponent([&](Component* c) {
    if (c->hasCallbacks_ && !c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
      // Set before the call, so a Start that throws is not retried and the component still gets
      // its updates.
      c->started_ = true;
      Guard(c, "Start", [&] { c->Start(); });
    }
  });
}

void EngineImpl::RunUpdates() {
  ForEachLiveComponent([&](Component* c) {
    if (c->hasCallbacks_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
      Guard(c, "Update", [&] { c->Update(); });
    }
  });
}

void EngineImpl::RunLateUpdates() {
  ForEachLiveComponent([&](Component* c) {
    if (c->hasCallbacks_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
      Guard(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
  });
}

void EngineImpl::RaiseHook(GameObject* pObject, const char* pHook, void (Component::*pMethod)()) {
  if (pObject == nullptr) return;
  // Targets are gathered before any call because a hook may add or remove components on this
  // object. Each is checked again just before its turn, since an earlier hook may have destroyed
  // or disabled it.
  std::vector<Ref<Component>> targets;
  for (const auto& c : pObject->components_) {
    if (c->hasCallbacks_ && c->awoken_ && c->enabled_ && !c->destroyed_) targets.emplace_back(c.get());
  }
  for (const Ref<Component>& target : targets) {
    Component* c = target.Get();
    if (c == nullptr || c->destroyed_ || !c->enabled_ || !pObject->activeInHierarchy_) continue;
    Guard(c, pHook, [&] { (c->*pMethod)(); });
  }
}

void EngineImpl::RunLayoutRebuilds() {
  // A rebuild may mark further roots (a group sizing its parent); those wait for the next pass.
  std::vector<Ref<RectTransform>> roots;
  // Swapping empties the shared list first, so roots marked during a rebuild land in a fresh list
  // and not in the one being walked.
  roots.swap(layoutRebuilds);
  for (const Ref<RectTransform>& root : roots) {
    RectTransform* live = root.Get();
    if (live == nullptr || live->IsDestroyed()) continue;
    try {
      LayoutRebuilder::ForceRebuildLayoutImmediate(live);
    } catch (const std::exception& e) {
      Debug::LogError(detail::DEBUG_FILTER, fmt::format("Layout rebuild of '{}' failed: {}", live->name(), e.what()));
    }
  }
}

void EngineImpl::RunGuiPass() {
  GUI::BeginPass();
  ForEachLiveComponent([&](Component* c) {
    if (c->hasCallbacks_ && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) {
      Guard(c, "OnGUI", [&] { c->OnGUI(); });
    }
  });
  // Guard swallows what OnGUI throws, so a failing component does not keep the pass from being
  // closed.
  GUI::EndPass();
}

void EngineImpl::Compact() {
  // ForEachLiveComponent walks by index up to a count taken at the start. Erasing during a walk
  // would shift later components, skip some and let the index run past the end.
  if (callDepth > 0) return;
  std::erase(components, nullptr);
  std::erase_if(routines, [](const std::shared_ptr<CoroutineState>& r) { return r->finished; });
}

// ---------------------------------------------------------------------------
// Routines

Coroutine EngineImpl::StartRoutine(Component* pOwner, Routine pRoutine) {
  GameObject* object = pOwner->gameObject_;
  // Checks the object's activity but not enabled_, so a disabled component on an active object can
  // start routines.
  if (!object || !object->activeInHierarchy_ || pOwner->destroyed_ || object->destroying_) {
    Debug::LogError(pOwner->DebugFilter(),
                    fmt::format("Routine of {} could not start: the object '{}' is not active",
                                pOwner->TypeName(), object ? object->name_ : std::string()));
    return {};
  }
  auto state = std::make_shared<CoroutineState>();
  state->routine = std::move(pRoutine);
  state->owner = pOwner;
  routines.push_back(state);
  // The first step runs before the caller gets its handle, so a short routine may already be done
  // by then. The state is listed first so that StopAllCoroutines called from inside the routine
  // finds it.
  StepRoutine(state);
  return Coroutine(state);
}

void EngineImpl::StepRoutine(const std::shared_ptr<CoroutineState>& pState) {
  CoroutineState& s = *pState;
  if (s.finished) return;
  // While this is set, StopRoutine just marks the state, because destroying a coroutine frame that
  // is still executing would be undefined behaviour.
  s.stepping = true;
  bool running = false;
  try {
    running = s.routine.Step();
  } catch (const std::exception& e) {
    LogHookFailure(s.owner, {}, "a routine", e.what());
  } catch (...) {
    LogHookFailure(s.owner, {}, "a routine", "unknown exception");
  }
  s.stepping = false;
  // An exception leaves running false, so a routine that threw ends here like one that returned.
  if (!running || s.stopped) {
    FinishRoutine(s);
  } else {
    ArmRoutine(s);
  }
}

void EngineImpl::ArmRoutine(CoroutineState& s) {
  using Wait = CoroutineState::Wait;
  const std::any& current = s.routine.Current();
  s.armedFrame = time.frameCount_;
  s.armedInEndOfFrame = inEndOfFrame;
  s.armedFixedStep = fixedSteps;
  // Drops the previous wait's data, so that captured values, awaited routines and operations are
  // not held longer than needed.
  s.predicate = nullptr;
  s.awaited = nullptr;
  s.operation = nullptr;
  s.wait = Wait::NextFrame;
  if (const auto* w = std::any_cast<WaitForSeconds>(&current)) {
    s.wait = Wait::Seconds;
    // A 0.5 second wait armed at time 2.0 has its deadline at 2.5; with frames at 2.2, 2.4 and 2.6
    // it resumes at 2.6.
    s.deadline = time.time_ + w->seconds;
  } else if (const auto* r = std::any_cast<WaitForSecondsRealtime>(&current)) {
    s.wait = Wait::Realtime;
    s.deadline = time.realtimeSinceStartupAsDouble() + r->seconds;
  } else if (std::any_cast<WaitForEndOfFrame>(&current)) {
    s.wait = Wait::EndOfFrame;
  } else if (std::any_cast<WaitForFixedUpdate>(&current)) {
    s.wait = Wait::FixedUpdate;
  } else if (const auto* u = std::any_cast<WaitUntil>(&current)) {
    // Calling an empty std::function throws, so a missing predicate becomes a plain one-frame
    // wait.
    s.wait = u->predicate ? Wait::Until : Wait::NextFrame;
    s.predicate = u->predicate;
  } else if (const auto* wh = std::any_cast<WaitWhile>(&current)) {
    s.wait = wh->predicate ? Wait::While : Wait::NextFrame;
    s.predicate = wh->predicate;
  } else if (const auto* c = std::any_cast<Coroutine>(&current)) {
    if (c->state_) {
      s.wait = Wait::Routine;
      s.awaited = c->state_;
    }
  } else if (const auto* op = std::any_cast<AsyncOperationPtr>(&current)) {
    if (*op) {
      s.wait = Wait::Operation;
      s.operation = *op;
    }
  }
  // Anything else (nothing, nullptr, WaitForNextFrame, values of other
  // schedulers) resumes at the next frame.
}

bool EngineImpl::IsRoutineReady(CoroutineState& s, RoutinePass pPass) {
  using Wait = CoroutineState::Wait;
  if (pPass == RoutinePass::EndOfFrame) {
    // A routine armed during Update of frame 7 resumes at the end of frame 7; one armed within
    // that end-of-frame pass waits for frame 8.
    return s.wait == Wait::EndOfFrame && !(s.armedFrame == time.frameCount_ && s.armedInEndOfFrame);
  }
  if (pPass == RoutinePass::FixedStep) return s.wait == Wait::FixedUpdate && fixedSteps > s.armedFixedStep;
  // Keeps a routine armed earlier in this frame, for instance from Update, from stepping again in
  // the same frame's pass.
  const bool laterFrame = time.frameCount_ > s.armedFrame;
  switch (s.wait) {
    case Wait::NextFrame: return laterFrame;
    case Wait::Seconds: return laterFrame && time.time_ >= s.deadline;
    case Wait::Realtime: return laterFrame && time.realtimeSinceStartupAsDouble() >= s.deadline;
    case Wait::EndOfFrame:
    case Wait::FixedUpdate: return false;
    case Wait::Until: return laterFrame && s.predicate();
    case Wait::While: return laterFrame && !s.predicate();
    // No later frame is required: if the awaited routine stands earlier in the list and finishes
    // in this pass, the waiting one resumes in the same pass.
    case Wait::Routine: return s.awaited->finished;
    case Wait::Operation: return s.operation->done_;
  }
  return false;
}

void EngineImpl::FinishRoutine(CoroutineState& s) {
  if (s.finished) return;
  // Marked before anything is released, because destructors of the routine's locals may stop
  // routines again; such a call then returns at once. Handles that share the state keep reading it
  // as done.
  s.finished = true;
  s.predicate = nullptr;
  s.awaited = nullptr;
  s.operation = nullptr;
  // Destroying the frame runs the destructors of the routine's locals.
  Routine done = std::move(s.routine);
}

void EngineImpl::StopRoutine(CoroutineState& s) {
  if (s.finished) return;
  s.stopped = true;
  // A routine stopped from inside its own step ends when the step returns.
  if (!s.stepping) FinishRoutine(s);
}

void EngineImpl::StopRoutinesOf(const GameObject* pObject, const Component* pOnly) {
  const auto snapshot = routines;
  for (const auto& r : snapshot) {
    if (r->finished) continue;
    Component* owner = r->owner.Get();
    // Routines whose owner is gone are stopped whichever object or component was asked for.
    if (!owner) {
      StopRoutine(*r);
      continue;
    }
    if (pOnly ? owner == pOnly : owner->gameObject_ == pObject) StopRoutine(*r);
  }
}

void EngineImpl::RunRoutines(RoutinePass pPass) {
  // The copy keeps the states alive and the loop valid when a step starts or stops routines. Newly
  // started ones have already taken their first step and are not visited in this pass.
  const auto snapshot = routines;
  for (const auto& r : snapshot) {
    if (r->finished) continue;
    Component* owner = r->owner.Get();
    // Deactivating the object ends its routines for good at the next pass, and reactivating does
    // not resume them. Disabling just the component leaves them running.
    if (!owner || owner->destroyed_ || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy_) {
      StopRoutine(*r);
      continue;
    }
    bool ready = false;
    try {
      ready = IsRoutineReady(*r, pPass);
    } catch (const std::exception& e) {
      LogHookFailure(r->owner, {}, "a routine's wait condition", e.what());
      // A condition that throws ends its routine; otherwise it would be asked, and could fail,
      // again each frame.
      StopRoutine(*r);
      continue;
    } catch (...) {
      LogHookFailure(r->owner, {}, "a routine's wait condition", "unknown exception");
      StopRoutine(*r);
      continue;
    }
    if (ready) StepRoutine(r);
  }
  Compact();
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Component

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform_ : nullptr; }

const std::string& Component::name() const {
  // Static, so the returned reference stays valid for a component without an object.
  static const std::string kEmpty;
  return gameObject_ ? gameObject_->name_ : kEmpty;
}

void Component::SetEnabled(bool pEnabled) {
  if (!gameObject_) {
    // Without an object there is no engine to inform, so just the flag is kept.
    enabled_ = pEnabled;
    return;
  }
  detail::EngineImpl::Of(gameObject_->engine()).SetEnabled(this, pEnabled);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy_ && !destroyed_;
}

Coroutine Component::StartCoroutine(Routine pRoutine) {
  if (!gameObject_) {
    Debug::LogError(DebugFilter(), fmt::format("Routine of {} could not start: no object", TypeName()));
    return {};
  }
  return detail::EngineImpl::Of(gameObject_->engine()).StartRoutine(this, std::move(pRoutine));
}

void Component::StopCoroutine(const Coroutine& pRoutine) {
  if (!pRoutine.state_ || !gameObject_) return;
  // A handle to another component's routine is ignored: a component can stop its own routines
  // alone through this call.
  if (pRoutine.state_->owner.Get() != this) return;
  detail::EngineImpl::Of(gameObject_->engine()).StopRoutine(*pRoutine.state_);
}

void Component::StopAllCoroutines() {
  if (!gameObject_) return;
  // Passing this limits the stop to this component, so routines of its living siblings on the same
  // object go on.
  detail::EngineImpl::Of(gameObject_->engine()).StopRoutinesOf(gameObject_, this);
}

}  // namespace vyk::engine
