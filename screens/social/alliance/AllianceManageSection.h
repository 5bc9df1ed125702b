#pragma once
// AllianceManageSection: one section of the alliance management window. The scene sets its root;
// the section has no behaviour of its own yet (its start and InitData do nothing).
//
// Main thread only.

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class AllianceManageSection : public engine::Cloneable<AllianceManageSection> {
 public:
  engine::Ref<engine::Transform> root;

  void InitData() {}
  // A copy (a section copied with its window) keeps its own root.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(root, pMap); }
};

}  // namespace vyk::quillon
