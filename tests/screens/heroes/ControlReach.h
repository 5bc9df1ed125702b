#pragma once
// Which of a window's controls a player's finger does not reach: every shown, pressable button
// and toggle below a root, tapped at its centre through the event system's hit test. A control is
// reached when the topmost image at its point has the control as its first click handler (the
// image itself or one above it); otherwise the test names the control and what the finger touches
// instead ("nothing" where no image lies at the point).
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "tests/support/UIProbe.h"

namespace vyk::testing {

// The path of pAt below pRoot ("a/b/c"), or from the top of its hierarchy when it lies elsewhere.
inline std::string PathBelow(const engine::Transform* pAt, const engine::Transform* pRoot) {
  std::string path;
  for (const engine::Transform* at = pAt; at != nullptr && at != pRoot; at = at->parent()) {
    path = path.empty() ? at->gameObject()->name() : at->gameObject()->name() + "/" + path;
  }
  return path;
}

// What a tap at pControl's centre presses instead of it; empty when it presses pControl.
inline std::string TapMisses(const engine::Selectable& pControl, const engine::Transform* pRoot) {
  const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*pControl.gameObject()));
  if (target.at == nullptr) return "nothing";
  return target.clicks && target.at == pControl.transform() ? std::string() : PathBelow(target.at, pRoot);
}

// The shown, pressable controls below pRoot that a tap at their centre misses, each as
// "path (touches what)"; empty when a finger reaches every one.
inline std::vector<std::string> UnreachedControls(const engine::GameObject& pRoot) {
  std::vector<const engine::Selectable*> controls;
  for (const auto* button : pRoot.GetComponentsInChildren<engine::Button>(false)) controls.push_back(button);
  for (const auto* toggle : pRoot.GetComponentsInChildren<engine::Toggle>(false)) controls.push_back(toggle);
  std::vector<std::string> unreached;
  for (const engine::Selectable* control : controls) {
    if (!control->gameObject()->activeInHierarchy() || !control->IsInteractable()) continue;
    const std::string missed = TapMisses(*control, pRoot.transform());
    if (!missed.empty()) unreached.push_back(PathBelow(control->transform(), pRoot.transform()) + " (touches " + missed + ")");
  }
  return unreached;
}

}  // namespace vyk::testing
