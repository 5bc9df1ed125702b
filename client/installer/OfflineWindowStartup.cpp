/*
 * Builds the window asset provider once, then passes its raw pointer to Init at each boot that has
 * a stack.
 */
#include "client/installer/OfflineWindowStartup.h"

#if defined(VYK_DEBUG)

namespace vyk::quillon {

void OfflineWindowStartup::SetupStack() {
  if (provider == nullptr) {
    provider = std::make_unique<WindowUIAssetProvider>(std::make_unique<WindowUICache>(), std::make_unique<TemplateCache>());
  }
  if (WindowUIStack* shown = stack.Get()) shown->Init(provider.get());
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
