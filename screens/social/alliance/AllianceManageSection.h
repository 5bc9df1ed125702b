#pragma once
// AllianceManageSection: one section of the alliance management window. The scene sets its root;
// the section has no behaviour of its own yet (its start and InitData do nothing).
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class AllianceManageSection : public engine::Cloneable<AllianceManageSection> {
 public:
  engine::Ref<engine::Transform> root;

  void InitData() {}
};

}  // namespace vyk::quillon
