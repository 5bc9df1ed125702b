#pragma once
// Reboot: the component of a scene whose only task is to boot another scene. When it wakes it
// deactivates its own object; if its scene is the active scene and BootSceneName is set, it runs
// the boot routine on a carrier object of its own: two frames later it notes the scene's root
// objects, loads the boot scene additively (at once) and makes it the active scene, waits two
// frames, keeps every root object that appeared in the reboot scene since the note, and unloads
// the reboot scene, waiting until the unload is done.
//
// Kept objects: the headless engine has no way to move an object into another scene, so the new
// roots are kept alive across the unload as objects that survive scene unloads
// (engine::DontDestroyOnLoad) rather than moved into the boot scene.
//
// A boot scene that cannot be loaded is logged; the reboot scene then stays.
//
// Main thread only.

#include <string>

#include "app/runtime/SceneComponentBase.h"
#include "core/TypeName.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class Reboot final : public engine::Cloneable<Reboot> {
 public:
  static constexpr const char* DEBUG_LOG_FILTER = "Initialization";

  std::string BootSceneName;

  std::string_view DebugFilter() const override { return DEBUG_LOG_FILTER; }

 protected:
  void Awake() override;

 private:
  static engine::Routine BootRoutine(engine::Scene pRebootScene, std::string pBootSceneName);
};

VYK_TYPE_NAME(Reboot, "VYK.Quillon.Reboot")

}  // namespace vyk::quillon
