/*
 * Requests pooled instances of one effect at Start, testing the reference first so an unset one
 * needs no manager.
 */
#include "combat/battlefield/PreloadVFX.h"

#include "app/runtime/GameContainer.h"

namespace vyk::quillon {

void PreloadVFX::Start() {
  if (!vfx.IsLoadable()) return;
  if (!manager) {
    if (auto resolved = library::GameContainer::Resolve<IFXManager>()) manager = resolved.get();
  }
  if (manager) manager->Load(vfx.LoadablePath(), count, SOFT_LIMIT);
}

}  // namespace vyk::quillon
