#pragma once
// DebugUI: the developer information overlay: a text panel (DisplayGroup holding DisplayText)
// with the device model, the used and total heap, the persistent data folder, the device-scaling
// row in force with the device's facts (or the graphics device without one), the developer
// bundle location options, and, when they are known, the connection's latency and the start-up
// jobs still running. Its object deactivates itself when made; once something activates it, it
// starts hidden and ToggleDisplayGroup shows or hides the panel, whose text is rebuilt every
// frame while shown.
//
// The job and latency lines are wired by Watch (the start-up graph's started and finished jobs,
// the connection); nothing calls it in the client, as the lines are not needed there.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class GameObject;
class Text;
}  // namespace vyk::engine

namespace vyk::library::device {
class DeviceScalerManager;
}

namespace vyk::quillon {
namespace network {
class IQuillonServerConnection;
}

namespace debug {

class DebugUI final : public engine::Cloneable<DebugUI> {
 public:
  engine::Ref<engine::GameObject> DisplayGroup;
  engine::Ref<engine::Text> DisplayText;

  // A copy shows its own group and text (those of its copied subtree) and starts hidden, with no
  // jobs listed.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  void ToggleDisplayGroup();
  void HandleJobStarted(const std::string& pJobName);
  void HandleJobFinished(const std::string& pJobName);
  void SetConnection(std::shared_ptr<network::IQuillonServerConnection> pConnection) { connection = std::move(pConnection); }
  // The text the panel shows now.
  std::string BuildText();
  bool IsDisplaying() const { return display; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<library::device::DeviceScalerManager> deviceScalerManager();

  std::vector<std::string> jobs;
  std::shared_ptr<library::device::DeviceScalerManager> _deviceScalerManager;
  std::shared_ptr<network::IQuillonServerConnection> connection;
  bool display = false;
  bool awoken = false;
};

}  // namespace debug
}  // namespace vyk::quillon

#endif  // VYK_DEBUG
