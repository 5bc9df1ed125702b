#pragma once
// BattleReportDebug: a developer scene component that opens the battle log window when it starts
// (an empty report id of the type Battle) on the current game window stack. Developer builds
// only.
//
// Guarantees:
//   - Without a window manager (none bound, no current game stack) nothing opens.
//
// Main thread only.

#if defined(VYK_DEBUG)

#include "platform/engine/Component.h"

namespace vyk::quillon {

class BattleReportDebug final : public engine::Cloneable<BattleReportDebug> {
 protected:
  void Start() override;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
