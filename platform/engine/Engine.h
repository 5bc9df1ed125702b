#pragma once
// Engine: the headless engine core: owner of the scenes and their objects,
// the frame driver, the clock and the routine scheduler.
//
// One engine exists at a time (constructing a second throws
// std::logic_error); Engine::Current() reaches it, and the static faces
// (GameObject::Create, SceneManager, Destroy, ...) work on it. Destroying the
// engine destroys every scene object (OnDisable, OnDestroy).
//
// One frame, Step(dt), in this order:
//   1. the clock advances (EngineTime) and the fed input becomes the frame's (Input);
//   2. scene loads and unloads that are due complete;
//   3. Start for components that have not started;
//   4. FixedUpdate for each fixed step that scaled time has crossed (after
//      each, the routines waiting for a fixed step take their next step),
//      then Update;
//   5. routines whose wait is over (next frame, seconds, conditions, awaited
//      routines and operations) take their next step;
//   6. LateUpdate, then the immediate-mode pass (OnGUI, GUI.h);
//   7. routines waiting for the end of the frame take their next step;
//   8. objects and components destroyed with Destroy are destroyed.
// Components and routines are called in the order they were made. Each
// callback and routine step is guarded: an exception is logged through
// vyk::Debug::LogError (with the component's filter) and the frame goes on.
//
// Run() is the real-time loop of the client: it steps frames with the real
// frame length and sleeps so as to hold Application::targetFrameRate(),
// until Quit()/RequestQuit() or a frame limit; then it raises the
// application quit once.
//
// Thread affinity: the engine and everything in the scene belong to the
// thread that constructed the engine (the main thread). Only Quit() and
// RequestQuit() may be called from other threads (and from signal
// handlers). In developer builds VYK_ENGINE_CHECK_MAIN_THREAD() (MainThread.h)
// reports calls from the wrong thread.
//
//   Engine engine;
//   auto* go = GameObject::Create("Player");
//   go->AddComponent<Mover>();
//   engine.Step(1.0f / 30);

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace vyk::engine {

class Component;
class GameObject;
class Transform;
class SceneManager;
class AsyncOperation;

namespace detail {
struct EngineImpl;
}

class Engine {
 public:
  // Makes the engine with one empty, active first scene.
  explicit Engine(std::string pFirstSceneName = "Main");
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine, or nullptr when none exists.
  static Engine* Current();
  // The engine; std::logic_error when none exists.
  static Engine& Require();

  EngineTime& time();
  const EngineTime& time() const;

  // Runs one frame of pUnscaledDelta seconds (negative counts as 0).
  void Step(float pUnscaledDelta);
  // Runs frames in real time until a quit is asked for or pMaxFrames frames
  // have run (0: no limit), then raises the application quit. Without a
  // clock set, the steady clock is used. Returns the number of frames run.
  int Run(int pMaxFrames = 0);

  // The debug-shape pass, outside the frame: OnDrawGizmos on every enabled component of an
  // active object, and OnDrawGizmosSelected on those whose object or an ancestor of it is in
  // pSelected, in the order the components were made; the shapes go to Gizmos::LastPass.
  void DrawGizmos(const std::vector<const GameObject*>& pSelected = {});

  // Sets Application::targetFrameRate (default 30).
  static void SetTargetFrameRate(int pFramesPerSecond);
  static int TargetFrameRate();

  // Asks Run() to stop after the current frame. Any thread; async-signal-safe.
  static void RequestQuit() noexcept;
  void Quit() noexcept { RequestQuit(); }
  static bool IsQuitRequested() noexcept;

  // Application events, raised by the platform (or a test).
  // OnApplicationPause(pPaused) on the components of active objects, when
  // the state changes.
  void SetApplicationPaused(bool pPaused);
  bool IsApplicationPaused() const;
  // OnApplicationFocus(pFocused) on the components of active objects, when the state changes
  // (the application starts focused).
  void SetApplicationFocused(bool pFocused);
  bool IsApplicationFocused() const;
  // Application low-memory listeners, then OnLowMemory on the components.
  void RaiseLowMemory();
  // Once per engine: OnApplicationQuit on the components, then the quitting
  // listeners, then PlayerPrefs are saved when they changed.
  void RaiseApplicationQuit();

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

  // Number of routines started and not yet ended or stopped.
  int RunningRoutineCount() const;
  // Number of scene objects alive (destroyed ones not yet released count).
  int ObjectCount() const;

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class AsyncOperation;
  friend class Coroutine;
  friend struct detail::EngineImpl;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void DestroyImmediate(Component*);
  friend GameObject* Instantiate(const GameObject*, Transform*, bool);
  friend void DontDestroyOnLoad(GameObject*);

  detail::EngineImpl& impl() { return *impl_; }
  const detail::EngineImpl& impl() const { return *impl_; }

  std::thread::id mainThread_;
  std::unique_ptr<detail::EngineImpl> impl_;
  static std::atomic<bool> quitRequested_;
};

}  // namespace vyk::engine
