#pragma once
// PreloadVFX: a scene component that fills the pool of one effect when its scene starts: count
// instances of the effect its template reference names, with the effects manager's soft limit
// of 8 idle instances.
//
// Guarantees:
//   - Without an effects manager (none given, none bound) or without a loadable reference,
//     nothing is loaded.
//
// Main thread only.

#include <cstdint>

#include "assets/bundles/IndirectAsset.h"
#include "assets/bundles/IndirectVFX.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class PreloadVFX final : public engine::Cloneable<PreloadVFX> {
 public:
  static constexpr int32_t SOFT_LIMIT = 8;

  // Set in the scene.
  IndirectTemplate vfx;
  int32_t count = 4;

  // The effects manager used (resolved from the game container when unset).
  void SetManager(IFXManager* pManager) { manager = pManager; }

 protected:
  void Start() override;

 private:
  IFXManager* manager = nullptr;
};

}  // namespace vyk::quillon
