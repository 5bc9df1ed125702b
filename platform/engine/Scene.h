#pragma once
// Scene: a handle of one loaded scene (a named set of root objects).
//
// A handle is a small value; it stays valid while the scene is loaded and
// becomes invalid (IsValid() false, name empty, no roots) once the scene is
// unloaded or its engine is gone. Two handles are equal when they name the
// same scene load.
//
// Main thread only.

#include <string>
#include <vector>

namespace vyk::engine {

class GameObject;
namespace detail {
struct EngineImpl;
}

class Scene {
 public:
  Scene() = default;

  bool IsValid() const;
  // The scene's name; empty for an invalid handle.
  const std::string& name() const;
  // True once the scene's builder has run and until it is unloaded.
  bool isLoaded() const;
  int handle() const { return handle_; }
  int rootCount() const;
  // The root objects in sibling order; empty for an invalid handle.
  std::vector<GameObject*> GetRootGameObjects() const;

  friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class GameObject;
  friend struct detail::EngineImpl;
  explicit Scene(int pHandle) : handle_(pHandle) {}
  int handle_ = 0;
};

}  // namespace vyk::engine
