#pragma once
// SceneInstaller: the base of the service installers of the developer tool scenes and demo
// scenes: a scene component that is handed its scene's service container (SetContainer) and
// binds services into it when InstallBindings runs (once, in the scene's set-up).
//
// What holds:
//   - RequireContainer throws std::logic_error naming the installer when no container was set,
//     so a scene set up in the wrong order fails plainly instead of binding nowhere.
//   - CreateHeartbeat makes the scene object of the given name with an EngineHeartbeat and
//     binds it, without ownership, as the single IHeartbeat: the container must be disposed
//     before the engine goes. CreateMainLoopUtility makes the process-wide main-loop utility
//     on that heartbeat (which also runs its routines, 1000 recommended callbacks) and binds it
//     as IMainLoopUtility.
//   - BindIDisposable<T> registers the single instance bound to T for disposal at the
//     container's teardown (in registration order); T must be bound to an IDisposable.
//   - A copy (Instantiate of a scene object holding one) takes the editor-set values of the
//     installer it copies, and nothing of its run: no container (its own scene hands it one), no
//     heartbeat, nothing installed.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/SceneComponentBase.h"
#include "platform/di/Container.h"

namespace vyk::quillon {

class SceneInstaller : public library::SceneComponentBase {
 public:
  SceneInstaller() = default;
  SceneInstaller& operator=(const SceneInstaller&) = delete;

  static constexpr std::string_view DEBUG_FILTER = "Initialization";
  static constexpr const char* HEARTBEAT_OBJECT_NAME = "_ContainerHeartbeat";
  static constexpr int32_t MAIN_LOOP_CALLBACK_COUNT = 1000;

  void SetContainer(di::Container* pContainer) { container = pContainer; }
  di::Container* Container() const { return container; }

  virtual void InstallBindings() = 0;

  template <class T>
  void BindIDisposable(std::string_view pId = {}) {
    RequireContainer().BindDisposable<T>(pId);
  }

  library::EngineHeartbeat* HeartBeat() const { return heartBeat.Get(); }

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 protected:
  SceneInstaller(const SceneInstaller& pOther) : library::SceneComponentBase(pOther) {}
  di::Container& RequireContainer() const;
  library::EngineHeartbeat* CreateHeartbeat(const std::string& pObjectName = HEARTBEAT_OBJECT_NAME);
  std::shared_ptr<library::MainLoopUtility> CreateMainLoopUtility(library::EngineHeartbeat* pHeartbeat);
  // Binds the single instance of TContract to an object the container must not own.
  template <class TContract, class TImpl>
  void BindUnowned(TImpl* pInstance) {
    RequireContainer().BindInstance<TContract>(std::shared_ptr<TContract>(pInstance, [](TContract*) {}));
  }

  engine::Ref<library::EngineHeartbeat> heartBeat;

 private:
  di::Container* container = nullptr;
};

}  // namespace vyk::quillon
