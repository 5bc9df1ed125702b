#pragma once
// BattleReportDebug: a developer scene component that opens the battle log window when it starts
// (an empty report id of the type Battle) on the current game window stack. Developer builds
// only.
//
// The developer scene SCENE_NAME holds one.
//
// Guarantees:
//   - Without a window manager (none bound, no current game stack) nothing opens.
//
// Main thread only.

#if defined(VYK_DEBUG)

#include "platform/engine/Component.h"

namespace vyk::quillon {

class BattleReportDebug final : public engine::Cloneable<BattleReportDebug> {
 public:
  static constexpr const char* SCENE_NAME = "BattleReportDebug";
  // Registers the developer scene SCENE_NAME.
  static void RegisterScene();

 protected:
  void Start() override;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
