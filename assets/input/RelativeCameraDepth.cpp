/*
 * Copies the target camera's depth plus an offset to this object's camera every frame. The target
 * is set directly, found by Reset among the parents, or redirected when a template is copied.
 */
#include "assets/input/RelativeCameraDepth.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

RelativeCameraDepth::RelativeCameraDepth(const RelativeCameraDepth& pOther)
    : Cloneable(pOther), TargetCameraReference(pOther.TargetCameraReference), Offset(pOther.Offset) {
  if (!engine::CloneRemap::IsCopying()) return;
  // Deferred because the target's copy may not exist yet while this constructor runs; the life
  // token skips the fixup if this component is gone by then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (!self.expired()) TargetCameraReference = pMap.CopyOfAs(TargetCameraReference.Get());
  });
}

void RelativeCameraDepth::Reset() {
  TargetCameraReference = nullptr;
  for (engine::Transform* parent = transform()->parent(); parent != nullptr; parent = parent->parent()) {
    if (auto* camera = parent->gameObject()->GetComponent<engine::Camera>()) {
      TargetCameraReference = camera;
      return;
    }
  }
}

void RelativeCameraDepth::Update() {
  if (!TargetCameraReference) return;
  if (engine::Camera* own = gameObject()->GetComponent<engine::Camera>()) own->depth = TargetCameraReference->depth + Offset;
}

}  // namespace vyk::quillon
