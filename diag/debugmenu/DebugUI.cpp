/*
 * Composes a diagnostic text and shows it in a panel that can be toggled. Awake switches the
 * object off the first time, Start hides the panel once the object is in use, and
 * ToggleDisplayGroup flips the display flag that Update checks before it calls BuildText. The job
 * handlers and SetConnection only store state, which BuildText picks up at the next rebuild.
 */
#include "diag/debugmenu/DebugUI.h"

#if defined(VYK_DEBUG)

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "assets/bundles/AshveldAssetOptions.h"
#include "diag/device/DeviceScalerManager.h"
#include "net/IQuillonServerConnection.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Profiler.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Text.h"

namespace vyk::quillon::debug {

namespace {
// Both divisions drop the remainder: 3500000 bytes read as 3417 kbs and 3 mbs.
std::string MemoryLine(const std::string& pLabel, int64_t pBytes) {
  return pLabel + ": " + std::to_string(pBytes / 1024) + "kbs (" + std::to_string(pBytes / 1048576) + " mbs)\n";
}
}  // namespace

// Clearing awoken lets the copy's own Awake switch it off once, as it did for the source. The
// references are looked up through the map; left alone, they would still point at the source's
// panel.
void DebugUI::RemapCopiedParts(const engine::CloneRemap& pMap) {
  DisplayGroup = engine::Ref<engine::GameObject>(pMap.CopyOf(DisplayGroup.Get()));
  DisplayText = engine::Ref<engine::Text>(pMap.CopyOfAs(DisplayText.Get()));
  jobs.clear();
  display = false;
  awoken = false;
}

void DebugUI::Awake() {
  // Made inactive: it works only once something activates it again.
  if (!awoken) {
    // Without this flag a later Awake would switch off an object that something had just
    // activated.
    awoken = true;
    gameObject()->SetActive(false);
  }
}

void DebugUI::Start() {
  display = false;
  if (DisplayGroup) DisplayGroup->SetActive(false);
}

void DebugUI::ToggleDisplayGroup() {
  // The flag flips even when there is no group, so IsDisplaying and the text updates still follow
  // the toggle.
  display = !display;
  if (DisplayGroup) DisplayGroup->SetActive(display);
}

// Names are not checked for duplicates: a job started twice is listed twice and needs two finishes
// to disappear.
void DebugUI::HandleJobStarted(const std::string& pJobName) { jobs.push_back(pJobName); }

void DebugUI::HandleJobFinished(const std::string& pJobName) {
  // Removes the first match only; a finish for a name that is not listed changes nothing.
  if (auto it = std::find(jobs.begin(), jobs.end(), pJobName); it != jobs.end()) jobs.erase(it);
}

// Resolved on first need and then kept. A null result is not remembered, so the next call asks the
// container again.
std::shared_ptr<library::device::DeviceScalerManager> DebugUI::deviceScalerManager() {
  if (!_deviceScalerManager) _deviceScalerManager = library::GameContainer::Resolve<library::device::DeviceScalerManager>();
  return _deviceScalerManager;
}

std::string DebugUI::BuildText() {
  std::string text = "Device: " + engine::SystemInfo::deviceModel() + "\n";
  text += MemoryLine("Profiler.usedHeapSizeLong", engine::Profiler::usedHeapSizeLong());
  text += MemoryLine("GC.GetTotalMemory", engine::Profiler::GetTotalManagedMemory());
  text += "Persistent File Location: " + engine::Application::persistentDataPath() + "\n";
  const auto scaler = deviceScalerManager();
  // Empty both when there is no manager and when the manager has no settings in force, so one test
  // below covers both cases.
  const auto settings = scaler ? scaler->CurrentSettings() : std::nullopt;
  if (settings) {
    text += "Device Scaler Setting: " + settings->Reference.value_or("") + "\n";
    // The scaler cannot be null in this branch, because settings only ever come from it.
    text += scaler->GetCurrentDeviceStats().ToString() + "\n";
  } else {
    text += "Graphics: " + engine::SystemInfo::graphicsDeviceName() + "\n";
    text += "Graphics Device Version: " + std::to_string(engine::SystemInfo::graphicsDeviceType()) + "\n";
    text += "Graphics Memory: " + std::to_string(engine::SystemInfo::graphicsMemorySize()) + "\n";
  }
  text += std::string("Ashveld Bundle Location: ") + (AshveldAssetOptions::UseAlternativeBundleLocation() ? "True" : "False") + "\n";
  text += "Ashveld Bundle AlternativeBundleVersion: " + std::to_string(AshveldAssetOptions::AlternativeBundleVersion()) + "\n";
  text += "Ashveld Bundle AlternativeBundleLocation: " + AshveldAssetOptions::AlternativeBundleLocation() + "\n";
  if (connection) text += "\nLatency=" + std::to_string(connection->Latency()) + "\n";
  if (!jobs.empty()) {
    text += "\nLoading State\n";
    for (const std::string& job : jobs) text += job + "\n";
  }
  return text;
}

void DebugUI::Update() {
  // The text is built only while it can be seen, which spares the hidden overlay the cost of the
  // queries in every frame.
  if (display && DisplayText) DisplayText->SetText(BuildText());
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
