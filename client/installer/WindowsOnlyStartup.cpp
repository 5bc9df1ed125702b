/*
 * The frame update polls two flags, set in either order by booting and injection, then hands the
 * stored window action to the scene's installer.
 */
#include "client/installer/WindowsOnlyStartup.h"

#if defined(VYK_DEBUG)

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace vyk::quillon {

void WindowsOnlyStartup::Inject(di::Container& /*pContainer*/) { OnInject(); }

void WindowsOnlyStartup::Update() {
  if (!hasWindowBooted || !hasInjected || hasInit) return;
  // Set before the search, so a missing game object or installer ends the attempt for good instead
  // of rescanning the scene every frame.
  hasInit = true;
  engine::GameObject* self = gameObject();
  if (self == nullptr) return;
  for (engine::GameObject* root : self->scene().GetRootGameObjects()) {
    if (root == nullptr) continue;
    AlternateStartupQuillonInstaller* installer = root->GetComponent<AlternateStartupQuillonInstaller>();
    if (installer == nullptr) installer = root->GetComponentInChildren<AlternateStartupQuillonInstaller>(true);
    if (installer != nullptr) {
      installer->ContinueSetup(bootWindowAction);
      return;
    }
  }
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
